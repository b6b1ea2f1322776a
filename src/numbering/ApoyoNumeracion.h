#pragma once

#include "ErrorVB.h"
#include "Moneda.h"
#include "Operador.h"
#include "Recordset.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>

// What the numbering operations share: literals, reads that fail loudly, the
// report under the operation's name and the number forms of the books.
namespace ApoyoNumeracion {

// A text literal: an embedded quote is data, not the end of the literal.
QString Literal(const QString& texto);

// Opens a read on the session's connection; a statement that could not be
// opened is a failure (3704), never an empty result.
void Abrir(QString sentencia, Recordset& rs);
void Cerrar(Recordset& rs);
// Whether the statement returns a row.
bool HayFila(const QString& sentencia);

// The report of TratamientoErrores under the operation's name, for EjecutorPasos.
std::function<Msg::Respuesta(const ErrorVB&)> Informe(const QString& rutina);

// A stored value as a number (null and non-numbers read 0).
Moneda NumeroDe(const QVariant& valor);
// The integer part written with at least `ancho` digits: Ceros(5, 4) is "0005".
QString Ceros(Moneda valor, int ancho);
// A text that must be a whole number to be written into a statement as one.
Moneda EnteroExigido(const QString& texto);

// One of the letters a book issues: A, B, C, E, R, X or M.
bool EsLetraDeTalonario(const QString& letra);

// Case and blanks ignored.
bool EsTipo(const QString& tipo, std::initializer_list<const char*> tipos);

} // namespace ApoyoNumeracion
