// The spreadsheet export of 100,000 rows of 10 columns read from the database, beside
// bare libxlsxwriter writing the same cells from memory in its constant-memory mode, and
// the resident memory of an export measured in a process of its own.
#include "ApoyoBench.h"
#include "ModExportarExcel.h"
#include "Resumen.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QVariant>
#include <xlsxwriter.h>

using namespace ApoyoBench;

namespace {

// The row count that the setup inserts, that both benchmarks check the export and the read
// against, and that sets the rows per iteration in the throughput figure.
constexpr int kRegistros = 100000;
// ORDER BY ID keeps the row order fixed between runs; the column positions 0 to 9 are the indexes
// Leer reads by.
const QString kConsulta = QStringLiteral("SELECT ID, CODIGO, IMPORTE, CANTIDAD, FECHA, NOMBRE, PRECIO, "
                                         "STOCK, LETRA, ORDEN FROM BENCH_EXPO ORDER BY ID");

// One folder for the whole process, kept in a function-local static so every benchmark and memory
// child reuses it; each iteration overwrites the same file inside it.
QTemporaryDir& Carpeta() {
    static QTemporaryDir d;
    return d;
}

// For each engine it creates a fresh database, builds BENCH_EXPO and fills it with kRegistros rows
// in a single recursive INSERT, so no per-row round trips count. The connection is left on the
// last engine, which MotorAbierto records.
void PrepararBasesExportacion() {
    DB_Dll& c = ConexionPrincipal();
    for (const QString& motor : BasePrueba::Motores()) {
        const Base b{motor, BasePrueba::NuevaBase(motor)};
        BasePrueba::Conectar(c, b.parametros);
        QSqlQuery q(c.Base());
        for (const QString& s :
             {QStringLiteral("CREATE TABLE BENCH_EXPO (ID INTEGER PRIMARY KEY, CODIGO VARCHAR(20), IMPORTE "
                             "NUMERIC(12,2), CANTIDAD INTEGER, FECHA TIMESTAMP, NOMBRE VARCHAR(40), PRECIO "
                             "NUMERIC(12,2), STOCK INTEGER, LETRA VARCHAR(4), ORDEN INTEGER)"),
              QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                             "INSERT INTO BENCH_EXPO SELECT i, 'C-' || i, i * 1.25, i % 97, "
                             "'2024-07-15 00:00:00', 'Cliente numero ' || i, i * 0.5 + 3, i % 13, 'A', "
                             "%1 - i FROM n")
                  .arg(kRegistros)}) {
            // Either statement failing aborts setup for every engine, since the throw leaves the
            // loop.
            if (!q.exec(s)) throw ErrorVB(1, q.lastError().text());
        }
        Bases().push_back(b);
        MotorAbierto() = motor;
    }
}

// The cells as the export writes them, read once into memory.
struct Celdas {
    std::vector<double> numeros;      // per row: ID, IMPORTE, CANTIDAD, PRECIO, STOCK, ORDEN
    std::vector<QByteArray> textos;   // per row: CODIGO, NOMBRE, LETRA
    std::vector<lxw_datetime> fechas; // per row: FECHA
};

// Each row appends six numbers, three texts and one date in a fixed order, so numeros holds 6
// values per row and textos 3. EscribirDesdeMemoria relies on those strides. The exec result is
// not checked: a failed query yields no rows, and the caller's size check catches that.
Celdas Leer(DB_Dll& c) {
    Celdas x;
    QSqlQuery q(c.Base());
    q.setForwardOnly(true);
    q.exec(c.Traducir(kConsulta));
    while (q.next()) {
        for (int i : {0, 2, 3, 6, 7, 9})
            x.numeros.push_back(q.value(i).toDouble());
        for (int i : {1, 5, 8})
            x.textos.push_back(q.value(i).toString().toUtf8());
        // Only the first 19 characters, the date and time without fractions or zone, are parsed.
        // Only the date is kept, with the time set to midnight as in the fixture data.
        const QDate d = QDateTime::fromString(q.value(4).toString().left(19), Qt::ISODate).date();
        x.fechas.push_back({d.year(), d.month(), d.day(), 0, 0, 0});
    }
    return x;
}

// Bare libxlsxwriter, constant memory: the same header and cells with the same formats.
void EscribirDesdeMemoria(const Celdas& x, const QString& ruta) {
    // In constant-memory mode libxlsxwriter flushes each row once a later one starts, so rows must
    // be written top to bottom; the loop below does that.
    lxw_workbook_options o = {};
    o.constant_memory = LXW_TRUE;
    lxw_workbook* libro = workbook_new_opt(QFile::encodeName(ruta).constData(), &o);
    lxw_worksheet* hoja = workbook_add_worksheet(libro, nullptr);
    // The first index is the band (0 plain, 1 solid grey fill). The second is the number format: 0
    // general, 1 "#,##0.00" for amounts, 2 "dd/mm/yyyy" for dates.
    lxw_format* formatos[2][3];
    for (int s = 0; s < 2; ++s)
        for (int f = 0; f < 3; ++f) {
            lxw_format* y = workbook_add_format(libro);
            if (f == 1) format_set_num_format(y, "#,##0.00");
            if (f == 2) format_set_num_format(y, "dd/mm/yyyy");
            if (s) {
                format_set_pattern(y, LXW_PATTERN_SOLID);
                format_set_bg_color(y, 0xC0C0C0);
            }
            formatos[s][f] = y;
        }
    const char* nombres[] = {"ID",     "CODIGO", "IMPORTE", "CANTIDAD", "FECHA",
                             "NOMBRE", "PRECIO", "STOCK",   "LETRA",    "ORDEN"};
    for (int j = 0; j < 10; ++j)
        worksheet_write_string(hoja, 0, j, nombres[j], nullptr);
    const size_t filas = x.fechas.size();
    for (size_t r = 0; r < filas; ++r) {
        const lxw_row_t fila = lxw_row_t(r + 1);
        // Row 1 gives (1+1)%2 = 0, plain; row 2 gives 1, grey. The data rows alternate bands,
        // starting with a plain one under the header.
        lxw_format** f = formatos[(fila + 1) % 2];
        // The row's block in the flat vectors, in Leer's push order: n[0] ID, n[1] IMPORTE, n[2]
        // CANTIDAD, n[3] PRECIO, n[4] STOCK, n[5] ORDEN; t[0] CODIGO, t[1] NOMBRE, t[2] LETRA.
        const double* n = &x.numeros[r * 6];
        const QByteArray* t = &x.textos[r * 3];
        worksheet_write_number(hoja, fila, 0, n[0], f[0]);
        worksheet_write_string(hoja, fila, 1, t[0].constData(), f[0]);
        worksheet_write_number(hoja, fila, 2, n[1], f[1]);
        worksheet_write_number(hoja, fila, 3, n[2], f[0]);
        // A local copy, because worksheet_write_datetime takes a non-const pointer.
        lxw_datetime d = x.fechas[r];
        worksheet_write_datetime(hoja, fila, 4, &d, f[2]);
        worksheet_write_string(hoja, fila, 5, t[1].constData(), f[0]);
        worksheet_write_number(hoja, fila, 6, n[3], f[1]);
        worksheet_write_number(hoja, fila, 7, n[4], f[0]);
        worksheet_write_string(hoja, fila, 8, t[2].constData(), f[0]);
        worksheet_write_number(hoja, fila, 9, n[5], f[0]);
    }
    // Closing writes the file to disk and frees the workbook, so this cost is inside the timed
    // loop.
    workbook_close(libro);
}

// Each iteration runs the full export of kConsulta to the same path on the given engine's
// connection. A missing presentation or a row count other than kRegistros marks the run as an
// error and stops the loop.
void BM_Exportar(benchmark::State& state, const QString& motor) {
    DB_Dll& c = Usar(motor);
    const QString ruta = Carpeta().filePath(QStringLiteral("exportacion.xlsx"));
    for (auto _ : state) {
        const ModExportarExcel::Resultado r = ModExportarExcel::ExportarConsulta(
            kConsulta, false, QString(), QString(), ruta, nullptr, QString(), &c);
        if (!r.presentado || r.registros != kRegistros) {
            state.SkipWithError("la exportacion no escribio todas las filas");
            break;
        }
    }
    FilasPorSegundo(state, kRegistros);
}

void BM_LibxlsxwriterDesdeMemoria(benchmark::State& state, const QString& motor) {
    // The database read happens before the loop, so only the writing from memory is timed.
    const Celdas x = Leer(Usar(motor));
    if (x.fechas.size() != size_t(kRegistros)) {
        state.SkipWithError("no se leyeron las filas");
        return;
    }
    const QString ruta = Carpeta().filePath(QStringLiteral("base.xlsx"));
    for (auto _ : state)
        EscribirDesdeMemoria(x, ruta);
    FilasPorSegundo(state, kRegistros);
}

// Two iterations each, in milliseconds. The names "LibxlsxwriterDesdeMemoria/<engine>" and
// "Exportar/<engine>" are the keys Tabla looks the times up by.
void Registrar() {
    for (const Base& b : Bases()) {
        const std::string m = b.motor.toStdString();
        benchmark::RegisterBenchmark(("LibxlsxwriterDesdeMemoria/" + m).c_str(), BM_LibxlsxwriterDesdeMemoria,
                                     b.motor)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
        benchmark::RegisterBenchmark(("Exportar/" + m).c_str(), BM_Exportar, b.motor)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
    }
}

// ---- resident memory, each figure in a process of its own ----

// `--memoria QUE PARAMETROS ARCHIVO`: QUE is "exportar" (the export), "conexion" (only the
// connection opened, the process's floor) or "libxlsxwriter" (bare library, cells made on the fly).
int MedirMemoria(const QStringList& a) {
    // The arguments after --memoria: a[0] is the mode, a[1] the connection parameters, a[2] the
    // output file.
    const QString que = a.value(0);
    if (que == u"libxlsxwriter") {
        Celdas x;
        // one row kept, written 100,000 times: the library's own memory
        x.numeros = {1, 1.25, 1, 3.5, 1, 99999};
        x.textos = {"C-1", "Cliente numero 1", "A"};
        x.fechas = {{2024, 7, 15, 0, 0, 0}};
        lxw_workbook_options o = {};
        o.constant_memory = LXW_TRUE;
        lxw_workbook* libro = workbook_new_opt(QFile::encodeName(a.value(2)).constData(), &o);
        lxw_worksheet* hoja = workbook_add_worksheet(libro, nullptr);
        for (int r = 1; r <= kRegistros; ++r)
            for (int j = 0; j < 10; ++j) {
                // Text columns 1, 5 and 8 take textos 0, 1 and 2; every other column, including 4,
                // is written as a number with no format.
                if (j == 1 || j == 5 || j == 8)
                    worksheet_write_string(hoja, r, j,
                                           x.textos[j == 1   ? 0
                                                    : j == 5 ? 1
                                                             : 2]
                                               .constData(),
                                           nullptr);
                else
                    worksheet_write_number(hoja, r, j, x.numeros[j % 6], nullptr);
            }
        workbook_close(libro);
    } else {
        // The "conexion" mode stops after connecting, so its peak is the floor that the export's
        // figure is compared against.
        BasePrueba::Conectar(ConexionPrincipal(), a.value(1));
        if (que == u"exportar") {
            const ModExportarExcel::Resultado r = ModExportarExcel::ExportarConsulta(
                kConsulta, false, QString(), QString(), a.value(2), nullptr, QString());
            // A nonzero exit makes MemoriaEnProceso report -1.
            if (r.registros != kRegistros) return 1;
        }
    }
    // The peak is printed as a bare number on one line, which is all the parent parses.
    std::printf("%ld\n", PicoResidenteKb());
    return 0;
}

// Kilobytes as megabytes, for the printed figures.
double Megas(long kilobytes) {
    return static_cast<double>(kilobytes) / 1024.0;
}

// Runs this same executable in --memoria mode, so each figure starts from an empty process. It
// waits up to 600,000 ms (10 minutes); a timeout or a nonzero exit gives -1. If the output is not
// a number, toLong yields 0.
long MemoriaEnProceso(const QString& que, const QString& parametros) {
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memoria"), que, parametros,
                                                      Carpeta().filePath(QStringLiteral("memoria.xlsx"))});
    if (!p.waitForFinished(600000) || p.exitCode() != 0) return -1;
    return p.readAllStandardOutput().trimmed().toLong();
}

void Tabla(const Recolector& r) {
    std::printf("\n%-12s %14s %22s %8s\n", "motor", "exportar (s)", "libxlsxwriter (s)", "veces");
    for (const Base& b : Bases()) {
        const std::string m = b.motor.toStdString();
        // A missing time reads as zero or less, so the ratio prints as -1 and the summary's
        // verdict is -1 instead of a pass or a fail.
        const double e = r.Segundos("Exportar/" + m), l = r.Segundos("LibxlsxwriterDesdeMemoria/" + m);
        std::printf("%-12s %14.3f %22.3f %8.2f   (objetivo: hasta 2 veces)\n", m.c_str(), e, l,
                    e > 0 && l > 0 ? e / l : -1.0);
        // The last argument is 1 when the export takes at most twice the bare library, 0 when it
        // takes longer, and -1 when either figure is missing.
        ResumenBench::Linea("Exportar 100.000 x 10 a xlsx, " + m, ResumenBench::Ms(e),
                            "libxlsxwriter desde memoria", ResumenBench::Ms(l), e > 0 && l > 0 ? e / l : 0,
                            "<= 2x referencia", e > 0 && l > 0 ? (e <= 2 * l ? 1 : 0) : -1);
    }
    std::printf("\nMemoria residente maxima, %s filas x 10 columnas, cada una en su propio proceso:\n",
                Miles(kRegistros).c_str());
    // Measured once without any database and shown beside every engine's figures.
    const long lib = MemoriaEnProceso(QStringLiteral("libxlsxwriter"), QString());
    std::printf("  %-40s %8.1f MB\n", "libxlsxwriter solo, sin base de datos", Megas(lib));
    for (const Base& b : Bases()) {
        const long piso = MemoriaEnProceso(QStringLiteral("conexion"), b.parametros);
        const long exp = MemoriaEnProceso(QStringLiteral("exportar"), b.parametros);
        std::printf("  %-40s %8.1f MB\n", qPrintable(b.motor + QStringLiteral(": solo la conexion abierta")),
                    Megas(piso));
        // The target is under 50 MB. A failed child gives exp ≤ 0 and the verdict -1.
        ResumenBench::Linea("Memoria maxima de la exportacion, " + b.motor.toStdString(),
                            QString::number(Megas(exp), 'f', 1).toStdString() + " MB", "libxlsxwriter solo",
                            QString::number(Megas(lib), 'f', 1).toStdString() + " MB", 0, "< 50 MB",
                            exp > 0 ? (Megas(exp) < 50 ? 1 : 0) : -1);
        std::printf("  %-40s %8.1f MB   (objetivo: menos de 50 MB)\n",
                    qPrintable(b.motor + QStringLiteral(": exportacion")), Megas(exp));
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    // The child mode is checked before any benchmark setup. a.mid(2) drops the program path and
    // the flag.
    if (a.value(1) == u"--memoria") return MedirMemoria(a.mid(2));
    // Otherwise the normal run gets the setup, registration and table functions.
    return CorrerSobreBases(argc, argv, PrepararBasesExportacion, Registrar, Tabla);
}
