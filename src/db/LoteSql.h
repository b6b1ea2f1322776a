#pragma once

#include <QString>
#include <QVector>

// A batch of statements in the canonical dialect, taken apart by the lexer:
// a statement keyword (INSERT, DELETE, UPDATE, CREATE, DROP, ALTER, GRANT,
// IF [NOT] EXISTS, the transaction words), a ";" or a GO line starts a new
// statement only outside quoted literals and parentheses, so a value such as
// 'DROP IT' stays inside its statement.
struct PiezaLote {
    enum class Clase { Sentencia, Comenzar, Confirmar, Deshacer };
    Clase clase = Clase::Sentencia;
    QString texto;        // the statement, trimmed
    qsizetype inicio = 0; // where it starts in the batch text
};

namespace LoteSql {
// Raises ErrorVB for an unterminated literal. "SET NOCOUNT ON/OFF" is dropped;
// text before the first statement keyword is not a statement.
QVector<PiezaLote> Dividir(const QString& texto);
} // namespace LoteSql
