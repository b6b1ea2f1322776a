#pragma once

#include "Pendientes.h"

class QPagedPaintDevice;

// The outstanding-vouchers report on paper and in a workbook. Both raise ErrorVB with a message
// for the operator when the file cannot be written.
namespace Pendientes {

// The table in a workbook: a title, the header and one row per line of the report.
void EscribirLibro(const QString& ruta, const InformePendientes& informe);

// Draws the printed report (A4 landscape, the reports' house style) on a PDF writer or a printer;
// returns the number of pages.
int DibujarReporte(QPagedPaintDevice& dispositivo, const InformePendientes& informe);
// Writes the printed report to a PDF file, whole or not at all.
int EscribirPdf(const QString& archivo, const InformePendientes& informe);

} // namespace Pendientes
