#pragma once

#include <QMainWindow>

class QKeyEvent;
namespace Ui {
class FrmBONOSGrid;
}

// The program's start-up window: the checkbook list with its four commands.
// F1 reloads, F2 edits, F3 prints, Esc quits; closing it ends the program.
class FrmBONOSGrid : public QMainWindow {
    Q_OBJECT

public:
    explicit FrmBONOSGrid(QWidget* parent = nullptr);
    ~FrmBONOSGrid() override;

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void cmdCargar();
    void cmdEdit();
    void cmdPrint();

    Ui::FrmBONOSGrid* ui;
};
