// Draws the command toolbar's button strips, one per style: eight 32-pixel pictures
// side by side in the order of the bar (new, delete, report, look up, sheet, cancel,
// save, close). Run it once after changing a drawing and commit the PNG files:
//   tools/dibujar_botones.sh
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// Side of each picture in pixels; every drawing below uses coordinates in a 0 to 32 square, and
// tira lays eight such cells along x, so each strip is 256 by 32.
constexpr int kLado = 32;

// One style: the file name written into the folder given on the command line, plus the three
// colours the drawings take; anything else they paint is a fixed colour.
struct Paleta {
    const char* archivo;
    QColor tinta;  // outlines and main shapes
    QColor claro;  // paper and fills
    QColor acento; // the badge of each picture
};

// Fixed red shared by the delete cross and the close arrow, so both stay red whatever the palette.
QColor rojo() {
    return QColor(0xc6, 0x28, 0x28);
}

// Sheet with its top-right corner folded; the fold is 32% of the width, so nuevo's 18-wide sheet
// folds 5.76 pixels. The outline is filled white first, then the fold triangle is filled with
// claro over it; its path is left open, so the fill closes it but only the two inner edges are
// stroked.
void hoja(QPainter& p, const Paleta& c, const QRectF& r) {
    const qreal dobl = r.width() * 0.32;
    QPainterPath h;
    h.moveTo(r.topLeft());
    h.lineTo(r.right() - dobl, r.top());
    h.lineTo(r.right(), r.top() + dobl);
    h.lineTo(r.bottomRight());
    h.lineTo(r.bottomLeft());
    h.closeSubpath();
    p.setPen(QPen(c.tinta, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(h);
    QPainterPath esquina;
    esquina.moveTo(r.right() - dobl, r.top());
    esquina.lineTo(r.right() - dobl, r.top() + dobl);
    esquina.lineTo(r.right(), r.top() + dobl);
    p.setBrush(c.claro);
    p.drawPath(esquina);
}

// Draws n horizontal lines from x0 to x1 in a lighter ink, the first at y0 and each next one paso
// lower; nuevo's call (12, 3, 4) gives lines at y 12, 16 and 20.
void lineas(QPainter& p, const Paleta& c, qreal x0, qreal x1, qreal y0, int n, qreal paso) {
    p.setPen(QPen(c.tinta.lighter(150), 1.5, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < n; ++i)
        p.drawLine(QPointF(x0, y0 + i * paso), QPointF(x1, y0 + i * paso));
}

// Filled circle whose outline is the fill made 30% darker.
void insignia(QPainter& p, const QColor& fondo, const QPointF& centro, qreal radio) {
    p.setPen(QPen(fondo.darker(130), 1));
    p.setBrush(fondo);
    p.drawEllipse(centro, radio, radio);
}

// The badge at (23,23) with radius 7 covers the sheet's bottom-right corner (the sheet ends at x
// 23.5, y 27.5); the white plus is two 8-pixel strokes centred on it.
void nuevo(QPainter& p, const Paleta& c) {
    hoja(p, c, QRectF(5.5, 3.5, 18, 24));
    lineas(p, c, 9, 16, 12, 3, 4);
    insignia(p, c.acento, QPointF(23, 23), 7);
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(23, 19), QPointF(23, 27));
    p.drawLine(QPointF(19, 23), QPointF(27, 23));
}

void borrar(QPainter& p, const Paleta& c) {
    // a bin with its lid, and a red cross
    p.setPen(QPen(c.tinta, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(c.claro);
    QPainterPath cubo;
    cubo.moveTo(7, 9);
    cubo.lineTo(25, 9);
    cubo.lineTo(23, 28.5);
    cubo.lineTo(9, 28.5);
    cubo.closeSubpath();
    p.drawPath(cubo);
    // Ink brush from here, so the lid and its handle are solid.
    p.setBrush(c.tinta);
    p.drawRoundedRect(QRectF(5, 5.5, 22, 3.5), 1.2, 1.2);
    p.drawRect(QRectF(13, 3, 6, 2.5));
    p.setPen(QPen(rojo(), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11.5, 13.5), QPointF(20.5, 24));
    p.drawLine(QPointF(20.5, 13.5), QPointF(11.5, 24));
}

void reporte(QPainter& p, const Paleta& c) {
    // a printer with a sheet coming out
    p.setPen(QPen(c.tinta, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9.5, 3.5, 13, 9));
    // Vertical gradient spanning y 11 to 24, about the printer body's 11.5 to 23.5, lighter at the
    // top.
    QLinearGradient g(0, 11, 0, 24);
    g.setColorAt(0, c.tinta.lighter(135));
    g.setColorAt(1, c.tinta);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(3.5, 11.5, 25, 12), 2.5, 2.5);
    // The outgoing sheet is drawn after the body so it overlaps the body's lower edge.
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9.5, 19.5, 13, 9));
    lineas(p, c, 12, 20, 23, 2, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(c.acento);
    p.drawEllipse(QPointF(24.5, 15.5), 1.6, 1.6);
}

void consultar(QPainter& p, const Paleta& c) {
    // a magnifying glass
    p.setPen(QPen(c.tinta, 2.2));
    QRadialGradient g(QPointF(11, 10), 10);
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, c.claro);
    p.setBrush(g);
    p.drawEllipse(QPointF(13, 13), 8.5, 8.5);
    p.setPen(QPen(c.tinta.darker(120), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 20), QPointF(27, 27));
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    // Arc angles are in sixteenths of a degree: a 70° highlight starting at 100°, on the upper
    // left of the lens.
    p.drawArc(QRectF(8, 8, 10, 10), 100 * 16, 70 * 16);
}

void planilla(QPainter& p, const Paleta& c) {
    // a sheet of cells with a header row
    const QRectF r(3.5, 5.5, 25, 21);
    p.setPen(QPen(c.tinta, 1.4));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(Qt::NoPen);
    p.setBrush(c.acento);
    // Header band inset 0.7 inside the frame; the first column below it gets claro.
    p.drawRect(QRectF(r.left() + 0.7, r.top() + 0.7, r.width() - 1.4, 4.5));
    p.setBrush(c.claro);
    p.drawRect(QRectF(r.left() + 0.7, r.top() + 5.2, 6, r.height() - 5.9));
    p.setPen(QPen(c.tinta.lighter(160), 1));
    // Row lines every 5 pixels from just under the header, column lines every 6.3 from x 10; both
    // cross the frame's edges, which is why the frame is stroked again at the end.
    for (qreal y = r.top() + 5.5; y < r.bottom(); y += 5)
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    for (qreal x = r.left() + 6.5; x < r.right(); x += 6.3)
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    p.setPen(QPen(c.tinta, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

void cancelar(QPainter& p, const Paleta& c) {
    // an arrow turning back
    QPainterPath arco;
    arco.moveTo(24, 25);
    arco.cubicTo(29, 17, 25, 8, 15, 9);
    arco.lineTo(11, 9);
    p.setPen(QPen(c.acento.darker(115), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arco);
    QPainterPath punta;
    // Arrow head pointing left, its base at x 12 just past the shaft's end at x 11 so the joint is
    // covered.
    punta.moveTo(3, 9);
    punta.lineTo(12, 2.5);
    punta.lineTo(12, 15.5);
    punta.closeSubpath();
    p.setPen(QPen(c.acento.darker(115), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(c.acento.darker(115));
    p.drawPath(punta);
}

void grabar(QPainter& p, const Paleta& c) {
    // a diskette
    QPainterPath disco;
    disco.moveTo(4.5, 4.5);
    disco.lineTo(23.5, 4.5);
    disco.lineTo(27.5, 8.5);
    disco.lineTo(27.5, 27.5);
    disco.lineTo(4.5, 27.5);
    disco.closeSubpath();
    QLinearGradient g(0, 4, 0, 28);
    g.setColorAt(0, c.tinta.lighter(125));
    g.setColorAt(1, c.tinta.darker(110));
    p.setPen(QPen(c.tinta.darker(140), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(disco);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe8, 0xec, 0xf0));
    p.drawRect(QRectF(9, 4.5, 13, 8));
    p.setBrush(c.tinta.darker(120));
    p.drawRect(QRectF(17.5, 6, 3, 5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(8, 16.5, 16, 11), 1, 1);
    lineas(p, c, 10.5, 21.5, 20, 2, 3.5);
}

void cerrar(QPainter& p, const Paleta& c) {
    // an open door and an arrow going out
    p.setPen(QPen(c.tinta, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(c.claro);
    p.drawRect(QRectF(4.5, 3.5, 14, 25));
    QPainterPath puerta;
    puerta.moveTo(4.5, 3.5);
    puerta.lineTo(13, 6.5);
    // The door's free edge reaches y 31, below the frame's bottom at 28.5, so it looks swung
    // outward.
    puerta.lineTo(13, 31);
    puerta.lineTo(4.5, 28.5);
    puerta.closeSubpath();
    // Horizontal gradient across the door's width, x 4 to 13.
    QLinearGradient g(4, 0, 13, 0);
    g.setColorAt(0, c.tinta.lighter(120));
    g.setColorAt(1, c.tinta.darker(115));
    p.setBrush(g);
    p.drawPath(puerta);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(11, 18), 1.2, 1.2);
    p.setPen(QPen(rojo(), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(17, 16), QPointF(27, 16));
    p.drawLine(QPointF(23, 11.5), QPointF(27.5, 16));
    p.drawLine(QPointF(23, 20.5), QPointF(27.5, 16));
}

QImage tira(const Paleta& c) {
    using Dibujo = void (*)(QPainter&, const Paleta&);
    // The order of this array is the order of the pictures in the strip and must match the bar's
    // order.
    const Dibujo dibujos[] = {nuevo, borrar, reporte, consultar, planilla, cancelar, grabar, cerrar};
    // Premultiplied ARGB filled transparent, so everything outside the drawings stays see-through
    // in the PNG.
    QImage img(kLado * 8, kLado, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 8; ++i) {
        // save and restore keep each drawing's pen, brush, translation and clip from reaching the
        // next; the clip keeps strokes that overshoot a cell from spilling into its neighbour.
        p.save();
        p.translate(i * kLado, 0);
        p.setClipRect(0, 0, kLado, kLado);
        dibujos[i](p, c);
        p.restore();
    }
    return img;
}

} // namespace

// Exit code 2 when no folder is given, 1 when a file cannot be saved, 0 when all five strips are
// written.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) return 2;
    const QString carpeta = QString::fromLocal8Bit(argv[1]);
    const Paleta paletas[] = {
        {"RAD2021B.png", QColor(0x2a, 0x6f, 0xb5), QColor(0xd6, 0xe8, 0xfa), QColor(0x3a, 0xa6, 0x4a)},
        {"RAD2021M.png", QColor(0x8a, 0x5a, 0x24), QColor(0xf3, 0xe6, 0xcf), QColor(0x6b, 0x8e, 0x23)},
        {"RAD2021V.png", QColor(0x2e, 0x7d, 0x4f), QColor(0xdc, 0xf0, 0xe3), QColor(0x1f, 0x8f, 0xb0)},
        {"RAD2021i.png", QColor(0x55, 0x5d, 0x6b), QColor(0xe6, 0xe8, 0xec), QColor(0x3d, 0x8b, 0xd9)},
        {"RAD2021.png", QColor(0x1f, 0x4e, 0x79), QColor(0xdb, 0xe7, 0xf4), QColor(0xe0, 0x7b, 0x1a)},
    };
    // The first failed save ends the run, leaving the strips already written in place.
    for (const Paleta& c : paletas)
        if (!tira(c).save(carpeta + QLatin1Char('/') + QLatin1String(c.archivo))) return 1;
    return 0;
}
