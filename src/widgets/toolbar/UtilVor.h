#pragma once

#include "UtilVorReglas.h"

#include <QList>
#include <QWidget>

class QAction;
class QKeyEvent;
class QSettings;
class QTimer;
class QToolBar;

// The command toolbar of the record-editing windows: one bar with eight fixed
// buttons (new, delete, report, look up, sheet, cancel, save, close). The host
// switches buttons on and off through the properties, forwards its key presses to
// KeyAnalisis and receives Click with the action of every button pressed or
// shortcut used. Flags take effect on the bar at its next update pass.
class UtilVor : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool NuevoEnabled READ NuevoEnabled WRITE setNuevoEnabled)
    Q_PROPERTY(bool BorrarEnabled READ BorrarEnabled WRITE setBorrarEnabled)
    Q_PROPERTY(bool ReporteEnabled READ ReporteEnabled WRITE setReporteEnabled)
    Q_PROPERTY(bool ConsultaEnabled READ ConsultaEnabled WRITE setConsultaEnabled)
    Q_PROPERTY(bool PlanillaEnabled READ PlanillaEnabled WRITE setPlanillaEnabled)
    Q_PROPERTY(bool CancelarEnabled READ CancelarEnabled WRITE setCancelarEnabled)
    Q_PROPERTY(bool GrabarEnabled READ GrabarEnabled WRITE setGrabarEnabled)
    Q_PROPERTY(bool CerrarEnabled READ CerrarEnabled WRITE setCerrarEnabled)
    Q_PROPERTY(bool NuevoVisible READ NuevoVisible WRITE setNuevoVisible)
    Q_PROPERTY(bool BorrarVisible READ BorrarVisible WRITE setBorrarVisible)
    Q_PROPERTY(bool ReporteVisible READ ReporteVisible WRITE setReporteVisible)
    Q_PROPERTY(bool consultarVisible READ consultarVisible WRITE setconsultarVisible)
    Q_PROPERTY(bool PlanillaVisible READ PlanillaVisible WRITE setPlanillaVisible)
    Q_PROPERTY(bool CancelarVisible READ CancelarVisible WRITE setCancelarVisible)
    Q_PROPERTY(bool GrabarVisible READ GrabarVisible WRITE setGrabarVisible)
    Q_PROPERTY(bool CerrarVisible READ CerrarVisible WRITE setCerrarVisible)
    Q_PROPERTY(bool ConTitulo READ ConTitulo WRITE setConTitulo)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledGuardado)
    Q_PROPERTY(qint16 Theme READ Theme WRITE setTheme)

public:
    explicit UtilVor(QWidget* padre = nullptr);
    ~UtilVor() override;

    // ---- properties ----
    bool NuevoEnabled() const { return habilitado(UtilVorReglas::Nuevo); }
    void setNuevoEnabled(bool v) { fijarHabilitado(UtilVorReglas::Nuevo, v); }
    bool BorrarEnabled() const { return habilitado(UtilVorReglas::Borrar); }
    void setBorrarEnabled(bool v) { fijarHabilitado(UtilVorReglas::Borrar, v); }
    bool ReporteEnabled() const { return habilitado(UtilVorReglas::Reporte); }
    void setReporteEnabled(bool v) { fijarHabilitado(UtilVorReglas::Reporte, v); }
    bool ConsultaEnabled() const { return habilitado(UtilVorReglas::Consultar); }
    void setConsultaEnabled(bool v) { fijarHabilitado(UtilVorReglas::Consultar, v); }
    bool PlanillaEnabled() const { return habilitado(UtilVorReglas::Planilla); }
    void setPlanillaEnabled(bool v) { fijarHabilitado(UtilVorReglas::Planilla, v); }
    bool CancelarEnabled() const { return habilitado(UtilVorReglas::Cancelar); }
    void setCancelarEnabled(bool v) { fijarHabilitado(UtilVorReglas::Cancelar, v); }
    bool GrabarEnabled() const { return habilitado(UtilVorReglas::Grabar); }
    void setGrabarEnabled(bool v) { fijarHabilitado(UtilVorReglas::Grabar, v); }
    bool CerrarEnabled() const { return habilitado(UtilVorReglas::Cerrar); }
    void setCerrarEnabled(bool v) { fijarHabilitado(UtilVorReglas::Cerrar, v); }

    bool NuevoVisible() const { return visible(UtilVorReglas::Nuevo); }
    void setNuevoVisible(bool v) { fijarVisible(UtilVorReglas::Nuevo, v); }
    bool BorrarVisible() const { return visible(UtilVorReglas::Borrar); }
    void setBorrarVisible(bool v) { fijarVisible(UtilVorReglas::Borrar, v); }
    bool ReporteVisible() const { return visible(UtilVorReglas::Reporte); }
    void setReporteVisible(bool v) { fijarVisible(UtilVorReglas::Reporte, v); }
    bool consultarVisible() const { return visible(UtilVorReglas::Consultar); }
    void setconsultarVisible(bool v) { fijarVisible(UtilVorReglas::Consultar, v); }
    bool PlanillaVisible() const { return visible(UtilVorReglas::Planilla); }
    void setPlanillaVisible(bool v) { fijarVisible(UtilVorReglas::Planilla, v); }
    bool CancelarVisible() const { return visible(UtilVorReglas::Cancelar); }
    void setCancelarVisible(bool v) { fijarVisible(UtilVorReglas::Cancelar, v); }
    bool GrabarVisible() const { return visible(UtilVorReglas::Grabar); }
    void setGrabarVisible(bool v) { fijarVisible(UtilVorReglas::Grabar, v); }
    bool CerrarVisible() const { return visible(UtilVorReglas::Cerrar); }
    void setCerrarVisible(bool v) { fijarVisible(UtilVorReglas::Cerrar, v); }

    // Captions shown beside the icons.
    bool ConTitulo() const { return estado_.ConTitulo; }
    void setConTitulo(bool v);
    // Kept and stored only; the bar does not follow it (QWidget::setEnabled still does).
    bool Enabled() const { return estado_.Enabled; }
    void setEnabledGuardado(bool v);
    // 0..2, any other value kept as 0; kept only, never stored.
    qint16 Theme() const { return estado_.Theme; }
    void setTheme(int v);

    // ---- operations ----
    // The host's key-down handler passes every VB key code here; a function key
    // whose button is enabled (Esc: Cancelar, else Cerrar) raises Click.
    void KeyAnalisis(qint16& KeyCode);
    // Builds the control again: flags back to True, bar rebuilt, style re-read.
    void ActualizarBotones();
    // The bar's update pass: applies ConTitulo and every button's enabled and visible
    // flags. It runs by itself shortly after any flag changes and when shown.
    void ActualizarEstado();

    // The VB key code of a Qt key (F1..F12 112..123, Esc 27); 0 for keys the toolbar ignores.
    static qint16 CodigoTecla(const QKeyEvent* evento);

    // ---- the stored design ----
    // A freshly placed control's values.
    void InitProperties();
    // The design as stored; a missing entry reads True.
    void ReadProperties(QSettings& bolsa);
    // Stores ConTitulo, Enabled, the eight enabled flags and the eight visible flags.
    void WriteProperties(QSettings& bolsa) const;

    // ---- the bar ----
    QToolBar* Barra() const { return barra_; }
    // The eight buttons in bar order; each action's data is its id.
    QList<QAction*> Botones() const { return botones_; }
    // The button with that id, nullptr for any other.
    QAction* Boton(int id) const;
    // The strip the icons came from (a file under the program folder or the built-in
    // copy); empty when none was found and the buttons have no icons.
    QString Bitmap() const { return bitmap_; }

Q_SIGNALS:
    // The action of every button pressed or shortcut used (its word: PalabraDeAccion).
    void Click(AccionBarra Boton);
    void PropiedadCambiada(const QString& nombre);

protected:
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    bool habilitado(int p) const { return estado_.Habilitado[p]; }
    bool visible(int p) const { return estado_.Visible[p]; }
    void fijarHabilitado(int p, bool v);
    void fijarVisible(int p, bool v);
    void programarPasada();
    void Inicializa();
    void cargarIconos();
    void acomodarBarra();
    void CommandBars_Execute(QAction* boton);
    void CommandBars_Update(QAction* boton);

    UtilVorReglas::Estado estado_;
    QToolBar* barra_ = nullptr;
    QList<QAction*> botones_;
    QTimer* pasada_ = nullptr;
    QString bitmap_;
};
