#pragma once

#include "ArchivoConsultas.h"

#include <QString>
#include <QStringList>

// The statements of the lookup engine, built from what the caller gives, a saved
// preset or the table's own fields. Pure text work: nothing here opens a database.
namespace ArmadoConsulta {

// A condition longer than one character that does not begin with "(" becomes
// " (" + condition + ") ".
QString EnvolverCondicion(const QString& where);

// The row limit from the setting "TopConsArt": its leading number, 1000 when it
// has none or it is not above 0.
int LimiteFilas(const QString& valorConfiguracion);

// A whole SELECT given by the caller: V_MA_ARTICULOS read through VT_MA_ARTICULOS
// and the condition appended (with " WHERE " in front when it has none; `where`
// keeps that change).
QString SentenciaDirecta(const QString& sql, QString& where);

// What a preset gives for a lookup.
struct Preset {
    enum class Resultado { Sentencia, FaltaConfigurar };
    Resultado resultado = Resultado::Sentencia;
    QString sentencia;
};

// The statement of a matching preset record. `campoBusqueda` is taken from the
// first column when empty; a column list with one name and no search column asks
// for the preset to be configured.
Preset SentenciaPreset(const RegistroConsulta& registro, int limite, QString& campoBusqueda,
                       const QString& where);

// The columns of the automatic path from the table's fields, in the reverse of
// the table's order; sets the search column by the naming rules. " * " when no
// field was taken.
QString ColumnasAutomaticas(const QString& tabla, const QStringList& campos, QString& campoBusqueda);

// The statement of the automatic path from its columns.
QString SentenciaAutomatica(const QString& tabla, const QString& columnas, int limite, const QString& where,
                            const QString& campoBusqueda);

// ---- checks of what comes from the presets file ----

// A table, view or column name: regular identifiers or bracketed names, joined by dots.
bool EsNombre(const QString& texto);
// A condition that can only filter: balanced parentheses and literals, no
// statement separators or comments, no word that starts another statement or
// changes the statement's shape (a sub-select inside parentheses is allowed).
bool EsCondicion(const QString& texto);
// Why the record cannot be used; empty when it can.
QString DefectoPreset(const RegistroConsulta& registro);

} // namespace ArmadoConsulta
