/*
 * Checks schema creation and upgrades against each engine by comparing a database's catalogue and
 * data with those of a freshly created one. The fixtures take a new database back to an older
 * version: they drop the indexes, tables or column that later steps add, then rewrite
 * TA_VERSION_ESQUEMA. aVersion1 builds on aVersion2, which builds on aVersion3, so each older
 * state includes every later removal. describir renders a schema as sorted text lines in one
 * shared format for SQLite and PostgreSQL, and filas snapshots table rows before and after an
 * upgrade. The last test reads the SQL Server script through LexicoSql tokens instead of running
 * it.
 */
#include "ActualizacionesEsquema.h"
#include "BasePrueba.h"
#include "CreadorBase.h"
#include "DB_Dll.h"
#include "LexicoSql.h"
#include "OperadorGuion.h"
#include "TransaccionAcotada.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

// The schema's versions on real engines: an older database is upgraded step by step and
// ends as a new one, a step is harmless when run again and undone when it fails, a newer
// database is refused, and the three schema files describe the same tables.
class TstEsquema : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each _data slot runs before the test of the same name, and FilasPorMotor supplies the
    // per-engine rows that the test body reads with QFETCH(QString, motor).
    void nuevaEnLaVersionDelPrograma_data() { BasePrueba::FilasPorMotor(); }
    void nuevaEnLaVersionDelPrograma();
    // Has its own rows: two per engine, with and without the ClaveHash column.
    void actualizarDesdeVersion1_data();
    void actualizarDesdeVersion1();
    void actualizarDesdeVersion2_data() { BasePrueba::FilasPorMotor(); }
    void actualizarDesdeVersion2();
    void actualizarDesdeVersion3_data() { BasePrueba::FilasPorMotor(); }
    void actualizarDesdeVersion3();
    void pasoFallidoSeDeshace_data() { BasePrueba::FilasPorMotor(); }
    void pasoFallidoSeDeshace();
    // Has its own rows: three ways out of the transaction's scope for each engine.
    void transaccionAcotada_data();
    void transaccionAcotada();
    void versionMasNuevaRehusada_data() { BasePrueba::FilasPorMotor(); }
    void versionMasNuevaRehusada();
    // Uses no database: its rows are only version numbers and expected message fragments.
    void avisoDeVersion_data();
    void avisoDeVersion();
    // Has no data slot: the test opens both engines itself and skips when PostgreSQL is not
    // available.
    void sqliteYPostgresIguales();
    void sqlServerDeclaraLasMismasTablas();
    // Runs once, after the last test of the class.
    void cleanupTestCase() { BasePrueba::Limpiar(); }
};

namespace {

// A fixture statement sent as it is; a failure ends the test run with the engine's words.
void sql(DB_Dll& c, const QString& sentencia) {
    QSqlQuery q(c.Base());
    // qFatal ends the whole process, not just the current test, so no assertion ever runs against
    // a half-built fixture.
    if (!q.exec(sentencia)) qFatal("%s: %s", qPrintable(sentencia), qPrintable(q.lastError().text()));
}

// Returns the first column of each row as text, in the order the engine gives it; a failing query
// is fatal. For example, "SELECT COUNT(*) …" yields a one-element list such as {"1"}.
QStringList columnaDe(DB_Dll& c, const QString& sentencia) {
    QSqlQuery q(c.Base());
    if (!q.exec(sentencia)) qFatal("%s: %s", qPrintable(sentencia), qPrintable(q.lastError().text()));
    QStringList r;
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// Every row of the table as text, sorted; the columns are the ones given, or all of them
// (and then they are returned).
QStringList filas(DB_Dll& c, const QString& tabla, QStringList& columnas) {
    // Callers keep `columnas` between calls. The first call fills it, so a later call after an
    // upgrade selects the same columns, and a column the upgrade adds, such as ClaveHash, does not
    // change the row text.
    QSqlQuery q(c.Base());
    const QString lista =
        columnas.isEmpty() ? QStringLiteral("*") : u'"' + columnas.join(QStringLiteral("\", \"")) + u'"';
    if (!q.exec(QStringLiteral("SELECT %1 FROM %2").arg(lista, tabla)))
        qFatal("%s: %s", qPrintable(tabla), qPrintable(q.lastError().text()));
    if (columnas.isEmpty())
        for (int i = 0; i < q.record().count(); ++i)
            columnas << q.record().fieldName(i);
    QStringList r;
    while (q.next()) {
        QStringList fila;
        for (int i = 0; i < q.record().count(); ++i)
            fila << (q.value(i).isNull() ? QStringLiteral("<nulo>") : q.value(i).toString());
        r << fila.join(u'|');
    }
    // The SELECT has no ORDER BY, so the rows are sorted here to make two snapshots comparable.
    r.sort();
    return r;
}

// The catalogue's word for a name, compared without regard to case.
QString n(const QVariant& v) {
    // Trimming and lowering hides differences in how each engine's catalogue spells and cases
    // names and types.
    return v.toString().trimmed().toLower();
}

// The schema as the engine's catalogue tells it, one sorted line per table, view, key and
// index. With `tipos` the columns carry their type, nullability and default: two
// databases of one engine compare whole; across engines only the names compare.
QStringList describirSqlite(DB_Dll& c, bool tipos) {
    QStringList r;
    QSqlQuery objetos(c.Base());
    // Internal objects whose names start with sqlite_ are left out because a freshly created
    // database and an upgraded one may differ in them.
    objetos.exec(QStringLiteral("SELECT type, name FROM sqlite_master WHERE type IN ('table', 'view') AND "
                                "name NOT LIKE 'sqlite_%'"));
    while (objetos.next()) {
        const QString tabla = objetos.value(1).toString();
        if (objetos.value(0).toString() == u"view") {
            r << QStringLiteral("vista ") + n(tabla);
            continue;
        }
        QStringList columnas;
        QMap<int, QString> clave;
        QSqlQuery q(c.Base());
        // table_info rows are (cid, name, type, notnull, dflt_value, pk). The pk value is the
        // column's 1-based position in the primary key, or 0 outside it.
        q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(tabla));
        while (q.next()) {
            QString col = n(q.value(1));
            if (tipos)
                col += QStringLiteral(" %1 %2 %3")
                           .arg(n(q.value(2)), q.value(3).toInt() ? QStringLiteral("not null") : QString(),
                                q.value(4).toString());
            columnas << col;
            // Keyed by key position, so values() lists the key in key order. For example, pk 2 →
            // "b" and pk 1 → "a" gives "a, b" whatever order the columns were declared in.
            if (q.value(5).toInt() > 0) clave.insert(q.value(5).toInt(), n(q.value(1)));
        }
        r << QStringLiteral("tabla %1: %2").arg(n(tabla), columnas.join(QStringLiteral(", ")));
        if (!clave.isEmpty())
            r << QStringLiteral("clave %1: %2").arg(n(tabla), clave.values().join(QStringLiteral(", ")));
        // index_list rows are (seq, name, unique, origin, partial), where origin is "pk" for the
        // primary key, "u" for a UNIQUE constraint and "c" for CREATE INDEX.
        q.exec(QStringLiteral("PRAGMA index_list(\"%1\")").arg(tabla));
        struct Indice {
            QString nombre, origen;
            bool unico, parcial;
        };
        // The indexes are collected first because `q` is reused for index_xinfo inside the loop,
        // and executing it again would discard the rest of index_list.
        QList<Indice> indices;
        while (q.next())
            indices << Indice{q.value(1).toString(), q.value(3).toString(), q.value(2).toInt() != 0,
                              q.value(4).toInt() != 0};
        for (const Indice& i : indices) {
            if (i.origen == u"pk") continue; // the key's line says it
            QStringList cols;
            // index_xinfo also says which columns go descending; its extra rows (key 0) are not columns
            q.exec(QStringLiteral("PRAGMA index_xinfo(\"%1\")").arg(i.nombre));
            // index_xinfo rows are (seqno, cid, name, desc, coll, key). Column 5 tells key columns
            // from extra rows, and column 3 marks a descending column.
            while (q.next())
                if (q.value(5).toInt() != 0)
                    cols << n(q.value(2)) + (q.value(3).toInt() != 0 ? QStringLiteral(" desc") : QString());
            // UNIQUE constraints are written as "única" lines, which is how describirPostgres
            // writes its UNIQUE constraints, so the two engines' lines can match.
            if (i.origen == u"u")
                r << QStringLiteral("única %1: %2").arg(n(tabla), cols.join(QStringLiteral(", ")));
            else
                r << QStringLiteral("índice %1 en %2%3: %4%5")
                         .arg(n(i.nombre), n(tabla), i.unico ? QStringLiteral(" único") : QString(),
                              cols.join(QStringLiteral(", ")),
                              i.parcial ? QStringLiteral(" parcial") : QString());
        }
    }
    // Each engine's catalogue lists objects in its own order, so the lines are sorted to make
    // comparison independent of it.
    r.sort();
    return r;
}

// Builds the same kinds of lines as describirSqlite from information_schema and pg_indexes,
// limited to the public schema.
QStringList describirPostgres(DB_Dll& c, bool tipos) {
    QStringList r;
    QSqlQuery objetos(c.Base());
    objetos.exec(QStringLiteral("SELECT table_type, table_name FROM information_schema.tables WHERE "
                                "table_schema = 'public'"));
    QStringList tablas;
    while (objetos.next()) {
        // information_schema gives "VIEW" for views; every other table_type is treated as a table
        // and described column by column.
        if (objetos.value(0).toString() == u"VIEW")
            r << QStringLiteral("vista ") + n(objetos.value(1));
        else
            tablas << objetos.value(1).toString();
    }
    for (const QString& tabla : tablas) {
        QStringList columnas;
        QSqlQuery q(c.Base());
        q.prepare(
            QStringLiteral("SELECT column_name, data_type, character_maximum_length, numeric_precision, "
                           "numeric_scale, is_nullable, column_default FROM information_schema.columns "
                           "WHERE table_schema = 'public' AND table_name = ? ORDER BY ordinal_position"));
        q.addBindValue(tabla);
        q.exec();
        while (q.next()) {
            QString col = n(q.value(0));
            if (tipos)
                col += QStringLiteral(" %1(%2,%3,%4) %5 %6")
                           .arg(n(q.value(1)), q.value(2).toString(), q.value(3).toString(),
                                q.value(4).toString(),
                                q.value(5).toString() == u"NO" ? QStringLiteral("not null") : QString(),
                                q.value(6).toString());
            columnas << col;
        }
        r << QStringLiteral("tabla %1: %2").arg(n(tabla), columnas.join(QStringLiteral(", ")));
    }
    // keys: the columns of each primary and unique constraint in their order
    QSqlQuery q(c.Base());
    // Joining constraints to their key columns and ordering by constraint name, then ordinal, lets
    // each row append one column to its constraint in key order.
    q.exec(QStringLiteral(
        "SELECT t.constraint_type, t.table_name, t.constraint_name, k.column_name FROM "
        "information_schema.table_constraints t JOIN information_schema.key_column_usage k ON "
        "k.constraint_schema = t.constraint_schema AND k.constraint_name = t.constraint_name WHERE "
        "t.table_schema = 'public' AND t.constraint_type IN ('PRIMARY KEY', 'UNIQUE') ORDER BY "
        "t.constraint_name, k.ordinal_position"));
    // Keyed by the lowered constraint name. The line head is rewritten with the same value on each
    // of the constraint's rows.
    QMap<QString, QPair<QString, QStringList>> claves; // constraint -> (line head, columns)
    while (q.next()) {
        auto& k = claves[n(q.value(2))];
        k.first = QStringLiteral("%1 %2").arg(q.value(0).toString() == u"UNIQUE" ? QStringLiteral("única")
                                                                                 : QStringLiteral("clave"),
                                              n(q.value(1)));
        k.second << n(q.value(3));
    }
    // The map's order does not matter because `r` is sorted at the end.
    for (const auto& k : std::as_const(claves))
        r << k.first + QStringLiteral(": ") + k.second.join(QStringLiteral(", "));
    // the other indexes, read from their definition
    q.exec(
        QStringLiteral("SELECT indexname, tablename, indexdef FROM pg_indexes WHERE schemaname = 'public'"));
    while (q.next()) {
        // pg_indexes also lists the indexes that back primary key and UNIQUE constraints, under
        // the constraint's name. Those indexes are skipped because their constraint lines already
        // cover them, just as SQLite's "pk" indexes are.
        if (claves.contains(n(q.value(0)))) continue;
        const QString definicion = q.value(2).toString();
        // Trace for "CREATE UNIQUE INDEX ix ON public.t USING btree (a, b DESC) WHERE (x = 0)":
        // UNIQUE sets unico, USING arms the "(" that starts the column list, "a" and "b" are
        // collected, DESC is appended to "b", and the ")" closes the list. WHERE then marks the
        // index partial, giving "índice ix en t único: a, b desc parcial".
        const QVector<TokenSql> t = LexicoSql::Analizar(definicion);
        QStringList cols;
        bool unico = false, parcial = false, dentro = false, usando = false;
        for (const TokenSql& k : t) {
            if (!k.esSignificativo()) continue;
            if (k.esPalabra(u"UNIQUE")) unico = true;
            if (k.esPalabra(u"USING")) usando = true;
            if (usando && k.esSimbolo(u"(")) dentro = true;
            if (dentro && k.esSimbolo(u")")) {
                // Clearing `usando` as well keeps the parentheses of the WHERE clause from being
                // read as a second column list.
                dentro = usando = false;
                continue;
            }
            // DESC is tested before esNombre so that it becomes a suffix of the previous column
            // rather than a column of its own.
            if (dentro && !cols.isEmpty() && k.valor().compare(u"DESC", Qt::CaseInsensitive) == 0)
                cols.last() += QStringLiteral(" desc");
            else if (dentro && k.esNombre())
                cols << k.valor().toLower();
            if (!dentro && k.esPalabra(u"WHERE")) parcial = true;
        }
        r << QStringLiteral("índice %1 en %2%3: %4%5")
                 .arg(n(q.value(0)), n(q.value(1)), unico ? QStringLiteral(" único") : QString(),
                      cols.join(QStringLiteral(", ")), parcial ? QStringLiteral(" parcial") : QString());
    }
    r.sort();
    return r;
}

QStringList describir(DB_Dll& c, bool tipos) {
    // Any engine other than PostgreSQL is described through the SQLite catalogue.
    return c.motor() == Motor::PostgreSQL ? describirPostgres(c, tipos) : describirSqlite(c, tipos);
}

QStringList versiones(DB_Dll& c) {
    // Returns every row, so a table holding the version twice gives a list of two entries.
    return columnaDe(c, QStringLiteral("SELECT Version FROM TA_VERSION_ESQUEMA"));
}

// A database as version 3 left it: the list's sortable columns without their indexes.
void aVersion3(DB_Dll& c) {
    // Dropping these indexes and writing 3 is all that separates version 3 from the current schema
    // in these fixtures.
    for (const QString& i : ActualizacionesEsquema::IndicesDeLaLista())
        sql(c, QStringLiteral("DROP INDEX ") + i);
    sql(c, QStringLiteral("UPDATE TA_VERSION_ESQUEMA SET Version = 3"));
}

// A database as version 2 left it: no receptions table, no indexes to find a voucher.
void aVersion2(DB_Dll& c) {
    // Starts from version 3, so a version 2 database also lacks the list's indexes.
    aVersion3(c);
    sql(c, QStringLiteral("DROP TABLE V_MV_ZEDRA_RECEPCION"));
    for (const char* i :
         {"IX_V_MV_ZEDRA_DETALLE_EAN13", "IX_V_MV_ZEDRA_DETALLE_NUMERO", "IX_V_MV_ZEDRA_DETALLE_IDBONO"})
        sql(c, QStringLiteral("DROP INDEX ") + QLatin1String(i));
    sql(c, QStringLiteral("UPDATE TA_VERSION_ESQUEMA SET Version = 2"));
}

// Checkbooks and vouchers of every kind a version 2 database holds, one received by another program.
void chequerasDeVersion2(DB_Dll& c) {
    sql(c, QStringLiteral(
               "INSERT INTO V_MV_ZEDRA (IDBONO, IDTIPOBONO, CUENTA, DESDE, HASTA, UNITARIO, TOTAL, "
               "FECHACARGA, DIASVENCIMIENTO, ANULADO, IMPRESO) VALUES (7, '   1', '1.1.2.01.0002', 70, 72, "
               "10, 30, '2026-12-01', 30, 0, 1)"));
    // Three voucher rows make up checkbook 7, one of them with a reception date and one annulled.
    // actualizarDesdeVersion2 checks for exactly three.
    sql(c, QStringLiteral(
               "INSERT INTO V_MV_ZEDRA_DETALLE (IDBONO, IDTIPOBONO, NUMERO, IMPRESO, FECHARECEPCION, EAN13, "
               "ANULADO) VALUES (7, '   1', 70, 0, NULL, '0000000000703', 0), (7, '   1', 71, 1, "
               "'2026-12-05', '0000000000710', 0), (7, '   1', 72, 0, NULL, '0000000000727', 1)"));
}

// A demo business as the first version of the schema left it: the users without their
// password hashes (unless `conClave`: the column came before its version number did) and
// the version written twice, as the first creator wrote it.
void aVersion1(DB_Dll& c, bool conClave) {
    aVersion2(c);
    // This drops the column from a database that already holds rows, so the upgrade has to add it
    // back without touching them.
    if (!conClave) sql(c, QStringLiteral("ALTER TABLE TA_USUARIOS DROP COLUMN ClaveHash"));
    sql(c, QStringLiteral("DELETE FROM TA_VERSION_ESQUEMA"));
    sql(c, QStringLiteral("INSERT INTO TA_VERSION_ESQUEMA (Version) VALUES (1)"));
    // The second identical row reproduces the duplicate. The upgrade tests then expect versiones()
    // to equal a new database's single row.
    sql(c, QStringLiteral("INSERT INTO TA_VERSION_ESQUEMA (Version) VALUES (1)"));
}

} // namespace

void TstEsquema::nuevaEnLaVersionDelPrograma() {
    QFETCH(QString, motor);
    DB_Dll c;
    BasePrueba::Abrir(c, motor, true, false);
    QCOMPARE(CreadorBase::VersionEsquema(c), CreadorBase::VersionPrograma);
    // Exactly one version row, holding the program's version.
    QCOMPARE(versiones(c), QStringList{QString::number(CreadorBase::VersionPrograma)});
}

void TstEsquema::actualizarDesdeVersion1_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<bool>("conClave");
    for (const QString& m : BasePrueba::Motores()) {
        QTest::addRow("%s sin ClaveHash", qPrintable(m)) << m << false;
        QTest::addRow("%s con ClaveHash", qPrintable(m)) << m << true;
    }
}

// The data stays as it was, the schema ends as a new database's, and running the upgrade
// (or its step) again changes nothing.
void TstEsquema::actualizarDesdeVersion1() {
    QFETCH(QString, motor);
    QFETCH(bool, conClave);
    OperadorGuion operador;
    DB_Dll nueva;
    BasePrueba::Abrir(nueva, motor, true, false);
    // The reference schema, including types, nullability and defaults, that the upgraded database
    // must match.
    const QStringList esperado = describir(nueva, true);

    DB_Dll c;
    BasePrueba::Abrir(c, motor, true, true);
    aVersion1(c, conClave);
    chequerasDeVersion2(c);
    sql(c, QStringLiteral("INSERT INTO TA_USUARIOS (Nombre, NombreCompleto, AnulaBonos) VALUES ('NUEVA', "
                          "'ALTA EN LA VERSION 1', 0)"));
    QCOMPARE(CreadorBase::VersionEsquema(c), 1);
    const QStringList tablas{"TA_USUARIOS",   "TA_CONFIGURACION", "MA_CUENTAS",        "V_TA_CPTE",
                             "MV_EJERCICIOS", "V_MV_ZEDRA",       "V_MV_ZEDRA_DETALLE"};
    // `columnas` starts as empty lists, so each first filas call picks all columns and fixes them
    // for the later comparisons.
    QList<QStringList> columnas(tablas.size()), antes;
    for (int i = 0; i < tablas.size(); ++i)
        antes << filas(c, tablas[i], columnas[i]);
    // Users, configuration and accounts must hold rows, or the data-preservation checks below
    // would pass on nothing.
    QVERIFY(!antes[0].isEmpty() && !antes[1].isEmpty() && !antes[2].isEmpty());
    // The count is only taken when the column exists; without it the query would fail and end the
    // run.
    const int hashes = conClave ? columnaDe(c, QStringLiteral("SELECT COUNT(*) FROM TA_USUARIOS WHERE "
                                                              "ClaveHash IS NOT NULL"))
                                      .value(0)
                                      .toInt()
                                : 0;

    // The test expects Crear to return the version it found, 1 here, and the two following tests
    // expect 2 and 3 the same way.
    QCOMPARE(CreadorBase::Crear(c, false), 1);
    QCOMPARE(CreadorBase::VersionEsquema(c), CreadorBase::VersionPrograma);
    QCOMPARE(versiones(c), versiones(nueva));
    QCOMPARE(describir(c, true), esperado);
    for (int i = 0; i < tablas.size(); ++i)
        QCOMPARE(filas(c, tablas[i], columnas[i]), antes[i]);
    // the hashes the users had are theirs still; a user from before has none
    QCOMPARE(columnaDe(c, QStringLiteral("SELECT COUNT(*) FROM TA_USUARIOS WHERE ClaveHash IS NOT NULL"))
                 .value(0)
                 .toInt(),
             hashes);

    // Actualizar on an already current database returns the current version. Running
    // ActualizarAVersion2 directly then checks that the step does nothing the second time.
    QCOMPARE(ActualizacionesEsquema::Actualizar(c), CreadorBase::VersionPrograma);
    ActualizacionesEsquema::ActualizarAVersion2(c);
    QCOMPARE(versiones(c), versiones(nueva));
    QCOMPARE(describir(c, true), esperado);
    for (int i = 0; i < tablas.size(); ++i)
        QCOMPARE(filas(c, tablas[i], columnas[i]), antes[i]);
    // OperadorGuion collects whatever the code would show the user. An upgrade is expected to show
    // nothing, and the first message, if any, becomes the failure text.
    QVERIFY2(operador.mostrados.isEmpty(), qPrintable(operador.mostrados.value(0).texto));
}

// The receptions table and the voucher indexes arrive; the checkbooks and vouchers stay as they were,
// and the step run again changes nothing.
void TstEsquema::actualizarDesdeVersion2() {
    QFETCH(QString, motor);
    OperadorGuion operador;
    DB_Dll nueva;
    BasePrueba::Abrir(nueva, motor, true, false);
    const QStringList esperado = describir(nueva, true);

    DB_Dll c;
    BasePrueba::Abrir(c, motor, true, true);
    aVersion2(c);
    chequerasDeVersion2(c);
    QCOMPARE(CreadorBase::VersionEsquema(c), 2);
    // These preconditions confirm that the fixture really removed what step 3 adds.
    QVERIFY(!c.ExisteTablaDB(QStringLiteral("V_MV_ZEDRA_RECEPCION")));
    QVERIFY(!c.ExisteIndiceDB(QStringLiteral("IX_V_MV_ZEDRA_DETALLE_EAN13")));
    const QStringList tablas{"V_MV_ZEDRA", "V_MV_ZEDRA_DETALLE", "TA_USUARIOS"};
    QList<QStringList> columnas(tablas.size()), antes;
    for (int i = 0; i < tablas.size(); ++i)
        antes << filas(c, tablas[i], columnas[i]);
    // The three voucher rows inserted by chequerasDeVersion2.
    QCOMPARE(antes[1].size(), 3);

    QCOMPARE(CreadorBase::Crear(c, false), 2);
    QCOMPARE(versiones(c), versiones(nueva));
    QCOMPARE(describir(c, true), esperado);
    for (int i = 0; i < tablas.size(); ++i)
        QCOMPARE(filas(c, tablas[i], columnas[i]), antes[i]);
    QVERIFY(c.ExisteIndiceDB(QStringLiteral("IX_V_MV_ZEDRA_DETALLE_EAN13")));

    // Running the step on a current database must leave both the schema and the version rows as
    // they are.
    ActualizacionesEsquema::ActualizarAVersion3(c);
    QCOMPARE(describir(c, true), esperado);
    QCOMPARE(versiones(c), versiones(nueva));
    QVERIFY2(operador.mostrados.isEmpty(), qPrintable(operador.mostrados.value(0).texto));
}

// The list's indexes arrive; the checkbooks stay as they were, and the step run again changes nothing.
void TstEsquema::actualizarDesdeVersion3() {
    QFETCH(QString, motor);
    OperadorGuion operador;
    DB_Dll nueva;
    BasePrueba::Abrir(nueva, motor, true, false);
    const QStringList esperado = describir(nueva, true);

    DB_Dll c;
    BasePrueba::Abrir(c, motor, true, true);
    aVersion3(c);
    chequerasDeVersion2(c);
    QCOMPARE(CreadorBase::VersionEsquema(c), 3);
    // Every list index must be gone before the upgrade, or the check after it would prove nothing.
    for (const QString& i : ActualizacionesEsquema::IndicesDeLaLista())
        QVERIFY2(!c.ExisteIndiceDB(i), qPrintable(i));
    QStringList columnas;
    const QStringList antes = filas(c, QStringLiteral("V_MV_ZEDRA"), columnas);
    QVERIFY(!antes.isEmpty());

    QCOMPARE(CreadorBase::Crear(c, false), 3);
    QCOMPARE(versiones(c), versiones(nueva));
    QCOMPARE(describir(c, true), esperado);
    QCOMPARE(filas(c, QStringLiteral("V_MV_ZEDRA"), columnas), antes);

    // Running the step again must leave the list's indexes and the version rows as they are.
    ActualizacionesEsquema::ActualizarAVersion4(c);
    QCOMPARE(describir(c, true), esperado);
    QCOMPARE(versiones(c), versiones(nueva));
    QVERIFY2(operador.mostrados.isEmpty(), qPrintable(operador.mostrados.value(0).texto));
}

// A step that fails after it altered a table leaves the database as it found it.
void TstEsquema::pasoFallidoSeDeshace() {
    QFETCH(QString, motor);
    OperadorGuion operador;
    DB_Dll c;
    BasePrueba::Abrir(c, motor, true, false);
    aVersion1(c, false);
    // its version row cannot be written: the step fails after its ALTER TABLE
    sql(c, QStringLiteral("DROP TABLE TA_VERSION_ESQUEMA"));
    bool fallo = false;
    try {
        // The step is expected to throw ErrorVB. The assertions then show that no transaction is
        // left open and that the ALTER TABLE that added ClaveHash was rolled back.
        ActualizacionesEsquema::ActualizarAVersion2(c);
    } catch (const ErrorVB&) {
        fallo = true;
    }
    QVERIFY(fallo);
    QVERIFY(!c.EnTransaccion());
    QVERIFY(c.ExisteTablaDB(QStringLiteral("TA_USUARIOS")));
    QVERIFY(!c.ExisteCampoDB(QStringLiteral("TA_USUARIOS"), QStringLiteral("ClaveHash")));
}

void TstEsquema::transaccionAcotada_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<int>("salida"); // 0 confirmed, 1 left without confirming, 2 left by an exception
    for (const QString& m : BasePrueba::Motores()) {
        QTest::addRow("%s confirmada", qPrintable(m)) << m << 0;
        QTest::addRow("%s sin confirmar", qPrintable(m)) << m << 1;
        QTest::addRow("%s por una excepcion", qPrintable(m)) << m << 2;
    }
}

void TstEsquema::transaccionAcotada() {
    QFETCH(QString, motor);
    QFETCH(int, salida);
    DB_Dll c;
    BasePrueba::Abrir(c, motor, true, false);
    try {
        // The object's scope ends with the try block, on a normal exit or by the throw. Only a
        // Confirmar call before then keeps the insert.
        TransaccionAcotada t(c);
        QVERIFY(c.EnTransaccion());
        sql(c, QStringLiteral("INSERT INTO TA_USUARIOS (Nombre, AnulaBonos) VALUES ('DENTRO', 0)"));
        if (salida == 0) t.Confirmar();
        // Exercises unwinding through the scope. The exception is swallowed so the checks below
        // still run.
        if (salida == 2) throw ErrorVB(5, QStringLiteral("falla a mitad"), QStringLiteral("prueba"));
    } catch (const ErrorVB&) {
    }
    QVERIFY(!c.EnTransaccion());
    // Only the confirmed case keeps the row: salida 0 expects "1", while 1 and 2 expect "0".
    QCOMPARE(columnaDe(c, QStringLiteral("SELECT COUNT(*) FROM TA_USUARIOS WHERE Nombre = 'DENTRO'")),
             QStringList{salida == 0 ? QStringLiteral("1") : QStringLiteral("0")});
}

// The creator neither upgrades nor touches a database of a later program.
void TstEsquema::versionMasNuevaRehusada() {
    QFETCH(QString, motor);
    DB_Dll c;
    BasePrueba::Abrir(c, motor, true, false);
    // One past the program's version, a database written by a later program.
    const int nueva = CreadorBase::VersionPrograma + 1;
    sql(c, QStringLiteral("UPDATE TA_VERSION_ESQUEMA SET Version = %1").arg(nueva));
    const QStringList antes = describir(c, true);
    QString mensaje;
    try {
        // Expected to throw. If it does not, `mensaje` stays empty and the check below fails.
        CreadorBase::Crear(c, true);
    } catch (const ErrorVB& e) {
        mensaje = e.Description;
    }
    QVERIFY2(mensaje.contains(QStringLiteral("más nueva que la de este programa")), qPrintable(mensaje));
    // Actualizar leaves the later version alone and returns it as stored. The two checks after it
    // confirm that neither the version rows nor the schema changed.
    QCOMPARE(ActualizacionesEsquema::Actualizar(c), nueva);
    QCOMPARE(versiones(c), QStringList{QString::number(nueva)});
    QCOMPARE(describir(c, true), antes);
}

void TstEsquema::avisoDeVersion_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("aviso"); // empty: none
    const int programa = CreadorBase::VersionPrograma;
    // Version 0 and the program's own version both expect no warning.
    QTest::newRow("sin esquema") << 0 << "";
    QTest::newRow("la del programa") << programa << "";
    QTest::newRow("anterior") << programa - 1 << "actualícela con: chequeras crear-base";
    QTest::newRow("posterior") << programa + 1 << "más nueva que la de este programa";
}

void TstEsquema::avisoDeVersion() {
    QFETCH(int, version);
    QFETCH(QString, aviso);
    const QString dado = ActualizacionesEsquema::AvisoDeVersion(version);
    // contains("") is true for any string, so comparing emptiness is what checks the rows that
    // expect no warning.
    QCOMPARE(dado.isEmpty(), aviso.isEmpty());
    QVERIFY2(dado.contains(aviso), qPrintable(dado));
}

// Both engines' files make the same tables, columns, keys, indexes and views.
void TstEsquema::sqliteYPostgresIguales() {
    // BasePrueba::Motores lists only the engines available to the run.
    if (!BasePrueba::Motores().contains(QStringLiteral("postgresql")))
        QSKIP("Sin servidor PostgreSQL de pruebas (CHEQUERAS_PG)");
    DB_Dll sqlite, postgres;
    BasePrueba::Abrir(sqlite, QStringLiteral("sqlite"), true, false);
    BasePrueba::Abrir(postgres, QStringLiteral("postgresql"), true, false);
    // Without types, because type names differ between engines, so only names, keys, indexes and
    // views are compared.
    const QStringList a = describir(sqlite, false), b = describir(postgres, false);
    // A lower bound, so that two empty or truncated descriptions cannot match trivially.
    QVERIFY(a.size() > 50);
    QCOMPARE(a, b);
}

// The SQL Server file is never run here: its statements are read through the lexer.
void TstEsquema::sqlServerDeclaraLasMismasTablas() {
    QStringList declaradas;
    for (const QString& s : CreadorBase::SentenciasDeRecurso(QStringLiteral("esquema_sqlserver.sql"))) {
        QVector<TokenSql> t;
        for (const TokenSql& k : LexicoSql::Analizar(s))
            if (k.esSignificativo()) t << k;
        // Only CREATE statements with at least a kind and a name are considered; every other
        // statement is skipped.
        if (t.size() < 3 || !t[0].esPalabra(u"CREATE")) continue;
        if (t[1].esPalabra(u"VIEW")) {
            declaradas << QStringLiteral("vista ") + t[2].valor().toLower();
            continue;
        }
        // Takes CREATE TABLE name followed by the opening parenthesis of its element list, with
        // the first element at t[4].
        if (!t[1].esPalabra(u"TABLE") || t.size() < 4 || !t[3].esSimbolo(u"(")) continue;
        // each element of the list: a column unless it is a table constraint
        QStringList columnas;
        // `nivel` counts nested parentheses, so commas inside a type such as decimal(10,2) do not
        // start a new element. For "(A int, B decimal(10,2), CONSTRAINT PK PRIMARY KEY (A))" the
        // result is "a, b".
        int nivel = 0;
        bool inicio = true;
        for (int i = 4; i < t.size(); ++i) {
            if (t[i].esSimbolo(u"(")) ++nivel;
            // Post-decrement: the check uses the depth before the ")", so only the parenthesis
            // that closes the element list ends the loop.
            if (t[i].esSimbolo(u")") && nivel-- == 0) break;
            if (nivel == 0 && t[i].esSimbolo(u",")) {
                inicio = true;
                continue;
            }
            // Only an element's first token names it. The type and options that follow it are
            // skipped.
            if (!inicio) continue;
            inicio = false;
            const bool restriccion = t[i].esPalabra(u"CONSTRAINT") || t[i].esPalabra(u"PRIMARY") ||
                                     t[i].esPalabra(u"UNIQUE") || t[i].esPalabra(u"CHECK") ||
                                     t[i].esPalabra(u"FOREIGN");
            if (!restriccion) columnas << t[i].valor().toLower();
        }
        declaradas << QStringLiteral("tabla %1: %2")
                          .arg(t[2].valor().toLower(), columnas.join(QStringLiteral(", ")));
    }
    // Sorted to line up with describir's sorted lines.
    declaradas.sort();
    DB_Dll c;
    BasePrueba::Abrir(c, QStringLiteral("sqlite"), true, false);
    QStringList sqlite;
    // Only table and view lines are compared, because keys and indexes are not read from the SQL
    // Server script. Without types, SQLite lists a table's columns in declared order, just as the
    // script does.
    for (const QString& l : describir(c, false))
        if (l.startsWith(QStringLiteral("tabla ")) || l.startsWith(QStringLiteral("vista "))) sqlite << l;
    // A lower bound, so that a nearly empty catalogue cannot match a nearly empty script.
    QVERIFY(sqlite.size() > 40);
    QCOMPARE(declaradas, sqlite);
}

// Builds main with a QCoreApplication, so the tests run without a GUI.
QTEST_GUILESS_MAIN(TstEsquema)
#include "tst_esquema.moc"
