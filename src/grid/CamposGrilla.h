#pragma once

#include "Recordset.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <vector>

// The grid's column lists: what the discovery of the query's columns makes of
// its fields, and the column chooser's lists (ticked columns, their positions,
// the user's order).
namespace CamposGrilla {

struct Descubiertas {
    QString listaPlana;         // "[name]" items
    QString campos;             // the select list
    QStringList filtro;         // the search box's entries after "Todos"
    QString columnasFecha;      // "|ordinal|" per date-time column
    QStringList decimales;      // columns shown through the decimal conversion
    QStringList fechas;         // date-time columns, by name
    bool conSeleccion = false;  // built from a user's choice: the date columns are left as they were
    bool claveAgregada = false; // the key column is not one of the query's: the grid added it
};

// Column discovery over the fields of the discovery statement.
Descubiertas CargarCampos(const std::vector<CampoRecordset>& campos, const QString& sql,
                          const QString& camposSel, int formatDate, const QString& primaryKey);

// The column names of a select list, in order, without brackets (items cut at
// the commas outside parentheses; an item's name is its last bracketed name).
QStringList NombresDeLista(const QString& lista);

// ---- the column chooser ----

struct Entrada {
    QString texto;
    bool marcada = false;
};

// The chooser's list as it opens: the chosen columns first, ticked and in the chosen
// order, then the others in the query's order. The chosen columns are read by name from
// gCamposSel (its last item is the key column); the key column is never offered.
QVector<Entrada> ListaInicial(const QString& gCampos, const QString& gCamposSel, const QString& clave);

// A saved list with each bracketed name written as the query writes it: the saved
// layout lost the names' blanks.
QString RestaurarNombres(const QString& lista, const QStringList& nombres);
// The positions ("1|2|...|") of the chosen columns of a list, which open first in the chooser.
QString OrdinalesDeLista(const QString& camposSel);

struct Aplicada {
    QString gCamposSel;
    QString gOrdinalSel;
    QString gCamposOrden;
};
// "Aplicar": the ticked columns, their positions and every column in the shown order.
Aplicada Aplicar(const QVector<Entrada>& lista, const QString& clave);

// The chooser's input: the plain list as "|"-separated names with a trailing "|".
QString ListaParaElegir(const QString& listaPlana);

// The statement that reads the chosen columns' fields.
QString SentenciaElegidas(const QString& gCamposSel, const QString& listaArmada, const QString& tabla,
                          const QString& primaryKey);

struct Elegidas {
    QString camposSel;
    QString listaPlana;
};
// The select list and plain list of a choice, from the fields read (the last one is the key).
Elegidas ListasElegidas(const std::vector<CampoRecordset>& campos, int formatDate, const QString& primaryKey);

} // namespace CamposGrilla
