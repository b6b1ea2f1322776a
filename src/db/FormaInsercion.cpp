/*
 * Recognises, inside a lexed batch, a single-row INSERT whose values are all literals, and splits
 * it into a shape key and its values so the shape is translated once and reused. De walks the
 * significant tokens to build both; Plantilla rebuilds from the key a statement with named markers
 * chq_pN; ConMarcadores and ConLiterales then turn those markers into the engine's placeholders or
 * back into literals.
 */
#include "FormaInsercion.h"

#include <QRegularExpression>

namespace {

using Tipo = TokenSql::Tipo;

const QRegularExpression& marca() {
    static const QRegularExpression re(QStringLiteral("\\bchq_p(\\d+)\\b"));
    return re;
}

} // namespace

std::optional<FormaInsercion> FormaInsercion::De(const QString& lote, const QVector<TokenSql>& t, int desde,
                                                 int hasta) {
    // Only significant tokens count, so comments and spacing between words do not change the
    // shape.
    QVector<int> v;
    v.reserve(hasta - desde);
    for (int i = desde; i < hasta; ++i)
        if (t[i].esSignificativo()) v.push_back(i);
    // INSERT INTO name [. name] [( names )] VALUES ( value, ... )
    const int n = static_cast<int>(v.size());
    auto es = [&](int j, QStringView p) { return j < n && t[v[j]].esPalabra(p); };
    auto simbolo = [&](int j, QStringView s) { return j < n && t[v[j]].esSimbolo(s); };
    if (!es(0, u"INSERT") || !es(1, u"INTO")) return std::nullopt;
    int k = 2;
    if (k >= n || !t[v[k]].esNombre()) return std::nullopt;
    ++k;
    // A dotted name such as dbo.t is accepted; the loop stops at the first dot not followed by a
    // name.
    while (simbolo(k, u".") && k + 1 < n && t[v[k + 1]].esNombre())
        k += 2;
    if (simbolo(k, u"(")) {
        ++k;
        // An empty column list "()" is accepted as well.
        while (k < n && t[v[k]].esNombre()) {
            ++k;
            if (simbolo(k, u","))
                ++k;
            else
                break;
        }
        if (!simbolo(k, u")")) return std::nullopt;
        ++k;
    }
    if (!es(k, u"VALUES") || !simbolo(k + 1, u"(")) return std::nullopt;

    FormaInsercion f;
    // the head as written: the builders write every row of a table the same way
    f.cabeza = lote.mid(t[v[0]].inicio, t[v[k]].inicio + t[v[k]].largo - t[v[0]].inicio);
    f.clave = f.cabeza;
    f.clave += u'(';
    int j = k + 2;
    for (;;) {
        QString signo;
        // A sign is accepted only before a number; a plus is dropped and a minus becomes part of
        // the value's text.
        if (simbolo(j, u"-") || simbolo(j, u"+")) {
            signo = t[v[j]].texto == u"-" ? QStringLiteral("-") : QString();
            ++j;
            if (j >= n || t[v[j]].tipo != Tipo::Numero) return std::nullopt;
        }
        if (j >= n) return std::nullopt;
        const TokenSql& tok = t[v[j]];
        if (tok.tipo == Tipo::Texto || tok.tipo == Tipo::Numero) {
            ValorParametro p;
            if (tok.tipo == Tipo::Texto) {
                p.texto = tok.valor();
            } else {
                p.texto = signo + tok.texto.toString();
                bool entero = false;
                // Example: "-12" parses as the integer -12; "1.5" fails toLongLong and is kept as
                // the real 1.5.
                p.entero = p.texto.toLongLong(&entero);
                if (entero) {
                    p.tipo = ValorParametro::Tipo::Entero;
                } else {
                    p.tipo = ValorParametro::Tipo::Real;
                    p.real = p.texto.toDouble();
                }
            }
            f.valores.push_back(p);
            f.clave += u'?';
        } else if (tok.esPalabra(u"NULL") && signo.isEmpty()) {
            f.clave += u'N';
        } else {
            return std::nullopt;
        }
        ++j;
        if (simbolo(j, u",")) {
            ++j;
            continue;
        }
        // The value list must end the statement, optionally followed by one semicolon; anything
        // else after it rejects the row.
        if (simbolo(j, u")") && (j + 1 == n || (j + 2 == n && simbolo(j + 1, u";")))) break;
        return std::nullopt;
    }
    f.clave += u')';
    return f;
}

QString FormaInsercion::Plantilla() const {
    QString r = cabeza + QStringLiteral(" (");
    int p = 0;
    // Walks the key between its "(" and ")": a key ending "VALUES(?N?)" yields "VALUES (chq_p1,
    // NULL, chq_p2)", numbering only the bound values.
    for (qsizetype i = cabeza.size() + 1; i < clave.size() - 1; ++i) {
        if (i > cabeza.size() + 1) r += QStringLiteral(", ");
        r += clave[i] == u'?' ? QStringLiteral("chq_p%1").arg(++p) : QStringLiteral("NULL");
    }
    return r + u')';
}

QString FormaInsercion::ConMarcadores(const QString& traducida, bool numeradas) {
    QString r = traducida;
    // chq_p3 becomes $3 for numbered placeholders; otherwise every marker becomes "?" in the order
    // it appears.
    if (numeradas) return r.replace(marca(), QStringLiteral("$\\1"));
    return r.replace(marca(), QStringLiteral("?"));
}

QString FormaInsercion::ConLiterales(const QString& traducida, const QVector<ValorParametro>& valores) {
    QString r;
    qsizetype desde = 0;
    auto it = marca().globalMatch(traducida);
    while (it.hasNext()) {
        const auto m = it.next();
        r += QStringView(traducida).mid(desde, m.capturedStart() - desde);
        // chq_pN is the Nth value, so valores is indexed from N - 1; texts are quoted with inner
        // quotes doubled, as in 'it''s', and numbers go as written with their sign.
        const ValorParametro& p = valores.at(m.captured(1).toInt() - 1);
        if (p.tipo == ValorParametro::Tipo::Texto)
            r += u'\'' + QString(p.texto).replace(u'\'', QStringLiteral("''")) + u'\'';
        else
            r += p.texto;
        desde = m.capturedEnd();
    }
    r += QStringView(traducida).mid(desde);
    return r;
}
