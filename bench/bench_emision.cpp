// Issuing a checkbook through the checkbook editor: GRABAR of a checkbook of 100
// vouchers and of one of 10,000, with its accounting entry, beside the raw
// baseline of the same rows (the checkbook, its vouchers and the entry's two
// lines) through one prepared INSERT per table in one transaction.
//
//   bench_emision [--benchmark_...]
//
// SQLite always; PostgreSQL when CHEQUERAS_PG names a server (bench/correr.sh
// starts a throwaway one). Filling the boxes, and removing the saved checkbook,
// its vouchers and its entry and putting the book's number back, happen outside
// the timing. The table at the end sets each figure beside its baseline.

#include "ApoyoBench.h"
#include "Configuracion.h"
#include "EditorChequera.h"
#include "EntradaChequera.h"
#include "OperadorGuion.h"
#include "Resumen.h"
#include "Sesion.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QProcess>
#include <optional>

using namespace ApoyoBench;

namespace {

// A customer whose checkbooks post their entry (BONOSCuentaAsientoDirecto '1.1.2.02.').
const QString& kCuenta = ApoyoBench::kCuentaChequera;
const QString kCuentaCredito = QStringLiteral("2.1.3.01");
const QString kCuentaDebito = QStringLiteral("1.1.3.01");
const int kTamanos[] = {100, 10000};

// What each engine's database holds before a run, read once after it was created.
struct Estado {
    qint64 idBono = 0;     // the number the benchmark's checkbook takes
    qint64 desde = 0;      // its first voucher, after every demo checkbook's range
    int ultimoAsiento = 0; // the BONO book's X_ULTIMO_NRO
    QString tc;            // BONOS_TC
};
QHash<QString, Estado>& Estados() {
    static QHash<QString, Estado> e;
    return e;
}

bool Sql(DB_Dll& c, const QString& sentencia, QString& error) {
    QSqlQuery q(c.Base());
    if (q.exec(sentencia)) return true;
    error = q.lastError().text() + QStringLiteral(" [") + sentencia + u']';
    return false;
}

qint64 Valor(DB_Dll& c, const QString& sentencia) {
    QSqlQuery q(c.Base());
    if (!q.exec(sentencia) || !q.next()) return -1;
    return q.value(0).toLongLong();
}

QString Texto(DB_Dll& c, const QString& sentencia) {
    QSqlQuery q(c.Base());
    if (!q.exec(sentencia) || !q.next()) return QString();
    return q.value(0).toString().trimmed();
}

QString Comillas(const QString& v) {
    return u'\'' + QString(v).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// The signed-on user of the saves, the settings cache emptied.
void FijarSesion() {
    TablaConfiguracion().clear();
    Sesion& s = SesionActual();
    s.UsuarioSesion = QStringLiteral("ANA");
    s.CajaSesion = QStringLiteral("   1");
    s.UnidadNegocioSesion = QStringLiteral("   1");
}

// The engine's database, with the session and the settings cache pointed at it.
DB_Dll& Motor(const QString& motor) {
    DB_Dll& c = Usar(motor);
    FijarSesion();
    return c;
}

// What the database holds before a run.
Estado LeerEstado(DB_Dll& c) {
    Estado e;
    e.idBono = Valor(c, QStringLiteral("SELECT COALESCE(MAX(IDBONO), 0) FROM V_MV_ZEDRA")) + 1;
    e.desde = Valor(c, QStringLiteral("SELECT COALESCE(MAX(HASTA), 0) FROM V_MV_ZEDRA")) + 1;
    e.ultimoAsiento = static_cast<int>(Valor(
        c, QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'BONO' AND TALONARIO = 1")));
    e.tc = Cfg(QStringLiteral("BONOS_TC")).trimmed();
    return e;
}

// A fresh database per engine with the schema and the demo business (its checkbooks included).
void Preparar() {
    DB_Dll& c = ConexionPrincipal();
    for (const QString& motor : BasePrueba::Motores()) {
        const Base b{motor, BasePrueba::NuevaBase(motor)};
        BasePrueba::Conectar(c, b.parametros);
        CreadorBase::Crear(c, true, true);
        Bases().push_back(b);
        MotorAbierto() = motor;
        TablaConfiguracion().clear();
        Estados().insert(motor, LeerEstado(c));
    }
}

// The entry number the saved checkbook took ("0001" "00000001" "X"), empty when it has none.
QString Comprobante(DB_Dll& c, qint64 idBono) {
    return Texto(c, QStringLiteral("SELECT IDCOMPROBANTE FROM V_MV_ZEDRA WHERE IDBONO = %1").arg(idBono));
}

QString CondicionAsiento(const Estado& e, const QString& id) {
    return QStringLiteral(" WHERE TC = %1 AND SUCURSAL = %2 AND NUMERO = %3 AND LETRA = %4")
        .arg(Comillas(e.tc), Comillas(id.mid(0, 4)), Comillas(id.mid(4, 8)), Comillas(id.mid(12, 1)));
}

// After a run (outside the timing): the whole checkbook, its vouchers and the entry's two lines are there.
bool Comprobar(DB_Dll& c, const Estado& e, int vales, QString& error) {
    const QString id = Comprobante(c, e.idBono);
    const qint64 grabados =
        Valor(c, QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA_DETALLE WHERE IDBONO = %1").arg(e.idBono));
    const qint64 lineas =
        id.size() == 13
            ? Valor(c, QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS") + CondicionAsiento(e, id))
            : 0;
    if (grabados == vales && lineas == 2) return true;
    error = QStringLiteral("chequera %1: %2 vales de %3, %4 lineas de asiento (comprobante '%5')")
                .arg(e.idBono)
                .arg(grabados)
                .arg(vales)
                .arg(lineas)
                .arg(id);
    return false;
}

// Removes the saved checkbook, its vouchers and its entry, and puts the book's number back.
bool Deshacer(DB_Dll& c, const Estado& e, QString& error) {
    const QString id = Comprobante(c, e.idBono);
    if (id.size() == 13) {
        if (!Sql(c, QStringLiteral("DELETE FROM MV_ASIENTOS") + CondicionAsiento(e, id), error) ||
            !Sql(c, QStringLiteral("DELETE FROM V_MV_CTROL_CPTE") + CondicionAsiento(e, id), error))
            return false;
    }
    return Sql(c, QStringLiteral("DELETE FROM V_MV_ZEDRA_DETALLE WHERE IDBONO = %1").arg(e.idBono), error) &&
           Sql(c, QStringLiteral("DELETE FROM V_MV_ZEDRA WHERE IDBONO = %1").arg(e.idBono), error) &&
           Sql(c,
               QStringLiteral(
                   "UPDATE V_TA_CPTE SET X_ULTIMO_NRO = %1 WHERE CODIGO = 'BONO' AND TALONARIO = 1")
                   .arg(e.ultimoAsiento),
               error);
}

// The editor with a new checkbook entered box by box, as the operator does, ready for GRABAR.
bool Cargar(EditorChequera& ed, const Estado& e, int vales, QString& error) {
    return ApoyoBench::EntrarChequera(ed, e.idBono, e.desde, vales, error);
}

// The program's path: GRABAR of the checkbook editor (checks, entry, statements, GActualizarDatoScript).
void BM_Grabar(benchmark::State& state, const QString& motor, int vales) {
    DB_Dll& c = Motor(motor);
    const Estado e = Estados().value(motor);
    OperadorGuion op;
    QString error;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<EditorChequera> ed;
        ed.emplace();
        if (!Deshacer(c, e, error) || !Cargar(*ed, e, vales, error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        state.ResumeTiming();
        const bool hecho = ed->Comando(AccionBarra::Grabar);
        state.PauseTiming();
        if (!hecho) {
            error = QStringLiteral("GRABAR no grabo: ") + ed->UltimoMensaje;
            if (!op.mostrados.isEmpty()) error += QStringLiteral(" / ") + op.mostrados.back().texto;
            state.SkipWithError(qPrintable(error));
            break;
        }
        if (!Comprobar(c, e, vales, error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        ed.reset();
        state.ResumeTiming();
    }
    if (!Deshacer(c, e, error) && !state.error_occurred()) state.SkipWithError(qPrintable(error));
    FilasPorSegundo(state, vales);
}

// The voucher rows of the benchmark's checkbook as plain values.
std::vector<FilaVale> FilasDe(const Estado& e, int vales) {
    std::vector<FilaVale> r;
    r.reserve(vales);
    for (qint64 v = e.desde; v < e.desde + vales; ++v)
        r.push_back({static_cast<int>(v), Ean13(static_cast<int>(v))});
    return r;
}

// The voucher rows, one execution of the prepared statement each; false at the first that fails.
bool insertarVales(QSqlQuery& det, const Estado& e, const std::vector<FilaVale>& filas) {
    const QVariant fechaNula{QMetaType(QMetaType::QDateTime)};
    for (const FilaVale& f : filas) {
        det.addBindValue(e.idBono);
        det.addBindValue(kTipoBono);
        det.addBindValue(f.numero);
        det.addBindValue(0);
        det.addBindValue(fechaNula);
        det.addBindValue(f.ean13);
        if (!det.exec()) return false;
    }
    return true;
}

// The entry's two lines, prepared once; false when the statement or a line fails.
bool insertarLineas(QSqlQuery& asi, const Estado& e, int vales, const QDateTime& fecha, const QString& nro) {
    const QString suc = QStringLiteral("0001"), letra = QStringLiteral("X");
    const QString detalle =
        QStringLiteral("Por emisión de Chequera Nro %1").arg(e.idBono, 8, 10, QLatin1Char('0'));
    if (!asi.prepare(QStringLiteral(
            "INSERT INTO MV_ASIENTOS (Fecha,FechaSubDiario,VENCIMIENTO,Mes_Operativo,\"numero asiento\","
            "Cuenta,Secuencia,CabImporte,\"debe-haber\",Importe,Periodo,TC,Sucursal,Numero,Letra,Tipo_"
            "Reg,"
            "Detalle,Moneda,USUARIO_LOGEADO,IdCajas,Unegocio,FechaHora_Grabacion) "
            "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"))) {
        return false;
    }
    const QPair<QString, QString> lineas[] = {{kCuenta, QStringLiteral("D")},
                                              {kCuentaCredito, QStringLiteral("H")}};
    int secuencia = 0;
    for (const auto& [cuenta, lado] : lineas) {
        asi.addBindValue(fecha);
        asi.addBindValue(fecha);
        asi.addBindValue(fecha);
        asi.addBindValue(fecha.date().month());
        asi.addBindValue(1);
        asi.addBindValue(cuenta);
        asi.addBindValue(++secuencia);
        asi.addBindValue(vales);
        asi.addBindValue(lado);
        asi.addBindValue(vales);
        asi.addBindValue(fecha.date().year());
        asi.addBindValue(e.tc);
        asi.addBindValue(suc);
        asi.addBindValue(nro);
        asi.addBindValue(letra);
        asi.addBindValue(QStringLiteral("CONT"));
        asi.addBindValue(detalle);
        asi.addBindValue(QStringLiteral("1"));
        asi.addBindValue(QStringLiteral("ANA"));
        asi.addBindValue(QStringLiteral("   1"));
        asi.addBindValue(QStringLiteral("   1"));
        asi.addBindValue(fecha);
        if (!asi.exec()) return false;
    }
    return true;
}

// The rows of the baseline: the checkbook row, its voucher rows and the entry's two lines, one prepared
// INSERT per table, bound and executed once per row, in one transaction. False (with the reason) when it
// failed; the transaction is then rolled back.
bool InsertarFilas(DB_Dll& c, const Estado& e, int vales, const std::vector<FilaVale>& filas,
                   QString& error) {
    QSqlDatabase& db = c.Base();
    const QString suc = QStringLiteral("0001"), letra = QStringLiteral("X");
    const QString nro = QStringLiteral("%1").arg(e.ultimoAsiento + 1, 8, 10, QLatin1Char('0'));
    const QDateTime fecha(QDate::currentDate(), QTime(0, 0));
    auto falla = [&](const QString& texto) {
        error = texto;
        db.rollback();
        return false;
    };
    if (!db.transaction()) {
        error = db.lastError().text();
        return false;
    }
    QSqlQuery cab(db), det(db), asi(db);
    if (!cab.prepare(QStringLiteral("INSERT INTO V_MV_ZEDRA "
                                    "(IDBONO,IDTIPOBONO,CUENTA,DESCRIPCIONCUENTA,DESDE,HASTA,UNITARIO,TOTAL,"
                                    "FECHACARGA,DIASVENCIMIENTO,CUENTADEBITO,CUENTACREDITO,USUARIO,ANULADO,"
                                    "IMPRESO,TC,IDCOMPROBANTE) "
                                    "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"))) {
        return falla(cab.lastError().text());
    }
    cab.addBindValue(e.idBono);
    cab.addBindValue(kTipoBono);
    cab.addBindValue(kCuenta);
    cab.addBindValue(QStringLiteral("CLIENTE BONOS"));
    cab.addBindValue(e.desde);
    cab.addBindValue(e.desde + vales - 1);
    cab.addBindValue(1);
    cab.addBindValue(vales);
    cab.addBindValue(fecha);
    cab.addBindValue(90);
    cab.addBindValue(kCuentaDebito);
    cab.addBindValue(kCuentaCredito);
    cab.addBindValue(QStringLiteral("ANA"));
    cab.addBindValue(0);
    cab.addBindValue(0);
    cab.addBindValue(e.tc);
    cab.addBindValue(suc + nro + letra);
    if (!cab.exec()) {
        return falla(cab.lastError().text());
    }
    if (!det.prepare(QStringLiteral("INSERT INTO V_MV_ZEDRA_DETALLE (IDBONO,IDTIPOBONO,NUMERO,IMPRESO,"
                                    "FECHARECEPCION,EAN13) VALUES (?,?,?,?,?,?)"))) {
        return falla(det.lastError().text());
    }
    if (!insertarVales(det, e, filas)) return falla(det.lastError().text());
    if (!insertarLineas(asi, e, vales, fecha, nro)) return falla(asi.lastError().text());
    cab.finish();
    det.finish();
    asi.finish();
    if (!db.commit()) return falla(db.lastError().text());
    return true;
}

// Baseline: the same rows through InsertarFilas.
void BM_Base(benchmark::State& state, const QString& motor, int vales) {
    DB_Dll& c = Motor(motor);
    const Estado e = Estados().value(motor);
    const std::vector<FilaVale> filas = FilasDe(e, vales);
    QString error;
    for (auto _ : state) {
        state.PauseTiming();
        if (!Deshacer(c, e, error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        state.ResumeTiming();
        if (!InsertarFilas(c, e, vales, filas, error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        state.PauseTiming();
        if (!Comprobar(c, e, vales, error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        state.ResumeTiming();
    }
    if (!Deshacer(c, e, error) && !state.error_occurred()) state.SkipWithError(qPrintable(error));
    FilasPorSegundo(state, vales);
}

QString NombreMotor(const QString& motor) {
    return motor == u"postgresql" ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
}

std::string Nombre(const char* que, const QString& motor, int vales) {
    return QStringLiteral("%1_%2/%3").arg(QLatin1String(que), NombreMotor(motor)).arg(vales).toStdString();
}

void Registrar() {
    for (const QString& motor : BasePrueba::Motores()) {
        for (int vales : kTamanos) {
            const double minimo = vales >= 10000 ? 3.0 : 1.0;
            benchmark::RegisterBenchmark(Nombre("BM_Grabar", motor, vales).c_str(),
                                         [motor, vales](benchmark::State& s) { BM_Grabar(s, motor, vales); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->MinTime(minimo);
            benchmark::RegisterBenchmark(Nombre("BM_Base", motor, vales).c_str(),
                                         [motor, vales](benchmark::State& s) { BM_Base(s, motor, vales); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->MinTime(minimo);
        }
    }
}

// ---- peak resident memory, each figure in a process of its own ----

// The largest checkbook BONOSMaximoVales lets through by default.
constexpr int kValesMemoria = 100000;

// `--memoria QUE PARAMETROS`: on the database PARAMETROS names, QUE is "conexion" (the database opened
// and the settings read: the floor), "base" (the checkbook's rows through InsertarFilas) or "grabar"
// (GRABAR of the checkbook editor). Prints the process's peak resident set in kB; the checkbook is
// removed again afterwards.
int MedirMemoria(const QStringList& a) {
    const QString que = a.value(0);
    DB_Dll& c = ConexionPrincipal();
    BasePrueba::Conectar(c, a.value(1));
    FijarSesion();
    const Estado e = LeerEstado(c);
    OperadorGuion op;
    QString error;
    bool bien = true;
    if (que == u"base") {
        bien = InsertarFilas(c, e, kValesMemoria, FilasDe(e, kValesMemoria), error);
    } else if (que == u"grabar") {
        EditorChequera ed;
        bien = Cargar(ed, e, kValesMemoria, error);
        if (bien && !ed.Comando(AccionBarra::Grabar)) {
            bien = false;
            error = QStringLiteral("GRABAR no grabo: ") +
                    (op.mostrados.isEmpty() ? ed.UltimoMensaje : op.mostrados.back().texto);
        }
    }
    const long pico = PicoResidenteKb();
    if (bien && que != u"conexion") bien = Comprobar(c, e, kValesMemoria, error);
    QString deshecho;
    Deshacer(c, e, deshecho);
    if (!bien) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("%ld\n", pico);
    return 0;
}

double MegasEnProceso(const QString& que, const QString& parametros) {
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memoria"), que, parametros});
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::printf("  --memoria %s fallo: %s\n", qPrintable(que), p.readAllStandardError().constData());
        return -1;
    }
    return static_cast<double>(p.readAllStandardOutput().trimmed().toLong()) / 1024.0;
}

void TablaMemoria() {
    std::printf("\nMemoria residente maxima, chequera de %s vales con su asiento, cada cifra en su propio "
                "proceso:\n\n",
                Miles(kValesMemoria).c_str());
    std::printf("%-12s %14s %16s %14s  %-10s %s\n", "motor", "GRABAR", "referencia", "piso", "objetivo",
                "cumple");
    auto mb = [](double v) {
        return v > 0 ? QString::number(v, 'f', 1).toStdString() + " MB" : std::string("-");
    };
    for (const Base& b : Bases()) {
        const double piso = MegasEnProceso(QStringLiteral("conexion"), b.parametros);
        const double base = MegasEnProceso(QStringLiteral("base"), b.parametros);
        const double grabar = MegasEnProceso(QStringLiteral("grabar"), b.parametros);
        const int cumple = grabar > 0 ? (grabar < 100 ? 1 : 0) : -1;
        const std::string motor = NombreMotor(b.motor).toStdString();
        std::printf("%-12s %14s %16s %14s  %-10s %s\n", motor.c_str(), mb(grabar).c_str(), mb(base).c_str(),
                    mb(piso).c_str(), "< 100 MB", ResumenBench::Cumple(cumple));
        ResumenBench::Linea("Memoria maxima de GRABAR " + Miles(kValesMemoria) + " vales, " + motor,
                            mb(grabar), "INSERT preparada por tabla (piso " + mb(piso) + ")", mb(base), 0,
                            "< 100 MB", cumple);
    }
}

void Tabla(const Recolector& r) {
    auto ms = [](double s) {
        return s > 0 ? QString::number(s * 1e3, 'f', 1).toStdString() + " ms" : std::string("-");
    };
    std::printf(
        "\nGRABAR de una chequera con su asiento (tiempo de reloj, mediana) frente a las mismas filas "
        "por una INSERT preparada por tabla en una transaccion\n\n");
    std::printf("%-12s %8s  %12s  %12s  %8s  %-28s %s\n", "motor", "vales", "GRABAR", "referencia", "razon",
                "objetivo", "cumple");
    for (const QString& motor : BasePrueba::Motores()) {
        for (int vales : kTamanos) {
            const double g = r.Segundos(Nombre("BM_Grabar", motor, vales));
            const double b = r.Segundos(Nombre("BM_Base", motor, vales));
            const bool medido = g > 0 && b > 0;
            const bool conObjetivo = vales >= 10000;
            const char* cumple = !conObjetivo            ? "-"
                                 : !medido               ? "sin cifra"
                                 : g < 1.0 && g <= 4 * b ? "si"
                                                         : "NO";
            std::printf("%-12s %8s  %12s  %12s  %8s  %-28s %s\n", qPrintable(NombreMotor(motor)),
                        Miles(vales).c_str(), ms(g).c_str(), ms(b).c_str(),
                        medido ? (QString::number(g / b, 'f', 2) + u'x').toStdString().c_str() : "-",
                        conObjetivo ? "< 1 s y <= 4x referencia" : "(sin objetivo)", cumple);
            if (conObjetivo)
                ResumenBench::Linea(
                    "GRABAR chequera de " + Miles(vales) + " vales, " + NombreMotor(motor).toStdString(),
                    ms(g), "INSERT preparada por tabla", ms(b), medido ? g / b : 0,
                    "< 1 s y <= 4x referencia", !medido ? -1 : (g < 1.0 && g <= 4 * b ? 1 : 0));
            // on PostgreSQL the vouchers reach the server as multi-row INSERTs
            if (conObjetivo && motor == u"postgresql")
                ResumenBench::Linea("GRABAR chequera de " + Miles(vales) + " vales, PostgreSQL", ms(g),
                                    "INSERT preparada por tabla", ms(b), medido ? g / b : 0, "<= 150 ms",
                                    !medido ? -1 : (g <= 0.150 ? 1 : 0));
            for (const char* n : {"BM_Grabar", "BM_Base"}) {
                const std::string err = r.Error(Nombre(n, motor, vales));
                if (!err.empty())
                    std::printf("  %s fallo: %s\n", Nombre(n, motor, vales).c_str(), err.c_str());
            }
        }
    }
    TablaMemoria();
    if (!HayPostgres()) std::printf("\nPostgreSQL: omitido (CHEQUERAS_PG no nombra un servidor)\n");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (app.arguments().value(1) == u"--memoria") return MedirMemoria(app.arguments().mid(2));
    return CorrerSobreBases(argc, argv, Preparar, Registrar, Tabla);
}
