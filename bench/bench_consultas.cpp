// Opening the account lookup (list window, default TOP 1000) on a 100,000-row
// MA_CUENTAS on SQLite, beside the same rows through a bare query.
//
//   bench_consultas [--benchmark_...]
//
// The figure runs the whole lookup the checkbook window starts: the engine
// builds the statement from the presets, the window runs it, fills its list,
// lays out its boxes and is shown (offscreen) and exposed; then it is closed.
// The table at the end sets it beside the baseline from this same run.

#include "ApoyoBench.h"
#include "IniciarSesion.h"
#include "Lib_ClsCons3.h"
#include "Lib_FrmCons3.h"
#include "Resumen.h"
#include "Sesion.h"
#include "VestirVentana.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace ApoyoBench;

namespace {

constexpr int kCuentas = 100000;
const QString kWhere = QStringLiteral("  (TITULO = 0) ");

// The list window as the engine shows it, up to the moment it is on screen.
class VentanasMedidas : public VentanasConsulta {
public:
    // Rows the list model held on the last window shown, or -1 when the window never became
    // exposed; BM_AbrirConsulta checks it after its loop.
    int filas = 0;
    RespuestaConsulta Lista(const PedidoLista& p) override {
        // Each call builds a new window, dresses it, loads and shows it, waits until it is
        // exposed, then closes it. The answer returned is read from the closed window.
        Lib_FrmCons3 v(p);
        VestirVentana(&v);
        v.Cargar();
        v.show();
        if (!QTest::qWaitForWindowExposed(&v))
            filas = -1;
        else
            filas = static_cast<int>(v.Modelo().Filas().size());
        v.close();
        return v.Respuesta();
    }
    RespuestaConsulta Arbol(const PedidoArbol&) override { return {}; }
    RespuestaConsulta Opciones(const PedidoOpciones&) override { return {}; }
};

// One shared instance, which main installs with FijarVentanasConsulta, so the engine's list
// request comes to Lista.
VentanasMedidas& Ventanas() {
    static VentanasMedidas v;
    return v;
}

Lib_ClsCons3& MotorConsultas() {
    static Lib_ClsCons3 m;
    return m;
}

// Fills MA_CUENTAS up to 100,000 accounts, in one transaction, outside any timing.
void LlenarCuentas(DB_Dll& c) {
    static const char* palabras[] = {"ALMACEN",  "KIOSCO",     "DESPENSA",    "CLUB",
                                     "ESCUELA",  "MUTUAL",     "COOPERATIVA", "FARMACIA",
                                     "LIBRERIA", "FERRETERIA", "PANADERIA",   "VERDULERIA"};
    QSqlQuery q(c.Base());
    // Counts the rows already there so only the missing indices, from hay up to 99,999, are added.
    // For example i = 42 gets code "9.000042".
    q.exec(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS"));
    q.next();
    const int hay = q.value(0).toInt();
    c.Base().transaction();
    QSqlQuery ins(c.Base());
    ins.prepare(
        QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, TITULO, TipoVista, Dada_De_Baja) "
                       "VALUES (?, ?, 0, 'CL', 0)"));
    for (int i = hay; i < kCuentas; ++i) {
        // 7919 shares no factor with 100,000, so n takes every value from 0 to 99,999 exactly
        // once. For example i = 1 gives n = 7919, which yields "VERDULERIA VERDULERIA 007919". The
        // largest product, 99,999 × 7919, stays below the int limit.
        const int n = i * 7919 % kCuentas; // descriptions not in code order
        ins.addBindValue(QStringLiteral("9.%1").arg(i, 6, 10, QLatin1Char('0')));
        ins.addBindValue(QStringLiteral("%1 %2 %3")
                             .arg(QLatin1String(palabras[n % 12]))
                             .arg(QLatin1String(palabras[(n / 12) % 12]))
                             .arg(n, 6, 10, QLatin1Char('0')));
        // The ErrorVB reaches main's catch, which reports it and exits before any benchmark runs.
        if (!ins.exec()) throw ErrorVB(1, ins.lastError().text());
    }
    c.Base().commit();
}

void BM_AbrirConsulta(benchmark::State& state) {
    Usar(QStringLiteral("sqlite"));
    for (auto _ : state) {
        QStringList devueltos;
        QString campo;
        // Fresh copies of the condition and the out-lists on every iteration, so each iteration
        // starts from the same inputs.
        QString where = kWhere;
        MotorConsultas().CampoDevuelto = QStringLiteral("codigo");
        MotorConsultas().ConsultaSearch(QStringLiteral("MA_CUENTAS"), devueltos, QString(), campo, where);
    }
    // Only the last iteration's window is checked, against the default TOP 1000.
    if (Ventanas().filas != 1000) state.SkipWithError("the list did not show 1,000 rows");
}

// Baseline: the same 1,000 rows through a bare query read value by value.
void BM_ConsultaDesnuda(benchmark::State& state) {
    DB_Dll& c = Usar(QStringLiteral("sqlite"));
    int filas = 0;
    for (auto _ : state) {
        QSqlQuery q(c.Base());
        // Forward-only, so the rows are read once in order, the way the baseline is meant to read
        // them.
        q.setForwardOnly(true);
        q.exec(QStringLiteral(
            "SELECT DESCRIPCION, CODIGO FROM MA_CUENTAS WHERE (TITULO = 0) ORDER BY DESCRIPCION "
            "LIMIT 1000"));
        filas = 0;
        while (q.next()) {
            // DoNotOptimize keeps both string conversions from being dropped as unused.
            benchmark::DoNotOptimize(q.value(0).toString());
            benchmark::DoNotOptimize(q.value(1).toString());
            ++filas;
        }
    }
    // filas is reset on each pass, so this checks the last execution only.
    if (filas != 1000) state.SkipWithError("the query did not return 1,000 rows");
}

void Registrar() {
    // Wall-clock time and at least 2 s of runs for each figure, since showing and exposing the
    // window is not CPU time of this thread alone.
    benchmark::RegisterBenchmark("BM_AbrirConsulta_SQLite", BM_AbrirConsulta)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(2.0);
    benchmark::RegisterBenchmark("BM_ConsultaDesnuda_SQLite", BM_ConsultaDesnuda)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(2.0);
}

void Tabla(const Recolector& r) {
    // Segundos returns -1 for a benchmark that failed or never ran; ms and the verdict then print
    // "-" or "sin cifra".
    const double a = r.Segundos("BM_AbrirConsulta_SQLite"), d = r.Segundos("BM_ConsultaDesnuda_SQLite");
    auto ms = [](double s) {
        return s > 0 ? QString::number(s * 1e3, 'f', 1).toStdString() : std::string("-");
    };
    std::printf("\nAbrir la consulta de cuentas (TOP 1000 de %s filas), tiempo de reloj, mediana\n\n",
                Miles(kCuentas).c_str());
    std::printf("%-34s %10s  %-30s %10s  %10s  %-10s %s\n", "cifra", "ms", "referencia", "ms", "razon",
                "objetivo", "cumple");
    // For example 120 ms against 8 ms prints "15.0x"; either figure missing prints "-".
    const std::string razon =
        a > 0 && d > 0 ? QString::number(a / d, 'f', 1).toStdString() + "x" : std::string("-");
    std::printf("%-34s %10s  %-30s %10s  %10s  %-10s %s\n", "SQLite: ventana de consulta visible",
                ms(a).c_str(), "SQLite: consulta desnuda", ms(d).c_str(), razon.c_str(), "<= 300 ms",
                a > 0 ? (a <= 0.300 ? "si" : "NO") : "sin cifra");
    ResumenBench::Linea("Consulta de cuentas visible, SQLite", ResumenBench::Ms(a), "consulta desnuda",
                        ResumenBench::Ms(d), a > 0 && d > 0 ? a / d : 0, "<= 300 ms",
                        a > 0 ? (a <= 0.300 ? 1 : 0) : -1);
    for (const char* n : {"BM_AbrirConsulta_SQLite", "BM_ConsultaDesnuda_SQLite"})
        if (!r.Error(n).empty()) std::printf("  %s fallo: %s\n", n, r.Error(n).c_str());
}

} // namespace

int main(int argc, char** argv) {
    // The platform has to be set before QApplication is built, because the application reads it at
    // construction. A platform given by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    QTemporaryDir carpeta;
    // The program folder sits in the temporary directory, with its trailing separator.
    SesionActual().CarpetaPrograma = carpeta.path() + u'/';
    try {
        // Both the fresh databases and the 100,000 accounts are made before timing; an ErrorVB
        // from either ends the run with 1.
        PrepararBases();
        DB_Dll& c = Usar(QStringLiteral("sqlite"));
        LlenarCuentas(c);
    } catch (const ErrorVB& e) {
        std::fprintf(stderr, "No se pudo preparar la base: %s\n", qPrintable(e.Description));
        return 1;
    }
    // The query presets are created at a path in the temporary directory. The engine is given the
    // same path, with masks switched on, so the lookup is built from those presets.
    ConsultasCompartidas().gRutaMascaraConsultas = carpeta.filePath(QStringLiteral("consultas.vln"));
    CrearConsultasPredeterminadas();
    MotorConsultas().gRutaMascaraConsultas = ConsultasCompartidas().gRutaMascaraConsultas;
    MotorConsultas().gUsarMascarasConsultas = true;
    FijarVentanasConsulta(&Ventanas());

    Registrar();
    Recolector recolector;
    benchmark::RunSpecifiedBenchmarks(&recolector);
    benchmark::Shutdown();
    Tabla(recolector);
    // The measured windows are uninstalled before the databases close.
    FijarVentanasConsulta(nullptr);
    CerrarBases();
    return 0;
}
