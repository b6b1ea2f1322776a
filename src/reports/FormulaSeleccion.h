#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// One comparison of a record-selection formula: {TABLA.CAMPO} op value.
struct ComparacionFormula {
    QString Tabla;
    QString Campo;
    QString Operador; // "=", "<>", "<", "<=", ">", ">="
    QString Valor;    // a checked number: "12", "-3", "2.5"; true is "1", false "0"
};

// A parsed formula: its comparisons, all of which must hold. Empty selects every row.
struct CondicionSeleccion {
    QVector<ComparacionFormula> Comparaciones;
};

// The report engine's record-selection formulas: "{TABLA.CAMPO} >= 12 AND {TABLA.otro} = true".
// Only field references, comparison operators, numbers, true/false and AND are understood;
// anything else is refused, so nothing of the formula's own text reaches a statement.
namespace FormulaSeleccion {

// Parses the formula; raises ErrorVB (ErrorSintaxis) naming the position of what it refuses.
CondicionSeleccion Analizar(const QString& formula);

// The WHERE condition for the table's rows, written over `alias` (or the bare column when
// empty). Each field must be one of `columnas` (the table's real columns, case ignored) and
// is written as the column is named there; a field of another table or an unknown column
// raises ErrorVB. An empty condition gives "1 = 1".
QString CondicionSql(const CondicionSeleccion& condicion, const QString& tabla, const QStringList& columnas,
                     const QString& alias = QString());

} // namespace FormulaSeleccion
