/*
 * Tests FormulaSeleccion. Analizar parses a report's record-selection formula, and CondicionSql
 * turns the result into a WHERE condition, given a table name, the allowed columns and an alias.
 * condicion compares the exact SQL produced for accepted formulas. rehusada checks that Analizar
 * alone throws ErrorVB with ErrorSintaxis for malformed formulas. campos checks that well-formed
 * formulas naming another table or an unlisted column throw when both steps run.
 */
#include "ErrorVB.h"
#include "FormulaSeleccion.h"

#include <QTest>

// The record-selection formulas the printing hands the report engine, and the ones it must
// refuse: nothing but checked column names, operators and numbers may reach a statement.
class TstFormula : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void condicion_data();
    void condicion();
    void rehusada_data();
    void rehusada();
    void campos_data();
    void campos();
};

namespace {
// These are the columns a formula may name; lower-case names in formulas come out in this case.
const QStringList kColumnas = {QStringLiteral("ID"), QStringLiteral("IDBONO"), QStringLiteral("IMPRESO"),
                               QStringLiteral("ANULADO"), QStringLiteral("CUENTA")};
// Parses the formula, then builds the condition against table V_MV_ZEDRA with alias Z.
QString sql(const QString& formula) {
    return FormulaSeleccion::CondicionSql(FormulaSeleccion::Analizar(formula), QStringLiteral("V_MV_ZEDRA"),
                                          kColumnas, QStringLiteral("Z"));
}
} // namespace

void TstFormula::condicion_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("donde");
    // the exact texts the printing window and the edit window build
    QTest::newRow("rango de chequeras") << " {V_MV_ZEDRA.IDBONO} >=12 AND  {V_MV_ZEDRA.IDBONO} <=15"
                                        << "Z.IDBONO >= 12 AND Z.IDBONO <= 15";
    QTest::newRow("sólo desde") << " {V_MV_ZEDRA.IDBONO} >=12"
                                << "Z.IDBONO >= 12";
    QTest::newRow("sólo hasta") << " {V_MV_ZEDRA.IDBONO} <=15"
                                << "Z.IDBONO <= 15";
    // true becomes 1, impreso becomes IMPRESO, and runs of spaces collapse to one.
    QTest::newRow("certificados") << "{V_MV_ZEDRA.impreso} = true  AND {V_MV_ZEDRA.IDBONO} >=3 AND "
                                     "{V_MV_ZEDRA.IDBONO} <=9"
                                  << "Z.IMPRESO = 1 AND Z.IDBONO >= 3 AND Z.IDBONO <= 9";
    QTest::newRow("certificados sin rango") << "{V_MV_ZEDRA.impreso} = true "
                                            << "Z.IMPRESO = 1";
    QTest::newRow("una chequera") << "{V_MV_ZEDRA.idbono} =7"
                                  << "Z.IDBONO = 7";
    // A blank formula gives 1 = 1, which selects every row.
    QTest::newRow("vacía elige todo") << "   "
                                      << "1 = 1";
    // Table names and keywords are case-insensitive, FALSE becomes 0, and missing spaces around an
    // operator are tolerated.
    QTest::newRow("mayúsculas y false") << "{v_mv_zedra.ANULADO} <> FALSE and {V_MV_ZEDRA.IDBONO}<>0"
                                        << "Z.ANULADO <> 0 AND Z.IDBONO <> 0";
    // Numbers are rewritten in canonical form: -0007.50 becomes -7.5 and 0010 becomes 10.
    QTest::newRow("ceros, signo y decimales") << "{V_MV_ZEDRA.IDBONO} > -0007.50 AND {V_MV_ZEDRA.ID} < 0010"
                                              << "Z.IDBONO > -7.5 AND Z.ID < 10";
    // Minus zero comes out as plain 0.
    QTest::newRow("menos cero") << "{V_MV_ZEDRA.IDBONO} >= -0"
                                << "Z.IDBONO >= 0";
}

void TstFormula::condicion() {
    QFETCH(QString, formula);
    QFETCH(QString, donde);
    QCOMPARE(sql(formula), donde);
}

void TstFormula::rehusada_data() {
    QTest::addColumn<QString>("formula");
    QTest::newRow("comilla") << "{V_MV_ZEDRA.IDBONO} >= 1' OR '1'='1";
    QTest::newRow("punto y coma") << "{V_MV_ZEDRA.IDBONO} >= 1; DELETE FROM V_MV_ZEDRA";
    QTest::newRow("comentario") << "{V_MV_ZEDRA.IDBONO} >= 1 --";
    // Only AND may join comparisons.
    QTest::newRow("OR") << "{V_MV_ZEDRA.IDBONO} >= 1 OR {V_MV_ZEDRA.IDBONO} <= 2";
    QTest::newRow("subconsulta") << "{V_MV_ZEDRA.IDBONO} >= (SELECT 1)";
    // Text literals are refused even on a listed column.
    QTest::newRow("texto") << "{V_MV_ZEDRA.CUENTA} = 'x'";
    QTest::newRow("nombre con espacio") << "{V_MV_ZEDRA.ID BONO} = 1";
    QTest::newRow("nombre con comilla") << "{V_MV_ZEDRA.IDBONO\"} = 1";
    QTest::newRow("sin llaves") << "IDBONO >= 1";
    QTest::newRow("sin tabla") << "{IDBONO} >= 1";
    // A comparison with no value, as when a range box is left empty, is refused.
    QTest::newRow("sin valor (caja vacía)") << " {V_MV_ZEDRA.IDBONO} >= AND  {V_MV_ZEDRA.IDBONO} <=4";
    QTest::newRow("número con letras") << "{V_MV_ZEDRA.IDBONO} >= 12abc";
    QTest::newRow("número hexadecimal") << "{V_MV_ZEDRA.IDBONO} >= 0x10";
    QTest::newRow("exponente") << "{V_MV_ZEDRA.IDBONO} >= 1e9";
    QTest::newRow("dos puntos decimales") << "{V_MV_ZEDRA.IDBONO} >= 1.2.3";
    QTest::newRow("decimal incompleto") << "{V_MV_ZEDRA.IDBONO} >= 1.";
    QTest::newRow("número enorme") << "{V_MV_ZEDRA.IDBONO} >= 1234567890123456789";
    // A boolean may not be used with an ordering operator.
    QTest::newRow("true ordenado") << "{V_MV_ZEDRA.impreso} > true";
    QTest::newRow("AND colgante") << "{V_MV_ZEDRA.IDBONO} >= 1 AND";
    QTest::newRow("AND al principio") << "AND {V_MV_ZEDRA.IDBONO} >= 1";
    QTest::newRow("operador doble") << "{V_MV_ZEDRA.IDBONO} == 1";
    QTest::newRow("truex") << "{V_MV_ZEDRA.impreso} = truex";
    QTest::newRow("ANDx") << "{V_MV_ZEDRA.IDBONO} >= 1 ANDx {V_MV_ZEDRA.IDBONO} <= 2";
    QTest::newRow("llave sin cerrar") << "{V_MV_ZEDRA.IDBONO >= 1";
    // A trailing null character makes the whole formula invalid.
    QTest::newRow("carácter nulo") << QStringLiteral("{V_MV_ZEDRA.IDBONO} >= 1") + QChar(0);
    // A non-ASCII letter in a column name is refused.
    QTest::newRow("letra no latina") << QStringLiteral("{V_MV_ZEDRA.IDBOÑO} >= 1");
}

void TstFormula::rehusada() {
    QFETCH(QString, formula);
    try {
        FormulaSeleccion::Analizar(formula);
        // This line is reached only if Analizar accepted the formula.
        QFAIL("la fórmula fue aceptada");
    } catch (const ErrorVB& e) {
        QCOMPARE(e.Number, NumerosError::ErrorSintaxis);
        // The description must start with the fixed prefix; the full text is printed on failure.
        QVERIFY2(e.Description.startsWith(QStringLiteral("Fórmula de selección no válida")),
                 qPrintable(e.Description));
    }
}

// Well-formed formulas over a table or a column the report does not have.
void TstFormula::campos_data() {
    QTest::addColumn<QString>("formula");
    // The table must be V_MV_ZEDRA, the one passed to CondicionSql.
    QTest::newRow("otra tabla") << "{MA_CUENTAS.IDBONO} >= 1";
    QTest::newRow("columna inexistente") << "{V_MV_ZEDRA.CLAVE} = 1";
    // One valid comparison does not let a later unknown column through.
    QTest::newRow("inexistente tras una buena") << "{V_MV_ZEDRA.IDBONO} = 1 AND {V_MV_ZEDRA.DROP_TABLE} = 1";
}

void TstFormula::campos() {
    QFETCH(QString, formula);
    QVERIFY_THROWS_EXCEPTION(ErrorVB, sql(formula));
}

QTEST_GUILESS_MAIN(TstFormula)
#include "tst_formula.moc"
