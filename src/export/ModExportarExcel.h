#pragma once

#include "LibroExcel.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class CajaImagen;
class DB_Dll;

// Export of a query to a spreadsheet workbook, written directly (no spreadsheet program
// is driven): a coloured header row, number formats by field type and value, alternate
// shading, optional title and subtitle rows, column totals as formulas.
namespace ModExportarExcel {

// Opens a written workbook with the desktop's spreadsheet program (for its print preview
// when `vistaPrevia`); false when it could not. Tests put their own so nothing is launched.
using Abridor = std::function<bool(const QString& ruta, bool vistaPrevia)>;
// An empty one restores the desktop's program.
void FijarAbridor(Abridor abridor);

// The column letters: "A".."Z", "AA".."AZ", and on past the 52nd column in the
// spreadsheet's own way ("BA".."XFD"); "" outside the sheet's 16,384 columns.
QString LetraColumna(int indice);

// How one value goes into its cell (the cell rules by field type and value).
struct Celda {
    enum Clase { Vacia, Numero, Texto, Fecha, Hora, Booleano };
    Clase clase = Vacia;
    LibroExcel::Formato formato = LibroExcel::fGeneral;
    double numero = 0;
    QString texto;
    QDateTime fecha;
};
Celda ReglaCelda(const QVariant& valor, int tipoAdo, const QString& campo);

struct Resultado {
    QString archivo;         // the workbook written; empty when none was
    qint64 registros = 0;    // records written whole
    bool cancelado = false;  // stopped from the banner
    bool presentado = false; // saved, or opened with the desktop's program
};

// Writes every record of the query. With a file (which is replaced) the workbook is saved
// there, without one it goes to a temporary file; with `vistaPrevia`, or without a file,
// the desktop's program then opens it. A saved workbook that no program opens is named to
// the operator. `picture`: progress drawn on the caller's picture box instead of the
// banner (then it cannot be cancelled). `totales`: comma-separated field names whose
// columns get a sum below the data. `columnas`: the columns to write, by field name, in
// that order and with those headers (empty: every field, headed by its name). A query
// without records writes nothing. Failures go to the operator (retry, ignore, or leave
// the export where it stands). The query runs on `conexion` (the session's when none is given).
Resultado ExportarConsulta(const QString& consulta, bool vistaPrevia, const QString& titulo,
                           const QString& subtitulo, const QString& archivo, CajaImagen* picture,
                           const QString& totales, DB_Dll* conexion = nullptr,
                           const QStringList& columnas = {});

// The list's export: asks the operator where to save the workbook (proposing
// "Chequeras_AAAAMMDD.xlsx" with today's date), writes the columns the list shows and
// opens the workbook. A list without records asks nothing and writes nothing; a
// cancelled dialog writes nothing.
Resultado ExportarLista(const QString& consulta, const QStringList& columnas, DB_Dll* conexion = nullptr);
// The name the list's export proposes.
QString NombrePropuesto();

} // namespace ModExportarExcel
