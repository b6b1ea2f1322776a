#pragma once

#include "LexicoSql.h"

#include <QString>
#include <QVector>

// A batch of statements in the canonical dialect, taken apart by the lexer:
// a statement keyword (INSERT, DELETE, UPDATE, CREATE, DROP, ALTER, GRANT,
// IF [NOT] EXISTS, the transaction words with TRAN, TRANS or TRANSACTION), a ";" or a GO line starts a new
// statement only outside quoted literals and parentheses, so a value such as
// 'DROP IT' stays inside its statement.
struct PiezaLote {
    enum class Clase { Sentencia, Comenzar, Confirmar, Deshacer };
    Clase clase = Clase::Sentencia;
    qsizetype inicio = 0; // where it starts in the batch text
    qsizetype fin = 0;    // one past its last character
    int desdeToken = 0;   // its tokens in the batch's token list
    int hastaToken = 0;
};

struct LoteAnalizado {
    QVector<TokenSql> tokens;
    QVector<PiezaLote> piezas;
    // the statement's text, trimmed
    QString Texto(const QString& lote, const PiezaLote& p) const {
        return lote.mid(p.inicio, p.fin - p.inicio);
    }
    // an "IF NOT EXISTS" guard: dropped, its statement runs without it
    bool EsGuarda(const PiezaLote& p) const;
};

namespace LoteSql {
// Raises ErrorVB for an unterminated literal. "SET NOCOUNT ON/OFF" is dropped;
// text before the first statement keyword is not a statement.
LoteAnalizado Analizar(const QString& texto);
} // namespace LoteSql
