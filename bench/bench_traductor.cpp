// The SQLite and PostgreSQL translators over the program's fixed statements and
// over a voucher INSERT, beside two raw baselines: a deep copy of each statement
// and the lexer alone (every translation starts by running it). Then the part of
// saving a 10,000-voucher checkbook that goes to splitting and translating.
//
//   bench_traductor [--benchmark_...]

#include "ApoyoBench.h"
#include "CatalogoSentencias.h"
#include "LexicoSql.h"
#include "LoteSql.h"
#include "TraductorPostgres.h"
#include "TraductorSqlite.h"

#include <QCoreApplication>

using namespace ApoyoBench;

namespace {

QStringList& Catalogo() {
    static QStringList l;
    return l;
}

QStringList& Vale() {
    static QStringList l;
    return l;
}

// The voucher INSERTs of a whole checkbook, as the batch splitter hands them to the translator.
QStringList& PiezasGuion() {
    static QStringList l;
    return l;
}

QString& TextoGuion() {
    static QString t;
    return t;
}

void Sentencias(benchmark::State& state, const QStringList& s) {
    state.counters["sentencias/s"] =
        benchmark::Counter(static_cast<double>(s.size()), benchmark::Counter::kIsIterationInvariantRate);
}

// Baseline: a copy of every statement that owns its characters.
void BM_Copia(benchmark::State& state, QStringList* lista) {
    for (auto _ : state)
        for (const QString& s : *lista) {
            QString copia(s.constData(), s.size());
            benchmark::DoNotOptimize(copia);
        }
    Sentencias(state, *lista);
}

// Baseline: the lexer alone.
void BM_Lexico(benchmark::State& state, QStringList* lista) {
    for (auto _ : state)
        for (const QString& s : *lista) {
            QVector<TokenSql> t = LexicoSql::Analizar(s);
            benchmark::DoNotOptimize(t);
        }
    Sentencias(state, *lista);
}

template <class Traductor> void BM_Traducir(benchmark::State& state, QStringList* lista) {
    const Traductor traductor;
    for (auto _ : state)
        for (const QString& s : *lista) {
            QString t = traductor.Traducir(s);
            benchmark::DoNotOptimize(t);
        }
    Sentencias(state, *lista);
}

// Splitting the whole batch text the script sends into its statements.
void BM_DividirGuion(benchmark::State& state) {
    for (auto _ : state) {
        LoteAnalizado p = LoteSql::Analizar(TextoGuion());
        benchmark::DoNotOptimize(p);
    }
    FilasPorSegundo(state, kFilas);
}

// Running the script for real, to set the translation beside it.
void BM_EjecutarGuion(benchmark::State& state, const QString& motor) {
    static const QStringList lista = ListaVales();
    MedirGuion(state, motor, lista);
}

void RegistrarGrupo(const std::string& grupo, QStringList* lista) {
    benchmark::RegisterBenchmark(("BM_" + grupo + "_Copia").c_str(), BM_Copia, lista)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_" + grupo + "_Lexico").c_str(), BM_Lexico, lista)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_" + grupo + "_SQLite").c_str(), BM_Traducir<TraductorSqlite>, lista)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_" + grupo + "_PostgreSQL").c_str(), BM_Traducir<TraductorPostgres>,
                                 lista)
        ->Unit(benchmark::kMicrosecond);
}

void Registrar() {
    RegistrarGrupo("Catalogo", &Catalogo());
    RegistrarGrupo("Vale", &Vale());
    RegistrarGrupo("Guion", &PiezasGuion());
    benchmark::RegisterBenchmark("BM_Guion_Dividir", BM_DividirGuion)->Unit(benchmark::kMillisecond);
    for (const QString& motor : BasePrueba::Motores()) {
        const std::string nombre = motor == u"sqlite" ? "SQLite" : "PostgreSQL";
        benchmark::RegisterBenchmark(("BM_Guion_Ejecutar_" + nombre).c_str(), BM_EjecutarGuion, motor)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(2.0);
    }
}

void Resumen(const Recolector& r) {
    std::printf("\nTraductores (sentencias/s, mediana)\n\n");
    std::printf("%-10s %9s %14s %14s %14s %14s %10s %10s\n", "grupo", "sentencias", "copia", "lexico",
                "SQLite", "PostgreSQL", "SQLite/lex", "PG/lex");
    for (const auto& fila : {std::pair<std::string, const QStringList*>{"Catalogo", &Catalogo()},
                             {"Vale", &Vale()},
                             {"Guion", &PiezasGuion()}}) {
        // plain names: clang 14 (clang-tidy) cannot capture a structured binding in a lambda
        const std::string& grupo = fila.first;
        const QStringList* lista = fila.second;
        const double n = static_cast<double>(lista->size());
        auto tasa = [&](const char* que) {
            const double s = r.Segundos("BM_" + grupo + "_" + que);
            return s > 0 ? Miles(n / s) : std::string("-");
        };
        auto razon = [&](const char* que) {
            const double s = r.Segundos("BM_" + grupo + "_" + que), l = r.Segundos("BM_" + grupo + "_Lexico");
            return s > 0 && l > 0 ? QString::number(s / l, 'f', 1).toStdString() + "x" : std::string("-");
        };
        std::printf("%-10s %9d %14s %14s %14s %14s %10s %10s\n", grupo.c_str(), static_cast<int>(n),
                    tasa("Copia").c_str(), tasa("Lexico").c_str(), tasa("SQLite").c_str(),
                    tasa("PostgreSQL").c_str(), razon("SQLite").c_str(), razon("PostgreSQL").c_str());
    }

    const double dividir = r.Segundos("BM_Guion_Dividir");
    std::printf("\nGuion de %s vales: dividir el lote %.1f ms\n", Miles(kFilas).c_str(), dividir * 1e3);
    for (const QString& motor : BasePrueba::Motores()) {
        const std::string nombre = motor == u"sqlite" ? "SQLite" : "PostgreSQL";
        const double traducir = r.Segundos("BM_Guion_" + nombre),
                     correr = r.Segundos("BM_Guion_Ejecutar_" + nombre);
        if (traducir <= 0 || dividir <= 0 || correr <= 0) {
            std::printf("%s: sin cifras (%s)\n", nombre.c_str(),
                        r.Error("BM_Guion_Ejecutar_" + nombre).c_str());
            continue;
        }
        // the script translates each INSERT shape once and binds every row's values, so the
        // per-statement figure is what translating every row one by one would cost
        std::printf("%s: el guion completo (dividir, una traduccion por forma, ejecutar) tarda %.1f ms; "
                    "traducir las %s sentencias una por una tardaria %.1f ms mas dividir %.1f ms\n",
                    nombre.c_str(), correr * 1e3, Miles(kFilas).c_str(), traducir * 1e3, dividir * 1e3);
    }
    if (!HayPostgres()) std::printf("PostgreSQL: ejecucion omitida (CHEQUERAS_PG no nombra un servidor)\n");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    // the translators receive the statements after the synonym translation, as the connection sends them
    DB_Dll administrador;
    administrador.gEsAdmin = true;
    for (const SentenciaFija& s : LeerCatalogo())
        Catalogo() << administrador.SS_TSinonimos(s.texto);
    if (Catalogo().isEmpty()) {
        std::fprintf(stderr, "No se pudo leer el catalogo de sentencias fijas\n");
        return 1;
    }
    QStringList lista{QString()};
    AgregarVale(lista, 1);
    Vale() << lista[1];
    const QStringList guion = ListaVales();
    TextoGuion() = TextoEnviado(guion);
    const LoteAnalizado lote = LoteSql::Analizar(TextoGuion());
    for (const PiezaLote& p : lote.piezas)
        if (p.clase == PiezaLote::Clase::Sentencia) PiezasGuion() << lote.Texto(TextoGuion(), p);

    // every statement measured must translate: a refused one would time the error path
    for (const QString& s : Catalogo() + Vale()) {
        try {
            TraductorSqlite().Traducir(s);
            TraductorPostgres().Traducir(s);
        } catch (const ErrorVB& e) {
            std::fprintf(stderr, "Sentencia no traducible: %s\n%s\n", qPrintable(e.Description),
                         qPrintable(s));
            return 1;
        }
    }

    try {
        PrepararBases();
    } catch (const ErrorVB& e) {
        std::fprintf(stderr, "No se pudo preparar la base: %s\n", qPrintable(e.Description));
        return 1;
    }
    Registrar();
    Recolector recolector;
    benchmark::RunSpecifiedBenchmarks(&recolector);
    benchmark::Shutdown();
    Resumen(recolector);
    CerrarBases();
    return 0;
}
