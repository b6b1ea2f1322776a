/*
 * Supplies the TraductorLexico hooks for SQLite: how a name, a text literal and a function call
 * are written. Dates are handled as yyyy-MM-dd HH:mm:ss text. Date-shaped literals are rewritten
 * to that form, and date functions become DATETIME, STRFTIME and JULIANDAY expressions over it.
 * CONVERT and CAST share the type table in Convertir. An unmapped type gives nothing, while an
 * unmapped style or date part raises through NoTraducible.
 */
#include "TraductorSqlite.h"

#include "FechaLiteral.h"

#include <QSet>

namespace {

// Quotes every name it is given and doubles any embedded double quote, so a name with blanks or a
// keyword is still read as a name.
QString citar(const QString& nombre) {
    QString n = nombre;
    return u'"' + n.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Maps a CONVERT style to a STRFTIME pattern, e.g. 103 gives %d/%m/%Y. An empty result means the
// style is unmapped and makes Convertir raise.
QString formatoDeEstilo(const QString& estilo) {
    if (estilo == u"103") return QStringLiteral("%d/%m/%Y");
    if (estilo == u"3") return QStringLiteral("%d/%m/%y");
    if (estilo == u"104") return QStringLiteral("%d.%m.%Y");
    if (estilo == u"108" || estilo == u"8") return QStringLiteral("%H:%M:%S");
    if (estilo == u"112") return QStringLiteral("%Y%m%d");
    if (estilo == u"120" || estilo == u"20") return QStringLiteral("%Y-%m-%d %H:%M:%S");
    return QString();
}

// This set includes text functions and ROUND, which SQLite takes as written with no casts.
const QSet<QString>& directas() {
    static const QSet<QString> s = {"COALESCE", "NULLIF",  "UPPER", "LOWER", "LTRIM",
                                    "RTRIM",    "REPLACE", "ABS",   "ROUND", "COUNT",
                                    "SUM",      "MAX",     "MIN",   "AVG",   "TRIM"};
    return s;
}

} // namespace

// Plain names are written as they came. Any other name token is always quoted from its valor().
QString TraductorSqlite::Nombre(const TokenSql& t) const {
    if (t.tipo == TokenSql::Tipo::Nombre) return t.texto.toString();
    return citar(t.valor());
}

// Hands FechaDeLiteral only a text of 6 to 19 characters that starts with a digit and contains a
// slash. If that yields a date, the text becomes yyyy-MM-dd HH:mm:ss, which SQLite's date
// functions read; otherwise it is kept unchanged.
QString TraductorSqlite::ValorDeLiteral(const QString& valor) const {
    // only a text shaped like a date is looked at as one
    if (valor.size() >= 6 && valor.size() <= 19 && valor[0].isDigit() && valor.contains(u'/'))
        if (auto f = FechaDeLiteral(valor)) return f->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return valor;
}

QString TraductorSqlite::Literal(const TokenSql& t) const {
    // The date rewrite happens before quoting; then each single quote is doubled.
    QString e = ValorDeLiteral(t.valor());
    return u'\'' + e.replace(u'\'', QStringLiteral("''")) + u'\'';
}

// Returns nothing for an unlisted type, which Funcion passes on like an unknown function.
std::optional<QString> TraductorSqlite::Convertir(const QString& tipoCrudo, const QString& x,
                                                  const QString& estilo) const {
    const TipoSql tipo = LeerTipo(tipoCrudo);
    const QString& b = tipo.base;
    if (EsTipoTexto(b)) {
        if (estilo.isEmpty()) return QStringLiteral("CAST(%1 AS TEXT)").arg(x);
        const QString f = formatoDeEstilo(estilo);
        if (f.isEmpty()) NoTraducible(QStringLiteral("estilo de CONVERT %1").arg(estilo));
        return QStringLiteral("STRFTIME('%1', %2)").arg(f, x);
    }
    if (b == u"INT" || b == u"INTEGER" || b == u"BIGINT" || b == u"SMALLINT" || b == u"TINYINT" ||
        b == u"BIT")
        return QStringLiteral("CAST(%1 AS INTEGER)").arg(x);
    // Decimal types become a rounded REAL. MONEY types keep 4 decimals and DECIMAL(10,2) gives
    // ROUND(CAST(x AS REAL), 2). DECIMAL(10), or a type with no parameters, rounds to 0 decimals.
    if (b == u"DECIMAL" || b == u"NUMERIC" || b == u"MONEY" || b == u"SMALLMONEY") {
        const QString escala = b.endsWith(QLatin1String("MONEY")) ? QStringLiteral("4")
                               : tipo.parametros.size() > 1       ? tipo.parametros[1]
                                                                  : QStringLiteral("0");
        return QStringLiteral("ROUND(CAST(%1 AS REAL), %2)").arg(x, escala);
    }
    if (b == u"FLOAT" || b == u"REAL") return QStringLiteral("CAST(%1 AS REAL)").arg(x);
    if (b == u"DATETIME" || b == u"SMALLDATETIME" || b == u"DATETIME2") {
        // With style 103 on a non-literal, yyyy-mm-dd is rebuilt from fixed positions of
        // dd/mm/yyyy text (year at 7, month at 4, day at 1), so day and month must have two
        // digits. A quoted literal skips this because Literal has already rewritten a date-shaped
        // one.
        if (estilo == u"103" && !x.startsWith(u'\''))
            return QStringLiteral(
                       "DATETIME(SUBSTR(%1, 7, 4) || '-' || SUBSTR(%1, 4, 2) || '-' || SUBSTR(%1, 1, 2))")
                .arg(x);
        return QStringLiteral("DATETIME(%1)").arg(x);
    }
    // DATE drops the time and DATETIME writes it back as midnight, keeping the same text form as
    // the other dates.
    if (b == u"DATE") return QStringLiteral("DATETIME(DATE(%1))").arg(x);
    return std::nullopt;
}

std::optional<QString> TraductorSqlite::Funcion(const Llamada& f) const {
    const QString& n = f.nombre;
    const auto cuenta = f.args.size();
    if (directas().contains(n)) return Pasar(f, n);
    if (n == u"ISNULL" && cuenta == 2) return Pasar(f, QStringLiteral("COALESCE"));
    // RTRIM makes the length ignore trailing blanks, as LEN does.
    if (n == u"LEN" && cuenta == 1) return QStringLiteral("LENGTH(RTRIM(%1))").arg(f.arg(0));
    if (n == u"SUBSTRING" && cuenta == 3) return Pasar(f, QStringLiteral("SUBSTR"));
    if (n == u"LEFT" && cuenta == 2) return QStringLiteral("SUBSTR(%1, 1, %2)").arg(f.arg(0), f.arg(1));
    // A negative start in SUBSTR counts from the end, so RIGHT(x, 3) gives SUBSTR(x, -(3)), the
    // last three characters.
    if (n == u"RIGHT" && cuenta == 2) return QStringLiteral("SUBSTR(%1, -(%2))").arg(f.arg(0), f.arg(1));
    // The arguments are swapped because CHARINDEX takes the text to find first and INSTR takes it
    // second. The three-argument form below searches from the start position and shifts the hit
    // back by start - 1.
    if (n == u"CHARINDEX" && cuenta == 2) return QStringLiteral("INSTR(%1, %2)").arg(f.arg(1), f.arg(0));
    if (n == u"CHARINDEX" && cuenta == 3)
        return QStringLiteral(
                   "(CASE WHEN INSTR(SUBSTR(%1, %3), %2) > 0 THEN INSTR(SUBSTR(%1, %3), %2) + (%3) - 1 "
                   "ELSE 0 END)")
            .arg(f.arg(1), f.arg(0), f.arg(2));
    if (n == u"GETDATE" && cuenta == 0) return QStringLiteral("DATETIME('now', 'localtime')");
    if (n == u"CONVERT" && (cuenta == 2 || cuenta == 3)) return Convertir(f.crudo(0), f.arg(1), Estilo(f));
    if (n == u"CAST" && cuenta == 1) {
        // CAST(x AS type): the type follows the last AS at the argument's top level
        const QString crudo = f.crudo(0);
        // crudo is upper-cased and joined by blanks, so the last " AS " marks the type whatever
        // case was written: "A AS DECIMAL ( 10 , 2 )" leaves "DECIMAL ( 10 , 2 )". The token scan
        // below finds the AS token that bounds the value to translate.
        const qsizetype p = crudo.lastIndexOf(QLatin1String(" AS "));
        if (p < 0) NoTraducible(QStringLiteral("CAST sin AS"));
        int fin = f.args[0].hasta;
        int as = fin - 1;
        while (as >= f.args[0].desde && !(*f.toks)[as].esPalabra(u"AS"))
            --as;
        return Convertir(crudo.mid(p + 4), f.traducir({f.args[0].desde, as}), QString());
    }
    // SQLite adds an amount through a modifier such as '2 months', built from the part name in
    // lower case plus s. WEEK has no such modifier, so it becomes seven times as many days:
    // DATEADD(WEEK, 2, f) gives DATETIME(f, CAST((7 * (2)) AS TEXT) || ' days').
    if (n == u"DATEADD" && cuenta == 3) {
        const QString parte = ParteFecha(f.crudo(0));
        QString unidad = parte.toLower() + u's';
        QString cantidad = f.arg(1);
        if (parte == u"WEEK") {
            unidad = QStringLiteral("days");
            cantidad = QStringLiteral("7 * (%1)").arg(cantidad);
        }
        return QStringLiteral("DATETIME(%1, CAST((%2) AS TEXT) || ' %3')").arg(f.arg(2), cantidad, unidad);
    }
    // The result is the third argument minus the second. DAY subtracts the Julian day numbers of
    // the dates with the time dropped. YEAR and MONTH subtract calendar fields read with STRFTIME.
    // Any other part raises.
    if (n == u"DATEDIFF" && cuenta == 3) {
        const QString parte = ParteFecha(f.crudo(0));
        const QString a = f.arg(1), b = f.arg(2);
        if (parte == u"DAY")
            return QStringLiteral("CAST(JULIANDAY(DATE(%2)) - JULIANDAY(DATE(%1)) AS INTEGER)").arg(a, b);
        if (parte == u"YEAR")
            return QStringLiteral(
                       "(CAST(STRFTIME('%Y', %2) AS INTEGER) - CAST(STRFTIME('%Y', %1) AS INTEGER))")
                .arg(a, b);
        if (parte == u"MONTH")
            return QStringLiteral(
                       "((CAST(STRFTIME('%Y', %2) AS INTEGER) - CAST(STRFTIME('%Y', %1) AS INTEGER)) * 12 "
                       "+ CAST(STRFTIME('%m', %2) AS INTEGER) - CAST(STRFTIME('%m', %1) AS INTEGER))")
                .arg(a, b);
        NoTraducible(QStringLiteral("DATEDIFF por %1").arg(parte));
    }
    // Reads the field as text with STRFTIME and casts it to a whole number.
    if ((n == u"YEAR" || n == u"MONTH" || n == u"DAY") && cuenta == 1) {
        const QString fmt = n == u"YEAR"    ? QStringLiteral("%Y")
                            : n == u"MONTH" ? QStringLiteral("%m")
                                            : QStringLiteral("%d");
        return QStringLiteral("CAST(STRFTIME('%1', %2) AS INTEGER)").arg(fmt, f.arg(0));
    }
    return std::nullopt;
}
