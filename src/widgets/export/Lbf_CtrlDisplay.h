#pragma once

#include "Dll_Display.h"

#include <QPixmap>
#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;
namespace Ui {
class Lbf_CtrlDisplay;
}

// The progress banner ("Procesando Datos"): a small modeless translucent window with
// three lines, a twelve-frame animation and the cancel button, whose caption
// ("Abortado" once pressed) is the cancel state.
class Lbf_CtrlDisplay : public QWidget {
    Q_OBJECT

public:
    explicit Lbf_CtrlDisplay(QWidget* padre = nullptr);
    ~Lbf_CtrlDisplay() override;

    QLabel* LblCtrol(int i) const { return lineas_.at(i); }
    QPushButton* CmdDisplayCancelar() const;
    QLabel* Image1() const;
    QTimer* Timer1() const { return timer_; }
    // The frame Image1 shows (1..12).
    int CuadroActual() const { return cuadro_; }
    const QVector<QPixmap>& ImageList1() const { return cuadros_; }

    // The twelve 32 x 32 frames: a ring of dots whose bright dot goes round.
    static QVector<QPixmap> DibujarCuadros();

private:
    void mostrarCuadro(int cuadro);

    Ui::Lbf_CtrlDisplay* ui;
    QVector<QLabel*> lineas_;
    QVector<QPixmap> cuadros_;
    QTimer* timer_;
    AnimacionCartel animacion_;
    int cuadro_ = 0;
};

// Makes the program's banner (Dll_Display) show this window.
void InstalarCartelVentanas();
