#pragma once

#include <QString>
#include <QVector>

// The tokens of a statement written in the canonical (SQL Server) dialect.
// Literals, bracketed and double-quoted names are whole tokens, so a keyword
// inside them is data and never seen as a keyword.
struct TokenSql {
    enum class Tipo { Espacio, Comentario, Texto, Corchetes, Comillas, Numero, Nombre, Simbolo };
    Tipo tipo;
    QString texto;        // as written
    qsizetype inicio;     // offset in the statement
    bool unicode = false; // N'...'

    bool esSignificativo() const { return tipo != Tipo::Espacio && tipo != Tipo::Comentario; }
    bool esSimbolo(QStringView s) const { return tipo == Tipo::Simbolo && texto == s; }
    bool esPalabra(QStringView p) const {
        return tipo == Tipo::Nombre && texto.compare(p, Qt::CaseInsensitive) == 0;
    }
    bool esNombre() const {
        return tipo == Tipo::Nombre || tipo == Tipo::Corchetes || tipo == Tipo::Comillas;
    }
    // The value of a literal or the name without its delimiters.
    QString valor() const;
};

namespace LexicoSql {
// Splits a statement into tokens; raises ErrorVB naming an unterminated literal or name.
QVector<TokenSql> Analizar(const QString& sentencia);
} // namespace LexicoSql
