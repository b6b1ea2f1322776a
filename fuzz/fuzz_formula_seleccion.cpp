// The report engine's record-selection formula, as the printing hands it over: parsed,
// then written as the condition over the checkbook table's columns.
#include "ApoyoFuzz.h"
#include "ErrorVB.h"
#include "FormulaSeleccion.h"

#include <QRegularExpression>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QString texto = ApoyoFuzz::Texto(datos, largo);
    CondicionSeleccion c;
    try {
        c = FormulaSeleccion::Analizar(texto);
    } catch (const ErrorVB&) {
        return 0; // refused with a message: what the printing shows
    }
    static const QRegularExpression numero(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    static const QStringList operadores{"=", "<>", "<", "<=", ">", ">="};
    for (const ComparacionFormula& k : c.Comparaciones) {
        // only checked numbers and operators come out of the formula's own text
        if (!numero.match(k.Valor).hasMatch()) ApoyoFuzz::Falla("value is not a number", k.Valor);
        if (!operadores.contains(k.Operador)) ApoyoFuzz::Falla("operator", k.Operador);
    }
    const QStringList columnas{"IDBONO", "CUENTA", "DESDE", "HASTA", "IMPRESO", "ANULADO"};
    QString sql;
    try {
        sql = FormulaSeleccion::CondicionSql(c, QStringLiteral("V_MV_ZEDRA"), columnas, QStringLiteral("z"));
    } catch (const ErrorVB&) {
        return 0; // another table or an unknown column
    }
    // the condition is made of the table's columns, operators, numbers and AND only
    static const QRegularExpression permitido(QStringLiteral("^[A-Za-z0-9_.<>=\\- ]*$"));
    if (!permitido.match(sql).hasMatch()) ApoyoFuzz::Falla("condition text", sql);
    return 0;
}
