/*
 * Helpers both report layouts draw with: one type face, the rotated red stamp, the notice for an
 * empty selection, and the eight-digit number and dd/MM/yyyy date formats.
 */
#include "EstiloReportes.h"

#include <QDate>
#include <QPainter>

namespace EstiloReportes {

QFont Fuente(double puntos, bool negrita) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

void Sello(QPainter& p, const QRectF& r, const QString& texto, double puntos) {
    p.save();
    p.translate(r.center());
    // The stamp turns 18 degrees anticlockwise around the rectangle's centre; save and restore
    // return the transform, pen and font to the caller.
    p.rotate(-18);
    QColor c = kAnulado;
    c.setAlpha(170);
    p.setPen(QPen(c, puntos / 6));
    p.setFont(Fuente(puntos, true));
    const QFontMetricsF m(p.font(), p.device());
    const QRectF caja(-m.horizontalAdvance(texto) / 2 - m.height() / 3, -m.height() * 0.6,
                      m.horizontalAdvance(texto) + m.height() * 2 / 3, m.height() * 1.2);
    p.drawRoundedRect(caja, m.height() / 6, m.height() / 6);
    p.drawText(caja, Qt::AlignCenter, texto);
    p.restore();
}

void PaginaVacia(QPainter& p, double mm, const QString& texto) {
    p.setPen(kGris);
    p.setFont(Fuente(12));
    p.drawText(QRectF(20 * mm, 120 * mm, 170 * mm, 30 * mm), Qt::AlignCenter | Qt::TextWordWrap, texto);
}

QString Numero8(qint64 n) {
    // Pads with zeros to at least eight digits: 42 gives 00000042, and longer numbers are not cut.
    return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
}

QString Fecha(const QDate& f) {
    return f.isValid() ? f.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("-");
}

} // namespace EstiloReportes
