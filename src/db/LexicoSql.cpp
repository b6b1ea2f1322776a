/*
 * Splits a SQL Server-dialect statement into tokens in one left-to-right pass: Lector reads the
 * character at the current offset, picks the token kind, finds where that token ends and appends
 * it, so every character belongs to exactly one token. Tokens keep views into the caller's string,
 * not copies, so that string must outlive them. An unclosed literal, bracketed or double-quoted
 * name, or block comment raises ErrorVB with a 1-based position. TokenSql::valor later strips the
 * delimiters from a token's view.
 */
#include "LexicoSql.h"

#include "ErrorVB.h"

namespace {

// Names may start with @, # or $, so "@var" and "#temp" are single name tokens.
bool inicioNombre(QChar c) {
    return c.isLetter() || c == u'_' || c == u'@' || c == u'#' || c == u'$';
}
bool parteNombre(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'$';
}

[[noreturn]] void sinCerrar(const QString& que, qsizetype pos) {
    throw ErrorVB(NumerosError::ErrorSintaxis,
                  QStringLiteral("%1 sin cerrar en la posición %2").arg(que).arg(pos + 1),
                  QStringLiteral("LexicoSql"));
}

} // namespace

QString TokenSql::valor() const {
    // the text between the delimiters, with doubled closing delimiters made single
    auto interior = [&](qsizetype abre, QStringView doble, QStringView simple) {
        // Drops the opening delimiter(s) and the closing one, e.g. "N'O''Brien'" (11 chars, abre
        // 2) gives mid(2, 8) = "O''Brien", then "O'Brien".
        QString v = texto.mid(abre, texto.size() - abre - 1).toString();
        return v.contains(doble) ? v.replace(doble.toString(), simple.toString()) : v;
    };
    switch (tipo) {
    case Tipo::Texto:
        return interior(unicode ? 2 : 1, u"''", u"'");
    case Tipo::Corchetes:
        return interior(1, u"]]", u"]");
    case Tipo::Comillas:
        return interior(1, u"\"\"", u"\"");
    default:
        return texto.toString();
    }
}

namespace {

// One pass over the text: each reader takes the token that starts at `i` and returns where it ends.
class Lector {
public:
    explicit Lector(const QString& texto) : s(texto), n(texto.size()) { r.reserve(n / 2 + 4); }

    QVector<TokenSql> leer() {
        qsizetype i = 0;
        while (i < n)
            i = token(i);
        // Moving the list out leaves r empty, so leer is meant to run once per Lector.
        return std::move(r);
    }

private:
    const QString& s;
    const qsizetype n;
    QVector<TokenSql> r;

    bool sigue(qsizetype i, QChar c) const { return i + 1 < n && s[i + 1] == c; }

    qsizetype token(qsizetype i) {
        const QChar c = s[i];
        if (c.isSpace()) return agregar(TokenSql::Tipo::Espacio, i, finBlancos(i));
        // The line comment stops before the line break, which then becomes a blank token marked
        // with salto.
        if (c == u'-' && sigue(i, u'-')) return agregar(TokenSql::Tipo::Comentario, i, finDeLinea(i + 2));
        if (c == u'/' && sigue(i, u'*')) return agregar(TokenSql::Tipo::Comentario, i, finComentario(i));
        if (c == u'\'')
            return agregar(TokenSql::Tipo::Texto, i,
                           citado(i + 1, u'\'', QStringLiteral("Literal de texto")));
        // Checked before the name rule, so N'x' is one Unicode literal and not the name N followed
        // by a literal.
        if ((c == u'N' || c == u'n') && sigue(i, u'\''))
            return agregar(TokenSql::Tipo::Texto, i, citado(i + 2, u'\'', QStringLiteral("Literal de texto")),
                           true);
        if (c == u'[')
            return agregar(TokenSql::Tipo::Corchetes, i,
                           citado(i + 1, u']', QStringLiteral("Nombre entre corchetes")));
        if (c == u'"')
            return agregar(TokenSql::Tipo::Comillas, i,
                           citado(i + 1, u'"', QStringLiteral("Nombre entre comillas")));
        // ".5" starts a number; a lone "." falls through to the symbol rule.
        if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit()))
            return agregar(TokenSql::Tipo::Numero, i, finNumero(i));
        if (inicioNombre(c)) return agregar(TokenSql::Tipo::Nombre, i, finNombre(i + 1));
        return agregar(TokenSql::Tipo::Simbolo, i, i + largoSimbolo(i));
    }

    // Adds the token and returns where it ends.
    qsizetype agregar(TokenSql::Tipo t, qsizetype desde, qsizetype hasta, bool uni = false) {
        // blanks are the most frequent token and nobody reads their text
        if (t == TokenSql::Tipo::Espacio) {
            // Blanks get an empty view; only whether they hold a CR or LF is kept, which the batch
            // splitter uses to find a GO on its own line.
            bool salto = false;
            for (qsizetype k = desde; k < hasta && !salto; ++k)
                salto = s[k] == u'\n' || s[k] == u'\r';
            r.push_back(TokenSql{t, QStringView(), desde, false, salto, hasta - desde});
            return hasta;
        }
        r.push_back(TokenSql{t, QStringView(s).mid(desde, hasta - desde), desde, uni, false, hasta - desde});
        return hasta;
    }

    qsizetype finBlancos(qsizetype i) const {
        qsizetype j = i + 1;
        while (j < n && s[j].isSpace())
            ++j;
        return j;
    }

    qsizetype finDeLinea(qsizetype j) const {
        while (j < n && s[j] != u'\n' && s[j] != u'\r')
            ++j;
        return j;
    }

    qsizetype finComentario(qsizetype i) const {
        const qsizetype f = s.indexOf(QStringLiteral("*/"), i + 2);
        if (f < 0) sinCerrar(QStringLiteral("Comentario"), i);
        return f + 2;
    }

    // a quoted run closed by `cierre`, where a doubled `cierre` is part of the text
    qsizetype citado(qsizetype desde, QChar cierre, const QString& que) const {
        qsizetype j = desde;
        for (;;) {
            // The reported position is that of the first character inside the quotes: "'abc"
            // reports 2.
            if (j >= n) sinCerrar(que, desde);
            if (s[j] == cierre) {
                // A doubled closing character is an escaped one, e.g. 'it''s' ends only at its
                // final quote.
                if (j + 1 < n && s[j + 1] == cierre) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
    }

    qsizetype finDigitos(qsizetype j) const {
        while (j < n && s[j].isDigit())
            ++j;
        return j;
    }

    // digits, an optional fraction and an exponent only when digits follow its sign
    qsizetype finNumero(qsizetype i) const {
        qsizetype j = finDigitos(i);
        if (j < n && s[j] == u'.') j = finDigitos(j + 1);
        // An exponent is taken only when digits follow: in "2E+x" the number is "2" and "E" then
        // reads as a name.
        if (j < n && (s[j] == u'e' || s[j] == u'E')) {
            qsizetype k = j + 1;
            if (k < n && (s[k] == u'+' || s[k] == u'-')) ++k;
            if (k < n && s[k].isDigit()) j = finDigitos(k);
        }
        return j;
    }

    qsizetype finNombre(qsizetype j) const {
        while (j < n && parteNombre(s[j]))
            ++j;
        return j;
    }

    // Only these six pairs are one token; any other symbol, such as each "|" of "||", is a token
    // of one character.
    qsizetype largoSimbolo(qsizetype i) const {
        static const QStringList dobles = {QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral(">="),
                                           QStringLiteral("<="), QStringLiteral("!<"), QStringLiteral("!>")};
        qsizetype largo = 1;
        for (const QString& d : dobles)
            if (QStringView(s).mid(i, 2) == d) largo = 2;
        return largo;
    }
};

} // namespace

namespace LexicoSql {

QVector<TokenSql> Analizar(const QString& s) {
    return Lector(s).leer();
}

} // namespace LexicoSql
