/*
 * Turns a batch of bound INSERT rows of one shape into a PostgreSQL COPY. `De` checks that every
 * row shares the same translated text and value count. It then has `analizar` parse that text into
 * a "COPY table (columns) FROM STDIN" header plus, per column, either the index of a bound value
 * or -1 for NULL. `Datos` writes the rows in COPY's text format in that column order. Any
 * statement that is not a plain INSERT of markers and NULLs gives nothing.
 */
#include "CopiaPostgres.h"

#include "ErrorVB.h"
#include "InsercionMultiple.h"
#include "SentenciaLista.h"

#include <QStringEncoder>

namespace {

using Tipo = TokenSql::Tipo;

// The template "INSERT INTO table (columns) VALUES (values)" taken apart, or nothing.
std::optional<CopiaPostgres::Forma> analizar(const QString& plantilla, qsizetype valores) {
    QVector<TokenSql> t;
    try {
        t = LexicoSql::Analizar(plantilla);
    } catch (const ErrorVB&) {
        // Text the lexer rejects is simply not copyable.
        return std::nullopt;
    }
    // Only significant tokens are indexed, so spaces and comments between them are skipped.
    QVector<int> v;
    for (int i = 0; i < t.size(); ++i)
        if (t[i].esSignificativo()) v.push_back(i);
    const int n = static_cast<int>(v.size());
    auto es = [&](int j, QStringView p) { return j < n && t[v[j]].esPalabra(p); };
    auto simbolo = [&](int j, QStringView s) { return j < n && t[v[j]].esSimbolo(s); };
    if (!es(0, u"INSERT") || !es(1, u"INTO") || n < 3 || !t[v[2]].esNombre()) return std::nullopt;
    const int tabla = 2;
    int k = 3;
    // Accepts qualified names such as schema.table.
    while (simbolo(k, u".") && k + 1 < n && t[v[k + 1]].esNombre())
        k += 2;
    if (!simbolo(k, u"(")) return std::nullopt;
    int columnas = 0;
    for (++k; k < n && t[v[k]].esNombre(); ++k) {
        ++columnas;
        if (!simbolo(k + 1, u",")) {
            ++k;
            break;
        }
        ++k;
    }
    if (!simbolo(k, u")")) return std::nullopt;
    const int cierraColumnas = k;
    if (!es(k + 1, u"VALUES") || !simbolo(k + 2, u"(")) return std::nullopt;
    CopiaPostgres::Forma f;
    for (k += 3; k < n; k += 2) {
        const TokenSql& tok = t[v[k]];
        // Each value must be an in-range bound marker or the word NULL; a literal or an expression
        // rejects the whole shape.
        const int marca = InsercionMultiple::MarcaDe(tok);
        if (marca >= 0 && marca < valores)
            f.valores.push_back(marca);
        else if (tok.esPalabra(u"NULL"))
            f.valores.push_back(-1);
        else
            return std::nullopt;
        if (simbolo(k + 1, u")")) break;
        if (!simbolo(k + 1, u",")) return std::nullopt;
    }
    const int fin = k + 2;
    // The value count must equal the column count, and nothing but an optional ";" may follow.
    if (f.valores.size() != columnas || !(fin == n || (fin + 1 == n && simbolo(fin, u";"))))
        return std::nullopt;
    const TokenSql& desde = t[v[tabla]];
    const TokenSql& hasta = t[v[cierraColumnas]];
    // The header copies the source text from the table name through the closing parenthesis, e.g.
    // "INSERT INTO s.t (a, b) VALUES (?, NULL)" gives "COPY s.t (a, b) FROM STDIN".
    f.copia = "COPY " + plantilla.mid(desde.inicio, hasta.inicio + hasta.largo - desde.inicio).toUtf8() +
              " FROM STDIN";
    return f;
}

// A value of COPY's text format: a backslash, a tab or a line break would end or change it.
void agregarValor(QByteArray& datos, QStringView texto) {
    // Plain ASCII with no special character is copied byte for byte without encoding.
    bool simple = true;
    for (const QChar c : texto)
        if (c.unicode() >= 0x80 || c == u'\\' || c == u'\t' || c == u'\n' || c == u'\r') {
            simple = false;
            break;
        }
    if (simple) {
        for (const QChar c : texto)
            datos += static_cast<char>(c.unicode());
        return;
    }
    // stateless, as the bound values are sent: a stray half of a surrogate pair stays in its value
    thread_local QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    const QByteArray bytes = utf8.encode(texto);
    for (const char b : bytes) {
        // Escapes are applied to the UTF-8 bytes; the bytes of multibyte characters are all at
        // least 0x80, so they pass unchanged.
        switch (b) {
        case '\\':
            datos += "\\\\";
            break;
        case '\t':
            datos += "\\t";
            break;
        case '\n':
            datos += "\\n";
            break;
        case '\r':
            datos += "\\r";
            break;
        default:
            datos += b;
        }
    }
}

} // namespace

namespace CopiaPostgres {

std::optional<Forma> De(const QVector<SentenciaLista>& s) {
    // A single row is not sent as COPY.
    if (s.size() < 2) return std::nullopt;
    const SentenciaLista& primera = s.front();
    for (const SentenciaLista& x : s)
        // the rows of one shape share its translated text: the same characters, mostly not compared
        if (!x.forma || x.valores.size() != primera.valores.size() ||
            (x.sql.constData() != primera.sql.constData() && x.sql != primera.sql))
            return std::nullopt;
    return analizar(primera.sql, primera.valores.size());
}

QByteArray Datos(const QVector<SentenciaLista>& s, const Forma& f) {
    QByteArray datos;
    // The reservation assumes about 8 bytes per value plus the line break.
    datos.reserve(s.size() * (f.valores.size() * 8 + 1));
    for (const SentenciaLista& x : s) {
        for (int c = 0; c < f.valores.size(); ++c) {
            if (c > 0) datos += '\t';
            const int i = f.valores[c];
            // -1 is a NULL column, written as COPY's \N.
            if (i < 0)
                datos += "\\N";
            else
                agregarValor(datos, x.valores[i].texto);
        }
        datos += '\n';
    }
    return datos;
}

} // namespace CopiaPostgres
