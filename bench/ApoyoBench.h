#pragma once

// What the benchmarks share: the voucher rows of one checkbook as the program
// builds them, the databases they run on (the tests' fresh databases), the
// transactional script itself, and a reporter that keeps each benchmark's time
// so the figures can be set beside their baselines after the run.

#include "BasePrueba.h"
#include "CreadorBase.h"
#include "DB_Dll.h"
#include "ErrorVB.h"
#include "ScriptTransaccional.h"
#include "Sentencias.h"

#include <QFile>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVector>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace ApoyoBench {

// Vouchers of the checkbook the benchmarks issue.
inline constexpr int kFilas = 10000;
// The checkbook they belong to (the demo data has no checkbook with this number).
inline constexpr int kIdBono = 900001;
inline const QString kTipoBono = QStringLiteral("   1");

// The voucher's bar code: twelve digits and the EAN-13 check digit.
inline QString Ean13(int numero) {
    const QString base = QStringLiteral("%1").arg(numero, 12, 10, QLatin1Char('0'));
    int suma = 0;
    for (int i = 0; i < 12; ++i)
        suma += (base[i].unicode() - u'0') * (i % 2 == 0 ? 1 : 3);
    return base + QChar(u'0' + (10 - suma % 10) % 10);
}

// The INSERT of one voucher, built the way the checkbook editor builds it:
// AgregaCampo for each column, then ArmaSentencia into the statement list.
inline void AgregarVale(QStringList& lista, int numero) {
    QString idBono = QString::number(kIdBono);
    QString tipo = kTipoBono;
    QString nro = QString::number(numero);
    QString impreso = QStringLiteral("0");
    QString recepcion = QStringLiteral("NULL");
    QString ean = Ean13(numero);
    AgregaCampo(QStringLiteral("IDBONO"), idBono, QStringLiteral("@"), true);
    AgregaCampo(QStringLiteral("IDTIPOBONO"), tipo, QStringLiteral("'"), false);
    AgregaCampo(QStringLiteral("NUMERO"), nro, QStringLiteral("@"), false);
    AgregaCampo(QStringLiteral("IMPRESO"), impreso, QStringLiteral("@"), false);
    AgregaCampo(QStringLiteral("FECHARECEPCION"), recepcion, QStringLiteral("'"), false);
    AgregaCampo(QStringLiteral("EAN13"), ean, QStringLiteral("'"), false);
    QString condicion;
    ArmaSentencia(gListaCampos(), lista, QStringLiteral("V_MV_ZEDRA_DETALLE"), false, condicion, false);
}

// The statement list of a whole checkbook: it starts with its free slot, as the program's lists do.
inline QStringList ListaVales(int filas = kFilas) {
    QStringList lista{QString()};
    for (int n = 1; n <= filas; ++n)
        AgregarVale(lista, n);
    return lista;
}

// The text GActualizarDatoScript hands to the connection for the list.
inline QString TextoEnviado(const QStringList& lista) {
    QString cuerpo;
    for (const QString& s : lista)
        if (!s.trimmed().isEmpty()) cuerpo += u'\r' + s;
    return QStringLiteral("BEGIN TRANSACTION ") + u'\r' + u'\r' + cuerpo + u'\r';
}

// The rows as plain values, for the baselines that bypass the statement text.
struct FilaVale {
    int numero;
    QString ean13;
};
inline std::vector<FilaVale> FilasVales(int filas = kFilas) {
    std::vector<FilaVale> r;
    r.reserve(filas);
    for (int n = 1; n <= filas; ++n)
        r.push_back({n, Ean13(n)});
    return r;
}

// ---- databases ----

struct Base {
    QString motor;      // "sqlite" or "postgresql"
    QString parametros; // the parameter string that opens it
};

// The engines to measure: SQLite always, PostgreSQL when CHEQUERAS_PG names a server.
inline QVector<Base>& Bases() {
    static QVector<Base> b;
    return b;
}

inline QString& MotorAbierto() {
    static QString m;
    return m;
}

inline bool HayPostgres() {
    return BasePrueba::Motores().contains(QStringLiteral("postgresql"));
}

inline void Ejecutar(DB_Dll& c, const QString& sentencia) {
    QString s = sentencia;
    qint32 n = 0;
    c.EjecutaConsultaSQL(s, n);
}

// Creates a fresh database per engine with the schema, the demo business and
// the checkbook the vouchers belong to.
inline void PrepararBases() {
    DB_Dll& c = ConexionPrincipal();
    for (const QString& motor : BasePrueba::Motores()) {
        const Base b{motor, BasePrueba::NuevaBase(motor)};
        BasePrueba::Conectar(c, b.parametros);
        CreadorBase::Crear(c, true);
        Ejecutar(c, QStringLiteral(
                        "INSERT INTO V_MV_ZEDRA (IDBONO,IDTIPOBONO,CUENTA,DESCRIPCIONCUENTA,DESDE,HASTA,"
                        "UNITARIO,TOTAL,FECHACARGA,DIASVENCIMIENTO,CUENTADEBITO,CUENTACREDITO,USUARIO,"
                        "ANULADO,IMPRESO,TC,IDCOMPROBANTE) VALUES (%1,'%2','1.1.2.01.0001',"
                        "'ALMACEN EL TREBOL',1,%3,25,%4,'15/07/2024',90,'1.1.3.01','2.1.3.01','ANA',0,0,"
                        "Null,NULL)")
                        .arg(kIdBono)
                        .arg(kTipoBono)
                        .arg(kFilas)
                        .arg(25 * kFilas));
        Bases().push_back(b);
        MotorAbierto() = motor;
    }
}

// Points the session's connection at the engine's database (outside any timing).
inline DB_Dll& Usar(const QString& motor) {
    DB_Dll& c = ConexionPrincipal();
    if (MotorAbierto() != motor) {
        for (const Base& b : Bases())
            if (b.motor == motor) BasePrueba::Conectar(c, b.parametros);
        MotorAbierto() = motor;
    }
    return c;
}

inline void CerrarBases() {
    ConexionPrincipal().Cerrar();
    BasePrueba::Limpiar();
}

// Removes the vouchers so the next run writes the same numbers into an empty table.
inline bool VaciarVales(DB_Dll& c, QString& error) {
    QSqlQuery q(c.Base());
    const QString sentencia = c.motor() == Motor::PostgreSQL
                                  ? QStringLiteral("TRUNCATE v_mv_zedra_detalle")
                                  : QStringLiteral("DELETE FROM V_MV_ZEDRA_DETALLE");
    if (!q.exec(sentencia)) {
        error = q.lastError().text();
        return false;
    }
    return true;
}

// The vouchers of the checkbook that are in the table.
inline int ValesGrabados(DB_Dll& c) {
    QSqlQuery q(c.Base());
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA_DETALLE WHERE IDBONO = %1").arg(kIdBono)) ||
        !q.next())
        return -1;
    return q.value(0).toInt();
}

// Runs the list as the program saves a checkbook; false (with the text) when it failed.
inline bool CorrerGuion(const QStringList& lista, QString& error) {
    const ResultadoScript r = GActualizarDatoScript(lista);
    if (r.hayError) error = QStringLiteral("%1: %2").arg(r.errorNativo).arg(r.textoError);
    return !r.hayError;
}

// Checks after a run (outside the timing) that the whole checkbook was written.
inline bool Comprobar(benchmark::State& state, DB_Dll& c) {
    const int grabados = ValesGrabados(c);
    if (grabados != kFilas) {
        state.SkipWithError(
            qPrintable(QStringLiteral("se grabaron %1 vales de %2").arg(grabados).arg(kFilas)));
        return false;
    }
    return true;
}

inline void FilasPorSegundo(benchmark::State& state, double filas) {
    state.counters["filas/s"] = benchmark::Counter(filas, benchmark::Counter::kIsIterationInvariantRate);
}

// The voucher script through GActualizarDatoScript, the table emptied before each run
// outside the timing, the rows checked after the last one.
inline void MedirGuion(benchmark::State& state, const QString& motor, const QStringList& lista) {
    DB_Dll& c = Usar(motor);
    QString error;
    for (auto _ : state) {
        state.PauseTiming();
        if (!VaciarVales(c, error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        state.ResumeTiming();
        if (!CorrerGuion(lista, error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
    if (!state.error_occurred()) Comprobar(state, c);
    FilasPorSegundo(state, kFilas);
}

// The peak resident set of this process image in kB (VmHWM): getrusage's figure would carry the
// parent's size over the fork that started it.
inline long PicoResidenteKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& linea : f.readAll().split('\n'))
        if (linea.startsWith("VmHWM:")) return linea.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// ---- keeping the figures ----

// The console report, plus each benchmark's wall time per iteration in seconds
// (the median when it was repeated) for the table printed at the end.
class Recolector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
            auto& m = muestras_[r.run_name.function_name];
            if (r.error_occurred)
                errores_[r.run_name.function_name] = r.error_message;
            else
                m.push_back(r.real_accumulated_time / static_cast<double>(r.iterations));
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Seconds per iteration, or a negative number when the benchmark did not run or failed.
    double Segundos(const std::string& nombre) const {
        auto it = muestras_.find(nombre);
        if (it == muestras_.end() || it->second.empty() || errores_.count(nombre)) return -1;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    std::string Error(const std::string& nombre) const {
        auto it = errores_.find(nombre);
        return it == errores_.end() ? std::string() : it->second;
    }

private:
    std::map<std::string, std::vector<double>> muestras_;
    std::map<std::string, std::string> errores_;
};

// "12.345" style thousands, as the operators read numbers.
inline std::string Miles(double v) {
    const QString s = QString::number(std::llround(v));
    QString r;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (i > 0 && (s.size() - i) % 3 == 0) r += u'.';
        r += s[i];
    }
    return r.toStdString();
}

// The main of a benchmark over fresh databases: prepare them, run the registered
// benchmarks keeping their figures, print the table, close the databases.
inline int CorrerSobreBases(int& argc, char** argv, void (*preparar)(), void (*registrar)(),
                            void (*tabla)(const Recolector&)) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    try {
        preparar();
    } catch (const ErrorVB& e) {
        std::fprintf(stderr, "No se pudo preparar la base: %s\n", qPrintable(e.Description));
        return 1;
    }
    if (!HayPostgres()) std::printf("PostgreSQL: omitido (CHEQUERAS_PG no nombra un servidor)\n");
    registrar();
    Recolector recolector;
    benchmark::RunSpecifiedBenchmarks(&recolector);
    benchmark::Shutdown();
    tabla(recolector);
    CerrarBases();
    return 0;
}

} // namespace ApoyoBench
