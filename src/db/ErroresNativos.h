#pragma once

#include <QString>

// Engine errors as the program tests them: the SQL Server native numbers
// (2627 duplicate key, 547 constraint conflict, 515 missing value, 207 invalid
// column, 208 invalid object, 8152 truncation) and the ADO error numbers. Each
// engine maps its own codes to these.
namespace ErroresNativos {

inline constexpr qint32 ClaveDuplicada = 2627;
inline constexpr qint32 ConflictoRestriccion = 547;
inline constexpr qint32 ValorNulo = 515;
inline constexpr qint32 ColumnaInvalida = 207;
inline constexpr qint32 ObjetoInvalido = 208;
inline constexpr qint32 Truncado = 8152;
inline constexpr qint32 ErrorDeSintaxis = 102;
inline constexpr qint32 IngresoRechazado = 18456; // login failed

// The ADO error number a native number reports as.
qint32 NumeroAdo(qint32 nativo);
// What the operator reads for a statement that ran out of time, instead of the engine's text.
QString TextoTiempoAgotado();

} // namespace ErroresNativos
