/*
 * Builds the error dialog's texts, shows them through the current operator and appends one line
 * per report to a log file. Informar opens the log before or after the dialog, as the destination
 * asks. It marks a report as in progress while the operator answers, writes the line and then runs
 * the after-report hook. Anotar writes the line alone. The in-progress flag and the hook are
 * process-wide state, which the console operator uses to end a command only after the line is
 * written.
 */
#include "InformeError.h"

#include "Operador.h"
#include "Reloj.h"

#include <QFile>
#include <QStringEncoder>
#include <memory>

namespace InformeError {

QString PalabraRespuesta(Msg::Respuesta r) {
    switch (r) {
    case Msg::Retry:
        return QStringLiteral("Reintentar");
    case Msg::Ignore:
        return QStringLiteral("Ignorar");
    case Msg::Abort:
        return QStringLiteral("Abortar");
    case Msg::Cancel:
        return QStringLiteral("Cancelar");
    case Msg::Yes:
        return QStringLiteral("Sí");
    case Msg::No:
        return QStringLiteral("No");
    default:
        return QString();
    }
}

// An empty routine adds nothing, so neither the title nor the log line shows a dangling " - "
// separator.
static QString parteRutina(const QString& rutina) {
    return rutina.isEmpty() ? QString() : QStringLiteral(" - ") + rutina;
}

QString Mensaje(const ErrorVB& e) {
    return QStringLiteral("Ha ocurrido el Siguiente Error (") + QString::number(e.Number) +
           QStringLiteral(") ") + e.Description.trimmed();
}

QString Titulo(const ErrorVB& e, const QString& rutina, const QString& sufijo) {
    return e.Source + parteRutina(rutina) + sufijo;
}

// The line is encoded in the system's 8-bit code page and ends in CRLF; the file is closed right
// after, so the caller's QFile is finished once this returns.
static void escribir(QFile& log, const QString& mensaje, const QString& rutina, Msg::Respuesta respuesta) {
    const QDateTime ahora = Reloj::Ahora();
    const QString linea = ahora.toString(QStringLiteral("MM-dd-yyyy")) + u' ' +
                          ahora.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" Rutina: ") +
                          parteRutina(rutina).trimmed() + QStringLiteral(" Mensaje ") + mensaje.trimmed() +
                          QStringLiteral(" Respondió : ") + PalabraRespuesta(respuesta) +
                          QStringLiteral("\r\n");
    QStringEncoder codigo(QStringEncoder::System);
    log.write(codigo.encode(linea));
    log.close();
}

namespace {
bool gEnCurso = false;
std::function<void()> gTrasInforme;
} // namespace

bool EnCurso() {
    return gEnCurso;
}

void FijarTrasInforme(std::function<void()> trasInforme) {
    gTrasInforme = std::move(trasInforme);
}

Msg::Respuesta Informar(const ErrorVB& error, Msg::Estilo botones, const QString& rutina,
                        const Destino& destino) {
    // every step is best effort: a log that cannot be written loses its line, never the report
    std::unique_ptr<QFile> log;
    // A file that cannot be opened for appending resets the pointer, so the report still runs and
    // only the log line is lost.
    auto abrir = [&] {
        log = std::make_unique<QFile>(destino.rutaLog);
        if (!log->open(QIODevice::Append | QIODevice::WriteOnly)) log.reset();
    };
    if (destino.abrirAntesDelDialogo) abrir();
    // An error number of 0 shows no dialog and writes no line, even when the log was already
    // opened above.
    if (error.Number == 0) return Msg::Ninguna;
    const QString mensaje = Mensaje(error);
    // The flag is set only for the dialog's duration, so the console operator can tell that an
    // Abort must wait until the line below is written.
    gEnCurso = true;
    const Msg::Respuesta respuesta =
        OperadorActual().Mensaje(mensaje, botones, Titulo(error, rutina, destino.sufijoTitulo));
    gEnCurso = false;
    if (!destino.abrirAntesDelDialogo) abrir();
    if (log) escribir(*log, mensaje, rutina, respuesta);
    // The hook runs only after the line is written, so anything it ends cannot lose the line.
    if (gTrasInforme) gTrasInforme();
    return respuesta;
}

void Anotar(const ErrorVB& error, const QString& rutina, const QString& rutaLog, Msg::Respuesta respuesta) {
    QFile log(rutaLog);
    // Nothing is written for error number 0 or when the file cannot be opened for appending.
    if (error.Number == 0 || !log.open(QIODevice::Append | QIODevice::WriteOnly)) return;
    escribir(log, Mensaje(error), rutina, respuesta);
}

} // namespace InformeError
