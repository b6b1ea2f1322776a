#include "FrmBONOSGrid.h"

#include "Pieles.h"
#include "PielesMotor.h"
#include "VestirVentana.h"
#include "ui_FrmBONOSGrid.h"

#include <QKeyEvent>
#include <QStatusBar>

FrmBONOSGrid::FrmBONOSGrid(QWidget* parent) : QMainWindow(parent), ui(new Ui::FrmBONOSGrid) {
    ui->setupUi(this);
    auto* piel = new MotorPieles(this);
    piel->setObjectName(QStringLiteral("SkinFramework1"));
    AplicarSkin(this);
    VestirVentana(this);
    connect(ui->cmdCargar, &QPushButton::clicked, this, &FrmBONOSGrid::cmdCargar);
    connect(ui->cmdEdit, &QPushButton::clicked, this, &FrmBONOSGrid::cmdEdit);
    connect(ui->cmdPrint, &QPushButton::clicked, this, &FrmBONOSGrid::cmdPrint);
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
    cmdCargar();
}

FrmBONOSGrid::~FrmBONOSGrid() {
    delete ui;
}

// The window sees the keys before its controls.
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
    case Qt::Key_Escape:
        close();
        break;
    default:
        QMainWindow::keyPressEvent(evento);
        return;
    }
    evento->accept();
}

void FrmBONOSGrid::cmdCargar() {
    statusBar()->showMessage(tr("La lista de chequeras todavía no está disponible."));
}

void FrmBONOSGrid::cmdEdit() {
    statusBar()->showMessage(tr("La ventana de chequeras todavía no está disponible."));
}

void FrmBONOSGrid::cmdPrint() {
    statusBar()->showMessage(tr("La impresión todavía no está disponible."));
}
