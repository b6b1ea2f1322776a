#pragma once

#include "DB_Dll.h"

#include <QSqlError>

// Engine errors as the program tests them: the SQL Server native numbers
// (2627 duplicate key, 547 constraint conflict, 515 missing value, 207 invalid
// column, 208 invalid object, 8152 truncation) and the ADO error numbers.
namespace ErroresMotor {

inline constexpr qint32 ClaveDuplicada = 2627;
inline constexpr qint32 ConflictoRestriccion = 547;
inline constexpr qint32 ValorNulo = 515;
inline constexpr qint32 ColumnaInvalida = 207;
inline constexpr qint32 ObjetoInvalido = 208;
inline constexpr qint32 Truncado = 8152;
inline constexpr qint32 ErrorDeSintaxis = 102;
inline constexpr qint32 IngresoRechazado = 18456; // login failed

// codigo: SQLSTATE on PostgreSQL, the (extended) result code on SQLite, the ODBC native code on SQL Server.
ErrorAdo Traducir(Motor motor, const QString& codigo, const QString& mensaje);
ErrorAdo Traducir(Motor motor, const QSqlError& error);
// A lost connection shows this way on the engine.
bool EsConexionPerdida(Motor motor, const QString& codigo);
// The statement ran out of the command time-out (or waited that long for another session's locks).
bool EsTiempoAgotado(Motor motor, const QString& codigo, const QString& mensaje);
// What the operator reads for it, instead of the engine's text.
QString TextoTiempoAgotado();

} // namespace ErroresMotor
