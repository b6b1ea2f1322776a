#pragma once

#include "DatosReporte.h"

class QPagedPaintDevice;
class QPainter;

namespace Reportes {

// Draws every page of the report on the device (a PDF writer or a printer set to A4 with
// its origin at the paper's corner) and returns the number of pages.
int Dibujar(QPagedPaintDevice& dispositivo, const DatosReporte& datos);

// Writes the report to a PDF file, whole or not at all; raises ErrorVB when it cannot be written.
int EscribirPdf(const QString& archivo, const DatosReporte& datos);

// The layouts, page by page; `mm` converts millimetres to device units.
int DibujarVales(QPagedPaintDevice& d, QPainter& p, double mm, const DatosReporte& datos);
int DibujarConstancias(QPagedPaintDevice& d, QPainter& p, double mm, const DatosReporte& datos);

} // namespace Reportes
