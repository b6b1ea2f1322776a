/*
 * Checks the TraductorSqlite and TraductorPostgres translators on plain text and on live engines.
 * textos and rechazos run default-constructed translators on fixed inputs, expecting either exact
 * output or an ErrorVB whose Description contains a given fragment. catalogo sends every statement
 * from LeerCatalogo through a DB_Dll connection. The paging checks fill T_PAGINAS, write the
 * TOP/NOT IN idiom with pagina, translate it with recognition on or off through traductorDe, and
 * compare the row lists that filas reads back. literalTrasPalabra sends translated text straight
 * to the engine to make sure a crafted literal cannot run a DELETE.
 */
#include "BasePrueba.h"
#include "CatalogoSentencias.h"
#include "DB_Dll.h"
#include "OperadorGuion.h"
#include "Recordset.h"
#include "TraductorPostgres.h"
#include "TraductorSqlite.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

// The SQLite and PostgreSQL translators: exact texts for each construct, the
// constructs they refuse, every fixed statement of the program run on the real
// engines, and the grid's paging idiom against its literal translation.
class TstTraductor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textos_data();
    void textos();
    void rechazos_data();
    void rechazos();
    void catalogo_data() { BasePrueba::FilasPorMotor(); }
    void catalogo();
    void paginacionEquivalente_data() { BasePrueba::FilasPorMotor(); }
    void paginacionEquivalente();
    void paginacionConEmpatesEsEstable_data() { BasePrueba::FilasPorMotor(); }
    void paginacionConEmpatesEsEstable();
    void literalTrasPalabra_data() { BasePrueba::FilasPorMotor(); }
    void literalTrasPalabra();
    void cleanupTestCase() { BasePrueba::Limpiar(); }
};

void TstTraductor::textos_data() {
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("sqlite");
    QTest::addColumn<QString>("postgres");
    // TOP n becomes LIMIT n at the end of the statement, and the with(nolock) hint disappears
    // together with its extra space.
    QTest::newRow("top y nolock") << "SELECT TOP 1 * FROM ta_usuarios with(nolock)  WHERE nombre = 'ANA'"
                                  << "SELECT * FROM ta_usuarios WHERE nombre = 'ANA' LIMIT 1"
                                  << "SELECT * FROM ta_usuarios WHERE nombre = 'ANA' LIMIT 1";
    QTest::newRow("top en subconsulta")
        << "SELECT a FROM t WHERE b IN (SELECT TOP 3 b FROM u ORDER BY c DESC)"
        << "SELECT a FROM t WHERE b IN (SELECT b FROM u ORDER BY c DESC LIMIT 3)"
        << "SELECT a FROM t WHERE b IN (SELECT b FROM u ORDER BY c DESC LIMIT 3)";
    // Brackets become double quotes; PostgreSQL also lower-cases the quoted name, so [NUMERO
    // ASIENTO] turns into "numero asiento", while the unbracketed table name stays as written.
    QTest::newRow("corchetes") << "SELECT [NUMERO ASIENTO], [Debe-Haber] FROM MV_ASIENTOS"
                               << "SELECT \"NUMERO ASIENTO\", \"Debe-Haber\" FROM MV_ASIENTOS"
                               << "SELECT \"numero asiento\", \"debe-haber\" FROM MV_ASIENTOS";
    // LEN becomes LENGTH(RTRIM(...)) on both engines, so trailing spaces are not counted;
    // PostgreSQL also casts the string-function arguments to TEXT.
    QTest::newRow("isnull len substring")
        << "SELECT ISNULL(a,''), LEN(b), SUBSTRING(c,1,4) FROM t"
        << "SELECT COALESCE(a, ''), LENGTH(RTRIM(b)), SUBSTR(c, 1, 4) FROM t"
        << "SELECT COALESCE(a, ''), LENGTH(RTRIM(CAST(b AS TEXT))), SUBSTR(CAST(c AS TEXT), 1, 4) FROM t";
    // The argument order flips: CHARINDEX takes the searched text second, INSTR and STRPOS take it
    // first.
    QTest::newRow("charindex") << "SELECT CHARINDEX('-', codigo) FROM t"
                               << "SELECT INSTR(codigo, '-') FROM t"
                               << "SELECT STRPOS(CAST(codigo AS TEXT), '-') FROM t";
    QTest::newRow("convert int")
        << "SELECT TOP 1 CONVERT(INT,hasta) AS numero FROM V_MV_ZEDRA ORDER BY hasta DESC"
        << "SELECT CAST(hasta AS INTEGER) AS numero FROM V_MV_ZEDRA ORDER BY hasta DESC LIMIT 1"
        << "SELECT CAST(hasta AS INTEGER) AS numero FROM V_MV_ZEDRA ORDER BY hasta DESC LIMIT 1";
    // Style 103 maps to day/month/four-digit-year formatting on each engine.
    QTest::newRow("convert fecha 103") << "SELECT CONVERT(NVARCHAR,FECHA,103) FROM t"
                                       << "SELECT STRFTIME('%d/%m/%Y', FECHA) FROM t"
                                       << "SELECT TO_CHAR(FECHA, 'DD/MM/YYYY') FROM t";
    // SQLite rounds a REAL to the 2 decimals of decimal(10,2); PostgreSQL casts to NUMERIC(10,2),
    // and its lower-casing turns [TOTAL] into total both as column and as alias.
    QTest::newRow("convert decimal") << "SELECT CONVERT(decimal(10,2),[TOTAL]) AS [TOTAL] FROM t"
                                     << "SELECT ROUND(CAST(\"TOTAL\" AS REAL), 2) AS \"TOTAL\" FROM t"
                                     << "SELECT CAST(total AS NUMERIC(10,2)) AS total FROM t";
    QTest::newRow("getdate") << "select  getDate() as fecha"
                             << "select DATETIME('now', 'localtime') as fecha"
                             << "select LOCALTIMESTAMP(3) as fecha";
    // A + next to a string literal or a text CONVERT becomes ||, and CONVERT to nvarchar becomes a
    // cast to TEXT.
    QTest::newRow("concatenacion") << "UPDATE t SET Detalle = 'Anulado ***' + Detalle + ' Importe: ' +  "
                                      "Convert(nvarchar,cabimporte) WHERE x = 1"
                                   << "UPDATE t SET Detalle = 'Anulado ***' || Detalle || ' Importe: ' || "
                                      "CAST(cabimporte AS TEXT) WHERE x = 1"
                                   << "UPDATE t SET Detalle = 'Anulado ***' || Detalle || ' Importe: ' || "
                                      "CAST(cabimporte AS TEXT) WHERE x = 1";
    // A + between columns or numbers stays arithmetic; only f + 'x', which touches a literal,
    // becomes ||.
    QTest::newRow("suma no es texto") << "UPDATE t SET a = a + 1, b = (c + d) * 2 WHERE e = f + 'x'"
                                      << "UPDATE t SET a = a + 1, b = (c + d) * 2 WHERE e = f || 'x'"
                                      << "UPDATE t SET a = a + 1, b = (c + d) * 2 WHERE e = f || 'x'";
    QTest::newRow("delete sin from") << "DELETE V_MV_CTROL_CPTE WHERE TC = 'FC'"
                                     << "DELETE FROM V_MV_CTROL_CPTE WHERE TC = 'FC'"
                                     << "DELETE FROM V_MV_CTROL_CPTE WHERE TC = 'FC'";
    // SQLite rewrites day/month literals as ISO text: '05/01/2024' becomes '2024-01-05 00:00:00'
    // and '31/12/24 10:30' becomes '2024-12-31 10:30:00'; PostgreSQL leaves them as they are.
    QTest::newRow("fecha literal")
        << "SELECT * FROM t WHERE f >= '05/01/2024' AND g < '31/12/24 10:30'"
        << "SELECT * FROM t WHERE f >= '2024-01-05 00:00:00' AND g < '2024-12-31 10:30:00'"
        << "SELECT * FROM t WHERE f >= '05/01/2024' AND g < '31/12/24 10:30'";
    // 31/02 is not a real date, so the literal stays unchanged, and the doubled quote inside
    // 'N''a' survives.
    QTest::newRow("no es fecha") << "SELECT * FROM t WHERE a = '31/02/2024' OR b = 'N''a'"
                                 << "SELECT * FROM t WHERE a = '31/02/2024' OR b = 'N''a'"
                                 << "SELECT * FROM t WHERE a = '31/02/2024' OR b = 'N''a'";
    QTest::newRow("palabra en literal") << "INSERT INTO t (a) VALUES ('SELECT TOP 5 DROP IT + GETDATE()')"
                                        << "INSERT INTO t (a) VALUES ('SELECT TOP 5 DROP IT + GETDATE()')"
                                        << "INSERT INTO t (a) VALUES ('SELECT TOP 5 DROP IT + GETDATE()')";
    // Besides the cast, PostgreSQL turns LIKE into ILIKE.
    QTest::newRow("like") << "SELECT * FROM t WHERE CONVERT(NVARCHAR,[Cuenta]) LIKE '%1.1%'"
                          << "SELECT * FROM t WHERE CAST(\"Cuenta\" AS TEXT) LIKE '%1.1%'"
                          << "SELECT * FROM t WHERE CAST(cuenta AS TEXT) ILIKE '%1.1%'";
    // The dbo. schema prefix and the N before a literal are dropped on both engines.
    QTest::newRow("dbo y n literal") << "SELECT * FROM dbo.V_TA_FAMILIAS WHERE a = N'ñandú'"
                                     << "SELECT * FROM V_TA_FAMILIAS WHERE a = 'ñandú'"
                                     << "SELECT * FROM V_TA_FAMILIAS WHERE a = 'ñandú'";
    // The date is first cut to the day, then moved by -3: SQLite appends the modifier '-3 days',
    // and PostgreSQL adds -3 times INTERVAL '1 day'.
    QTest::newRow("dateadd")
        << "SELECT DATEADD(DAY, -3, CONVERT(DATE, GETDATE()))"
        << "SELECT DATETIME(DATETIME(DATE(DATETIME('now', 'localtime'))), CAST((-3) AS TEXT) || ' days')"
        << "SELECT (CAST(CAST(LOCALTIMESTAMP(3) AS DATE) AS TIMESTAMP) + (-3) * INTERVAL '1 day')";
    // TOP PERCENT becomes a LIMIT subquery over the same FROM and WHERE that rounds up by adding
    // 99 before dividing: 205 rows give (2050 + 99) / 100 = 21.
    QTest::newRow("top percent") << "SELECT TOP 10 PERCENT a FROM t WHERE b = 1 ORDER BY a"
                                 << "SELECT a FROM t WHERE b = 1 ORDER BY a LIMIT (SELECT CAST((COUNT(*) * "
                                    "10 + 99) / 100 AS INTEGER) FROM t WHERE b = 1)"
                                 << "SELECT a FROM t WHERE b = 1 ORDER BY a LIMIT (SELECT CAST((COUNT(*) * "
                                    "10 + 99) / 100 AS INTEGER) FROM t WHERE b = 1)";
    // The idiom reads as page size 15 after skipping 30. SQLite writes LIMIT 15 OFFSET 30 and
    // appends ID to ORDER BY as a tie-breaker; PostgreSQL selects the page IDs with OFFSET inside
    // an IN subquery and orders and limits again outside.
    QTest::newRow("paginacion")
        << "SELECT a FROM (SELECT TOP 15 *  FROM t WHERE ID NOT IN (SELECT TOP 30 ID FROM t where x=0  order "
           "by b ) and x=0 order by b ) AS Paginacion"
        << "SELECT a FROM (SELECT * FROM t WHERE x=0 ORDER BY b, ID LIMIT 15 OFFSET 30) AS Paginacion"
        << "SELECT a FROM (SELECT * FROM t WHERE ID IN (SELECT ID FROM t WHERE x=0 ORDER BY b, ID LIMIT 15 "
           "OFFSET 30) ORDER BY b, ID LIMIT 15) AS Paginacion";
    // The E stuck to the literal is split off by a space, so PostgreSQL cannot read it as an
    // escape-string prefix, under which the backslash would change where the literal ends.
    QTest::newRow("palabra pegada a un literal") << "SELECT a FROM t WHERE a = E'\\' ' OR 1=1 /*' */"
                                                 << "SELECT a FROM t WHERE a = E '\\' ' OR 1=1 /*' */"
                                                 << "SELECT a FROM t WHERE a = E '\\' ' OR 1=1 /*' */";
    // With no ORDER BY in the idiom, ID alone supplies the order.
    QTest::newRow("paginacion sin orden")
        << "SELECT TOP 5 *  FROM t WHERE ID NOT IN (SELECT TOP 10 ID FROM t  )"
        << "SELECT * FROM t ORDER BY ID LIMIT 5 OFFSET 10"
        << "SELECT * FROM t WHERE ID IN (SELECT ID FROM t ORDER BY ID LIMIT 5 OFFSET 10) ORDER BY ID LIMIT 5";
    // The inner filter x=1 differs from the outer x=2, so the idiom is not recognized and each TOP
    // becomes a LIMIT in place.
    QTest::newRow("paginacion con filtros distintos no es el modismo")
        << "SELECT TOP 5 * FROM t WHERE ID NOT IN (SELECT TOP 10 ID FROM t WHERE x=1) AND x=2"
        << "SELECT * FROM t WHERE ID NOT IN (SELECT ID FROM t WHERE x=1 LIMIT 10) AND x=2 LIMIT 5"
        << "SELECT * FROM t WHERE ID NOT IN (SELECT ID FROM t WHERE x=1 LIMIT 10) AND x=2 LIMIT 5";
}

// Default-constructed translators recognize the paging idiom, as the paginacion rows expect.
void TstTraductor::textos() {
    QFETCH(QString, entrada);
    QFETCH(QString, sqlite);
    QFETCH(QString, postgres);
    QCOMPARE(TraductorSqlite().Traducir(entrada), sqlite);
    QCOMPARE(TraductorPostgres().Traducir(entrada), postgres);
}

void TstTraductor::rechazos_data() {
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("nombra");
    QTest::newRow("literal sin cerrar") << "SELECT * FROM t WHERE a = 'abc"
                                        << "sin cerrar";
    // Blank text and text holding only a comment are both reported as empty.
    QTest::newRow("vacia") << "   "
                           << "vacía";
    QTest::newRow("solo comentario") << "-- nada"
                                     << "vacía";
    QTest::newRow("funcion desconocida") << "SELECT NEWID() FROM t"
                                         << "NEWID";
    QTest::newRow("variable") << "SELECT @@IDENTITY"
                              << "@@IDENTITY";
    QTest::newRow("if exists") << "IF EXISTS (SELECT 1 FROM t) DELETE t"
                               << "IF";
    QTest::newRow("select into") << "SELECT * INTO copia FROM t"
                                 << "SELECT INTO";
    // Text holding two statements is refused as a whole.
    QTest::newRow("dos sentencias") << "DELETE t WHERE a=1; DROP TABLE u"
                                    << "varias sentencias";
    QTest::newRow("estilo desconocido") << "SELECT CONVERT(NVARCHAR, f, 999) FROM t"
                                        << "999";
    QTest::newRow("top with ties") << "SELECT TOP 5 WITH TIES a FROM t ORDER BY a"
                                   << "WITH TIES";
    QTest::newRow("parentesis") << "SELECT (a FROM t"
                                << "paréntesis";
    QTest::newRow("tipo con literal") << "CREATE TABLE x (a DECIMAL(10, 'x'))"
                                      << "DECIMAL con 'x'";
    QTest::newRow("nombre con $ al comienzo") << "SELECT a FROM t WHERE a = $$ 'x' $$"
                                              << "$$";
}

void TstTraductor::rechazos() {
    QFETCH(QString, entrada);
    QFETCH(QString, nombra);
    // Each translator is owned by a unique_ptr for one pass, so it is deleted when its iteration
    // ends.
    for (const TraductorLexico* t :
         std::initializer_list<const TraductorLexico*>{new TraductorSqlite, new TraductorPostgres}) {
        std::unique_ptr<const TraductorLexico> propio(t);
        try {
            const QString r = t->Traducir(entrada);
            // Any successful translation counts as a failure, and the message shows what was
            // produced.
            QFAIL(qPrintable(QStringLiteral("tradujo: %1").arg(r)));
        } catch (const ErrorVB& e) {
            QVERIFY2(e.Description.contains(nombra), qPrintable(e.Description));
        }
    }
}

// Every fixed statement of the program runs on the real engine over the demo
// data, as an administrator and, for the reads, through the synonyms of a user who is not one.
void TstTraductor::catalogo() {
    QFETCH(QString, motor);
    const auto catalogo = LeerCatalogo();
    // A catalog of more than 50 statements is required, so an empty or short read cannot pass by
    // running nothing.
    QVERIFY(catalogo.size() > 50);
    DB_Dll c;
    BasePrueba::Abrir(c, motor);
    OperadorGuion operador;
    for (const SentenciaFija& s : catalogo) {
        // Reads are found by a leading "select" in any case; only they run a second time with
        // gEsAdmin false, and writes run once as administrator.
        const bool lectura = s.texto.startsWith(QLatin1String("select"), Qt::CaseInsensitive);
        for (const bool admin : {true, false}) {
            if (!admin && !lectura) continue;
            c.gEsAdmin = admin;
            QString texto = s.texto;
            if (lectura) {
                Recordset rs;
                c.AbrirRecordset(texto, rs);
                // Nothing may reach mostrados during the read; when something does, the message
                // shows the last text collected.
                QVERIFY2(
                    operador.mostrados.isEmpty(),
                    qPrintable(s.nombre + QStringLiteral(": ") +
                               (operador.mostrados.isEmpty() ? QString() : operador.mostrados.back().texto)));
                QVERIFY2(rs.State() == Recordset::adStateOpen, qPrintable(s.nombre));
                // A negative filas value means the row count of that statement is not checked.
                if (s.filas >= 0)
                    QVERIFY2(rs.RecordCount() == s.filas,
                             qPrintable(QStringLiteral("%1: %2 filas").arg(s.nombre).arg(rs.RecordCount())));
            } else {
                qint32 n = 0;
                try {
                    c.EjecutaConsultaSQL(texto, n);
                } catch (const ErrorVB& e) {
                    // The failure message includes the translated text from c.Traducir, so the
                    // engine error can be matched to what was actually sent.
                    QFAIL(qPrintable(
                        QStringLiteral("%1: %2\n%3").arg(s.nombre, e.Description, c.Traducir(s.texto))));
                }
            }
        }
    }
    c.gEsAdmin = true;
}

namespace {

// IDs come from (i * 37) % 1009: 1009 is prime, so for up to 1008 rows they are distinct and not
// in insert order (i = 28 gives 27). GRUPO takes 4 values, so ordering by it has ties, and ORDEN =
// filas - i is distinct and runs backwards.
void crearTablaPaginas(DB_Dll& c, int filas) {
    QSqlQuery q(c.Base());
    QVERIFY(q.exec(
        QStringLiteral("CREATE TABLE T_PAGINAS (ID INTEGER PRIMARY KEY, GRUPO INTEGER, ORDEN INTEGER)")));
    QVERIFY(c.Base().transaction());
    for (int i = 1; i <= filas; ++i)
        QVERIFY(q.exec(QStringLiteral("INSERT INTO T_PAGINAS VALUES (%1, %2, %3)")
                           .arg((i * 37) % 1009)
                           .arg(i % 4)
                           .arg(filas - i)));
    QVERIFY(c.Base().commit());
}

// Returns the first column of each row as text; a failed query only logs a warning and returns an
// empty list, so a mismatch appears in the caller's QCOMPARE.
QStringList filas(DB_Dll& c, const QString& sentencia) {
    QSqlQuery q(c.Base());
    if (!q.exec(sentencia)) qWarning() << q.lastError().text() << sentencia;
    QStringList r;
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// The translators are function-local statics shared by every call: s1 and p1 keep recognition of
// the idiom, while s2 and p2 have it switched off each time. The static_cast gives both branches
// of the conditional the same type.
const TraductorLexico& traductorDe(const QString& motor, bool modismo) {
    static TraductorSqlite s1, s2;
    static TraductorPostgres p1, p2;
    s2.reconocerPaginacion = p2.reconocerPaginacion = false;
    if (motor == u"sqlite") return modismo ? static_cast<const TraductorLexico&>(s1) : s2;
    return modismo ? static_cast<const TraductorLexico&>(p1) : p2;
}

// Builds the grid's idiom: the TOP n rows whose ID is not among the first salto IDs under the same
// filter and order. The order fills %4 twice, and the filter appears as a WHERE inside and an AND
// outside; with salto 0 the inner TOP 0 excludes nothing.
QString pagina(int n, int salto, const QString& filtro, const QString& orden) {
    const QString donde = filtro.isEmpty() ? QString() : QStringLiteral(" where ") + filtro;
    return QStringLiteral("SELECT ID FROM (SELECT TOP %1 *  FROM T_PAGINAS WHERE ID NOT IN (SELECT TOP %2 ID "
                          "FROM T_PAGINAS %3 %4) %5 %4) AS Paginacion")
        .arg(n)
        .arg(salto)
        .arg(donde, orden, filtro.isEmpty() ? QString() : QStringLiteral(" and ") + filtro);
}

} // namespace

void TstTraductor::paginacionEquivalente() {
    QFETCH(QString, motor);
    DB_Dll c;
    BasePrueba::Abrir(c, motor, false);
    crearTablaPaginas(c, 203);
    struct Caso {
        QString filtro, orden;
    };
    // No filter over the distinct ORDEN, a filter with a descending order, and a filter ordered by
    // the key itself.
    const Caso casos[] = {{QString(), QStringLiteral("order by ORDEN")},
                          {QStringLiteral("GRUPO <> 2"), QStringLiteral("order by ORDEN DESC")},
                          {QStringLiteral("GRUPO = 1"), QStringLiteral("order by ID")}};
    for (const Caso& k : casos) {
        for (int tam : {15, 50}) {
            QStringList todas;
            // Pages run while the offset is under 220, past the 203 rows: 15 pages of 15 (offsets
            // 0 to 210) or 5 of 50 (offsets 0 to 200), so the last pages come back short or empty.
            for (int p = 0; p * tam < 220; ++p) {
                const QString s = pagina(tam, p * tam, k.filtro, k.orden);
                const QString modismo = traductorDe(motor, true).Traducir(s);
                const QString literal = traductorDe(motor, false).Traducir(s);
                // Each side must really take its own path: OFFSET appears only when the idiom is
                // recognized, NOT IN only in the literal translation.
                QVERIFY2(modismo.contains(QLatin1String("OFFSET")), qPrintable(modismo));
                QVERIFY2(literal.contains(QLatin1String("NOT IN")), qPrintable(literal));
                const QStringList a = filas(c, modismo), b = filas(c, literal);
                // Both translations must return the same IDs in the same order, page by page.
                QCOMPARE(a, b);
                todas += a;
            }
            const QString cuantas = k.filtro.isEmpty()
                                        ? QStringLiteral("SELECT COUNT(*) FROM T_PAGINAS")
                                        : QStringLiteral("SELECT COUNT(*) FROM T_PAGINAS WHERE ") + k.filtro;
            // Together the pages must hold as many rows as the filter matches in the whole table.
            QCOMPARE(todas.size(), filas(c, cuantas).value(0).toInt());
        }
    }
}

// Ordered by a column with ties, the pages still hold every row exactly once.
void TstTraductor::paginacionConEmpatesEsEstable() {
    QFETCH(QString, motor);
    DB_Dll c;
    BasePrueba::Abrir(c, motor, false);
    crearTablaPaginas(c, 97);
    QStringList todas;
    // Ten pages of 10 reach past the 97 rows; with only 4 GRUPO values, the ID the translation
    // appends to ORDER BY is what settles the order inside each group.
    for (int p = 0; p < 10; ++p)
        todas += filas(c, traductorDe(motor, true)
                              .Traducir(pagina(10, p * 10, QString(), QStringLiteral("order by GRUPO"))));
    QCOMPARE(todas.size(), 97);
    todas.removeDuplicates();
    QCOMPARE(todas.size(), 97);
}

// Outside text the canonical lexer keeps inside a literal stays inside it on the engine (or
// the statement is refused): a word touching the literal (PostgreSQL's E'...') or a dollar
// quote must not end it elsewhere and run the rest.
void TstTraductor::literalTrasPalabra() {
    QFETCH(QString, motor);
    DB_Dll c;
    BasePrueba::Abrir(c, motor, false);
    QSqlQuery q(c.Base());
    QVERIFY(q.exec(QStringLiteral("CREATE TABLE T_PALABRA (A VARCHAR(10))")));
    QVERIFY(q.exec(QStringLiteral("INSERT INTO T_PALABRA VALUES ('x')")));
    // If a literal ended early on the engine, this tail would run a DELETE on T_PALABRA.
    const QString cola = QStringLiteral("); DELETE FROM T_PALABRA; SELECT 1 WHERE (1=1 /*' */");
    // Two openings: a word stuck to a literal, and a dollar quote.
    for (const QString& apertura : {QStringLiteral("E'\\' '"), QStringLiteral("$$'$$")}) {
        QString sentencia;
        try {
            sentencia =
                traductorDe(motor, true)
                    .Traducir(QStringLiteral("SELECT A FROM T_PALABRA WHERE (A = ") + apertura + cola + u')');
        } catch (const ErrorVB&) {
            continue; // refused is as good as kept
        }
        // The translated statement must either fail on the engine or return no row, since the only
        // stored value is 'x'.
        QVERIFY2(!q.exec(sentencia) || !q.next(), qPrintable(sentencia));
        // The single 'x' row is still there, so the DELETE in the tail never ran.
        QCOMPARE(filas(c, QStringLiteral("SELECT A FROM T_PALABRA")), QStringList{QStringLiteral("x")});
    }
}

QTEST_GUILESS_MAIN(TstTraductor)
#include "tst_traductor.moc"
