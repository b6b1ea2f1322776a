// Saving a checkbook of 10,000 vouchers through GActualizarDatoScript, beside
// the same rows through one prepared INSERT and, on PostgreSQL, through COPY.
//
//   bench_script [--benchmark_...]
//
// SQLite always; PostgreSQL when CHEQUERAS_PG names a server (bench/correr.sh
// starts a throwaway one). The table at the end sets each figure beside its
// baseline from this same run.

#include "ApoyoBench.h"
#include "Resumen.h"

#include <QCoreApplication>
#include <QSqlDriver>
#include <libpq-fe.h>

using namespace ApoyoBench;

namespace {

// Built once, on first use, and shared by every BM_Guion run, so building the list stays out of
// their timings.
const QStringList& Lista() {
    static const QStringList l = ListaVales();
    return l;
}

const std::vector<FilaVale>& Filas() {
    static const std::vector<FilaVale> f = FilasVales();
    return f;
}

// Building the statement list itself (AgregaCampo/ArmaSentencia), no database.
void BM_ArmarLista(benchmark::State& state) {
    for (auto _ : state) {
        QStringList l = ListaVales();
        benchmark::DoNotOptimize(l);
    }
    FilasPorSegundo(state, kFilas);
}

// The program's path: GActualizarDatoScript with the 10,000 INSERTs.
void BM_Guion(benchmark::State& state, const QString& motor) {
    MedirGuion(state, motor, Lista());
}

// Baseline: one prepared INSERT, bound and executed once per row, in one transaction.
void BM_Preparada(benchmark::State& state, const QString& motor) {
    DB_Dll& c = Usar(motor);
    QSqlDatabase& db = c.Base();
    const std::vector<FilaVale>& filas = Filas();
    // A null value typed as a date-time, so FECHARECEPCION is bound as NULL with a date type
    // rather than an untyped null.
    const QVariant fechaNula{QMetaType(QMetaType::QDateTime)};
    QString error;
    for (auto _ : state) {
        // Emptying the table stays out of the timing, so each pass starts from an empty table.
        state.PauseTiming();
        if (!VaciarVales(c, error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        state.ResumeTiming();
        if (!db.transaction()) {
            state.SkipWithError(qPrintable(db.lastError().text()));
            break;
        }
        QSqlQuery q(db);
        // Preparing sits inside the timed part of each iteration, so its cost counts once per
        // 10,000 rows.
        if (!q.prepare(QStringLiteral("INSERT INTO V_MV_ZEDRA_DETALLE (IDBONO,IDTIPOBONO,NUMERO,IMPRESO,"
                                      "FECHARECEPCION,EAN13) VALUES (?,?,?,?,?,?)"))) {
            state.SkipWithError(qPrintable(q.lastError().text()));
            db.rollback();
            break;
        }
        bool bien = true;
        for (const FilaVale& f : filas) {
            // Positional binds follow the placeholders' order: IDBONO, IDTIPOBONO, NUMERO, IMPRESO
            // as 0, FECHARECEPCION as null, EAN13.
            q.addBindValue(kIdBono);
            q.addBindValue(kTipoBono);
            q.addBindValue(f.numero);
            q.addBindValue(0);
            q.addBindValue(fechaNula);
            q.addBindValue(f.ean13);
            // The first failing row stops the loop; the rollback below undoes the rows already
            // sent.
            if (!q.exec()) {
                bien = false;
                break;
            }
        }
        if (!bien) {
            state.SkipWithError(qPrintable(q.lastError().text()));
            db.rollback();
            break;
        }
        q.finish();
        if (!db.commit()) {
            state.SkipWithError(qPrintable(db.lastError().text()));
            break;
        }
    }
    if (!state.error_occurred()) Comprobar(state, c);
    FilasPorSegundo(state, kFilas);
}

// Null when the driver's handle is invalid or carries neither of the two accepted type names.
PGconn* ConexionNativa(DB_Dll& c) {
    // Qt 6 names the handle's type after the struct libpq's typedef stands for ("pg_conn*")
    const QVariant h = c.Base().driver()->handle();
    if (!h.isValid() || (qstrcmp(h.typeName(), "pg_conn*") != 0 && qstrcmp(h.typeName(), "PGconn*") != 0))
        return nullptr;
    // The QVariant stores the PGconn pointer itself, so data() points at that pointer and one
    // dereference yields the connection.
    return *static_cast<PGconn* const*>(h.data());
}

// Anything but PGRES_COMMAND_OK is a failure, with libpq's message in error; the result is freed
// either way.
bool Comando(PGconn* pg, const char* sentencia, QString& error) {
    PGresult* r = PQexec(pg, sentencia);
    const bool bien = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!bien) error = QString::fromUtf8(PQerrorMessage(pg));
    PQclear(r);
    return bien;
}

// Baseline on PostgreSQL: COPY ... FROM STDIN with libpq on the connection's own handle.
bool Copiar(PGconn* pg, const std::vector<FilaVale>& filas, QString& error) {
    // BEGIN makes the COPY and the final COMMIT or ROLLBACK one transaction.
    if (!Comando(pg, "BEGIN", error)) return false;
    PGresult* r =
        PQexec(pg, "COPY v_mv_zedra_detalle (idbono, idtipobono, numero, impreso, fecharecepcion, ean13) "
                   "FROM STDIN");
    // The server must answer COPY with PGRES_COPY_IN before any data is sent.
    const bool abierto = PQresultStatus(r) == PGRES_COPY_IN;
    PQclear(r);
    if (!abierto) {
        error = QString::fromUtf8(PQerrorMessage(pg));
        // error keeps the COPY message unless the ROLLBACK itself fails and replaces it.
        Comando(pg, "ROLLBACK", error);
        return false;
    }
    // The first two columns are alike for every row, so their text and tabs are built once.
    const QByteArray cabeza = QByteArray::number(kIdBono) + '\t' + kTipoBono.toUtf8() + '\t';
    QByteArray bloque;
    bloque.reserve(1 << 16);
    bool bien = true;
    for (const FilaVale& f : filas) {
        bloque += cabeza;
        bloque += QByteArray::number(f.numero);
        // COPY's text format: tab-separated fields, with IMPRESO as 0 and \N for a NULL
        // FECHARECEPCION.
        bloque += "\t0\t\\N\t";
        bloque += f.ean13.toLatin1();
        bloque += '\n';
        // Flushes once the buffer passes 65,408 bytes, within 128 of its 64 KiB reserve, so the
        // data goes out in pieces of about that size.
        if (bloque.size() > (1 << 16) - 128) {
            // PQputCopyData returns 1 when the data is queued; any other result ends the sending.
            bien = PQputCopyData(pg, bloque.constData(), static_cast<int>(bloque.size())) == 1;
            bloque.clear();
            if (!bien) break;
        }
    }
    if (bien && !bloque.isEmpty())
        bien = PQputCopyData(pg, bloque.constData(), static_cast<int>(bloque.size())) == 1;
    // Ending with an error message makes the server abort the COPY; a failure of the end call
    // itself also marks the copy failed.
    bien = PQputCopyEnd(pg, bien ? nullptr : "abandonado") == 1 && bien;
    // Every pending result must be read until null before the connection takes another command;
    // any that is not COMMAND_OK fails the copy.
    while (PGresult* fin = PQgetResult(pg)) {
        if (PQresultStatus(fin) != PGRES_COMMAND_OK) bien = false;
        PQclear(fin);
    }
    if (!bien) {
        error = QString::fromUtf8(PQerrorMessage(pg));
        QString otro;
        // The ROLLBACK's own message goes to a throwaway string so error keeps the reason the copy
        // failed.
        Comando(pg, "ROLLBACK", otro);
        return false;
    }
    return Comando(pg, "COMMIT", error);
}

void BM_Copy(benchmark::State& state) {
    DB_Dll& c = Usar(QStringLiteral("postgresql"));
    PGconn* pg = ConexionNativa(c);
    if (!pg) {
        state.SkipWithError("la conexion no da su PGconn");
        return;
    }
    const std::vector<FilaVale>& filas = Filas();
    QString error;
    for (auto _ : state) {
        state.PauseTiming();
        if (!VaciarVales(c, error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        state.ResumeTiming();
        if (!Copiar(pg, filas, error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
    if (!state.error_occurred()) Comprobar(state, c);
    FilasPorSegundo(state, kFilas);
}

// The SQLite benchmarks are always registered; the three PostgreSQL ones only when HayPostgres is
// true.
void Registrar() {
    const QString sqlite = QStringLiteral("sqlite"), postgres = QStringLiteral("postgresql");
    benchmark::RegisterBenchmark("BM_ArmarLista", BM_ArmarLista)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Guion_SQLite", BM_Guion, sqlite)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(2.0);
    benchmark::RegisterBenchmark("BM_Preparada_SQLite", BM_Preparada, sqlite)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(2.0);
    if (!HayPostgres()) return;
    benchmark::RegisterBenchmark("BM_Guion_PostgreSQL", BM_Guion, postgres)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(2.0);
    benchmark::RegisterBenchmark("BM_Preparada_PostgreSQL", BM_Preparada, postgres)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(2.0);
    benchmark::RegisterBenchmark("BM_Copy_PostgreSQL", BM_Copy)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(2.0);
}

// One row of the final table: a figure, its reference from the same run, the seconds of each, the
// goal and whether it was met.
struct Linea {
    std::string cifra, referencia;
    double segundos, segundosRef;
    std::string objetivo;
    int cumple; // 1 yes, 0 no, -1 not measured
};

void Tabla(const Recolector& r) {
    // Rows per second: 10,000 rows in 0.05 s give 200,000; no figure prints "-".
    auto filas = [](double s) { return s > 0 ? Miles(kFilas / s) : std::string("-"); };
    std::vector<Linea> lineas;
    const double gs = r.Segundos("BM_Guion_SQLite"), ps = r.Segundos("BM_Preparada_SQLite");
    // The SQLite goal is relative: the script may take at most twice the prepared INSERT's time,
    // so 0.30 s against 0.20 s passes since 0.30 <= 0.40.
    lineas.push_back({"SQLite: guion", "SQLite: INSERT preparada", gs, ps, "tiempo <= 2x",
                      gs > 0 && ps > 0 ? (gs <= 2 * ps ? 1 : 0) : -1});
    const bool pg = HayPostgres();
    if (pg) {
        const double gp = r.Segundos("BM_Guion_PostgreSQL"), pp = r.Segundos("BM_Preparada_PostgreSQL"),
                     cp = r.Segundos("BM_Copy_PostgreSQL");
        // the script's rows of one shape reach the server as COPY in parts: COPY at once is the floor
        const int cumple = gp > 0 ? (kFilas / gp >= 100000 ? 1 : 0) : -1;
        // Both PostgreSQL lines share one absolute goal: 10,000 rows in 0.08 s are 125,000 rows
        // per second, which passes.
        lineas.push_back(
            {"PostgreSQL: guion", "PostgreSQL: COPY FROM STDIN", gp, cp, ">= 100.000 filas/s", cumple});
        lineas.push_back(
            {"PostgreSQL: guion", "PostgreSQL: INSERT preparada", gp, pp, ">= 100.000 filas/s", cumple});
    }

    std::printf("\nGuardar una chequera de %s vales en una transaccion (tiempo de reloj, mediana)\n\n",
                Miles(kFilas).c_str());
    std::printf("%-20s %12s  %-30s %12s  %14s  %-24s %s\n", "cifra", "filas/s", "referencia", "filas/s",
                "razon (tiempos)", "objetivo", "cumple");
    for (const Linea& l : lineas) {
        // A ratio of times, so above 1 means slower than the reference: 0.30 / 0.20 prints
        // "1.50x".
        const std::string razon =
            l.segundos > 0 && l.segundosRef > 0
                ? QString::number(l.segundos / l.segundosRef, 'f', 2).toStdString() + "x"
                : std::string("-");
        std::printf("%-20s %12s  %-30s %12s  %14s  %-24s %s\n", l.cifra.c_str(), filas(l.segundos).c_str(),
                    l.referencia.c_str(), filas(l.segundosRef).c_str(), razon.c_str(), l.objetivo.c_str(),
                    l.cumple == 1   ? "si"
                    : l.cumple == 0 ? "NO"
                                    : "sin cifra");
    }
    // The summary takes the engine from before the colon ("SQLite") and the reference from after
    // ": " ("INSERT preparada"), so every label needs a colon and a space.
    for (const Linea& l : lineas)
        ResumenBench::Linea(
            "Guion de 10.000 vales, " + l.cifra.substr(0, l.cifra.find(':')), filas(l.segundos) + " filas/s",
            l.referencia.substr(l.referencia.find(':') + 2), filas(l.segundosRef) + " filas/s",
            l.segundos > 0 && l.segundosRef > 0 ? l.segundos / l.segundosRef : 0, l.objetivo, l.cumple);
    for (const char* n : {"BM_Guion_SQLite", "BM_Preparada_SQLite", "BM_Guion_PostgreSQL",
                          "BM_Preparada_PostgreSQL", "BM_Copy_PostgreSQL"})
        if (!r.Error(n).empty()) std::printf("  %s fallo: %s\n", n, r.Error(n).c_str());
    const double armar = r.Segundos("BM_ArmarLista");
    if (armar > 0)
        std::printf("\nArmar la lista (AgregaCampo/ArmaSentencia, fuera de las cifras): %.1f ms\n",
                    armar * 1e3);
    if (!pg) std::printf("\nPostgreSQL: omitido (CHEQUERAS_PG no nombra un servidor)\n");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return CorrerSobreBases(argc, argv, PrepararBases, Registrar, Tabla);
}
