// Draws the program's icon (a checkbook of vouchers) and the small pictures the
// skins use. Run it once after changing a drawing and commit the PNG files:
//   tools/dibujar_iconos.sh
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// One voucher: a ticket with a stub, a perforation, a value line and a bar code.
void voucher(QPainter& p, const QRectF& r, const QColor& papel, const QColor& tinta) {
    const qreal u = r.height();
    QPainterPath borde;
    borde.addRoundedRect(r, u * 0.10, u * 0.10);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, papel.lighter(104));
    g.setColorAt(1, papel.darker(106));
    p.setPen(QPen(tinta.darker(130), u * 0.035));
    p.setBrush(g);
    p.drawPath(borde);

    // the stub, cut off by a perforation
    const qreal corte = r.left() + r.width() * 0.28;
    QPen perforado(tinta, u * 0.04, Qt::DotLine, Qt::RoundCap);
    p.setPen(perforado);
    p.drawLine(QPointF(corte, r.top() + u * 0.10), QPointF(corte, r.bottom() - u * 0.10));

    // a round seal on the stub
    p.setPen(Qt::NoPen);
    p.setBrush(tinta);
    const qreal radio = u * 0.16;
    p.drawEllipse(QPointF((r.left() + corte) / 2, r.center().y()), radio, radio);

    // the value line and the bar code on the body
    const qreal x0 = corte + u * 0.12, x1 = r.right() - u * 0.12;
    p.setBrush(tinta.lighter(140));
    p.drawRoundedRect(QRectF(x0, r.top() + u * 0.16, (x1 - x0) * 0.62, u * 0.13), u * 0.05, u * 0.05);
    const int barras = 13;
    const qreal paso = (x1 - x0) / barras;
    p.setBrush(QColor(0x22, 0x22, 0x22));
    for (int i = 0; i < barras; ++i) {
        const qreal ancho = paso * ((i % 3 == 0) ? 0.65 : 0.35);
        p.drawRect(QRectF(x0 + i * paso, r.top() + u * 0.46, ancho, u * 0.38));
    }
}

QImage icono(int lado) {
    QImage img(lado, lado, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = lado / 64.0;

    // the checkbook's cover
    const QRectF tapa(3 * s, 6 * s, 58 * s, 52 * s);
    QLinearGradient g(tapa.topLeft(), tapa.bottomRight());
    g.setColorAt(0, QColor(0x1f, 0x6f, 0x8b));
    g.setColorAt(1, QColor(0x0d, 0x3b, 0x52));
    p.setPen(QPen(QColor(0x08, 0x2a, 0x3a), 1.2 * s));
    p.setBrush(g);
    p.drawRoundedRect(tapa, 7 * s, 7 * s);
    // its spiral binding
    p.setPen(QPen(QColor(0xd9, 0xe4, 0xea), 2.2 * s, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 5; ++i) {
        const qreal x = (13 + i * 9.5) * s;
        p.drawLine(QPointF(x, 3 * s), QPointF(x, 11 * s));
    }

    // two vouchers, one behind the other
    voucher(p, QRectF(9 * s, 16 * s, 48 * s, 20 * s), QColor(0xf4, 0xe9, 0xc8), QColor(0xb0, 0x7a, 0x1c));
    voucher(p, QRectF(7 * s, 33 * s, 50 * s, 21 * s), QColor(0xfb, 0xf6, 0xe6), QColor(0x2e, 0x8b, 0x57));
    return img;
}

// A check mark for the skins' check boxes, white on clear.
QImage marca(int lado, const QColor& color) {
    QImage img(lado, lado, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, lado * 0.14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPolygonF v{{lado * 0.20, lado * 0.52}, {lado * 0.42, lado * 0.74}, {lado * 0.80, lado * 0.28}};
    p.drawPolyline(v);
    return img;
}

// A small arrow pointing down, for the drop-down of the combo boxes.
QImage flecha(int lado, const QColor& color) {
    QImage img(lado, lado, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(
        QPolygonF{{lado * 0.22, lado * 0.36}, {lado * 0.78, lado * 0.36}, {lado * 0.50, lado * 0.68}});
    return img;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QString raiz = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources");
    bool bien = icono(64).save(raiz + QStringLiteral("/iconos/vorlane_64.png"));
    bien &= icono(256).save(raiz + QStringLiteral("/iconos/vorlane_256.png"));
    bien &= marca(32, Qt::white).save(raiz + QStringLiteral("/Styles/imagenes/marca.png"));
    bien &= flecha(32, QColor(0x33, 0x33, 0x33)).save(raiz + QStringLiteral("/Styles/imagenes/flecha.png"));
    bien &= flecha(32, Qt::white).save(raiz + QStringLiteral("/Styles/imagenes/flecha_clara.png"));
    return bien ? 0 : 1;
}
