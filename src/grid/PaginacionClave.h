#pragma once

#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

// Paging from the row at a page's edge instead of skipping rows: the next page is the rows
// after the last one shown in the list's order, the previous page the rows before the first
// one (read in the reverse order and turned round), the first and last pages the two ends.
// The order is the list's clause with the key column last, so two rows never tie and a row
// is never shown twice nor skipped, whatever other workstations insert meanwhile. The texts
// are the SQL Server dialect the connection translates.
//
// NULLs stay where each engine sorts them (first in an ascending order on SQLite and SQL
// Server, last on PostgreSQL and Oracle) and the condition follows that place: a NULL edge
// value seeks among the NULLs, and the NULLs that fall after the edge are asked for with
// "OR column IS NULL" unless the column holds none (asked before each move, through the
// column's index), so that no row is lost and an indexed column keeps its index seek.
namespace PaginacionClave {

// How the page about to be read was reached.
enum class Movimiento { Salto, Primera, Anterior, Siguiente, Ultima };

// One column of the order: its source expression and direction.
struct Columna {
    QString fuente;
    bool descendente = false;
};
using Orden = QVector<Columna>;

// The order clause's columns with the key last (in the direction of the column before it);
// nothing when the clause holds an item a condition cannot name (a column's position).
std::optional<Orden> OrdenCompleto(const QString& orderBy, const QString& clave);
// " ORDER BY a Asc, b Desc", or every direction turned round.
QString Clausula(const Orden& orden, bool invertido = false);

// Where an engine places NULLs and what it can compare.
struct Reglas {
    bool nulosPrimeroAscendente = true; // NULL sorts before every value in an ascending order
    bool filasComoValores = false;      // (a, b) > (1, 2) is understood and seeks an index
};

// The values of the edge row, one per column of the order; sinNulos says which columns
// hold no NULL (a column may hold NULLs unless it says so).
struct Borde {
    QVector<QVariant> valores;
    QVector<bool> sinNulos;
};

// The condition of the rows after the edge row in the order (haciaAtras: before it);
// nothing when a value cannot be written as a literal.
std::optional<QString> Condicion(const Orden& orden, const Borde& borde, bool haciaAtras,
                                 const Reglas& reglas);
// True when the column's NULLs, if any, fall after the edge in the seek's direction: only
// then does it matter whether the column holds any.
bool NulosDespues(const Columna& c, bool haciaAtras, const Reglas& reglas);

// A value as a literal of the statements: numbers as numbers, dates in the ISO form every
// engine reads, anything else as a quoted text; nothing for a value that has no literal.
std::optional<QString> Literal(const QVariant& valor);

} // namespace PaginacionClave
