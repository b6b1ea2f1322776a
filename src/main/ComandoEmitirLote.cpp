/*
 * Runs the bulk form of `emitir`. revisar checks the options and reads the whole CSV through
 * EmisionLote::Leer, keeping the parsed lines and the --parcial flag in the object, so ejecutar
 * must come after it. ejecutar hands those lines to an EmisionLote whose callbacks print refusals,
 * warnings and progress on standard error, then prints the summary counts on standard output. The
 * exit code depends only on whether any line was refused.
 */
#include "ComandoEmitirLote.h"

#include "ComandosBase.h"
#include "Consola.h"

#include <QTextStream>
#include <unistd.h>

namespace {

// Every hundred lines: in place on a terminal, one line each otherwise (a log keeps them all).
void avance(int hechas, int total, bool grabando) {
    // Progress is throttled: with 250 lines it prints at 100, 200 and 250, and a file under 100
    // lines prints none.
    constexpr int kCada = 100;
    // Static, so the terminal check runs on the first call and later calls reuse its answer.
    static const bool terminal = isatty(STDERR_FILENO) != 0;
    if (total < kCada || (hechas % kCada != 0 && hechas != total)) return;
    const QString texto = QStringLiteral("%1 %2 de %3 líneas")
                              .arg(grabando ? QStringLiteral("Grabadas") : QStringLiteral("Validadas"))
                              .arg(hechas)
                              .arg(total);
    // On a terminal, '\r' rewrites the same line, and the newline comes only with the last line so
    // the summary starts on a fresh one.
    if (terminal)
        SalidaErrores() << '\r' << texto << (hechas == total ? "\n" : "") << Qt::flush;
    else
        SalidaErrores() << texto << Qt::endl;
}

} // namespace

QString ComandoEmitirLote::descripcion() const {
    return QStringLiteral("emite una chequera por línea de un archivo CSV");
}

QList<QCommandLineOption> ComandoEmitirLote::OpcionesLote() {
    return {QCommandLineOption(QStringLiteral("lote"),
                               QStringLiteral("el archivo CSV con una chequera por línea (ver abajo)"),
                               QStringLiteral("ARCHIVO")),
            QCommandLineOption(QStringLiteral("parcial"),
                               QStringLiteral("graba las líneas buenas aunque otras se rehúsen"))};
}

QList<QCommandLineOption> ComandoEmitirLote::opciones() const {
    return OpcionesLote();
}

bool ComandoEmitirLote::Pedido(const QCommandLineParser& linea) {
    return linea.isSet(QStringLiteral("lote"));
}

std::optional<int> ComandoEmitirLote::revisar(const QCommandLineParser& linea) {
    // A blank --lote value is a usage error, just as a missing one is.
    if (!Pedido(linea) || linea.value(QStringLiteral("lote")).trimmed().isEmpty()) {
        SalidaErrores() << "--lote: falta el archivo." << Qt::endl;
        return Salida::Uso;
    }
    if (!linea.positionalArguments().isEmpty()) {
        SalidaErrores() << "sobra: " << linea.positionalArguments().join(u' ') << Qt::endl;
        return Salida::Uso;
    }
    parcial_ = linea.isSet(QStringLiteral("parcial"));
    // The file is read here rather than in ejecutar, so a missing file or a bad header exits with
    // Salida::Uso before anything is opened; the parsed lines wait in archivo_.
    archivo_ = EmisionLote::Leer(linea.value(QStringLiteral("lote")).trimmed());
    if (!archivo_.error.isEmpty()) {
        SalidaErrores() << "--lote: " << archivo_.error << Qt::endl;
        return Salida::Uso;
    }
    return std::nullopt;
}

int ComandoEmitirLote::ejecutar(const QCommandLineParser& linea) {
    Q_UNUSED(linea);
    EmisionLote lote;
    lote.parcial = parcial_;
    lote.alRehusar = [](int n, const QString& mensaje) {
        SalidaErrores() << "línea " << n << ": " << mensaje << Qt::endl;
    };
    lote.alAvisar = [](int n, const QString& mensaje) {
        SalidaErrores() << "línea " << n << ": aviso: " << mensaje << Qt::endl;
    };
    // avance fits alAvanzar: lines done, the total, and whether the pass is saving or only
    // validating.
    lote.alAvanzar = avance;
    const ResumenLote r = lote.Emitir(archivo_.lineas);
    // Without --parcial, any refused line brings this notice, but the counts below are still
    // printed.
    if (!parcial_ && r.rehusadas > 0)
        SalidaErrores() << "No se grabó ninguna chequera: corrija las líneas rehusadas o use --parcial."
                        << Qt::endl;
    SalidaEstandar()
        << "Chequeras grabadas: " << r.grabadas << '\n'
        << "Líneas rehusadas: " << r.rehusadas << '\n'
        << "Vales: " << r.vales
        << (r.sinLeer ? QStringLiteral(" (sin las de %1 chequeras que no se pudieron leer)").arg(r.sinLeer)
                      : QString())
        << '\n'
        << "Valor total: " << r.valor.texto(2) << Qt::endl;
    // Any refused line gives Salida::Rehusado, even with --parcial when the other lines were
    // saved.
    return r.rehusadas > 0 ? Salida::Rehusado : Salida::Hecho;
}
