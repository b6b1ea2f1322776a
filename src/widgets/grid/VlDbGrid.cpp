/*
 * Builds the paged grid control from its form, connects its buttons, boxes and inner grid to the
 * engine held in consulta_, and lays the children out on every resize. The constructor must run
 * construir before InitProperties, because setFind and setOrder mark entries in the menus that
 * crearMenus creates. Each property setter stores its value in consulta_ and then emits
 * PropiedadCambiada with the property's name. ReadProperties and WriteProperties move the same
 * values to and from a QSettings; only Find, Order and the two alignments lose their key when they
 * equal their default. The loading, paging and searching that the connected buttons start are in
 * VlDbGridCarga.cpp.
 */
#include "VlDbGrid.h"

#include "ErrorVB.h"
#include "RejillaFlex.h"
#include "ui_VlDbGrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

// Sizes are designed in twips, as the suite's forms are.
int px(int twips) {
    // Rounds to the nearest whole pixel, with halves going up: with k twips per pixel, 1.5k twips
    // gives 2 pixels and 1.4k gives 1.
    return (twips + RejillaFlex::kTwipsPorPixel / 2) / RejillaFlex::kTwipsPorPixel;
}

// Both menus reuse the same two object names; the handlers find the chosen entry by its position,
// never by its name.
QAction* accion(QMenu* menu, const QString& texto, const char* clave) {
    QAction* a = menu->addAction(texto);
    a->setObjectName(QLatin1String(clave));
    return a;
}

} // namespace

VlDbGrid::VlDbGrid(QWidget* padre) : QWidget(padre), ui(std::make_unique<Ui::VlDbGrid>()) {
    // The children must exist before anything below touches them, since InitProperties' setFind
    // and setOrder read the menus that crearMenus builds.
    construir();
    // creation: page 1, no choice, an empty rows box, disabled until loaded
    consulta_.PaginaActual = 1;
    consulta_.CamposSel.clear();
    ui->CboRegistros->setEditText(QString());
    // This is the hook the engine calls to let pending events run, for at most 5 ms each time, so
    // that a click on CmdCancel can reach the cancelar flag.
    consulta_.procesarEventos = [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); };
    // The control stays disabled until LoadVlDBGrid enables it, and Inicializa disables it again.
    setEnabled(false);
    InitProperties();
}

VlDbGrid::~VlDbGrid() {
    // the children outlive the control's members while they close: a box losing the focus
    // then must not start a load on what is already gone
    for (QObject* hijo : findChildren<QObject*>())
        hijo->disconnect(this);
}

// The children come from the form; what a form cannot hold is added here: the editor in the
// grid's viewport, the status bar's panels in their places and the two buttons' menus.
void VlDbGrid::construir() {
    // setupUi creates every ui-> child, and each line below depends on it.
    ui->setupUi(this);
    MsFlexGrid = ui->MSFlexGrid1;
    // Because it is parented to the viewport, the editor sits in the cells' coordinates, draws
    // over them and is deleted with the grid; it starts hidden.
    txtEdit = new QLineEdit(MsFlexGrid->viewport());
    txtEdit->setObjectName(QStringLiteral("txtEdit1"));
    txtEdit->hide();
    // the editor follows the grid when tabbing, as if it were the grid's own
    setTabOrder(MsFlexGrid, txtEdit);
    // Panel1 gets stretch 1 and Panel2 stretch 2, so the search panel takes two thirds of the
    // spare width.
    ui->StatusBar1->addWidget(ui->Panel1, 1);
    // the searches that narrow the list, so that adding up searches is never a surprise
    ui->StatusBar1->addWidget(ui->Panel2, 2);
    crearMenus();
    conectarBarras();
    conectarPaginas();
    conectarGrilla();
}

void VlDbGrid::crearMenus() {
    // Each menu is parented to its button and is deleted with it; its entries start with two
    // blanks, which elegirMenu swaps for the "» " mark.
    auto* menuBuscar = new QMenu(ui->BUSCAR);
    accion(menuBuscar, QStringLiteral("  Buscar en Página Actual"), "ActualPage");
    accion(menuBuscar, QStringLiteral("  Buscar en todas las Páginas"), "AllPage");
    ui->BUSCAR->setMenu(menuBuscar);
    auto* menuOrden = new QMenu(ui->Orden);
    accion(menuOrden, QStringLiteral("  Ordemaniento Individual"), "ActualPage");
    accion(menuOrden, QStringLiteral("  Ordenamiento Múltiple"), "AllPage");
    ui->Orden->setMenu(menuOrden);
    connect(menuBuscar, &QMenu::triggered, this, [this, menuBuscar](QAction* a) {
        // indexOf counts from 0, so the +1 gives the 1 or 2 that Find and Order hold: the first
        // entry means 1 and the second means 2.
        elegirMenu(ui->BUSCAR, static_cast<int>(menuBuscar->actions().indexOf(a)) + 1);
    });
    connect(menuOrden, &QMenu::triggered, this, [this, menuOrden](QAction* a) {
        elegirMenu(ui->Orden, static_cast<int>(menuOrden->actions().indexOf(a)) + 1);
    });
}

// The filter bar's commands and the load's cancel button.
void VlDbGrid::conectarBarras() {
    // This only raises the flag; Recontar checks it before and after counting, so a click takes
    // effect at the next check.
    connect(ui->CmdCancel, &QPushButton::clicked, this, [this] { consulta_.cancelar = true; });
    connect(ui->BUSCAR, &QToolButton::clicked, this, &VlDbGrid::BuscarTexto);
    // Refresh drops the searches and zeroes total, so that Recontar counts the rows again instead
    // of reusing the old count.
    connect(ui->ACTUALIZAR, &QAction::triggered, this, [this] {
        consulta_.QuitarFiltro();
        consulta_.total = 0;
        consulta_.cancelar = false;
        CargarPaginas();
    });
    connect(ui->AJUSTACOL, &QAction::triggered, this, [this] {
        AjustarColumnas();
        Q_EMIT ColumnasAjustadas();
    });
    connect(ui->Excel, &QAction::triggered, this, &VlDbGrid::ExportarExcel);
    connect(ui->txtBuscar, &QLineEdit::returnPressed, this, &VlDbGrid::BuscarTexto);
    // activated fires only on the user's choice, never on setCurrentIndex or setEditText from
    // code, so SincronizarControles can set this box without starting a load.
    connect(ui->CboRegistros, &QComboBox::activated, this, [this](int i) {
        consulta_.PageSize = ui->CboRegistros->itemText(i).toInt();
        consulta_.cancelar = false;
        CargarPaginas();
    });
    // Sizes typed into the box reach the control through eventFilter on the box's own line editor.
    ui->CboRegistros->lineEdit()->installEventFilter(this);
}

// The command bar: the page box, the four arrows, the columns and the three orders.
void VlDbGrid::conectarPaginas() {
    // activated fires only for the user's choice; MostrarPagina sets the index from code and calls
    // cboPagSelect_Click itself when a load is needed.
    connect(ui->cboPagSelect, &QComboBox::activated, this, [this] { cboPagSelect_Click(); });
    using PaginacionClave::Movimiento;
    const std::pair<QToolButton*, Movimiento> flechas[] = {{ui->cmdPrimero, Movimiento::Primera},
                                                           {ui->cmdAnterior, Movimiento::Anterior},
                                                           {ui->cmdSiguiente, Movimiento::Siguiente},
                                                           {ui->cmdUltimo, Movimiento::Ultima}};
    // Each lambda keeps its own copy in m, because a C++17 lambda cannot capture a structured
    // binding by name.
    for (const auto& [boton, movimiento] : flechas)
        connect(boton, &QToolButton::clicked, this, [this, m = movimiento] { mover(m); });
    connect(ui->cmdColumnas, &QPushButton::clicked, this, &VlDbGrid::cmdColumnas_Click);
    connect(ui->ImgOrdenN, &QToolButton::clicked, this, &VlDbGrid::ImgOrdenN_Click);
    connect(ui->ImgOrdenAsc, &QToolButton::clicked, this, &VlDbGrid::ImgOrdenAsc_Click);
    connect(ui->ImgOrdenDesc, &QToolButton::clicked, this, &VlDbGrid::ImgOrdenDesc_Click);
}

// The inner grid's and editor's notifications, passed on to the host.
void VlDbGrid::conectarGrilla() {
    // The grid receives its keys itself, but its mouse events arrive at the viewport, as in any
    // QAbstractScrollArea, so both are filtered.
    MsFlexGrid->installEventFilter(this);
    MsFlexGrid->viewport()->installEventFilter(this);
    txtEdit->installEventFilter(this);
    connect(MsFlexGrid, &QTableView::clicked, this, [this] {
        // Only the clicked cell is painted cyan and bold, not its whole row.
        if (pPintaFilaSel) {
            MsFlexGrid->setCellBackColor(MsFlexGrid->Row(), MsFlexGrid->Col(), QColor(0, 255, 255));
            MsFlexGrid->setCellFontBold(MsFlexGrid->Row(), MsFlexGrid->Col(), true);
        }
        Q_EMIT MsFlexGridClick();
    });
    // Header sections count from 0, while the grid counts its columns from 1 and keeps column 0
    // for the ordinals that AsignarOrdinal writes.
    connect(MsFlexGrid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int seccion) { encabezadoClic(seccion + 1); });
    connect(MsFlexGrid, &QTableView::doubleClicked, this, [this] { Q_EMIT MsFlexGridDblClick(); });
    connect(txtEdit, &QLineEdit::textChanged, this, [this] { Q_EMIT txtEditChange(); });
    // the selection model is replaced with the model; currentChanged keeps the same model for life
    connect(MsFlexGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& actual, const QModelIndex& anterior) {
                // Model indexes count from 0 and the grid counts from 1, so both are shifted. The
                // leave event fires for the old cell before the enter event for the new one.
                if (anterior.isValid()) salirCelda(anterior.row() + 1, anterior.column() + 1);
                if (actual.isValid()) entrarCelda();
                Q_EMIT MSFlexGridRowColChange();
            });
}

// ---------------------------------------------------------------- properties

void VlDbGrid::setConString(const QString& valor) {
    // The connection is opened at once through the engine, before the change is announced.
    consulta_.AbrirConexion(valor);
    Q_EMIT PropiedadCambiada(QStringLiteral("ConString"));
}

void VlDbGrid::setSQL(const QString& v) {
    consulta_.setSQL(v);
    Q_EMIT PropiedadCambiada(QStringLiteral("SQL"));
}

void VlDbGrid::setPrimaryKey(const QString& v) {
    consulta_.PrimaryKey = v;
    Q_EMIT PropiedadCambiada(QStringLiteral("PrimaryKey"));
}

void VlDbGrid::marcarMenu(QToolButton* boton, int v) {
    const QList<QAction*> items = boton->menu()->actions();
    // Any v outside the menu's entries throws ErrorVB 35600, which ReadProperties' paso catches.
    if (v < 1 || v > items.size())
        throw ErrorVB(35600, QStringLiteral("Index out of bounds"), QStringLiteral("VlDbGrid"));
    // limpio trims the text and drops the mark, so "  Buscar en Página Actual" and "» Buscar en
    // Página Actual" both become "Buscar en Página Actual".
    auto limpio = [](const QString& t) { return QString(t.trimmed()).remove(QStringLiteral("» ")); };
    items[v - 1]->setText(QStringLiteral("» ") + limpio(items[v - 1]->text()));
    // Only the other of the first two entries is unmarked; for v = 2 that is entry 1. Unlike in
    // elegirMenu, its leading blanks are not put back.
    QAction* otro = items[v == 1 ? 1 : 0];
    otro->setText(limpio(otro->text()));
}

void VlDbGrid::setFind(int v) {
    // The value is stored before marcarMenu checks its range.
    consulta_.Find = v;
    marcarMenu(ui->BUSCAR, v);
    Q_EMIT PropiedadCambiada(QStringLiteral("Find"));
}

void VlDbGrid::setOrder(int v) {
    consulta_.Order = v;
    marcarMenu(ui->Orden, v);
    Q_EMIT PropiedadCambiada(QStringLiteral("Order"));
}

// The menus' own choice: the chosen item gets its mark, the other gets its blanks back.
void VlDbGrid::elegirMenu(QToolButton* boton, int i) {
    const QList<QAction*> items = boton->menu()->actions();
    // Anything other than entry 1 or 2, or a menu with fewer than two entries, is ignored
    // silently, where marcarMenu would throw.
    if (i < 1 || i > 2 || items.size() < 2) return;
    QAction* elegido = items[i - 1];
    // The mark is added only once, so choosing the same entry again leaves its text unchanged.
    if (!elegido->text().contains(u'»')) elegido->setText(QStringLiteral("» ") + elegido->text().trimmed());
    QAction* otro = items[i == 1 ? 1 : 0];
    // The mark is replaced by two blanks, so the unmarked entry keeps the width it had.
    otro->setText(QString(otro->text()).replace(QStringLiteral("» "), QStringLiteral("  ")));
    (boton == ui->BUSCAR ? consulta_.Find : consulta_.Order) = i;
}

void VlDbGrid::setAlignCommandBar(qint32 v) {
    consulta_.AlignCommandBar = v;
    Q_EMIT PropiedadCambiada(QStringLiteral("AlignCommandBar"));
}

void VlDbGrid::setAlignFilterBar(qint32 v) {
    consulta_.AlignFilterBar = v;
    Q_EMIT PropiedadCambiada(QStringLiteral("AlignFilterBar"));
}

void VlDbGrid::setPageSize(qint32 v) {
    consulta_.PageSize = v;
    Q_EMIT PropiedadCambiada(QStringLiteral("PageSize"));
}

void VlDbGrid::setAnchoColFijo(bool v) {
    consulta_.AnchoColFijo = v;
    Q_EMIT PropiedadCambiada(QStringLiteral("AnchoColFijo"));
}

void VlDbGrid::setCamposSel(const QString& v) {
    consulta_.CamposSel = v;
    // The flat selected list is derived from CamposSel, so it is dropped here rather than kept
    // from the old text.
    consulta_.listaPlanaSel.clear();
    Q_EMIT PropiedadCambiada(QStringLiteral("CamposSel"));
}

void VlDbGrid::setCampos(const QString& v) {
    consulta_.Campos = v;
    Q_EMIT PropiedadCambiada(QStringLiteral("Campos"));
}

void VlDbGrid::setOrdinalSel(const QString& v) {
    consulta_.OrdinalSel = v;
    Q_EMIT PropiedadCambiada(QStringLiteral("OrdinalSel"));
}

void VlDbGrid::setColumnas(bool v) {
    consulta_.Columnas = v;
    Q_EMIT PropiedadCambiada(QStringLiteral("Columnas"));
}

void VlDbGrid::setOcultarOrdenar(bool v) {
    consulta_.OcultarOrdenar = v;
    Q_EMIT PropiedadCambiada(QStringLiteral("OcultarOrdenar"));
}

void VlDbGrid::setOrderBy(const QString& v) {
    consulta_.OrderBy = v;
    Q_EMIT PropiedadCambiada(QStringLiteral("OrderBy"));
}

void VlDbGrid::setOrdenSent(int v) {
    consulta_.OrdenSent = v;
    Q_EMIT PropiedadCambiada(QStringLiteral("OrdenSent"));
}

void VlDbGrid::setFormatDate(int v) {
    consulta_.FormatDate = v;
    Q_EMIT PropiedadCambiada(QStringLiteral("FormatDate"));
}

// ---------------------------------------------------------------- stored design

void VlDbGrid::InitProperties() {
    consulta_.setSQL(QString());
    consulta_.PrimaryKey = QStringLiteral("ID");
    // Find and Order go through their setters so that the menus show these defaults.
    setFind(2);
    setOrder(1);
    consulta_.AlignCommandBar = 2;
    consulta_.AlignFilterBar = 1;
    // PageSize is 4000 here, but ReadProperties falls back to 5 when no value is stored, and
    // CboRegistros_Enter accepts at most 2000 typed.
    consulta_.PageSize = 4000;
    // AnchoColFijo is false here, but ReadProperties reads a missing entry as true.
    consulta_.AnchoColFijo = false;
    consulta_.CamposSel.clear();
    consulta_.Campos.clear();
    consulta_.OrdinalSel.clear();
    consulta_.Columnas = false;
    consulta_.OcultarOrdenar = false;
    consulta_.OrderBy.clear();
    consulta_.OrdenSent = 0;
    consulta_.FormatDate = 103;
}

void VlDbGrid::ReadProperties(QSettings& b) {
    // A missing key gives the default passed in.
    auto leer = [&](const char* nombre, const QVariant& defecto) {
        return b.value(QLatin1String(nombre), defecto);
    };
    // each property on its own: one bad value never stops the rest
    auto paso = [](auto f) {
        try {
            f();
        } catch (...) {
        }
    };
    // the stored text already carries the setter's blank
    paso([&] {
        QString s = leer("SQL", QString()).toString();
        // Only one trailing blank is removed, so a text stored with two blanks at its end keeps
        // one.
        if (s.endsWith(u' ')) s.chop(1);
        consulta_.setSQL(s);
    });
    paso([&] { consulta_.PrimaryKey = leer("PrimaryKey", QStringLiteral("ID")).toString(); });
    paso([&] { consulta_.AlignCommandBar = leer("AlignCommandBar", 2).toInt(); });
    paso([&] { consulta_.AlignFilterBar = leer("AlignFilterBar", 1).toInt(); });
    // WriteProperties always stores PageSize, so the fallback of 5 applies only to a design saved
    // without this entry.
    paso([&] { consulta_.PageSize = leer("PageSize", 5).toInt(); });
    paso([&] { consulta_.AnchoColFijo = leer("AnchoColFijo", true).toBool(); });
    paso([&] { consulta_.CamposSel = leer("CamposSel", QString()).toString(); });
    paso([&] { consulta_.Campos = leer("Campos", QString()).toString(); });
    paso([&] { consulta_.OrdinalSel = leer("OrdinalSel", QString()).toString(); });
    // A stored value outside 1–2 makes setFind throw; paso catches it and moves on to the next
    // property.
    paso([&] { setFind(leer("Find", 2).toInt()); });
    paso([&] { setOrder(leer("Order", 1).toInt()); });
    paso([&] {
        // Columnas changes only when its key is present; otherwise it keeps the value it already
        // had.
        if (b.contains(QStringLiteral("Columnas"))) setColumnas(b.value(QStringLiteral("Columnas")).toBool());
    });
    paso([&] { setOrderBy(leer("OrderBy", QString()).toString()); });
    paso([&] { setOrdenSent(leer("OrdenSent", 0).toInt()); });
    paso([&] { setFormatDate(leer("FormatDate", 103).toInt()); });
}

void VlDbGrid::WriteProperties(QSettings& b) const {
    auto escribir = [&](const char* nombre, const QVariant& valor, const QVariant& defecto = QVariant()) {
        const QString k = QLatin1String(nombre);
        // Only calls that pass a default can remove their key, and ReadProperties uses the same
        // default for these four, so a Find of 2 is not stored and reads back as 2.
        if (defecto.isValid() && valor == defecto)
            b.remove(k);
        else
            b.setValue(k, valor);
    };
    // Entries with no third argument are always stored, even when they are empty, 0 or false.
    escribir("SQL", consulta_.SQL());
    escribir("PrimaryKey", consulta_.PrimaryKey);
    escribir("Find", consulta_.Find, 2);
    escribir("Order", consulta_.Order, 1);
    escribir("AlignCommandBar", consulta_.AlignCommandBar, 2);
    escribir("AlignFilterBar", consulta_.AlignFilterBar, 1);
    escribir("PageSize", consulta_.PageSize);
    escribir("AnchoColFijo", consulta_.AnchoColFijo);
    escribir("CamposSel", consulta_.CamposSel);
    escribir("Campos", consulta_.Campos);
    escribir("OrdinalSel", consulta_.OrdinalSel);
    escribir("Columnas", consulta_.Columnas);
    escribir("OcultarOrdenar", consulta_.OcultarOrdenar);
    escribir("OrderBy", consulta_.OrderBy);
    escribir("OrdenSent", consulta_.OrdenSent);
    escribir("FormatDate", consulta_.FormatDate);
}

// ---------------------------------------------------------------- layout

void VlDbGrid::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    const int H = height(), W = width();
    const int sb = ui->StatusBar1->sizeHint().height();
    // The status bar takes the bottom strip at full width, and everything else is sized against
    // the space left above it.
    ui->StatusBar1->setGeometry(0, H - sb, W, sb);
    // The grid leaves px(1000) of height for the two bars and px(100) of width; both are clamped
    // at 0 for a control smaller than that.
    const int altoGrilla = std::max(0, H - px(1000) - sb), anchoGrilla = std::max(0, W - px(100));
    switch (consulta_.AlignCommandBar) {
    // Value 1 puts the command bar at the top (y = 0) and moves the grid just under it; the bar's
    // x stays where the form placed it.
    case 1:
        MsFlexGrid->resize(anchoGrilla, altoGrilla);
        ui->FrmComandos->setGeometry(ui->FrmComandos->x(), 0, anchoGrilla, ui->FrmComandos->height());
        MsFlexGrid->move(MsFlexGrid->x(), ui->FrmComandos->height());
        break;
    // Values 0, 2, 3 and 4 put the command bar at y = grid height + px(400); any other value moves
    // nothing and leaves the grid at its old size.
    case 0:
    case 2:
    case 3:
    case 4:
        MsFlexGrid->resize(anchoGrilla, altoGrilla);
        ui->FrmComandos->setGeometry(ui->FrmComandos->x(), altoGrilla + px(400), anchoGrilla,
                                     ui->FrmComandos->height());
        break;
    default:
        break;
    }
    switch (consulta_.AlignFilterBar) {
    // Value 2 puts the filter bar at y = grid height + px(600); values 0, 1, 3 and 4 only give it
    // the grid's width and keep the form's position.
    case 2:
        MsFlexGrid->resize(anchoGrilla, altoGrilla);
        ui->FrmFiltros->setGeometry(ui->FrmFiltros->x(), altoGrilla + px(600), anchoGrilla,
                                    ui->FrmFiltros->height());
        break;
    case 0:
    case 1:
    case 3:
    case 4:
        MsFlexGrid->resize(anchoGrilla, altoGrilla);
        ui->FrmFiltros->resize(anchoGrilla, ui->FrmFiltros->height());
        break;
    default:
        break;
    }
    // This runs after the filter frame has its new width, which acomodarFiltros measures against.
    acomodarFiltros();
    // The progress bar sits px(100) from the right edge and px(60) into the status bar's strip;
    // CmdCancel sits one bar width plus px(100) to its left.
    ui->Pbar->move(W - ui->Pbar->width() - px(100), ui->StatusBar1->y() + px(60));
    ui->CmdCancel->move(ui->Pbar->x() - (ui->Pbar->width() + px(100)), ui->Pbar->y());
    // Both are raised above the status bar, which occupies the same strip.
    ui->Pbar->raise();
    ui->CmdCancel->raise();
}

// The filter bar in the width it has: the toolbar keeps every button whole (one pushed into
// the overflow menu loses its caption); the search box, the column box and the rows box give
// up width first, in that order, down to what still shows their contents.
void VlDbGrid::acomodarFiltros() {
    // The toolbar always gets its full hinted width; only the three boxes shrink.
    const int barra = ui->Toolbar1->sizeHint().width();
    // These are the preferred widths, in pixels, of the rows box, the column box and the search
    // box.
    int registros = 86, columna = 150, buscar = 170;
    // falta is how many pixels the row is wider than the frame: the boxes, Label2, the gaps of 8,
    // 2, 6 and 6, and a 2-pixel end margin. It is negative when the row fits.
    int falta = ui->CboRegistros->x() + registros + 8 + ui->Label2->width() + 2 + columna + 6 + buscar + 6 +
                barra + 2 - ui->FrmFiltros->width();
    // Example: with falta = 200, buscar gives 134 (170 → 36), columna gives 66 (150 → 84) and
    // registros gives nothing. At most 134 + 74 + 10 = 218 pixels can be freed; beyond that the
    // row still overflows.
    for (auto [ancho, minimo] : {std::pair{&buscar, 36}, {&columna, 76}, {&registros, 76}}) {
        const int cede = std::clamp(falta, 0, *ancho - minimo);
        *ancho -= cede;
        falta -= cede;
    }
    // Each child is placed right after the previous one with the same gaps that falta counted, so
    // the widths and the positions agree.
    ui->CboRegistros->resize(registros, ui->CboRegistros->height());
    ui->Label2->move(ui->CboRegistros->x() + registros + 8, ui->Label2->y());
    ui->CboFiltroCampo->setGeometry(ui->Label2->x() + ui->Label2->width() + 2, ui->CboFiltroCampo->y(),
                                    columna, ui->CboFiltroCampo->height());
    ui->txtBuscar->setGeometry(ui->CboFiltroCampo->x() + columna + 6, ui->txtBuscar->y(), buscar,
                               ui->txtBuscar->height());
    ui->Toolbar1->setGeometry(ui->txtBuscar->x() + buscar + 6, ui->Toolbar1->y(), barra,
                              ui->Toolbar1->height());
}

void VlDbGrid::Inicializa() {
    // The grid is emptied and the editor hidden, and the control stays disabled until LoadVlDBGrid
    // runs.
    MsFlexGrid->Modelo()->Limpiar();
    setEnabled(false);
    txtEdit->clear();
    txtEdit->hide();
    consulta_.OrdenSent = 3;
}

QString VlDbGrid::EquiCampo(const QString& campo, bool Equivalencia) const {
    // The answer comes from the engine's column pairs in consulta_.pares, with Equivalencia passed
    // on as given.
    return SentenciasGrilla::EquiCampo(consulta_.pares, campo, Equivalencia);
}
