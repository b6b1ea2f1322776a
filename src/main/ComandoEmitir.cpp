/*
 * Issues checkbooks through the checkbook editor, with the same checks and save as the window.
 * revisar turns the kCajas options into Datos before anything opens, checking each value's format,
 * or hands everything to the batch runner with --lote. ejecutar then runs emitir, which fills the
 * editor box by box in tab order, saves with retries when another workstation took the proposed
 * numbers, and prints the number, the voucher range and any accounting document. revisar must run
 * first, since it fills datos_ and lote_.
 */
#include "ComandoEmitir.h"

#include "ComandosBase.h"
#include "Consola.h"
#include "DB_Dll.h"
#include "EditorChequera.h"
#include "Recordset.h"
#include "ScriptTransaccional.h"
#include "UtilGeneral.h"

#include <QFile>
#include <QThread>

namespace {

// The options of emitir, by the editor's box they fill (-1: the checkbook's number), with their help.
struct OpcionCaja {
    const char* nombre;
    int caja;
    const char* valor;
    const char* descripcion;
};
// This order is the order shown in the help; the boxes are filled in the editor's tab order
// instead.
constexpr OpcionCaja kCajas[] = {
    {"cuenta", EditorChequera::cCUENTA, "CODIGO",
     "la cuenta del cliente, por su código o su código opcional (obligatoria)"},
    {"unitario", EditorChequera::cUNITARIO, "U", "el valor de cada vale (obligatorio)"},
    {"total", EditorChequera::cTOTAL, "T", "el total de la chequera (obligatorio)"},
    {"numero", -1, "N", "el número de la chequera (sin él, el propuesto)"},
    {"desde", EditorChequera::cDESDE, "D", "el primer vale (sin él, el propuesto)"},
    {"fecha", EditorChequera::cFECHACARGA, "DD/MM/AAAA",
     "la fecha de carga (sin ella, la que propone la ventana)"},
    {"dias", EditorChequera::cDIASVENCIMIENTO, "N", "los días hasta el vencimiento"},
    {"debito", EditorChequera::cCUENTADEBITO, "CODIGO",
     "la cuenta a debitar en el asiento (si se permite cambiarla)"},
    {"credito", EditorChequera::cCUENTACREDITO, "CODIGO",
     "la cuenta a acreditar en el asiento (si se permite cambiarla)"},
};

// The saved checkbook's document as "TC IDCOMPROBANTE"; empty when no row exists or its
// IDCOMPROBANTE is blank.
QString documentoDe(qint64 numero) {
    Recordset rs;
    QString s =
        QStringLiteral("SELECT TC, IDCOMPROBANTE FROM V_MV_ZEDRA WHERE IDBONO=") + QString::number(numero);
    ConexionPrincipal().AbrirRecordset(s, rs);
    QString r;
    if (!rs.Eof() && !rs.Texto(QStringLiteral("IDCOMPROBANTE")).trimmed().isEmpty())
        r = rs.Texto(QStringLiteral("TC")).trimmed() + u' ' +
            rs.Texto(QStringLiteral("IDCOMPROBANTE")).trimmed();
    rs.Close();
    return r;
}

// Test hook: with CHEQUERAS_PAUSA_ANTES_DE_CONFIRMAR=ms the save announces itself on stderr and waits
// that long between its batch and COMMIT.
// With CHEQUERAS_CONFIRMAR_CON=FILE it waits instead until that file exists, so a test decides when.
void prepararPausaDePrueba() {
    // The millisecond pause wins when both variables are set; with neither, AntesDeConfirmar is
    // left as it was.
    if (const int pausa = qEnvironmentVariableIntValue("CHEQUERAS_PAUSA_ANTES_DE_CONFIRMAR"); pausa > 0) {
        AntesDeConfirmar = [pausa] {
            SalidaErrores() << "Pausa antes de confirmar" << Qt::endl;
            QThread::msleep(pausa);
        };
    } else if (const QString senal = qEnvironmentVariable("CHEQUERAS_CONFIRMAR_CON"); !senal.isEmpty()) {
        AntesDeConfirmar = [senal] {
            SalidaErrores() << "Pausa antes de confirmar" << Qt::endl;
            // Polls every 20 ms, with no time limit.
            while (!QFile::exists(senal))
                QThread::msleep(20);
        };
    }
}

int emitir(const ComandoEmitir::Datos& datos) {
    EditorChequera e;
    e.RangoFechasEnMensaje = true;
    e.Cargar();
    // The editor is put in new-checkbook mode before the number is validated, so an unused number
    // counts as new.
    e.Comando(AccionBarra::Nuevo);
    if (!datos.numero.isEmpty()) e.Texto(EditorChequera::cIDBONO) = datos.numero;
    e.CampoValida(EditorChequera::cIDBONO);
    if (e.lError) return Salida::Rehusado;
    // An existing number loads that checkbook instead, and since a checkbook is never modified,
    // that is refused.
    if (!e.lEsNuevo) {
        SalidaErrores() << "La Chequera Nro " << e.Texto(EditorChequera::cIDBONO)
                        << " ya existe; una chequera no se modifica." << Qt::endl;
        return Salida::Rehusado;
    }
    // Tab order lets each validation see the boxes before it already set, as in the window; a box
    // without an option keeps its proposal.
    for (int caja : EditorChequera::OrdenTabulacion()) {
        for (const auto& [indice, texto] : datos.campos) {
            if (indice != caja) continue;
            // The accounts are refused rather than ignored when the editor keeps them disabled.
            if ((caja == EditorChequera::cCUENTADEBITO || caja == EditorChequera::cCUENTACREDITO) &&
                !e.frmCuentasEnabled) {
                SalidaErrores()
                    << "Las cuentas a debitar y a acreditar no se pueden cambiar (PermiteCambiarCuentas)."
                    << Qt::endl;
                return Salida::Rehusado;
            }
            e.Texto(caja) = texto;
            e.CampoValida(caja);
            if (e.lError) return Salida::Rehusado;
        }
    }
    prepararPausaDePrueba();
    // Another workstation may save the proposed numbers first: the editor then proposes the next free
    // ones and the save is tried again, but never over a number or range the options fixed.
    bool desdeDado = false;
    for (const auto& [indice, texto] : datos.campos)
        desdeDado = desdeDado || indice == EditorChequera::cDESDE;
    const bool numeroDado = !datos.numero.isEmpty();
    constexpr int kIntentos = 5;
    bool grabada = false;
    QString numero, desde, hasta;
    // If another workstation saves the proposed number first and --numero was not given, the
    // collision is retried with the editor's next proposal, up to five tries in all.
    for (int intento = 1; !grabada && intento <= kIntentos; ++intento) {
        // the save goes back to a new proposal once it went through: what it saved is read before
        numero = e.Texto(EditorChequera::cIDBONO);
        desde = e.Texto(EditorChequera::cDESDE).trimmed();
        hasta = e.lblHasta.trimmed();
        // Cleared before each try, so afterwards they describe this save alone.
        e.UltimaColision.reset();
        e.UltimoMensaje.clear();
        grabada = e.Comando(AccionBarra::Grabar);
        if (grabada) break;
        // Without a recorded collision only an overlapping range is retried, and only when --desde
        // did not fix it.
        if (!e.UltimaColision) {
            // the check of the range found a checkbook saved since the proposal: the next free range
            if (desdeDado ||
                !e.UltimoMensaje.startsWith(QStringLiteral("El rango de numeración se superpone")))
                break;
            // The next try re-reads the newly proposed range before saving.
            e.ProponerPrimerVale();
            continue;
        }
        const EditorChequera::Colision& c = *e.UltimaColision;
        // A collision naming neither number, vouchers nor document is retried only when neither
        // the number nor the first voucher was given; a known one stops the retries only when it
        // hits a value the options fixed.
        const bool conocida = c.numero || c.vales || c.documento;
        if ((c.numero && numeroDado) || (c.vales && desdeDado) || (!conocida && (numeroDado || desdeDado)))
            break;
    }
    // Cleared so later saves in the process do not pause.
    AntesDeConfirmar = nullptr;
    if (!grabada) return Salida::Rehusado;
    SalidaEstandar() << "Chequera: " << numero << Qt::endl;
    SalidaEstandar() << "Vales: " << desde << " a " << hasta << Qt::endl;
    const QString documento = documentoDe(UtilGeneral::AEntero(numero));
    if (!documento.isEmpty()) SalidaEstandar() << "Comprobante: " << documento << Qt::endl;
    return Salida::Hecho;
}

} // namespace

QString ComandoEmitir::descripcion() const {
    return QStringLiteral("emite una chequera (y su asiento cuando corresponde)");
}

QList<QCommandLineOption> ComandoEmitir::opciones() const {
    QList<QCommandLineOption> opciones;
    for (const OpcionCaja& o : kCajas)
        opciones << QCommandLineOption(QString::fromLatin1(o.nombre), QString::fromUtf8(o.descripcion),
                                       QString::fromLatin1(o.valor));
    // The batch options are appended, so one parser serves both modes.
    return opciones + ComandoEmitirLote::OpcionesLote();
}

QString ComandoEmitir::ayuda() const {
    return QStringLiteral(
        "Cada valor se revisa como en la ventana de la chequera antes de abrir la base; uno que no\n"
        "sirve se rehúsa nombrando su opción. Imprime \"Chequera:\", \"Vales: D a H\" y, con asiento,\n"
        "\"Comprobante:\".\n"
        "Con --lote ARCHIVO.csv emite una chequera por línea del archivo (encabezado\n"
        "cuenta;unitario;total[;desde;fecha;dias;debito;credito]); sin --parcial no graba nada si\n"
        "alguna línea se rehúsa.\n");
}

std::optional<int> ComandoEmitir::revisar(const QCommandLineParser& linea) {
    datos_ = {};
    lote_ = ComandoEmitirLote::Pedido(linea);
    // With --lote every single-checkbook option is a usage error, because the values come from the
    // file; the batch runner checks the rest.
    if (lote_) {
        for (const OpcionCaja& o : kCajas)
            if (linea.isSet(QString::fromLatin1(o.nombre)))
                return UsoIncorrecto(*this,
                                     QStringLiteral("--%1 no va con --lote: los valores van en el archivo")
                                         .arg(QLatin1String(o.nombre)));
        return porLote_.revisar(linea);
    }
    if (linea.isSet(QStringLiteral("parcial")))
        return UsoIncorrecto(*this, QStringLiteral("--parcial va con --lote"));
    for (const OpcionCaja& o : kCajas) {
        const QString nombre = QString::fromLatin1(o.nombre);
        if (!linea.isSet(nombre)) continue;
        const QString valor = linea.value(nombre);
        // a value read in part (leading digits, or 0 for a word) would issue another checkbook
        const QString malo =
            EditorChequera::ErrorDeFormato(o.caja < 0 ? int(EditorChequera::cIDBONO) : o.caja, valor);
        if (!malo.isEmpty()) return ValorRehusado(QStringLiteral("--") + nombre, malo);
        if (o.caja < 0)
            datos_.numero = valor;
        else
            datos_.campos.append({o.caja, valor});
    }
    // Leftover words are checked only after the option values, so a bad value is reported first.
    if (auto sobra = RevisarPalabras(*this, linea, 0)) return sobra;
    // A missing mandatory option is a usage error naming it, as in "falta --total".
    for (const char* obligatoria : {"cuenta", "unitario", "total"})
        if (!linea.isSet(QString::fromLatin1(obligatoria)))
            return UsoIncorrecto(*this, QStringLiteral("falta --") + QLatin1String(obligatoria));
    return std::nullopt;
}

int ComandoEmitir::ejecutar(const QCommandLineParser& linea) {
    // lote_ and datos_ are what revisar left for this same command line.
    if (lote_) return porLote_.ejecutar(linea);
    return emitir(datos_);
}
