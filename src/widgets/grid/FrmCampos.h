#pragma once

#include <QDialog>

namespace Ui {
class FrmCampos;
}

// The column chooser: the user ticks the columns to show and puts them in order.
// The lists come in and go out through the public texts (CamposGrilla builds them).
class FrmCampos : public QDialog {
    Q_OBJECT

public:
    explicit FrmCampos(QWidget* padre = nullptr);
    ~FrmCampos() override;

    QString gCampos;
    QString gCamposSel;
    QString gOrdinalSel;
    QString gCamposOrden;
    QString gClave; // the key column: never offered, always appended
    bool Cancelar = false;

protected:
    void showEvent(QShowEvent* evento) override;
    void reject() override;

private:
    void cargar();
    void aplicar();
    void mover(int paso);

    Ui::FrmCampos* ui;
};
