/*
 * Runs GActualizarDatoScript, against each database engine BasePrueba lists, on statement lists
 * built by chequera (a checkbook row in V_MV_ZEDRA plus its voucher rows in V_MV_ZEDRA_DETALLE).
 * The tests read the returned ResultadoScript, whether the connection is still in a transaction,
 * table counts through contar, the AUX_ERR rows and the dialogs OperadorGuion records.
 * initTestCase aims TMPDIR at a private folder and fixes the clock, so AUX_ERR dates are
 * predictable. Each data-driven test opens ConexionPrincipal for its engine and closes it at the
 * end. Failures come from repeated vouchers or keys, which the server reports as native error
 * 2627.
 */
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
    // TMPDIR is never restored; it stays for the whole run and points inside temporal_.
    void initTestCase();
    void listaEnBlanco();
    // The motor column comes from BasePrueba, one row per engine.
    void exitoYFallo_data() { BasePrueba::FilasPorMotor(); }
    void exitoYFallo();
    void duplicadoPropioYSinMensaje_data() { BasePrueba::FilasPorMotor(); }
    void duplicadoPropioYSinMensaje();
    void valoresQueNoCambianLaSentencia_data() { BasePrueba::FilasPorMotor(); }
    void valoresQueNoCambianLaSentencia();
    void textoSinCerrar_data() { BasePrueba::FilasPorMotor(); }
    void textoSinCerrar();
    void partesQueFallan_data();
    void partesQueFallan();
    void cleanupTestCase() { BasePrueba::Limpiar(); }

private:
    // Lives as long as the test object, so the folder TMPDIR names exists for every test.
    QTemporaryDir temporal_;
    static int contar(const QString& sentencia);
    static QStringList chequera(int numero, int desde, int cantidad, const QString& descripcion = QString());
};

void TstScript::initTestCase() {
    qputenv("TMPDIR", temporal_.path().toUtf8());
    Reloj::Fijar(QDateTime(QDate(2024, 7, 15), QTime(9, 41, 3)));
}

// Returns the first column of the first row as an int, so it expects a single-value query such as
// SELECT COUNT(*). AbrirRecordset takes a non-const string, hence the copy.
int TstScript::contar(const QString& sentencia) {
    Recordset rs;
    QString s = sentencia;
    ConexionPrincipal().AbrirRecordset(s, rs);
    return rs.Valor(0).toInt();
}

// The rows of a checkbook as the save builds them: the checkbook and one row per voucher.
QStringList TstScript::chequera(int numero, int desde, int cantidad, const QString& descripcion) {
    // The list starts with an empty entry; listaEnBlanco shows that blank entries are skipped by
    // the runner.
    QStringList lista{QString()};
    QString sin;
    // Each value is assigned to v first, so AgregaCampo always receives the same named QString.
    QString v;
    AgregaCampo(QStringLiteral("IDBONO"), v = QString::number(numero), TipoLiteral::Numero, true);
    AgregaCampo(QStringLiteral("IDTIPOBONO"), v = QStringLiteral("BONO"), TipoLiteral::Texto, false);
    AgregaCampo(QStringLiteral("CUENTA"), v = QStringLiteral("1.1.2.02.0001"), TipoLiteral::Texto, false);
    AgregaCampo(QStringLiteral("DESCRIPCIONCUENTA"), v = descripcion, TipoLiteral::Texto, false);
    AgregaCampo(QStringLiteral("DESDE"), v = QString::number(desde), TipoLiteral::Numero, false);
    // The last voucher number: chequera(1, 501, 4) covers 501 to 504.
    AgregaCampo(QStringLiteral("HASTA"), v = QString::number(desde + cantidad - 1), TipoLiteral::Numero,
                false);
    AgregaCampo(QStringLiteral("UNITARIO"), v = QStringLiteral("25,5"), TipoLiteral::Numero, false);
    // 25.5 per voucher, so 4 vouchers give "102" and 2 give "51".
    AgregaCampo(QStringLiteral("TOTAL"), v = QString::number(cantidad * 25.5), TipoLiteral::Numero, false);
    AgregaCampo(QStringLiteral("FECHACARGA"), v = QStringLiteral("15/07/2024"), TipoLiteral::Texto, false);
    ArmaSentencia(gListaCampos(), lista, QStringLiteral("V_MV_ZEDRA"), false, sin, false);
    // One detail row per voucher, from desde up to desde + cantidad - 1, all under the same
    // IDBONO.
    for (int n = desde; n < desde + cantidad; ++n) {
        AgregaCampo(QStringLiteral("IDBONO"), v = QString::number(numero), TipoLiteral::Numero, true);
        AgregaCampo(QStringLiteral("IDTIPOBONO"), v = QStringLiteral("BONO"), TipoLiteral::Texto, false);
        AgregaCampo(QStringLiteral("NUMERO"), v = QString::number(n), TipoLiteral::Numero, false);
        ArmaSentencia(gListaCampos(), lista, QStringLiteral("V_MV_ZEDRA_DETALLE"), false, sin, false);
    }
    return lista;
}

// Null and blank entries produce no error, no script and no dialog, even with mostrarError. This
// slot runs before any test opens ConexionPrincipal.
void TstScript::listaEnBlanco() {
    OperadorGuion operador;
    const ResultadoScript r =
        GActualizarDatoScript({QString(), QStringLiteral("   "), QString()}, {.mostrarError = true});
    QVERIFY(!r.hayError);
    QCOMPARE(r.errorNativo, 0);
    QVERIFY(r.script.isEmpty());
    QVERIFY(r.textoError.isEmpty());
    QVERIFY(operador.mostrados.isEmpty());
}

void TstScript::exitoYFallo() {
    QFETCH(QString, motor);
    BasePrueba::Abrir(ConexionPrincipal(), motor);
    // This user is the one AUX_ERR must record.
    ConexionPrincipal().gUsuario = QStringLiteral("ANA");
    OperadorGuion operador;
    const OpcionesScript mostrar{.mostrarError = true};

    const QStringList primera = chequera(1, 501, 4);
    ResultadoScript r = GActualizarDatoScript(primera, mostrar);
    QVERIFY(!r.hayError);
    QCOMPARE(r.errorNativo, 0);
    QVERIFY(r.textoError.isEmpty());
    // The returned script is the text sent: it begins with BEGIN TRANSACTION and the checkbook
    // insert and ends with '\r'.
    QVERIFY(r.script.startsWith(QStringLiteral("BEGIN TRANSACTION \r\r\rINSERT INTO V_MV_ZEDRA (")));
    QVERIFY(r.script.endsWith(u'\r'));
    QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA_DETALLE")), 4);
    QVERIFY(!ConexionPrincipal().EnTransaccion());

    // a second checkbook whose vouchers overlap the first: nothing of it stays
    const QStringList segunda = chequera(2, 503, 5);
    // Vouchers 503 to 507 overlap 503 and 504 of the first checkbook. The server refuses them, and
    // the second checkbook's header is rolled back too, so V_MV_ZEDRA still holds 1 row.
    r = GActualizarDatoScript(segunda, mostrar);
    const QString texto = r.textoError;
    QVERIFY(r.hayError);
    QCOMPARE(r.errorNativo, 2627);
    QVERIFY(!ConexionPrincipal().EnTransaccion());
    QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA")), 1);
    QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA_DETALLE")), 4);
    // One critical dialog whose text starts "2627 : " and ends in CRLF; textoError returns exactly
    // that text.
    QCOMPARE(operador.mostrados.size(), 1);
    QCOMPARE(operador.mostrados.front().titulo, QStringLiteral("Aviso al Operador!"));
    QCOMPARE(operador.mostrados.front().estilo, Msg::Critical);
    QVERIFY(operador.mostrados.front().texto.startsWith(QStringLiteral("2627 : ")));
    QVERIFY(operador.mostrados.front().texto.endsWith(QStringLiteral("\r\n")));
    QCOMPARE(texto, operador.mostrados.front().texto);

    // One AUX_ERR row. Fecha comes from the fixed clock as dd/MM/yy HH:mm, Descripcion is
    // textoError cut to 250 characters, and SQL names the detail table.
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
    // Closed so the next engine's row starts from its own connection.
    ConexionPrincipal().Cerrar();
}

// A list whose text cannot be taken apart (a quote left open) runs none of it and says so.
void TstScript::textoSinCerrar() {
    QFETCH(QString, motor);
    BasePrueba::Abrir(ConexionPrincipal(), motor);
    OperadorGuion operador;
    // A valid checkbook followed by a statement whose quote never closes.
    QStringList lista = chequera(1, 501, 4);
    lista << QStringLiteral(
        "INSERT INTO V_MV_ZEDRA_DETALLE (IDBONO, IDTIPOBONO, NUMERO) VALUES (1, 'BONO, 505)");
    // Called without mostrarError, so the error comes back in the result only.
    const ResultadoScript r = GActualizarDatoScript(lista);
    QVERIFY(r.hayError);
    QVERIFY2(r.textoError.contains(QLatin1String("sin cerrar")), qPrintable(r.textoError));
    QVERIFY(!ConexionPrincipal().EnTransaccion());
    // None of the valid part is written. The counts of 0 and 1 hold only if each Abrir starts from
    // empty tables, since earlier tests left rows behind.
    QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA")), 0);
    QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA_DETALLE")), 0);
    QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR")), 1);
    ConexionPrincipal().Cerrar();
}

void TstScript::duplicadoPropioYSinMensaje() {
    QFETCH(QString, motor);
    BasePrueba::Abrir(ConexionPrincipal(), motor);
    OperadorGuion operador;
    // Saves checkbook 1 with vouchers 501 and 502.
    QVERIFY(!GActualizarDatoScript(chequera(1, 501, 2), {.mostrarError = true}).hayError);

    // the duplicate is the caller's own: no message, the description alone, an empty AUX_ERR text
    ResultadoScript r =
        GActualizarDatoScript(chequera(1, 900, 2), {.duplicadoEsPropio = true, .mostrarError = true});
    QVERIFY(r.hayError);
    QCOMPARE(r.errorNativo, 2627);
    QVERIFY(!r.textoError.isEmpty());
    QVERIFY(!r.textoError.startsWith(QLatin1String("2627 : ")));
    QVERIFY(operador.mostrados.isEmpty());

    // not shown when not asked: still rolled back and recorded
    r = GActualizarDatoScript(chequera(3, 501, 1));
    QVERIFY(r.hayError);
    QVERIFY(operador.mostrados.isEmpty());
    QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA")), 1);
    Recordset rs;
    // Ordered by ID: first the row from the caller's own duplicate with an empty description, then
    // the row from the last failure.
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
    // The value holds a closing quote, a statement separator, both comment markers and GO.
    const QString malicioso = QStringLiteral("x'); DELETE V_MV_ZEDRA; -- /* DROP IT */ GO");
    const OpcionesScript mostrar{.mostrarError = true};
    const ResultadoScript r = GActualizarDatoScript(chequera(1, 501, 2, malicioso), mostrar);
    QVERIFY2(!r.hayError, qPrintable(r.textoError));
    // A later save still works, so nothing in the first value ended or altered the batch.
    QVERIFY(!GActualizarDatoScript(chequera(2, 601, 2, QStringLiteral("otra")), mostrar).hayError);
    Recordset rs;
    QString s = QStringLiteral("SELECT DESCRIPCIONCUENTA FROM V_MV_ZEDRA ORDER BY IDBONO");
    ConexionPrincipal().AbrirRecordset(s, rs);
    // Both headers are present, so the DELETE inside the value never ran.
    QCOMPARE(rs.RecordCount(), 2);
    // the value is stored as the text it is, quotes included
    QCOMPARE(rs.Texto(QStringLiteral("DESCRIPCIONCUENTA")), malicioso);
    ConexionPrincipal().Cerrar();
}

void TstScript::partesQueFallan_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<bool>("lanza");
    QTest::addColumn<bool>("sinLecturas");
    for (const QString& m : BasePrueba::Motores()) {
        // sinLecturas becomes partesSinLecturas, i.e. whether the next part is built while the
        // server still runs the previous one.
        for (const bool sinLecturas : {false, true}) {
            const char* como = sinLecturas ? "mientras corre la anterior" : "tras la anterior";
            // the second part repeats a voucher of the first part: the server refuses it
            QTest::addRow("%s parte rechazada, armada %s", qPrintable(m), como) << m << false << sinLecturas;
            // building the second part raises and the operator leaves the save
            QTest::addRow("%s parte que lanza, armada %s", qPrintable(m), como) << m << true << sinLecturas;
        }
    }
}

// A save whose parts follow the batch: the first failing part leaves nothing written, and only a
// part the server refused is recorded in AUX_ERR.
void TstScript::partesQueFallan() {
    QFETCH(QString, motor);
    QFETCH(bool, lanza);
    QFETCH(bool, sinLecturas);
    BasePrueba::Abrir(ConexionPrincipal(), motor);
    OperadorGuion operador;
    // Only the throwing case shows a dialog; Abort is its one queued answer.
    if (lanza) operador.respuestas.enqueue(Msg::Abort);
    int pedidas = 0;
    // Called for each further part: it fills parte and returns whether there is one. Call 1 gives
    // vouchers 503 and 504. Call 2 either throws or gives voucher 503 again, which the server
    // refuses. A third call returns false and ends the list.
    const auto siguientes = [&](QStringList& parte) {
        ++pedidas;
        if (pedidas == 1) parte = chequera(1, 503, 2).mid(2); // vouchers alone
        if (pedidas == 2 && lanza) throw ErrorVB(5, QStringLiteral("parte rota"), QStringLiteral("prueba"));
        if (pedidas == 2) parte = chequera(1, 503, 1).mid(2);
        return pedidas <= 2;
    };
    // The first batch is header 1 with vouchers 501 and 502; the later parts add to the same
    // transaction.
    const ResultadoScript r = GActualizarDatoScript(
        chequera(1, 501, 2),
        {.mostrarError = false, .siguientes = siguientes, .partesSinLecturas = sinLecturas});

    // a part made while the server runs the last one may be asked for before that one fails
    if (sinLecturas && !lanza)
        QVERIFY(pedidas == 2 || pedidas == 3);
    else
        QCOMPARE(pedidas, 2);
    // Whatever failed, the transaction is closed and all parts, the first batch included, are
    // rolled back.
    QVERIFY(!ConexionPrincipal().EnTransaccion());
    QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA")), 0);
    QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA_DETALLE")), 0);
    Recordset rs;
    QString s = QStringLiteral("SELECT * FROM AUX_ERR");
    ConexionPrincipal().AbrirRecordset(s, rs);
    if (lanza) {
        // the report asked the operator; the server refused nothing, so there is no AUX_ERR row
        QCOMPARE(operador.mostrados.size(), 1);
        QVERIFY(operador.mostrados.front().texto.contains(QLatin1String("parte rota")));
        QCOMPARE(rs.RecordCount(), 0);
    } else {
        // A refused part returns 2627 without a dialog, since mostrarError is false.
        QVERIFY(r.hayError);
        QCOMPARE(r.errorNativo, 2627);
        QVERIFY(operador.mostrados.isEmpty());
        QCOMPARE(rs.RecordCount(), 1);
        // the part that failed, not the batch before it
        QCOMPARE(rs.Texto(QStringLiteral("SQL")).trimmed(), chequera(1, 503, 1).at(3).trimmed());
    }
    // Closed before Cerrar so the next row's engine starts without an open recordset.
    rs.Close();
    ConexionPrincipal().Cerrar();
}

QTEST_GUILESS_MAIN(TstScript)
#include "tst_script.moc"
