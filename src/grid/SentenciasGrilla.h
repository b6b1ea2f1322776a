#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// Every statement the paged grid sends, built from the grid's state as plain
// text functions. The texts are the SQL Server dialect; the connection
// translates them. Comparisons of keywords ignore case.

// One column of the base query written "source AS alias"; both in brackets.
struct ParAlias {
    QString fuente;
    QString alias;
};
using ListaAlias = QVector<ParAlias>;

namespace SentenciasGrilla {

// The separator that stands in for the comma inside a decimal precision, so a
// column list can be cut at its commas.
inline const QString kComaDecimal = QStringLiteral("\u00e2");
// The numeric conversion of the grid. The precision holds every money value
// (19 digits, two of them decimals): a narrower one makes the server refuse a page.
inline const QString kDecimalPrimero = QStringLiteral("decimal(19\u00e22)");
inline const QString kDecimalSiguiente = QStringLiteral("Decimal(19\u00e22)");
inline const QString kDecimalConComa = QStringLiteral("Decimal(19,2)");

// Case-insensitive search and replace, as the grid compares its texts.
bool Contiene(const QString& texto, const QString& buscado);
QString ReemplazarTexto(QString texto, const QString& buscado, const QString& nuevo);

// The (source, alias) pairs of the query's " as " columns.
ListaAlias LeerAlias(const QString& sql);
// With Equivalencia the alias whose source is campo, else the source of the alias
// campo; blanks are ignored in the comparison; campo itself when nothing matches.
QString EquiCampo(const ListaAlias& pares, const QString& campo, bool Equivalencia);
// The list with every aliased name written "source as alias".
QString ArmarCampos(const ListaAlias& pares, const QString& lista);

// The base table: the word after the first " FROM ".
QString TablaBase(const QString& sql);
// The statement that discovers the query's columns.
QString SentenciaDescubrir(const QString& sql);
// True when the query can be neither re-projected nor paged.
bool EsConsultaCompuesta(const QString& sql);

QString ArmarWhere(const QString& sql, const QString& filtro);

struct Paginacion {
    QString sql;
    QString primaryKey;
    QString camposSel;
    QString campos;
    qint32 pageSize = 0;
    qint32 pagina = 1; // the page box's value
    QString where;
    QString orderBy;
    QString filtro;
    int find = 2;
    bool oracle = false;
};
// The FROM part of a page statement; empty for a query that cannot be paged.
QString ArmarPaginacion(const Paginacion& p);
// The whole page statement as the grid loads it ("|" already turned into ",").
QString SentenciaPagina(const Paginacion& p, const ListaAlias& pares);
// The query's condition (the WHERE text ArmarWhere gives) without its keyword.
QString CondicionDe(const QString& where);
// A page read from an end or from the row at a page's edge: the first n rows of the columns
// (the "|"-separated list) in that order, with the query's condition and the edge's ANDed.
QString SentenciaDesdeBorde(const QString& columnas, const QString& tabla, const QString& condicion,
                            const QString& borde, const QString& orden, qint64 n);
// A page reached by its number: n rows after skipping the rows of the pages before it, written
// in the NOT IN form the translators turn into LIMIT ... OFFSET.
QString SentenciaSalto(const QString& columnas, const QString& tabla, const QString& clave,
                       const QString& condicion, const QString& orden, qint64 n, qint64 salto);
// Every row of the list with its pages' columns, condition and order, unpaged and with the
// values as stored (no conversion for display): what the list exports. The columns are the
// plain list ("[name]" items) in p.campos. A query that cannot be paged is the effective query.
QString SentenciaExportacion(const Paginacion& p, const ListaAlias& pares);

// A column the user sorts by: its source expression and direction.
struct ClaveOrden {
    QString fuente;
    bool descendente = false;
};
// The items of an ORDER BY clause, cut at the commas outside parentheses.
QStringList ItemsOrden(const QString& clausula);
// A name without its brackets.
QString SinCorchetes(QString t);
// The query's own ORDER BY clause (from " Order by" to the end), or empty.
QString OrdenNatural(const QString& sql);
// The clause of the sorted columns in the order they were clicked, then the query's
// own order as the tie-breaker (its columns already sorted left out); the query's
// own clause when nothing is sorted.
QString ArmarOrden(const QVector<ClaveOrden>& claves, const QString& sql);

// The query whose records are counted and exported: the base query, or with a
// filter the base query with the condition added.
QString ConsultaEfectiva(const QString& sql, const QString& filtro, const QString& columnas,
                         const ListaAlias& pares);
// The record count of a query, asked of the server.
QString SentenciaConteo(const QString& consulta);

// One column of the base table for the rows with these keys (quoted as literals).
QString SentenciaValoresPorClave(const QString& tabla, const QString& clave, const QString& columna,
                                 const QStringList& claves);

// A quoted text literal: its quotes doubled.
QString Literal(const QString& texto);
// The search term of one column: a date is compared as a date, any other value as text.
QString CondicionColumna(const QString& fuente, const QString& texto, bool esFecha);
struct ColumnaBusqueda {
    QString fuente;
    bool esFecha = false;
};
// The search term over every column ("Todos"); dates only when the text is a date.
QString CondicionTodos(const QVector<ColumnaBusqueda>& columnas, const QString& texto);
// A text the grid accepts as a date in a search.
bool EsFecha(const QString& texto);
// The filter with one more condition.
QString SumarFiltro(const QString& filtro, const QString& condicion);

// The saved layout of a user: the row of TA_CONFIG_FORM.
struct Disposicion {
    QString formulario; // executable name and command line
    QString usuario;
    QString camposSel;
};
QString SentenciaLeerCampos(const Disposicion& d);
QStringList SentenciasGrabaCampos(const Disposicion& d);
// The saved VALOR as CamposSel; empty when it is not a column list the grid writes.
QString CamposGuardados(const QString& valor);

} // namespace SentenciasGrilla
