#pragma once

#include "CamposGrilla.h"
#include "PaginacionClave.h"
#include "SentenciasGrilla.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

class DB_Dll;
enum class Motor;
class Recordset;

// One page as the grid shows it: the field names, their ADO types and the cells as text.
struct PaginaGrilla {
    QStringList encabezados;
    QVector<int> tipos;
    int filas = 0;
    QVector<QString> celdas; // row by row
    QString Celda(int fila, int columna) const { return celdas.at(fila * encabezados.size() + columna); }
};

// The paged grid's query logic: its properties and state, the column discovery, the
// count and the page list, the page statement and its rows, the search and the
// sort, the saved layouts. The control VlDbGrid shows what it says; the steps
// are called in the control's order.
class ConsultaGrilla {
public:
    ConsultaGrilla();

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
    QString listaPlanaSel;      // the chosen columns, "[name]" items
    bool claveAgregada = false; // the key column is the grid's, not one the query lists
    QStringList decimales;
    QStringList fechas; // date-time columns by name
    QString consultaEfectiva;
    bool cancelar = false;

    // The connection (the session's unless set) and the layout's owner.
    DB_Dll* conexion = nullptr;
    QString formulario; // executable and command line; empty = this process's
    QString usuario;    // empty = the connection's user
    // Lets the window repaint and take clicks; called at most every intervaloBombeo milliseconds.
    std::function<void()> procesarEventos;
    int intervaloBombeo = 5;
    void Bombear(bool siempre = false);

    // ---- loading (the control's LoadVlDBGrid steps) ----
    // Steps 1, 2 and 6 to 8: compound queries, aliases, base table, reset.
    void Preparar();
    // Column discovery; false when the statement could not be opened.
    bool CargarCampos(CamposGrilla::Descubiertas& d);
    // The record count of the (filtered) query when not counted yet; false when left on an
    // error or stopped by the cancel flag (then nothing is counted).
    bool Contar();
    // The pages of the current count (0 when there is no row).
    int Paginas() const;
    // The current page kept within the pages.
    void FijarPaginas(int paginas);

    // ---- one page ----
    // The first, previous, next or last page: the page number moves and the next statement
    // seeks from the edge of the page on screen. False when the list is already there.
    bool Mover(PaginacionClave::Movimiento movimiento);
    // Condition and statement of the current page, in the order last chosen: the first page
    // and the last from their ends, the next and previous from the edge of the page read
    // before, any other by skipping the rows of the pages before it.
    QString SentenciaPagina();
    // The page the last statement read, turned round when it was read backwards; its edge
    // rows' values are kept for the next move.
    void PaginaLeida(PaginaGrilla& pagina);

    // ---- sort ----
    // A sort by a column (its header, the grid column): 1 ascending, 2 descending; 0 the
    // query's own order, 3 leaves the order alone. Single sorting keeps that column only;
    // several columns keep the order of the clicks, a column clicked again moving last.
    void Ordenar(int sentido, const QString& encabezado = QString(), int columna = 0);
    // The direction a click on a column's header sorts it: ascending, descending when it is
    // already sorted ascending.
    int SentidoDelClic(const QString& encabezado) const;
    // The sorted columns, in their order.
    const QVector<SentenciasGrilla::ClaveOrden>& ClavesOrden() const { return clavesOrden_; }
    // The source expression a column header sorts and searches by.
    QString Fuente(const QString& encabezado) const;
    // Opens it (falling back to the base query on an invalid column); false when nothing could be read.
    bool LeerPagina(const QString& sentencia, PaginaGrilla& pagina);
    // Every row of the list as the last page read shows them, unpaged (the export's statement).
    QString SentenciaExportacion() const;

    // A column of the base table for the rows with these keys, in the keys' order
    // (empty text for a key not found); the host reads a column the user did not choose.
    QStringList ValoresPorClave(const QString& columna, const QStringList& claves);

    // ---- search ----
    // The all-pages search on one column (its header) or on all (empty columna):
    // adds the condition to the filter; false (nothing changed) for an invalid date.
    bool AgregarBusqueda(const QString& columna, const QStringList& encabezados, const QString& texto);
    bool EsColumnaFecha(const QString& nombre) const;
    // Drops every search condition.
    void QuitarFiltro();
    // The searches in the filter, as the user reads them: "Cuenta contiene "1.1"" and so on.
    const QStringList& Busquedas() const { return busquedas_; }

    // ---- saved layouts ----
    SentenciasGrilla::Disposicion DisposicionActual() const;
    void LeerCampos();
    void GrabaCampos();
    // The chooser's result as the grid's lists; nothing ticked is no choice (every
    // column). False on a read error.
    bool AplicarEleccion(const CamposGrilla::Aplicada& a);
    // The key column's name as the chooser leaves it out and the grid hides it.
    QString Clave() const;
    // True when the page's last column is the key column only the grid needs.
    bool ClaveOculta() const { return !CamposSel.isEmpty() || claveAgregada; }
    // The selected plain list, rebuilt from CamposSel when the choice came from a saved layout.
    QString ListaSeleccionada() const;

    DB_Dll& Conexion() const;
    // The control's connection text: opens the connection with it when it is closed; an open
    // connection stays as it is, whatever the text names.
    void AbrirConexion(const QString& parametros);

private:
    bool abrir(QString sentencia, Recordset& rs, const QString& rutina);
    QString sentenciaPorClave(const QString& columnas, PaginacionClave::Movimiento movimiento);
    PaginacionClave::Reglas reglas() const;
    PaginacionClave::Borde sondearNulos(PaginacionClave::Borde borde, const PaginacionClave::Orden& orden,
                                        bool haciaAtras);
    std::optional<PaginacionClave::Borde> leerBorde(const PaginacionClave::Orden& orden,
                                                    const QString& clave);
    int columnaDeClave(const PaginaGrilla& pagina) const;
    QString nombreVisible(const QString& nombre) const;

    QString sql_;
    QElapsedTimer reloj_;
    QVector<SentenciasGrilla::ClaveOrden> clavesOrden_;
    QStringList busquedas_;
    // The page's column names as shown, kept while the query, its columns and the engine stay.
    QHash<QString, QString> nombresVisibles_;
    QString fuentesVisibles_;
    std::optional<Motor> motorVisibles_;

    // What the last page statement reads and the edges of the page last read.
    struct Lectura {
        QString firma; // table, condition, order and page size: a seek is only valid on the same
        PaginacionClave::Orden orden;
        bool invertida = false;
        int pagina = 0;
        int extremo = 0; // 1 read from the list's start, 2 from its end
    };
    PaginacionClave::Movimiento movimiento_ = PaginacionClave::Movimiento::Salto;
    Lectura lectura_;
    Lectura bordesDe_;
    int extremoLeido_ = 0;
    std::optional<PaginacionClave::Borde> primera_, ultima_;
};
