#pragma once

#include "Moneda.h"

#include <QString>
#include <QVector>
#include <optional>

// The saved column widths of the list lookups: "CONSULTASLEN.VLN" in the program
// folder, one line per source, "SOURCE","2500|1200|" (widths in twips, column
// order), CR LF. Saving goes through "CONSULTASLEN.AUX" in the same folder.
namespace AnchosConsulta {

QString Ruta(const QString& carpetaPrograma);
QString RutaTemporal(const QString& carpetaPrograma);
// The name a source is kept under: the stock article view shares the article view's line.
QString Clave(const QString& origen);

// The widths of the source's line (the last one when there are several);
// nothing when the file or the line is missing.
std::optional<QVector<Moneda>> Leer(const QString& carpetaPrograma, const QString& origen);
// Rewrites the file: every other source's line as it was, in file order, then
// the source's line with these widths. False when the file could not be replaced.
bool Grabar(const QString& carpetaPrograma, const QString& origen, const QVector<int>& anchosTwips);

} // namespace AnchosConsulta
