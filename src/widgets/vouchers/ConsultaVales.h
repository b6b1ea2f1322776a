#pragma once

#include "MostradorVales.h"

#include <QDialog>
#include <memory>

class QLabel;
namespace Ui {
class ConsultaVales;
}

// "Consulta de Vales": one box takes the code a scanner types (or the voucher's number) and Enter;
// the card shows the voucher's status in large type coloured by it. F2 receives the voucher,
// F10 reverses its reception (users with the right), Esc closes. The work is MostradorVales'.
class ConsultaVales : public QDialog {
    Q_OBJECT

public:
    explicit ConsultaVales(QWidget* parent = nullptr);
    // On a counter the caller already built (tests give it their connection and options).
    ConsultaVales(std::unique_ptr<MostradorVales> mostrador, QWidget* parent = nullptr);
    ~ConsultaVales() override;

    MostradorVales& Mostrador() { return *mostrador_; }

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void consultar();
    void recibir();
    void revertir();
    // The card, the line under it and the buttons as the counter's state says.
    void mostrar();

    Ui::ConsultaVales* ui;
    std::unique_ptr<MostradorVales> mostrador_;
};
