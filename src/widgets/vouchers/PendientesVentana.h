#pragma once

#include "Pendientes.h"

#include <QDialog>

class QKeyEvent;
namespace Ui {
class PendientesVentana;
}

// "Vales pendientes": the outstanding vouchers per account at the date and for the account in its
// boxes. The report's account rows go to a temporary table the paged grid reads (pages, sort,
// search, export), with the total and the reconciliation under it. F1 or Enter in a box computes it
// again, F6 exports the grid's rows to a workbook, F4 prints the whole report through the report
// engine, Esc closes.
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
    QString sentencia_; // the grid's statement over the report's rows
};
