#pragma once

#include "ConexionesRegistradas.h"
#include "Operador.h"

#include <QDialog>
#include <QHash>
#include <QPalette>
#include <memory>

class QLineEdit;
class QListWidgetItem;

namespace Ui {
class frmAcceso;
}

// "Control de Acceso": asks for the connection parameters and keeps the list of
// registered connections (BASES.TXT). The caller shows it modally, reads Aceptar
// and the boxes (Parametros) and closes it.
class frmAcceso : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool Aceptar READ Aceptar WRITE setAceptar)

public:
    explicit frmAcceso(QWidget* parent = nullptr);
    ~frmAcceso() override;

    // True when the window was closed with "Aceptar".
    bool Aceptar() const { return aceptar_; }
    void setAceptar(bool valor) { aceptar_ = valor; }

    // Puts the caller's values into the boxes and the platform list.
    void Cargar(const ParametrosConexion& parametros);
    // The boxes' values (a box showing its hint reads empty) and the platform index.
    ParametrosConexion Parametros() const;

    // Reads BASES.TXT into the list and selects its first entry.
    void LlenarLista();
    // Keeps the database, user, password and server of the registered connection.
    void DatosBase(const QString& Nombre);
    const ConexionRegistrada& DatosElegidos() const { return elegida_; }

public Q_SLOTS:
    void reject() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void aplicarAyuda(QLineEdit* caja);
    bool muestraAyuda(const QLineEdit* caja) const;
    QString valor(const QLineEdit* caja) const;
    void ponerTexto(QLineEdit* caja, const QString& texto);
    void elegirConexion();
    void plataformaElegida(int indice);
    void puertoEditado();
    void aceptarVentana();
    void cancelarVentana();
    void registrar();
    void crearAccesoDirecto();

    std::unique_ptr<Ui::frmAcceso> ui;
    bool aceptar_ = false;
    bool centrada_ = false;
    QHash<const QLineEdit*, QString> ayudas_;
    QHash<const QLineEdit*, QPalette> paletas_;
    ConexionRegistrada elegida_;
};
