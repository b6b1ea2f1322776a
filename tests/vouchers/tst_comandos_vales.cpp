#include "BasePrueba.h"
#include "CodigoVale.h"
#include "CreadorBase.h"
#include "DB_Dll.h"
#include "ProgramaReal.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlQuery>
#include <QTest>

// `chequeras vale` and `chequeras recibir` through the real program on real databases: what they
// print, their exit codes, and what a reception and a reversal leave in the database. The program
// runs on its own clock, so the checkbooks are dated from today.
namespace {

using Resultado = ResultadoPrograma;

Resultado correr(const QStringList& args) {
    return CorrerPrograma(QStringLiteral(CHEQUERAS_EJECUTABLE), args);
}

QString fecha(int dias) {
    return QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy"));
}

QString valor(DB_Dll& c, const QString& sentencia) {
    QSqlQuery q(c.Base());
    if (!q.exec(sentencia) || !q.next()) return QStringLiteral("<nada>");
    return q.value(0).toString();
}

// A demo business signed on as `usuario`, with checkbook 800 (printed, issued five days ago for 30
// days: vouchers 8001-8003) and 801 (printed, expired: 8101).
QString base(const QString& motor, const QString& usuario, DB_Dll& c) {
    const QString parametros = BasePrueba::NuevaBase(motor);
    BasePrueba::Conectar(c, parametros);
    CreadorBase::Crear(c, true);
    const struct {
        int numero, desde, hasta, dias;
    } chequeras[] = {{800, 8001, 8003, -5}, {801, 8101, 8101, -100}};
    for (const auto& ch : chequeras) {
        BasePrueba::Ejecutar(
            c, QStringLiteral(
                   "INSERT INTO V_MV_ZEDRA (IDBONO, IDTIPOBONO, CUENTA, DESCRIPCIONCUENTA, DESDE, HASTA, "
                   "UNITARIO, TOTAL, FECHACARGA, DIASVENCIMIENTO, ANULADO, IMPRESO) VALUES (%1, '   1', "
                   "'1.1.2.01.0002', 'CLIENTE', %2, %3, 40, 120, '%4', 30, 0, 1)")
                   .arg(ch.numero)
                   .arg(ch.desde)
                   .arg(ch.hasta)
                   .arg(fecha(ch.dias)));
        for (int v = ch.desde; v <= ch.hasta; ++v)
            BasePrueba::Ejecutar(
                c,
                QStringLiteral("INSERT INTO V_MV_ZEDRA_DETALLE (IDBONO, IDTIPOBONO, NUMERO, IMPRESO, EAN13, "
                               "ANULADO) VALUES (%1, '   1', %2, 0, '%3', 0)")
                    .arg(ch.numero)
                    .arg(v)
                    .arg(Ean13DeVale(v)));
    }
    return parametros + QStringLiteral(" @Usuario=%1;").arg(usuario);
}

} // namespace

class TstComandosVales : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void vale_data() { BasePrueba::FilasPorMotor(); }
    void vale();
    void uso_data();
    void uso();
    // on a shared server the session's user is the server's login, so two users are two files of SQLite;
    // the reception itself is held to the same on PostgreSQL by tst_vales
    void recibir();
    void cleanupTestCase() { BasePrueba::Limpiar(); }
};

// The card line by line, as a table and as one JSON object; the exit code says whether it can be taken.
void TstComandosVales::vale() {
    QFETCH(QString, motor);
    DB_Dll c;
    const QString conexion = base(motor, QStringLiteral("ANA"), c);
    Resultado r = correr({"vale", Ean13DeVale(8001), "--conexion", conexion});
    QCOMPARE(r.codigo, 0);
    QCOMPARE(r.salida,
             QStringLiteral("Vale: 00008001\nEAN13: %1\nChequera: 00000800\nCuenta: 1.1.2.01.0002 "
                            "CLIENTE\nValor: 40.00\nEmitido: %2\nVence: %3\nImpreso: Sí\nEstado: vigente\n")
                 .arg(Ean13DeVale(8001), fecha(-5), fecha(25)));
    r = correr({"vale", "8101", "--formato", "csv", "--conexion", conexion});
    QCOMPARE(r.codigo, 1);
    QVERIFY2(r.salida.startsWith(QStringLiteral("Campo,Valor\r\nVale,00008101\r\n")), qPrintable(r.salida));
    QVERIFY(r.salida.endsWith(QStringLiteral("Estado,vencido\r\n")));
    r = correr({"vale", "8002", "--formato", "json", "--conexion", conexion});
    QCOMPARE(r.codigo, 0);
    const QJsonObject o = QJsonDocument::fromJson(r.salida.toUtf8()).object();
    QCOMPARE(o.value(QStringLiteral("Vale")).toString(), QStringLiteral("00008002"));
    QCOMPARE(o.value(QStringLiteral("Valor")).toDouble(), 40.0);
    QCOMPARE(o.value(QStringLiteral("Impreso")).toBool(), true);
    QCOMPARE(o.value(QStringLiteral("Vence")).toString(),
             QDate::currentDate().addDays(25).toString(Qt::ISODate));
    QCOMPARE(o.value(QStringLiteral("Estado")).toString(), QStringLiteral("vigente"));
    r = correr({"vale", "999", "--formato", "json", "--conexion", conexion});
    QCOMPARE(r.codigo, 1);
    QCOMPARE(QJsonDocument::fromJson(r.salida.toUtf8()).object().value(QStringLiteral("Estado")).toString(),
             QStringLiteral("inexistente"));
}

void TstComandosVales::uso_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("error");
    const QString ean = Ean13DeVale(8001);
    const QString mal = ean.left(12) + QString::number((ean.right(1).toInt() + 1) % 10);
    QTest::newRow("vale sin código") << QStringList{"vale"} << 2 << "falta el código del vale";
    QTest::newRow("vale con letras") << QStringList{"vale", "80O1"} << 2
                                     << "CODIGO: El código del vale lleva sólo dígitos";
    QTest::newRow("vale con dos códigos") << QStringList{"vale", "1", "2"} << 2 << "sobra: 2";
    QTest::newRow("vale con formato errado")
        << QStringList{"vale", "1", "--formato", "xml"} << 2 << "--formato: ";
    QTest::newRow("vale con dígito errado")
        << QStringList{"vale", mal} << 1
        << "Código EAN-13 inválido: el dígito verificador debe ser " + ean.right(1);
    QTest::newRow("recibir con fecha errada") << QStringList{"recibir", "8001", "--fecha", "31/02/2026"} << 2
                                              << "--fecha: \"31/02/2026\" no es una fecha";
    QTest::newRow("recibir con fecha y revertir")
        << QStringList{"recibir", "8001", "--fecha", "01/12/2026", "--revertir"} << 2
        << "--fecha no va con --revertir";
    QTest::newRow("recibir sin código") << QStringList{"recibir"} << 2 << "falta el código del vale";
}

// Refused before anything is opened: the connection named does not even exist.
void TstComandosVales::uso() {
    QFETCH(QStringList, args);
    QFETCH(int, codigo);
    QFETCH(QString, error);
    const Resultado r = correr(
        args + QStringList{"--conexion", "@Server=postgresql://127.0.0.1:1; @DbName=ninguna; @Usuario=X;"});
    QCOMPARE(r.codigo, codigo);
    QVERIFY2(r.errores.contains(error), qPrintable(r.errores));
    QVERIFY(r.salida.isEmpty());
}

// A reception as the signed-on user, the second one refused naming who took it; the reversal only
// for a user with the right, keeping the history.
void TstComandosVales::recibir() {
    DB_Dll c;
    const QString ana = base(QStringLiteral("sqlite"), QStringLiteral("ANA"), c);
    const QString jperez =
        QString(ana).replace(QStringLiteral("@Usuario=ANA;"), QStringLiteral("@Usuario=JPEREZ;"));
    Resultado r = correr({"recibir", Ean13DeVale(8001), "--conexion", ana});
    QCOMPARE(r.codigo, 0);
    QCOMPARE(r.salida, QStringLiteral("Vale 00008001 recibido el %1 por ANA.\n").arg(fecha(0)));
    r = correr({"recibir", "8001", "--conexion", jperez});
    QCOMPARE(r.codigo, 1);
    QCOMPARE(r.errores, QStringLiteral("El vale 00008001 ya fue recibido el %1 por ANA.\n").arg(fecha(0)));
    QCOMPARE(correr({"vale", "8001", "--conexion", ana}).codigo, 1);

    r = correr({"recibir", "8002", "--fecha", fecha(-1), "--conexion", jperez});
    QCOMPARE(r.codigo, 0);
    QCOMPARE(valor(c, QStringLiteral("SELECT USUARIO FROM V_MV_ZEDRA_RECEPCION WHERE NUMERO = 8002")),
             QStringLiteral("JPEREZ"));
    r = correr({"recibir", "8101", "--conexion", ana});
    QCOMPARE(r.codigo, 1);
    QVERIFY2(r.errores.contains(QStringLiteral("venció el ")), qPrintable(r.errores));

    r = correr({"recibir", "8001", "--revertir", "--conexion", jperez});
    QCOMPARE(r.codigo, 1);
    QCOMPARE(r.errores,
             QStringLiteral("El usuario JPEREZ no tiene permiso para revertir la recepción de vales.\n"));
    r = correr({"recibir", "8001", "--revertir", "--conexion", ana});
    QCOMPARE(r.codigo, 0);
    QCOMPARE(valor(c, QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA_DETALLE WHERE NUMERO = 8001 AND "
                                     "FECHARECEPCION IS NULL")),
             QStringLiteral("1"));
    QCOMPARE(valor(c, QStringLiteral("SELECT REVERTIDOPOR FROM V_MV_ZEDRA_RECEPCION WHERE NUMERO = 8001")),
             QStringLiteral("ANA"));
    QCOMPARE(correr({"vale", "8001", "--conexion", ana}).codigo, 0);
}

QTEST_GUILESS_MAIN(TstComandosVales)
#include "tst_comandos_vales.moc"
