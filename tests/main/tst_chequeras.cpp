#include "BasePrueba.h"

#include <QProcess>
#include <QTest>

// The command line as an administrator uses it: exit codes, messages and what it leaves in the database.
class TstChequeras : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void traducir_data();
    void traducir();
    void crearBaseYResumen_data() { BasePrueba::FilasPorMotor(); }
    void crearBaseYResumen();
    void sinConexion_data();
    void sinConexion();
    void cleanupTestCase() { BasePrueba::Limpiar(); }

private:
    struct Resultado {
        int codigo;
        QString salida;
        QString errores;
    };
    static Resultado correr(const QStringList& args, const QString& conexionEntorno = QString());
};

TstChequeras::Resultado TstChequeras::correr(const QStringList& args, const QString& conexionEntorno) {
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.remove(QStringLiteral("CHEQUERAS_CONEXION"));
    if (!conexionEntorno.isEmpty()) e.insert(QStringLiteral("CHEQUERAS_CONEXION"), conexionEntorno);
    p.setProcessEnvironment(e);
    p.start(QStringLiteral(CHEQUERAS_EJECUTABLE), args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

void TstChequeras::traducir_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("salida");
    QTest::newRow("sqlite") << QStringList{"traducir", "--motor", "sqlite",
                                           "SELECT TOP 1 * FROM t with(nolock)"}
                            << 0 << "SELECT * FROM t LIMIT 1";
    QTest::newRow("postgresql") << QStringList{"traducir", "--motor", "postgresql",
                                               "DELETE [Mi Tabla] WHERE a LIKE 'x%'"}
                                << 0 << "DELETE FROM \"mi tabla\" WHERE a ILIKE 'x%'";
    QTest::newRow("oracle") << QStringList{"traducir", "--motor", "oracle", "SELECT TOP 5 * FROM T"} << 0
                            << "WHERE ROWNUM <= 5";
    QTest::newRow("no traducible") << QStringList{"traducir", "--motor", "sqlite", "SELECT NEWID()"} << 1
                                   << "NEWID";
    QTest::newRow("literal sin cerrar")
        << QStringList{"traducir", "--motor", "postgresql", "SELECT 'abc"} << 1 << "sin cerrar";
    QTest::newRow("motor desconocido") << QStringList{"traducir", "--motor", "db2", "SELECT 1"} << 2 << "db2";
    QTest::newRow("sin sentencia") << QStringList{"traducir", "--motor", "sqlite"} << 2 << "Uso:";
    QTest::newRow("comando desconocido") << QStringList{"volar"} << 2 << "Uso:";
    QTest::newRow("opcion desconocida") << QStringList{"--rapido"} << 2 << "Uso:";
}

void TstChequeras::traducir() {
    QFETCH(QStringList, args);
    QFETCH(int, codigo);
    QFETCH(QString, salida);
    const Resultado r = correr(args);
    QCOMPARE(r.codigo, codigo);
    QVERIFY2((codigo == 0 ? r.salida : r.errores).contains(salida), qPrintable(r.salida + r.errores));
}

void TstChequeras::crearBaseYResumen() {
    QFETCH(QString, motor);
    const QString conexion = BasePrueba::NuevaBase(motor);
    Resultado r = correr({"crear-base", "--demo", "--conexion", conexion});
    QVERIFY2(r.codigo == 0, qPrintable(r.errores));
    // never twice: the second run refuses and changes nothing
    r = correr({"crear-base", "--conexion", conexion});
    QCOMPARE(r.codigo, 1);
    QVERIFY2(r.errores.contains(QStringLiteral("ya tiene el esquema")), qPrintable(r.errores));
    // the connection may also come from the environment
    r = correr({}, conexion);
    QVERIFY2(r.codigo == 0, qPrintable(r.errores));
    QVERIFY(r.salida.contains(QLatin1String("Cuentas: ")));
    QVERIFY(r.salida.contains(QLatin1String("Chequeras: 0")));
    QVERIFY(!r.salida.contains(QLatin1String("?")));
}

void TstChequeras::sinConexion_data() {
    QTest::addColumn<QString>("conexion");
    QTest::newRow("archivo inexistente") << "@Server=sqlite:; @DbName=/no/existe/base.sqlite;";
    QTest::newRow("sin servidor") << "@DbName=x; @Usuario=ana;";
    QTest::newRow("postgresql sin usuario") << "@Server=postgresql://127.0.0.1:1; @DbName=x;";
    QTest::newRow("servidor que no responde") << "@Server=postgresql://127.0.0.1:1; @DbName=x; @Usuario=ana;";
}

void TstChequeras::sinConexion() {
    QFETCH(QString, conexion);
    const Resultado r = correr({"--conexion", conexion});
    QCOMPARE(r.codigo, 3);
    QVERIFY(!r.errores.isEmpty());
}

QTEST_GUILESS_MAIN(TstChequeras)
#include "tst_chequeras.moc"
