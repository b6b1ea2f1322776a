// Peak resident memory of a process that saves a 100,000-voucher checkbook through the checkbook
// editor (GRABAR, with its entry) and then prints its vouchers to PDF through the printing
// window's command, beside the floor of a process that only opens the database and reads the
// settings. Each figure comes from a process of its own (the peak of the whole process image).
//
//   bench_impresion_memoria
//
// SQLite always; PostgreSQL when CHEQUERAS_PG names a server (bench/correr.sh starts one).

#include "ApoyoBench.h"
#include "Configuracion.h"
#include "EditorChequera.h"
#include "EntradaChequera.h"
#include "GeneradorReportesPdf.h"
#include "ImpresionChequeras.h"
#include "OperadorGuion.h"
#include "Resumen.h"
#include "Sesion.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

using namespace ApoyoBench;

namespace {

// The largest checkbook BONOSMaximoVales lets through by default.
constexpr int kVales = 100000;

qint64 Valor(DB_Dll& c, const QString& sentencia) {
    QSqlQuery q(c.Base());
    if (!q.exec(sentencia) || !q.next()) return -1;
    return q.value(0).toLongLong();
}

QString NombreMotor(const QString& motor) {
    return motor == u"postgresql" ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
}

// The checkbook entered box by box as the operator does, saved, then its vouchers printed to a PDF
// file as the printing window prints them (and marked printed). False with the reason on failure.
bool GrabarEImprimir(DB_Dll& c, const QString& pdf, QString& error) {
    const qint64 idBono = Valor(c, QStringLiteral("SELECT COALESCE(MAX(IDBONO), 0) FROM V_MV_ZEDRA")) + 1;
    const qint64 desde = Valor(c, QStringLiteral("SELECT COALESCE(MAX(HASTA), 0) FROM V_MV_ZEDRA")) + 1;
    OperadorGuion op;
    {
        EditorChequera ed;
        if (!ApoyoBench::EntrarChequera(ed, idBono, desde, kVales, error)) return false;
        if (!ed.Comando(AccionBarra::Grabar)) {
            error = QStringLiteral("GRABAR no grabo: ") +
                    (op.mostrados.isEmpty() ? ed.UltimoMensaje : op.mostrados.back().texto);
            return false;
        }
    }
    GeneradorReportesPdf motor(pdf);
    FijarGeneradorReportes(&motor);
    const bool impreso = ImpresionChequeras::ReporteChequera(idBono);
    FijarGeneradorReportes(nullptr);
    const qint64 marcadas = Valor(
        c, QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA WHERE IMPRESO = 1 AND IDBONO = %1").arg(idBono));
    if (!impreso || marcadas != 1 || motor.Impresiones.size() != 1 ||
        motor.Impresiones[0].paginas != kVales / 10) {
        error = QStringLiteral("la chequera %1 no se imprimio entera (%2)")
                    .arg(idBono)
                    .arg(op.mostrados.isEmpty() ? QString() : op.mostrados.back().texto);
        return false;
    }
    return true;
}

// Starts the process's high-water mark over from what it holds now (Linux 4.0 and later); false
// where the kernel does not allow it.
bool ReiniciarPico() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// `--memoria QUE PARAMETROS`: QUE is "conexion" (the database opened and the settings read: the
// floor) or "imprimir" (saved and printed). Prints the process's peak resident set in kB, the peak
// of the saving and printing alone (the mark started over once the connection was open; the
// user's password check holds tens of megabytes for a moment) and the PDF's size in bytes.
int MedirMemoria(const QStringList& a) {
    DB_Dll& c = ConexionPrincipal();
    BasePrueba::Conectar(c, a.value(1));
    TablaConfiguracion().clear();
    Sesion& s = SesionActual();
    s.UsuarioSesion = QStringLiteral("ANA");
    s.CajaSesion = QStringLiteral("   1");
    s.UnidadNegocioSesion = QStringLiteral("   1");
    Cfg(QStringLiteral("NOMBRE"));
    const long conexion = PicoResidenteKb();
    const bool reiniciado = ReiniciarPico();
    QString error;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("vales.pdf"));
    if (a.value(0) == u"imprimir" && !GrabarEImprimir(c, pdf, error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const long propio = PicoResidenteKb();
    std::printf("%ld %ld %lld\n", std::max(conexion, propio), reiniciado ? propio : -1L,
                static_cast<long long>(QFileInfo(pdf).size()));
    return 0;
}

struct Medida {
    double total = -1, propio = -1; // MB
    qint64 bytes = 0;
};

// The figures of a process of its own (negative when it failed).
Medida EnProceso(const QString& que, const QString& parametros) {
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memoria"), que, parametros});
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::printf("  --memoria %s fallo: %s\n", qPrintable(que), p.readAllStandardError().constData());
        return {};
    }
    const QList<QByteArray> salida = p.readAllStandardOutput().trimmed().split(' ');
    return {salida.value(0).toDouble() / 1024.0, salida.value(1).toDouble() / 1024.0,
            salida.value(2).toLongLong()};
}

} // namespace

int main(int argc, char** argv) {
    // the report draws text: a windowless GUI application gives it its fonts
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (app.arguments().value(1) == u"--memoria") return MedirMemoria(app.arguments().mid(2));

    DB_Dll& c = ConexionPrincipal();
    QVector<Base> bases;
    try {
        for (const QString& motor : BasePrueba::Motores()) {
            const Base b{motor, BasePrueba::NuevaBase(motor)};
            BasePrueba::Conectar(c, b.parametros);
            CreadorBase::Crear(c, true, true);
            bases.push_back(b);
        }
    } catch (const ErrorVB& e) {
        std::fprintf(stderr, "No se pudo preparar la base: %s\n", qPrintable(e.Description));
        return 1;
    }
    c.Cerrar();
    if (!HayPostgres()) std::printf("PostgreSQL: omitido (CHEQUERAS_PG no nombra un servidor)\n");

    std::printf(
        "\nMemoria residente maxima: GRABAR de una chequera de %s vales y su reporte de vales a PDF en "
        "el mismo proceso, frente al proceso con la conexion sola\n\n",
        Miles(kVales).c_str());
    std::printf("%-12s %16s %18s %14s %16s  %-10s %s\n", "motor", "grabar+imprimir", "sin la conexion",
                "conexion", "PDF", "objetivo", "cumple");
    auto mb = [](double v) {
        return v > 0 ? QString::number(v, 'f', 1).toStdString() + " MB" : std::string("-");
    };
    for (const Base& b : bases) {
        const Medida piso = EnProceso(QStringLiteral("conexion"), b.parametros);
        const Medida todo = EnProceso(QStringLiteral("imprimir"), b.parametros);
        const int cumple = todo.total > 0 ? (todo.total < 100 ? 1 : 0) : -1;
        const std::string motor = NombreMotor(b.motor).toStdString();
        std::printf("%-12s %16s %18s %14s %16s  %-10s %s\n", motor.c_str(), mb(todo.total).c_str(),
                    mb(todo.propio).c_str(), mb(piso.total).c_str(),
                    (Miles(static_cast<double>(todo.bytes)) + " B").c_str(), "< 100 MB",
                    ResumenBench::Cumple(cumple));
        ResumenBench::Linea("Memoria maxima de GRABAR e imprimir " + Miles(kVales) + " vales a PDF, " + motor,
                            mb(todo.total) + " (sin la conexion " + mb(todo.propio) + ")",
                            "proceso con la conexion sola", mb(piso.total), 0, "< 100 MB", cumple);
    }
    BasePrueba::Limpiar();
    return 0;
}
