/*
 * Runs the column chooser. On each show, the list is rebuilt from gCampos, gCamposSel and gClave
 * through CamposGrilla. "Aplicar" turns the ticked entries, in their list order, back into
 * gCamposSel, gOrdinalSel and gCamposOrden and then accepts. The caller sets those fields before
 * showing the dialog, and reads them and Cancelar after it closes.
 */
#include "FrmCampos.h"

#include "CamposGrilla.h"
#include "ui_FrmCampos.h"

#include <QListWidgetItem>

FrmCampos::FrmCampos(QWidget* padre) : QDialog(padre), ui(new Ui::FrmCampos) {
    ui->setupUi(this);
    connect(ui->CmdAplica, &QPushButton::clicked, this, &FrmCampos::aplicar);
    connect(ui->CmdAll, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < ui->LstLista->count(); ++i)
            ui->LstLista->item(i)->setCheckState(Qt::Checked);
    });
    connect(ui->ImgSube, &QToolButton::clicked, this, [this] { mover(-1); });
    connect(ui->ImgBaja, &QToolButton::clicked, this, [this] { mover(1); });
    connect(ui->ImgCancelar, &QToolButton::clicked, this, &FrmCampos::reject);
}

FrmCampos::~FrmCampos() {
    delete ui;
}

void FrmCampos::showEvent(QShowEvent* evento) {
    // Loading on every show picks up fields changed between shows and throws away ticks and moves
    // that were never applied.
    cargar();
    QDialog::showEvent(evento);
}

void FrmCampos::cargar() {
    Cancelar = false;
    ui->LstLista->clear();
    for (const CamposGrilla::Entrada& e : CamposGrilla::ListaInicial(gCampos, gCamposSel, gClave)) {
        auto* item = new QListWidgetItem(e.texto, ui->LstLista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(e.marcada ? Qt::Checked : Qt::Unchecked);
    }
}

void FrmCampos::aplicar() {
    QVector<CamposGrilla::Entrada> lista;
    for (int i = 0; i < ui->LstLista->count(); ++i)
        lista.push_back({ui->LstLista->item(i)->text(), ui->LstLista->item(i)->checkState() == Qt::Checked});
    const CamposGrilla::Aplicada a = CamposGrilla::Aplicar(lista, gClave);
    gCamposSel = a.gCamposSel;
    gOrdinalSel = a.gOrdinalSel;
    gCamposOrden = a.gCamposOrden;
    Cancelar = false;
    accept();
}

// The selected entry moves one place with its tick.
void FrmCampos::mover(int paso) {
    const int desde = ui->LstLista->currentRow();
    const int hasta = desde + paso;
    // Nothing happens with no current row or with a move past either end.
    if (desde < 0 || hasta < 0 || hasta >= ui->LstLista->count()) return;
    // takeItem detaches the item without deleting it, so its text and tick go with it to the new
    // row.
    QListWidgetItem* item = ui->LstLista->takeItem(desde);
    ui->LstLista->insertItem(hasta, item);
    ui->LstLista->setCurrentItem(item);
}

// "Cerrar" and the title bar's close: nothing is applied.
void FrmCampos::reject() {
    Cancelar = true;
    QDialog::reject();
}
