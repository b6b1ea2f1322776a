/*
 * Checks the batch splitter LoteSql::Analizar and how DB_Dll runs scripts of several statements.
 * division renders each analyzed script through clases and compares the result with an expected
 * string. ejecucion sends a sequence of scripts over one connection and one table, and each block
 * starts from the row count the block before it left. errores builds two related tables with a
 * plain QSqlQuery, then checks the native number carried by the thrown ErrorVB and what remains in
 * Errors().
 */
#include "BasePrueba.h"
#include "DB_Dll.h"
#include "LoteSql.h"
#include "OperadorGuion.h"
#include "Recordset.h"

#include <QSqlQuery>
#include <QTest>

// Batches: how the lexer takes a script apart, and how a script runs on the
// real engines (transaction words, guards, failures that leave the rest unsent).
class TstLote : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void division_data();
    void division();
    void ejecucion_data() { BasePrueba::FilasPorMotor(); }
    void ejecucion();
    void errores_data();
    void errores();
    void cleanupTestCase() { BasePrueba::Limpiar(); }

private:
    // Renders the pieces of an analyzed script as one comparable string.
    static QString clases(const QString& texto);
};

QString TstLote::clases(const QString& texto) {
    QStringList r;
    const LoteAnalizado lote = LoteSql::Analizar(texto);
    for (const PiezaLote& p : lote.piezas) {
        // Transaction pieces become fixed words, so BEGIN TRAN, BEGIN TRANSACTION and begin trans
        // all render as BEGIN; only statement pieces show their own text, cut from the source
        // string by Texto.
        switch (p.clase) {
        case PiezaLote::Clase::Comenzar:
            r << QStringLiteral("BEGIN");
            break;
        case PiezaLote::Clase::Confirmar:
            r << QStringLiteral("COMMIT");
            break;
        case PiezaLote::Clase::Deshacer:
            r << QStringLiteral("ROLLBACK");
            break;
        case PiezaLote::Clase::Sentencia:
            r << lote.Texto(texto, p);
            break;
        }
    }
    // With no pieces the join gives an empty string, which is what a lone SELECT is expected to
    // produce.
    return r.join(QStringLiteral(" | "));
}

void TstLote::division_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("piezas");
    // A lone CR, a CRLF and a LF all end a statement; the run of three CRs and the space after
    // TRANSACTION leave no empty piece.
    QTest::newRow("transaccion con dos insert")
        << "BEGIN TRANSACTION \r\r\rINSERT INTO t VALUES (1)\rINSERT INTO t VALUES (2)\rCOMMIT TRANSACTION"
        << "BEGIN | INSERT INTO t VALUES (1) | INSERT INTO t VALUES (2) | COMMIT";
    // SET NOCOUNT ON and OFF produce no piece at all, leaving only the UPDATE.
    QTest::newRow("nocount") << "SET NOCOUNT ON\r\nUPDATE t SET a = 1\r\nSET NOCOUNT OFF"
                             << "UPDATE t SET a = 1";
    // The analyzer keeps the IF NOT EXISTS guard as a piece of its own.
    QTest::newRow("guarda if not exists")
        << "IF NOT EXISTS (SELECT * FROM t WHERE a = 1)\r\nINSERT INTO t VALUES (1)"
        << "IF NOT EXISTS (SELECT * FROM t WHERE a = 1) | INSERT INTO t VALUES (1)";
    // A line holding only GO splits the script and adds no piece.
    QTest::newRow("linea go") << "INSERT INTO t VALUES (1)\r\nGO\r\nINSERT INTO t VALUES (2)"
                              << "INSERT INTO t VALUES (1) | INSERT INTO t VALUES (2)";
    QTest::newRow("select solo") << "SELECT * FROM t"
                                 << "";
    // Semicolons, GO, DELETE and COMMIT inside quoted literals neither split the text nor count as
    // transaction words.
    QTest::newRow("palabra clave en un literal")
        << "INSERT INTO t (d) VALUES ('DROP IT; DELETE x GO')\rUPDATE t SET d = 'COMMIT'"
        << "INSERT INTO t (d) VALUES ('DROP IT; DELETE x GO') | UPDATE t SET d = 'COMMIT'";
    // DELETE after ON inside parentheses belongs to the column definition and starts no statement.
    QTest::newRow("palabras dentro de parentesis y tras ON")
        << "CREATE TABLE x (a INT REFERENCES y ON DELETE CASCADE, b INT)"
        << "CREATE TABLE x (a INT REFERENCES y ON DELETE CASCADE, b INT)";
    // The semicolon splits, but the SELECT inside INSERT ... SELECT starts no statement.
    QTest::newRow("insert con select") << "INSERT INTO t SELECT * FROM u; DELETE u"
                                       << "INSERT INTO t SELECT * FROM u | DELETE u";
    QTest::newRow("rollback") << "BEGIN TRAN\nDELETE t\nROLLBACK"
                              << "BEGIN | DELETE t | ROLLBACK";
    QTest::newRow("forma corta trans") << "BEGIN TRANS\r\nINSERT INTO t VALUES (1)\r\nCOMMIT TRANS"
                                       << "BEGIN | INSERT INTO t VALUES (1) | COMMIT";
    QTest::newRow("forma corta trans, deshacer") << "begin trans\rDELETE t\rrollback trans\rDELETE u"
                                                 << "BEGIN | DELETE t | ROLLBACK | DELETE u";
    // TRANS used as a table name, with no BEGIN, COMMIT or ROLLBACK before it, never becomes a
    // transaction word.
    QTest::newRow("trans como nombre no es transaccion") << "UPDATE trans SET a = 1\rDELETE trans"
                                                         << "UPDATE trans SET a = 1 | DELETE trans";
}

void TstLote::division() {
    QFETCH(QString, texto);
    QFETCH(QString, piezas);
    QCOMPARE(clases(texto), piezas);
}

void TstLote::ejecucion() {
    QFETCH(QString, motor);
    DB_Dll c;
    BasePrueba::Abrir(c, motor, false);
    OperadorGuion operador;
    qint32 n = 0;
    QString ddl = QStringLiteral("CREATE TABLE T_LOTE (ID INT PRIMARY KEY, D VARCHAR(60))");
    c.EjecutaConsultaSQL(ddl, n);
    // Reads the count back through AbrirRecordset after each block; the expected values chain from
    // block to block, so reordering blocks changes every later number.
    auto contar = [&] {
        Recordset rs;
        QString s = QStringLiteral("SELECT COUNT(*) AS n FROM T_LOTE");
        c.AbrirRecordset(s, rs);
        return rs.Valor(0).toInt();
    };

    // a transaction, two inserts (one with keywords in its literal) and a commit
    QString lote =
        QStringLiteral("BEGIN TRANSACTION \r\r\rINSERT INTO T_LOTE VALUES (1, 'DROP IT; DELETE T_LOTE')\r"
                       "INSERT INTO T_LOTE VALUES (2, 'GO')\rCOMMIT TRANSACTION");
    // On success the call consumes the text, leaving it empty, and n ends at 2 for the two one-row
    // inserts; the stored literal shows that the words inside the quotes were kept as data.
    c.EjecutaConsultaSQL(lote, n);
    QVERIFY(lote.isEmpty());
    QCOMPARE(n, 2);
    QCOMPARE(contar(), 2);
    Recordset rs;
    QString s = QStringLiteral("SELECT D FROM T_LOTE WHERE ID = 1");
    c.AbrirRecordset(s, rs);
    QCOMPARE(rs.Texto(QStringLiteral("D")), QStringLiteral("DROP IT; DELETE T_LOTE"));

    // the short transaction words: committed, and rolled back leaving nothing
    for (const bool confirmar : {true, false}) {
        QString corta = QStringLiteral("BEGIN TRANS\r\nINSERT INTO T_LOTE VALUES (5, 'corta')\r\n") +
                        (confirmar ? QStringLiteral("COMMIT TRANS") : QStringLiteral("ROLLBACK TRANS"));
        c.EjecutaConsultaSQL(corta, n);
        QVERIFY(corta.isEmpty());
        QVERIFY(!c.EnTransaccion());
        QCOMPARE(contar(), confirmar ? 3 : 2);
        if (confirmar) {
            QString borrar = QStringLiteral("DELETE T_LOTE WHERE ID = 5");
            c.EjecutaConsultaSQL(borrar, n);
        }
    }

    // the guard is dropped, the insert runs
    QString guarda = QStringLiteral(
        "IF NOT EXISTS (SELECT * FROM T_LOTE WHERE ID = 3)\r\nINSERT INTO T_LOTE VALUES (3, 'x')");
    // ID 3 is not there yet, so the insert runs and the count goes from 2 to 3.
    c.EjecutaConsultaSQL(guarda, n);
    QCOMPARE(contar(), 3);

    // the administrator's prefix is taken off in any case, wherever in the text it first appears
    QString admin =
        QStringLiteral("INSERT INTO T_LOTE VALUES (30, 'x@y')\rINSERT INTO @aDmIn_T_LOTE VALUES (31, 'z')");
    // Rows 30 and 31 both land in T_LOTE, so the count goes from 3 to 5; the upper-case prefix in
    // the DELETE is removed the same way, which brings it back to 3.
    c.EjecutaConsultaSQL(admin, n);
    QCOMPARE(contar(), 5);
    QString quitar = QStringLiteral("DELETE FROM @ADMIN_T_LOTE WHERE ID >= 30");
    c.EjecutaConsultaSQL(quitar, n);
    QCOMPARE(contar(), 3);

    // the script executor runs nothing of a text with no statement keyword and leaves it as it is;
    // executed as a statement, a SELECT still runs
    QString nada = QStringLiteral("SELECT * FROM T_LOTE");
    n = 0;
    // EjecutaScript returns without changing the text or recording an error, while a SELECT sent
    // through EjecutaConsultaSQL does reach the engine, as the ErrorVB for the missing table
    // shows.
    c.EjecutaScript(nada, n);
    QCOMPARE(nada, QStringLiteral("SELECT * FROM T_LOTE"));
    QVERIFY(c.Errors().isEmpty());
    QString roto = QStringLiteral("SELECT * FROM T_NINGUNA");
    QVERIFY_THROWS_EXCEPTION(ErrorVB, c.EjecutaConsultaSQL(roto, n));

    // the second of three fails: the third is not run and the text starts at the second
    for (const bool transaccion : {false, true}) {
        // ID 1 already exists, so this insert fails with native 2627 in both passes.
        const QString segunda = QStringLiteral("INSERT INTO T_LOTE VALUES (1, 'repetido')");
        QString tres = (transaccion ? QStringLiteral("BEGIN TRANSACTION\r") : QString()) +
                       QStringLiteral("INSERT INTO T_LOTE VALUES (10, 'a')\r") + segunda +
                       QStringLiteral("\rINSERT INTO T_LOTE VALUES (11, 'b')");
        try {
            c.EjecutaConsultaSQL(tres, n);
            QFAIL("el lote con una clave repetida no falló");
        } catch (const ErrorVB& e) {
            QCOMPARE(e.Nativo, 2627);
        }
        // The failing statement and everything after it remain in the text, and Errors() holds
        // that single engine error.
        QVERIFY2(tres.startsWith(segunda), qPrintable(tres));
        QCOMPARE(c.Errors().size(), 1);
        QCOMPARE(c.Errors().front().NativeError, 2627);
        if (transaccion) {
            // A separate ROLLBACK undoes the insert of ID 10, so the count returns to 3.
            QString deshacer = QStringLiteral("ROLLBACK TRANSACTION");
            c.EjecutaConsultaSQL(deshacer, n);
            QCOMPARE(contar(), 3);
        } else {
            QCOMPARE(contar(), 4); // the first one stays
            // Removing ID 10 restores the 3 rows the next block expects.
            QString borrar = QStringLiteral("DELETE T_LOTE WHERE ID = 10");
            c.EjecutaConsultaSQL(borrar, n);
        }
    }

    // a statement the translator refuses sends nothing and the connection goes on working
    QString malo = QStringLiteral("INSERT INTO T_LOTE VALUES (20, 'x')\rDELETE T_LOTE WHERE ID = @id");
    // The refused DELETE with @id also holds back the INSERT of ID 20 before it, so the count
    // stays 3 and the text is left starting at the refused statement.
    QVERIFY_THROWS_EXCEPTION(ErrorVB, c.EjecutaConsultaSQL(malo, n));
    QVERIFY(malo.startsWith(QLatin1String("DELETE")));
    QCOMPARE(contar(), 3);
    // The operator created at the start has collected nothing in mostrados during the whole run.
    QVERIFY(operador.mostrados.isEmpty());
}

// For each engine: a duplicate key (2627), a missing referenced row (547), NULL into the NOT NULL
// column A (515), an unknown column (207) and an unknown table (208).
void TstLote::errores_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QString>("sentencia");
    QTest::addColumn<int>("nativo");
    for (const QString& m : BasePrueba::Motores()) {
        QTest::newRow(qPrintable(m + QStringLiteral(" duplicada")))
            << m << "INSERT INTO T_ERR (ID, A, R) VALUES (1, 'x', 1)" << 2627;
        QTest::newRow(qPrintable(m + QStringLiteral(" referencia")))
            << m << "INSERT INTO T_ERR (ID, A, R) VALUES (5, 'x', 99)" << 547;
        QTest::newRow(qPrintable(m + QStringLiteral(" nulo")))
            << m << "INSERT INTO T_ERR (ID, R) VALUES (6, 1)" << 515;
        QTest::newRow(qPrintable(m + QStringLiteral(" columna")))
            << m << "UPDATE T_ERR SET NOEXISTE = 1" << 207;
        QTest::newRow(qPrintable(m + QStringLiteral(" tabla")))
            << m << "DELETE T_NOEXISTE WHERE ID = 1" << 208;
        // Only PostgreSQL gets the truncation row: 'demasiado largo' has 15 characters for
        // VARCHAR(5), and 8152 is the one number errores accepts without a throw.
        if (m == u"postgresql")
            QTest::newRow("postgresql truncado")
                << m << "UPDATE T_ERR SET A = 'demasiado largo' WHERE ID = 1" << 8152;
    }
}

// Engine errors reach the program with the native numbers it tests.
void TstLote::errores() {
    QFETCH(QString, motor);
    QFETCH(QString, sentencia);
    QFETCH(int, nativo);
    DB_Dll c;
    BasePrueba::Abrir(c, motor, false);
    // The fixture is built through a plain QSqlQuery on c.Base(), outside the translator and batch
    // code being checked.
    QSqlQuery q(c.Base());
    QVERIFY(q.exec(QStringLiteral("CREATE TABLE T_REF (ID INT PRIMARY KEY)")));
    QVERIFY(q.exec(QStringLiteral(
        "CREATE TABLE T_ERR (ID INT PRIMARY KEY, A VARCHAR(5) NOT NULL, R INT REFERENCES T_REF (ID))")));
    QVERIFY(q.exec(QStringLiteral("INSERT INTO T_REF VALUES (1)")));
    // Row ID 1 points at T_REF 1, so a second ID 1 is a duplicate and R = 99 is a missing
    // reference.
    QVERIFY(q.exec(QStringLiteral("INSERT INTO T_ERR VALUES (1, 'a', 1)")));
    QString s = sentencia;
    qint32 n = 0;
    try {
        c.EjecutaConsultaSQL(s, n);
        // Getting here without an exception is allowed only for the truncation row.
        QVERIFY2(nativo == 8152, "la sentencia no falló");
    } catch (const ErrorVB& e) {
        QCOMPARE(e.Nativo, nativo);
    }
    // a lone truncation leaves nothing behind; any other error stays for the caller
    QCOMPARE(c.Errors().isEmpty(), nativo == 8152);
    if (nativo != 8152) QCOMPARE(c.Errors().front().NativeError, nativo);
    // The connection must still accept a query after the failure.
    QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM T_ERR")));
}

QTEST_GUILESS_MAIN(TstLote)
#include "tst_lote.moc"
