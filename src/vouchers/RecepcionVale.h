#pragma once

#include "EstadoVale.h"

#include <QDate>
#include <QString>
#include <optional>

class DB_Dll;

// Who receives and what the settings allow; read once from the session so a reception runs on
// any connection (two counters at once are two connections).
struct OpcionesRecepcion {
    QString usuario;
    QString estacion;
    bool recibirVencidos = false; // the setting BONOSRecibirVencidos is SI
    bool puedeRevertir = false;   // the user holds the AnulaBonos right
    // The signed-on user, this workstation, the setting and the right as the database has them.
    static OpcionesRecepcion DeLaSesion();
};

// What a reception or its reversal did: `hecho` when it went through; otherwise `mensaje` says
// why not, and `uso` marks a code that was no code at all.
struct ResultadoRecepcion {
    bool hecho = false;
    bool uso = false;
    QString mensaje;
    EstadoVale estado; // as it stands after the attempt
};

// Reception of vouchers at the counter. A voucher is taken by one conditional update (not received,
// not annulled, printed) and its reception row, in one transaction: two counters taking the same
// voucher at once give exactly one reception, and the other is told who took it.
namespace RecepcionVale {

// Takes a good voucher on `fecha` (today by the program's clock when not given). The expiry is
// judged on that date; a date after today or before the voucher's issue is refused.
ResultadoRecepcion Recibir(DB_Dll& conexion, const QString& codigo, const OpcionesRecepcion& opciones,
                           std::optional<QDate> fecha = std::nullopt);
// Undoes the reception in force: the voucher is again not received and its reception row is kept,
// marked reversed with who and when. Only for a user with the right.
ResultadoRecepcion Revertir(DB_Dll& conexion, const QString& codigo, const OpcionesRecepcion& opciones);

// Why a voucher in this status cannot be taken; empty when it can.
QString MotivoRechazo(const EstadoVale& estado, bool recibirVencidos);

} // namespace RecepcionVale
