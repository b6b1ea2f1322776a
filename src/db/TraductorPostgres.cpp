/*
 * Supplies the hooks TraductorLexico declares, in PostgreSQL's terms: how a name, a text literal,
 * a function call and a column type are written. Names are quoted only where PostgreSQL would
 * otherwise misread them. Numbers and dates handed to text functions are cast to TEXT explicitly.
 * CONVERT and CAST share one type table in Convertir. A function or type outside these tables
 * yields nothing, and a CONVERT style or DATEDIFF part outside them raises through NoTraducible,
 * so no half-translated text is produced.
 */
#include "TraductorPostgres.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// Words PostgreSQL reserves that a bracketed name of the suite may use.
const QSet<QString>& reservadas() {
    // Looked up with the upper-cased value of a non-plain name token. A name that is one of these
    // words stays quoted, since written bare it would be read as the keyword.
    static const QSet<QString> s = {"ALL",          "ANALYSE",
                                    "ANALYZE",      "AND",
                                    "ANY",          "ARRAY",
                                    "AS",           "ASC",
                                    "ASYMMETRIC",   "BOTH",
                                    "CASE",         "CAST",
                                    "CHECK",        "COLLATE",
                                    "COLUMN",       "CONSTRAINT",
                                    "CREATE",       "CURRENT_DATE",
                                    "CURRENT_TIME", "CURRENT_TIMESTAMP",
                                    "CURRENT_USER", "DEFAULT",
                                    "DEFERRABLE",   "DESC",
                                    "DISTINCT",     "DO",
                                    "ELSE",         "END",
                                    "EXCEPT",       "FALSE",
                                    "FETCH",        "FOR",
                                    "FOREIGN",      "FROM",
                                    "GRANT",        "GROUP",
                                    "HAVING",       "IN",
                                    "INITIALLY",    "INTERSECT",
                                    "INTO",         "LATERAL",
                                    "LEADING",      "LIMIT",
                                    "LOCALTIME",    "LOCALTIMESTAMP",
                                    "NOT",          "NULL",
                                    "OFFSET",       "ON",
                                    "ONLY",         "OR",
                                    "ORDER",        "PLACING",
                                    "PRIMARY",      "REFERENCES",
                                    "RETURNING",    "SELECT",
                                    "SESSION_USER", "SOME",
                                    "SYMMETRIC",    "TABLE",
                                    "THEN",         "TO",
                                    "TRAILING",     "TRUE",
                                    "UNION",        "UNIQUE",
                                    "USER",         "USING",
                                    "VARIADIC",     "WHEN",
                                    "WHERE",        "WINDOW",
                                    "WITH"};
    return s;
}

// Reserved only in PostgreSQL: a plain name of the suite may be one of them.
const QSet<QString>& reservadasSoloAqui() {
    // A plain name matching one of these is written as a quoted lower-case name. For example,
    // Limit becomes "limit", which PostgreSQL reads as a name rather than the keyword and which
    // matches a schema created in lower case.
    static const QSet<QString> s = {"ANALYSE",   "ANALYZE",  "ARRAY",    "ASYMMETRIC", "BOTH",    "DO",
                                    "LEADING",   "LIMIT",    "OFFSET",   "ONLY",       "PLACING", "RETURNING",
                                    "SYMMETRIC", "TRAILING", "VARIADIC", "WINDOW",     "LATERAL", "FETCH"};
    return s;
}

// Maps a CONVERT style number to a TO_CHAR pattern, e.g. 103 gives DD/MM/YYYY. An unmapped style
// gives an empty string, which Convertir turns into an untranslatable-construct error.
QString formatoDeEstilo(const QString& estilo) {
    if (estilo == u"103") return QStringLiteral("DD/MM/YYYY");
    if (estilo == u"3") return QStringLiteral("DD/MM/YY");
    if (estilo == u"104") return QStringLiteral("DD.MM.YYYY");
    if (estilo == u"108" || estilo == u"8") return QStringLiteral("HH24:MI:SS");
    if (estilo == u"112") return QStringLiteral("YYYYMMDD");
    if (estilo == u"120" || estilo == u"20") return QStringLiteral("YYYY-MM-DD HH24:MI:SS");
    return QString();
}

// Functions PostgreSQL writes the same way: Pasar copies the name and the translated arguments
// unchanged.
const QSet<QString>& directas() {
    static const QSet<QString> s = {"COALESCE", "NULLIF", "ABS",   "COUNT",   "SUM",   "MAX",
                                    "MIN",      "AVG",    "FLOOR", "CEILING", "POWER", "SQRT"};
    return s;
}

// Text functions whose first argument must be text here (the suite's server converts implicitly).
const QSet<QString>& deTexto() {
    static const QSet<QString> s = {"UPPER", "LOWER", "LTRIM", "RTRIM", "REPLACE", "TRIM"};
    return s;
}

// Wraps an already translated expression so that a number or date handed to a text function is
// converted explicitly.
QString texto(const QString& x) {
    return QStringLiteral("CAST(%1 AS TEXT)").arg(x);
}

} // namespace

// Plain names are returned as written, since PostgreSQL folds unquoted names to lower case itself.
// Any other name token has its valor() lower-cased and is quoted only when needed. A value Order
// matches the pattern but is reserved, so it is written "order"; a value Mi Campo fails the
// pattern and becomes "mi campo".
QString TraductorPostgres::Nombre(const TokenSql& t) const {
    if (t.tipo == TokenSql::Tipo::Nombre) {
        if (reservadasSoloAqui().contains(t.texto.toString().toUpper()))
            return u'"' + t.texto.toString().toLower() + u'"';
        return t.texto.toString();
    }
    QString n = t.valor().toLower();
    static const QRegularExpression simple(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    if (simple.match(n).hasMatch() && !reservadas().contains(n.toUpper())) return n;
    // Each embedded double quote is doubled so the quoted name cannot end early.
    return u'"' + n.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Each single quote inside the value is doubled, so it's becomes 'it''s'.
QString TraductorPostgres::Literal(const TokenSql& t) const {
    QString v = t.valor();
    return u'\'' + v.replace(u'\'', QStringLiteral("''")) + u'\'';
}

// Returns nothing for an unlisted target type. Funcion passes that on, so an unknown type in
// CONVERT or CAST gets the same answer as an unknown function.
std::optional<QString> TraductorPostgres::Convertir(const QString& tipoCrudo, const QString& x,
                                                    const QString& estilo) const {
    const TipoSql tipo = LeerTipo(tipoCrudo);
    const QString& b = tipo.base;
    // For text targets with a style, the value is formatted with TO_CHAR, e.g.
    // CONVERT(VARCHAR(10), f, 103) gives TO_CHAR(f, 'DD/MM/YYYY'). A style with no pattern raises
    // instead of being dropped.
    if (EsTipoTexto(b)) {
        if (estilo.isEmpty()) return texto(x);
        const QString f = formatoDeEstilo(estilo);
        if (f.isEmpty()) NoTraducible(QStringLiteral("estilo de CONVERT %1").arg(estilo));
        return QStringLiteral("TO_CHAR(%1, '%2')").arg(x, f);
    }
    // The narrow integer and bit types are all widened to INTEGER.
    if (b == u"INT" || b == u"INTEGER" || b == u"TINYINT" || b == u"BIT")
        return QStringLiteral("CAST(%1 AS INTEGER)").arg(x);
    if (b == u"BIGINT" || b == u"SMALLINT") return QStringLiteral("CAST(%1 AS %2)").arg(x, b);
    // Precision and scale are kept: DECIMAL ( 10 , 2 ), read by LeerTipo as DECIMAL with {10, 2},
    // gives NUMERIC(10,2). Without parameters it gives plain NUMERIC.
    if (b == u"DECIMAL" || b == u"NUMERIC") {
        const QString p = tipo.parametros.isEmpty() ? QString() : u'(' + tipo.parametros.join(u',') + u')';
        return QStringLiteral("CAST(%1 AS NUMERIC%2)").arg(x, p);
    }
    if (b == u"MONEY" || b == u"SMALLMONEY") return QStringLiteral("CAST(%1 AS NUMERIC(19,4))").arg(x);
    if (b == u"FLOAT") return QStringLiteral("CAST(%1 AS DOUBLE PRECISION)").arg(x);
    if (b == u"REAL") return QStringLiteral("CAST(%1 AS REAL)").arg(x);
    // Only style 103 changes how the text is read: it is parsed with the pattern DD/MM/YYYY
    // HH24:MI:SS. Every other style, or none, is a plain cast.
    if (b == u"DATETIME" || b == u"SMALLDATETIME" || b == u"DATETIME2") {
        if (estilo == u"103")
            return QStringLiteral("CAST(TO_TIMESTAMP(%1, 'DD/MM/YYYY HH24:MI:SS') AS TIMESTAMP)").arg(x);
        return QStringLiteral("CAST(%1 AS TIMESTAMP)").arg(x);
    }
    if (b == u"DATE") {
        if (estilo == u"103") return QStringLiteral("TO_DATE(%1, 'DD/MM/YYYY')").arg(x);
        return QStringLiteral("CAST(%1 AS DATE)").arg(x);
    }
    return std::nullopt;
}

// Each known name is checked together with its argument count. A name used with another count
// falls through to the final nullopt, the same answer as an unknown function.
std::optional<QString> TraductorPostgres::Funcion(const Llamada& f) const {
    const QString& n = f.nombre;
    const auto cuenta = f.args.size();
    if (directas().contains(n)) return Pasar(f, n);
    // Only the first argument is cast to text, e.g. REPLACE(n, 'a', 'b') becomes REPLACE(CAST(n AS
    // TEXT), 'a', 'b'). The remaining arguments are passed translated.
    if (deTexto().contains(n) && cuenta >= 1) {
        QStringList a{texto(f.arg(0))};
        for (int i = 1; i < cuenta; ++i)
            a << f.arg(i);
        return n + u'(' + a.join(QStringLiteral(", ")) + u')';
    }
    // The value is cast to NUMERIC because PostgreSQL's ROUND with a digits argument is defined
    // for NUMERIC, not for floating types.
    if (n == u"ROUND" && (cuenta == 1 || cuenta == 2))
        return QStringLiteral("ROUND(CAST(%1 AS NUMERIC)%2)")
            .arg(f.arg(0), cuenta == 2 ? QStringLiteral(", ") + f.arg(1) : QString());
    if (n == u"ISNULL" && cuenta == 2) return Pasar(f, QStringLiteral("COALESCE"));
    // RTRIM makes the length ignore trailing blanks, as LEN does.
    if (n == u"LEN" && cuenta == 1) return QStringLiteral("LENGTH(RTRIM(%1))").arg(texto(f.arg(0)));
    if (n == u"SUBSTRING" && cuenta == 3)
        return QStringLiteral("SUBSTR(%1, %2, %3)").arg(texto(f.arg(0)), f.arg(1), f.arg(2));
    if ((n == u"LEFT" || n == u"RIGHT") && cuenta == 2)
        return QStringLiteral("%1(%2, %3)").arg(n, texto(f.arg(0)), f.arg(1));
    // CHARINDEX takes the text to find first and STRPOS takes it second, so the arguments are
    // swapped.
    if (n == u"CHARINDEX" && cuenta == 2)
        return QStringLiteral("STRPOS(%1, %2)").arg(texto(f.arg(1)), f.arg(0));
    // With a start position, the search runs on the text from that position and the hit is shifted
    // back. CHARINDEX('b', 'abcb', 3) searches 'cb', finds 2 and gives 2 + 3 - 1 = 4; no hit gives
    // 0. Each argument appears more than once in the output text.
    if (n == u"CHARINDEX" && cuenta == 3)
        return QStringLiteral(
                   "(CASE WHEN STRPOS(SUBSTR(%1, %3), %2) > 0 THEN STRPOS(SUBSTR(%1, %3), %2) + (%3) - 1 "
                   "ELSE 0 END)")
            .arg(texto(f.arg(1)), f.arg(0), f.arg(2));
    // LOCALTIMESTAMP(3) gives the local time with milliseconds.
    if (n == u"GETDATE" && cuenta == 0) return QStringLiteral("LOCALTIMESTAMP(3)");
    if (n == u"CONVERT" && (cuenta == 2 || cuenta == 3)) return Convertir(f.crudo(0), f.arg(1), Estilo(f));
    if (n == u"CAST" && cuenta == 1) {
        // CAST(x AS type) arrives as a single argument. Scanning backward from its end finds the
        // last AS token, which separates the value from the type.
        int as = f.args[0].hasta - 1;
        while (as >= f.args[0].desde && !(*f.toks)[as].esPalabra(u"AS"))
            --as;
        if (as < f.args[0].desde) NoTraducible(QStringLiteral("CAST sin AS"));
        // The type tokens after AS are upper-cased and joined by blanks, the form LeerTipo reads.
        // Only the tokens before AS are translated as the value.
        QStringList tipo;
        for (int k = as + 1; k < f.args[0].hasta; ++k)
            if ((*f.toks)[k].esSignificativo()) tipo << (*f.toks)[k].texto.toString().toUpper();
        return Convertir(tipo.join(u' '), f.traducir({f.args[0].desde, as}), QString());
    }
    // The amount multiplies a one-unit interval named by the part in lower case. DATEADD(MONTH, 2,
    // f) gives (CAST(f AS TIMESTAMP) + (2) * INTERVAL '1 month').
    if (n == u"DATEADD" && cuenta == 3) {
        const QString parte = ParteFecha(f.crudo(0));
        return QStringLiteral("(CAST(%1 AS TIMESTAMP) + (%2) * INTERVAL '1 %3')")
            .arg(f.arg(2), f.arg(1), parte.toLower());
    }
    // The second argument is the start and the third the end, so the result is end minus start.
    // DAY subtracts the dates with the time dropped. YEAR subtracts year fields, so the last day
    // of one year and the first day of the next are 1 apart. Any other part raises.
    if (n == u"DATEDIFF" && cuenta == 3) {
        const QString parte = ParteFecha(f.crudo(0));
        const QString a = QStringLiteral("CAST(%1 AS TIMESTAMP)").arg(f.arg(1));
        const QString b = QStringLiteral("CAST(%1 AS TIMESTAMP)").arg(f.arg(2));
        if (parte == u"DAY") return QStringLiteral("(CAST(%2 AS DATE) - CAST(%1 AS DATE))").arg(a, b);
        if (parte == u"YEAR")
            return QStringLiteral("CAST(EXTRACT(YEAR FROM %2) - EXTRACT(YEAR FROM %1) AS INTEGER)").arg(a, b);
        // Computed as (end year - start year) * 12 + end month - start month. From month 11 of one
        // year to month 2 of the next this gives 12 + 2 - 11 = 3.
        if (parte == u"MONTH")
            return QStringLiteral(
                       "CAST((EXTRACT(YEAR FROM %2) - EXTRACT(YEAR FROM %1)) * 12 + EXTRACT(MONTH FROM %2) "
                       "- EXTRACT(MONTH FROM %1) AS INTEGER)")
                .arg(a, b);
        NoTraducible(QStringLiteral("DATEDIFF por %1").arg(parte));
    }
    // EXTRACT's result is cast to INTEGER so these give whole numbers.
    if ((n == u"YEAR" || n == u"MONTH" || n == u"DAY") && cuenta == 1)
        return QStringLiteral("CAST(EXTRACT(%1 FROM CAST(%2 AS TIMESTAMP)) AS INTEGER)").arg(n, f.arg(0));
    return std::nullopt;
}

QString TraductorPostgres::TipoColumna(const QString& tipo, const QString& parametros) const {
    // Checked first, so a MAX length on any type, NTEXT or TEXT becomes TEXT, and NVARCHAR(MAX)
    // never reaches the VARCHAR branch below.
    if (parametros == u"MAX" || tipo == u"NTEXT" || tipo == u"TEXT") return QStringLiteral("TEXT");
    // The national character types fall back to the base mapping under their plain name, with the
    // same parameters.
    if (tipo == u"NVARCHAR") return TraductorLexico::TipoColumna(QStringLiteral("VARCHAR"), parametros);
    if (tipo == u"NCHAR") return TraductorLexico::TipoColumna(QStringLiteral("CHAR"), parametros);
    // TIMESTAMP(0) keeps whole seconds.
    if (tipo == u"DATETIME" || tipo == u"DATETIME2" || tipo == u"SMALLDATETIME")
        return QStringLiteral("TIMESTAMP(0)");
    if (tipo == u"MONEY" || tipo == u"SMALLMONEY") return QStringLiteral("NUMERIC(19,4)");
    if (tipo == u"BIT" || tipo == u"TINYINT") return QStringLiteral("SMALLINT");
    if (tipo == u"IMAGE" || tipo == u"VARBINARY" || tipo == u"BINARY") return QStringLiteral("BYTEA");
    if (tipo == u"FLOAT") return QStringLiteral("DOUBLE PRECISION");
    return TraductorLexico::TipoColumna(tipo, parametros);
}
