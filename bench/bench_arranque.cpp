// Start-up: from process start to the main window painted on the demo database, beside
// a bare Qt window started the same way. Each program is started as a whole process and
// reports its first paint on standard output.
#include "Resumen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Fifteen timed starts per program; after sorting, the median is the eighth one, v[7].
constexpr int kVeces = 15;

// Points HOME and both XDG folders into the temporary directory, so every start reads and writes
// settings only there and never in the user's own folders.
QProcessEnvironment Entorno(const QTemporaryDir& casa) {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("HOME"), casa.path());
    e.insert(QStringLiteral("XDG_DATA_HOME"), casa.filePath(QStringLiteral("datos")));
    e.insert(QStringLiteral("XDG_CONFIG_HOME"), casa.filePath(QStringLiteral("config")));
    e.insert(QStringLiteral("CHEQUERAS_SALIR_AL_PINTAR"), QStringLiteral("1"));
    // With no display and no platform already chosen, the offscreen platform lets the programs
    // start and paint on a machine with no screen.
    if (!e.contains(QStringLiteral("DISPLAY")) && !e.contains(QStringLiteral("QT_QPA_PLATFORM")))
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return e;
}

// Seconds from start to the "pintada" line; negative when the program did not report it.
double UnaVez(const QString& programa, const QStringList& argumentos, const QProcessEnvironment& e) {
    QProcess p;
    p.setProcessEnvironment(e);
    QElapsedTimer reloj;
    reloj.start();
    p.start(programa, argumentos);
    double segundos = -1;
    // Reads while the process runs or output is still buffered. canReadLine is tried first so a
    // line already received is not waited for again. Ten seconds with no new output ends the loop
    // and leaves -1.
    while (p.state() != QProcess::NotRunning || p.bytesAvailable() > 0) {
        if (p.canReadLine() || p.waitForReadyRead(10000)) {
            if (p.readLine().trimmed() == "pintada") {
                segundos = static_cast<double>(reloj.nsecsElapsed()) / 1e9;
                break;
            }
        } else {
            break;
        }
    }
    // A program still running ten seconds after the report is killed, so it cannot outlive the
    // measurement or hold the database for the next start.
    if (!p.waitForFinished(10000)) p.kill();
    return segundos;
}

struct Cifras {
    double mediana = -1, minimo = -1, maximo = -1;
};

Cifras Medir(const QString& programa, const QStringList& argumentos, const QProcessEnvironment& e) {
    UnaVez(programa, argumentos, e); // the first start warms the file cache
    std::vector<double> v;
    for (int i = 0; i < kVeces; ++i) {
        const double s = UnaVez(programa, argumentos, e);
        // A single start with no report voids the whole figure: the default Cifras holds -1 in all
        // three fields.
        if (s < 0) return {};
        v.push_back(s);
    }
    std::sort(v.begin(), v.end());
    // With kVeces = 15 the median is v[7], the minimum v[0] and the maximum v[14].
    return {v[v.size() / 2], v.front(), v.back()};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir casa;
    const QProcessEnvironment e = Entorno(casa);
    const QString base =
        QStringLiteral("@Server=sqlite:; @DbName=chequeras_demo.sqlite; @Usuario=ADMIN; @Password=demo;");
    {
        QProcess crear;
        crear.setProcessEnvironment(e);
        crear.start(QStringLiteral(CHEQUERAS_CLI), {QStringLiteral("crear-base"), QStringLiteral("--demo"),
                                                    QStringLiteral("--conexion"), base});
        // The demo database is built once through the command-line tool, with up to 120 s allowed;
        // any non-zero exit stops the run before anything is timed.
        if (!crear.waitForFinished(120000) || crear.exitCode() != 0) {
            std::fprintf(stderr, "No se pudo crear la base demo: %s\n",
                         crear.readAllStandardError().constData());
            return 1;
        }
    }
    const Cifras programa = Medir(QStringLiteral(CHEQUERAS_PROGRAMA), {base}, e);
    const Cifras vacia = Medir(QStringLiteral(CHEQUERAS_VENTANA_VACIA), {}, e);
    std::printf("\nArranque hasta la primera pintura de la ventana principal (%d arranques, ms)\n\n", kVeces);
    std::printf("%-34s %10s %10s %10s\n", "", "mediana", "minimo", "maximo");
    for (const auto& [nombre, c] :
         {std::pair<const char*, Cifras>{"V_MV_ZEDRA, base demo", programa}, {"ventana Qt vacia", vacia}})
        std::printf("%-34s %10.1f %10.1f %10.1f\n", nombre, c.mediana * 1e3, c.minimo * 1e3, c.maximo * 1e3);
    // The ratio and the verdict need both medians. Otherwise the line gets ratio 0 and verdict -1,
    // and the process exits with 1.
    const bool medido = programa.mediana > 0 && vacia.mediana > 0;
    ResumenBench::Linea("Arranque hasta la ventana principal pintada, base demo",
                        ResumenBench::Ms(programa.mediana), "ventana Qt vacia",
                        ResumenBench::Ms(vacia.mediana), medido ? programa.mediana / vacia.mediana : 0,
                        "< 300 ms", !medido ? -1 : (programa.mediana < 0.300 ? 1 : 0));
    return medido ? 0 : 1;
}
