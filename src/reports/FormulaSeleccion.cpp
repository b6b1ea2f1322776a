/*
 * Parses a record-selection formula, a series of comparisons "{Tabla.Campo} operator value" joined
 * by AND, into a CondicionSeleccion, and turns it into a SQL condition. Analizador walks the text
 * with one index, skipping spaces between tokens, and raises ErrorVB through rehusar at the first
 * position it cannot read. Values may only be plain numbers or true/false, and they are rewritten
 * in one normal form. CondicionSql then accepts only the report's table and fields found among its
 * real columns, and writes each field in the column's own spelling.
 */
#include "FormulaSeleccion.h"

#include "ErrorVB.h"

#include <QRegularExpression>

namespace {

[[noreturn]] void rehusar(const QString& formula, qsizetype posicion, const QString& motivo) {
    // the formula is quoted whole only when short; a long one would flood the dialog
    const QString muestra = formula.size() <= 200 ? formula : formula.left(200) + QStringLiteral("...");
    // The position is shown one-based: a fault at index 0 is reported as position 1.
    throw ErrorVB(NumerosError::ErrorSintaxis,
                  QStringLiteral("Fórmula de selección no válida (posición %1: %2): %3")
                      .arg(posicion + 1)
                      .arg(motivo, muestra),
                  QStringLiteral("GeneradorReportes"));
}

// Only ASCII letters and the underscore start a name; accented letters do not.
bool letra(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}
bool digito(QChar c) {
    return c >= u'0' && c <= u'9';
}

class Analizador {
public:
    explicit Analizador(const QString& f) : f_(f) {}

    CondicionSeleccion analizar() {
        CondicionSeleccion r;
        espacios();
        // An empty or all-space formula gives no comparisons, which CondicionSql turns into 1 = 1.
        if (fin()) return r;
        for (;;) {
            r.Comparaciones.push_back(comparacion());
            espacios();
            if (fin()) return r;
            // Anything but AND after a comparison, such as OR, is refused here.
            if (!palabra(QStringLiteral("AND"))) rehusar(f_, i_, QStringLiteral("se esperaba AND"));
        }
    }

private:
    bool fin() const { return i_ >= f_.size(); }
    void espacios() {
        while (!fin() && f_[i_].isSpace())
            ++i_;
    }
    // A whole word, case ignored.
    bool palabra(const QString& p) {
        espacios();
        if (f_.mid(i_, p.size()).compare(p, Qt::CaseInsensitive) != 0) return false;
        const qsizetype k = i_ + p.size();
        // A match followed by a letter or digit is part of a longer word: "ANDx" is not AND, and
        // the index does not move past it.
        if (k < f_.size() && (letra(f_[k]) || digito(f_[k]))) return false;
        i_ = k;
        return true;
    }
    QString identificador() {
        const qsizetype inicio = i_;
        if (fin() || !letra(f_[i_])) rehusar(f_, i_, QStringLiteral("se esperaba un nombre"));
        while (!fin() && (letra(f_[i_]) || digito(f_[i_])))
            ++i_;
        // longer than any name a database allows
        if (i_ - inicio > 128) rehusar(f_, inicio, QStringLiteral("nombre demasiado largo"));
        return f_.mid(inicio, i_ - inicio);
    }
    void esperar(QChar c) {
        if (fin() || f_[i_] != c) rehusar(f_, i_, QStringLiteral("se esperaba \"%1\"").arg(c));
        ++i_;
    }
    ComparacionFormula comparacion() {
        ComparacionFormula c;
        espacios();
        esperar(u'{');
        c.Tabla = identificador();
        esperar(u'.');
        c.Campo = identificador();
        esperar(u'}');
        espacios();
        c.Operador = operador();
        espacios();
        // palabra ignores case, so TRUE and False are accepted as well.
        const bool verdadero = palabra(QStringLiteral("true"));
        if (verdadero || palabra(QStringLiteral("false"))) {
            // the printed and annulled marks are stored as 1 and 0
            if (c.Operador != u"=" && c.Operador != u"<>")
                rehusar(f_, i_, QStringLiteral("un valor lógico sólo se compara con = o <>"));
            c.Valor = verdadero ? QStringLiteral("1") : QStringLiteral("0");
        } else {
            c.Valor = numero();
        }
        return c;
    }
    QString operador() {
        // Two-character operators are tried before their one-character prefixes, so "<=" is not
        // read as "<" followed by "=".
        static const char* const ops[] = {"<>", "<=", ">=", "=", "<", ">"};
        for (const char* o : ops) {
            QString t = QLatin1String(o);
            if (f_.mid(i_, t.size()) == t) {
                i_ += t.size();
                return t;
            }
        }
        rehusar(f_, i_, QStringLiteral("se esperaba un operador de comparación"));
    }
    // An optional minus, digits and an optional decimal part; written back without leading zeros.
    QString numero() {
        const qsizetype inicio = i_;
        bool negativo = false;
        if (!fin() && f_[i_] == u'-') {
            negativo = true;
            ++i_;
        }
        const qsizetype enteros = i_;
        while (!fin() && digito(f_[i_]))
            ++i_;
        QString entera = f_.mid(enteros, i_ - enteros);
        QString decimales;
        if (!fin() && f_[i_] == u'.') {
            // A point must be followed by digits: "5." is refused here, while ".5" fails below for
            // lack of an integer part.
            const qsizetype k = ++i_;
            while (!fin() && digito(f_[i_]))
                ++i_;
            decimales = f_.mid(k, i_ - k);
            if (decimales.isEmpty()) rehusar(f_, i_, QStringLiteral("número incompleto"));
        }
        if (entera.isEmpty()) rehusar(f_, inicio, QStringLiteral("se esperaba un número, true o false"));
        // A number run into a letter or a second point, such as "12abc" or "1.2.3", is refused.
        if (!fin() && (letra(f_[i_]) || digito(f_[i_]) || f_[i_] == u'.'))
            rehusar(f_, i_, QStringLiteral("número no válido"));
        // Traced: "-007.50" gives integer part "7" and decimals "5", written as "-7.5"; "000"
        // keeps one zero and becomes "0".
        while (entera.size() > 1 && entera.front() == u'0')
            entera.remove(0, 1);
        while (decimales.endsWith(u'0'))
            decimales.chop(1);
        // beyond what a 64-bit column holds the engines disagree; nobody numbers that high
        if (entera.size() > 18 || decimales.size() > 8)
            rehusar(f_, inicio, QStringLiteral("número demasiado largo"));
        QString t = entera;
        if (!decimales.isEmpty()) t += u'.' + decimales;
        // Minus zero is written as 0, so "-0" and "-0.0" give the same text as "0".
        if (negativo && t != u"0") t.prepend(u'-');
        return t;
    }

    const QString& f_;
    qsizetype i_ = 0;
};

} // namespace

namespace FormulaSeleccion {

CondicionSeleccion Analizar(const QString& formula) {
    return Analizador(formula).analizar();
}

QString CondicionSql(const CondicionSeleccion& condicion, const QString& tabla, const QStringList& columnas,
                     const QString& alias) {
    // A column is used only when its name is a plain identifier, since it is written into the
    // statement unquoted.
    static const QRegularExpression nombre(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    QStringList partes;
    for (const ComparacionFormula& c : condicion.Comparaciones) {
        // Case is ignored, so {v_mv_zedra.IDBONO} matches table V_MV_ZEDRA.
        if (c.Tabla.compare(tabla, Qt::CaseInsensitive) != 0)
            throw ErrorVB(
                NumerosError::ErrorSintaxis,
                QStringLiteral("Fórmula de selección no válida: la tabla %1 no es la del reporte (%2)")
                    .arg(c.Tabla, tabla),
                QStringLiteral("GeneradorReportes"));
        QString columna;
        // The table's own spelling replaces the formula's: {V_MV_ZEDRA.idbono} becomes Z.IDBONO
        // with alias Z when the table lists IDBONO.
        for (const QString& k : columnas)
            if (k.compare(c.Campo, Qt::CaseInsensitive) == 0 && nombre.match(k).hasMatch()) {
                columna = k;
                break;
            }
        if (columna.isEmpty())
            throw ErrorVB(NumerosError::ErrorSintaxis,
                          QStringLiteral("Fórmula de selección no válida: la tabla %1 no tiene el campo %2")
                              .arg(tabla, c.Campo),
                          QStringLiteral("GeneradorReportes"));
        // Each part reads "alias.column operator value", where the value is the parser's
        // normalised number or 1/0, as in Z.ANULADO = 0.
        partes << (alias.isEmpty() ? columna : alias + u'.' + columna) + u' ' + c.Operador + u' ' + c.Valor;
    }
    // An empty condition gives 1 = 1, so callers can still append their own AND clauses after it.
    return partes.isEmpty() ? QStringLiteral("1 = 1") : partes.join(QStringLiteral(" AND "));
}

} // namespace FormulaSeleccion
