// The voucher report of a checkbook of 10,000 vouchers rendered to PDF (read, formula,
// layout, symbols and file), beside the bare cost of laying out the same number of EAN-13
// symbols with zint's vector output, measured in the same run; the file's size is shown beside
// the time.

#include "ApoyoBench.h"
#include "GeneradorReportesPdf.h"
#include "Resumen.h"
#include "SimboloEan13.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <zint.h>

using namespace ApoyoBench;

namespace {

// Made on first call and kept until program exit as a function-local static, so every benchmark
// writes its PDF into this one directory.
QTemporaryDir& Carpeta() {
    static QTemporaryDir d;
    return d;
}

// The size of each engine's last report file.
QHash<QString, qint64>& Bytes() {
    // Written by BM_Reporte after its loop and read by Tabla; an engine whose report threw has no
    // entry, so Tabla shows 0 B for it.
    static QHash<QString, qint64> b;
    return b;
}

QString NombreMotor(const QString& motor) {
    return motor == u"postgresql" ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
}

// Registrar and Tabla must build the same name: ("BM_Reporte", "postgresql") gives
// "BM_Reporte_PostgreSQL", and with no engine the name is returned as is.
std::string Nombre(const char* que, const QString& motor = QString()) {
    return motor.isEmpty() ? std::string(que)
                           : (QLatin1String(que) + u'_' + NombreMotor(motor)).toStdString();
}

// Runs the voucher script on each base so the report has rows to read; the first failure throws
// ErrorVB and stops the preparation.
void Preparar() {
    PrepararBases();
    for (const Base& b : Bases()) {
        Usar(b.motor);
        QString error;
        if (!CorrerGuion(ListaVales(), error)) throw ErrorVB(NumerosError::E_FAIL, error);
    }
}

// The whole report as the printing window hands it over, to a PDF file.
void BM_Reporte(benchmark::State& state, const QString& motor) {
    DB_Dll& c = Usar(motor);
    Q_UNUSED(c);
    // Made once, outside the timed loop, so each iteration rewrites the same file and appends to
    // Impresiones, whose last entry is checked below.
    GeneradorReportesPdf m(Carpeta().filePath(motor + QStringLiteral(".pdf")));
    for (auto _ : state) {
        try {
            m.ImprimirReporte(QStringLiteral("V_MV_ZEDRA_DETALLES"), {},
                              QStringLiteral("{V_MV_ZEDRA.idbono} =%1").arg(kIdBono), QString(), {});
        } catch (const ErrorVB& e) {
            // The first ErrorVB skips the benchmark and returns, so neither the page check nor the
            // file size is recorded for this engine.
            state.SkipWithError(qPrintable(e.Description));
            return;
        }
    }
    // Ten vouchers a page: 10,000 rows must give exactly 1,000 pages in the last printing, or the
    // run is marked failed.
    if (m.Impresiones.isEmpty() || m.Impresiones.back().paginas != kFilas / 10)
        state.SkipWithError("el reporte no tuvo las páginas esperadas");
    Bytes()[motor] = QFileInfo(m.Archivo).size();
    state.counters["vales/s"] =
        benchmark::Counter(static_cast<double>(kFilas * state.iterations()), benchmark::Counter::kIsRate);
}

// The baseline: the same number of bare symbols laid out by zint in memory (vector output).
void BM_Simbolos(benchmark::State& state) {
    // Built before the timed loop so only zint's work is measured.
    std::vector<QByteArray> codigos;
    for (int n = 1; n <= kFilas; ++n)
        codigos.push_back(Ean13(n).toLatin1());
    zint_symbol* s = ZBarcode_Create();
    for (auto _ : state) {
        for (const QByteArray& k : codigos) {
            ZBarcode_Clear(s);
            s->symbology = BARCODE_EANX_CHK;
            // Results below ZINT_ERROR are warnings; only an error in encoding or in the vector
            // layout stops the run.
            if (ZBarcode_Encode(s, reinterpret_cast<const unsigned char*>(k.constData()),
                                static_cast<int>(k.size())) >= ZINT_ERROR ||
                ZBarcode_Buffer_Vector(s, 0) >= ZINT_ERROR) {
                state.SkipWithError(s->errtxt);
                // The break leaves only the inner loop; SkipWithError ends the state loop at its
                // next check, and the symbol is still deleted below.
                break;
            }
            // Keeps the laid-out rectangles observable so the layout work cannot be dropped.
            benchmark::DoNotOptimize(s->vector->rectangles);
        }
    }
    ZBarcode_Delete(s);
    state.counters["simbolos/s"] =
        benchmark::Counter(static_cast<double>(kFilas * state.iterations()), benchmark::Counter::kIsRate);
}

// Where the report's time goes: the same symbols drawn into a PDF, ten a page, nothing else.
void BM_SimbolosPdf(benchmark::State& state) {
    SimboloEan13 simbolo;
    const QFont fuente(QStringLiteral("DejaVu Sans"));
    for (auto _ : state) {
        // A new writer each iteration, so each timed pass writes a whole file; the painter,
        // declared after it, is destroyed first and ends the painting before the writer closes.
        QPdfWriter pdf(Carpeta().filePath(QStringLiteral("simbolos.pdf")));
        pdf.setResolution(600);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter p(&pdf);
        // At 600 dpi this is 600 / 25.4, about 23.6 device units per millimetre.
        const double mm = pdf.logicalDpiX() / 25.4;
        for (int n = 1; n <= kFilas; ++n) {
            // A new page before symbols 11, 21, and so on: n = 11 gives (11 - 1) % 10 == 0.
            if (n > 1 && (n - 1) % 10 == 0) pdf.newPage();
            const int k = (n - 1) % 10;
            simbolo.Codificar(Ean13(n));
            // the voucher sheet's two columns and five rows, whole
            const int columna = k % 2, fila = k / 2;
            // Slot k = 3 gives columna 1 and fila 1: a 44 by 13 mm box at 108 mm across and 105 mm
            // down, measured from the page edge since the margins are zero.
            simbolo.Dibujar(p, QRectF((13 + columna * 95) * mm, (50 + fila * 55) * mm, 44 * mm, 13 * mm),
                            fuente);
        }
    }
    state.counters["simbolos/s"] =
        benchmark::Counter(static_cast<double>(kFilas * state.iterations()), benchmark::Counter::kIsRate);
}

void Registrar() {
    // The lambda copies motor, because the benchmark runs after this loop's variable is gone.
    for (const QString& motor : BasePrueba::Motores())
        benchmark::RegisterBenchmark(Nombre("BM_Reporte", motor).c_str(),
                                     [motor](benchmark::State& s) { BM_Reporte(s, motor); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(2.0);
    benchmark::RegisterBenchmark("BM_Simbolos", BM_Simbolos)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("BM_SimbolosPdf", BM_SimbolosPdf)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(2.0);
}

void Tabla(const Recolector& r) {
    // Seconds to text such as "812.4 ms"; no figure (zero or less) prints "-".
    auto ms = [](double s) {
        return s > 0 ? QString::number(s * 1e3, 'f', 1).toStdString() + " ms" : std::string("-");
    };
    const double base = r.Segundos("BM_Simbolos");
    const double pdf = r.Segundos("BM_SimbolosPdf");
    std::printf("\nReporte de vales de una chequera de %s vales a PDF (tiempo de reloj) frente a %s simbolos "
                "EAN-13 de zint en memoria (salida vectorial)\n\n",
                Miles(kFilas).c_str(), Miles(kFilas).c_str());
    std::printf("%-12s %12s  %12s  %10s  %14s  %12s  %-10s %s\n", "motor", "reporte", "referencia", "razon",
                "archivo", "solo simbolos", "objetivo", "cumple");
    for (const QString& motor : BasePrueba::Motores()) {
        const double t = r.Segundos(Nombre("BM_Reporte", motor));
        const bool medido = t > 0 && base > 0;
        // 1 when the report took at most one second, 0 when slower, -1 when it was not measured.
        const int cumple = t <= 0 ? -1 : (t <= 1.0 ? 1 : 0);
        const std::string bytes = Miles(static_cast<double>(Bytes().value(motor))) + " B";
        std::printf("%-12s %12s  %12s  %10s  %14s  %12s  %-10s %s\n", qPrintable(NombreMotor(motor)),
                    ms(t).c_str(), ms(base).c_str(),
                    medido ? (QString::number(t / base, 'f', 1) + u'x').toStdString().c_str() : "-",
                    bytes.c_str(), ms(pdf).c_str(), "<= 1 s", ResumenBench::Cumple(cumple));
        ResumenBench::Linea("PDF de 10.000 vales, " + NombreMotor(motor).toStdString(),
                            ms(t) + " (" + bytes + ")", "10.000 simbolos zint", ms(base),
                            medido ? t / base : 0, "<= 1 s", cumple);
        const std::string err = r.Error(Nombre("BM_Reporte", motor));
        if (!err.empty()) std::printf("  fallo: %s\n", err.c_str());
    }
    // For example, 10,000 symbols in 0.05 s print 200,000 per second.
    if (base > 0) std::printf("\nzint: %s simbolos por segundo\n", Miles(kFilas / base).c_str());
}

} // namespace

int main(int argc, char** argv) {
    // the report draws text: a windowless GUI application gives it its fonts
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Built after the platform variable is set above, since the platform is chosen when the
    // application is constructed.
    QGuiApplication app(argc, argv);
    return CorrerSobreBases(argc, argv, Preparar, Registrar, Tabla);
}
