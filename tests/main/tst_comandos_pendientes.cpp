/*
 * Runs the chequeras program as a separate process against freshly built demo databases and checks
 * the `pendientes` report (text, json and xlsx) and batch emission from a CSV file (all-or-nothing
 * and partial). `base` builds each database through the program's own `crear-base`, connects the
 * test session to it and empties the checkbook tables, so later counts start at zero.
 * Engine-driven slots build one base per row. The refusal slots share one sqlite base through a
 * function-local static, built on their first row. Exit code 2 marks rejected arguments or
 * unreadable batch files; 1 marks data the database turns down.
 */
#include "BasePrueba.h"
#include "ChequerasPrueba.h"
#include "DB_Dll.h"
#include "FixturaVales.h"
#include "Moneda.h"
#include "ProgramaReal.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// `chequeras pendientes` and `chequeras emitir --lote` as an administrator runs them: what they print,
// their exit codes and what they leave in the database.
namespace {

using Resultado = ResultadoPrograma;

// Every run goes through the executable path compiled in as CHEQUERAS_EJECUTABLE; the result
// carries the exit code, standard output and standard error separately.
Resultado correr(const QStringList& args) {
    return CorrerPrograma(QStringLiteral(CHEQUERAS_EJECUTABLE), args);
}

// A demo business made by the command line, emptied of checkbooks; the session's connection on it.
QString base(const QString& motor) {
    // The same string, with the user appended, is handed both to the program and to the test
    // session, so both see the same database as the same user.
    QString conexion = BasePrueba::NuevaBase(motor) + QStringLiteral(" @Usuario=ANA;");
    const Resultado r = correr({"crear-base", "--demo", "--conexion", conexion});
    // qFatal stops the whole run, since no later check means anything without a database.
    if (r.codigo != 0) qFatal("crear-base: %s", qPrintable(r.errores));
    BasePrueba::Conectar(ConexionPrincipal(), conexion);
    for (const char* t : {"V_MV_ZEDRA_DETALLE", "V_MV_ZEDRA", "MV_ASIENTOS"})
        ChequerasPrueba::Ejecutar(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    return conexion;
}

// Takes the first row of the n column; the table name is pasted in as is, so it is only fed
// literals.
int contar(const char* tabla) {
    return ChequerasPrueba::Columna(QStringLiteral("SELECT COUNT(*) AS n FROM ") + QLatin1String(tabla))
        .value(0)
        .toInt();
}

} // namespace

class TstComandosPendientes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pendientes_data() { BasePrueba::FilasPorMotor(); }
    void pendientes();
    void pendientesRehusado_data();
    void pendientesRehusado();
    void lote_data() { BasePrueba::FilasPorMotor(); }
    void lote();
    void loteRehusado_data();
    void loteRehusado();
    void cleanupTestCase() { BasePrueba::Limpiar(); }

private:
    // Holds the CSV and xlsx files; names carry the engine or data tag so rows never share a file.
    QTemporaryDir dir_;
};

void TstComandosPendientes::pendientes() {
    QFETCH(QString, motor);
    const QString conexion = base(motor);
    // The fixture vouchers must be written before the report runs, or every count would be zero.
    FixturaVales::Escribir();
    Resultado r = correr({"pendientes", "--al", "15/06/2026", "--conexion", conexion});
    QVERIFY2(r.codigo == 0, qPrintable(r.errores));
    const QStringList lineas = r.salida.split(u'\n', Qt::SkipEmptyParts);
    // Five lines: header, two account rows, the TOTAL row and the reconciliation row.
    QCOMPARE(lineas.size(), 1 + 2 + 2); // header, two accounts, total, reconciliation
    QVERIFY(lineas[0].startsWith(QStringLiteral("Cuenta\tDescripción\tEmitidos\tValor emitido")));
    const auto esperado = FixturaVales::Calcular(FixturaVales::kFecha);
    // Index 2 is the second account row, the club; column 8 is the pending count and column 9 the
    // pending value with two decimals.
    const QStringList club = lineas[2].split(u'\t');
    QCOMPARE(club[0], FixturaVales::kClub);
    QCOMPARE(club[8], QString::number(esperado[FixturaVales::kClub].pendientes));
    QCOMPARE(club[9], Moneda::DesdeDiezmilesimos(esperado[FixturaVales::kClub].vPendientes).texto(2));
    QVERIFY(lineas[3].startsWith(QStringLiteral("TOTAL\tTotal al 15/06/2026\t")));

    // json keeps amounts as exact numbers; the account by its optional code
    r = correr({"pendientes", "--al", "15/06/2026", "--cuenta", "CB0001", "--formato", "json", "--conexion",
                conexion});
    QVERIFY2(r.codigo == 0, qPrintable(r.errores));
    // With one account chosen the array holds three objects: account, total and reconciliation at
    // index 2.
    const QJsonArray filas = QJsonDocument::fromJson(r.salida.toUtf8()).array();
    QCOMPARE(filas.size(), 3);
    QCOMPARE(filas[0].toObject()[QStringLiteral("Cuenta")].toString(), FixturaVales::kClub);
    QCOMPARE(filas[0].toObject()[QStringLiteral("Pendientes")].toInt(),
             int(esperado[FixturaVales::kClub].pendientes));
    const QJsonObject conciliacion = filas[2].toObject();
    QCOMPARE(conciliacion[QStringLiteral("Saldo contable")].toDouble(),
             double(FixturaVales::Saldo(FixturaVales::kFecha, FixturaVales::kClub)) / 10000);
    QVERIFY(conciliacion[QStringLiteral("Emitidos")].isNull());

    const QString libro = dir_.filePath(motor + QStringLiteral("_pendientes.xlsx"));
    r = correr({"pendientes", "--al", "15/06/2026", "--xlsx", libro, "--conexion", conexion});
    QVERIFY2(r.codigo == 0, qPrintable(r.errores));
    QFile escrito(libro);
    QVERIFY(escrito.open(QIODevice::ReadOnly));
    // An xlsx workbook is a zip archive, whose bytes begin with "PK".
    QCOMPARE(escrito.read(2), QByteArray("PK"));
}

void TstComandosPendientes::pendientesRehusado_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("mensaje");
    // Messages are matched with contains, so a prefix such as "--al:" is enough for most rows.
    QTest::newRow("fecha imposible") << QStringList{"--al", "31/02/2026"} << 2
                                     << "--al: \"31/02/2026\" no es una fecha DD/MM/AAAA.";
    QTest::newRow("fecha en otro formato") << QStringList{"--al", "2026-06-15"} << 2 << "--al:";
    QTest::newRow("cuenta con comillas") << QStringList{"--cuenta", "1' OR '1'='1"} << 2 << "--cuenta:";
    QTest::newRow("formato desconocido") << QStringList{"--formato", "xml"} << 2 << "--formato:";
    // Well-formed arguments naming a missing account fail with 1, not 2.
    QTest::newRow("cuenta inexistente")
        << QStringList{"--cuenta", "9.9.9"} << 1 << "La cuenta 9.9.9 no existe.";
}

void TstComandosPendientes::pendientesRehusado() {
    QFETCH(QStringList, args);
    QFETCH(int, codigo);
    QFETCH(QString, mensaje);
    // Static, so the sqlite base is built once and reused by every data row.
    static const QString conexion = base(QStringLiteral("sqlite"));
    const Resultado r = correr(QStringList{"pendientes"} + args + QStringList{"--conexion", conexion});
    QCOMPARE(r.codigo, codigo);
    QVERIFY2(r.errores.contains(mensaje), qPrintable(r.errores));
    // A refused run must print nothing on standard output.
    QVERIFY(r.salida.isEmpty());
}

void TstComandosPendientes::lote() {
    QFETCH(QString, motor);
    const QString conexion = base(motor);
    const QString archivo = dir_.filePath(motor + QStringLiteral("_lote.csv"));
    QFile f(archivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("cuenta,unitario,total\r\n1.1.2.02.0001,10,50\r\n9.9.9,10,50\r\n\"CL0001\",\"2,5\",10\r\n");
    f.close();
    // all or nothing: the bad line named with the editor's message, nothing saved
    Resultado r = correr({"emitir", "--lote", archivo, "--conexion", conexion});
    QCOMPARE(r.codigo, 1);
    QVERIFY2(r.errores.contains(QStringLiteral("línea 3: La cuenta ingresada es inexistente.")),
             qPrintable(r.errores));
    // The one bad line blocks the whole batch, so nothing is saved.
    QCOMPARE(contar("V_MV_ZEDRA"), 0);
    // partial: the good ones saved, the summary on standard output
    r = correr({"emitir", "--lote", archivo, "--parcial", "--conexion", conexion});
    // Partial mode still exits 1 because a line was refused.
    QCOMPARE(r.codigo, 1);
    QCOMPARE(r.salida.split(u'\n', Qt::SkipEmptyParts),
             (QStringList{"Chequeras grabadas: 2", "Líneas rehusadas: 1", "Vales: 9", "Valor total: 60.00"}));
    QCOMPARE(contar("V_MV_ZEDRA"), 2);
    QCOMPARE(contar("V_MV_ZEDRA_DETALLE"), 9);
}

void TstComandosPendientes::loteRehusado_data() {
    // An empty contenido means no file is written, so the open fails.
    QTest::addColumn<QByteArray>("contenido"); // empty: no file
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("sin archivo") << QByteArray() << "--lote: No se pudo abrir el archivo";
    // A semicolon-separated header that lacks the total column.
    QTest::newRow("encabezado sin total")
        << QByteArray("cuenta;unitario\nA;1\n") << "--lote: Encabezado: falta la columna total.";
}

void TstComandosPendientes::loteRehusado() {
    QFETCH(QByteArray, contenido);
    QFETCH(QString, mensaje);
    static const QString conexion = base(QStringLiteral("sqlite"));
    const QString archivo = dir_.filePath(QStringLiteral("rehusado_%1.csv").arg(QTest::currentDataTag()));
    if (!contenido.isEmpty()) {
        QFile f(archivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }
    const Resultado r = correr({"emitir", "--lote", archivo, "--conexion", conexion});
    // File problems exit 2, like bad arguments, unlike the data error in lote, which exits 1.
    QCOMPARE(r.codigo, 2);
    QVERIFY2(r.errores.contains(mensaje), qPrintable(r.errores));
}

// Provides main with a QCoreApplication; the moc include below is needed because the Q_OBJECT
// class lives in this .cpp.
QTEST_GUILESS_MAIN(TstComandosPendientes)
#include "tst_comandos_pendientes.moc"
