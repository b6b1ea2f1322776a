#include "ApoyoNumeracion.h"
#include "Configuracion.h"
#include "DB_Dll.h"
#include "EditorChequera.h"
#include "EjecutorPasos.h"
#include "ErroresNativos.h"
#include "FechaLiteral.h"
#include "FechasOperativas.h"
#include "NumeracionAsientos.h"
#include "NumeracionComprobantes.h"
#include "Operador.h"
#include "Reloj.h"
#include "ScriptTransaccional.h"
#include "Sentencias.h"
#include "Sesion.h"
#include "UtilGeneral.h"

#include <algorithm>

namespace {

void agregar(QStringList& lista, const QString& sentencia) {
    lista.last() = sentencia;
    lista << QString();
}

QString numero(const QString& texto) {
    return DB_Dll::SQLValue(texto, QStringLiteral("@")).toString();
}

QString texto(const QString& valor) {
    return DB_Dll::SQLValue(valor, QStringLiteral("'")).toString();
}

qint64 entero(const QString& t) {
    return UtilGeneral::AEntero(UtilGeneral::AMoneda(t.trimmed()).texto());
}

// Vouchers per part of a save.
constexpr qint64 ValesPorParte = 2000;

// The row of voucher `v` of checkbook `idbono` (a number literal), with its EAN-13 bar code.
QString filaVale(const QString& idbono, qint64 v) {
    const QString codigo = QStringLiteral("%1").arg(v, 12, 10, QLatin1Char('0'));
    const QString ean = codigo + UtilGeneral::DigitoVerificador(codigo);
    return QStringLiteral(" INSERT INTO V_MV_ZEDRA_DETALLE ") +
           QStringLiteral(" (IDBONO,IDTIPOBONO,NUMERO,IMPRESO,FECHARECEPCION,EAN13) ") +
           QStringLiteral(" VALUES( ") + idbono + QStringLiteral(" ,'   1'") + QStringLiteral(" ,") +
           QString::number(v) + QStringLiteral(" ,0") + QStringLiteral(" ,null") + QStringLiteral(" ,'") +
           ean + QStringLiteral("'") + QStringLiteral(")");
}

// The received vouchers of a checkbook, as the program shows voucher numbers.
QStringList valesRecibidos(qint64 chequera) {
    Recordset rs;
    QString s = QStringLiteral("SELECT NUMERO FROM V_MV_ZEDRA_DETALLE WHERE IDBONO = ") +
                QString::number(chequera) + QStringLiteral(" AND FECHARECEPCION IS NOT NULL ORDER BY NUMERO");
    ConexionPrincipal().AbrirRecordset(s, rs);
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext())
        r << QStringLiteral("%1").arg(rs.Valor(QStringLiteral("NUMERO")).toLongLong(), 8, 10,
                                      QLatin1Char('0'));
    return r;
}

} // namespace

bool EditorChequera::chequeraAnulable(qint64 numero) {
    Recordset rs;
    QString s = QStringLiteral("SELECT ANULADO FROM V_MV_ZEDRA WHERE IDBONO=") + QString::number(numero) +
                QStringLiteral(" AND IDTIPOBONO='   1'");
    ConexionPrincipal().AbrirRecordset(s, rs);
    const bool existe = !rs.Eof();
    const bool anulada = existe && ValorLogico(rs.Texto(QStringLiteral("ANULADO")).trimmed(), false);
    rs.Close();
    const QString nro = QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0'));
    // a voucher taken at the counter was paid with: its checkbook can no longer be annulled
    const QStringList recibidos = existe && !anulada ? valesRecibidos(numero) : QStringList();
    if (existe && !anulada && recibidos.isEmpty()) return true;
    UltimoMensaje = !recibidos.isEmpty()
                        ? QStringLiteral("La chequera %1 tiene vales recibidos: %2. No se puede anular.")
                              .arg(nro, recibidos.join(QStringLiteral(", ")))
                    : existe ? QStringLiteral("La Chequera Nro %1 ya está anulada.").arg(nro)
                             : QStringLiteral("No existe la Chequera Nro %1.").arg(nro);
    OperadorActual().Mensaje(UltimoMensaje, Msg::Information, QStringLiteral("Aviso al operador..."));
    return false;
}

// The two lines of the entry: the customer's account on the debit side, the credit account on the other.
void EditorChequera::lineasAsiento(QStringList& lista, const Asiento& a) {
    const Sesion& sesion = SesionActual();
    const Moneda importe = UtilGeneral::AMoneda(Texto(cTOTAL));
    struct Linea {
        QString cuenta;
        QString lado;
    };
    const Linea lineas[2] = {{Texto(cCUENTA), QStringLiteral("D")},
                             {Texto(cCUENTACREDITO), QStringLiteral("H")}};
    int secuencia = 0;
    for (const Linea& linea : lineas) {
        ++secuencia;
        const QString hoy = Reloj::Hoy().toString(QStringLiteral("dd/MM/yyyy"));
        const QString t = QStringLiteral("'");
        const QString m = QStringLiteral("@");
        const std::pair<const char*, std::pair<QString, QString>> columnas[] = {
            {"Fecha", {a.fecha, t}},
            {"FechaSubDiario", {a.fecha, t}},
            {"VENCIMIENTO", {a.fecha, t}},
            {"Mes_Operativo", {QString::number(a.mes), t}},
            {"[NUMERO ASIENTO]", {QString::number(a.numero), t}},
            {"Cuenta", {linea.cuenta, t}},
            {"Secuencia", {QString::number(secuencia), t}},
            {"CabImporte", {importe.texto(), m}},
            {"[Debe-Haber]", {linea.lado, t}},
            {"Importe", {importe.texto(), m}},
            {"Periodo", {a.periodo, t}},
            {"TC", {a.tc, t}},
            {"Sucursal", {a.s, t}},
            {"Numero", {a.n, t}},
            {"Letra", {a.l, t}},
            {"Tipo_Reg", {a.tipoReg, t}},
            {"Detalle", {QStringLiteral("Por emisión de Chequera Nro ") + Texto(cIDBONO), t}},
            {"Moneda", {QStringLiteral("1"), t}},
            {"USUARIO_LOGEADO", {sesion.UsuarioSesion, t}},
            {"IdCajas", {sesion.CajaSesion, t}},
            {"Unegocio", {sesion.UnidadNegocioSesion, t}},
            {"FechaHora_Grabacion", {hoy, t}},
        };
        bool primera = true;
        for (const auto& [campo, valor] : columnas) {
            QString v = valor.first;
            AgregaCampo(QString::fromLatin1(campo), v, valor.second, primera);
            primera = false;
        }
        QString condicion;
        ArmaSentencia(gListaCampos(), lista, QStringLiteral("MV_ASIENTOS"), false, condicion, false);
    }
}

bool EditorChequera::armarAsiento(QStringList& lista, const QString& prefijo, const QString& tc, QString& s,
                                  QString& n, QString& l) {
    if (prefijo.isEmpty() || !Texto(cCUENTA).startsWith(prefijo, Qt::CaseInsensitive)) return true;
    auto rehusada = [this](const QString& mensaje) {
        UltimoMensaje = mensaje;
        OperadorActual().Mensaje(mensaje, Msg::OkOnly | Msg::Critical, QStringLiteral("Aviso al Operador"));
        return false;
    };
    // without a document type every entry would carry the same empty document
    if (tc.trimmed().isEmpty())
        return rehusada(
            QStringLiteral("Falta el tipo de comprobante del asiento de las chequeras (BONOS_TC): "
                           "la Chequera no se grabó."));
    const Sesion& sesion = SesionActual();
    const QString fecha = Texto(cFECHACARGA).trimmed();
    const std::optional<QDateTime> f = FechaDeLiteral(fecha);
    const int mes = f ? f->date().month() : 0;
    const QString tipoReg = ObtieneTipoRegCont(tc);
    const QString periodo = QString::number(ObtienePeriodo(fecha));
    // entry numbers are kept in 16 bits: a larger one would be stored wrapped, as a negative number
    const qint32 asiento = ValidaTCRegistraciones(mes, periodo.toInt(), tipoReg);
    if (asiento < 1 || asiento > 32767)
        return rehusada(QStringLiteral("El número de asiento supera 32767 (el próximo sería %1): la Chequera "
                                       "no se grabó. Consulte con el administrador del sistema.")
                            .arg(asiento));
    // no number (every book used up, the operator was told): nothing is posted under a made-up one
    if (!Obtener_Nro_Comprobante(tc, s, n, l, true, sesion.UnidadNegocioSesion)) {
        UltimoMensaje = QStringLiteral("No se obtuvo el número de comprobante del asiento.");
        return false;
    }
    s = ApoyoNumeracion::Ceros(UtilGeneral::AMoneda(s), 4);
    n = ApoyoNumeracion::Ceros(UtilGeneral::AMoneda(n), 8);
    const QString siguiente = QString::number(UtilGeneral::AMoneda(n).diezmilesimos() / Moneda::Escala + 1);
    agregar(lista, ConsultaComprobante(tc, QStringLiteral("Contable"), s, siguiente, l, false, false));

    lineasAsiento(lista, {fecha, mes, asiento, periodo, tc, tipoReg, s, n, l});
    return true;
}

// What the steps of one save or annulment share.
struct EditorChequera::Preparacion {
    QStringList lista{QString()};
    QString prefijo, tc, i;
    qint64 d = 0, h = 0, proximoVale = 0;
    std::function<bool(QStringList&)> vales;
    bool abandonado = false;
    QString asiento; // the entry posted or zeroed, for the note
    QString s, n, l; // the entry's document: branch, number and letter
};

void EditorChequera::leerPreparacion(Preparacion& p) {
    p.prefijo = Cfg(QStringLiteral("BONOSCuentaAsientoDirecto")).trimmed();
    // one form of the type everywhere (the suite's four characters, right-aligned): the entry, the
    // checkbook row and the annulment that looks the entry up again
    const QString tipo = Cfg(QStringLiteral("BONOS_TC")).trimmed();
    p.tc = tipo.isEmpty() ? tipo : UtilGeneral::RellenarCodigo(tipo, 4);
    p.i = QString::number(entero(Texto(cIDBONO)));
    p.d = entero(Texto(cDESDE));
    p.h = entero(lblHasta);
}

QString EditorChequera::sentenciaChequera(const Preparacion& p) {
    const QString fecha = Texto(cFECHACARGA).trimmed();
    const bool sinAsiento = p.n.trimmed().isEmpty();
    return QStringLiteral(" INSERT INTO V_MV_ZEDRA ") +
           QStringLiteral(" (IDBONO,IDTIPOBONO,CUENTA,DESCRIPCIONCUENTA,DESDE,HASTA,UNITARIO,TOTAL,"
                          "FECHACARGA,DIASVENCIMIENTO,CUENTADEBITO,CUENTACREDITO,USUARIO,ANULADO,"
                          "IMPRESO,TC,IDCOMPROBANTE) ") +
           QStringLiteral(" VALUES( ") + numero(p.i) + QStringLiteral(" ,'   1'") + QStringLiteral(" ,") +
           texto(Texto(cCUENTA)) + QStringLiteral(" ,") + texto(lbldesc[2].trimmed()) + QStringLiteral(" ,") +
           numero(Texto(cDESDE).trimmed()) + QStringLiteral(" ,") + numero(lblHasta.trimmed()) +
           QStringLiteral(" ,") + numero(Texto(cUNITARIO).trimmed()) + QStringLiteral(" ,") +
           numero(Texto(cTOTAL).trimmed()) + QStringLiteral(" ,") +
           (fecha.isEmpty() ? QStringLiteral("NULL") : texto(fecha)) + QStringLiteral(" ,") +
           numero(Texto(cDIASVENCIMIENTO).trimmed()) + QStringLiteral(" ,") +
           texto(Texto(cCUENTADEBITO).trimmed()) + QStringLiteral(" ,") +
           texto(Texto(cCUENTACREDITO).trimmed()) + QStringLiteral(" ,") +
           texto(SesionActual().UsuarioSesion) + QStringLiteral(" ,0") + QStringLiteral(" ,0") +
           QStringLiteral(" , ") + (sinAsiento ? QStringLiteral("Null") : texto(p.tc)) +
           QStringLiteral(" , ") + (sinAsiento ? QStringLiteral("NULL") : texto(p.s + p.n + p.l)) +
           QStringLiteral(")");
}

void EditorChequera::pasosEmision(std::vector<std::function<void()>>& pasos, Preparacion& p) {
    pasos.push_back([&] {
        if (!armarAsiento(p.lista, p.prefijo, p.tc, p.s, p.n, p.l)) p.abandonado = true;
    });
    pasos.push_back([&] {
        if (p.abandonado) return;
        const bool sinAsiento = p.n.trimmed().isEmpty();
        grabacion_ = {p.i.toLongLong(), p.d, p.h, p.tc, sinAsiento ? QString() : p.s + p.n + p.l};
        if (!sinAsiento) p.asiento = p.tc.trimmed() + u' ' + p.s + u'-' + p.n + u'-' + p.l;
        agregar(p.lista, sentenciaChequera(p));
    });
    // the voucher rows are built and sent a part at a time inside the save's transaction, so a
    // checkbook of any size holds the memory of one part
    pasos.push_back([&] {
        if (p.abandonado) return;
        p.proximoVale = p.d;
        p.vales = [&p](QStringList& parte) {
            if (p.proximoVale > p.h) return false;
            const qint64 ultimo = std::min(p.h, p.proximoVale + ValesPorParte - 1);
            for (qint64 v = p.proximoVale; v <= ultimo; ++v)
                parte << filaVale(numero(p.i), v);
            p.proximoVale = ultimo + 1;
            return true;
        };
    });
}

void EditorChequera::pasosAnulacion(std::vector<std::function<void()>>& pasos, Preparacion& p) {
    pasos.push_back([&] {
        // an annulled checkbook is not annulled again, a missing one is not reported as annulled
        if (!chequeraAnulable(p.i.toLongLong())) p.abandonado = true;
    });
    pasos.push_back([&] {
        if (p.abandonado) return;
        // another workstation may annul the same checkbook between the check above and this batch:
        // the conditions keep a second batch from touching what the first one already annulled
        agregar(p.lista, QStringLiteral("\r\n UPDATE V_MV_ZEDRA SET ANULADO=1 WHERE IdBONO=") + p.i +
                             QStringLiteral(" AND IDTIPOBONO='   1' AND ANULADO=0 ") +
                             QStringLiteral("\r\n UPDATE V_MV_ZEDRA_DETALLE SET ANULADO=1 WHERE IdBONO=") +
                             p.i + QStringLiteral(" AND IDTIPOBONO='   1'"));
        anularAsiento(p);
    });
}

void EditorChequera::anularAsiento(Preparacion& p) {
    const QString& tc = p.tc;
    Recordset rs;
    QString s = QStringLiteral("SELECT TC, IDCOMPROBANTE FROM V_MV_ZEDRA WHERE IDBONO=") + p.i;
    ConexionPrincipal().AbrirRecordset(s, rs);
    if (!rs.Eof() &&
        rs.Texto(QStringLiteral("TC")).trimmed().compare(tc.trimmed(), Qt::CaseInsensitive) == 0) {
        const QString id = rs.Texto(QStringLiteral("IDCOMPROBANTE"));
        // entries saved before the type was written in its four-character form hold it trimmed
        const QString tipos =
            texto(UtilGeneral::RellenarCodigo(tc, 4)) + QStringLiteral(", ") + texto(tc.trimmed());
        p.asiento = tc.trimmed() + u' ' + id.mid(0, 4) + u'-' + id.mid(4, 8) + u'-' + id.mid(12, 1);
        agregar(
            p.lista,
            QStringLiteral(" UPDATE MV_ASIENTOS SET Importe = 0, CABIMPORTE = 0, LIVA_ImpNetoGrav = 0, "
                           "LIVA_ImpNetoNGrav = 0, LIVA_EXENTO = 0, LIVA_ImpIVA = 0, LIVA_ImpIVA2 = "
                           "0,LIVA_ImpIVA3 "
                           "= 0,LIVA_ImpIVA4 = 0, LIVA_ImpIVARec = 0, LIVA_Ret_Perc = 0, LIVA_Ret_IBtos = 0, "
                           "LIVA_Ret_Ganancias = 0, LIVA_TOTAL = 0, Detalle = 'Anulado ***' + Detalle + ' "
                           "Importe Anterior: ' +  Convert(nvarchar,cabimporte) WHERE TC IN (") +
                tipos + QStringLiteral(") AND SUCURSAL = ") + texto(id.mid(0, 4)) +
                QStringLiteral("AND NUMERO = ") + texto(id.mid(4, 8)) + QStringLiteral(" AND LETRA = ") +
                texto(id.mid(12, 1)) +
                QStringLiteral(" AND (Detalle IS NULL OR Detalle NOT LIKE 'Anulado ***%') "));
    }
    rs.Close();
}

void EditorChequera::ActualizarDatos() {
    Preparacion p;
    UltimaNota.clear();
    auto informe = [&](const ErrorVB& e) {
        const int r = UtilGeneral::MostrarError(e, QString(), QString());
        return r;
    };
    std::vector<EjecutorPasos::Paso> pasos = {[&] { leerPreparacion(p); }};
    if (lEsNuevo) {
        pasosEmision(pasos, p);
    } else if (lEsModificacion) {
        OperadorActual().Mensaje(QStringLiteral("No puede modificar una Chequera, debe anularla"),
                                 Msg::OkOnly, QString());
        return;
    } else if (lEsAnulacion) {
        pasosAnulacion(pasos, p);
    }
    const bool completo = EjecutorPasos::Ejecutar(pasos, informe);
    UltimasSentencias = p.lista;
    if (!completo || p.abandonado) {
        // nothing was written: the caller keeps the data on screen
        lError = true;
        return;
    }
    if (!ejecutar(p.lista, p.vales) || lError) return;
    // "Chequera 00000331 grabada, vales 9231 a 9240, asiento BONO 0001-00000004-X"
    UltimaNota = QStringLiteral("Chequera %1 %2, vales %3 a %4")
                     .arg(p.i.toLongLong(), 8, 10, QLatin1Char('0'))
                     .arg(lEsAnulacion ? QStringLiteral("anulada") : QStringLiteral("grabada"))
                     .arg(p.d)
                     .arg(p.h);
    if (!p.asiento.isEmpty())
        UltimaNota += QStringLiteral(", asiento ") + p.asiento +
                      (lEsAnulacion ? QStringLiteral(" en cero") : QString());
}

bool EditorChequera::ejecutar(const QStringList& lista, const std::function<bool(QStringList&)>& partes) {
    QString todo = lista.join(u'\r');
    if (todo.remove(u'\r').trimmed().isEmpty()) {
        OperadorActual().Mensaje(
            QStringLiteral("No se detectaron movimientos.\r\nImposible generar La Preparacion."),
            Msg::Information, QStringLiteral("Aviso al Usuario"));
        return false;
    }
    qint32 nativo = 0;
    QString script, textoError;
    UltimaColision.reset();
    // shown here rather than by the script: a duplicate key is told in the operator's terms
    GActualizarDatoScript(lista, partes, lError, nativo, false, false, script, textoError, false);
    if (!lError) return true;
    if (lEsNuevo && nativo == ErroresNativos::ClaveDuplicada) {
        informarColision(textoError);
        return true;
    }
    if (!textoError.trimmed().isEmpty())
        OperadorActual().Mensaje(textoError, Msg::OkOnly | Msg::Critical,
                                 QStringLiteral("Aviso al Operador!"));
    return true;
}
