#include "TraductorLexico.h"

#include "ErrorVB.h"

#include <QHash>
#include <QSet>

namespace {

using Tipo = TokenSql::Tipo;

// A parenthesised list made only of these names, separated by commas, is dropped from the output
// (see esGrupoDeBloqueo).
const QSet<QString>& pistasBloqueo() {
    static const QSet<QString> s = {"NOLOCK", "READUNCOMMITTED", "UPDLOCK",        "ROWLOCK",     "HOLDLOCK",
                                    "NOWAIT", "READPAST",        "TABLOCK",        "TABLOCKX",    "PAGLOCK",
                                    "XLOCK",  "READCOMMITTED",   "REPEATABLEREAD", "SERIALIZABLE"};
    return s;
}

// Words that may be followed by "(" without being a function.
const QSet<QString>& palabrasAntesDeParentesis() {
    // WITH is excluded separately in esLlamada, so "WITH (" is never taken for a call.
    static const QSet<QString> s = {"IN",      "EXISTS",   "VALUES", "AS",    "ON",     "AND",       "OR",
                                    "NOT",     "WHERE",    "SELECT", "FROM",  "JOIN",   "OVER",      "USING",
                                    "ALL",     "ANY",      "SOME",   "THEN",  "ELSE",   "WHEN",      "IS",
                                    "BETWEEN", "LIKE",     "SET",    "UNION", "EXCEPT", "INTERSECT", "BY",
                                    "HAVING",  "DISTINCT", "CASE",   "RETURN"};
    return s;
}

// Words after which a name followed by "(" is a table, not a function.
const QSet<QString>& palabrasDeTabla() {
    // In "INSERT INTO t (a, b)" the name t stands before "(" but, following INTO, is not a call.
    static const QSet<QString> s = {"INTO", "TABLE", "UPDATE", "FROM", "JOIN", "REFERENCES"};
    return s;
}

const QSet<QString>& funcionesDeTexto() {
    // A call to one of these makes its chain of "+" a text chain, so those "+" become the engine's
    // concatenation.
    static const QSet<QString> s = {"LTRIM", "RTRIM", "UPPER",     "LOWER",  "SUBSTRING",
                                    "LEFT",  "RIGHT", "REPLACE",   "STR",    "CHAR",
                                    "NCHAR", "SPACE", "REPLICATE", "CONCAT", "TRIM"};
    return s;
}

// Constructs of the canonical dialect that have no translation.
const QSet<QString>& prohibidas() {
    // Only plain name tokens are checked, since mayus is empty for bracketed or quoted names.
    static const QSet<QString> s = {"IF",    "EXEC",  "EXECUTE", "DECLARE", "PRINT",  "RAISERROR",
                                    "MERGE", "PIVOT", "UNPIVOT", "OUTPUT",  "GOTO",   "WHILE",
                                    "TRY",   "CATCH", "GO",      "COMPUTE", "WAITFOR"};
    return s;
}

} // namespace

// Joins the significant tokens of argument i, upper-cased, with single spaces; an argument written
// varchar(10) gives "VARCHAR ( 10 )".
QString TraductorLexico::Llamada::crudo(int i) const {
    QStringList partes;
    for (int k = args[i].desde; k < args[i].hasta; ++k)
        if ((*toks)[k].esSignificativo()) partes << (*toks)[k].texto.toString().toUpper();
    return partes.join(u' ');
}

void TraductorLexico::NoTraducible(const QString& construccion) {
    throw ErrorVB(NumerosError::SentenciaNoTraducible,
                  QStringLiteral("Construcción no traducible: %1").arg(construccion),
                  QStringLiteral("Traductor"));
}

// From "DECIMAL ( 18 , 2 )" it takes base DECIMAL and parameters 18 and 2. Brackets and commas are
// skipped, and any parameter that is neither MAX nor starts with a digit raises.
TraductorLexico::TipoSql TraductorLexico::LeerTipo(const QString& crudo) {
    TipoSql t;
    const QStringList partes = crudo.split(u' ', Qt::SkipEmptyParts);
    if (partes.isEmpty()) NoTraducible(QStringLiteral("tipo vacío"));
    t.base = partes[0];
    for (int i = 1; i < partes.size(); ++i) {
        if (partes[i] == u"(" || partes[i] == u")" || partes[i] == u",") continue;
        if (partes[i] == u"MAX" || (!partes[i].isEmpty() && partes[i][0].isDigit()))
            t.parametros << partes[i];
        else
            NoTraducible(QStringLiteral("tipo %1").arg(crudo));
    }
    return t;
}

// Looks the part up in upper case, as crudo gives it, and maps each alias to one name: "DD" and
// "D" both give "DAY". NoTraducible throws, so it.value() is never read on a miss.
QString TraductorLexico::ParteFecha(const QString& crudo) {
    static const QHash<QString, QString> partes = {
        {"DAY", "DAY"},   {"DD", "DAY"},        {"D", "DAY"},     {"MONTH", "MONTH"}, {"MM", "MONTH"},
        {"M", "MONTH"},   {"YEAR", "YEAR"},     {"YY", "YEAR"},   {"YYYY", "YEAR"},   {"HOUR", "HOUR"},
        {"HH", "HOUR"},   {"MINUTE", "MINUTE"}, {"MI", "MINUTE"}, {"N", "MINUTE"},    {"SECOND", "SECOND"},
        {"SS", "SECOND"}, {"S", "SECOND"},      {"WEEK", "WEEK"}, {"WK", "WEEK"},     {"WW", "WEEK"}};
    const auto it = partes.find(crudo);
    if (it == partes.end()) NoTraducible(QStringLiteral("parte de fecha %1").arg(crudo));
    return it.value();
}

// With only two arguments there is no style and the result is empty; otherwise the third argument
// must read as an integer, such as "103".
QString TraductorLexico::Estilo(const Llamada& f) {
    if (f.args.size() < 3) return QString();
    QString e = f.crudo(2);
    bool ok = false;
    e.toInt(&ok);
    if (!ok) NoTraducible(QStringLiteral("estilo de CONVERT %1").arg(e));
    return e;
}

// Re-emits the call under another name with each argument translated: Pasar(f, "NVL") on ISNULL(a,
// b) gives "NVL(a, b)".
QString TraductorLexico::Pasar(const Llamada& f, const QString& nombre) {
    QStringList a;
    for (int i = 0; i < f.args.size(); ++i)
        a << f.arg(i);
    return nombre + u'(' + a.join(QStringLiteral(", ")) + u')';
}

// Limite("10", "20") gives "LIMIT 10 OFFSET 20"; with no skip the OFFSET part is left out.
QString TraductorLexico::Limite(const QString& n, const QString& salto) const {
    QString r = QStringLiteral("LIMIT ") + n;
    if (!salto.isEmpty()) r += QStringLiteral(" OFFSET ") + salto;
    return r;
}

// TipoColumna("VARCHAR", "10") gives "VARCHAR(10)", and an empty parameter text leaves the bare
// type.
QString TraductorLexico::TipoColumna(const QString& tipo, const QString& parametros) const {
    return parametros.isEmpty() ? tipo : tipo + u'(' + parametros + u')';
}

// A prefix test, so "NVARCHAR(MAX)" and "VARCHAR(10)" both count as text.
bool TraductorLexico::EsTipoTexto(const QString& t) const {
    return t.startsWith(QLatin1String("NVARCHAR")) || t.startsWith(QLatin1String("VARCHAR")) ||
           t.startsWith(QLatin1String("CHAR")) || t.startsWith(QLatin1String("NCHAR")) ||
           t.startsWith(QLatin1String("TEXT")) || t.startsWith(QLatin1String("NTEXT"));
}

// Holds one statement's tokens and what is worked out from them once: parenthesis partners,
// upper-cased names, text concatenations and whether it is DDL.
class TraductorLexico::Trabajo {
public:
    Trabajo(const TraductorLexico& d, const QString& s) : Trabajo(d, LexicoSql::Analizar(s)) {}
    Trabajo(const TraductorLexico& d, QVector<TokenSql> tokens) : d_(d), t_(std::move(tokens)) {
        mayus_.resize(t_.size());
        for (int i = 0; i < t_.size(); ++i)
            if (t_[i].tipo == Tipo::Nombre) mayus_[i] = t_[i].texto.toString().toUpper();
        // Only a statement starting with CREATE or ALTER has its column type names rewritten
        // through TipoColumna.
        const int primero = sig(0, static_cast<int>(t_.size()));
        ddl_ = primero < t_.size() && (t_[primero].esPalabra(u"CREATE") || t_[primero].esPalabra(u"ALTER"));
        // pareja_ maps each parenthesis to its partner and every other token to -1. A ")" with
        // nothing open, or a "(" left open, raises before any emission.
        pareja_.fill(-1, t_.size());
        QVector<int> pila;
        for (int i = 0; i < t_.size(); ++i) {
            if (t_[i].esSimbolo(u"(")) {
                pila.push_back(i);
            } else if (t_[i].esSimbolo(u")")) {
                if (pila.isEmpty()) NoTraducible(QStringLiteral("paréntesis de cierre sin apertura"));
                pareja_[pila.back()] = i;
                pareja_[i] = pila.back();
                pila.pop_back();
            }
        }
        if (!pila.isEmpty()) NoTraducible(QStringLiteral("paréntesis sin cerrar"));
        // which "+" join text is decided once for the whole statement
        analizarCadenas({0, static_cast<int>(t_.size())}, &concat_);
    }

    QString Todo() {
        int fin = static_cast<int>(t_.size());
        // one statement: a closing ";" is allowed, any other is a second statement
        int ultimo = ant(fin, 0);
        if (ultimo >= 0 && t_[ultimo].esSimbolo(u";")) fin = ultimo;
        for (int i = 0; i < fin; ++i)
            if (t_[i].esSimbolo(u";")) NoTraducible(QStringLiteral("varias sentencias en un texto"));
        // A text of only whitespace or comments raises.
        if (sig(0, fin) >= fin) NoTraducible(QStringLiteral("sentencia vacía"));
        return ambito({0, fin}).trimmed();
    }

private:
    const TraductorLexico& d_;
    QVector<TokenSql> t_;
    QVector<int> pareja_;
    QVector<QString> mayus_; // upper-cased names, once
    QSet<int> concat_;
    bool ddl_ = false;

    static const QSet<QString>& tiposColumna() {
        static const QSet<QString> s = {"VARCHAR",       "NVARCHAR",  "CHAR",       "NCHAR",    "DECIMAL",
                                        "NUMERIC",       "VARBINARY", "BINARY",     "DATETIME", "DATETIME2",
                                        "SMALLDATETIME", "MONEY",     "SMALLMONEY", "BIT",      "TINYINT",
                                        "NTEXT",         "IMAGE",     "FLOAT",      "INT",      "INTEGER",
                                        "SMALLINT",      "BIGINT",    "TEXT",       "DATE",     "REAL"};
        return s;
    }

    // Returns hasta when no significant token is left before it.
    int sig(int i, int hasta) const {
        while (i < hasta && !t_[i].esSignificativo())
            ++i;
        return i;
    }
    // Returns -1 when no significant token lies at or after desde.
    int ant(int i, int desde) const {
        --i;
        while (i >= desde && !t_[i].esSignificativo())
            --i;
        return i < desde ? -1 : i;
    }
    // significant tokens at depth 0 of the range; a "(" stands for its whole group
    QVector<int> nivel(Rango r) const {
        QVector<int> v;
        for (int i = r.desde; i < r.hasta; ++i) {
            if (!t_[i].esSignificativo()) continue;
            v.push_back(i);
            // Jumping to the partner leaves the group's contents out of the level, so commas and
            // keywords inside subqueries are not seen.
            if (t_[i].esSimbolo(u"(")) i = pareja_[i];
        }
        return v;
    }
    const QString& mayus(int i) const {
        static const QString vacio;
        return t_[i].tipo == Tipo::Nombre ? mayus_[i] : vacio;
    }

    bool esGrupoDeBloqueo(int abre) const {
        // Names and commas must alternate starting with a name: "(NOLOCK)" and "(ROWLOCK,
        // UPDLOCK)" pass, and "()" gives false.
        const int cierra = pareja_[abre];
        bool alguno = false, esperaNombre = true;
        for (int i = abre + 1; i < cierra; ++i) {
            if (!t_[i].esSignificativo()) continue;
            if (esperaNombre) {
                if (t_[i].tipo != Tipo::Nombre || !pistasBloqueo().contains(mayus(i))) return false;
                alguno = true;
            } else if (!t_[i].esSimbolo(u",")) {
                return false;
            }
            esperaNombre = !esperaNombre;
        }
        return alguno;
    }

    QVector<Rango> argumentos(int abre) const {
        // Splits at commas of depth 0, so "f(a, g(b, c))" has two arguments. Empty parentheses
        // give no argument at all.
        QVector<Rango> a;
        const int cierra = pareja_[abre];
        int desde = abre + 1;
        for (int i = abre + 1; i < cierra; ++i) {
            if (t_[i].esSimbolo(u"("))
                i = pareja_[i];
            else if (t_[i].esSimbolo(u",")) {
                a.push_back({desde, i});
                desde = i + 1;
            }
        }
        if (sig(abre + 1, cierra) < cierra) a.push_back({desde, cierra});
        return a;
    }

    bool esLlamada(int i, int hasta) const {
        // A name is a call only when "(" follows it and it is not a keyword, does not come after a
        // table-introducing word and is not the table part of owner.table.
        if (t_[i].tipo != Tipo::Nombre) return false;
        const int s = sig(i + 1, hasta);
        if (s >= hasta || !t_[s].esSimbolo(u"(")) return false;
        if (palabrasAntesDeParentesis().contains(mayus(i)) || mayus(i) == u"WITH") return false;
        const int a = ant(i, 0);
        if (a >= 0 && t_[a].tipo == Tipo::Nombre && palabrasDeTabla().contains(mayus(a))) return false;
        if (a >= 0 && t_[a].esSimbolo(u".")) // owner.table ( ... ) after FROM/INTO
            return false;
        return true;
    }

    // ----- text concatenation: a chain of "+" is text when one of its operands is text -----

    bool llamadaEsTexto(int i, int abre) const {
        // CONVERT is text when its first argument is a text type, and CAST when the word after its
        // depth-0 AS is one. ISNULL, COALESCE and NULLIF are text when any argument is.
        const QString f = mayus(i);
        if (funcionesDeTexto().contains(f)) return true;
        const auto a = argumentos(abre);
        if (f == u"CONVERT" && !a.isEmpty()) {
            const int k = sig(a[0].desde, a[0].hasta);
            return k < a[0].hasta && d_.EsTipoTexto(mayus(k));
        }
        if (f == u"CAST" && a.size() == 1) {
            const auto v = nivel(a[0]);
            for (int j = 0; j + 1 < v.size(); ++j)
                if (t_[v[j]].esPalabra(u"AS")) return d_.EsTipoTexto(mayus(v[j + 1]));
            return false;
        }
        if (f == u"ISNULL" || f == u"COALESCE" || f == u"NULLIF") {
            for (const Rango& r : a)
                if (cadenaEsTexto(r)) return true;
        }
        return false;
    }

    // Walks the operands of the range; returns the "+" tokens that join text,
    // and whether the first chain is text.
    bool analizarCadenas(Rango r, QSet<int>* concatenaciones) const {
        // Walks the operands of depth 0; a chain is operands joined by "+", and any other
        // non-operand closes it. When one operand of a chain is text, every "+" of that chain is
        // recorded: in "'a' + x + 1" both are recorded, in "1 + 2" neither.
        const QVector<int> v = nivel(r);
        bool primera = true, primeraEsTexto = false;
        QVector<int> mas;
        bool texto = false;
        auto cerrar = [&] {
            if (texto && concatenaciones)
                for (int m : mas)
                    concatenaciones->insert(m);
            // Only a chain that has a "+" or a text operand counts as the first, so in "x, 'a' +
            // y" the result comes from the second chain and is true.
            if (primera && (!mas.isEmpty() || texto)) {
                primeraEsTexto = texto;
                primera = false;
            }
            mas.clear();
            texto = false;
        };
        for (int k = 0; k < v.size(); ++k) {
            const int i = v[k];
            const TokenSql& tok = t_[i];
            bool operando = false, esTexto = false;
            int ultimo = k;
            if (tok.tipo == Tipo::Texto) {
                operando = esTexto = true;
            } else if (tok.tipo == Tipo::Numero) {
                operando = true;
            } else if (tok.esSimbolo(u"(")) {
                operando = true;
                esTexto = cadenaEsTexto({i + 1, pareja_[i]});
                // Nested groups are analysed on their own only while collecting, not when
                // cadenaEsTexto just asks whether a group is text.
                if (concatenaciones) analizarCadenas({i + 1, pareja_[i]}, concatenaciones);
            } else if (tok.esNombre()) {
                // A call is one operand covering its parentheses. A dotted name such as t.col is
                // consumed whole, and keywords are not operands.
                if (k + 1 < v.size() && t_[v[k + 1]].esSimbolo(u"(") && esLlamada(i, r.hasta)) {
                    operando = true;
                    esTexto = llamadaEsTexto(i, v[k + 1]);
                    ultimo = k + 1;
                } else if (tok.tipo != Tipo::Nombre || !esPalabraClave(i)) {
                    operando = true;
                    while (ultimo + 2 < v.size() && t_[v[ultimo + 1]].esSimbolo(u".") &&
                           t_[v[ultimo + 2]].esNombre())
                        ultimo += 2;
                }
            }
            if (!operando) {
                // A "+" that does not follow an operand, such as a leading sign, is skipped
                // without closing the chain.
                if (!tok.esSimbolo(u"+")) cerrar();
                continue;
            }
            texto = texto || esTexto;
            k = ultimo;
            if (k + 1 < v.size() && t_[v[k + 1]].esSimbolo(u"+")) {
                mas.push_back(v[k + 1]);
                ++k;
            } else {
                cerrar();
            }
        }
        cerrar();
        return primeraEsTexto;
    }
    bool cadenaEsTexto(Rango r) const { return analizarCadenas(r, nullptr); }

    bool esPalabraClave(int i) const {
        // Only these words stop a name from being a concatenation operand; other names count as
        // columns.
        static const QSet<QString> s = {
            "SELECT", "FROM",     "WHERE", "AND",   "OR",    "NOT",   "IN",     "IS",     "NULL",
            "AS",     "ON",       "JOIN",  "INNER", "LEFT",  "RIGHT", "OUTER",  "CASE",   "WHEN",
            "THEN",   "ELSE",     "END",   "ORDER", "BY",    "GROUP", "HAVING", "LIKE",   "BETWEEN",
            "EXISTS", "DISTINCT", "TOP",   "UNION", "ALL",   "SET",   "VALUES", "INTO",   "INSERT",
            "UPDATE", "DELETE",   "ASC",   "DESC",  "CROSS", "FULL",  "ESCAPE", "PERCENT"};
        return s.contains(mayus(i));
    }

    // ----- the grid's paging idiom -----

    QString normal(Rango r) const {
        // Upper-cases everything except text literals, so pieces of the paging idiom compare
        // without regard to case or spacing but literals still must match exactly.
        QStringList p;
        for (int i = r.desde; i < r.hasta; ++i)
            if (t_[i].esSignificativo())
                p << (t_[i].tipo == Tipo::Texto ? t_[i].texto.toString() : t_[i].valor().toUpper());
        return p.join(u' ');
    }
    QSet<QString> conjunciones(Rango r) const {
        // Splits a condition at its top-level AND, skipping the AND of a BETWEEN, so "a=1 AND b=2"
        // and "b=2 AND a=1" give the same set. An empty range gives an empty set.
        QSet<QString> s;
        const QVector<int> v = nivel(r);
        int desde = r.desde;
        bool entreBetween = false;
        for (int i : v) {
            if (t_[i].esPalabra(u"BETWEEN"))
                entreBetween = true;
            else if (t_[i].esPalabra(u"AND")) {
                if (entreBetween) {
                    entreBetween = false;
                    continue;
                }
                s.insert(normal({desde, i}));
                desde = i + 1;
            }
        }
        const QString ultimo = normal({desde, r.hasta});
        if (!ultimo.isEmpty() || !s.isEmpty()) s.insert(ultimo);
        s.remove(QString());
        return s;
    }
    int buscar(const QVector<int>& v, int desde, QStringView palabra) const {
        for (int k = desde; k < v.size(); ++k)
            if (t_[v[k]].esPalabra(palabra)) return k;
        return -1;
    }
    int buscarOrderBy(const QVector<int>& v, int desde) const {
        for (int k = desde; k + 1 < v.size(); ++k)
            if (t_[v[k]].esPalabra(u"ORDER") && t_[v[k + 1]].esPalabra(u"BY")) return k;
        return -1;
    }

    std::optional<QString> paginacion(Rango r) const {
        // Recognises SELECT TOP n cols FROM t WHERE key NOT IN (SELECT TOP s key FROM t [WHERE c]
        // [ORDER BY o]) [AND c] [ORDER BY o]. Both tables, the key, the conditions (as sets of
        // conjuncts) and the orders must match, or nothing is returned and the statement is
        // emitted as written.
        const QVector<int> v = nivel(r);
        if (v.size() < 10 || !t_[v[0]].esPalabra(u"SELECT") || !t_[v[1]].esPalabra(u"TOP") ||
            t_[v[2]].tipo != Tipo::Numero)
            return std::nullopt;
        const int kFrom = buscar(v, 3, u"FROM");
        const int kWhere = kFrom < 0 ? -1 : buscar(v, kFrom + 1, u"WHERE");
        // After WHERE there must be room for at least the key, NOT, IN and "(".
        if (kFrom < 0 || kWhere < 0 || kWhere + 4 >= v.size()) return std::nullopt;
        // key NOT IN ( ... )
        int k = kWhere + 1;
        const int kClave = k;
        // A dotted key such as t.id is taken whole.
        while (k + 2 < v.size() && t_[v[k + 1]].esSimbolo(u"."))
            k += 2;
        const Rango clave{v[kClave], v[k] + 1};
        if (k + 3 >= v.size() || !t_[v[k + 1]].esPalabra(u"NOT") || !t_[v[k + 2]].esPalabra(u"IN") ||
            !t_[v[k + 3]].esSimbolo(u"("))
            return std::nullopt;
        const int abre = v[k + 3];
        int kDespues = k + 4;
        // what follows: [AND condition] [ORDER BY order]
        const int kOrden = buscarOrderBy(v, kDespues);
        Rango condicion{0, 0}, orden{0, 0};
        // Anything between the ")" and ORDER BY must begin with AND.
        if (kDespues < v.size() && (kOrden < 0 || kOrden > kDespues)) {
            if (!t_[v[kDespues]].esPalabra(u"AND")) return std::nullopt;
            condicion = {v[kDespues] + 1, kOrden < 0 ? r.hasta : v[kOrden]};
        }
        if (kOrden >= 0) orden = {v[kOrden + 1] + 1, r.hasta};
        // the inner statement: SELECT TOP skip key FROM t [WHERE c] [ORDER BY o]
        const Rango dentro{abre + 1, pareja_[abre]};
        const QVector<int> w = nivel(dentro);
        if (w.size() < 5 || !t_[w[0]].esPalabra(u"SELECT") || !t_[w[1]].esPalabra(u"TOP") ||
            t_[w[2]].tipo != Tipo::Numero)
            return std::nullopt;
        const int wFrom = buscar(w, 3, u"FROM");
        // The inner select list must be exactly the key.
        if (wFrom < 0 || normal({w[3], w[wFrom]}) != normal(clave)) return std::nullopt;
        const int wOrden = buscarOrderBy(w, wFrom + 1);
        const int wWhere = buscar(w, wFrom + 1, u"WHERE");
        // The inner table runs up to its WHERE, else its ORDER BY, else the end of the
        // parentheses.
        const int finTablaInterna = wWhere >= 0 ? w[wWhere] : (wOrden >= 0 ? w[wOrden] : dentro.hasta);
        const Rango tabla{v[kFrom] + 1, v[kWhere]};
        if (normal({w[wFrom] + 1, finTablaInterna}) != normal(tabla)) return std::nullopt;
        Rango condicionInterna{0, 0}, ordenInterno{0, 0};
        if (wWhere >= 0 && (wOrden < 0 || wWhere < wOrden))
            condicionInterna = {w[wWhere] + 1, wOrden >= 0 ? w[wOrden] : dentro.hasta};
        if (wOrden >= 0) ordenInterno = {w[wOrden + 1] + 1, dentro.hasta};
        if (conjunciones(condicion) != conjunciones(condicionInterna) ||
            normal(orden) != normal(ordenInterno))
            return std::nullopt;

        // The columns lie between the outer count and FROM; the outer count is the page size and
        // the inner count the rows skipped.
        return pagina({v[2] + 1, v[kFrom]}, tabla, clave, condicion, orden, t_[v[2]].texto.toString(),
                      t_[w[2]].texto.toString());
    }
    // The paging idiom's parts as the engine pages: the order completed with the key, n rows after
    // the skipped ones.
    QString pagina(Rango columnasSql, Rango tabla, Rango clave, Rango condicion, Rango orden,
                   const QString& n, const QString& salto) const {
        const QString tablaTraducida = ambito(tabla).trimmed();
        const QString claveTraducida = ambito(clave).trimmed();
        QString ordenTraducido = orden.hasta > orden.desde ? ambito(orden).trimmed() : QString();
        bool claveEnOrden = false;
        // The key counts as present when some order term, with a trailing ASC dropped, equals it.
        // Otherwise it is appended as a last term, so order "name" with key "id" becomes "ORDER BY
        // name, id", and no order at all becomes "ORDER BY id".
        if (orden.hasta > orden.desde) {
            const QString nClave = normal(clave);
            int desde = orden.desde;
            for (int i : nivel(orden)) {
                if (t_[i].esSimbolo(u",")) {
                    claveEnOrden = claveEnOrden || primerTermino({desde, i}) == nClave;
                    desde = i + 1;
                }
            }
            claveEnOrden = claveEnOrden || primerTermino({desde, orden.hasta}) == nClave;
        }
        if (ordenTraducido.isEmpty())
            ordenTraducido = claveTraducida;
        else if (!claveEnOrden)
            ordenTraducido += QStringLiteral(", ") + claveTraducida;
        const QString columnas = ambito(columnasSql).trimmed();
        const QString donde = condicion.hasta > condicion.desde
                                  ? QStringLiteral(" WHERE ") + ambito(condicion).trimmed()
                                  : QString();
        ordenTraducido = QStringLiteral(" ORDER BY ") + ordenTraducido + u' ';
        // The plain form pages the full rows: "SELECT cols FROM t WHERE c ORDER BY o, key LIMIT n
        // OFFSET s".
        if (!d_.SaltoPorClave())
            return QStringLiteral("SELECT ") + columnas + QStringLiteral(" FROM ") + tablaTraducida + donde +
                   ordenTraducido + d_.Limite(n, salto);
        // the skipped rows walked with their key alone, only the page's rows read whole
        return QStringLiteral("SELECT ") + columnas + QStringLiteral(" FROM ") + tablaTraducida +
               QStringLiteral(" WHERE ") + claveTraducida + QStringLiteral(" IN (SELECT ") + claveTraducida +
               QStringLiteral(" FROM ") + tablaTraducida + donde + ordenTraducido + d_.Limite(n, salto) +
               u')' + ordenTraducido + d_.Limite(n, QString());
    }
    QString primerTermino(Rango r) const {
        QString s = normal(r);
        if (s.endsWith(QLatin1String(" ASC"))) s.chop(4);
        return s;
    }

    // ----- emission -----

    QString ambito(Rango r) const {
        // This is tried on every range, so a parenthesised subquery can also be recognised as the
        // idiom.
        if (d_.reconocerPaginacion)
            if (auto p = paginacion(r)) return *p;
        const QSet<int>& concat = concat_;
        QString out;
        QString limite;
        // Collapses whitespace and comments into one space, with none at the start or right after
        // "(".
        auto espacio = [&] {
            if (!out.isEmpty() && !out.endsWith(u' ') && !out.endsWith(u'(')) out += u' ';
        };
        for (int i = r.desde; i < r.hasta; ++i) {
            const TokenSql& tok = t_[i];
            switch (tok.tipo) {
            case Tipo::Espacio:
            case Tipo::Comentario:
                espacio();
                break;
            case Tipo::Texto:
                // a word touching a literal would be read as its prefix (PostgreSQL's E'...'
                // takes backslashes as escapes), moving where the engine ends the literal
                if (!out.isEmpty() &&
                    (out.back().isLetterOrNumber() || QStringView(u"_$@#").contains(out.back())))
                    out += u' ';
                out += d_.Literal(tok);
                break;
            case Tipo::Corchetes:
            case Tipo::Comillas:
                out += d_.Nombre(tok);
                break;
            case Tipo::Numero:
                out += tok.texto;
                break;
            case Tipo::Simbolo:
                i = simbolo(i, r, concat, out);
                break;
            case Tipo::Nombre:
                i = nombre(i, r, out, limite);
                break;
            }
        }
        // A TOP becomes a limit written at the end of this range's output; each parenthesised
        // subquery has its own ambito call and so its own limit.
        if (!limite.isEmpty()) {
            espacio();
            out += limite;
        }
        return out;
    }

    int simbolo(int i, Rango r, const QSet<int>& concat, QString& out) const {
        const TokenSql& tok = t_[i];
        if (tok.esSimbolo(u"(")) {
            const int cierra = pareja_[i];
            // A lock-hint group is dropped, together with the spaces before it.
            if (esGrupoDeBloqueo(i)) {
                while (out.endsWith(u' '))
                    out.chop(1);
                return cierra;
            }
            out += u'(' + ambito({i + 1, cierra}).trimmed() + u')';
            return cierra;
        }
        if (tok.esSimbolo(u"+")) {
            // Only a "+" recorded as joining text becomes the engine's concatenation; arithmetic
            // "+" stays.
            out += concat.contains(i) ? d_.Concatenar() : QStringLiteral("+");
            return i;
        }
        // "!<" (not less than) and "!>" (not greater than) become ">=" and "<=".
        if (tok.esSimbolo(u"!<")) {
            out += QStringLiteral(">=");
            return i;
        }
        if (tok.esSimbolo(u"!>")) {
            out += QStringLiteral("<=");
            return i;
        }
        static const QString permitidos = QStringLiteral("=<>!*/%-.,&|^~");
        // Two-character symbols such as "<>" or ">=" pass as written; a single character must be
        // in the list, and any other raises.
        if (tok.texto.size() == 2 || permitidos.contains(tok.texto))
            out += tok.texto;
        else
            NoTraducible(QStringLiteral("símbolo %1").arg(tok.texto));
        Q_UNUSED(r);
        return i;
    }

    int nombre(int i, Rango r, QString& out, QString& limite) const {
        const TokenSql& tok = t_[i];
        const QString u = mayus(i);
        // Variables, temporary tables and names starting with "$" raise before any other test.
        if (u.startsWith(u'@')) NoTraducible(QStringLiteral("variable %1").arg(tok.texto));
        if (u.startsWith(u'#')) NoTraducible(QStringLiteral("%1").arg(tok.texto));
        // no name of the canonical dialect starts with "$"; PostgreSQL opens a dollar-quoted
        // literal there (whose end the lexer here cannot see) and SQLite a parameter
        if (u.startsWith(u'$')) NoTraducible(QStringLiteral("%1").arg(tok.texto));
        if (prohibidas().contains(u)) NoTraducible(u);
        // For "dbo.t" the index of the "." is returned, so both tokens are skipped and only t is
        // emitted.
        if (u == u"DBO") {
            const int s = sig(i + 1, r.hasta);
            if (s < r.hasta && t_[s].esSimbolo(u".")) return s;
        }
        if (u == u"TOP") NoTraducible(QStringLiteral("TOP fuera de SELECT"));
        if (u == u"SELECT") return seleccion(i, r, out, limite);
        // "DELETE t WHERE ..." gets "FROM" inserted, giving "DELETE FROM t WHERE ...".
        if (u == u"DELETE") {
            out += tok.texto;
            const int s = sig(i + 1, r.hasta);
            if (s < r.hasta && t_[s].esNombre() && !t_[s].esPalabra(u"FROM")) out += QStringLiteral(" FROM");
            return i;
        }
        // INTO is accepted only right after INSERT; SELECT ... INTO raises.
        if (u == u"INTO") {
            const int a = ant(i, 0);
            if (a < 0 || !t_[a].esPalabra(u"INSERT")) NoTraducible(QStringLiteral("SELECT INTO"));
        }
        if (u == u"WITH") {
            const int s = sig(i + 1, r.hasta);
            // WITH followed by a lock-hint group is dropped whole, up to its ")".
            if (s < r.hasta && t_[s].esSimbolo(u"(") && esGrupoDeBloqueo(s)) {
                while (out.endsWith(u' '))
                    out.chop(1);
                return pareja_[s];
            }
        }
        if (u == u"LIKE") {
            out += d_.Like();
            return i;
        }
        // In DDL the parameters are joined without spaces, so "DECIMAL ( 18 , 2 )" reaches
        // TipoColumna as "DECIMAL", "18,2".
        if (ddl_ && tiposColumna().contains(u)) {
            const int s = sig(i + 1, r.hasta);
            QString parametros;
            int ultimo = i;
            if (s < r.hasta && t_[s].esSimbolo(u"(")) {
                QStringList p;
                for (int k = s + 1; k < pareja_[s]; ++k) {
                    if (!t_[k].esSignificativo()) continue;
                    // a length, a precision and scale or MAX: anything else would reach the engine as written
                    if (t_[k].tipo != Tipo::Numero && !t_[k].esSimbolo(u",") && !t_[k].esPalabra(u"MAX"))
                        NoTraducible(QStringLiteral("tipo %1 con %2").arg(tok.texto, t_[k].texto));
                    p << t_[k].texto.toString().toUpper();
                }
                parametros = p.join(QString()).replace(u',', QStringLiteral(","));
                ultimo = pareja_[s];
            }
            out += d_.TipoColumna(u, parametros);
            return ultimo;
        }
        // The call's arguments are translated on demand through the lambda. An empty result from
        // Funcion raises, and the walk resumes after the closing ")".
        if (esLlamada(i, r.hasta)) {
            const int abre = sig(i + 1, r.hasta);
            Llamada f{u, argumentos(abre), &t_, [this](Rango x) { return ambito(x).trimmed(); }};
            auto traducida = d_.Funcion(f);
            if (!traducida) NoTraducible(QStringLiteral("función %1").arg(tok.texto));
            out += *traducida;
            return pareja_[abre];
        }
        // Any other name is written through the engine's quoting of names.
        out += d_.Nombre(tok);
        return i;
    }

    int seleccion(int i, Rango r, QString& out, QString& limite) const {
        // Handles SELECT [DISTINCT|ALL] TOP n. The count may be a number or a parenthesised
        // expression, which is translated; anything else raises.
        out += t_[i].texto;
        int emitido = i;
        int s = sig(i + 1, r.hasta);
        if (s < r.hasta && (t_[s].esPalabra(u"DISTINCT") || t_[s].esPalabra(u"ALL"))) {
            out += u' ';
            out += t_[s].texto;
            emitido = s;
            s = sig(s + 1, r.hasta);
        }
        if (s >= r.hasta || !t_[s].esPalabra(u"TOP")) return emitido;
        // Two TOPs in one ambito call (for example both sides of a UNION) would need two limits at
        // the end, so the second raises.
        if (!limite.isEmpty()) NoTraducible(QStringLiteral("TOP en dos consultas del mismo nivel"));
        const int n = sig(s + 1, r.hasta);
        QString cantidad;
        int ultimo = n;
        if (n < r.hasta && t_[n].tipo == Tipo::Numero) {
            cantidad = t_[n].texto.toString();
        } else if (n < r.hasta && t_[n].esSimbolo(u"(")) {
            cantidad = u'(' + ambito({n + 1, pareja_[n]}).trimmed() + u')';
            ultimo = pareja_[n];
        } else {
            NoTraducible(QStringLiteral("TOP sin cantidad"));
        }
        const int p = sig(ultimo + 1, r.hasta);
        if (p < r.hasta && t_[p].esPalabra(u"PERCENT")) {
            ultimo = p;
            limite = d_.Limite(porcentaje(cantidad, p, r), QString());
        } else {
            limite = d_.Limite(cantidad, QString());
        }
        // Only WITH directly after the count is checked here; a WITH after PERCENT falls through
        // to nombre.
        if (p < r.hasta && t_[p].esPalabra(u"WITH")) NoTraducible(QStringLiteral("TOP WITH TIES"));
        return ultimo;
    }
    // TOP n PERCENT: n percent of the rows the FROM ... WHERE part yields, rounded up.
    QString porcentaje(const QString& cantidad, int despues, Rango r) const {
        // The count query takes the range from FROM up to ORDER, GROUP, UNION or HAVING at depth
        // 0.
        const QVector<int> v = nivel({despues + 1, r.hasta});
        int desde = -1, hasta = r.hasta;
        for (int k = 0; k < v.size(); ++k) {
            if (desde < 0 && t_[v[k]].esPalabra(u"FROM"))
                desde = v[k];
            else if (desde >= 0 && (t_[v[k]].esPalabra(u"ORDER") || t_[v[k]].esPalabra(u"GROUP") ||
                                    t_[v[k]].esPalabra(u"UNION") || t_[v[k]].esPalabra(u"HAVING"))) {
                hasta = v[k];
                break;
            }
        }
        if (desde < 0) NoTraducible(QStringLiteral("TOP PERCENT sin FROM"));
        // With 95 rows and TOP 10 PERCENT, (950 + 99) / 100 gives 10, which is 9.5 rounded up.
        return QStringLiteral("(SELECT CAST((COUNT(*) * %1 + 99) / 100 AS INTEGER) %2)")
            .arg(cantidad, ambito({desde, hasta}).trimmed());
    }
};

// Each call builds a fresh Trabajo, so nothing carries over between statements.
QString TraductorLexico::Traducir(const QString& sentencia) const {
    return Trabajo(*this, sentencia).Todo();
}

// Translates the tokens from desde up to hasta as a statement of their own.
QString TraductorLexico::Traducir(const QVector<TokenSql>& tokens, int desde, int hasta) const {
    return Trabajo(*this, tokens.mid(desde, hasta - desde)).Todo();
}
