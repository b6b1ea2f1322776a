#pragma once

#include "CamposGrilla.h"
#include "SentenciasGrilla.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class DB_Dll;
class Recordset;

// One page as the grid shows it: the field names, their ADO types and the cells as text.
struct PaginaGrilla {
    QStringList encabezados;
    QVector<int> tipos;
    int filas = 0;
    QVector<QString> celdas; // row by row
    QString Celda(int fila, int columna) const { return celdas.at(fila * encabezados.size() + columna); }
};

// The paged grid's engine: its properties and state, the column discovery, the
// count and the page list, the page statement and its rows, the search and the
// sort, the saved layouts. The control VlDbGrid shows what it says; the steps
// are called in the control's order.
class MotorGrilla {
public:
    MotorGrilla();

    // ---- properties (New values) ----
    QString SQL() const { return sql_; }
    void setSQL(const QString& valor) { sql_ = valor + u' '; }
    QString PrimaryKey = QStringLiteral("ID");
    int Find = 2;
    int Order = 1;
    qint32 AlignCommandBar = 2;
    qint32 AlignFilterBar = 1;
    qint32 PageSize = 4000;
    bool AnchoColFijo = false;
    QString CamposSel;
    QString Campos;
    QString OrdinalSel;
    bool Columnas = false;
    bool OcultarOrdenar = false;
    QString OrderBy;
    int OrdenSent = 0;
    int FormatDate = 103;
    int PaginaActual = 1;
    int UltimaPagina = 0;

    // ---- state ----
    qint32 total = 0; // 0 = not counted yet
    QString filtro;
    QString where;
    QString tabla;
    ListaAlias pares;
    int columnaOrden = 0;
    QString columnasFecha;
    QString listaPlana;
    QString listaPlanaSel; // the chosen columns, "[name]" items
    QStringList decimales;
    QStringList fechas; // date-time columns by name
    QString consultaEfectiva;
    bool cancelar = false;

    // The connection (the session's unless set) and the layout's owner.
    DB_Dll* conexion = nullptr;
    QString formulario; // executable and command line; empty = this process's
    QString usuario;    // empty = the connection's user
    // Lets the window repaint and take clicks; called at most every few milliseconds.
    std::function<void()> procesarEventos;
    void Bombear(bool siempre = false);

    // ---- loading (the control's LoadVlDBGrid steps) ----
    // Steps 1, 2 and 6 to 8: compound queries, aliases, base table, reset.
    void Preparar();
    // Column discovery; false when the statement could not be opened.
    bool CargarCampos(CamposGrilla::Descubiertas& d);
    // The record count of the (filtered) query when not counted yet; false when left on an error.
    bool Contar();
    // "1".."n" for the current count; stops early when cancelled.
    QStringList ListaPaginas();
    // The current page kept within the pages.
    void FijarPaginas(int paginas);

    // ---- one page ----
    // Sort clause, condition and statement of the current page; the sorted
    // column's header is read by the caller.
    QString SentenciaPagina(const QString& encabezadoOrden, int columnaActual);
    // Opens it (falling back to the base query on an invalid column); false when nothing could be read.
    bool LeerPagina(const QString& sentencia, PaginaGrilla& pagina);
    // Every row of the list as the last page read shows them, unpaged (the export's statement).
    QString SentenciaExportacion() const;

    // ---- search ----
    // The all-pages search on one column (its header) or on all (empty columna):
    // adds the condition to the filter; false (nothing changed) for an invalid date.
    bool AgregarBusqueda(const QString& columna, const QStringList& encabezados, const QString& texto);
    bool EsColumnaFecha(const QString& nombre) const;

    // ---- saved layouts ----
    SentenciasGrilla::Disposicion DisposicionActual() const;
    void LeerCampos();
    void GrabaCampos();
    // The chooser's result as the grid's lists (chooser steps 3 to 6); false on a read error.
    bool AplicarEleccion(const CamposGrilla::Aplicada& a);
    // The selected plain list, rebuilt from CamposSel when the choice came from a saved layout.
    QString ListaSeleccionada() const;

    DB_Dll& Conexion() const;

private:
    bool abrir(QString sentencia, Recordset& rs, const QString& rutina);
    QString nombreVisible(const QString& nombre) const;

    QString sql_;
    QElapsedTimer reloj_;
};
