#include "FrmBONOSGrid.h"

#include "ConsultaVales.h"
#include "FrmPrintChequeras.h"
#include "GestorPieles.h"
#include "PendientesVentana.h"
#include "Pieles.h"
#include "RejillaFlex.h"
#include "VestirVentana.h"
#include "VlDbGrid.h"
#include "frmV_MV_ZEDRA.h"
#include "ui_FrmBONOSGrid.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStatusBar>

FrmBONOSGrid::FrmBONOSGrid(QWidget* parent) : QMainWindow(parent), ui(new Ui::FrmBONOSGrid) {
    ui->setupUi(this);
    // the session is already open (the start-up ran before the window)
    auto* piel = new GestorPieles(this);
    piel->setObjectName(QStringLiteral("SkinFramework1"));
    AplicarSkin(this);
    VestirVentana(this);
    connect(ui->cmdCargar, &QPushButton::clicked, this, &FrmBONOSGrid::cmdCargar);
    connect(ui->cmdEdit, &QPushButton::clicked, this, &FrmBONOSGrid::cmdEdit);
    connect(ui->cmdPrint, &QPushButton::clicked, this, &FrmBONOSGrid::cmdPrint);
    connect(ui->cmdVales, &QPushButton::clicked, this, &FrmBONOSGrid::cmdVales);
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->cmdPendientes, &QPushButton::clicked, this, &FrmBONOSGrid::cmdPendientes);
    ui->centralwidget->installEventFilter(this);
    // the window sees the keys before its controls
    ui->VlDbGrid1->MsFlexGrid->installEventFilter(this);
    // the list's design: the operator may choose its columns, kept per user
    ui->VlDbGrid1->setColumnas(true);
    // every page of the list with the annulled checkbooks is shaded, whatever its columns
    connect(ui->VlDbGrid1, &VlDbGrid::PaginaCargada, this, [this] {
        if (lista_.ConAnuladas()) sombrearAnuladas();
    });
    cmdCargar();
}

FrmBONOSGrid::~FrmBONOSGrid() {
    delete ui;
}

VlDbGrid* FrmBONOSGrid::Grilla() const {
    return ui->VlDbGrid1;
}

void FrmBONOSGrid::keyPressEvent(QKeyEvent* evento) {
    switch (evento->key()) {
    case Qt::Key_F1:
        cmdCargar();
        break;
    case Qt::Key_F2:
        cmdEdit();
        break;
    case Qt::Key_F3:
        cmdPrint();
        break;
    case Qt::Key_F4:
        cmdVales();
        break;
    case Qt::Key_F5:
        cmdPendientes();
        break;
    case Qt::Key_Escape:
        close();
        break;
    default:
        QMainWindow::keyPressEvent(evento);
        return;
    }
    evento->accept();
}

bool FrmBONOSGrid::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == ui->centralwidget && evento->type() == QEvent::Resize) acomodar();
    if (objeto == ui->VlDbGrid1->MsFlexGrid && evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(evento)->key();
        if (k == Qt::Key_F1 || k == Qt::Key_F2 || k == Qt::Key_F3 || k == Qt::Key_F4 || k == Qt::Key_F5 ||
            k == Qt::Key_Escape) {
            keyPressEvent(static_cast<QKeyEvent*>(evento));
            return true;
        }
    }
    return QMainWindow::eventFilter(objeto, evento);
}

// The grid takes the window's width less 15 twips and its height less the grid's top and 400 twips,
// where the command buttons sit.
void FrmBONOSGrid::acomodar() {
    const int tw = RejillaFlex::kTwipsPorPixel;
    VlDbGrid* g = ui->VlDbGrid1;
    const int ancho = ui->centralwidget->width(), alto = ui->centralwidget->height();
    g->resize(std::max(0, ancho - (15 + tw / 2) / tw), std::max(0, alto - g->y() - (400 + tw / 2) / tw));
    const int y = g->y() + g->height() + 1;
    for (QWidget* w : {static_cast<QWidget*>(ui->cmdCargar), static_cast<QWidget*>(ui->cmdEdit),
                       static_cast<QWidget*>(ui->cmdPrint), static_cast<QWidget*>(ui->cmdVales),
                       static_cast<QWidget*>(ui->chkAnuladas), static_cast<QWidget*>(ui->cmdSalir),
                       static_cast<QWidget*>(ui->cmdPendientes)})
        w->move(w->x(), y + (w == ui->chkAnuladas ? 2 : 0));
}

void FrmBONOSGrid::cmdCargar() {
    VlDbGrid* g = ui->VlDbGrid1;
    const ListaChequeras::Carga carga = lista_.Cargar(ui->chkAnuladas->isChecked(), g->PageSize());
    g->setPageSize(15);
    g->setSQL(carga.sentencia);
    g->setPageSize(carga.tamano);
    g->LoadVlDBGrid();
}

// The annulled checkbooks in light grey. ANULADO is read from its column when the operator
// chose to see it, otherwise by the rows' keys.
void FrmBONOSGrid::sombrearAnuladas() {
    VlDbGrid* g = ui->VlDbGrid1;
    RejillaFlex* f = g->MsFlexGrid;
    QStringList encabezados;
    for (int c = 0; c < f->Cols(); ++c)
        encabezados << f->TextMatrix(0, c);
    const int columna = ListaChequeras::ColumnaAnulado(encabezados);
    QStringList anulado;
    if (columna > 0) {
        for (int r = 1; r < f->Rows(); ++r)
            anulado << f->TextMatrix(r, columna);
    } else if (const int clave = g->ColumnaClave(); clave > 0) {
        QStringList claves;
        for (int r = 1; r < f->Rows(); ++r)
            claves << f->TextMatrix(r, clave);
        anulado = g->Consulta().ValoresPorClave(QStringLiteral("ANULADO"), claves);
    }
    const int fila = f->Row();
    for (int r = 1; r < f->Rows() && r <= anulado.size(); ++r) {
        f->setRow(r);
        const QColor color =
            ListaChequeras::ComoBooleano(anulado[r - 1]) ? QColor(0xE0, 0xE0, 0xE0) : Qt::white;
        for (int c = 1; c < f->Cols(); ++c)
            f->setCellBackColor(r, c, color);
    }
    f->setRow(fila);
}

// The edit window on the selected checkbook, modally; the list is reloaded whatever was done in it.
void FrmBONOSGrid::cmdEdit() {
    {
        frmV_MV_ZEDRA ventana(this);
        ventana.setlEsModificacion(true);
        RejillaFlex* f = ui->VlDbGrid1->MsFlexGrid;
        // an empty list has no checkbook to offer: the proposed number stays
        if (f->Row() >= 1 && f->Row() < f->Rows())
            ventana.Campo(ventana.IndiceCampo(QStringLiteral("IDBONO")))
                ->setText(f->TextMatrix(f->Row(), 1).trimmed());
        ventana.exec();
    }
    // the operator returns to the list as he left it: its search, page and row
    if (lista_.EnPantalla(ui->chkAnuladas->isChecked()))
        ui->VlDbGrid1->Recargar();
    else
        cmdCargar();
}

// The printing window, modally; released when it is hidden.
void FrmBONOSGrid::cmdPrint() {
    FrmPrintChequeras ventana(this);
    ventana.exec();
}

// The counter's window, modally; receptions change no column of the list, so it is not reloaded.
void FrmBONOSGrid::cmdVales() {
    ConsultaVales ventana(this);
    ventana.exec();
}

// The outstanding vouchers at a date, modally.
void FrmBONOSGrid::cmdPendientes() {
    PendientesVentana ventana(this);
    ventana.exec();
}
