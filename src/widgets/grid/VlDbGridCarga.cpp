// Loading, paging, searching, sorting and choosing columns: the control's side
// of each step; the statements and the counts come from the engine.
#include "FrmCampos.h"
#include "ModeloPaginas.h"
#include "Operador.h"
#include "RejillaFlex.h"
#include "VlDbGrid.h"
#include "ui_VlDbGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// This is the background for cells matched by a search on the current page only.
const QColor kResaltadoBusqueda(192, 232, 232);
// This text is shown in Panel2 for an empty page, and as the message when a search over all pages
// finds nothing.
const QString kSinRegistros = QStringLiteral("No se encontraron registros");
// These are the header backgrounds of sorted columns: this one for ascending, the next for
// descending.
const QColor kOrdenAscendente(217, 246, 210);
const QColor kOrdenDescendente(238, 214, 238);

// The page box lists its pages through a model of its own: the numbers are made as shown.
ModeloPaginas& modeloPaginas(QComboBox* caja) {
    // The page model is created once per box and reused afterwards; it is parented to the box, so
    // the box deletes it.
    if (auto* m = qobject_cast<ModeloPaginas*>(caja->model())) return *m;
    auto* m = new ModeloPaginas(caja);
    caja->setModel(m);
    // every page number is one line high: the open list need not measure each
    if (auto* lista = qobject_cast<QListView*>(caja->view())) lista->setUniformItemSizes(true);
    return *m;
}

// The printed width of n "X" characters, in twips.
int anchoX(const QWidget* w, int n) {
    // Example: n = 4 gives four advances of "X" in the widget's font, multiplied by
    // kTwipsPorPixel.
    return w->fontMetrics().horizontalAdvance(QString(n, u'X')) * RejillaFlex::kTwipsPorPixel;
}

} // namespace

void VlDbGrid::progreso(int valor) {
    ui->Pbar->setValue(valor);
}

void VlDbGrid::LoadVlDBGrid() {
    // The engine is prepared before anything below reads from it.
    consulta_.Preparar();
    setEnabled(true);
    // The column chooser appears only when Columnas is set, and the four sort widgets only when
    // OcultarOrdenar is not.
    ui->cmdColumnas->setVisible(consulta_.Columnas);
    for (QWidget* w : {static_cast<QWidget*>(ui->ImgOrdenN), static_cast<QWidget*>(ui->ImgOrdenAsc),
                       static_cast<QWidget*>(ui->ImgOrdenDesc), static_cast<QWidget*>(ui->Toolbar2)})
        w->setVisible(!consulta_.OcultarOrdenar);
    CargarCampos();
    // Without this reset, a cancel left over from an earlier load would stop this one at
    // Recontar's first check.
    consulta_.cancelar = false;
    if (consulta_.Columnas) LeerCampos();
    CargarPaginas();
}

void VlDbGrid::Recargar() {
    // The grid's row and column are saved here and restored after the reload.
    const int fila = MsFlexGrid->Row(), columna = MsFlexGrid->Col();
    // Setting total to 0 makes Recontar count again, since rows may have been added or removed.
    consulta_.total = 0;
    consulta_.cancelar = false;
    CargarPaginas();
    // The saved cell is clamped to the reloaded size: row 50 with 30 data rows (Rows() = 31)
    // becomes row 30.
    MsFlexGrid->setCol(std::min(columna, MsFlexGrid->Cols() - 1));
    MsFlexGrid->setRow(std::min(fila, MsFlexGrid->Rows() - 1));
}

void VlDbGrid::CargarCampos() {
    ui->CboFiltroCampo->clear();
    ui->CboFiltroCampo->addItem(QStringLiteral("Todos"));
    CamposGrilla::Descubiertas d;
    if (consulta_.CargarCampos(d)) ui->CboFiltroCampo->addItems(d.filtro);
}

void VlDbGrid::CargarPaginas() {
    // A cancelled count leaves the grid as it was.
    if (!Recontar()) return;
    progreso(100);
    // Recontar left the page box with no choice, so MostrarPagina selects the current page and
    // loads it.
    MostrarPagina();
    ui->CmdCancel->hide();
}

bool VlDbGrid::Recontar() {
    ui->Pbar->setRange(0, 100);
    consulta_.Bombear(true);
    progreso(30);
    // The cancel button is shown before the count, so the user can stop the count itself.
    ui->CmdCancel->show();
    // stopped before, during or after the count: the list stays as it was, and the next
    // load starts afresh with its cancel button
    auto cancelada = [this] {
        if (!consulta_.cancelar) return false;
        consulta_.cancelar = false;
        consulta_.total = 0;
        ui->CmdCancel->hide();
        progreso(0);
        ui->Panel2->setText(QStringLiteral("Carga cancelada"));
        return true;
    };
    if (cancelada()) return false;
    // The rows are counted only when total is 0. Recargar, Refresh, BuscarTexto and an empty page
    // zero it; CboRegistros_Enter keeps the count and only splits it into pages again.
    if (consulta_.total == 0) {
        // The wait cursor covers only the count, and each override is paired with its restore.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        consulta_.Contar();
        QApplication::restoreOverrideCursor();
    }
    if (cancelada()) return false;
    progreso(70);
    const int paginas = consulta_.Paginas();
    {
        // Signals are blocked so that filling and clearing the box start no load.
        const QSignalBlocker bloqueo(ui->cboPagSelect);
        // an empty list still offers its page 1
        modeloPaginas(ui->cboPagSelect).FijarPaginas(std::max(paginas, 1));
        progreso(90);
        // The engine gets the raw page count, which can be 0.
        consulta_.FijarPaginas(paginas);
        // nothing chosen yet, so showing the page fires its load
        ui->cboPagSelect->setCurrentIndex(-1);
    }
    return true;
}

void VlDbGrid::MostrarPagina() {
    // A page number of 0 comes from a list never loaded or left empty, and is shown as page 1 of
    // 1.
    if (consulta_.PaginaActual == 0) consulta_.PaginaActual = 1;
    if (consulta_.UltimaPagina == 0) consulta_.UltimaPagina = 1;
    ui->lblPaginas->setText(QStringLiteral("        Página        ") +
                            QString::number(consulta_.PaginaActual) + QStringLiteral(" de ") +
                            QString::number(consulta_.UltimaPagina));
    const int indice = consulta_.PaginaActual - 1;
    // Nothing happens when the box already shows this page, so a repeated call does not reload, or
    // when the page is beyond what the box lists.
    if (ui->cboPagSelect->currentIndex() == indice || indice >= ui->cboPagSelect->count()) return;
    {
        const QSignalBlocker bloqueo(ui->cboPagSelect);
        // Signals are blocked while the index is set; the load is started explicitly below.
        ui->cboPagSelect->setCurrentIndex(indice);
    }
    // cboPagSelect_Click calls MostrarPagina again, which now returns at the check above, and then
    // loads. Example: after Recontar sets index -1, PaginaActual 3 selects index 2 and loads page
    // 3.
    cboPagSelect_Click();
}

void VlDbGrid::cboPagSelect_Click() {
    // The page number is read from the box's text, so "3" gives 3.
    consulta_.PaginaActual = ui->cboPagSelect->currentText().toInt();
    MostrarPagina();
    // While SincronizarControles sets suprimirRecarga_, a change to the boxes starts no load.
    if (!suprimirRecarga_) CargarGrid();
}

void VlDbGrid::CargarPagina(int Cual) {
    // Pages past the last one are ignored. A page already shown is not reloaded, because of
    // MostrarPagina's check.
    if (Cual > consulta_.UltimaPagina) return;
    consulta_.PaginaActual = Cual;
    MostrarPagina();
}

// Nothing to show: the headers and no row (a blank row would read as a record).
void VlDbGrid::mostrarVacia(const PaginaGrilla& pagina) {
    PaginaGrilla vacia;
    vacia.encabezados = pagina.encabezados;
    MsFlexGrid->Cargar(vacia);
}

void VlDbGrid::CargarGrid() {
    ui->Pbar->setRange(0, 100);
    progreso(10);
    const QString sentencia = consulta_.SentenciaPagina();
    // Panel1 shows the engine's order even when the read below fails.
    ui->Panel1->setText(QStringLiteral(" Orden: ") + consulta_.OrderBy);
    progreso(40);
    consulta_.Bombear();
    progreso(50);
    PaginaGrilla pagina;
    // When the read fails, the grid and Panel2 keep the previous page, and PaginaLeida hears only
    // of pages actually read.
    const bool leida = consulta_.LeerPagina(sentencia, pagina);
    if (leida) consulta_.PaginaLeida(pagina);
    // the progress bar repaints itself as it moves, and with it whatever else waits to be
    // painted: the grid is painted once, with the whole page, not half-filled at each step
    const bool pintaba = MsFlexGrid->SuspenderPintado(true);
    // The guard restores painting if anything below throws.
    auto pintar = qScopeGuard([&] { MsFlexGrid->SuspenderPintado(!pintaba); });
    progreso(60);
    if (leida) {
        const int filas = pagina.filas;
        // An empty page drops the searches and zeroes total, so the next load counts the whole
        // list again; the headers still show.
        if (filas == 0) {
            consulta_.QuitarFiltro();
            consulta_.total = 0;
            mostrarVacia(pagina);
        } else {
            MsFlexGrid->Cargar(std::move(pagina));
        }
        // Panel2 shows the no-records text, or nothing when there are no searches, or " Filtro: a
        // y b" for searches a and b.
        ui->Panel2->setText(filas == 0 ? kSinRegistros
                            : consulta_.Busquedas().isEmpty()
                                ? QString()
                                : QStringLiteral(" Filtro: ") +
                                      consulta_.Busquedas().join(QStringLiteral(" y ")));
    }
    progreso(70);
    // the key column is read with every page, for the host; nobody chose to see it
    const int clave = ColumnaClave();
    // A width of 0 hides the key column; ColumnaClave returns 0 when there is none, and column 0
    // holds the ordinals, so it is never hidden here.
    if (clave > 0) MsFlexGrid->setColWidth(clave, 0);
    // Columns are fitted to their contents unless AnchoColFijo keeps the widths fixed.
    if (!consulta_.AnchoColFijo) AjustarColumnas();
    progreso(80);
    SincronizarControles();
    progreso(90);
    AsignarOrdinal();
    // the host's handler sees (and may paint over) the page as shown
    pintar.dismiss();
    MsFlexGrid->SuspenderPintado(!pintaba);
    progreso(100);
    consulta_.cancelar = false;
    // The host gets a copy, so any change it makes to its argument leaves PaginaActual as it was.
    int pagina_ = consulta_.PaginaActual;
    Q_EMIT PaginaCargada(pagina_);
    progreso(0);
}

void VlDbGrid::SincronizarControles() {
    // A blank rows box with PageSize 0 takes its first item, and suprimirRecarga_ keeps that
    // change from starting a load; otherwise the box shows PageSize.
    if (ui->CboRegistros->currentText().isEmpty() && consulta_.PageSize == 0) {
        suprimirRecarga_ = true;
        ui->CboRegistros->setCurrentIndex(0);
        suprimirRecarga_ = false;
    } else {
        ui->CboRegistros->setEditText(QString::number(consulta_.PageSize));
    }
    // This runs only when the page box is empty. It points at the last page if the current page
    // lies beyond it, otherwise at the current page.
    if (ui->cboPagSelect->currentText().isEmpty()) {
        const QSignalBlocker bloqueo(ui->cboPagSelect);
        ui->cboPagSelect->setCurrentIndex(consulta_.UltimaPagina < consulta_.PaginaActual
                                              ? consulta_.UltimaPagina - 1
                                              : consulta_.PaginaActual - 1);
    }
    if (ui->CboFiltroCampo->currentIndex() < 0) ui->CboFiltroCampo->setCurrentIndex(0);
    // every sorted column's header shows its direction
    for (const SentenciasGrilla::ClaveOrden& k : consulta_.ClavesOrden())
        for (int c = 1; c < MsFlexGrid->Cols(); ++c)
            if (consulta_.Fuente(MsFlexGrid->TextMatrix(0, c)).compare(k.fuente, Qt::CaseInsensitive) == 0)
                MsFlexGrid->setCellBackColor(0, c, k.descendente ? kOrdenDescendente : kOrdenAscendente);
    const int clave = ColumnaClave();
    // A zero-width column other than the key gets two Xs per header character, so "Nombre" gets
    // anchoX of 12.
    for (int i = 1; i < MsFlexGrid->Cols(); ++i)
        if (MsFlexGrid->ColWidth(i) == 0 && i != clave)
            MsFlexGrid->setColWidth(
                i, anchoX(MsFlexGrid, 2 * static_cast<int>(MsFlexGrid->TextMatrix(0, i).size())));
}

void VlDbGrid::AsignarOrdinal() {
    // The base is PageSize × (PaginaActual − 1), computed in 64 bits. Example: PageSize 50 on page
    // 3 gives 100, so the data rows read 101, 102 and so on.
    const qint64 base = qint64(consulta_.PageSize) * consulta_.PaginaActual - consulta_.PageSize;
    const int filas = MsFlexGrid->Rows();
    QStringList ordinales;
    ordinales.reserve(filas);
    // Row 0 is the header row, so only rows 1 to Rows() − 1 get ordinals.
    for (int r = 1; r < filas; ++r)
        ordinales << QString::number(base + r);
    MsFlexGrid->setOrdinales(std::move(ordinales));
    if (pColorIntercalado) MsFlexGrid->setFondoFilas(2, 2, palette().color(QPalette::Button));
    // Column 0 gets the digits of the last ordinal plus one X of margin: 150 has 3 digits, so 4
    // Xs.
    const int digitos = static_cast<int>(QString::number(base + filas - 1).size());
    MsFlexGrid->setColWidth(0, anchoX(MsFlexGrid, digitos + 1));
}

int VlDbGrid::ColumnaClave() const {
    const int ultima = MsFlexGrid->Cols() - 1;
    // Only the last column is checked, and only when the engine reports the key as hidden; a grid
    // with fewer than two columns gives 0.
    if (ultima < 1 || !consulta_.ClaveOculta()) return 0;
    return MsFlexGrid->TextMatrix(0, ultima).compare(consulta_.Clave(), Qt::CaseInsensitive) == 0 ? ultima
                                                                                                  : 0;
}

void VlDbGrid::AjustarColumnas() {
    const int filas = MsFlexGrid->Rows();
    const int clave = ColumnaClave();
    for (int c = 1; c < MsFlexGrid->Cols(); ++c) {
        // The key column is skipped so that it stays at width 0.
        if (c == clave) continue;
        qsizetype n = MsFlexGrid->TextMatrix(0, c).size();
        for (int r = 1; r < filas; ++r)
            n = std::max(n, MsFlexGrid->TextMatrix(r, c).size());
        // n is the length of the longest text in the column, header included. Up to 19 characters
        // gain 500 twips and longer ones lose 600, with one pixel as the floor: n = 25 gives
        // anchoX(25) − 600.
        const int ancho = anchoX(MsFlexGrid, static_cast<int>(n)) + (n > 19 ? -600 : 500);
        MsFlexGrid->setColWidth(c, std::max(ancho, RejillaFlex::kTwipsPorPixel));
    }
}

void VlDbGrid::BuscarTexto() {
    QString t = ui->txtBuscar->text().trimmed();
    if (t.isEmpty()) {
        // When the box is empty, the text is asked for in a dialog; cancelling the dialog gives
        // empty text.
        const auto respuesta = OperadorActual().PedirTexto(
            QStringLiteral("Campo seleccionado: ") + ui->CboFiltroCampo->currentText() +
                QStringLiteral("\r\n") +
                QStringLiteral("Ingrese el texto que desea buscar para el campo seleccionado: "),
            QString(), QString());
        t = respuesta.value_or(QString());
    }
    const bool columna = ui->CboFiltroCampo->currentIndex() > 0;
    if (consulta_.Find == 1) {
        // this page only: the matching cells are painted, nothing is reloaded
        int desde = 1, hasta = MsFlexGrid->Cols() - 1;
        if (columna) {
            // The start is set past the end, so a chosen column that matches no header paints
            // nothing.
            desde = hasta + 1;
            for (int c = 1; c < MsFlexGrid->Cols(); ++c)
                if (MsFlexGrid->TextMatrix(0, c).compare(ui->CboFiltroCampo->currentText(),
                                                         Qt::CaseInsensitive) == 0) {
                    desde = hasta = c;
                    break;
                }
        }
        // Empty text paints nothing and leaves earlier highlights in place.
        if (!t.isEmpty())
            for (int r = 1; r < MsFlexGrid->Rows(); ++r)
                for (int c = desde; c <= hasta; ++c)
                    if (MsFlexGrid->TextMatrix(r, c).contains(t, Qt::CaseInsensitive))
                        MsFlexGrid->setCellBackColor(r, c, kResaltadoBusqueda);
    } else {
        // Empty text adds no search but still recounts and reloads.
        if (!t.isEmpty()) {
            // "Todos" is every column the user sees: the hidden key column is not searched
            QStringList encabezados;
            for (int c = 1; c < MsFlexGrid->Cols(); ++c)
                if (c != ColumnaClave()) encabezados << MsFlexGrid->TextMatrix(0, c);
            // An empty column name means every visible column. When the engine refuses the search,
            // the return keeps the typed text in the box.
            if (!consulta_.AgregarBusqueda(columna ? ui->CboFiltroCampo->currentText() : QString(),
                                           encabezados, t))
                return;
        }
        // A new search changes how many rows match, so they are counted again.
        consulta_.total = 0;
        consulta_.cancelar = false;
        CargarPaginas();
        // Rows() ≤ 1 means only the header row is left.
        if (!t.isEmpty() && MsFlexGrid->Rows() <= 1)
            OperadorActual().Mensaje(kSinRegistros, Msg::Information, QStringLiteral("Aviso al Usuario"));
    }
    ui->txtBuscar->clear();
}

void VlDbGrid::ordenar(int sentido, int columna) {
    // The engine records the order, and CargarGrid reloads only the current page, without a
    // recount, since sorting leaves the count unchanged.
    consulta_.Ordenar(sentido, MsFlexGrid->TextMatrix(0, columna), columna);
    CargarGrid();
}

void VlDbGrid::ImgOrdenAsc_Click() {
    // The three buttons pass 1 (ascending), 2 (descending) and 0 (ImgOrdenN), always for the
    // grid's current column.
    ordenar(1, MsFlexGrid->Col());
}

void VlDbGrid::ImgOrdenDesc_Click() {
    ordenar(2, MsFlexGrid->Col());
}

void VlDbGrid::ImgOrdenN_Click() {
    ordenar(0, MsFlexGrid->Col());
}

// A click on a column's header sorts by it: ascending, then descending.
void VlDbGrid::encabezadoClic(int columna) {
    // The click is ignored when sorting is hidden, on column 0 (the ordinals) and beyond the last
    // column.
    if (consulta_.OcultarOrdenar || columna < 1 || columna >= MsFlexGrid->Cols()) return;
    MsFlexGrid->setCol(columna);
    // The engine chooses the direction from the order the column already has.
    ordenar(consulta_.SentidoDelClic(MsFlexGrid->TextMatrix(0, columna)), columna);
}

void VlDbGrid::LeerCampos() {
    consulta_.LeerCampos();
}

void VlDbGrid::GrabaCampos() {
    consulta_.GrabaCampos();
}

void VlDbGrid::cmdColumnas_Click() {
    // The chooser opens as a modal window, preset with the engine's lists, the ordinals and the
    // key.
    FrmCampos ventana(this);
    ventana.gCampos = CamposGrilla::ListaParaElegir(consulta_.listaPlana);
    ventana.gOrdinalSel = consulta_.OrdinalSel;
    ventana.gCamposSel = consulta_.ListaSeleccionada();
    ventana.gClave = consulta_.Clave();
    ventana.exec();
    // A cancelled window changes nothing.
    if (ventana.Cancelar) return;
    // When the engine refuses the choice, nothing changes either.
    if (!consulta_.AplicarEleccion({ventana.gCamposSel, ventana.gOrdinalSel, ventana.gCamposOrden})) return;
    // The filter box is refilled from the new choice of columns.
    CargarCampos();
    // isVisibleTo(this) is true even while the control itself is hidden, so the choice is saved
    // whenever the button is shown.
    if (ui->cmdColumnas->isVisibleTo(this)) GrabaCampos();
    // The sort is reset before the page is reloaded.
    consulta_.Ordenar(0);
    CargarGrid();
}

// The rows per page typed in "Registros:": a whole number from 1 to 2000; anything else
// is refused with its message and the page size stays.
void VlDbGrid::CboRegistros_Enter() {
    bool numero = false;
    // Text such as "12a", or an empty box, leaves numero false.
    const int v = ui->CboRegistros->currentText().trimmed().toInt(&numero);
    const QString titulo = QStringLiteral("Aviso al Usuario");
    if (!numero || v < 1) {
        OperadorActual().Mensaje(
            numero ? QStringLiteral("El tamaño de la página en registos no puede ser menor a 1 por página.")
                   : QStringLiteral("Registros: el tamaño de la página debe ser un número de 1 a 2000."),
            Msg::Information, titulo);
        // The current PageSize is restored and selected, so the user can type over it.
        ui->CboRegistros->setEditText(QString::number(consulta_.PageSize));
        ui->CboRegistros->lineEdit()->selectAll();
        return;
    }
    if (v > 2000) {
        OperadorActual().Mensaje(
            QStringLiteral("El tamaño de la página en registros no puede superar los 2000 por página."),
            Msg::Information, titulo);
        // A size above 2000 is not refused: it is capped at 2000 after the message.
        consulta_.PageSize = 2000;
    } else {
        consulta_.PageSize = v;
    }
    consulta_.cancelar = false;
    // total is not zeroed, so the count is kept and only the split into pages is recomputed.
    CargarPaginas();
    // Focus goes back to the grid.
    MsFlexGrid->setFocus();
}
