#pragma once

#include "EstadoVale.h"
#include "RecepcionVale.h"

#include <QString>
#include <optional>

class DB_Dll;

// The counter's work behind its window: the code scanned or typed, the status card it shows,
// and the reception and its reversal. The window shows what this object holds; every question
// and answer goes through Operador.
class MostradorVales {
public:
    // How the card is coloured: good, refused, or taken / not yet printed.
    enum class Color { Ninguno, Verde, Rojo, Ambar };

    // The session's connection, user, settings and right.
    MostradorVales();
    MostradorVales(DB_Dll& conexion, OpcionesRecepcion opciones);

    // Reads the voucher the code names; a code that is none (a wrong check digit, a letter) leaves
    // no card and says why in Aviso. Each code replaces the card of the one before.
    void Consultar(const QString& texto);
    // "[F2] Recibir": asks the operator to confirm, takes the voucher and tells the result.
    // True when it was taken.
    bool Recibir();
    // "[F10] Revertir": the same for undoing the reception of the voucher on the card.
    bool Revertir();

    const std::optional<EstadoVale>& Estado() const { return estado_; }
    // The card's colour for the status on it (red for a code refused before reading).
    Color ColorEstado() const;
    bool RecibirHabilitado() const { return estado_ && estado_->SePuedeRecibir(); }
    bool RevertirHabilitado() const {
        return opciones_.puedeRevertir && estado_ && estado_->recibido.isValid();
    }
    bool PuedeRevertir() const { return opciones_.puedeRevertir; }
    // The last refusal or result, for the line under the card; empty after a clean read.
    QString Aviso;

private:
    bool informar(const ResultadoRecepcion& r);

    DB_Dll& conexion_;
    OpcionesRecepcion opciones_;
    QString codigo_;
    std::optional<EstadoVale> estado_;
};
