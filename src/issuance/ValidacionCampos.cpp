/*
 * Validates the checkbook edit window one box at a time. CampoValida first checks the box's
 * format, then reads every box into Datos, then runs the check for that box's field inside
 * EjecutorPasos. The checks only record a refusal through rehusar; CampoValida shows it afterwards
 * and puts the focus back on the box. Datosvalidos runs CampoValida over every box and stops at
 * the first refusal. CalcularRango turns total, unit value and first voucher into the last
 * voucher, then checks the setting's cap, the integer limit and overlaps with existing checkbooks.
 */
#include "ApoyoNumeracion.h"
#include "Configuracion.h"
#include "DB_Dll.h"
#include "EditorChequera.h"
#include "EjecutorPasos.h"
#include "FechaLiteral.h"
#include "FechasOperativas.h"
#include "LimitesChequera.h"
#include "Operador.h"
#include "RangoVales.h"
#include "UtilGeneral.h"

namespace {

constexpr auto SinCaso = Qt::CaseInsensitive;

// The prefix is trimmed but the text is not, and case is ignored: a prefix " cl" matches "CL0012".
bool empiezaCon(const QString& texto, const QString& prefijo) {
    return texto.startsWith(prefijo.trimmed(), SinCaso);
}

} // namespace

// Only the latest message is kept, so a second refusal in the same check replaces the first.
// Nothing is shown here: CampoValida shows it once the check has run.
void EditorChequera::rehusar(const QString& mensaje) {
    pendiente_ = mensaje;
    lError = true;
}

void EditorChequera::CampoValida(int indice) {
    lError = false;
    pendiente_.clear();
    // An index outside the boxes returns with lError false, so it counts as valid.
    if (indice < 0 || indice >= CantidadCajas) return;
    const QString t = Campos[indice].Texto.trimmed();
    const QString f = Campos[indice].DataField;
    // DataField names compare without case, so "FechaCarga" also matches "FECHACARGA".
    auto es = [&](const char* campo) { return f.compare(QLatin1String(campo), SinCaso) == 0; };
    auto informe = [](const ErrorVB& e) {
        return UtilGeneral::MostrarError(e, QString(), QStringLiteral("CampoValida"));
    };
    // a number box holding anything but a number is refused before it is read as one
    const QString malFormado = ErrorDeFormato(indice, t);
    // the range and the credit read the amounts beside this box: a box typed into but not yet
    // left counts as it reads now
    for (int i = 0; i < CantidadCajas; ++i)
        leerCaja(i);
    // 0 in Unitario means vouchers of 1: the box shows what they carry
    const bool unitarioCero = es("UNITARIO") && !t.isEmpty() && Datos.unitario == Moneda();
    // Only a readable zero triggers this. Unreadable text gives Moneda::Leer no value, which never
    // equals Moneda(), so a malformed box is left for its format refusal.
    if (unitarioCero) {
        Texto(cUNITARIO) = QStringLiteral("1");
        Datos.unitario = Moneda::DesdeEntero(1);
    }
    // Exactly one branch runs, chosen by the box's DataField. Fields with no branch pass unless
    // their format was refused.
    const auto validar = [&] {
        if (!malFormado.isEmpty()) {
            rehusar(malFormado);
        } else if (es("IDBONO")) {
            validarNumero(t);
        } else if (es("DESDE")) {
            // Both an empty box and 0 read as 0 here. Outside a save the range is still computed,
            // and CalcularRango returns early if any amount is unreadable.
            if (Datos.desde.value_or(0) == 0 && lGrabando)
                rehusar(QStringLiteral("Debe informar el Número Desde"));
            else
                CalcularRango();
        } else if (es("UNITARIO")) {
            // The range is recomputed only once Total has text; otherwise there is nothing to
            // divide.
            if (t.isEmpty())
                rehusar(QStringLiteral("Debe informar el Precio Unitario"));
            else if (!Texto(cTOTAL).trimmed().isEmpty())
                CalcularRango();
        } else if (es("TOTAL")) {
            if (t.isEmpty()) {
                rehusar(QStringLiteral("Debe informar el Total"));
            } else {
                // A copy goes in, so whatever CreditoExcedido does to its argument leaves
                // Datos.cuenta as read.
                QString cuenta = Datos.cuenta;
                CreditoExcedido(cuenta);
                CalcularRango();
            }
        } else if (es("CUENTA")) {
            validarCuentaCliente(t);
        } else if (es("CUENTACREDITO") || es("CUENTADEBITO")) {
            validarCuentaContable(indice, t);
        } else if (es("FechaCarga")) {
            validarFecha(t);
        }
    };
    // The refusal is shown only when Ejecutar reports the step completed. An error raised inside
    // the step goes through informe, and the pending message is not shown.
    const bool completo = EjecutorPasos::Ejecutar({validar}, informe);
    if (lError && completo) {
        UltimoMensaje = pendiente_;
        OperadorActual().Mensaje(pendiente_, Msg::Information, QStringLiteral("Aviso al operador..."));
        pendiente_.clear();
        enfocar(indice);
    }
}

// Empty text passes for every box except DIASVENCIMIENTO: EnteroEntre gives nothing for an empty
// string, so an empty days box is refused. Signs are rejected everywhere, so "-5" fails.
QString EditorChequera::ErrorDeFormato(int indice, const QString& texto) {
    using namespace LimitesChequera;
    const QString t = texto.trimmed();
    switch (indice) {
    case cIDBONO:
        // "00000012" passes as 12. "123456789" fails because it is above NumeroMaximo.
        if (!t.isEmpty() && !EnteroEntre(t, 1, NumeroMaximo))
            return QStringLiteral("El Número de Chequera debe ser un número entero entre 1 y %1.")
                .arg(NumeroMaximo);
        break;
    case cUNITARIO:
        if (!t.isEmpty() && !Moneda::Leer(t)) return QStringLiteral("El Precio Unitario debe ser un número.");
        break;
    case cTOTAL:
        if (!t.isEmpty() && !Moneda::Leer(t)) return QStringLiteral("El Total debe ser un número.");
        break;
    case cDESDE:
        // 0 is a first voucher not yet given: the save asks for it
        if (!t.isEmpty() && !EnteroEntre(t, 0, ValeMaximo))
            return QStringLiteral("El Número Desde debe ser un número entero entre 1 y %1.").arg(ValeMaximo);
        break;
    case cDIASVENCIMIENTO:
        // a word here would be stored as 0 days: vouchers already expired
        if (!EnteroEntre(t, 0, 99999))
            return QStringLiteral("Los Días de Vencimiento deben ser un número entero.");
        break;
    default:
        break;
    }
    return QString();
}

// Unreadable numbers become 0 for the number and the days, and no value for the amounts and for
// Desde. Account boxes are stored untrimmed, exactly as typed.
void EditorChequera::leerCaja(int indice) {
    using namespace LimitesChequera;
    const QString& texto = Texto(indice);
    const QString t = texto.trimmed();
    switch (indice) {
    case cIDBONO:
        Datos.numero = EnteroEntre(t, 1, NumeroMaximo).value_or(0);
        break;
    case cUNITARIO:
        Datos.unitario = Moneda::Leer(t);
        break;
    case cTOTAL:
        Datos.total = Moneda::Leer(t);
        break;
    case cDESDE:
        // An empty Desde stores the value 0, but an out-of-range one stores no value.
        // CalcularRango therefore computes with 0 in the first case and skips the second.
        Datos.desde = t.isEmpty() ? 0 : EnteroEntre(t, 0, ValeMaximo);
        break;
    case cDIASVENCIMIENTO:
        Datos.diasVencimiento = static_cast<int>(EnteroEntre(t, 0, 99999).value_or(0));
        break;
    case cCUENTADEBITO:
        Datos.cuentaDebito = texto;
        break;
    case cCUENTACREDITO:
        Datos.cuentaCredito = texto;
        break;
    case cCUENTA:
        Datos.cuenta = texto;
        break;
    default:
        break;
    }
}

// Each CampoValida call resets lError, so the break is what keeps a refusal. The result is true
// only when every box passed.
bool EditorChequera::Datosvalidos() {
    lError = false;
    for (int i = 0; i < CantidadCajas; ++i) {
        CampoValida(i);
        if (lError) break;
    }
    return !lError;
}

void EditorChequera::validarNumero(const QString& t) {
    if (t.isEmpty()) {
        rehusar(QStringLiteral("Debe ingresar un Numero de Chequera"));
        return;
    }
    // Datos.numero was filled by leerCaja, so typing "12" looks up 12.
    const qint64 n = Datos.numero;
    if (!lGrabando) {
        Recordset rs;
        if (ConexionPrincipal().ExisteEnTabla(QStringLiteral("v_mv_zedra"), n, QStringLiteral("idbono"), &rs,
                                              3)) {
            Registro = rs;
            lEsNuevo = false;
            lEsModificacion = true;
            lEsAnulacion = false;
            // Outside a save, a number already in the table loads that checkbook for modification.
            // Any other number starts a new checkbook.
            DetalleOn(false);
            MostrarChequera();
            Barra.BorrarEnabled = true;
            Barra.ReporteEnabled = true;
        } else {
            lEsNuevo = true;
            lEsModificacion = false;
            lEsAnulacion = false;
            Inicializa();
            // The flags are set again after Inicializa, so whatever Inicializa leaves in them is
            // overwritten.
            lEsNuevo = true;
            lEsModificacion = false;
            lEsAnulacion = false;
            DetalleOn(true);
            enfocar(cIDBONO);
        }
    }
    // a new checkbook's boxes were emptied above: its number is kept
    Datos.numero = n;
    // 12 is shown as "00000012".
    Texto(cIDBONO) = QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
}

void EditorChequera::CalcularRango() {
    using namespace LimitesChequera;
    // a box that holds no number is refused by its own check; nothing is computed from it here
    const std::optional<qint64> leido = Datos.desde;
    const std::optional<Moneda> unitario = Datos.unitario, totalLeido = Datos.total;
    if (!leido || !unitario || !totalLeido) return;
    const qint64 desde = *leido;
    const Moneda u = *unitario, v = *totalLeido;
    // uso serves only the message. CalcularRangoVales receives u itself and treats 0 as 1 on its
    // own.
    const Moneda uso = u == Moneda() ? Moneda::DesdeEntero(1) : u;
    const RangoVales r = CalcularRangoVales(v, u, desde);
    // With total 10 and unit 3 the quotient is not whole, and the message reads "10 / 3 =
    // 3.33333333333333". With total 100, unit 25 and first voucher 1, the quotient 4 is whole and
    // hasta is 4.
    if (!r.entera) {
        rehusar(QStringLiteral("La División entre total y unitario no es entera \r\n") +
                TextoNumero(v.aDoble()) + QStringLiteral(" / ") + TextoNumero(uso.aDoble()) +
                QStringLiteral(" = ") + TextoNumero(r.cocienteDoble));
        return;
    }
    // the cap is checked before anything is built for the vouchers
    const QString ajuste = Cfg(QStringLiteral("BONOSMaximoVales"));
    // An empty setting gives 100000. "0" or "abc" gives no value, and the refusal quotes the
    // setting's text.
    const std::optional<qint64> maximo = MaximoVales(ajuste);
    if (!maximo) {
        rehusar(QStringLiteral("El ajuste BONOSMaximoVales debe ser un número entero entre 1 y %1 (hoy: %2).")
                    .arg(ValeMaximo)
                    .arg(ajuste.trimmed()));
        return;
    }
    // This equals the rounded quotient: first voucher 1 and last voucher 4 give 4.
    const qint64 cantidad = r.hasta - desde + 1;
    if (cantidad > *maximo) {
        rehusar(QStringLiteral("La Chequera tendría %1 vales y el máximo es %2 (ajuste BONOSMaximoVales).")
                    .arg(cantidad)
                    .arg(*maximo));
        return;
    }
    // Voucher numbers must fit an integer column. First voucher 2147483600 with 100 vouchers would
    // end at 2147483699 and is refused.
    if (r.hasta > ValeMaximo) {
        rehusar(
            QStringLiteral("El último vale sería el %1 y el máximo es %2: revise el Número Desde y el Total.")
                .arg(r.hasta)
                .arg(ValeMaximo));
        return;
    }
    // The last voucher and the labels are set before the at-least-one and overlap checks. A
    // checkbook refused by those checks still shows its computed range.
    Datos.hasta = r.hasta;
    lblHasta = QString::number(r.hasta);
    lblCantidad = r.cantidad;
    // a checkbook holds at least one voucher: no empty or negative ranges, no negative amounts
    if (lGrabando && (v <= Moneda() || r.hasta < desde)) {
        rehusar(QStringLiteral("La Chequera debe tener al menos un vale: revise el Total y el Unitario"));
        return;
    }
    Recordset rs;
    // The stored bounds are read as amounts and cut to their whole part by dividing by
    // Moneda::Escala.
    QString s = QStringLiteral("SELECT idbono, desde,hasta FROM V_MV_ZEDRA WHERE idtipobono='   1' ");
    ConexionPrincipal().AbrirRecordset(s, rs);
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint64 dd =
            UtilGeneral::AMoneda(rs.Texto(QStringLiteral("Desde"))).diezmilesimos() / Moneda::Escala;
        const qint64 hh =
            UtilGeneral::AMoneda(rs.Texto(QStringLiteral("Hasta"))).diezmilesimos() / Moneda::Escala;
        // an existing range inside the new one overlaps as well as one holding either end
        if ((dd <= desde && hh >= desde) || (dd <= r.hasta && hh >= r.hasta) ||
            (desde <= dd && r.hasta >= hh)) {
            // The loop stops at the first overlap and names that checkbook. An existing 50–80
            // overlaps a new 60–70 because it holds both ends. An existing 60–70 overlaps a new
            // 50–80 by the third test, as a range inside the new one.
            rehusar(QStringLiteral("El rango de numeración se superpone con la chequera: ") +
                    rs.Texto(QStringLiteral("IdBono")));
            break;
        }
    }
    rs.Close();
}

// The first search uses the main code, or the optional code when porOpcional is true. When a
// search finds a row, codigo becomes that row's Codigo. porOpcional turns true only when the
// account was found by its optional code after the main code failed.
bool EditorChequera::BuscarCuenta(QString& codigo, Recordset& rs, bool soloLectura, bool& porOpcional) {
    DB_Dll& c = ConexionPrincipal();
    auto consulta = [&](bool opcional) {
        QString s =
            (opcional ? QStringLiteral("SELECT * FROM MA_CUENTAS  with(nolock)  WHERE CodigoOpcional =  ")
                      : QStringLiteral("SELECT * FROM MA_CUENTAS  with(nolock)  WHERE Codigo =  ")) +
            ApoyoNumeracion::Literal(codigo);
        // rs is closed before each open, so the second search can reuse it.
        rs.Close();
        c.AbrirRecordset(s, rs, nullptr, soloLectura ? 0 : 2, soloLectura ? 1 : 3);
        return !rs.Eof();
    };
    if (consulta(porOpcional)) {
        codigo = rs.Texto(QStringLiteral("Codigo"));
        return true;
    }
    if (porOpcional) return consulta(false);
    if (consulta(true)) {
        porOpcional = true;
        codigo = rs.Texto(QStringLiteral("Codigo"));
        return true;
    }
    return false;
}

// t is taken by value because BuscarCuenta rewrites it to the account's Codigo. Both labels are
// reset first, so a refused account leaves no old description behind.
void EditorChequera::validarCuentaCliente(QString t) {
    lbldesc[2] = QStringLiteral("...");
    lblMsn = QStringLiteral("...");
    if (t.isEmpty()) {
        rehusar(QStringLiteral("Debe informar la Cuenta"));
        return;
    }
    Recordset rs;
    bool opcional = false;
    if (!BuscarCuenta(t, rs, true, opcional)) {
        rehusar(QStringLiteral("La cuenta ingresada es inexistente."));
        return;
    }
    Registro = rs;
    if (!rs.Valor(QStringLiteral("MedioDePago")).isNull()) {
        rehusar(QStringLiteral("No puede ingresar un medio de pago."));
        return;
    }
    const bool aceptada =
        empiezaCon(t, tituloPersonal) || empiezaCon(t, tituloclientes) ||
        empiezaCon(t, TituloClientesBonos) || empiezaCon(t, TituloClientesMutuales) ||
        UtilGeneral::EnLista(rs.Texto(QStringLiteral("TipoVista")).trimmed(), {"CL", "PR", "PE", "CB", "CM"});
    if (!aceptada) {
        rehusar(QStringLiteral("La cuenta debe empezar con :\r\nCliente: ") + tituloclientes +
                QStringLiteral("\r\nProveedor: ") + tituloproveedores + QStringLiteral("\r\nPersonal: ") +
                tituloPersonal + QStringLiteral("\r\nBonos: ") + TituloClientesBonos +
                QStringLiteral("\r\nMutuales: ") + TituloClientesMutuales);
        return;
    }
    // An account typed by its optional code is stored and shown under its main code.
    Datos.cuenta = Texto(cCUENTA) = t;
    // The emptiness test matters: empiezaCon with an empty prefix would match every account.
    if (!BONOSCuentaAsientoDirecto.trimmed().isEmpty() && empiezaCon(t, BONOSCuentaAsientoDirecto))
        lblMsn = QStringLiteral("Se generará un asiento por la emisión de esta chequera");
    QString cuenta = t;
    CreditoExcedido(cuenta);
    lbldesc[2] = rs.Texto(QStringLiteral("Descripcion"));
}

void EditorChequera::validarCuentaContable(int indice, const QString& t) {
    const bool credito = indice == cCUENTACREDITO;
    // The credit account uses label 1, the debit account label 0, and the client account label 2.
    QString& etiqueta = lbldesc[credito ? 1 : 0];
    etiqueta = QStringLiteral("...");
    if (t.isEmpty()) {
        rehusar(credito ? QStringLiteral("Debe informar la Cuenta Contable a Acreditar")
                        : QStringLiteral("Debe informar la Cuenta Contable a Debitar"));
        return;
    }
    QString codigo = t;
    Recordset rs;
    bool opcional = false;
    if (!BuscarCuenta(codigo, rs, true, opcional)) {
        rehusar(QStringLiteral("La cuenta ingresada es inexistente."));
        return;
    }
    Registro = rs;
    Texto(indice) = codigo;
    (credito ? Datos.cuentaCredito : Datos.cuentaDebito) = codigo;
    etiqueta = rs.Texto(QStringLiteral("Descripcion"));
}

void EditorChequera::validarFecha(const QString& t) {
    Datos.fechaCarga = QDate();
    // An empty date is accepted and leaves fechaCarga null.
    if (t.isEmpty()) return;
    const std::optional<QDateTime> fecha = FechaDeLiteral(t);
    if (!fecha || !fecha->isValid()) {
        rehusar(QStringLiteral("Debe ingresar un formato de fecha valido."));
        return;
    }
    // The date is kept in Datos even when it falls outside the operating range and is refused
    // below.
    Datos.fechaCarga = fecha->date();
    if (ValidaFechaOperativa(*fecha)) return;
    QString mensaje = QStringLiteral("La Fecha Ingresada no esta dentro del Rango Posible");
    if (RangoFechasEnMensaje) {
        // without the window's boxes around it, the message says which dates are possible
        auto limite = [](const char* clave) {
            const QString t = Cfg(QLatin1String(clave)).trimmed();
            const std::optional<QDateTime> f = FechaDeLiteral(t);
            // A bound that parses is shown as dd/MM/yyyy. Any other bound is shown as its trimmed
            // setting text.
            return f && f->isValid() ? f->date().toString(QStringLiteral("dd/MM/yyyy")) : t;
        };
        mensaje += QStringLiteral(" (%1 a %2)").arg(limite("FECHAOPERDESDE"), limite("FECHAOPERHASTA"));
    }
    rehusar(mensaje);
}
