#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

// What both layouts share: the house colours, the fonts and millimetre geometry.
namespace EstiloReportes {

inline const QColor kTinta(0x1F, 0x3A, 0x5F);   // headings and bands
inline const QColor kGris(0x5A, 0x64, 0x70);    // labels and small print
inline const QColor kFondo(0xF1, 0xF4, 0xF8);   // shaded rows
inline const QColor kAnulado(0xC0, 0x1F, 0x1F); // the annulled stamp

// The reports' type face at a size in points.
QFont Fuente(double puntos, bool negrita = false);

// Draws the red stamp across the rectangle (annulled checkbooks are printed, never hidden).
void Sello(QPainter& p, const QRectF& r, const QString& texto, double puntos);

// The page shown when the formula selects nothing.
void PaginaVacia(QPainter& p, double mm, const QString& texto);

// Checkbook and voucher numbers as the program shows them: eight digits.
QString Numero8(qint64 n);
// dd/mm/yyyy, or a dash for no date.
QString Fecha(const QDate& f);

} // namespace EstiloReportes
