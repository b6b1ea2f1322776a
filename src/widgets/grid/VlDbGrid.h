#pragma once

#include "ConsultaGrilla.h"

#include <QWidget>
#include <memory>

class QLineEdit;
class QMenu;
class QSettings;
class QToolButton;
class RejillaFlex;
namespace Ui {
class VlDbGrid;
}

// The paged grid control: shows a query page by page, searches, sorts, lets the
// user choose the columns and forwards its inner grid's and editor's events.
// The statements and the paging state live in its engine (ConsultaGrilla); the
// control arranges its children (laid out in its form) and shows what the engine reads.
class VlDbGrid : public QWidget {
    Q_OBJECT

public:
    explicit VlDbGrid(QWidget* padre = nullptr);
    ~VlDbGrid() override;

    // ---- public variables ----
    RejillaFlex* MsFlexGrid;
    QLineEdit* txtEdit;
    QString pConnString;
    bool pColorIntercalado = false;
    bool pPintaFilaSel = false;

    // ---- properties ----
    QString ConString() const { return pConnString; }
    void setConString(const QString& valor);
    QString SQL() const { return consulta_.SQL(); }
    void setSQL(const QString& valor);
    QString PrimaryKey() const { return consulta_.PrimaryKey; }
    void setPrimaryKey(const QString& valor);
    int Find() const { return consulta_.Find; }
    void setFind(int valor);
    int Order() const { return consulta_.Order; }
    void setOrder(int valor);
    qint32 AlignCommandBar() const { return consulta_.AlignCommandBar; }
    void setAlignCommandBar(qint32 valor);
    qint32 AlignFilterBar() const { return consulta_.AlignFilterBar; }
    void setAlignFilterBar(qint32 valor);
    qint32 PageSize() const { return consulta_.PageSize; }
    void setPageSize(qint32 valor);
    bool AnchoColFijo() const { return consulta_.AnchoColFijo; }
    void setAnchoColFijo(bool valor);
    QString CamposSel() const { return consulta_.CamposSel; }
    void setCamposSel(const QString& valor);
    QString Campos() const { return consulta_.Campos; }
    void setCampos(const QString& valor);
    QString OrdinalSel() const { return consulta_.OrdinalSel; }
    void setOrdinalSel(const QString& valor);
    bool Columnas() const { return consulta_.Columnas; }
    void setColumnas(bool valor);
    bool OcultarOrdenar() const { return consulta_.OcultarOrdenar; }
    void setOcultarOrdenar(bool valor);
    QString OrderBy() const { return consulta_.OrderBy; }
    void setOrderBy(const QString& valor);
    int OrdenSent() const { return consulta_.OrdenSent; }
    void setOrdenSent(int valor);
    int PaginaActual() const { return consulta_.PaginaActual; }
    int UltimaPagina() const { return consulta_.UltimaPagina; }
    int FormatDate() const { return consulta_.FormatDate; }
    void setFormatDate(int valor);

    // ---- the stored design ----
    // A freshly placed control's values.
    void InitProperties();
    // The design as stored (missing entries take their read defaults).
    void ReadProperties(QSettings& bolsa);
    // Stores the design; a value equal to its write default is not stored.
    void WriteProperties(QSettings& bolsa) const;

    // ---- operations ----
    void Inicializa();
    void LoadVlDBGrid();
    // Reads the list again as it stands: the search, the order, the page and the
    // current cell stay (the rows may have changed meanwhile).
    void Recargar();
    void CargarPaginas();
    // The count (when not counted yet) and the page box filled, without loading a page;
    // false when the cancel button stopped it.
    bool Recontar();
    void CargarGrid();
    void CargarPagina(int Cual);
    void CargarCampos();
    QString EquiCampo(const QString& campo, bool Equivalencia) const;
    void LeerCampos();
    void GrabaCampos();
    void AsignarOrdinal();
    void AjustarColumnas();
    void BuscarTexto();
    void ImgOrdenAsc_Click();
    void ImgOrdenDesc_Click();
    void ImgOrdenN_Click();
    // The Excel button: every record of the effective query to a workbook, with the
    // banner and its cancel, opened with the desktop's spreadsheet program.
    void ExportarExcel();

    // The grid column of the key column the grid reads but does not show; 0 when the
    // key is one of the query's own columns.
    int ColumnaClave() const;

    ConsultaGrilla& Consulta() { return consulta_; }
    // The two key counters of the arrows on the first and last rows.
    int ContadorArriba() const { return contadorArriba_; }
    int ContadorAbajo() const { return contadorAbajo_; }

Q_SIGNALS:
    void PropiedadCambiada(const QString& nombre);
    void PaginaCargada(int& PageNumber);
    void ColumnasAjustadas();
    void MsFlexGridClick();
    void MsFlexGridDblClick();
    void MsFlexGridGotFocus();
    void MsFlexGridLostFocus();
    void MsFlexGridEnterCell();
    void MSFlexGridKeyDown(int& KeyCode, int& Shift);
    void MSFlexGridKeyPress(int& KeyAscii);
    void MSFlexGridLeaveCell();
    void MSFlexGridMouseDown(int& Button, int& Shift, float& X, float& Y);
    void MSFlexGridRowColChange();
    void MSFlexGridKeyUp(int& KeyCode, int& Shift);
    void txtEditChange();
    void txtEditClick();
    void txtEditDblClick();
    void txtEditGotFocus();
    void txtEditLostFocus();
    void txtEditKeyDown(int& KeyCode, int& Shift);
    void txtEditKeyPress(int& KeyAscii);
    void txtEditMouseDown(int& Button, int& Shift, float& X, float& Y);

protected:
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construir();
    void crearMenus();
    void conectarBarras();
    void conectarPaginas();
    void conectarGrilla();
    void acomodarFiltros();
    void marcarMenu(QToolButton* boton, int v);
    void elegirMenu(QToolButton* boton, int i);
    void MostrarPagina();
    // The first, previous, next or last page by its button or key.
    void mover(PaginacionClave::Movimiento movimiento);
    void cboPagSelect_Click();
    void SincronizarControles();
    void cmdColumnas_Click();
    void CboRegistros_Enter();
    void ordenar(int sentido, int columna);
    void encabezadoClic(int columna);
    void progreso(int valor);
    void entrarCelda();
    void salirCelda(int fila, int columna);
    // The control's own handling of a key; true when the grid must not move the cell.
    bool teclaGrilla(QKeyEvent* e);
    // The inner grid's and the editor's events, passed on; true when the event stops there.
    bool eventoGrilla(QEvent* e);
    bool eventoEditor(QEvent* e);
    void resaltarEditor(bool resaltado);
    void mostrarVacia(const PaginaGrilla& pagina);

    ConsultaGrilla consulta_;
    bool suprimirRecarga_ = false;
    int contadorArriba_ = 0;
    int contadorAbajo_ = 0;

    std::unique_ptr<Ui::VlDbGrid> ui;
};
