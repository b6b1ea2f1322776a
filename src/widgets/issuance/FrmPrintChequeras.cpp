/*
 * Takes a range from two boxes and a choice of what to print, and hands them to ImpresionChequeras
 * to print the report. Each box's DataField property, looked up by IndiceCampo, decides whether
 * its text goes to Desde or Hasta. The dialog handles Esc and F3 in two places: the event filter
 * on each box sees them before the box does, and keyPressEvent catches them anywhere else in the
 * dialog. Enter in a box moves the focus to the next control.
 */
#include "FrmPrintChequeras.h"

#include "ImpresionChequeras.h"
#include "VestirVentana.h"
#include "ui_FrmPrintChequeras.h"

#include <QKeyEvent>
#include <QLineEdit>

FrmPrintChequeras::FrmPrintChequeras(QWidget* parent) : QDialog(parent), ui(new Ui::FrmPrintChequeras) {
    ui->setupUi(this);
    cajas_ = {ui->txtCampo_0, ui->txtCampo_1};
    for (QLineEdit* caja : cajas_)
        caja->installEventFilter(this);
    connect(ui->cmdReporte, &QPushButton::clicked, this, [this] { cmdReporte_Click(); });
    VestirVentana(this);
    cajas_[0]->setFocus();
}

FrmPrintChequeras::~FrmPrintChequeras() {
    delete ui;
}

int FrmPrintChequeras::IndiceCampo(const QString& campo) const {
    for (int i = 0; i < static_cast<int>(cajas_.size()); ++i)
        if (cajas_[i]->property("DataField").toString().compare(campo.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QRadioButton* FrmPrintChequeras::Opcion(int indice) const {
    return indice == 0 ? ui->optImprimir_0 : ui->optImprimir_1;
}

bool FrmPrintChequeras::cmdReporte_Click() {
    ImpresionChequeras impresion;
    impresion.Desde = cajas_[IndiceCampo(QStringLiteral("Desde"))]->text();
    impresion.Hasta = cajas_[IndiceCampo(QStringLiteral("Hasta"))]->text();
    // The first option leaves Certificados false, and the second sets it true.
    impresion.Certificados = ui->optImprimir_1->isChecked();
    return impresion.Reporte();
}

bool FrmPrintChequeras::teclaVentana(int tecla) {
    if (tecla == Qt::Key_Escape) {
        hide();
        return true;
    }
    if (tecla == Qt::Key_F3) {
        cmdReporte_Click();
        return true;
    }
    return false;
}

// The window sees the keys before its boxes; Enter in a box moves on to the next one.
bool FrmPrintChequeras::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        // When the object is not one of the boxes, find returns end() and i equals the array size,
        // so the key goes on to QDialog's filter.
        const int i = static_cast<int>(std::find(cajas_.begin(), cajas_.end(), objeto) - cajas_.begin());
        if (i < static_cast<int>(cajas_.size())) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (teclaVentana(tecla)) return true;
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                // Enter is swallowed here, so it never reaches the dialog's default-button
                // handling.
                focusNextChild();
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmPrintChequeras::keyPressEvent(QKeyEvent* evento) {
    if (teclaVentana(evento->key())) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}
