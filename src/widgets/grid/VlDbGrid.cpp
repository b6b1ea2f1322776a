#include "VlDbGrid.h"

#include "DB_Dll.h"
#include "ErrorVB.h"
#include "RejillaFlex.h"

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
    return (twips + RejillaFlex::kTwipsPorPixel / 2) / RejillaFlex::kTwipsPorPixel;
}

// The picture buttons draw a plain sign: it shows under every skin and platform style.
QToolButton* botonImagen(QWidget* padre, const char* nombre, const QString& signo, const QString& consejo) {
    auto* b = new QToolButton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setText(signo);
    b->setToolTip(consejo);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QAction* accion(QMenu* menu, const QString& texto, const char* clave) {
    QAction* a = menu->addAction(texto);
    a->setObjectName(QLatin1String(clave));
    return a;
}

} // namespace

VlDbGrid::VlDbGrid(QWidget* padre) : QWidget(padre) {
    construir();
    // creation: page 1, no choice, an empty rows box, disabled until loaded
    motor_.PaginaActual = 1;
    motor_.CamposSel.clear();
    CboRegistros->setEditText(QString());
    motor_.procesarEventos = [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); };
    setEnabled(false);
    InitProperties();
}

VlDbGrid::~VlDbGrid() {
    // the children outlive the control's members while they close: a box losing the focus
    // then must not start a load on what is already gone
    for (QObject* hijo : findChildren<QObject*>())
        hijo->disconnect(this);
}

void VlDbGrid::construir() {
    setObjectName(QStringLiteral("VlDbGrid"));
    MsFlexGrid = new RejillaFlex(this);
    txtEdit = new QLineEdit(MsFlexGrid->viewport());
    txtEdit->setObjectName(QStringLiteral("txtEdit1"));
    txtEdit->hide();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    panelOrden_ = new QLabel(StatusBar1);
    panelOrden_->setObjectName(QStringLiteral("Panel1"));
    StatusBar1->addWidget(panelOrden_, 1);
    // the searches that narrow the list, so that adding up searches is never a surprise
    panelFiltro_ = new QLabel(StatusBar1);
    panelFiltro_->setObjectName(QStringLiteral("Panel2"));
    StatusBar1->addWidget(panelFiltro_, 2);
    Pbar = new QProgressBar(this);
    Pbar->setObjectName(QStringLiteral("Pbar"));
    Pbar->setRange(0, 100);
    Pbar->setValue(0);
    Pbar->setTextVisible(false);
    Pbar->resize(px(2000), px(240));
    CmdCancel = new QPushButton(QStringLiteral("Cancelar carga..."), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    CmdCancel->resize(px(2000), px(240));
    CmdCancel->hide();

    FrmFiltros = new QFrame(this);
    FrmFiltros->setObjectName(QStringLiteral("FrmFiltros"));
    FrmFiltros->setGeometry(0, 0, px(12000), px(400));
    Label1 = new QLabel(QStringLiteral("Registros:"), FrmFiltros);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(4, 4, 62, 20);
    CboRegistros = new QComboBox(FrmFiltros);
    CboRegistros->setObjectName(QStringLiteral("CboRegistros"));
    CboRegistros->setEditable(true);
    CboRegistros->setInsertPolicy(QComboBox::NoInsert);
    CboRegistros->addItems(
        {"5", "10", "15", "20", "25", "30", "35", "40", "45", "50", "100", "500", "1000", "2000"});
    CboRegistros->setGeometry(68, 2, 86, 23);
    Label2 = new QLabel(QStringLiteral("Buscar por:"), FrmFiltros);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(162, 4, 70, 20);
    CboFiltroCampo = new QComboBox(FrmFiltros);
    CboFiltroCampo->setObjectName(QStringLiteral("CboFiltroCampo"));
    CboFiltroCampo->setGeometry(234, 2, 150, 23);
    txtBuscar = new QLineEdit(FrmFiltros);
    txtBuscar->setObjectName(QStringLiteral("txtBuscar"));
    txtBuscar->setGeometry(390, 2, 170, 23);
    Toolbar1 = new QToolBar(FrmFiltros);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    Toolbar1->setGeometry(566, 0, 440, 27);
    // the skins' wide button padding would push the last buttons out of a narrow window
    Toolbar1->setStyleSheet(
        QStringLiteral("QToolBar#Toolbar1 QToolButton { padding: 2px 6px; } "
                       "QToolBar#Toolbar1 QToolButton[popupMode=\"1\"] { padding-right: 20px; }"));
    botonBuscar_ = new QToolButton(Toolbar1);
    botonBuscar_->setObjectName(QStringLiteral("BUSCAR"));
    botonBuscar_->setText(QStringLiteral("Buscar"));
    botonBuscar_->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menuBuscar = new QMenu(botonBuscar_);
    accion(menuBuscar, QStringLiteral("  Buscar en Página Actual"), "ActualPage");
    accion(menuBuscar, QStringLiteral("  Buscar en todas las Páginas"), "AllPage");
    botonBuscar_->setMenu(menuBuscar);
    Toolbar1->addWidget(botonBuscar_);
    QAction* actualizar = Toolbar1->addAction(QStringLiteral("Actualizar"));
    actualizar->setObjectName(QStringLiteral("ACTUALIZAR"));
    QAction* ajustar = Toolbar1->addAction(QStringLiteral("Ajustar Columnas"));
    ajustar->setObjectName(QStringLiteral("AJUSTACOL"));
    QAction* excel = Toolbar1->addAction(QStringLiteral("Exportar a Excel"));
    excel->setObjectName(QStringLiteral("Excel"));

    FrmComandos = new QFrame(this);
    FrmComandos->setObjectName(QStringLiteral("FrmComandos"));
    FrmComandos->setGeometry(0, 0, px(12000), px(600));
    // the picture buttons are small: a skin's wide button padding would hide their signs
    FrmComandos->setStyleSheet(QStringLiteral("QToolButton { padding: 1px 2px; }"));
    lblPagSelect = new QLabel(QStringLiteral("Página:"), FrmComandos);
    lblPagSelect->setObjectName(QStringLiteral("lblPagSelect"));
    lblPagSelect->setGeometry(4, 10, 48, 20);
    cboPagSelect = new QComboBox(FrmComandos);
    cboPagSelect->setObjectName(QStringLiteral("cboPagSelect"));
    cboPagSelect->setGeometry(54, 8, 80, 23);
    cmdColumnas = new QPushButton(QStringLiteral("Columnas"), FrmComandos);
    cmdColumnas->setObjectName(QStringLiteral("cmdColumnas"));
    cmdColumnas->setGeometry(140, 7, 90, 26);
    cmdColumnas->hide();
    cmdPrimero =
        botonImagen(FrmComandos, "cmdPrimero", QStringLiteral("|<"), QStringLiteral("Primer Página"));
    cmdAnterior =
        botonImagen(FrmComandos, "cmdAnterior", QStringLiteral("<"), QStringLiteral("Página Anterior"));
    cmdSiguiente =
        botonImagen(FrmComandos, "cmdSiguiente", QStringLiteral(">"), QStringLiteral("Página Siguiente"));
    cmdUltimo = botonImagen(FrmComandos, "cmdUltimo", QStringLiteral(">|"), QStringLiteral("Última Página"));
    int x = 236;
    for (QToolButton* b : {cmdPrimero, cmdAnterior, cmdSiguiente, cmdUltimo}) {
        b->setGeometry(x, 6, 30, 28);
        x += 32;
    }
    lblPaginas = new QLabel(QStringLiteral("        Página        1 de 2"), FrmComandos);
    lblPaginas->setObjectName(QStringLiteral("lblPaginas"));
    lblPaginas->setGeometry(x + 4, 10, 200, 20);
    Toolbar2 = new QToolBar(FrmComandos);
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    Toolbar2->setGeometry(x + 210, 4, 70, 32);
    botonOrden_ = new QToolButton(Toolbar2);
    botonOrden_->setObjectName(QStringLiteral("Orden"));
    botonOrden_->setText(QStringLiteral("Orden"));
    botonOrden_->setToolTip(QStringLiteral("Opciones de Ordenamiento"));
    botonOrden_->setPopupMode(QToolButton::InstantPopup);
    auto* menuOrden = new QMenu(botonOrden_);
    accion(menuOrden, QStringLiteral("  Ordemaniento Individual"), "ActualPage");
    accion(menuOrden, QStringLiteral("  Ordenamiento Múltiple"), "AllPage");
    botonOrden_->setMenu(menuOrden);
    Toolbar2->addWidget(botonOrden_);
    ImgOrdenN = botonImagen(FrmComandos, "ImgOrdenN", QStringLiteral("N"), QStringLiteral("Orden Natural"));
    ImgOrdenAsc =
        botonImagen(FrmComandos, "ImgOrdenAsc", QStringLiteral("A-Z"), QStringLiteral("Orden Ascendente"));
    ImgOrdenDesc =
        botonImagen(FrmComandos, "ImgOrdenDesc", QStringLiteral("Z-A"), QStringLiteral("Orden Descendente"));
    x += 284;
    for (QToolButton* b : {ImgOrdenN, ImgOrdenAsc, ImgOrdenDesc}) {
        b->setGeometry(x, 8, 34, 24);
        x += 36;
    }
    MsFlexGrid->move(0, FrmFiltros->height());

    // ---- wiring: each child's notification to its handler ----
    connect(CmdCancel, &QPushButton::clicked, this, [this] { motor_.cancelar = true; });
    connect(botonBuscar_, &QToolButton::clicked, this, &VlDbGrid::BuscarTexto);
    connect(menuBuscar, &QMenu::triggered, this, [this, menuBuscar](QAction* a) {
        elegirMenu(botonBuscar_, menuBuscar->actions().indexOf(a) + 1);
    });
    connect(menuOrden, &QMenu::triggered, this,
            [this, menuOrden](QAction* a) { elegirMenu(botonOrden_, menuOrden->actions().indexOf(a) + 1); });
    connect(actualizar, &QAction::triggered, this, [this] {
        motor_.QuitarFiltro();
        motor_.total = 0;
        motor_.cancelar = false;
        CargarPaginas();
    });
    connect(ajustar, &QAction::triggered, this, [this] {
        AjustarColumnas();
        Q_EMIT ColumnasAjustadas();
    });
    connect(excel, &QAction::triggered, this, &VlDbGrid::ExportarExcel);
    connect(txtBuscar, &QLineEdit::returnPressed, this, &VlDbGrid::BuscarTexto);
    connect(cboPagSelect, &QComboBox::activated, this, [this] { cboPagSelect_Click(); });
    connect(cmdPrimero, &QToolButton::clicked, this, [this] {
        if (motor_.PaginaActual >= 2) {
            motor_.PaginaActual = 1;
            MostrarPagina();
        }
    });
    connect(cmdAnterior, &QToolButton::clicked, this, [this] {
        if (motor_.PaginaActual >= 2) {
            --motor_.PaginaActual;
            MostrarPagina();
        }
    });
    connect(cmdSiguiente, &QToolButton::clicked, this, [this] {
        if (motor_.PaginaActual < motor_.UltimaPagina) {
            ++motor_.PaginaActual;
            MostrarPagina();
        }
    });
    connect(cmdUltimo, &QToolButton::clicked, this, [this] {
        if (motor_.PaginaActual < motor_.UltimaPagina) {
            motor_.PaginaActual = motor_.UltimaPagina;
            MostrarPagina();
        }
    });
    connect(cmdColumnas, &QPushButton::clicked, this, &VlDbGrid::cmdColumnas_Click);
    connect(ImgOrdenN, &QToolButton::clicked, this, &VlDbGrid::ImgOrdenN_Click);
    connect(ImgOrdenAsc, &QToolButton::clicked, this, &VlDbGrid::ImgOrdenAsc_Click);
    connect(ImgOrdenDesc, &QToolButton::clicked, this, &VlDbGrid::ImgOrdenDesc_Click);
    connect(CboRegistros, &QComboBox::activated, this, [this](int i) {
        motor_.PageSize = CboRegistros->itemText(i).toInt();
        motor_.cancelar = false;
        CargarPaginas();
    });
    CboRegistros->lineEdit()->installEventFilter(this);
    MsFlexGrid->installEventFilter(this);
    MsFlexGrid->viewport()->installEventFilter(this);
    txtEdit->installEventFilter(this);
    connect(MsFlexGrid, &QTableView::clicked, this, [this] {
        if (pPintaFilaSel) {
            MsFlexGrid->setCellBackColor(MsFlexGrid->Row(), MsFlexGrid->Col(), QColor(0, 255, 255));
            MsFlexGrid->setCellFontBold(MsFlexGrid->Row(), MsFlexGrid->Col(), true);
        }
        Q_EMIT MsFlexGridClick();
    });
    connect(MsFlexGrid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int seccion) { encabezadoClic(seccion + 1); });
    connect(MsFlexGrid, &QTableView::doubleClicked, this, [this] { Q_EMIT MsFlexGridDblClick(); });
    connect(txtEdit, &QLineEdit::textChanged, this, [this] { Q_EMIT txtEditChange(); });
    // the selection model is replaced with the model; currentChanged keeps the same model for life
    connect(MsFlexGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& actual, const QModelIndex& anterior) {
                if (anterior.isValid()) salirCelda(anterior.row() + 1, anterior.column() + 1);
                if (actual.isValid()) entrarCelda();
                Q_EMIT MSFlexGridRowColChange();
            });
}

// ---------------------------------------------------------------- properties

void VlDbGrid::setConString(const QString& valor) {
    DB_Dll& c = motor_.Conexion();
    if (c.gOpenFlag) {
        const QString base = c.gDBName; // the open connection's database; nothing changes
        Q_UNUSED(base);
    } else {
        c.OpenServerADODB(false, 3, valor, true, true);
    }
    Q_EMIT PropiedadCambiada(QStringLiteral("ConString"));
}

void VlDbGrid::setSQL(const QString& v) {
    motor_.setSQL(v);
    Q_EMIT PropiedadCambiada(QStringLiteral("SQL"));
}

void VlDbGrid::setPrimaryKey(const QString& v) {
    motor_.PrimaryKey = v;
    Q_EMIT PropiedadCambiada(QStringLiteral("PrimaryKey"));
}

void VlDbGrid::marcarMenu(QToolButton* boton, int v) {
    const QList<QAction*> items = boton->menu()->actions();
    if (v < 1 || v > items.size())
        throw ErrorVB(35600, QStringLiteral("Index out of bounds"), QStringLiteral("VlDbGrid"));
    auto limpio = [](const QString& t) { return QString(t.trimmed()).remove(QStringLiteral("» ")); };
    items[v - 1]->setText(QStringLiteral("» ") + limpio(items[v - 1]->text()));
    QAction* otro = items[v == 1 ? 1 : 0];
    otro->setText(limpio(otro->text()));
}

void VlDbGrid::setFind(int v) {
    motor_.Find = v;
    marcarMenu(botonBuscar_, v);
    Q_EMIT PropiedadCambiada(QStringLiteral("Find"));
}

void VlDbGrid::setOrder(int v) {
    motor_.Order = v;
    marcarMenu(botonOrden_, v);
    Q_EMIT PropiedadCambiada(QStringLiteral("Order"));
}

// The menus' own choice: the chosen item gets its mark, the other gets its blanks back.
void VlDbGrid::elegirMenu(QToolButton* boton, int i) {
    const QList<QAction*> items = boton->menu()->actions();
    if (i < 1 || i > 2 || items.size() < 2) return;
    QAction* elegido = items[i - 1];
    if (!elegido->text().contains(u'»')) elegido->setText(QStringLiteral("» ") + elegido->text().trimmed());
    QAction* otro = items[i == 1 ? 1 : 0];
    otro->setText(QString(otro->text()).replace(QStringLiteral("» "), QStringLiteral("  ")));
    (boton == botonBuscar_ ? motor_.Find : motor_.Order) = i;
}

void VlDbGrid::setAlignCommandBar(qint32 v) {
    motor_.AlignCommandBar = v;
    Q_EMIT PropiedadCambiada(QStringLiteral("AlignCommandBar"));
}

void VlDbGrid::setAlignFilterBar(qint32 v) {
    motor_.AlignFilterBar = v;
    Q_EMIT PropiedadCambiada(QStringLiteral("AlignFilterBar"));
}

void VlDbGrid::setPageSize(qint32 v) {
    motor_.PageSize = v;
    Q_EMIT PropiedadCambiada(QStringLiteral("PageSize"));
}

void VlDbGrid::setAnchoColFijo(bool v) {
    motor_.AnchoColFijo = v;
    Q_EMIT PropiedadCambiada(QStringLiteral("AnchoColFijo"));
}

void VlDbGrid::setCamposSel(const QString& v) {
    motor_.CamposSel = v;
    motor_.listaPlanaSel.clear();
    Q_EMIT PropiedadCambiada(QStringLiteral("CamposSel"));
}

void VlDbGrid::setCampos(const QString& v) {
    motor_.Campos = v;
    Q_EMIT PropiedadCambiada(QStringLiteral("Campos"));
}

void VlDbGrid::setOrdinalSel(const QString& v) {
    motor_.OrdinalSel = v;
    Q_EMIT PropiedadCambiada(QStringLiteral("OrdinalSel"));
}

void VlDbGrid::setColumnas(bool v) {
    motor_.Columnas = v;
    Q_EMIT PropiedadCambiada(QStringLiteral("Columnas"));
}

void VlDbGrid::setOcultarOrdenar(bool v) {
    motor_.OcultarOrdenar = v;
    Q_EMIT PropiedadCambiada(QStringLiteral("OcultarOrdenar"));
}

void VlDbGrid::setOrderBy(const QString& v) {
    motor_.OrderBy = v;
    Q_EMIT PropiedadCambiada(QStringLiteral("OrderBy"));
}

void VlDbGrid::setOrdenSent(int v) {
    motor_.OrdenSent = v;
    Q_EMIT PropiedadCambiada(QStringLiteral("OrdenSent"));
}

void VlDbGrid::setFormatDate(int v) {
    motor_.FormatDate = v;
    Q_EMIT PropiedadCambiada(QStringLiteral("FormatDate"));
}

// ---------------------------------------------------------------- stored design

void VlDbGrid::InitProperties() {
    motor_.setSQL(QString());
    motor_.PrimaryKey = QStringLiteral("ID");
    setFind(2);
    setOrder(1);
    motor_.AlignCommandBar = 2;
    motor_.AlignFilterBar = 1;
    motor_.PageSize = 4000;
    motor_.AnchoColFijo = false;
    motor_.CamposSel.clear();
    motor_.Campos.clear();
    motor_.OrdinalSel.clear();
    motor_.Columnas = false;
    motor_.OcultarOrdenar = false;
    motor_.OrderBy.clear();
    motor_.OrdenSent = 0;
    motor_.FormatDate = 103;
}

void VlDbGrid::ReadProperties(QSettings& b) {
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
        if (s.endsWith(u' ')) s.chop(1);
        motor_.setSQL(s);
    });
    paso([&] { motor_.PrimaryKey = leer("PrimaryKey", QStringLiteral("ID")).toString(); });
    paso([&] { motor_.AlignCommandBar = leer("AlignCommandBar", 2).toInt(); });
    paso([&] { motor_.AlignFilterBar = leer("AlignFilterBar", 1).toInt(); });
    paso([&] { motor_.PageSize = leer("PageSize", 5).toInt(); });
    paso([&] { motor_.AnchoColFijo = leer("AnchoColFijo", true).toBool(); });
    paso([&] { motor_.CamposSel = leer("CamposSel", QString()).toString(); });
    paso([&] { motor_.Campos = leer("Campos", QString()).toString(); });
    paso([&] { motor_.OrdinalSel = leer("OrdinalSel", QString()).toString(); });
    paso([&] { setFind(leer("Find", 2).toInt()); });
    paso([&] { setOrder(leer("Order", 1).toInt()); });
    paso([&] {
        if (b.contains(QStringLiteral("Columnas"))) setColumnas(b.value(QStringLiteral("Columnas")).toBool());
    });
    paso([&] { setOrderBy(leer("OrderBy", QString()).toString()); });
    paso([&] { setOrdenSent(leer("OrdenSent", 0).toInt()); });
    paso([&] { setFormatDate(leer("FormatDate", 103).toInt()); });
}

void VlDbGrid::WriteProperties(QSettings& b) const {
    auto escribir = [&](const char* nombre, const QVariant& valor, const QVariant& defecto = QVariant()) {
        const QString k = QLatin1String(nombre);
        if (defecto.isValid() && valor == defecto)
            b.remove(k);
        else
            b.setValue(k, valor);
    };
    escribir("SQL", motor_.SQL());
    escribir("PrimaryKey", motor_.PrimaryKey);
    escribir("Find", motor_.Find, 2);
    escribir("Order", motor_.Order, 1);
    escribir("AlignCommandBar", motor_.AlignCommandBar, 2);
    escribir("AlignFilterBar", motor_.AlignFilterBar, 1);
    escribir("PageSize", motor_.PageSize);
    escribir("AnchoColFijo", motor_.AnchoColFijo);
    escribir("CamposSel", motor_.CamposSel);
    escribir("Campos", motor_.Campos);
    escribir("OrdinalSel", motor_.OrdinalSel);
    escribir("Columnas", motor_.Columnas);
    escribir("OcultarOrdenar", motor_.OcultarOrdenar);
    escribir("OrderBy", motor_.OrderBy);
    escribir("OrdenSent", motor_.OrdenSent);
    escribir("FormatDate", motor_.FormatDate);
}

// ---------------------------------------------------------------- layout

void VlDbGrid::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    const int H = height(), W = width();
    const int sb = StatusBar1->sizeHint().height();
    StatusBar1->setGeometry(0, H - sb, W, sb);
    const int altoGrilla = std::max(0, H - px(1000) - sb), anchoGrilla = std::max(0, W - px(100));
    switch (motor_.AlignCommandBar) {
    case 1:
        MsFlexGrid->resize(anchoGrilla, altoGrilla);
        FrmComandos->setGeometry(FrmComandos->x(), 0, anchoGrilla, FrmComandos->height());
        MsFlexGrid->move(MsFlexGrid->x(), FrmComandos->height());
        break;
    case 0:
    case 2:
    case 3:
    case 4:
        MsFlexGrid->resize(anchoGrilla, altoGrilla);
        FrmComandos->setGeometry(FrmComandos->x(), altoGrilla + px(400), anchoGrilla, FrmComandos->height());
        break;
    default:
        break;
    }
    switch (motor_.AlignFilterBar) {
    case 2:
        MsFlexGrid->resize(anchoGrilla, altoGrilla);
        FrmFiltros->setGeometry(FrmFiltros->x(), altoGrilla + px(600), anchoGrilla, FrmFiltros->height());
        break;
    case 0:
    case 1:
    case 3:
    case 4:
        MsFlexGrid->resize(anchoGrilla, altoGrilla);
        FrmFiltros->resize(anchoGrilla, FrmFiltros->height());
        break;
    default:
        break;
    }
    acomodarFiltros();
    Pbar->move(W - Pbar->width() - px(100), StatusBar1->y() + px(60));
    CmdCancel->move(Pbar->x() - (Pbar->width() + px(100)), Pbar->y());
    Pbar->raise();
    CmdCancel->raise();
}

// The filter bar in the width it has: the toolbar keeps every button whole (one pushed into
// the overflow menu loses its caption); the search box, the column box and the rows box give
// up width first, in that order, down to what still shows their contents.
void VlDbGrid::acomodarFiltros() {
    const int barra = Toolbar1->sizeHint().width();
    int registros = 86, columna = 150, buscar = 170;
    int falta = CboRegistros->x() + registros + 8 + Label2->width() + 2 + columna + 6 + buscar + 6 + barra +
                2 - FrmFiltros->width();
    for (auto [ancho, minimo] : {std::pair{&buscar, 36}, {&columna, 76}, {&registros, 76}}) {
        const int cede = std::clamp(falta, 0, *ancho - minimo);
        *ancho -= cede;
        falta -= cede;
    }
    CboRegistros->resize(registros, CboRegistros->height());
    Label2->move(CboRegistros->x() + registros + 8, Label2->y());
    CboFiltroCampo->setGeometry(Label2->x() + Label2->width() + 2, CboFiltroCampo->y(), columna,
                                CboFiltroCampo->height());
    txtBuscar->setGeometry(CboFiltroCampo->x() + columna + 6, txtBuscar->y(), buscar, txtBuscar->height());
    Toolbar1->setGeometry(txtBuscar->x() + buscar + 6, Toolbar1->y(), barra, Toolbar1->height());
}

void VlDbGrid::Inicializa() {
    MsFlexGrid->Modelo()->Limpiar();
    setEnabled(false);
    txtEdit->clear();
    txtEdit->hide();
    motor_.OrdenSent = 3;
}

QString VlDbGrid::EquiCampo(const QString& campo, bool Equivalencia) const {
    return SentenciasGrilla::EquiCampo(motor_.pares, campo, Equivalencia);
}
