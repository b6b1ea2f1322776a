#pragma once

#include "Pendientes.h"

#include <QDialog>

class QKeyEvent;
namespace Ui {
class PendientesVentana;
}

// "Vales pendientes": the outstanding vouchers per account at the date and for the account in its
// boxes, in a read-only table (the report is several aggregate reads, not one statement for the
// paged grid). F1 or Enter in a box computes it again, F6 writes it to a workbook, F4 prints it
// through the report engine, Esc closes.
class PendientesVentana : public QDialog {
    Q_OBJECT

public:
    explicit PendientesVentana(QWidget* parent = nullptr);
    ~PendientesVentana() override;

    // The report on screen (empty until a computation went through).
    const InformePendientes& Informe() const { return informe_; }
    // Computes the report for the boxes; false (the operator told why) when it could not.
    bool Calcular();
    void Exportar();
    void Imprimir();

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void mostrar();
    Ui::PendientesVentana* ui;
    InformePendientes informe_;
};
