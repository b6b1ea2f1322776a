/*
 * Builds the pieces of keyset paging: the full order with the key as the tie breaker, its ORDER BY
 * clause, a literal for each edge value, and the WHERE condition for the rows after or before an
 * edge row. OrdenCompleto runs first, and its Orden feeds both Clausula and Condicion. A backward
 * read passes the same reversal flag to both, so its clause and its condition agree. Condicion
 * uses Literal to write each edge value into the text.
 */
#include "PaginacionClave.h"

#include "SentenciasGrilla.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

namespace PaginacionClave {

namespace {

// Reading backwards turns the list round, so every column's direction flips: an ascending column
// read backwards behaves as a descending one.
bool descendenteEfectivo(const Columna& c, bool haciaAtras) {
    return c.descendente != haciaAtras;
}

} // namespace

std::optional<Orden> OrdenCompleto(const QString& orderBy, const QString& clave) {
    Orden orden;
    bool conClave = false;
    for (const QString& item : SentenciasGrilla::ItemsOrden(orderBy)) {
        Columna c;
        QString expresion = item;
        // The last word of an item decides its direction: "[Fecha] desc" gives the source
        // "[Fecha]" with descendente true, and a plain "Cuenta" stays ascending.
        const QString ultima = item.section(u' ', -1).trimmed();
        if (ultima.compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0 ||
            ultima.compare(QLatin1String("asc"), Qt::CaseInsensitive) == 0) {
            c.descendente = ultima.compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0;
            expresion = item.section(u' ', 0, -2).trimmed();
        }
        // a column's position cannot be named in a condition
        bool numero = false;
        expresion.toInt(&numero);
        // One unusable item (empty, or a bare number such as "2") makes the whole result empty,
        // not a partial order.
        if (expresion.isEmpty() || numero) return std::nullopt;
        c.fuente = expresion;
        conClave = conClave || SentenciasGrilla::SinCorchetes(expresion).compare(
                                   SentenciasGrilla::SinCorchetes(clave), Qt::CaseInsensitive) == 0;
        orden.push_back(c);
    }
    // the key breaks the ties, in the direction of the column before it so one index can serve both
    if (!conClave) orden.push_back({clave, !orden.isEmpty() && orden.back().descendente});
    return orden;
}

QString Clausula(const Orden& orden, bool invertido) {
    QStringList items;
    for (const Columna& c : orden)
        items << c.fuente +
                     (descendenteEfectivo(c, invertido) ? QStringLiteral(" Desc") : QStringLiteral(" Asc"));
    return QStringLiteral(" ORDER BY ") + items.join(QStringLiteral(", "));
}

bool NulosDespues(const Columna& c, bool haciaAtras, const Reglas& reglas) {
    // With SQL Server rules (NULL first when ascending), a column that is effectively descending
    // puts its NULLs at the end, so they fall after the edge and this returns true.
    return reglas.nulosPrimeroAscendente == descendenteEfectivo(c, haciaAtras);
}

std::optional<QString> Literal(const QVariant& v) {
    if (v.isNull()) return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return v.toString();
    case QMetaType::Double:
    case QMetaType::Float: {
        // every digit the value has, so the edge row compares equal to itself
        const double d = v.toDouble();
        // Infinity and NaN have no SQL literal, so no seek condition can be built from them.
        if (!std::isfinite(d)) return std::nullopt;
        return QString::number(d, 'g', 17);
    }
    case QMetaType::QDate:
        return SentenciasGrilla::Literal(v.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    case QMetaType::QDateTime: {
        const QDateTime f = v.toDateTime();
        // Milliseconds are written only when the value has some; otherwise the literal stays to
        // the second.
        const QString formato = f.time().msec() != 0 ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                                     : QStringLiteral("yyyy-MM-dd HH:mm:ss");
        return SentenciasGrilla::Literal(f.toString(formato));
    }
    case QMetaType::QTime:
        return SentenciasGrilla::Literal(v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")));
    case QMetaType::QString:
        return SentenciasGrilla::Literal(v.toString());
    default:
        return std::nullopt;
    }
}

std::optional<QString> Condicion(const Orden& orden, const Borde& borde, bool haciaAtras,
                                 const Reglas& reglas) {
    const qsizetype n = orden.size();
    // Gives nothing for an empty order or for an edge whose value count differs from the order's
    // columns; the same happens below when Literal cannot write a value.
    if (n == 0 || borde.valores.size() != n) return std::nullopt;
    QStringList literales;
    for (const QVariant& v : borde.valores) {
        const auto l = Literal(v);
        if (!l) return std::nullopt;
        literales << *l;
    }
    auto operador = [&](qsizetype i) {
        return descendenteEfectivo(orden[i], haciaAtras) ? QStringLiteral(" < ") : QStringLiteral(" > ");
    };
    // NULLs after the edge that the column may hold: a range on the column would leave them out
    auto nulosQueCuentan = [&](qsizetype i) {
        return NulosDespues(orden[i], haciaAtras, reglas) && !borde.sinNulos.value(i, false);
    };
    const QString& primera = orden[0].fuente;
    // The leading range, such as "a>= 5", is added only when the first edge value is not NULL and
    // none of its NULLs fall after the edge. It bounds the first column before the finer test.
    const bool rangoInicial = !borde.valores[0].isNull() && !nulosQueCuentan(0);
    const QString rango =
        rangoInicial ? primera + operador(0).trimmed() + QStringLiteral("= ") + literales[0] : QString();

    // one direction, no NULL in play: a row comparison, which the engines seek in an index
    bool comoFila = reglas.filasComoValores && n > 1;
    // Every column must have a non-NULL value, no NULLs to count and the same effective direction
    // as the first. For ascending a, id from (5, 7) the result is "(a>= 5 AND (a, id) > (5, 7))".
    for (qsizetype i = 0; comoFila && i < n; ++i)
        comoFila = !borde.valores[i].isNull() && !nulosQueCuentan(i) &&
                   descendenteEfectivo(orden[i], haciaAtras) == descendenteEfectivo(orden[0], haciaAtras);
    if (comoFila) {
        QStringList columnas;
        for (const Columna& c : orden)
            columnas << c.fuente;
        return QStringLiteral("(") + rango + QStringLiteral(" AND (") + columnas.join(QStringLiteral(", ")) +
               QStringLiteral(")") + operador(0) + QStringLiteral("(") +
               literales.join(QStringLiteral(", ")) + QStringLiteral("))");
    }

    // column by column from the last: after on this column, or equal to it and after on the rest
    QString resto;
    // Example: ascending a, id from (5, 7), with no NULLs after the edge. The key gives "id > 7",
    // then a gives "a > 5 OR (a = 5 AND (id > 7))", and the whole is wrapped with the range as
    // "(a>= 5 AND (...))".
    for (qsizetype i = n - 1; i >= 0; --i) {
        const QString& c = orden[i].fuente;
        const QString esNulo = c + QStringLiteral(" IS NULL");
        QString t;
        // For a NULL edge value: when NULLs sort after the values, the following rows are the
        // other NULLs that are later on the remaining columns, and with no columns left "1 = 0"
        // means no row follows. When NULLs sort first, every non-NULL value lies after the edge.
        if (borde.valores[i].isNull()) {
            if (NulosDespues(orden[i], haciaAtras, reglas))
                t = resto.isEmpty() ? QStringLiteral("1 = 0")
                                    : esNulo + QStringLiteral(" AND (") + resto + u')';
            else
                t = (resto.isEmpty()
                         ? QString()
                         : u'(' + esNulo + QStringLiteral(" AND (") + resto + QStringLiteral(")) OR ")) +
                    c + QStringLiteral(" IS NOT NULL");
        } else {
            t = c + operador(i) + literales[i];
            // Adds the NULLs that sort after this edge value, unless the edge says the column
            // holds none.
            if (nulosQueCuentan(i)) t += QStringLiteral(" OR ") + esNulo;
            if (!resto.isEmpty())
                t += QStringLiteral(" OR (") + c + QStringLiteral(" = ") + literales[i] +
                     QStringLiteral(" AND (") + resto + QStringLiteral("))");
        }
        resto = t;
    }
    return QStringLiteral("(") + (rango.isEmpty() ? QString() : rango + QStringLiteral(" AND ")) + u'(' +
           resto + QStringLiteral("))");
}

} // namespace PaginacionClave
