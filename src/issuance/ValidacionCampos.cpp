#include "ApoyoNumeracion.h"
#include "DB_Dll.h"
#include "EditorChequera.h"
#include "EjecutorPasos.h"
#include "FechaLiteral.h"
#include "FechasOperativas.h"
#include "Operador.h"
#include "RangoVales.h"
#include "UtilGeneral.h"

#include <QRegularExpression>

namespace {

constexpr auto SinCaso = Qt::CaseInsensitive;

bool empiezaCon(const QString& texto, const QString& prefijo) {
    return texto.startsWith(prefijo.trimmed(), SinCaso);
}

} // namespace

void EditorChequera::rehusar(const QString& mensaje) {
    pendiente_ = mensaje;
    lError = true;
}

void EditorChequera::CampoValida(int indice) {
    lError = false;
    pendiente_.clear();
    if (indice < 0 || indice >= CantidadCajas) return;
    const QString t = Campos[indice].Texto.trimmed();
    const QString f = Campos[indice].DataField;
    auto es = [&](const char* campo) { return f.compare(QLatin1String(campo), SinCaso) == 0; };
    auto informe = [](const ErrorVB& e) {
        return UtilGeneral::MostrarError(e, QString(), QStringLiteral("CampoValida"));
    };
    const bool completo = EjecutorPasos::Ejecutar(
        {[&] {
            if (es("IDBONO")) {
                validarNumero(t);
            } else if (es("DESDE")) {
                if (UtilGeneral::AEntero(t) == 0 && lGrabando)
                    rehusar(QStringLiteral("Debe informar el Número Desde"));
                else
                    CalcularRango();
            } else if (es("UNITARIO")) {
                if (t.isEmpty())
                    rehusar(QStringLiteral("Debe informar el Precio Unitario"));
                else if (!Texto(cTOTAL).trimmed().isEmpty())
                    CalcularRango();
            } else if (es("TOTAL")) {
                if (t.isEmpty()) {
                    rehusar(QStringLiteral("Debe informar el Total"));
                } else {
                    QString cuenta = Texto(cCUENTA);
                    CreditoExcedido(cuenta);
                    CalcularRango();
                }
            } else if (es("CUENTA")) {
                validarCuentaCliente(t);
            } else if (es("CUENTACREDITO") || es("CUENTADEBITO")) {
                validarCuentaContable(indice, t);
            } else if (es("FechaCarga")) {
                validarFecha(t);
            } else if (es("DIASVENCIMIENTO")) {
                // a word here would be stored as 0 days: vouchers already expired
                static const QRegularExpression dias(QStringLiteral("^\\d{1,5}$"));
                if (!dias.match(t).hasMatch())
                    rehusar(QStringLiteral("Los Días de Vencimiento deben ser un número entero."));
            }
        }},
        informe);
    if (lError && completo) {
        UltimoMensaje = pendiente_;
        OperadorActual().Mensaje(pendiente_, Msg::Information, QStringLiteral("Aviso al operador..."));
        pendiente_.clear();
        enfocar(indice);
    }
}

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
    const qint64 n = UtilGeneral::AMoneda(t).diezmilesimos() / Moneda::Escala;
    if (!lGrabando) {
        Recordset rs;
        if (ConexionPrincipal().ExisteEnTabla(QStringLiteral("v_mv_zedra"), n, QStringLiteral("idbono"), &rs,
                                              3)) {
            Registro = rs;
            lEsNuevo = false;
            lEsModificacion = true;
            lEsAnulacion = false;
            DetalleOn(false);
            MostrarChequera();
            Barra.BorrarEnabled = true;
            Barra.ReporteEnabled = true;
        } else {
            lEsNuevo = true;
            lEsModificacion = false;
            lEsAnulacion = false;
            Inicializa();
            lEsNuevo = true;
            lEsModificacion = false;
            lEsAnulacion = false;
            DetalleOn(true);
            enfocar(cIDBONO);
        }
    }
    Texto(cIDBONO) = QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
}

void EditorChequera::CalcularRango() {
    const double d = UtilGeneral::ADoble(Texto(cDESDE));
    const qint64 desde = UtilGeneral::AEntero(QString::number(d, 'f', 4));
    const Moneda u = UtilGeneral::AMoneda(Texto(cUNITARIO));
    const Moneda v = UtilGeneral::AMoneda(Texto(cTOTAL));
    const Moneda uso = u == Moneda() ? Moneda::DesdeEntero(1) : u;
    const RangoVales r = CalcularRangoVales(v, u, desde);
    if (!r.entera) {
        rehusar(QStringLiteral("La División entre total y unitario no es entera \r\n") +
                TextoNumero(v.aDoble()) + QStringLiteral(" / ") + TextoNumero(uso.aDoble()) +
                QStringLiteral(" = ") + TextoNumero(r.cocienteDoble));
        return;
    }
    lblHasta = QString::number(r.hasta);
    lblCantidad = r.cantidad;
    // a checkbook holds at least one voucher: no empty or negative ranges, no negative amounts
    if (lGrabando && (v <= Moneda() || r.hasta < desde)) {
        rehusar(QStringLiteral("La Chequera debe tener al menos un vale: revise el Total y el Unitario"));
        return;
    }
    Recordset rs;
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
            rehusar(QStringLiteral("El rango de numeración se superpone con la chequera: ") +
                    rs.Texto(QStringLiteral("IdBono")));
            break;
        }
    }
    rs.Close();
}

bool EditorChequera::BuscarCuenta(QString& codigo, Recordset& rs, bool soloLectura, bool& porOpcional) {
    DB_Dll& c = ConexionPrincipal();
    auto consulta = [&](bool opcional) {
        QString s =
            (opcional ? QStringLiteral("SELECT * FROM MA_CUENTAS  with(nolock)  WHERE CodigoOpcional =  ")
                      : QStringLiteral("SELECT * FROM MA_CUENTAS  with(nolock)  WHERE Codigo =  ")) +
            ApoyoNumeracion::Literal(codigo);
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
    Texto(cCUENTA) = t;
    if (!BONOSCuentaAsientoDirecto.trimmed().isEmpty() && empiezaCon(t, BONOSCuentaAsientoDirecto))
        lblMsn = QStringLiteral("Se generará un asiento por la emisión de esta chequera");
    QString cuenta = t;
    CreditoExcedido(cuenta);
    lbldesc[2] = rs.Texto(QStringLiteral("Descripcion"));
}

void EditorChequera::validarCuentaContable(int indice, const QString& t) {
    const bool credito = indice == cCUENTACREDITO;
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
    etiqueta = rs.Texto(QStringLiteral("Descripcion"));
}

void EditorChequera::validarFecha(const QString& t) {
    if (t.isEmpty()) return;
    const std::optional<QDateTime> fecha = FechaDeLiteral(t);
    if (!fecha || !fecha->isValid()) {
        rehusar(QStringLiteral("Debe ingresar un formato de fecha valido."));
        return;
    }
    if (!ValidaFechaOperativa(*fecha))
        rehusar(QStringLiteral("La Fecha Ingresada no esta dentro del Rango Posible"));
}
