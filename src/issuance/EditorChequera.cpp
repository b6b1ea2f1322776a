/*
 * Form logic of the checkbook editor: loading settings, clearing the boxes and proposing numbers,
 * showing a stored checkbook, and running the toolbar's actions. Comando runs each action inside
 * EjecutorPasos::Ejecutar, and an ErrorVB is reported through MostrarError. The boxes' texts live
 * in Campos, and their parsed values live in Datos. The checks set lError, which stops a save or
 * an annulment. After a successful save or annulment, Inicializa clears the form and UltimaNota is
 * shown. Number proposals take the highest stored value plus one, and propose nothing once that
 * value reaches its limit.
 */
#include "EditorChequera.h"

#include "Configuracion.h"
#include "DB_Dll.h"
#include "EjecutorPasos.h"
#include "FechaLiteral.h"
#include "ImpresionChequeras.h"
#include "Lib_ClsCons3.h"
#include "LimitesChequera.h"
#include "OchoCifras.h"
#include "Operador.h"
#include "Reloj.h"
#include "Sentencias.h"
#include "Sesion.h"
#include "UtilGeneral.h"

namespace {

constexpr auto SinCaso = Qt::CaseInsensitive;

} // namespace

// This is the order in which Enter moves between boxes, which differs from the order of Campos.
// The last box, the debit account, has no next box.
const std::array<int, EditorChequera::CantidadCajas>& EditorChequera::OrdenTabulacion() {
    static const std::array<int, CantidadCajas> orden = {cIDBONO,          cCUENTA,        cUNITARIO,
                                                         cTOTAL,           cDESDE,         cFECHACARGA,
                                                         cDIASVENCIMIENTO, cCUENTACREDITO, cCUENTADEBITO};
    return orden;
}

EditorChequera::EditorChequera() {
    // One box is created per name, in this order, each starting with empty text.
    static const char* campos[CantidadCajas] = {"IDBONO",     "UNITARIO",        "TOTAL",
                                                "DESDE",      "CUENTADEBITO",    "CUENTACREDITO",
                                                "Fechacarga", "diasvencimiento", "CUENTA"};
    for (const char* c : campos)
        Campos.push_back(CajaEnlazada{QString::fromLatin1(c), QString(), 0});
    lbldesc.fill(QStringLiteral("..."));
    lblMsn = QStringLiteral("...");
}

QString& EditorChequera::Texto(const QString& campo) {
    const int i = EnlaceCampos::IndiceCampo(campo, Campos);
    // An unknown name throws a subscript error instead of handing back a reference to some other
    // box.
    if (i < 0)
        throw ErrorVB(NumerosError::SubindiceFueraDeRango, QStringLiteral("Campo inexistente: ") + campo);
    return Campos[i].Texto;
}

// Both the focused box and the current box follow the index, so ConsultarCampo acts on the box
// that was focused last. The view is told only when AlEnfocar is set.
void EditorChequera::enfocar(int indice) {
    CampoEnfocado = indice;
    CampoActual = indice;
    if (AlEnfocar) AlEnfocar(indice);
}

void EditorChequera::LeerAjustes() {
    tituloclientes = Cfg(QStringLiteral("tituloclientes"));
    tituloproveedores = Cfg(QStringLiteral("tituloproveedores"));
    tituloPersonal = Cfg(QStringLiteral("tituloPersonal"));
    TituloClientesBonos = Cfg(QStringLiteral("TituloClientesBonos"));
    TituloClientesMutuales = Cfg(QStringLiteral("TituloClientesMutuales"));
    DiasVencimientoBonos = Cfg(QStringLiteral("DiasVencimientoBonos"));
    PermiteCambiarCuentas = Cfg(QStringLiteral("PermiteCambiarCuentas"));
    BONOSCuentaADebitar = Cfg(QStringLiteral("BONOSCuentaADebitar"));
    BONOSCuentaAAcreditar = Cfg(QStringLiteral("BONOSCuentaAAcreditar"));
    BONOSCuentaAsientoDirecto = Cfg(QStringLiteral("BONOSCuentaAsientoDirecto"));
}

void EditorChequera::Cargar() {
    // Settings come first because Inicializa uses the due-days setting and the default accounts.
    LeerAjustes();
    Inicializa();
    ProponerNumeroChequera();
}

void EditorChequera::Inicializa() {
    lGrabando = false;
    // The credit warnings are forgotten, so a new checkbook warns again even for the same account
    // and total.
    avisosCredito_.clear();
    Registro.Close();
    for (CajaEnlazada& c : Campos)
        c.Texto.clear();
    Datos = DatosChequera();
    InicializaDetalle();
    ProponerNumeroChequera();
    DetalleOn(false);
    // The due-days box is read right away, so Datos holds the default days without waiting for the
    // box's check.
    Texto(cDIASVENCIMIENTO) = DiasVencimientoBonos.trimmed();
    leerCaja(cDIASVENCIMIENTO);
    Datos.fechaCarga = Reloj::Hoy();
    Texto(cFECHACARGA) = Datos.fechaCarga.toString(QStringLiteral("dd/MM/yyyy"));
    lblanuladaVisible = false;
    lblMsn = QStringLiteral("...");
    // A first voucher is proposed only when a checkbook number was proposed and no stored
    // checkbook is being modified. For example, a highest stored last voucher of 1500 proposes
    // 1501 as both the first and the last voucher.
    if (!Texto(cIDBONO).trimmed().isEmpty() && !lEsModificacion) {
        Recordset rs;
        QString s = QStringLiteral("SELECT TOP 1 CONVERT(INT,hasta) AS numero FROM V_MV_ZEDRA where "
                                   "idtipobono='   1' ORDER BY hasta DESC");
        ConexionPrincipal().AbrirRecordset(s, rs);
        // The number is read as a money value and divided by the scale, which leaves its whole
        // part. An empty table gives 0, and voucher 1 is proposed.
        const qint64 h = rs.Eof() ? 0
                                  : UtilGeneral::AMoneda(rs.Texto(QStringLiteral("Numero"))).diezmilesimos() /
                                        Moneda::Escala;
        rs.Close();
        // past the last voucher number there is nothing to propose: the operator types one
        const qint64 desde = h < LimitesChequera::ValeMaximo ? h + 1 : 0;
        Datos.desde = desde;
        Datos.hasta = desde;
        Texto(cDESDE) = desde > 0 ? QString::number(desde) : QString();
        lblHasta = Texto(cDESDE);
    }
}

void EditorChequera::ProponerNumeroChequera() {
    qint64 n = 0;
    Recordset rs;
    EjecutorPasos::Ignorando({
        [&] {
            // a number beyond the eight digits (stored by an older version) does not stop the proposals
            QString s =
                QStringLiteral("SELECT TOP 1 CONVERT(INT,IDBONO) AS IDBONO FROM V_MV_ZEDRA WHERE IDBONO "
                               "<= 99999999 ORDER BY IDBONO DESC");
            ConexionPrincipal().AbrirRecordset(s, rs);
        },
        [&] {
            // With no rows, n stays 0 and checkbook number 1 is proposed.
            if (!rs.Eof())
                n = UtilGeneral::AMoneda(rs.Texto(QStringLiteral("IdBono"))).diezmilesimos() / Moneda::Escala;
        },
        // after the last eight-digit number nothing is proposed, never a number that wraps
        [&] {
            // When the highest number equals NumeroMaximo, the proposal is 0 and the box is left
            // empty for the operator to type.
            Datos.numero = n < LimitesChequera::NumeroMaximo ? n + 1 : 0;
            Texto(cIDBONO) = Datos.numero > 0 ? OchoCifras(Datos.numero) : QString();
        },
    });
}

// With the detail on, only cancel, delete, report and save are enabled. With it off, only new and
// close are enabled.
void EditorChequera::DetalleOn(bool on) {
    CamposEnabled = on;
    if (on) {
        Barra.NuevoEnabled = false;
        Barra.CancelarEnabled = Barra.BorrarEnabled = Barra.ReporteEnabled = Barra.GrabarEnabled = true;
        Barra.CerrarEnabled = false;
    } else {
        Barra.NuevoEnabled = true;
        Barra.BorrarEnabled = Barra.ReporteEnabled = Barra.GrabarEnabled = Barra.CancelarEnabled = false;
        Barra.CerrarEnabled = true;
    }
    // Accounts can be changed only on a new checkbook, and only when PermiteCambiarCuentas reads
    // SI in any letter case.
    if (lEsNuevo)
        frmCuentasEnabled = PermiteCambiarCuentas.trimmed().compare(QStringLiteral("SI"), SinCaso) == 0;
}

void EditorChequera::InicializaDetalle() {
    lbldesc.fill(QStringLiteral("..."));
    lblHasta.clear();
    Datos.hasta = 0;
    lblCantidad.clear();
    if (lEsNuevo) {
        // A new checkbook starts with the configured debit and credit accounts, in both the boxes
        // and Datos.
        Datos.cuentaDebito = Texto(cCUENTADEBITO) = BONOSCuentaADebitar.trimmed();
        Datos.cuentaCredito = Texto(cCUENTACREDITO) = BONOSCuentaAAcreditar.trimmed();
    }
}

// Each step runs on its own, so a failed account description does not keep the others from
// showing. The boxes take the stored values, Datos is parsed from them, and then the boxes are
// rewritten in their display form.
void EditorChequera::MostrarChequera() {
    DB_Dll& c = ConexionPrincipal();
    auto descripcion = [&](const QString& codigo) {
        return c.DatosTabla(QStringLiteral("MA_CUENTAS"), codigo, QStringLiteral("DESCRIPCION"),
                            QStringLiteral("Codigo"), 8);
    };
    EjecutorPasos::Ignorando({
        [&] { lEsModificacion = true; },
        [&] {
            for (CajaEnlazada& caja : Campos) {
                const int i = Registro.IndiceCampo(caja.DataField);
                if (i >= 0) caja.Texto = UtilGeneral::NuloAVacio(Registro.Valor(i)).trimmed();
            }
            const QVariant fecha = Registro.Valor(QStringLiteral("Fechacarga"));
            // The date is rewritten as dd/MM/yyyy only when the stored value is a date. Otherwise
            // the trimmed text is kept.
            if (fecha.metaType().id() == QMetaType::QDateTime || fecha.metaType().id() == QMetaType::QDate)
                Texto(cFECHACARGA) = fecha.toDate().toString(QStringLiteral("dd/MM/yyyy"));
            // the stored checkbook's values, as the annulment and its note use them
            Datos.numero = UtilGeneral::AEntero(Texto(cIDBONO));
            Datos.unitario = UtilGeneral::AMoneda(Texto(cUNITARIO));
            Datos.total = UtilGeneral::AMoneda(Texto(cTOTAL));
            Datos.desde = UtilGeneral::AEntero(Texto(cDESDE));
            // The last voucher is taken from the record, because no box holds it.
            Datos.hasta = UtilGeneral::AEntero(Registro.Texto(QStringLiteral("Hasta")));
            // A date text that cannot be read leaves the load date invalid.
            Datos.fechaCarga = FechaDeLiteral(Texto(cFECHACARGA)).value_or(QDateTime()).date();
            Datos.diasVencimiento = UtilGeneral::AEntero(Texto(cDIASVENCIMIENTO));
            Datos.cuentaDebito = Texto(cCUENTADEBITO);
            Datos.cuentaCredito = Texto(cCUENTACREDITO);
            Datos.cuenta = Texto(cCUENTA);
            Texto(cIDBONO) = OchoCifras(Datos.numero);
            Texto(cUNITARIO) = Datos.unitario->texto();
            Texto(cTOTAL) = Datos.total->texto();
        },
        [&] { lbldesc[0] = descripcion(Texto(cCUENTADEBITO)); },
        [&] { lbldesc[1] = descripcion(Texto(cCUENTACREDITO)); },
        [&] { lbldesc[2] = descripcion(Texto(cCUENTA)); },
        [&] { lblHasta = QString::number(Datos.hasta); },
        [&] { lblCantidad = QString::number(Datos.hasta - Datos.desde.value_or(0) + 1); },
        [&] { lblanuladaVisible = ValorLogico(Registro.Texto(QStringLiteral("anulado")), false); },
    });
}

void EditorChequera::ConsultarCampo() {
    const int i = CampoActual;
    if (i < 0 || i >= CantidadCajas) return;
    // The load-date box asks for a value directly. The three account boxes open a search over
    // MA_CUENTAS, and every other box does nothing.
    if (i == cFECHACARGA) {
        UtilGeneral::PedirValor(Texto(i));
    } else if (i == cCUENTA || i == cCUENTADEBITO || i == cCUENTACREDITO) {
        Lib_ClsCons3& consultas = ConsultasCompartidas();
        QStringList devueltos;
        QString campo;
        // The main account is searched among rows with a view type and no payment method. The
        // debit and credit accounts are searched only among rows with TITULO = 0.
        QString filtro = i == cCUENTA ? QStringLiteral(" (NOT TIPOVISTA IS NULL) AND MedioDePago IS NULL")
                                      : QStringLiteral("  (TITULO = 0) ");
        // Clearing the last returned value keeps an earlier choice from being taken as this
        // search's result.
        consultas.ValorDevuelto.clear();
        consultas.CampoDevuelto = QStringLiteral("codigo");
        consultas.ConsultaSearch(QStringLiteral("MA_CUENTAS"), devueltos, QString(), campo, filtro);
        const QString codigo = consultas.ValorDevuelto.toString().trimmed();
        if (codigo.isEmpty()) return; // nothing chosen: the box keeps its text
        Texto(i) = codigo;
    } else {
        return;
    }
    // as if Enter had been pressed in the box
    CampoCompletado(i);
}

void EditorChequera::CampoCompletado(int indice) {
    // A box whose check sets lError keeps the focus. Otherwise the focus moves to the next box in
    // tab order, and the last box keeps it.
    CampoValida(indice);
    if (lError) return;
    const auto& orden = OrdenTabulacion();
    for (int k = 0; k + 1 < CantidadCajas; ++k)
        if (orden[k] == indice) {
            enfocar(orden[k + 1]);
            break;
        }
}

bool EditorChequera::PuedeAnular() {
    // The session user's AnulaBonos value decides; a value that cannot be read as a logical value
    // denies the annulment.
    const QString v =
        ConexionPrincipal().DatosTabla(QStringLiteral("TA_Usuarios"), SesionActual().UsuarioSesion,
                                       QStringLiteral("AnulaBonos"), QStringLiteral("Nombre"), 8);
    return ValorLogico(v.trimmed(), false);
}

bool EditorChequera::Comando(AccionBarra accion) {
    // The result stays false when an action throws or does nothing, as for Planilla and Ninguna.
    bool hecho = false;
    auto informe = [](const ErrorVB& e) {
        return UtilGeneral::MostrarError(e, QString(), QStringLiteral("UtilVor1_Click"));
    };
    EjecutorPasos::Ejecutar({[&] {
                                switch (accion) {
                                case AccionBarra::Nuevo:
                                    Inicializa();
                                    lEsNuevo = true;
                                    lEsAnulacion = false;
                                    lEsModificacion = false;
                                    enfocar(cIDBONO);
                                    hecho = true;
                                    break;
                                case AccionBarra::Borrar:
                                    hecho = anular();
                                    break;
                                case AccionBarra::Grabar:
                                    hecho = grabar();
                                    break;
                                case AccionBarra::Consultar:
                                    ConsultarCampo();
                                    hecho = true;
                                    break;
                                case AccionBarra::Cerrar:
                                    Oculto = true;
                                    hecho = true;
                                    break;
                                case AccionBarra::Reporte:
                                    hecho = reporte();
                                    break;
                                case AccionBarra::Cancelar:
                                    hecho = cancelar();
                                    break;
                                case AccionBarra::Planilla:
                                case AccionBarra::Ninguna:
                                    break;
                                }
                            }},
                            informe);
    return hecho;
}

bool EditorChequera::grabar() {
    // lGrabando stays true while the checks and the save run, and it is reset on every way out.
    lGrabando = true;
    if (!Datosvalidos()) {
        lGrabando = false;
        return false;
    }
    ActualizarDatos();
    if (lError) {
        lGrabando = false;
        return false;
    }
    Inicializa();
    // Without a note from the save, the message shown before is kept.
    lblMsn = UltimaNota.isEmpty() ? lblMsn : UltimaNota;
    enfocar(cIDBONO);
    lGrabando = false;
    return true;
}

bool EditorChequera::anular() {
    if (!PuedeAnular()) {
        OperadorActual().Mensaje(
            QStringLiteral(
                "No esta autorizado a Anular chequeras, consulte con el administrador del sistema"),
            Msg::Information, QStringLiteral("Atencion"));
        return false;
    }
    // refused before the question: there is nothing to confirm
    const std::optional<qint64> numero = numeroChequera();
    // The permission, the number and whether the checkbook can be annulled are checked before the
    // confirmation. The flags switch to annulment only after the operator agrees, so
    // ActualizarDatos annuls instead of inserting.
    if (!numero || !chequeraAnulable(*numero)) return false;
    const Msg::Respuesta r = OperadorActual().Mensaje(
        QStringLiteral("Confirma la baja de este registro?"),
        Msg::YesNo | Msg::Exclamation | Msg::SegundoBotonPorDefecto, QStringLiteral("Atención!"));
    if (r != Msg::Yes) return false;
    lEsNuevo = false;
    lEsAnulacion = true;
    lEsModificacion = false;
    ActualizarDatos();
    if (lError) return false;
    Inicializa();
    lblMsn = UltimaNota.isEmpty() ? lblMsn : UltimaNota;
    enfocar(cIDBONO);
    return true;
}

std::optional<qint64> EditorChequera::numeroChequera() {
    // box 0 may still hold what was typed (a key pressed before the box was left): never read it in part
    // the box's own reading: the annulment and the report use the number it leaves
    leerCaja(cIDBONO);
    if (Datos.numero > 0) return Datos.numero;
    const QString t = Texto(cIDBONO).trimmed();
    UltimoMensaje =
        t.isEmpty() ? QStringLiteral("Debe ingresar un Numero de Chequera") : ErrorDeFormato(cIDBONO, t);
    OperadorActual().Mensaje(UltimoMensaje, Msg::Information, QStringLiteral("Aviso al operador..."));
    enfocar(cIDBONO);
    return std::nullopt;
}

bool EditorChequera::cancelar() {
    const Msg::Respuesta r = OperadorActual().Mensaje(
        QStringLiteral("¿Realmente desea abandonar la carga de datos?"),
        Msg::YesNo | Msg::Question | Msg::SegundoBotonPorDefecto, QStringLiteral("Aviso al Operador"));
    // Unless the operator answers yes, the typed data stays as it is.
    if (r != Msg::Yes) return false;
    Inicializa();
    enfocar(cIDBONO);
    lGrabando = false;
    return true;
}

bool EditorChequera::reporte() {
    const std::optional<qint64> n = numeroChequera();
    // The report is printed only for a number that the box's own reading accepts.
    return n && ImpresionChequeras::ReporteChequera(*n);
}
