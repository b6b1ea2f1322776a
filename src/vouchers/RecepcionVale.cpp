/*
 * Receives vouchers at the counter and undoes receptions. Recibir reads the scanned code, looks up
 * the voucher on the reception date and refuses it for a bad date or status. tomar then marks it
 * received and writes a reception row in one transaction, guarded by a conditional update.
 * Revertir checks the user's right, and devolver clears the date and marks the row reversed. Both
 * read the voucher again afterwards, so the result and its message reflect the database as it now
 * stands.
 */
#include "RecepcionVale.h"

#include "Configuracion.h"
#include "DB_Dll.h"
#include "EditorChequera.h"
#include "ErroresNativos.h"
#include "Reloj.h"
#include "SentenciaInsercion.h"
#include "Sentencias.h"
#include "Sesion.h"
#include "TransaccionAcotada.h"
#include "UtilGeneral.h"

namespace {

QString fechaTexto(const QDate& f) {
    return f.toString(QStringLiteral("dd/MM/yyyy"));
}

QString literal(const QVariant& valor) {
    return DB_Dll::SQLValue(valor, TipoLiteral::Texto).toString();
}

// Returns the affected-row count that EjecutaConsultaSQL reports through its second argument.
qint32 ejecutar(DB_Dll& c, const QString& sentencia) {
    QString s = sentencia;
    qint32 n = 0;
    c.EjecutaConsultaSQL(s, n);
    return n;
}

QString claveVale(qint64 numero) {
    return QStringLiteral("IDTIPOBONO = '   1' AND NUMERO = ") + QString::number(numero);
}

// A refused result: hecho stays false, and uso marks a code that could not be read as one.
ResultadoRecepcion rehusada(const QString& mensaje, const EstadoVale& estado, bool uso = false) {
    ResultadoRecepcion r;
    r.mensaje = mensaje;
    r.estado = estado;
    r.uso = uso;
    return r;
}

// The message tells the operator nothing was saved and gives the database error's number.
QString fallaBase(const QString& accion, qint64 numero, const ErrorVB& e) {
    return QStringLiteral("No se pudo %1 del vale %2 (error %3): no se guardó nada. Intente de nuevo; si se "
                          "repite, avise al administrador.")
        .arg(accion, NumeroVale(numero))
        .arg(e.Number);
}

// The voucher taken: FECHARECEPCION set only while it is still not received, not annulled and
// printed (the checkbook not annulled either), so of two counters only one changes the row.
bool tomar(DB_Dll& c, const EstadoVale& e, const QDate& fecha, const OpcionesRecepcion& o) {
    // Left unconfirmed when the update takes no row, so nothing of this attempt is confirmed.
    TransaccionAcotada transaccion(c);
    const qint32 tomados = ejecutar(
        c, QStringLiteral("UPDATE V_MV_ZEDRA_DETALLE SET FECHARECEPCION = ") + literal(fecha) +
               QStringLiteral(" WHERE ") + claveVale(e.numero) +
               QStringLiteral(" AND FECHARECEPCION IS NULL AND ANULADO = 0 AND EXISTS (SELECT C.IDBONO FROM "
                              "V_MV_ZEDRA C WHERE C.IDBONO = V_MV_ZEDRA_DETALLE.IDBONO AND C.ANULADO = 0 AND "
                              "(C.IMPRESO = 1 OR V_MV_ZEDRA_DETALLE.IMPRESO = 1))"));
    // Zero rows means the voucher is by now received, annulled, not printed or unknown; the caller
    // reads the state again to say which.
    if (tomados != 1) return false;
    // The reception row records who, where, when and on what date. A second row for the same
    // voucher can fail on a duplicate key, which Recibir treats as losing the race.
    ejecutar(c, SentenciaInsercion(QStringLiteral("V_MV_ZEDRA_RECEPCION"))
                    .valor(QStringLiteral("IDTIPOBONO"), QStringLiteral("'   1'"))
                    .numero(QStringLiteral("NUMERO"), e.numero)
                    .numero(QStringLiteral("IDBONO"), e.chequera)
                    .valor(QStringLiteral("FECHARECEPCION"), literal(fecha))
                    .cadena(QStringLiteral("USUARIO"), o.usuario.left(50))
                    .cadena(QStringLiteral("ESTACION"), o.estacion.left(50))
                    .valor(QStringLiteral("FECHAHORA"), literal(Reloj::Ahora()))
                    .valor(QStringLiteral("REVERTIDO"), QStringLiteral("0"))
                    .texto());
    transaccion.Confirmar();
    return true;
}

// The reception undone; false when the voucher was no longer received.
bool devolver(DB_Dll& c, const EstadoVale& e, const OpcionesRecepcion& o) {
    TransaccionAcotada transaccion(c);
    const qint32 devueltos =
        ejecutar(c, QStringLiteral("UPDATE V_MV_ZEDRA_DETALLE SET FECHARECEPCION = NULL WHERE ") +
                        claveVale(e.numero) + QStringLiteral(" AND FECHARECEPCION IS NOT NULL"));
    if (devueltos != 1) return false;
    // Only the reception in force is marked reversed; earlier reversed rows keep their data.
    ejecutar(c, QStringLiteral("UPDATE V_MV_ZEDRA_RECEPCION SET REVERTIDO = 1, REVERTIDOPOR = ") +
                    literal(o.usuario.left(50)) + QStringLiteral(", FECHAREVERSION = ") +
                    literal(Reloj::Ahora()) + QStringLiteral(" WHERE ") + claveVale(e.numero) +
                    QStringLiteral(" AND REVERTIDO = 0"));
    transaccion.Confirmar();
    return true;
}

} // namespace

OpcionesRecepcion OpcionesRecepcion::DeLaSesion() {
    OpcionesRecepcion o;
    o.usuario = SesionActual().UsuarioSesion.trimmed();
    o.estacion = InfoEquipo::NombreEquipo();
    // The value is trimmed and compared without case, so " si " counts; any other value leaves
    // expired vouchers refused.
    o.recibirVencidos =
        Cfg(QStringLiteral("BONOSRecibirVencidos")).trimmed().compare(u"SI", Qt::CaseInsensitive) == 0;
    o.puedeRevertir = EditorChequera::PuedeAnular();
    return o;
}

namespace RecepcionVale {

// A Vigente voucher, or an expired one when expired vouchers are allowed, gives an empty reason.
QString MotivoRechazo(const EstadoVale& e, bool recibirVencidos) {
    const QString vale = NumeroVale(e.numero);
    switch (e.situacion) {
    case SituacionVale::Inexistente:
        return QStringLiteral("No existe el vale %1 (código %2).").arg(vale, e.ean13);
    case SituacionVale::Anulado:
        return QStringLiteral("El vale %1 está anulado: no se puede recibir.").arg(vale);
    case SituacionVale::Recibido:
        return e.receptor.isEmpty()
                   ? QStringLiteral("El vale %1 ya fue recibido el %2.").arg(vale, fechaTexto(e.recibido))
                   : QStringLiteral("El vale %1 ya fue recibido el %2 por %3.")
                         .arg(vale, fechaTexto(e.recibido), e.receptor);
    case SituacionVale::NoImpreso:
        return QStringLiteral(
                   "El vale %1 no fue impreso: no se puede recibir hasta que se imprima su chequera.")
            .arg(vale);
    case SituacionVale::Vencido:
        if (recibirVencidos) return {};
        return QStringLiteral("El vale %1 venció el %2: no se puede recibir.")
            .arg(vale, fechaTexto(*e.vence));
    case SituacionVale::Vigente:
        break;
    }
    return {};
}

ResultadoRecepcion Recibir(DB_Dll& c, const QString& codigo, const OpcionesRecepcion& o,
                           std::optional<QDate> fecha) {
    const LecturaCodigoVale lectura = LeerCodigoVale(codigo);
    if (!lectura.codigo) return rehusada(lectura.error, EstadoVale(), lectura.uso);
    const QDate dia = fecha.value_or(Reloj::Hoy());
    // The status is judged on the reception date, so expiry is measured against that day rather
    // than today.
    EstadoVale e = ConsultarVale(c, *lectura.codigo, dia);
    // This check comes after the lookup, so the refusal still carries the voucher's status.
    if (dia > Reloj::Hoy())
        return rehusada(QStringLiteral("La fecha de recepción %1 es posterior a hoy.").arg(fechaTexto(dia)),
                        e);
    if (const QString motivo = MotivoRechazo(e, o.recibirVencidos); !motivo.isEmpty())
        return rehusada(motivo, e);
    // The issue date is compared only when it is known; a reception on the issue day itself is
    // allowed.
    if (e.emitido.isValid() && dia < e.emitido)
        return rehusada(QStringLiteral("La fecha de recepción %1 es anterior a la emisión del vale %2 (%3).")
                            .arg(fechaTexto(dia), NumeroVale(e.numero), fechaTexto(e.emitido)),
                        e);
    bool tomado = false;
    try {
        // A duplicate key, seen in the error's number or in the connection's first native error,
        // means another counter got there first. It leaves tomado false and is answered below; any
        // other database error is refused at once.
        tomado = tomar(c, e, dia, o);
    } catch (const ErrorVB& error) {
        // the key of the reception in force: another counter took it between the update and the row
        if (error.Number != ErroresNativos::ClaveDuplicada &&
            c.Errors().value(0).NativeError != ErroresNativos::ClaveDuplicada)
            return rehusada(fallaBase(QStringLiteral("registrar la recepción"), e.numero, error), e);
    }
    // told from the database as it is now: who took it, or what changed meanwhile
    const EstadoVale ahora = ConsultarVale(c, *lectura.codigo, dia);
    // The voucher was lost or skipped: the fresh status names the reason, for example received by
    // another user. If the voucher now looks takeable, it changed between the two reads.
    if (!tomado) {
        const QString motivo = MotivoRechazo(ahora, o.recibirVencidos);
        return rehusada(motivo.isEmpty()
                            ? QStringLiteral("El vale %1 cambió mientras se recibía: no se recibió. "
                                             "Consúltelo de nuevo.")
                                  .arg(NumeroVale(e.numero))
                            : motivo,
                        ahora);
    }
    ResultadoRecepcion r;
    r.hecho = true;
    r.estado = ahora;
    r.mensaje = QStringLiteral("Vale %1 recibido el %2 por %3.")
                    .arg(NumeroVale(e.numero), fechaTexto(dia), o.usuario);
    return r;
}

ResultadoRecepcion Revertir(DB_Dll& c, const QString& codigo, const OpcionesRecepcion& o) {
    const LecturaCodigoVale lectura = LeerCodigoVale(codigo);
    if (!lectura.codigo) return rehusada(lectura.error, EstadoVale(), lectura.uso);
    const EstadoVale e = ConsultarVale(c, *lectura.codigo);
    // An unknown voucher is refused before the right is checked, so the operator learns that
    // first.
    if (e.situacion == SituacionVale::Inexistente) return rehusada(MotivoRechazo(e, false), e);
    if (!o.puedeRevertir)
        return rehusada(QStringLiteral("El usuario %1 no tiene permiso para revertir la recepción de vales.")
                            .arg(o.usuario),
                        e);
    bool devuelto = false;
    try {
        // devolver runs only when the voucher was received at the time it was read. A reception
        // undone meanwhile by someone else gives false and the not-received message.
        devuelto = e.recibido.isValid() && devolver(c, e, o);
    } catch (const ErrorVB& error) {
        return rehusada(fallaBase(QStringLiteral("revertir la recepción"), e.numero, error), e);
    }
    const EstadoVale ahora = ConsultarVale(c, *lectura.codigo);
    if (!devuelto)
        return rehusada(QStringLiteral("El vale %1 no está recibido: no hay recepción que revertir.")
                            .arg(NumeroVale(e.numero)),
                        ahora);
    ResultadoRecepcion r;
    r.hecho = true;
    r.estado = ahora;
    // The date in the message is the reception date as it was before the reversal.
    r.mensaje = QStringLiteral("Se revirtió la recepción del vale %1 del %2.")
                    .arg(NumeroVale(e.numero), fechaTexto(e.recibido));
    return r;
}

} // namespace RecepcionVale
