/*
 * Holds the counter's state for one code. Consultar parses the code and looks up the voucher,
 * filling estado_, codigo_ and Aviso. Recibir and Revertir confirm with the operator through
 * OperadorActual, then call RecepcionVale with the stored code, and informar replaces the card and
 * the message with the result. The colour and enabled checks read only the held state, so neither
 * action does anything until Consultar has found a voucher.
 */
#include "MostradorVales.h"

#include "DB_Dll.h"
#include "Operador.h"

namespace {

const QString kTitulo = QStringLiteral("Consulta de Vales");

} // namespace

MostradorVales::MostradorVales() : MostradorVales(ConexionPrincipal(), OpcionesRecepcion::DeLaSesion()) {}

MostradorVales::MostradorVales(DB_Dll& conexion, OpcionesRecepcion opciones)
    : conexion_(conexion), opciones_(std::move(opciones)) {}

void MostradorVales::Consultar(const QString& texto) {
    // Cleared first so that a bad code leaves no stale card behind.
    estado_.reset();
    codigo_.clear();
    const LecturaCodigoVale lectura = LeerCodigoVale(texto);
    if (!lectura.codigo) {
        Aviso = lectura.error;
        return;
    }
    // The trimmed text as typed, not the parsed code, is what the reception calls receive.
    codigo_ = texto.trimmed();
    estado_ = ConsultarVale(conexion_, *lectura.codigo);
    // A refused voucher's reason depends on whether the options allow expired vouchers to be
    // received.
    Aviso = estado_->SePuedeRecibir() ? QString()
                                      : RecepcionVale::MotivoRechazo(*estado_, opciones_.recibirVencidos);
}

MostradorVales::Color MostradorVales::ColorEstado() const {
    // No card means red when a code was refused, and no colour before any read.
    if (!estado_) return Aviso.isEmpty() ? Color::Ninguno : Color::Rojo;
    switch (estado_->situacion) {
    case SituacionVale::Vigente:
        return Color::Verde;
    case SituacionVale::Recibido:
    case SituacionVale::NoImpreso:
        return Color::Ambar;
    default:
        return Color::Rojo;
    }
}

bool MostradorVales::Recibir() {
    if (!estado_) return false;
    const QString vale = NumeroVale(estado_->numero);
    // Refused: the operator is told why, falling back to a generic text when Aviso is empty.
    if (!RecibirHabilitado()) {
        OperadorActual().Mensaje(Aviso.isEmpty() ? QStringLiteral("El vale %1 no se puede recibir.").arg(vale)
                                                 : Aviso,
                                 Msg::Exclamation, kTitulo);
        return false;
    }
    if (OperadorActual().Mensaje(
            QStringLiteral("¿Recibe el vale %1 por %2?").arg(vale, estado_->valor.texto(2)),
            Msg::YesNo | Msg::Question, kTitulo) != Msg::Yes)
        return false;
    return informar(RecepcionVale::Recibir(conexion_, codigo_, opciones_));
}

// The card shows what the reception or its reversal left, and the operator is told how it went.
bool MostradorVales::informar(const ResultadoRecepcion& r) {
    // The card is replaced even when the action failed.
    estado_ = r.estado;
    Aviso = r.mensaje;
    OperadorActual().Mensaje(r.mensaje, r.hecho ? Msg::Information : Msg::Exclamation, kTitulo);
    return r.hecho;
}

bool MostradorVales::Revertir() {
    // Returns false without asking when there is no card or reversal is not allowed.
    if (!estado_ || !RevertirHabilitado()) return false;
    const QString vale = NumeroVale(estado_->numero);
    if (OperadorActual().Mensaje(QStringLiteral("¿Revierte la recepción del vale %1?").arg(vale),
                                 Msg::YesNo | Msg::Question, kTitulo) != Msg::Yes)
        return false;
    return informar(RecepcionVale::Revertir(conexion_, codigo_, opciones_));
}
