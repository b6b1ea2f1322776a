/*
 * Runs a voucher lookup dialog as a thin view over a MostradorVales. Entering a code, receiving
 * and reversing each call the counter first, then mostrar redraws the whole card from the
 * counter's state: the labels, the colour, the warning line and which buttons are enabled. The
 * keys F2 and F10 go through the same handlers as the buttons.
 */
#include "ConsultaVales.h"

#include "VestirVentana.h"
#include "ui_ConsultaVales.h"

#include <QKeyEvent>

namespace {

// Background and text of the card by its colour.
QString estilo(MostradorVales::Color color) {
    switch (color) {
    case MostradorVales::Color::Verde:
        return QStringLiteral("background-color: #2e7d32; color: white;");
    case MostradorVales::Color::Rojo:
        return QStringLiteral("background-color: #c62828; color: white;");
    case MostradorVales::Color::Ambar:
        return QStringLiteral("background-color: #f9a825; color: black;");
    case MostradorVales::Color::Ninguno:
        break;
    }
    // Ninguno, and any value the switch does not list, gets the grey card.
    return QStringLiteral("background-color: #eeeeee; color: #555555;");
}

} // namespace

// Delegates to the injecting constructor with a counter of its own.
ConsultaVales::ConsultaVales(QWidget* parent) : ConsultaVales(std::make_unique<MostradorVales>(), parent) {}

ConsultaVales::ConsultaVales(std::unique_ptr<MostradorVales> mostrador, QWidget* parent)
    : QDialog(parent), ui(new Ui::ConsultaVales), mostrador_(std::move(mostrador)) {
    ui->setupUi(this);
    VestirVentana(this);
    connect(ui->txtCodigo, &QLineEdit::returnPressed, this, &ConsultaVales::consultar);
    connect(ui->cmdRecibir, &QPushButton::clicked, this, &ConsultaVales::recibir);
    connect(ui->cmdRevertir, &QPushButton::clicked, this, &ConsultaVales::revertir);
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &QDialog::reject);
    // The card is drawn once before any lookup, so the colour and buttons start from the counter's
    // initial state.
    mostrar();
    ui->txtCodigo->setFocus();
}

ConsultaVales::~ConsultaVales() {
    delete ui;
}

void ConsultaVales::keyPressEvent(QKeyEvent* evento) {
    switch (evento->key()) {
    case Qt::Key_F2:
        // The handlers check the button's enabled state, so the function keys follow the same rule
        // as the buttons.
        recibir();
        break;
    case Qt::Key_F10:
        revertir();
        break;
    default:
        QDialog::keyPressEvent(evento); // Esc closes, as any dialog
        return;
    }
    evento->accept();
}

void ConsultaVales::consultar() {
    mostrador_->Consultar(ui->txtCodigo->text());
    mostrar();
    // the next scan replaces the code read
    ui->txtCodigo->selectAll();
}

void ConsultaVales::recibir() {
    // Returns without acting when the counter's last state disabled the button.
    if (!ui->cmdRecibir->isEnabled()) return;
    mostrador_->Recibir();
    mostrar();
    // Focus goes back to the box with its text selected, so the next scan overwrites the code.
    ui->txtCodigo->setFocus();
    ui->txtCodigo->selectAll();
}

void ConsultaVales::revertir() {
    if (!ui->cmdRevertir->isEnabled()) return;
    mostrador_->Revertir();
    mostrar();
    ui->txtCodigo->setFocus();
    ui->txtCodigo->selectAll();
}

void ConsultaVales::mostrar() {
    const auto& estado = mostrador_->Estado();
    QLabel* const valores[] = {ui->lblVale,    ui->lblEAN13, ui->lblChequera, ui->lblCuenta, ui->lblValor,
                               ui->lblEmitido, ui->lblVence, ui->lblImpreso,  ui->lblEstado};
    // Every label is cleared first, so no field from the previous voucher remains when the new one
    // has fewer fields.
    for (QLabel* l : valores)
        l->clear();
    if (estado) {
        // the fields come in the card's order; an unknown voucher has only its code and status
        const auto campos = estado->Campos();
        for (const auto& [campo, valor] : campos) {
            // Each field's label is found by the name "lbl" plus the field name, for example Valor
            // gives lblValor. A field with no matching label is skipped.
            if (auto* l = findChild<QLabel*>(QStringLiteral("lbl") + campo)) l->setText(valor);
        }
    }
    // large type a cashier reads at arm's length; the status larger still
    ui->fraTarjeta->setStyleSheet(
        QStringLiteral(
            "#fraTarjeta, QLabel { %1 font-size: 16pt; } #lblEstado { font-size: 28pt; font-weight: bold; }")
            .arg(estilo(mostrador_->ColorEstado())));
    // Without a voucher state, a non-empty warning puts this text in the status label, which would
    // otherwise be blank.
    if (!estado && !mostrador_->Aviso.isEmpty()) ui->lblEstado->setText(QStringLiteral("código inválido"));
    ui->lblAviso->setText(mostrador_->Aviso);
    ui->cmdRecibir->setEnabled(mostrador_->RecibirHabilitado());
    ui->cmdRevertir->setEnabled(mostrador_->RevertirHabilitado());
}
