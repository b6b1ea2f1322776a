#include "BasePrueba.h"
#include "DB_Dll.h"
#include "ErroresNativos.h"
#include "InsercionMultiple.h"
#include "OperadorGuion.h"
#include "Recordset.h"
#include "Reloj.h"
#include "ScriptTransaccional.h"
#include "SentenciaInsercion.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

// Runs of INSERT rows inside a transaction's batch, which PostgreSQL receives as multi-row
// INSERTs (a part of rows of one shape, as a COPY): the batch keeps its order and result, a
// failure names the row that failed as that row alone would, and every value arrives as it was
// written. SQLite runs the same batches row by row.
class TstInsercionMultiple : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void orden_data() { BasePrueba::FilasPorMotor(); }
    void orden();
    void limites_data();
    void limites();
    void valores_data();
    void valores();
    void fallas_data();
    void fallas();
    void guionConChoque_data();
    void guionConChoque();
    void filasQueSoloEntranDeAUna();
    void copiaRechazada();
    void cleanupTestCase() { BasePrueba::Limpiar(); }

private:
    QTemporaryDir temporal_;
};

namespace {

constexpr int kFilas = InsercionMultiple::kFilas;

QString fila(int id, const QString& d = QString()) {
    SentenciaInsercion s(QStringLiteral("T_MULTI"));
    s.numero(QStringLiteral("ID"), id);
    if (!d.isNull()) s.cadena(QStringLiteral("D"), d);
    return s.texto();
}

// The batch as GActualizarDatoScript sends it: the transaction word, then one statement a line.
QString enTransaccion(const QStringList& sentencias) {
    return QStringLiteral("BEGIN TRANSACTION \r\r\r") + sentencias.join(u'\r');
}

// The statements as the parts of a save: the transaction opened, then each part sent while the
// next is made. False when a part failed; `fallida` then holds what the error table would record.
bool porPartes(DB_Dll& c, const QList<QStringList>& partes, QString& fallida) {
    QString comenzar = QStringLiteral("BEGIN TRANSACTION");
    qint32 n = 0;
    c.EjecutaConsultaSQL(comenzar, n);
    int siguiente = 0;
    c.EjecutaPartes(
        [&](QStringList& parte) {
            if (siguiente == partes.size()) return false;
            parte = partes[siguiente++];
            return true;
        },
        true, fallida);
    return c.Errors().isEmpty();
}

// Every row of a query, its values joined by "|" (NULL written as "<nulo>").
QStringList filas(DB_Dll& c, const QString& consulta) {
    QSqlQuery q(c.Base());
    if (!q.exec(consulta)) return {q.lastError().text()};
    QStringList r;
    while (q.next()) {
        QStringList v;
        for (int i = 0; i < q.record().count(); ++i)
            v << (q.isNull(i) ? QStringLiteral("<nulo>") : q.value(i).toString());
        r << v.join(u'|');
    }
    return r;
}

// On PostgreSQL, a statement-level trigger counts the INSERT statements the table receives.
void contarSentencias(DB_Dll& c) {
    QSqlQuery q(c.Base());
    QVERIFY(q.exec(QStringLiteral("CREATE TABLE t_sentencias (n INT)")));
    QVERIFY(q.exec(QStringLiteral("INSERT INTO t_sentencias VALUES (0)")));
    QVERIFY(q.exec(QStringLiteral("CREATE FUNCTION contar_sentencia() RETURNS trigger LANGUAGE plpgsql AS "
                                  "$$ BEGIN UPDATE t_sentencias SET n = n + 1; RETURN NULL; END $$")));
    QVERIFY(q.exec(QStringLiteral("CREATE TRIGGER t_multi_sentencias AFTER INSERT ON t_multi "
                                  "FOR EACH STATEMENT EXECUTE FUNCTION contar_sentencia()")));
}

} // namespace

void TstInsercionMultiple::initTestCase() {
    qputenv("TMPDIR", temporal_.path().toUtf8());
    Reloj::Fijar(QDateTime(QDate(2024, 7, 15), QTime(9, 41, 3)));
}

// INSERT runs broken by other statements and by another column list: each statement sees what
// the ones before it left.
void TstInsercionMultiple::orden() {
    QFETCH(QString, motor);
    DB_Dll c;
    BasePrueba::Abrir(c, motor, false);
    BasePrueba::Ejecutar(c, QStringLiteral("CREATE TABLE T_MULTI (ID INT PRIMARY KEY, D VARCHAR(60))"));
    QString lote = enTransaccion({
        fila(1, QStringLiteral("a")),
        fila(2, QStringLiteral("a")),
        fila(3, QStringLiteral("a")),
        QStringLiteral("UPDATE T_MULTI SET D = 'b' WHERE ID <= 2"),
        fila(4, QStringLiteral("c")),
        fila(5, QStringLiteral("c")),
        QStringLiteral("DELETE FROM T_MULTI WHERE ID = 1"),
        fila(1, QStringLiteral("d")), // only possible after the DELETE
        fila(6),                      // another column list
        fila(7, QStringLiteral("e")),
        QStringLiteral("UPDATE T_MULTI SET D = 'x' WHERE ID IN (4, 7)"),
        QStringLiteral("COMMIT TRANSACTION"),
    });
    qint32 n = 0;
    c.EjecutaConsultaSQL(lote, n);
    QVERIFY(lote.isEmpty());
    QCOMPARE(n, 13);
    QCOMPARE(filas(c, QStringLiteral("SELECT ID, D FROM T_MULTI ORDER BY ID")),
             (QStringList{"1|d", "2|b", "3|a", "4|x", "5|c", "6|<nulo>", "7|x"}));
    QVERIFY(c.Errors().isEmpty());
}

void TstInsercionMultiple::limites_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<int>("cantidad");
    QTest::addColumn<int>("largo");      // of each row's text
    QTest::addColumn<int>("sentencias"); // INSERT statements PostgreSQL receives
    QTest::addColumn<bool>("soloFilas"); // the batch holds nothing but the rows
    for (const QString& m : BasePrueba::Motores()) {
        QTest::addRow("%s una fila", qPrintable(m)) << m << 1 << 10 << 1 << false;
        QTest::addRow("%s el tope", qPrintable(m)) << m << kFilas << 10 << 1 << false;
        QTest::addRow("%s el tope y una", qPrintable(m)) << m << kFilas + 1 << 10 << 2 << false;
        QTest::addRow("%s dos topes y una", qPrintable(m)) << m << 2 * kFilas + 1 << 10 << 3 << false;
        // texts that together pass the characters a statement takes: one statement each
        const int largo = static_cast<int>(InsercionMultiple::kCaracteres / 2) + 1;
        QTest::addRow("%s textos largos", qPrintable(m)) << m << 3 << largo << 3 << false;
        // rows of one shape alone go as one COPY, whatever their number and length
        QTest::addRow("%s solo filas", qPrintable(m)) << m << 2 * kFilas + 1 << 10 << 1 << true;
        QTest::addRow("%s solo textos largos", qPrintable(m)) << m << 3 << largo << 1 << true;
    }
}

// A run longer than a statement takes is split, and every row is stored once.
void TstInsercionMultiple::limites() {
    QFETCH(QString, motor);
    QFETCH(int, cantidad);
    QFETCH(int, largo);
    QFETCH(int, sentencias);
    QFETCH(bool, soloFilas);
    DB_Dll c;
    BasePrueba::Abrir(c, motor, false);
    BasePrueba::Ejecutar(c, QStringLiteral("CREATE TABLE T_MULTI (ID INT PRIMARY KEY, D TEXT)"));
    const bool postgres = c.motor() == Motor::PostgreSQL;
    if (postgres) contarSentencias(c);
    QStringList lote;
    if (!soloFilas) lote << QStringLiteral("UPDATE T_MULTI SET D = D WHERE ID = 0");
    for (int id = 1; id <= cantidad; ++id)
        lote << fila(id, QString(largo, QChar(u'a' + id % 26)));
    lote << QStringLiteral("COMMIT TRANSACTION");
    QString texto = enTransaccion(lote);
    qint32 n = 0;
    c.EjecutaConsultaSQL(texto, n);
    QCOMPARE(n, cantidad);
    const qint64 suma = qint64(cantidad) * (cantidad + 1) / 2;
    QCOMPARE(filas(c, QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT ID), SUM(ID), MIN(LENGTH(D)), "
                                     "MAX(LENGTH(D)) FROM T_MULTI")),
             QStringList{QStringLiteral("%1|%1|%2|%3|%3").arg(cantidad).arg(suma).arg(largo)});
    QCOMPARE(filas(c, QStringLiteral("SELECT COUNT(*) FROM T_MULTI WHERE SUBSTR(D, 1, 1) <> SUBSTR(D, %1, 1)")
                          .arg(largo)),
             QStringList{"0"});
    if (postgres)
        QCOMPARE(filas(c, QStringLiteral("SELECT n FROM t_sentencias")).value(0).toInt(), sentencias);
}

void TstInsercionMultiple::valores_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<bool>("partes");
    for (const QString& m : BasePrueba::Motores()) {
        QTest::addRow("%s en un lote", qPrintable(m)) << m << false;
        QTest::addRow("%s por partes de una forma", qPrintable(m)) << m << true;
    }
}

// Quotes, statement words, markers, NULLs, dates and money arrive as they were written: the rows
// stored by a transaction's batch, or by parts of rows of one shape, read back the same as the
// ones stored one statement at a time.
void TstInsercionMultiple::valores() {
    QFETCH(QString, motor);
    QFETCH(bool, partes);
    DB_Dll c;
    BasePrueba::Abrir(c, motor, false);
    for (const char* tabla : {"T_MULTI", "T_SOLA"})
        BasePrueba::Ejecutar(
            c, QStringLiteral("CREATE TABLE %1 (ID INT PRIMARY KEY, D VARCHAR(80), F DATETIME, M MONEY, "
                              "N INT)")
                   .arg(QLatin1String(tabla)));
    const QStringList textos = {
        QStringLiteral("O'Brien ''dos''"),
        QStringLiteral("a;b; DELETE FROM T_MULTI; --"),
        QStringLiteral("INSERT INTO T_MULTI (ID) VALUES (99)"),
        QStringLiteral("BEGIN TRANSACTION\r\nCOMMIT\r\nGO"),
        QStringLiteral("chq_p1 $1 ? :a @b"),
        QStringLiteral("ñandú € 😀"),
        QString(""),
        QStringLiteral("  con blancos  "),
        QStringLiteral("barra \\ invertida \\'"),
        QStringLiteral("/* comentario */ ) , ("),
        QStringLiteral("tab\tulador\nlinea\rretorno"),
        QStringLiteral("\\N"),
        QStringLiteral("\\"),
    };
    const QStringList fechas = {QStringLiteral("15/07/2024"), QStringLiteral("29/02/2024 23:59:59"),
                                QString()};
    const QStringList montos = {QStringLiteral("1234.5678"), QStringLiteral("-0.01"), QStringLiteral("0"),
                                QStringLiteral("99999999.9999"), QString()};
    QStringList multi, sola;
    // the rows with NULLs in the same columns: one shape each
    QMap<int, QStringList> porForma;
    for (int i = 0; i < 3 * textos.size(); ++i) {
        for (const char* tabla : {"T_MULTI", "T_SOLA"}) {
            SentenciaInsercion s{QLatin1String(tabla)};
            s.numero(QStringLiteral("ID"), i);
            // a NULL now and then in each column: the same column list, other literals
            if (i % 7 == 3)
                s.valor(QStringLiteral("D"), QStringLiteral("NULL"));
            else
                s.cadena(QStringLiteral("D"), textos[i % textos.size()]);
            const QString& fecha = fechas[i % fechas.size()];
            if (fecha.isEmpty())
                s.valor(QStringLiteral("F"), QStringLiteral("Null"));
            else
                s.cadena(QStringLiteral("F"), fecha);
            const QString& monto = montos[i % montos.size()];
            if (monto.isEmpty())
                s.valor(QStringLiteral("M"), QStringLiteral("NULL"));
            else
                s.numero(QStringLiteral("M"), monto);
            s.numero(QStringLiteral("N"), qint64(i % 2 ? -i : i) * 1000003);
            (tabla == QLatin1String("T_MULTI") ? multi : sola) << s.texto();
        }
        porForma[(i % 7 == 3 ? 1 : 0) + (i % fechas.size() == 2 ? 2 : 0) + (i % montos.size() == 4 ? 4 : 0)]
            << multi.back();
    }
    qint32 n = 0;
    if (partes) {
        QString fallida;
        QVERIFY(porPartes(c, porForma.values(), fallida));
        QVERIFY(fallida.isEmpty());
        QString confirmar = QStringLiteral("COMMIT TRANSACTION");
        c.EjecutaConsultaSQL(confirmar, n);
        QVERIFY(!c.EnTransaccion());
    } else {
        QString lote = enTransaccion(multi) + QStringLiteral("\rCOMMIT TRANSACTION");
        c.EjecutaConsultaSQL(lote, n);
        QCOMPARE(n, multi.size());
    }
    // outside a transaction each statement goes alone
    QString solas = sola.join(u'\r');
    c.EjecutaConsultaSQL(solas, n);

    const QString consulta = QStringLiteral("SELECT ID, D, F, M, N FROM %1 ORDER BY ID");
    const QStringList leidas = filas(c, consulta.arg(QLatin1String("T_MULTI")));
    QCOMPARE(leidas, filas(c, consulta.arg(QLatin1String("T_SOLA"))));
    QCOMPARE(leidas.size(), multi.size());
    QSqlQuery q(c.Base());
    QVERIFY(q.exec(QStringLiteral("SELECT ID, D FROM T_MULTI ORDER BY ID")));
    while (q.next()) {
        const int i = q.value(0).toInt();
        if (i % 7 == 3)
            QVERIFY(q.isNull(1));
        else
            QCOMPARE(q.value(1).toString(), textos[i % textos.size()]);
    }
    QCOMPARE(filas(c, QStringLiteral("SELECT M FROM T_MULTI WHERE ID = 3")),
             filas(c, QStringLiteral("SELECT CAST(99999999.9999 AS DECIMAL(19,4))")));
}

void TstInsercionMultiple::fallas_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QStringList>("sentencias");
    QTest::addColumn<int>("fallida"); // the index of the statement that fails
    QTest::addColumn<int>("nativo");
    QTest::addColumn<int>("porParte"); // statements in each part, 0 for one batch
    auto filasDesde = [](int desde, int cantidad) {
        QStringList r;
        for (int id = desde; id < desde + cantidad; ++id)
            r << fila(id, QStringLiteral("fila %1").arg(id));
        return r;
    };
    for (const QString& m : BasePrueba::Motores()) {
        for (const int porParte : {0, 25}) {
            const char* como = porParte ? "por partes" : "en un lote";
            // T_MULTI holds row 50 before each batch
            QStringList l = filasDesde(100, 60);
            l[40] = fila(50, QStringLiteral("repetida"));
            QTest::addRow("%s %s, choque con una fila guardada", qPrintable(m), como)
                << m << l << 40 << 2627 << porParte;
            l = filasDesde(100, 60);
            l[45] = fila(120, QStringLiteral("repetida en su grupo"));
            QTest::addRow("%s %s, choque dentro del grupo", qPrintable(m), como)
                << m << l << 45 << 2627 << porParte;
            l = filasDesde(100, kFilas + 20);
            l[kFilas + 5] = fila(50, QStringLiteral("repetida en el segundo grupo"));
            QTest::addRow("%s %s, choque en el segundo grupo", qPrintable(m), como)
                << m << l << kFilas + 5 << 2627 << porParte;
            l = filasDesde(100, 10) +
                QStringList{QStringLiteral("UPDATE T_MULTI SET D = 'cambiada' WHERE ID = 50")} +
                filasDesde(200, 10);
            l[15] = fila(105, QStringLiteral("repetida tras otra sentencia"));
            QTest::addRow("%s %s, choque tras otra sentencia", qPrintable(m), como)
                << m << l << 15 << 2627 << porParte;
            l = filasDesde(100, 30);
            l[12] = QStringLiteral("INSERT INTO T_MULTI (ID, D, R) VALUES (112, 'sin referencia', 99)");
            l.insert(13, QStringLiteral("INSERT INTO T_MULTI (ID, D, R) VALUES (113, 'con referencia', 1)"));
            QTest::addRow("%s %s, referencia", qPrintable(m), como) << m << l << 12 << 547 << porParte;
            l = filasDesde(100, 30);
            l[20] = SentenciaInsercion(QStringLiteral("T_MULTI"))
                        .numero(QStringLiteral("ID"), 120)
                        .valor(QStringLiteral("D"), QStringLiteral("NULL"))
                        .texto();
            QTest::addRow("%s %s, valor nulo", qPrintable(m), como) << m << l << 20 << 515 << porParte;
            // a whole part of one shape the table refuses (D may not be NULL): its first row is named
            l = filasDesde(100, 25);
            for (int i = 0; i < 25; ++i)
                l << SentenciaInsercion(QStringLiteral("T_MULTI"))
                         .numero(QStringLiteral("ID"), 200 + i)
                         .valor(QStringLiteral("D"), QStringLiteral("NULL"))
                         .texto();
            QTest::addRow("%s %s, parte de nulos", qPrintable(m), como) << m << l << 25 << 515 << porParte;
            // a text longer than its column: SQLite stores it as it is
            if (m == u"postgresql") {
                l = filasDesde(100, 30);
                l[27] = fila(127, QString(61, u'x'));
                QTest::addRow("%s %s, texto largo", qPrintable(m), como) << m << l << 27 << 8152 << porParte;
            }
        }
    }
}

// A failure inside a run reports the row that failed, with that row's own error: the text keeps
// that statement on, and a rollback leaves nothing of the batch.
void TstInsercionMultiple::fallas() {
    QFETCH(QString, motor);
    QFETCH(QStringList, sentencias);
    QFETCH(int, fallida);
    QFETCH(int, nativo);
    QFETCH(int, porParte);
    DB_Dll c;
    BasePrueba::Abrir(c, motor, false);
    OperadorGuion operador;
    BasePrueba::Ejecutar(c, QStringLiteral("CREATE TABLE T_REF (ID INT PRIMARY KEY)"));
    BasePrueba::Ejecutar(c,
                         QStringLiteral("CREATE TABLE T_MULTI (ID INT PRIMARY KEY, D VARCHAR(60) NOT NULL, "
                                        "R INT REFERENCES T_REF (ID))"));
    BasePrueba::Ejecutar(c, QStringLiteral("INSERT INTO T_REF (ID) VALUES (1)"));
    BasePrueba::Ejecutar(c, fila(50, QStringLiteral("guardada")));
    const QString& sola = sentencias.at(fallida);
    const QStringList antes = filas(c, QStringLiteral("SELECT ID, D, R FROM T_MULTI ORDER BY ID"));

    QString texto;
    if (porParte) {
        QList<QStringList> partes;
        for (int i = 0; i < sentencias.size(); i += porParte)
            partes << sentencias.mid(i, porParte);
        QVERIFY(!porPartes(c, partes, texto));
        // the part that failed, from the failing statement to the end of that part
        const int finParte = (fallida / porParte + 1) * porParte;
        QCOMPARE(texto.size(), sentencias.mid(fallida, finParte - fallida).join(u'\r').size());
    } else {
        texto = enTransaccion(sentencias);
        qint32 n = 0;
        try {
            c.EjecutaConsultaSQL(texto, n);
            QFAIL("el lote no falló");
        } catch (const ErrorVB& e) {
            QCOMPARE(e.Nativo, nativo);
        }
        QCOMPARE(texto.size(), sentencias.mid(fallida).join(u'\r').size());
    }
    QVERIFY2(texto.startsWith(sola), qPrintable(texto.left(200)));
    QCOMPARE(c.Errors().size(), 1);
    const ErrorAdo& e = c.Errors().front();
    QCOMPARE(e.NativeError, nativo);
    QCOMPARE(e.Number, ErroresNativos::NumeroAdo(nativo));
    // the engine's words for that row (SQLite's for a missing reference name no table)
    if ((nativo != 547 || motor == u"postgresql") && nativo != 8152)
        QVERIFY2(e.Description.contains(u"T_MULTI", Qt::CaseInsensitive), qPrintable(e.Description));
    BasePrueba::Ejecutar(c, QStringLiteral("ROLLBACK TRANSACTION"));
    QVERIFY(!c.EnTransaccion());
    QCOMPARE(filas(c, QStringLiteral("SELECT ID, D, R FROM T_MULTI ORDER BY ID")), antes);
    QVERIFY(operador.mostrados.isEmpty());
}

void TstInsercionMultiple::guionConChoque_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<int>("cantidad"); // vouchers of the checkbook
    QTest::addColumn<int>("tomado");   // the number another checkbook holds, 0 for none
    for (const QString& m : BasePrueba::Motores()) {
        // the number the save reaches after its first run of rows
        QTest::addRow("%s", qPrintable(m)) << m << kFilas + 20 << kFilas + 6;
        // a list long enough to go in parts where the engine takes statements ahead
        QTest::addRow("%s en partes", qPrintable(m)) << m << 4500 << 4490;
        QTest::addRow("%s en partes, sin choque", qPrintable(m)) << m << 4500 << 0;
    }
}

// A checkbook save whose voucher far into the list is taken: the error number, an AUX_ERR row
// whose script starts at that voucher, nothing written. Without it, every voucher written once.
void TstInsercionMultiple::guionConChoque() {
    QFETCH(QString, motor);
    QFETCH(int, cantidad);
    QFETCH(int, tomado);
    DB_Dll& c = ConexionPrincipal();
    BasePrueba::Abrir(c, motor);
    OperadorGuion operador;
    BasePrueba::Ejecutar(c, QStringLiteral("DELETE FROM AUX_ERR"));
    auto vale = [](int idBono, int numero) {
        return SentenciaInsercion(QStringLiteral("V_MV_ZEDRA_DETALLE"))
            .numero(QStringLiteral("IDBONO"), idBono)
            .valor(QStringLiteral("IDTIPOBONO"), QStringLiteral("'BONO'"))
            .numero(QStringLiteral("NUMERO"), numero)
            .texto();
    };
    auto chequera = [cantidad](int idBono) {
        return SentenciaInsercion(QStringLiteral("V_MV_ZEDRA"))
            .numero(QStringLiteral("IDBONO"), idBono)
            .valor(QStringLiteral("IDTIPOBONO"), QStringLiteral("'BONO'"))
            .cadena(QStringLiteral("CUENTA"), QStringLiteral("1.1.2.02.0001"))
            .numero(QStringLiteral("DESDE"), 1)
            .numero(QStringLiteral("HASTA"), cantidad)
            .numero(QStringLiteral("UNITARIO"), 25)
            .numero(QStringLiteral("TOTAL"), qint64(25) * cantidad)
            .texto();
    };
    // another checkbook holds that voucher number
    BasePrueba::Ejecutar(c, chequera(8));
    BasePrueba::Ejecutar(c, vale(8, tomado ? tomado : cantidad + 1));
    const QStringList antes = filas(c, QStringLiteral("SELECT IDBONO, NUMERO FROM V_MV_ZEDRA_DETALLE"));

    QStringList lista{QString(), chequera(7)};
    for (int numero = 1; numero <= cantidad; ++numero)
        lista << vale(7, numero);
    const ResultadoScript r = GActualizarDatoScript(lista);
    if (!tomado) {
        QVERIFY2(!r.hayError, qPrintable(r.textoError));
        QVERIFY(!c.EnTransaccion());
        QCOMPARE(filas(c, QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT NUMERO), MIN(NUMERO), MAX(NUMERO) "
                                         "FROM V_MV_ZEDRA_DETALLE WHERE IDBONO = 7")),
                 QStringList{QStringLiteral("%1|%1|1|%1").arg(cantidad)});
        c.Cerrar();
        return;
    }
    QVERIFY(r.hayError);
    QCOMPARE(r.errorNativo, 2627);
    QVERIFY(!c.EnTransaccion());
    QCOMPARE(filas(c, QStringLiteral("SELECT IDBONO, NUMERO FROM V_MV_ZEDRA_DETALLE")), antes);
    QCOMPARE(filas(c, QStringLiteral("SELECT IDBONO FROM V_MV_ZEDRA")), QStringList{"8"});
    QCOMPARE(filas(c, QStringLiteral("SELECT Error FROM AUX_ERR")), QStringList{"2627"});
    Recordset rs;
    QString s = QStringLiteral("SELECT SQL FROM AUX_ERR");
    c.AbrirRecordset(s, rs);
    QVERIFY2(rs.Texto(QStringLiteral("SQL")).startsWith(vale(7, tomado)),
             qPrintable(rs.Texto(QStringLiteral("SQL")).left(200)));
    rs.Close();
    c.Cerrar();
}

// A table that takes one row per statement (a trigger refuses more): the runs that fail go again
// row by row and the batch goes on, every row stored once and the statements after them run.
void TstInsercionMultiple::filasQueSoloEntranDeAUna() {
    if (!BasePrueba::Motores().contains(QStringLiteral("postgresql")))
        QSKIP("sólo PostgreSQL envía varias filas en una sentencia");
    DB_Dll c;
    BasePrueba::Abrir(c, QStringLiteral("postgresql"), false);
    BasePrueba::Ejecutar(c, QStringLiteral("CREATE TABLE T_MULTI (ID INT PRIMARY KEY, D VARCHAR(60))"));
    QSqlQuery q(c.Base());
    QVERIFY(
        q.exec(QStringLiteral("CREATE FUNCTION una_por_vez() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                              "IF (SELECT COUNT(*) FROM nuevas) > 1 THEN RAISE EXCEPTION 'una por vez'; "
                              "END IF; RETURN NULL; END $$")));
    QVERIFY(q.exec(QStringLiteral("CREATE TRIGGER t_multi_una AFTER INSERT ON t_multi REFERENCING NEW TABLE "
                                  "AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION una_por_vez()")));
    QStringList lote;
    const int cantidad = 2 * kFilas + 3;
    for (int id = 1; id <= cantidad; ++id) {
        lote << fila(id, QStringLiteral("a"));
        if (id == kFilas / 2) lote << QStringLiteral("UPDATE T_MULTI SET D = 'b' WHERE ID <= 2");
    }
    lote << QStringLiteral("UPDATE T_MULTI SET D = 'c' WHERE ID = %1").arg(cantidad)
         << QStringLiteral("COMMIT TRANSACTION");
    QString texto = enTransaccion(lote);
    qint32 n = 0;
    c.EjecutaConsultaSQL(texto, n);
    QVERIFY(c.Errors().isEmpty());
    QCOMPARE(n, cantidad + 2 + 1);
    QCOMPARE(filas(c, QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT ID), MAX(ID) FROM T_MULTI")),
             QStringList{QStringLiteral("%1|%1|%1").arg(cantidad)});
    QCOMPARE(filas(c, QStringLiteral("SELECT D, COUNT(*) FROM T_MULTI GROUP BY D ORDER BY D")),
             (QStringList{QStringLiteral("a|%1").arg(cantidad - 3), "b|2", "c|1"}));
}

// Rows for a view that takes INSERTs (a simple view over one table) but no COPY: the COPY is
// refused as it opens, and the rows go as INSERTs inside the same transaction, in a batch and in parts; a row
// that then fails is still the one named.
void TstInsercionMultiple::copiaRechazada() {
    if (!BasePrueba::Motores().contains(QStringLiteral("postgresql")))
        QSKIP("sólo PostgreSQL envía filas de una forma como COPY");
    DB_Dll c;
    BasePrueba::Abrir(c, QStringLiteral("postgresql"), false);
    BasePrueba::Ejecutar(c, QStringLiteral("CREATE TABLE T_MULTI (ID INT PRIMARY KEY, D VARCHAR(60))"));
    QSqlQuery q(c.Base());
    QVERIFY(q.exec(QStringLiteral("CREATE VIEW v_multi AS SELECT id, d FROM t_multi")));
    auto filasVista = [](int desde, int cantidad) {
        QStringList r;
        for (int id = desde; id < desde + cantidad; ++id) {
            SentenciaInsercion s(QStringLiteral("V_MULTI"));
            s.numero(QStringLiteral("ID"), id);
            s.cadena(QStringLiteral("D"), QStringLiteral("vista %1").arg(id));
            r << s.texto();
        }
        return r;
    };
    QString texto = enTransaccion(filasVista(1, 30) << QStringLiteral("COMMIT TRANSACTION"));
    qint32 n = 0;
    c.EjecutaConsultaSQL(texto, n);
    QVERIFY2(c.Errors().isEmpty(), qPrintable(c.Errors().value(0).Description));
    QString fallida;
    QVERIFY(porPartes(c, {filasVista(31, 30), filasVista(61, 30)}, fallida));
    BasePrueba::Ejecutar(c, QStringLiteral("COMMIT TRANSACTION"));
    QCOMPARE(filas(c, QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT ID), MAX(ID) FROM T_MULTI")),
             QStringList{"90|90|90"});

    QStringList repetida = filasVista(100, 20);
    repetida[12] = filasVista(5, 1).front();
    texto = enTransaccion(repetida);
    try {
        c.EjecutaConsultaSQL(texto, n);
        QFAIL("el lote no falló");
    } catch (const ErrorVB& e) {
        QCOMPARE(e.Nativo, 2627);
    }
    QVERIFY2(texto.startsWith(repetida[12]), qPrintable(texto.left(200)));
    BasePrueba::Ejecutar(c, QStringLiteral("ROLLBACK TRANSACTION"));
    QCOMPARE(filas(c, QStringLiteral("SELECT COUNT(*) FROM T_MULTI")), QStringList{"90"});
}

QTEST_GUILESS_MAIN(TstInsercionMultiple)
#include "tst_insercion_multiple.moc"
