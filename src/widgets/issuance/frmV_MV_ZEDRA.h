#pragma once

#include "EditorChequera.h"

#include <QDialog>
#include <array>
#include <functional>

class QLineEdit;
class QLabel;
class UtilVor;
namespace Ui {
class frmV_MV_ZEDRA;
}

// The checkbook edit window: a view over the checkbook editor. Its nine boxes are
// bound to the editor's boxes by their "DataField"; every event is forwarded to the
// editor and the window then shows the texts, labels, enabled flags, toolbar flags
// and focus the editor holds. "CERRAR" only hides the window (the caller releases
// it); closing it from its title bar ends the program.
class frmV_MV_ZEDRA : public QDialog {
    Q_OBJECT

public:
    explicit frmV_MV_ZEDRA(QWidget* parent = nullptr);
    ~frmV_MV_ZEDRA() override;

    EditorChequera& Editor() { return editor_; }
    bool lEsModificacion() const { return editor_.lEsModificacion; }
    void setlEsModificacion(bool v) { editor_.lEsModificacion = v; }

    // The box bound to the field (case ignored); -1 when none is.
    int IndiceCampo(const QString& campo) const;
    QLineEdit* Campo(int indice) const { return cajas_[indice]; }
    UtilVor* Barra() const;

    // Shows what the editor holds: texts, labels, enabled flags and toolbar flags.
    void Refrescar();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    // Esc belongs to the toolbar (cancel or close), never closes the window by itself.
    void reject() override {}

private:
    // Runs an editor operation, then shows the result and moves the focus where the editor asked.
    void llamar(const std::function<void()>& operacion);
    void UtilVor1_Click(AccionBarra Boton);
    void alEntrar(int indice, Qt::FocusReason razon);
    void alSalir(int indice, Qt::FocusReason razon);
    void teclaEnCaja(int indice, QKeyEvent* evento, bool& consumida);
    void colorear(int indice, bool enfocada);
    int indiceDe(const QObject* objeto) const;
    bool tieneConsulta(int indice) const;

    Ui::frmV_MV_ZEDRA* ui;
    EditorChequera editor_;
    std::array<QLineEdit*, EditorChequera::CantidadCajas> cajas_{};
    std::array<QLabel*, 3> lbldesc_{};
    // a box marked as changed is validated when it is left
    std::array<bool, EditorChequera::CantidadCajas> cambiada_{};
    // set while an editor operation runs and its result is shown: focus moves then are the window's own
    bool ocupada_ = false;
    // the box the window gives the focus back to after validating it (not marked again)
    int devolviendo_ = -1;
    int focoPedido_ = -1;
};
