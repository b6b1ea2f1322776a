#pragma once

#include "ListaChequeras.h"

#include <QMainWindow>

class QKeyEvent;
class VlDbGrid;
namespace Ui {
class FrmBONOSGrid;
}

// The program's start-up window: the checkbook list in the paged grid with its
// five commands. F1 reloads, F2 edits, F3 prints, F4 opens the counter's voucher window, F5 shows
// the outstanding vouchers, Esc quits; closing it ends the program.
class FrmBONOSGrid : public QMainWindow {
    Q_OBJECT

public:
    explicit FrmBONOSGrid(QWidget* parent = nullptr);
    ~FrmBONOSGrid() override;

    VlDbGrid* Grilla() const;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void cmdCargar();
    void cmdEdit();
    void cmdPrint();
    void cmdVales();
    void cmdPendientes();
    void sombrearAnuladas();
    void acomodar();

    Ui::FrmBONOSGrid* ui;
    ListaChequeras lista_; // which list is on screen and how it is loaded
};
