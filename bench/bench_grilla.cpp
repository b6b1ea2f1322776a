// The paged grid on 1,000,000 checkbooks, on SQLite and PostgreSQL: the first,
// a middle and the last page with 15 and 2,000 rows per page, loaded by the grid
// control (statement, server page, filling and painting the grid), beside the same
// rows read by a bare LIMIT/OFFSET query; and the recount with the page box filled
// beside a bare COUNT(*). Target: a page within 3 x its baseline + 20 ms, a recount
// within 3 x COUNT(*). The jump to the middle page (the page box) within the bare OFFSET
// query + 20 ms. The first, next, previous and last buttons (15 rows, in the list's own
// order, by account and by total descending) within 20 ms, beside the bare seek from the
// same edge row.
//
//   bench_grilla [--benchmark_...]

#include "ApoyoBench.h"
#include "ConsultaGrilla.h"
#include "RejillaFlex.h"
#include "Resumen.h"
#include "VlDbGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QToolButton>

using namespace ApoyoBench;

namespace {

constexpr int kChequeras = 1000000;
const QString kSin = QStringLiteral(
    "SELECT IDBONO AS [Nro Chequera],Cuenta,DescripcionCuenta as Descripcion,DESDE,HASTA,UNITARIO,TOTAL, "
    "(FECHACARGA)as FECHACARGA,DIASVENCIMIENTO FROM v_mv_zedra where anulado=0  order by idbono");

// The same rows as the grid's page, through a bare query.
QString Baseline(Motor motor, int n, qint64 salto) {
    const QString fecha = motor == Motor::SQLite ? QStringLiteral("STRFTIME('%d/%m/%Y', FECHACARGA)")
                                                 : QStringLiteral("TO_CHAR(fechacarga, 'DD/MM/YYYY')");
    return QStringLiteral(
               "SELECT IDBONO, CUENTA, DESCRIPCIONCUENTA, DESDE, HASTA, UNITARIO, TOTAL, %1, "
               "DIASVENCIMIENTO, ID FROM v_mv_zedra WHERE anulado=0 ORDER BY idbono LIMIT %2 OFFSET %3")
        .arg(fecha)
        .arg(n)
        .arg(salto);
}

bool Generar(DB_Dll& c, QString& error) {
    QSqlQuery q(c.Base());
    const QString columnas =
        QStringLiteral("INSERT INTO V_MV_ZEDRA "
                       "(IDBONO,IDTIPOBONO,CUENTA,DESCRIPCIONCUENTA,DESDE,HASTA,UNITARIO,TOTAL,FECHACARGA,"
                       "DIASVENCIMIENTO,CUENTADEBITO,CUENTACREDITO,USUARIO,ANULADO,IMPRESO) ");
    QString s;
    if (c.motor() == Motor::SQLite)
        s = columnas +
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "SELECT i, '   1', '1.1.2.02.' || (i % 9000), 'CLIENTE ' || i, i * 100, i * 100 + 9, 25, "
                "250 + (i % 97) * 25, '2024-07-15 00:00:00', 90, '1.1.3.01', '2.1.3.01', 'ANA', "
                "CASE WHEN i % 10 = 0 THEN 1 ELSE 0 END, 0 FROM n")
                .arg(kChequeras);
    else
        s = columnas +
            QStringLiteral("SELECT i, '   1', '1.1.2.02.' || (i % 9000), 'CLIENTE ' || i, i * 100, "
                           "i * 100 + 9, 25, 250 + (i % 97) * 25, TIMESTAMP '2024-07-15', 90, '1.1.3.01', "
                           "'2.1.3.01', 'ANA', CASE WHEN i % 10 = 0 THEN 1 ELSE 0 END, 0 "
                           "FROM generate_series(1, %1) AS i")
                .arg(kChequeras);
    // a million rows into the list's indexes take longer than a session's statement limit
    if (c.motor() == Motor::PostgreSQL) q.exec(QStringLiteral("SET statement_timeout = 0"));
    if (!q.exec(s) || !q.exec(QStringLiteral("ANALYZE"))) {
        error = q.lastError().text();
        return false;
    }
    return true;
}

struct Estado {
    VlDbGrid* grilla = nullptr;
    int ultima = 0;
};

QHash<QString, Estado>& Estados() {
    static QHash<QString, Estado> e;
    return e;
}

QString Clave(const QString& motor, int tam) {
    return motor + QString::number(tam);
}

// The grid of the main window on the engine's database, loaded with that page size.
VlDbGrid& Grilla(const QString& motor, int tam) {
    Usar(motor);
    Estado& e = Estados()[Clave(motor, tam)];
    if (!e.grilla) {
        e.grilla = new VlDbGrid;
        e.grilla->resize(1000, 600);
        e.grilla->show();
        e.grilla->setSQL(kSin);
        e.grilla->setPageSize(tam);
        e.grilla->LoadVlDBGrid();
        e.ultima = e.grilla->UltimaPagina();
    }
    return *e.grilla;
}

int Pagina(const QString& motor, int tam, int posicion) {
    const int ultima = Estados()[Clave(motor, tam)].ultima;
    return posicion == 0 ? 1 : posicion == 1 ? ultima / 2 : ultima;
}

// The grid control loading one page: statement, server page, grid filled, fitted and painted.
void BM_Pagina(benchmark::State& state, const QString& motor, int tam, int posicion) {
    VlDbGrid& g = Grilla(motor, tam);
    const int p = Pagina(motor, tam, posicion);
    for (auto _ : state) {
        g.Consulta().PaginaActual = p;
        g.CargarGrid();
        // the page counts as shown once it is painted
        QApplication::processEvents();
    }
    if (g.MsFlexGrid->Rows() - 1 != tam && p != Estados()[Clave(motor, tam)].ultima)
        state.SkipWithError("la pagina no tiene sus filas");
}

// Filling the grid alone with a page already read.
void BM_Llenar(benchmark::State& state, const QString& motor, int tam, int posicion) {
    VlDbGrid& g = Grilla(motor, tam);
    g.Consulta().PaginaActual = Pagina(motor, tam, posicion);
    PaginaGrilla pagina;
    if (!g.Consulta().LeerPagina(g.Consulta().SentenciaPagina(), pagina)) {
        state.SkipWithError("no se leyo la pagina");
        return;
    }
    for (auto _ : state) {
        g.MsFlexGrid->Cargar(pagina);
        g.AjustarColumnas();
        g.AsignarOrdinal();
    }
}

// A bare query run each iteration, every one of its ten values read: the rows of the last run.
int LeerFilas(benchmark::State& state, DB_Dll& c, const QString& s) {
    int filas = 0;
    for (auto _ : state) {
        QSqlQuery q(c.Base());
        q.setForwardOnly(true);
        if (!q.exec(s)) {
            state.SkipWithError(qPrintable(q.lastError().text()));
            break;
        }
        filas = 0;
        while (q.next()) {
            for (int i = 0; i < 10; ++i)
                benchmark::DoNotOptimize(q.value(i));
            ++filas;
        }
    }
    return filas;
}

// Baseline: the same rows through a bare LIMIT/OFFSET query, every value read.
void BM_Base(benchmark::State& state, const QString& motor, int tam, int posicion) {
    DB_Dll& c = Usar(motor);
    Grilla(motor, tam);
    const QString s = Baseline(c.motor(), tam, qint64(Pagina(motor, tam, posicion) - 1) * tam);
    const int filas = LeerFilas(state, c, s);
    benchmark::DoNotOptimize(filas);
}

// The orders the buttons are measured on: the list's own, a column with ties ascending, a
// column with many ties descending.
struct OrdenBench {
    const char* nombre;
    const char* encabezado; // empty: the list's own order
    int sentido;
    const char* columnas; // the bare seek's order, with the key
    const char* operador;
};
const OrdenBench kOrdenes[] = {{"propio", "", 0, "idbono, id", ">"},
                               {"cuenta", "Cuenta", 1, "cuenta, idbono, id", ">"},
                               {"total_desc", "TOTAL", 2, "total DESC, idbono, id", ""}};
const char* kMovimientos[] = {"primera", "siguiente", "anterior", "ultima"};
const char* kBotones[] = {"cmdPrimero", "cmdAnterior", "cmdSiguiente", "cmdUltimo"};

// The grid of 15 rows a page sorted as the order says, on its middle page.
VlDbGrid& GrillaOrdenada(const QString& motor, int orden) {
    Usar(motor);
    Estado& e = Estados()[Clave(motor, 15) + QLatin1String(kOrdenes[orden].nombre)];
    if (!e.grilla) {
        e.grilla = new VlDbGrid;
        e.grilla->resize(1000, 600);
        e.grilla->show();
        e.grilla->setSQL(kSin);
        e.grilla->setPageSize(15);
        e.grilla->LoadVlDBGrid();
        e.ultima = e.grilla->UltimaPagina();
        if (kOrdenes[orden].sentido != 0)
            e.grilla->Consulta().Ordenar(kOrdenes[orden].sentido, QLatin1String(kOrdenes[orden].encabezado));
        e.grilla->CargarPagina(e.ultima / 2);
    }
    return *e.grilla;
}

void Pulsar(VlDbGrid& g, const char* boton) {
    g.findChild<QToolButton*>(QLatin1String(boton))->click();
}

// A button of the grid: the page number moves by one (or to an end) and the page is read from
// the edge of the one on screen, the grid filled. The first and last buttons start each time
// from the page next to their end (read outside the measure).
void BM_Boton(benchmark::State& state, const QString& motor, int orden, int movimiento) {
    VlDbGrid& g = GrillaOrdenada(motor, orden);
    const int ultima = Estados()[Clave(motor, 15) + QLatin1String(kOrdenes[orden].nombre)].ultima;
    const char* boton = kBotones[movimiento == 0 ? 0 : movimiento == 1 ? 2 : movimiento == 2 ? 1 : 3];
    for (auto _ : state) {
        if (movimiento == 0 || movimiento == 3) {
            state.PauseTiming();
            g.CargarPagina(movimiento == 0 ? 2 : ultima - 1);
            state.ResumeTiming();
        }
        Pulsar(g, boton);
    }
    const int esperada = movimiento == 0 ? 1 : movimiento == 3 ? ultima : -1;
    if ((esperada > 0 && g.PaginaActual() != esperada) || g.MsFlexGrid->Rows() - 1 < 1)
        state.SkipWithError("el boton no llevo a su pagina");
    // the next and previous buttons walked from the middle: back there for the next run
    if (movimiento == 1 || movimiento == 2) g.CargarPagina(ultima / 2);
}

// Baseline: the bare seek of 15 rows after an edge row in the middle of the list, every value read.
void BM_Busqueda(benchmark::State& state, const QString& motor, int orden) {
    DB_Dll& c = Usar(motor);
    GrillaOrdenada(motor, orden);
    const OrdenBench& o = kOrdenes[orden];
    QSqlQuery borde(c.Base());
    if (!borde.exec(
            QStringLiteral("SELECT cuenta, total, idbono, id FROM v_mv_zedra WHERE anulado=0 ORDER BY %1 "
                           "LIMIT 1 OFFSET %2")
                .arg(QLatin1String(o.columnas))
                .arg(kChequeras * 9 / 20)) ||
        !borde.next()) {
        state.SkipWithError(qPrintable(borde.lastError().text()));
        return;
    }
    const QString cuenta = borde.value(0).toString(), total = borde.value(1).toString(),
                  idbono = borde.value(2).toString(), id = borde.value(3).toString();
    QString condicion;
    if (orden == 0)
        condicion = QStringLiteral("idbono >= %1 AND (idbono, id) > (%1, %2)").arg(idbono, id);
    else if (orden == 1)
        condicion = QStringLiteral("cuenta >= '%1' AND (cuenta, idbono, id) > ('%1', %2, %3)")
                        .arg(cuenta, idbono, id);
    else
        condicion = QStringLiteral("total <= %1 AND (total < %1 OR (total = %1 AND (idbono, id) > (%2, %3)))")
                        .arg(total, idbono, id);
    const QString fecha = c.motor() == Motor::SQLite ? QStringLiteral("STRFTIME('%d/%m/%Y', FECHACARGA)")
                                                     : QStringLiteral("TO_CHAR(fechacarga, 'DD/MM/YYYY')");
    const QString s =
        QStringLiteral("SELECT IDBONO, CUENTA, DESCRIPCIONCUENTA, DESDE, HASTA, UNITARIO, TOTAL, %1, "
                       "DIASVENCIMIENTO, ID FROM v_mv_zedra WHERE anulado=0 AND %2 ORDER BY %3 LIMIT 15")
            .arg(fecha, condicion, QLatin1String(o.columnas));
    const int filas = LeerFilas(state, c, s);
    if (filas != 15) state.SkipWithError("la busqueda no dio 15 filas");
}

// The recount as the window makes it: COUNT(*) on the server through the grid's statement
// and the page box of the grid filled with its pages.
void BM_Recuento(benchmark::State& state, const QString& motor, int tam) {
    VlDbGrid& g = Grilla(motor, tam);
    bool contado = true;
    for (auto _ : state) {
        g.Consulta().total = 0;
        contado = g.Recontar() && g.Consulta().total > 0;
    }
    if (!contado) state.SkipWithError("no se conto la lista");
    state.counters["paginas"] = g.UltimaPagina();
}

void BM_Contar(benchmark::State& state, const QString& motor) {
    DB_Dll& c = Usar(motor);
    for (auto _ : state) {
        QSqlQuery q(c.Base());
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM v_mv_zedra WHERE anulado=0")) || !q.next()) {
            state.SkipWithError(qPrintable(q.lastError().text()));
            break;
        }
        benchmark::DoNotOptimize(q.value(0));
    }
}

const char* kPosiciones[] = {"primera", "media", "ultima"};

std::string NombreBoton(const QString& motor, int orden, int movimiento) {
    return std::string("BM_Boton_") + (motor == u"sqlite" ? "SQLite" : "PostgreSQL") + "_" +
           kOrdenes[orden].nombre + "_" + kMovimientos[movimiento];
}

std::string NombreBusqueda(const QString& motor, int orden) {
    return std::string("BM_Busqueda_") + (motor == u"sqlite" ? "SQLite" : "PostgreSQL") + "_" +
           kOrdenes[orden].nombre;
}

std::string Nombre(const char* que, const QString& motor, int tam, int posicion = -1) {
    std::string n = std::string("BM_") + que + "_" + (motor == u"sqlite" ? "SQLite" : "PostgreSQL") + "_" +
                    std::to_string(tam);
    if (posicion >= 0) n += std::string("_") + kPosiciones[posicion];
    return n;
}

void Registrar() {
    for (const QString& motor : BasePrueba::Motores()) {
        for (int tam : {15, 2000}) {
            for (int p = 0; p < 3; ++p) {
                benchmark::RegisterBenchmark(Nombre("Pagina", motor, tam, p).c_str(), BM_Pagina, motor, tam,
                                             p)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
                benchmark::RegisterBenchmark(Nombre("Base", motor, tam, p).c_str(), BM_Base, motor, tam, p)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
                benchmark::RegisterBenchmark(Nombre("Llenar", motor, tam, p).c_str(), BM_Llenar, motor, tam,
                                             p)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            }
            benchmark::RegisterBenchmark(Nombre("Recuento", motor, tam).c_str(), BM_Recuento, motor, tam)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
        benchmark::RegisterBenchmark(Nombre("Contar", motor, 0).c_str(), BM_Contar, motor)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        for (int o = 0; o < static_cast<int>(std::size(kOrdenes)); ++o) {
            for (int m = 0; m < 4; ++m)
                benchmark::RegisterBenchmark(NombreBoton(motor, o, m).c_str(), BM_Boton, motor, o, m)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            benchmark::RegisterBenchmark(NombreBusqueda(motor, o).c_str(), BM_Busqueda, motor, o)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
}

void Resumen(const Recolector& r) {
    std::printf("\nGrilla sobre %s chequeras (ms, mediana)\n\n", Miles(kChequeras).c_str());
    std::printf("%-11s %5s %-8s %10s %10s %8s %10s %14s %7s\n", "motor", "filas", "pagina", "grilla", "base",
                "razon", "llenado", "meta 3x+20ms", "cumple");
    for (const QString& motor : BasePrueba::Motores()) {
        const std::string m = motor == u"sqlite" ? "SQLite" : "PostgreSQL";
        for (int tam : {15, 2000})
            for (int p = 0; p < 3; ++p) {
                const double g = r.Segundos(Nombre("Pagina", motor, tam, p)) * 1e3,
                             b = r.Segundos(Nombre("Base", motor, tam, p)) * 1e3,
                             l = r.Segundos(Nombre("Llenar", motor, tam, p)) * 1e3;
                if (g <= 0 || b <= 0) {
                    std::printf("%-11s %5d %-8s sin cifras (%s)\n", m.c_str(), tam, kPosiciones[p],
                                r.Error(Nombre("Pagina", motor, tam, p)).c_str());
                    continue;
                }
                const double meta = 3 * b + 20;
                ResumenBench::Linea("Pagina " + std::string(kPosiciones[p]) + " de " + std::to_string(tam) +
                                        " filas, " + m,
                                    ResumenBench::Ms(g / 1e3), "LIMIT desnudo", ResumenBench::Ms(b / 1e3),
                                    g / b, "<= 3x + 20 ms", g <= meta ? 1 : 0);
                std::printf("%-11s %5d %-8s %10.2f %10.2f %7.2fx %10.2f %14.2f %7s\n", m.c_str(), tam,
                            kPosiciones[p], g, b, g / b, l, meta, g <= meta ? "si" : "NO");
            }
    }
    std::printf("\n%-11s %5s %10s %10s %8s %8s %7s\n", "motor", "filas", "recuento", "COUNT(*)", "razon",
                "meta", "cumple");
    for (const QString& motor : BasePrueba::Motores()) {
        const std::string m = motor == u"sqlite" ? "SQLite" : "PostgreSQL";
        const double c = r.Segundos(Nombre("Contar", motor, 0)) * 1e3;
        for (int tam : {15, 2000}) {
            const double t = r.Segundos(Nombre("Recuento", motor, tam)) * 1e3;
            if (t <= 0 || c <= 0) continue;
            const bool cumple = t <= 3 * c;
            ResumenBench::Linea("Recuento (" + std::to_string(tam) + " filas/pagina), " + m,
                                ResumenBench::Ms(t / 1e3), "COUNT(*) desnudo", ResumenBench::Ms(c / 1e3),
                                t / c, "<= 3x", cumple ? 1 : 0);
            std::printf("%-11s %5d %10.2f %10.2f %7.2fx %8s %7s\n", m.c_str(), tam, t, c, t / c, "3x",
                        cumple ? "si" : "NO");
        }
    }
    std::printf("\n%-11s %-11s %-10s %10s %10s %8s %7s\n", "motor", "orden", "boton", "grilla", "busqueda",
                "razon", "<=20ms");
    for (const QString& motor : BasePrueba::Motores()) {
        const std::string m = motor == u"sqlite" ? "SQLite" : "PostgreSQL";
        // the page box's jump to the middle page: the bare OFFSET query plus the grid's own work
        const double salto = r.Segundos(Nombre("Pagina", motor, 15, 1)) * 1e3,
                     offset = r.Segundos(Nombre("Base", motor, 15, 1)) * 1e3;
        if (salto > 0 && offset > 0)
            ResumenBench::Linea("Salto a la pagina media (15 filas), " + m, ResumenBench::Ms(salto / 1e3),
                                "OFFSET desnudo", ResumenBench::Ms(offset / 1e3), salto / offset,
                                "<= OFFSET + 20 ms", salto <= offset + 20 ? 1 : 0);
        for (int o = 0; o < static_cast<int>(std::size(kOrdenes)); ++o) {
            const double b = r.Segundos(NombreBusqueda(motor, o)) * 1e3;
            for (int mv = 0; mv < 4; ++mv) {
                const double g = r.Segundos(NombreBoton(motor, o, mv)) * 1e3;
                if (g <= 0 || b <= 0) {
                    std::printf("%-11s %-11s %-10s sin cifras (%s)\n", m.c_str(), kOrdenes[o].nombre,
                                kMovimientos[mv], r.Error(NombreBoton(motor, o, mv)).c_str());
                    continue;
                }
                ResumenBench::Linea("Boton " + std::string(kMovimientos[mv]) + " (15 filas, orden " +
                                        kOrdenes[o].nombre + "), " + m,
                                    ResumenBench::Ms(g / 1e3), "busqueda por clave desnuda",
                                    ResumenBench::Ms(b / 1e3), g / b, "<= 20 ms", g <= 20 ? 1 : 0);
                std::printf("%-11s %-11s %-10s %10.2f %10.3f %7.1fx %7s\n", m.c_str(), kOrdenes[o].nombre,
                            kMovimientos[mv], g, b, g / b, g <= 20 ? "si" : "NO");
            }
        }
    }
    if (!HayPostgres()) std::printf("PostgreSQL: omitido (CHEQUERAS_PG no nombra un servidor)\n");
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    DB_Dll& c = ConexionPrincipal();
    for (const QString& motor : BasePrueba::Motores()) {
        const Base b{motor, BasePrueba::NuevaBase(motor)};
        BasePrueba::Conectar(c, b.parametros);
        // the demo business holds the users the embedded database signs on with when reopened
        CreadorBase::Crear(c, true);
        QElapsedTimer reloj;
        reloj.start();
        QString error;
        if (!Generar(c, error)) {
            std::fprintf(stderr, "No se pudieron generar las chequeras en %s: %s\n", qPrintable(motor),
                         qPrintable(error));
            return 1;
        }
        std::printf("%s: %s chequeras generadas en %.1f s\n", qPrintable(motor), Miles(kChequeras).c_str(),
                    static_cast<double>(reloj.elapsed()) / 1000.0);
        Bases().push_back(b);
        MotorAbierto() = motor;
    }
    Registrar();
    Recolector recolector;
    benchmark::RunSpecifiedBenchmarks(&recolector);
    Resumen(recolector);
    for (Estado& e : Estados())
        delete e.grilla;
    CerrarBases();
    benchmark::Shutdown();
    return 0;
}
