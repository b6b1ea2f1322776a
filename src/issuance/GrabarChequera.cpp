#include "ApoyoNumeracion.h"
#include "Configuracion.h"
#include "DB_Dll.h"
#include "EditorChequera.h"
#include "EjecutorPasos.h"
#include "ErroresNativos.h"
#include "FechasOperativas.h"
#include "NumeracionAsientos.h"
#include "NumeracionComprobantes.h"
#include "OchoCifras.h"
#include "Operador.h"
#include "Reloj.h"
#include "ScriptTransaccional.h"
#include "SentenciaInsercion.h"
#include "Sentencias.h"
#include "Sesion.h"
#include "UtilGeneral.h"

#include <algorithm>

namespace {

void agregar(QStringList& lista, const QString& sentencia) {
    lista.last() = sentencia;
    lista << QString();
}

// The checkbook type every row carries.
const QString TipoBono = QStringLiteral("'   1'");

// Vouchers per part of a save, at most. The first part is smaller: the server starts writing it
// sooner, and each later part, made while the server writes the one before, is half as long again
// as that one, so the server never waits for it.
constexpr qint64 ValesPorParte = 2000;
constexpr qint64 ValesPrimeraParte = 400;

// The row of voucher `v` of checkbook `idbono`, with its EAN-13 bar code. The columns are written
// once and every value is digits, its own literal: a save writes ten thousand of these rows, and
// building each column by column cost more than the rest of the save's own work.
QString filaVale(const QString& cabeza, qint64 v) {
    const QString codigo = QStringLiteral("%1").arg(v, 12, 10, QLatin1Char('0'));
    QString fila;
    fila.reserve(cabeza.size() + 40);
    fila += cabeza;
    fila += QString::number(v);
    fila += QLatin1String(",0,null,'");
    fila += codigo;
    fila += UtilGeneral::DigitoVerificador(codigo);
    fila += QLatin1String("')");
    return fila;
}

// What every voucher row of checkbook `idbono` starts with, up to its number.
QString cabezaVales(qint64 idbono) {
    return QStringLiteral("INSERT INTO V_MV_ZEDRA_DETALLE (IDBONO,IDTIPOBONO,NUMERO,IMPRESO,FECHARECEPCION,"
                          "EAN13) VALUES (") +
           QString::number(idbono) + u',' + TipoBono + u',';
}

// A text column of the entry: the word NULL in any case stands for no value, as in every column
// the suite's entries write.
void columnaAsiento(SentenciaInsercion& s, const char* columna, const QString& valor) {
    const QString nombre = QString::fromLatin1(columna);
    if (valor.compare(QStringLiteral("NULL"), Qt::CaseInsensitive) == 0)
        s.valor(nombre, QStringLiteral("Null"));
    else
        s.cadena(nombre, valor);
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
    const QString nro = OchoCifras(numero);
    // a voucher taken at the counter was paid with: its checkbook can no longer be annulled
    const QStringList recibidos = existe && !anulada ? valesRecibidos(numero) : QStringList();
    if (existe && !anulada && recibidos.isEmpty()) return true;
    if (!recibidos.isEmpty()) {
        rehusarPorRecibidos(numero, recibidos);
        return false;
    }
    UltimoMensaje = existe ? QStringLiteral("La Chequera Nro %1 ya está anulada.").arg(nro)
                           : QStringLiteral("No existe la Chequera Nro %1.").arg(nro);
    OperadorActual().Mensaje(UltimoMensaje, Msg::Information, QStringLiteral("Aviso al operador..."));
    return false;
}

void EditorChequera::rehusarPorRecibidos(qint64 numero, const QStringList& recibidos) {
    UltimoMensaje = QStringLiteral("La chequera %1 tiene vales recibidos: %2. No se puede anular.")
                        .arg(OchoCifras(numero), recibidos.join(QStringLiteral(", ")));
    OperadorActual().Mensaje(UltimoMensaje, Msg::Information, QStringLiteral("Aviso al operador..."));
}

// The two lines of the entry: the customer's account on the debit side, the credit account on the other.
void EditorChequera::lineasAsiento(QStringList& lista, const Asiento& a) {
    const Sesion& sesion = SesionActual();
    const Moneda importe = Datos.total.value_or(Moneda());
    struct Linea {
        QString cuenta;
        QString lado;
    };
    const Linea lineas[2] = {{Datos.cuenta, QStringLiteral("D")}, {Datos.cuentaCredito, QStringLiteral("H")}};
    int secuencia = 0;
    for (const Linea& linea : lineas) {
        ++secuencia;
        const QString hoy = Reloj::Hoy().toString(QStringLiteral("dd/MM/yyyy"));
        const std::pair<const char*, QString> antes[] = {
            {"Fecha", a.fecha},
            {"FechaSubDiario", a.fecha},
            {"VENCIMIENTO", a.fecha},
            {"Mes_Operativo", QString::number(a.mes)},
            {"[NUMERO ASIENTO]", QString::number(a.numero)},
            {"Cuenta", linea.cuenta},
            {"Secuencia", QString::number(secuencia)},
        };
        const std::pair<const char*, QString> despues[] = {
            {"Periodo", a.periodo},
            {"TC", a.tc},
            {"Sucursal", a.s},
            {"Numero", a.n},
            {"Letra", a.l},
            {"Tipo_Reg", a.tipoReg},
            {"Detalle", QStringLiteral("Por emisión de Chequera Nro ") + OchoCifras(Datos.numero)},
            {"Moneda", QStringLiteral("1")},
            {"USUARIO_LOGEADO", sesion.UsuarioSesion},
            {"IdCajas", sesion.CajaSesion},
            {"Unegocio", sesion.UnidadNegocioSesion},
            {"FechaHora_Grabacion", hoy},
        };
        SentenciaInsercion fila(QStringLiteral("MV_ASIENTOS"));
        for (const auto& [columna, valor] : antes)
            columnaAsiento(fila, columna, valor);
        fila.numero(QStringLiteral("CabImporte"), importe);
        columnaAsiento(fila, "[Debe-Haber]", linea.lado);
        fila.numero(QStringLiteral("Importe"), importe);
        for (const auto& [columna, valor] : despues)
            columnaAsiento(fila, columna, valor);
        // after the free slot, as every entry line of the suite is listed
        lista << fila.texto() << QString();
    }
}

bool EditorChequera::armarAsiento(QStringList& lista, const QString& prefijo, const QString& tc, QString& s,
                                  QString& n, QString& l) {
    if (prefijo.isEmpty() || !Datos.cuenta.startsWith(prefijo, Qt::CaseInsensitive)) return true;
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
    const QString fecha = fechaCarga();
    const int mes = Datos.fechaCarga.isValid() ? Datos.fechaCarga.month() : 0;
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
    QString prefijo, tc;
    qint64 numero = 0, d = 0, h = 0, proximoVale = 0;
    std::function<bool(QStringList&)> vales;
    bool abandonado = false;
    QString asiento;       // the entry posted or zeroed, for the note
    QString s, n, l;       // the entry's document: branch, number and letter
    QStringList recibidos; // an annulment's vouchers found received inside its transaction
};

void EditorChequera::leerPreparacion(Preparacion& p) {
    p.prefijo = Cfg(QStringLiteral("BONOSCuentaAsientoDirecto")).trimmed();
    // one form of the type everywhere (the suite's four characters, right-aligned): the entry, the
    // checkbook row and the annulment that looks the entry up again
    const QString tipo = Cfg(QStringLiteral("BONOS_TC")).trimmed();
    p.tc = tipo.isEmpty() ? tipo : UtilGeneral::RellenarCodigo(tipo, 4);
    p.numero = Datos.numero;
    p.d = Datos.desde.value_or(0);
    p.h = Datos.hasta;
}

QString EditorChequera::fechaCarga() const {
    return Datos.fechaCarga.isValid() ? Datos.fechaCarga.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString EditorChequera::sentenciaChequera(const Preparacion& p) {
    const QString fecha = fechaCarga();
    const bool sinAsiento = p.n.trimmed().isEmpty();
    const QString nulo = QStringLiteral("NULL");
    return SentenciaInsercion(QStringLiteral("V_MV_ZEDRA"))
        .numero(QStringLiteral("IDBONO"), p.numero)
        .valor(QStringLiteral("IDTIPOBONO"), TipoBono)
        .cadena(QStringLiteral("CUENTA"), Datos.cuenta)
        .cadena(QStringLiteral("DESCRIPCIONCUENTA"), lbldesc[2].trimmed())
        .numero(QStringLiteral("DESDE"), p.d)
        .numero(QStringLiteral("HASTA"), p.h)
        .numero(QStringLiteral("UNITARIO"), Datos.unitario.value_or(Moneda()))
        .numero(QStringLiteral("TOTAL"), Datos.total.value_or(Moneda()))
        .valor(QStringLiteral("FECHACARGA"), fecha.isEmpty() ? nulo : LiteralTexto(fecha))
        .numero(QStringLiteral("DIASVENCIMIENTO"), Datos.diasVencimiento)
        .cadena(QStringLiteral("CUENTADEBITO"), Datos.cuentaDebito.trimmed())
        .cadena(QStringLiteral("CUENTACREDITO"), Datos.cuentaCredito.trimmed())
        .cadena(QStringLiteral("USUARIO"), SesionActual().UsuarioSesion)
        .valor(QStringLiteral("ANULADO"), QStringLiteral("0"))
        .valor(QStringLiteral("IMPRESO"), QStringLiteral("0"))
        .valor(QStringLiteral("TC"), sinAsiento ? nulo : LiteralTexto(p.tc))
        .valor(QStringLiteral("IDCOMPROBANTE"), sinAsiento ? nulo : LiteralTexto(p.s + p.n + p.l))
        .texto();
}

void EditorChequera::pasosEmision(std::vector<std::function<void()>>& pasos, Preparacion& p) {
    pasos.push_back([&] {
        if (!armarAsiento(p.lista, p.prefijo, p.tc, p.s, p.n, p.l)) p.abandonado = true;
    });
    pasos.push_back([&] {
        if (p.abandonado) return;
        const bool sinAsiento = p.n.trimmed().isEmpty();
        grabacion_ = {p.numero, p.d, p.h, p.tc, sinAsiento ? QString() : p.s + p.n + p.l};
        if (!sinAsiento) p.asiento = p.tc.trimmed() + u' ' + p.s + u'-' + p.n + u'-' + p.l;
        agregar(p.lista, sentenciaChequera(p));
    });
    // the voucher rows are built and sent a part at a time inside the save's transaction, so a
    // checkbook of any size holds the memory of one part
    pasos.push_back([&] {
        if (p.abandonado) return;
        p.proximoVale = p.d;
        p.vales = [&p, cabeza = cabezaVales(p.numero), tope = qint64(0)](QStringList& parte) mutable {
            if (p.proximoVale > p.h) return false;
            tope = tope == 0 ? ValesPrimeraParte : std::min(ValesPorParte, tope + tope / 2);
            const qint64 ultimo = std::min(p.h, p.proximoVale + tope - 1);
            parte.reserve(parte.size() + (ultimo - p.proximoVale + 1));
            for (qint64 v = p.proximoVale; v <= ultimo; ++v)
                parte << filaVale(cabeza, v);
            p.proximoVale = ultimo + 1;
            return true;
        };
    });
}

void EditorChequera::pasosAnulacion(std::vector<std::function<void()>>& pasos, Preparacion& p) {
    pasos.push_back([&] {
        // an annulled checkbook is not annulled again, a missing one is not reported as annulled
        if (!chequeraAnulable(p.numero)) p.abandonado = true;
    });
    pasos.push_back([&] {
        if (p.abandonado) return;
        // another workstation may annul the same checkbook between the check above and this batch:
        // the conditions keep a second batch from touching what the first one already annulled
        const QString i = QString::number(p.numero);
        agregar(p.lista, QStringLiteral("\r\n UPDATE V_MV_ZEDRA SET ANULADO=1 WHERE IdBONO=") + i +
                             QStringLiteral(" AND IDTIPOBONO='   1' AND ANULADO=0 ") +
                             QStringLiteral("\r\n UPDATE V_MV_ZEDRA_DETALLE SET ANULADO=1 WHERE IdBONO=") +
                             i + QStringLiteral(" AND IDTIPOBONO='   1'"));
        anularAsiento(p);
        // A counter may take a voucher between the check above and this batch. The batch's UPDATEs
        // wait for a reception still open on one of the vouchers, so the check made again after them,
        // inside the same transaction, sees every reception that got in first; one found rolls the
        // whole annulment back. A reception that comes later waits for the annulment and then finds
        // its voucher annulled.
        p.vales = [&p, revisado = false](QStringList&) mutable {
            if (revisado) return false;
            revisado = true;
            p.recibidos = valesRecibidos(p.numero);
            if (!p.recibidos.isEmpty()) {
                ErrorAdo e;
                e.NativeError = ErroresNativos::ConflictoRestriccion;
                e.Description = QStringLiteral("La chequera %1 tiene vales recibidos: %2.")
                                    .arg(OchoCifras(p.numero), p.recibidos.join(QStringLiteral(", ")));
                e.Source = QStringLiteral("pasosAnulacion");
                ConexionPrincipal().Errors().push_back(e);
            }
            return false;
        };
    });
}

void EditorChequera::anularAsiento(Preparacion& p) {
    const QString& tc = p.tc;
    Recordset rs;
    QString s =
        QStringLiteral("SELECT TC, IDCOMPROBANTE FROM V_MV_ZEDRA WHERE IDBONO=") + QString::number(p.numero);
    ConexionPrincipal().AbrirRecordset(s, rs);
    if (!rs.Eof() &&
        rs.Texto(QStringLiteral("TC")).trimmed().compare(tc.trimmed(), Qt::CaseInsensitive) == 0) {
        const QString id = rs.Texto(QStringLiteral("IDCOMPROBANTE"));
        // entries saved before the type was written in its four-character form hold it trimmed
        const QString tipos = LiteralTexto(UtilGeneral::RellenarCodigo(tc, 4)) + QStringLiteral(", ") +
                              LiteralTexto(tc.trimmed());
        p.asiento = tc.trimmed() + u' ' + id.mid(0, 4) + u'-' + id.mid(4, 8) + u'-' + id.mid(12, 1);
        agregar(
            p.lista,
            QStringLiteral(" UPDATE MV_ASIENTOS SET Importe = 0, CABIMPORTE = 0, LIVA_ImpNetoGrav = 0, "
                           "LIVA_ImpNetoNGrav = 0, LIVA_EXENTO = 0, LIVA_ImpIVA = 0, LIVA_ImpIVA2 = "
                           "0,LIVA_ImpIVA3 "
                           "= 0,LIVA_ImpIVA4 = 0, LIVA_ImpIVARec = 0, LIVA_Ret_Perc = 0, LIVA_Ret_IBtos = 0, "
                           "LIVA_Ret_Ganancias = 0, LIVA_TOTAL = 0, Detalle = 'Anulado ***' + Detalle + ' "
                           "Importe Anterior: ' +  Convert(nvarchar,cabimporte) WHERE TC IN (") +
                tipos + QStringLiteral(") AND SUCURSAL = ") + LiteralTexto(id.mid(0, 4)) +
                QStringLiteral("AND NUMERO = ") + LiteralTexto(id.mid(4, 8)) +
                QStringLiteral(" AND LETRA = ") + LiteralTexto(id.mid(12, 1)) +
                QStringLiteral(" AND (Detalle IS NULL OR Detalle NOT LIKE 'Anulado ***%') "));
    }
    rs.Close();
}

void EditorChequera::ActualizarDatos() {
    Preparacion p;
    UltimaNota.clear();
    auto informe = [&](const ErrorVB& e) {
        const Msg::Respuesta r = UtilGeneral::MostrarError(e, QString(), QString());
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
    if (!ejecutar(p) || lError) return;
    // "Chequera 00000331 grabada, vales 9231 a 9240, asiento BONO 0001-00000004-X"
    UltimaNota = QStringLiteral("Chequera %1 %2, vales %3 a %4")
                     .arg(p.numero, 8, 10, QLatin1Char('0'))
                     .arg(lEsAnulacion ? QStringLiteral("anulada") : QStringLiteral("grabada"))
                     .arg(p.d)
                     .arg(p.h);
    if (!p.asiento.isEmpty())
        UltimaNota += QStringLiteral(", asiento ") + p.asiento +
                      (lEsAnulacion ? QStringLiteral(" en cero") : QString());
}

bool EditorChequera::ejecutar(const Preparacion& p) {
    const QStringList& lista = p.lista;
    QString todo = lista.join(u'\r');
    if (todo.remove(u'\r').trimmed().isEmpty()) {
        OperadorActual().Mensaje(
            QStringLiteral("No se detectaron movimientos.\r\nImposible generar La Preparacion."),
            Msg::Information, QStringLiteral("Aviso al Usuario"));
        return false;
    }
    UltimaColision.reset();
    // shown here rather than by the script: a duplicate key is told in the operator's terms, and so
    // is an annulment rolled back for its received vouchers
    const ResultadoScript r =
        GActualizarDatoScript(lista, {.restriccionEsPropia = lEsAnulacion,
                                      .siguientes = p.vales,
                                      // the voucher rows are made from the checkbook's numbers alone
                                      .partesSinLecturas = lEsNuevo});
    lError = r.hayError;
    if (!lError) return true;
    if (lEsAnulacion && !p.recibidos.isEmpty()) {
        rehusarPorRecibidos(p.numero, p.recibidos);
        return true;
    }
    if (lEsNuevo && r.errorNativo == ErroresNativos::ClaveDuplicada) {
        informarColision(r.textoError);
        return true;
    }
    if (!r.textoError.trimmed().isEmpty())
        OperadorActual().Mensaje(r.textoError, Msg::OkOnly | Msg::Critical,
                                 QStringLiteral("Aviso al Operador!"));
    return true;
}
