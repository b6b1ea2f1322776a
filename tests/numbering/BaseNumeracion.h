#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class QTestData;

// The numbering tests' database: one demo database per engine, whose voucher
// books, control rows, entries, documents and periods each case writes anew.
namespace BaseNumeracion {

// A row of a case table named after its engine and case.
QTestData& Fila(const QString& motor, const char* nombre);

// Connects the session to the engine's database and empties the numbering tables.
void Preparar(const QString& motor);
// Runs a statement of the canonical dialect.
void Ejecutar(const QString& sentencia);
void EjecutarTodas(const QStringList& sentencias);
// The first column of the first row; null when there is none.
QVariant Valor(const QString& sentencia);
QStringList Columna(const QString& sentencia);
// Writes the setting (a null value removes it).
void Ajuste(const QString& clave, const QVariant& valor);

// A voucher book: "CODIGO TALONARIO LETRAS L:suc:desde:hasta:ultimo[ L:...] [Sistema=...] [UNEGOCIO=...]
// [EXTERNO=...] [MODIFICA=1]"; the code is padded to four characters.
QString Talonario(const QString& descripcion, const QString& tabla = QStringLiteral("V_TA_CPTE"));
// An entry line of a document: TC, branch, number, letter, month, period, register type, entry number.
QString Asiento(const QString& tc, const QString& sucursal, const QString& numero, const QString& letra,
                int mes = 7, int periodo = 2024, const QString& tipoReg = QStringLiteral("CHEQ"),
                int asiento = 1);
QString AsientoCosto(int mes, int periodo, const QString& tipoReg, int asiento);

} // namespace BaseNumeracion
