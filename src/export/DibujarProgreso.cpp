#include "DibujarProgreso.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

QString TextoProgreso(double porcentaje, const QString& texto) {
    // "###" leaves a zero out and rounds halves away from zero
    const long redondo = std::lround(porcentaje);
    return texto + u' ' + (redondo == 0 ? QString() : QString::number(redondo)) + u'%';
}

void DibujarProgreso(QImage& imagen, double porcentaje, quint32 color, const QString& texto) {
    if (imagen.isNull()) return;
    // raster operations need a plain RGB image
    if (imagen.format() != QImage::Format_RGB32 && imagen.format() != QImage::Format_ARGB32_Premultiplied)
        imagen = imagen.convertToFormat(QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    const QString s = TextoProgreso(porcentaje, texto);
    const QFontMetrics m(p.font());
    const QRect caja = m.boundingRect(s);
    p.setPen(Qt::black);
    p.drawText(
        QPoint((imagen.width() - caja.width()) / 2, (imagen.height() - caja.height()) / 2 + m.ascent()), s);
    // the suite's colour value is blue-green-red
    const QColor pintura(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                         static_cast<int>((color >> 16) & 0xFF));
    const double parte = std::clamp(porcentaje, 0.0, 100.0) / 100.0;
    // "not (pen xor screen)": the text under the bar shows inverted
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p.fillRect(QRectF(0, 0, imagen.width() * parte, imagen.height()), pintura);
}

void DibujarProgreso(CajaImagen& caja, double porcentaje, quint32 color, const QString& texto) {
    DibujarProgreso(caja.Imagen(), porcentaje, color, texto);
    caja.Refrescar();
}
