#include "BasePrueba.h"
#include "DB_Dll.h"
#include "OperadorGuion.h"
#include "Recordset.h"
#include "Reloj.h"
#include "ScriptTransaccional.h"
#include "Sentencias.h"
#include "Sesion.h"

#include <QTemporaryDir>
#include <QTest>

// Statement lists run as one transaction: committed whole, or rolled back whole
// with an AUX_ERR row and the server's messages for the operator.
class TstScript : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void listaEnBlanco();
    void exitoYFallo_data() { BasePrueba::FilasPorMotor(); }
    void exitoYFallo();
    void duplicadoPropioYSinMensaje_data() { BasePrueba::FilasPorMotor(); }
    void duplicadoPropioYSinMensaje();
    void valoresQueNoCambianLaSentencia_data() { BasePrueba::FilasPorMotor(); }
    void valoresQueNoCambianLaSentencia();
    void cleanupTestCase() { BasePrueba::Limpiar(); }

private:
    QTemporaryDir temporal_;
    static int contar(const QString& sentencia);
    static QStringList chequera(int numero, int desde, int cantidad, const QString& descripcion = QString());
};

void TstScript::initTestCase() {
    qputenv("TMPDIR", temporal_.path().toUtf8());
    Reloj::Fijar(QDateTime(QDate(2024, 7, 15), QTime(9, 41, 3)));
}

int TstScript::contar(const QString& sentencia) {
    Recordset rs;
    QString s = sentencia;
    ConexionPrincipal().AbrirRecordset(s, rs);
    return rs.Valor(0).toInt();
}

// The rows of a checkbook as the save builds them: the checkbook and one row per voucher.
QStringList TstScript::chequera(int numero, int desde, int cantidad, const QString& descripcion) {
    QStringList lista{QString()};
    QString sin;
    QString v;
    AgregaCampo(QStringLiteral("IDBONO"), v = QString::number(numero), TipoLiteral::Numero, true);
    AgregaCampo(QStringLiteral("IDTIPOBONO"), v = QStringLiteral("BONO"), TipoLiteral::Texto, false);
    AgregaCampo(QStringLiteral("CUENTA"), v = QStringLiteral("1.1.2.02.0001"), TipoLiteral::Texto, false);
    AgregaCampo(QStringLiteral("DESCRIPCIONCUENTA"), v = descripcion, TipoLiteral::Texto, false);
    AgregaCampo(QStringLiteral("DESDE"), v = QString::number(desde), TipoLiteral::Numero, false);
    AgregaCampo(QStringLiteral("HASTA"), v = QString::number(desde + cantidad - 1), TipoLiteral::Numero,
                false);
    AgregaCampo(QStringLiteral("UNITARIO"), v = QStringLiteral("25,5"), TipoLiteral::Numero, false);
    AgregaCampo(QStringLiteral("TOTAL"), v = QString::number(cantidad * 25.5), TipoLiteral::Numero, false);
    AgregaCampo(QStringLiteral("FECHACARGA"), v = QStringLiteral("15/07/2024"), TipoLiteral::Texto, false);
    ArmaSentencia(gListaCampos(), lista, QStringLiteral("V_MV_ZEDRA"), false, sin, false);
    for (int n = desde; n < desde + cantidad; ++n) {
        AgregaCampo(QStringLiteral("IDBONO"), v = QString::number(numero), TipoLiteral::Numero, true);
        AgregaCampo(QStringLiteral("IDTIPOBONO"), v = QStringLiteral("BONO"), TipoLiteral::Texto, false);
        AgregaCampo(QStringLiteral("NUMERO"), v = QString::number(n), TipoLiteral::Numero, false);
        ArmaSentencia(gListaCampos(), lista, QStringLiteral("V_MV_ZEDRA_DETALLE"), false, sin, false);
    }
    return lista;
}

void TstScript::listaEnBlanco() {
    OperadorGuion operador;
    bool error = true;
    qint32 nativo = 77;
    QString script = QStringLiteral("sin tocar"), texto = QStringLiteral("sin tocar");
    GActualizarDatoScript({QString(), QStringLiteral("   "), QString()}, error, nativo, false, false, script,
                          texto, true);
    QVERIFY(!error);
    QCOMPARE(nativo, 77);
    QCOMPARE(script, QStringLiteral("sin tocar"));
    QCOMPARE(texto, QStringLiteral("sin tocar"));
    QVERIFY(operador.mostrados.isEmpty());
}

void TstScript::exitoYFallo() {
    QFETCH(QString, motor);
    BasePrueba::Abrir(ConexionPrincipal(), motor);
    ConexionPrincipal().gUsuario = QStringLiteral("ANA");
    OperadorGuion operador;
    bool error = true;
    qint32 nativo = 99;
    QString script, texto = QStringLiteral("sin tocar");

    const QStringList primera = chequera(1, 501, 4);
    GActualizarDatoScript(primera, error, nativo, false, false, script, texto, true);
    QVERIFY(!error);
    QCOMPARE(nativo, 0);
    QCOMPARE(texto, QStringLiteral("sin tocar"));
    QVERIFY(script.startsWith(QStringLiteral("BEGIN TRANSACTION \r\r\rINSERT INTO V_MV_ZEDRA (")));
    QVERIFY(script.endsWith(u'\r'));
    QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA_DETALLE")), 4);
    QVERIFY(!ConexionPrincipal().EnTransaccion());

    // a second checkbook whose vouchers overlap the first: nothing of it stays
    const QStringList segunda = chequera(2, 503, 5);
    GActualizarDatoScript(segunda, error, nativo, false, false, script, texto, true);
    QVERIFY(error);
    QCOMPARE(nativo, 2627);
    QVERIFY(!ConexionPrincipal().EnTransaccion());
    QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA")), 1);
    QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA_DETALLE")), 4);
    QCOMPARE(operador.mostrados.size(), 1);
    QCOMPARE(operador.mostrados.front().titulo, QStringLiteral("Aviso al Operador!"));
    QCOMPARE(operador.mostrados.front().estilo, Msg::Critical);
    QVERIFY(operador.mostrados.front().texto.startsWith(QStringLiteral("2627 : ")));
    QVERIFY(operador.mostrados.front().texto.endsWith(QStringLiteral("\r\n")));
    QCOMPARE(texto, operador.mostrados.front().texto);

    Recordset rs;
    QString s = QStringLiteral("SELECT * FROM AUX_ERR");
    ConexionPrincipal().AbrirRecordset(s, rs);
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs.Texto(QStringLiteral("Proceso")), QStringLiteral("V_MV_ZEDRA"));
    QCOMPARE(rs.Texto(QStringLiteral("Fecha")), QStringLiteral("15/07/24 09:41"));
    QCOMPARE(rs.Valor(QStringLiteral("Error")).toInt(), 2627);
    QCOMPARE(rs.Texto(QStringLiteral("Descripcion")), texto.left(250));
    QVERIFY(rs.Texto(QStringLiteral("SQL")).contains(QLatin1String("V_MV_ZEDRA_DETALLE")));
    QCOMPARE(rs.Texto(QStringLiteral("Usuario")), QStringLiteral("ANA"));
    QVERIFY(!rs.Texto(QStringLiteral("pc")).isEmpty());
    ConexionPrincipal().Cerrar();
}

void TstScript::duplicadoPropioYSinMensaje() {
    QFETCH(QString, motor);
    BasePrueba::Abrir(ConexionPrincipal(), motor);
    OperadorGuion operador;
    bool error = false;
    qint32 nativo = 0;
    QString script, texto;
    GActualizarDatoScript(chequera(1, 501, 2), error, nativo, false, false, script, texto, true);
    QVERIFY(!error);

    // the duplicate is the caller's own: no message, the description alone, an empty AUX_ERR text
    GActualizarDatoScript(chequera(1, 900, 2), error, nativo, true, false, script, texto, true);
    QVERIFY(error);
    QCOMPARE(nativo, 2627);
    QVERIFY(!texto.isEmpty());
    QVERIFY(!texto.startsWith(QLatin1String("2627 : ")));
    QVERIFY(operador.mostrados.isEmpty());

    // with argument 8 false: nothing shown, still rolled back and recorded
    GActualizarDatoScript(chequera(3, 501, 1), error, nativo, false, false, script, texto, false);
    QVERIFY(error);
    QVERIFY(operador.mostrados.isEmpty());
    QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA")), 1);
    Recordset rs;
    QString s = QStringLiteral("SELECT Descripcion FROM AUX_ERR ORDER BY ID");
    ConexionPrincipal().AbrirRecordset(s, rs);
    QCOMPARE(rs.RecordCount(), 2);
    QCOMPARE(rs.Texto(QStringLiteral("Descripcion")), QString());
    rs.MoveNext();
    QVERIFY(rs.Texto(QStringLiteral("Descripcion")).startsWith(QLatin1String("2627 : ")));
    ConexionPrincipal().Cerrar();
}

// Quotes, semicolons and comment markers typed into a value change nothing but that value.
void TstScript::valoresQueNoCambianLaSentencia() {
    QFETCH(QString, motor);
    BasePrueba::Abrir(ConexionPrincipal(), motor);
    OperadorGuion operador;
    const QString malicioso = QStringLiteral("x'); DELETE V_MV_ZEDRA; -- /* DROP IT */ GO");
    bool error = true;
    qint32 nativo = 0;
    QString script, texto;
    GActualizarDatoScript(chequera(1, 501, 2, malicioso), error, nativo, false, false, script, texto, true);
    QVERIFY2(!error, qPrintable(texto));
    GActualizarDatoScript(chequera(2, 601, 2, QStringLiteral("otra")), error, nativo, false, false, script,
                          texto, true);
    QVERIFY(!error);
    Recordset rs;
    QString s = QStringLiteral("SELECT DESCRIPCIONCUENTA FROM V_MV_ZEDRA ORDER BY IDBONO");
    ConexionPrincipal().AbrirRecordset(s, rs);
    QCOMPARE(rs.RecordCount(), 2);
    // the value is stored as the text it is, quotes included
    QCOMPARE(rs.Texto(QStringLiteral("DESCRIPCIONCUENTA")), malicioso);
    ConexionPrincipal().Cerrar();
}

QTEST_GUILESS_MAIN(TstScript)
#include "tst_script.moc"
