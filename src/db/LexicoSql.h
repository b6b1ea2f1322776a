#pragma once

#include <QString>
#include <QVector>

// The tokens of a statement written in the canonical (SQL Server) dialect.
// Literals, bracketed and double-quoted names are whole tokens, so a keyword
// inside them is data and never seen as a keyword.
struct TokenSql {
    enum class Tipo { Espacio, Comentario, Texto, Corchetes, Comillas, Numero, Nombre, Simbolo };
    Tipo tipo;
    QStringView texto; // as written, a view into the analysed text (which must outlive it); empty for blanks
    qsizetype inicio;  // offset in the statement
    bool unicode = false; // N'...'
    bool salto = false;   // blanks holding a line break
    qsizetype largo = 0;  // length in the statement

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
// Splits a statement into tokens that view the text (keep it alive and unchanged while
// they are used); raises ErrorVB naming an unterminated literal or name.
QVector<TokenSql> Analizar(const QString& sentencia);
} // namespace LexicoSql
