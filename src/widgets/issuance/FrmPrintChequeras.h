#pragma once

#include <QDialog>
#include <array>

class QLineEdit;
class QRadioButton;
namespace Ui {
class FrmPrintChequeras;
}

// The printing window: a range of checkbook numbers and what to print of it. A view over
// the printing command; F3 runs "[F3] Reporte", Esc hides the window (the caller releases it).
class FrmPrintChequeras : public QDialog {
    Q_OBJECT

public:
    explicit FrmPrintChequeras(QWidget* parent = nullptr);
    ~FrmPrintChequeras() override;

    // The box bound to the field ("Desde", "Hasta"; case ignored); -1 when none is.
    int IndiceCampo(const QString& campo) const;
    QLineEdit* Campo(int indice) const { return cajas_[indice]; }
    QRadioButton* Opcion(int indice) const;

    // "[F3] Reporte"; true when the report was printed.
    bool cmdReporte_Click();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    // Esc only hides: the window keeps nothing and is released by whoever opened it
    void reject() override { hide(); }

private:
    // The window's keys: Esc and F3; true when the key was one of them.
    bool teclaVentana(int tecla);

    Ui::FrmPrintChequeras* ui;
    std::array<QLineEdit*, 2> cajas_{};
};
