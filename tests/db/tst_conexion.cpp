/*
 * Qt Test suite that runs the DB_Dll connection class against the engines BasePrueba reports,
 * mostly through data-driven slots whose `_data` companion fills a table that QFETCH reads row by
 * row. Dialogs go through an OperadorGuion. It answers from its queued `respuestas` and
 * `conexiones`, and records what was shown in `mostrados` and each access-window request in
 * `conexionesPedidas`. Several tests share the connection from ConexionPrincipal() and the global
 * SesionActual(), so they restore what they change, such as the command time-out or the
 * confidentiality flag. The PostgreSQL-only tests skip themselves when that server is not among
 * the engines.
 */
#include "BasePrueba.h"
#include "ClaveUsuario.h"
#include "CreadorBase.h"
#include "DB_Dll.h"
#include "ErroresNativos.h"
#include "Esperas.h"
#include "OperadorGuion.h"
#include "ParametrosInicio.h"
#include "Recordset.h"
#include "ScriptTransaccional.h"
#include "Sesion.h"
#include "UtilGeneral.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// The database class on real engines: connection texts and their failures,
// reconnection after a dropped session, recordsets and their field types, date
// round trips, the one-row lookups and the synonyms.
class TstConexion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void motorDelServidor_data();
    void motorDelServidor();
    void cadenas_data();
    void cadenas();
    void valoresHostiles_data();
    void valoresHostiles();
    void archivoSqliteConPuntoYComa();
    void plataformaOracleAgregaNumeral();
    // Rows come from BasePrueba::FilasPorMotor, one per engine under test; the test reads each
    // row's engine name with QFETCH as "motor".
    void falloConDialogoYCancelacion_data() { BasePrueba::FilasPorMotor(); }
    void falloConDialogoYCancelacion();
    void administrador_data();
    void administrador();
    void ingresoSqlite_data();
    void ingresoSqlite();
    void resumenSalado();
    void reconexionTrasPerderLaSesion();
    void tiempoAgotado_data() { BasePrueba::FilasPorMotor(); }
    void tiempoAgotado();
    void barraInvertidaEsUnCaracter();
    void tiposDeCampo_data() { BasePrueba::FilasPorMotor(); }
    void tiposDeCampo();
    void fechasIdaYVuelta_data() { BasePrueba::FilasPorMotor(); }
    void fechasIdaYVuelta();
    void busquedas_data() { BasePrueba::FilasPorMotor(); }
    void busquedas();
    void sentenciasDeBusqueda();
    void sinonimos_data();
    void sinonimos();
    // Runs once after every slot, so the databases created for the rows are removed only at the
    // end of the suite.
    void cleanupTestCase() { BasePrueba::Limpiar(); }
};

// The server text names the engine, and the connection text that engine writes names it again
// when the connection opens.
void TstConexion::motorDelServidor_data() {
    // `plataforma` is compared with Plataforma(), and `archivo` is checked against both
    // EsArchivo() and IngresoConClavePropia(). Only a file engine is expected to check passwords
    // itself.
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("proveedor");
    QTest::addColumn<int>("plataforma");
    QTest::addColumn<bool>("url");
    QTest::addColumn<bool>("archivo");
    QTest::addColumn<QString>("esquema");
    // A backslash instance name and a ",port" suffix still leave the text on platform 0.
    QTest::newRow("sql server") << "SRV01\\QUORIX,1433"
                                << "SQLOLEDB" << 0 << false << false << "esquema_sqlserver.sql";
    QTest::newRow("oracle") << "#ORCL"
                            << "OraOLEDB.Oracle.1" << 1 << false << false << "esquema_sqlserver.sql";
    QTest::newRow("numeral gana") << "postgresql://db#1"
                                  << "oraoledb.oracle.1" << 1 << false << false << "esquema_sqlserver.sql";
    // Leading blanks and upper case do not stop the PostgreSQL prefix from being recognised.
    QTest::newRow("postgresql") << "  POSTGRESQL://db.local:5433"
                                << "postgresql" << 2 << true << false << "esquema_postgresql.sql";
    QTest::newRow("sqlite") << "SQLite:"
                            << "SQLITE" << 3 << true << true << "esquema_sqlite.sql";
    // An empty server text falls to platform 0 and the SQL Server schema, the same as an explicit
    // SQL Server name.
    QTest::newRow("vacio") << ""
                           << "" << 0 << false << false << "esquema_sqlserver.sql";
}

// Checks the engine three ways: from the server text, from the provider name, and from the
// provider written back into the text that engine builds. All three must give the same Tipo().
void TstConexion::motorDelServidor() {
    QFETCH(QString, servidor);
    QFETCH(QString, proveedor);
    QFETCH(int, plataforma);
    QFETCH(bool, url);
    QFETCH(bool, archivo);
    QFETCH(QString, esquema);
    const auto m = CrearMotor(servidor);
    QCOMPARE(m->Plataforma(), plataforma);
    QCOMPARE(m->ServidorEsUrl(), url);
    QCOMPARE(m->EsArchivo(), archivo);
    QCOMPARE(m->IngresoConClavePropia(), archivo);
    QCOMPARE(m->ArchivoEsquema(), esquema);
    QCOMPARE(CrearMotorDeProveedor(proveedor)->Tipo(), m->Tipo());
    // The fields given are server, database "B", user "u" and password "c"; the empty last field
    // is left default.
    const QString cadena =
        m->CadenaConexion({servidor, QStringLiteral("B"), QStringLiteral("u"), QStringLiteral("c"), {}});
    // The section after the first "=" up to the first ";" is the first attribute's value. For
    // "PROVIDER=SQLOLEDB;Server=..." that gives "SQLOLEDB", so the provider must come first in the
    // text.
    const QString escrito = cadena.section(u'=', 1).section(u';', 0, 0);
    QCOMPARE(CrearMotorDeProveedor(escrito)->Tipo(), m->Tipo());
}

void TstConexion::cadenas_data() {
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("cadena");
    // The comparison is exact text, so the mixed-case keys and the blank in "Database =" are part
    // of what is expected.
    QTest::newRow("sql server") << "SRV01\\QUORIX"
                                << "PROVIDER=SQLOLEDB;Server=SRV01\\QUORIX;Database =ORCL;UId=ana;Pwd=x;";
    QTest::newRow("oracle") << "#ORCL"
                            << "Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=ana;Password=x;";
    // The URL is split: the host goes into Server and the ":5433" into its own Port attribute.
    QTest::newRow("postgresql")
        << "postgresql://db.local:5433"
        << "PROVIDER=PostgreSQL;Server=db.local;Port=5433;Database=ORCL;UId=ana;Pwd=x;";
    // The file engine's text carries neither user nor password; Data Source is the database path
    // itself.
    QTest::newRow("sqlite") << "sqlite:"
                            << "PROVIDER=SQLite;Data Source=/datos/ORCL;";
}

void TstConexion::cadenas() {
    QFETCH(QString, servidor);
    QFETCH(QString, cadena);
    DB_Dll c;
    c.gServidor = servidor;
    // Only the SQLite row gets a path, because its Data Source names a file.
    c.gDBName = servidor == u"sqlite:" ? QStringLiteral("/datos/ORCL") : QStringLiteral("ORCL");
    c.gUsuario = QStringLiteral("ana");
    c.gUserPassWord = QStringLiteral("x");
    QCOMPARE(c.ArmarCadenaConexion(), cadena);
}

namespace {

// The attributes of an ODBC connection text as a driver reads them: KEY=value; a value in
// braces runs to the "}" that is not doubled. A repeated key or text after a closing
// brace is recorded under "#error".
QMap<QString, QString> atributosOdbc(const QString& t) {
    QMap<QString, QString> r;
    const qsizetype n = t.size();
    // Each pass reads one KEY=value pair starting at `i` and leaves `i` just past the ";" that
    // ends it.
    for (qsizetype i = 0; i < n;) {
        const qsizetype igual = t.indexOf(u'=', i);
        // Trailing text with no "=" is dropped without a record.
        if (igual < 0) break;
        // Keys are trimmed and upper-cased, so "Uid " and "UID" count as the same key for the
        // duplicate check below.
        const QString clave = t.mid(i, igual - i).trimmed().toUpper();
        qsizetype j = igual + 1;
        QString valor;
        // A braced value; an opening brace that never closes takes the rest of the text without an
        // error.
        if (j < n && t[j] == u'{') {
            for (++j; j < n; ++j) {
                if (t[j] == u'}') {
                    // A doubled "}}" stands for one literal "}". For example "{a}}b}" yields
                    // "a}b".
                    if (j + 1 < n && t[j + 1] == u'}') {
                        valor += u'}';
                        ++j;
                        continue;
                    }
                    // Steps past the closing brace so that `j` points at what follows it.
                    ++j;
                    break;
                }
                valor += t[j];
            }
            // After a closing brace only ";" or the end may follow. "PWD={x}y;" records "#error"
            // with key PWD.
            if (j < n && t[j] != u';') r.insert(QStringLiteral("#error"), clave);
            i = j + 1;
        } else {
            qsizetype fin = t.indexOf(u';', j);
            if (fin < 0) fin = n;
            valor = t.mid(j, fin - j);
            i = fin + 1;
        }
        // A repeated key is flagged, and QMap::insert then replaces the earlier value with the
        // later one.
        if (r.contains(clave)) r.insert(QStringLiteral("#error"), clave);
        r.insert(clave, valor);
    }
    return r;
}

} // namespace

// Values that hold the syntax of the connection texts reach the driver whole: a ";" or a
// "}" in a password or a database name adds no attribute, and the port of "HOST,PORT" is kept.
void TstConexion::valoresHostiles_data() {
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("puerto");
    // Each text probes one piece of syntax: a ";" that would start a new attribute, a stray or
    // doubled "}", a value already in braces, surrounding blanks, an "=", quotes, and a value that
    // is only a driver-like word.
    const QStringList hostiles{QStringLiteral("p;UID=sa"),  QStringLiteral("p}w;PORT=1"),
                               QStringLiteral("{abierta}"), QStringLiteral(" blancos "),
                               QStringLiteral("a=b"),       QStringLiteral("co\"mi'llas;x"),
                               QStringLiteral("}}"),        QStringLiteral("oracle")};
    for (const QString& h : hostiles) {
        // Every hostile text makes two rows. The SQL Server row expects the default port 1433, and
        // the Oracle row expects no port at all.
        QTest::addRow("sql server %s", qPrintable(h)) << "SRV01" << h << "1433";
        QTest::addRow("oracle %s", qPrintable(h)) << "#ORA" << h << "";
    }
    // The port written after the comma in "HOST,PORT" must replace the default, so "SRV01,1500"
    // gives PORT "1500".
    QTest::newRow("puerto del servidor") << "SRV01,1500"
                                         << "x"
                                         << "1500";
}

void TstConexion::valoresHostiles() {
    QFETCH(QString, servidor);
    QFETCH(QString, texto);
    QFETCH(QString, puerto);
    DB_Dll c;
    c.gServidor = servidor;
    // The suffixes make database, user and password differ, so a value that landed under the wrong
    // key would show up.
    c.gDBName = texto + QStringLiteral("_base");
    c.gUsuario = texto + QStringLiteral("_usuario");
    c.gUserPassWord = texto;
    // The ADO-style text from ArmarCadenaConexion is converted into the ODBC text that the drivers
    // actually receive.
    const QString odbc = DB_Dll::CadenaOdbc(c.ArmarCadenaConexion());
    QMap<QString, QString> esperados;
    // A "#" prefix selects the Oracle driver's four attributes, which carry no server or port.
    if (servidor.startsWith(u'#')) {
        esperados = {{"DRIVER", "Oracle"}, {"DBQ", c.gDBName}, {"UID", c.gUsuario}, {"PWD", c.gUserPassWord}};
    } else {
        // Through FreeTDS the server goes without its port, and the port, TDS version and
        // character set are separate attributes. "SRV01,1500" gives SERVER "SRV01" and PORT
        // "1500".
        esperados = {{"DRIVER", "FreeTDS"},      {"SERVER", "SRV01"},      {"DATABASE", c.gDBName},
                     {"UID", c.gUsuario},        {"PWD", c.gUserPassWord}, {"TDS_VERSION", "7.4"},
                     {"CLIENTCHARSET", "UTF-8"}, {"PORT", puerto}};
    }
    // Exact map equality: an extra attribute, a cut value or an "#error" entry all fail the row.
    QCOMPARE(atributosOdbc(odbc), esperados);
}

// A database file whose name holds the connection text's syntax is the file that opens.
void TstConexion::archivoSqliteConPuntoYComa() {
    // The temporary folder and everything in it are removed when `carpeta` goes out of scope.
    QTemporaryDir carpeta;
    // The file name contains ";", "=", a whole provider attribute and a quote. Each of these could
    // be misread if the name were pasted into the connection text unprotected.
    const QString archivo = carpeta.filePath(QStringLiteral("a;PROVIDER=PostgreSQL;Data Source=b\".sqlite"));
    DB_Dll c;
    c.gServidor = QStringLiteral("sqlite:");
    c.gDBName = archivo;
    // Lets the open create the missing file; without it the open of a new path would fail.
    c.PermitirCrearArchivo = true;
    c.OpenServerADODB(false, 3, QString(), false, false);
    QVERIFY(c.gOpenFlag);
    // The engine must stay SQLite even though the file name holds "PROVIDER=PostgreSQL".
    QCOMPARE(c.motor(), Motor::SQLite);
    QSqlQuery q(c.Base());
    // Writing a table forces the file onto disk before the checks below.
    QVERIFY(q.exec(QStringLiteral("CREATE TABLE t (x INT)")));
    c.Cerrar();
    QVERIFY(QFileInfo(archivo).isFile());
    // The folder must hold exactly one file with the full name, not one whose name was cut at the
    // ";".
    QCOMPARE(QDir(carpeta.path()).entryList(QDir::Files), QStringList{QFileInfo(archivo).fileName()});
}

// The access window confirmed with the Oracle platform: "#" is appended and the Oracle text is built.
void TstConexion::plataformaOracleAgregaNumeral() {
    OperadorGuion operador;
    // The queued answer fills the access window with server "SRV", database "ORCL", user, password
    // and platform 1, the Oracle platform number used in motorDelServidor.
    operador.conexiones.enqueue(ParametrosConexion{QStringLiteral("SRV"), QStringLiteral("ORCL"),
                                                   QStringLiteral("ana"), QStringLiteral("x"), 1});
    DB_Dll c;
    c.gServidor = QStringLiteral("previo");
    // With the first argument true, the open asks the operator for connection values, which are
    // taken from the queue.
    c.OpenServerADODB(true, 3, QString(), false, false);
    QCOMPARE(operador.conexionesPedidas.size(), 1);
    // The window is offered the current server, "previo", before the typed one replaces it.
    QCOMPARE(operador.conexionesPedidas.front().Servidor, QStringLiteral("previo"));
    // The server typed in the window gets "#" appended because platform 1 was chosen.
    QCOMPARE(c.gServidor, QStringLiteral("SRV#"));
    QCOMPARE(c.gProveedor, QStringLiteral("OraOLEDB.Oracle.1"));
    QCOMPARE(c.gConnString,
             QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=ana;Password=x;"));
    QVERIFY(!c.gOpenFlag); // no Oracle here: the open fails silently without MuestraError
}

// A connection that cannot open shows the connection dialog; Yes opens the access
// window with the last values, and cancelling it leaves the flag false.
void TstConexion::falloConDialogoYCancelacion() {
    // For PostgreSQL the server and user come from the environment, and only the database is made
    // to be missing.
    QFETCH(QString, motor);
    OperadorGuion operador;
    DB_Dll c;
    if (motor == u"sqlite") {
        c.gServidor = QStringLiteral("sqlite:");
        // The path lies in a directory that does not exist and file creation is not allowed, so
        // the open fails.
        c.gDBName = QStringLiteral("/no/existe/base.sqlite");
    } else {
        c.gServidor = qEnvironmentVariable("CHEQUERAS_PG");
        c.gDBName = QStringLiteral("base_que_no_existe");
        c.gUsuario = qEnvironmentVariable("CHEQUERAS_PG_USUARIO");
        c.gUserPassWord = QStringLiteral("clave");
    }
    // The first dialog is answered Yes, and the access window it leads to is cancelled (nullopt).
    operador.respuestas.enqueue(Msg::Yes);
    operador.conexiones.enqueue(std::nullopt);
    // Unlike the silent opens elsewhere in this suite, this call is expected to report the failure
    // in a dialog.
    c.OpenServerADODB(false, 3, QString(), true, true);
    QVERIFY(!c.gOpenFlag);
    QCOMPARE(operador.mostrados.size(), 1);
    const auto& d = operador.mostrados.front();
    QCOMPARE(d.titulo, QStringLiteral(" Error de Conexion a Base de Datos"));
    QCOMPARE(d.estilo, Msg::YesNo | Msg::Critical);
    // The message is checked only at its fixed parts: the SQL state header, the error number line
    // (joined with "\r"), the advice text and the closing question.
    QVERIFY(d.texto.startsWith(QLatin1String(" Estado de Sql: ")));
    QVERIFY(d.texto.contains(QLatin1String("\rNumero de Error: ")));
    QVERIFY(d.texto.contains(QStringLiteral("1. Verifique el Usuario, contraseña y base de datos")));
    QVERIFY(d.texto.endsWith(QLatin1String(" - Desea Intentarlo Nuevamente??? ")));
    // The Yes answer produced exactly one access-window request, prefilled with the database that
    // failed.
    QCOMPARE(operador.conexionesPedidas.size(), 1);
    QCOMPARE(operador.conexionesPedidas.front().BaseDatos, c.gDBName);

    // answering No leaves at once
    operador.respuestas.enqueue(Msg::No);
    c.OpenServerADODB(false, 3, QString(), true, true);
    QVERIFY(!c.gOpenFlag);
    // The count is still 1, so the No answer produced no second access-window request.
    QCOMPARE(operador.conexionesPedidas.size(), 1);
}

void TstConexion::administrador_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<bool>("esAdmin");
    // Each engine in BasePrueba::Motores() gets three users: the administrator, an ordinary user
    // and a name with no row in the users table.
    for (const QString& m : BasePrueba::Motores()) {
        QTest::newRow(qPrintable(m + QStringLiteral(" ADMIN"))) << m << "ADMIN" << true;
        QTest::newRow(qPrintable(m + QStringLiteral(" ANA"))) << m << "ANA" << false;
        // a server signs its own logins on; the embedded database refuses a user it does not know
        QTest::newRow(qPrintable(m + QStringLiteral(" sin fila"))) << m << "NADIE" << false;
    }
}

void TstConexion::administrador() {
    QFETCH(QString, motor);
    QFETCH(QString, usuario);
    QFETCH(bool, esAdmin);
    // The shared connection is used because Abrir sets it up with the engine's demo database.
    DB_Dll& c = ConexionPrincipal();
    BasePrueba::Abrir(c, motor);
    OperadorGuion operador;
    // The connection text is kept so the reopen below uses the same server and database under a
    // different user name.
    const QString cadena = c.gConnString;
    c.gUsuario = usuario;
    // The flag starts at the opposite of the expected value, so the comparison after reopening
    // proves the open recomputed it.
    c.gEsAdmin = !esAdmin;
    const bool rehusado = motor == u"sqlite" && usuario == u"NADIE";
    if (rehusado) {
        // The No answer ends the retries after the refusal dialog.
        operador.respuestas << Msg::No;
        c.OpenServerADODB(false, 3, cadena, true, true);
        QVERIFY(!c.gOpenFlag);
        QCOMPARE(operador.mostrados.size(), 1);
        QVERIFY(operador.mostrados.front().texto.contains(
            QStringLiteral("Descripcion: El usuario o la contraseña no son correctos.")));
        // The native code 18456 is the same one ingresoSqlite expects for every embedded-database
        // refusal.
        QVERIFY(operador.mostrados.front().texto.contains(QStringLiteral("Codigo Nativo: 18456")));
        return;
    }
    // already open: closed and opened again without a word
    c.OpenServerADODB(false, 3, cadena, true, true);
    QVERIFY(c.gOpenFlag);
    // After the reopen the flag must be true only for "ADMIN"; "ANA" and the unknown "NADIE" give
    // false.
    QCOMPARE(c.gEsAdmin, esAdmin);
    QVERIFY(operador.mostrados.isEmpty());
    // Blanks around the name and lower case are expected not to matter when looking up an existing
    // table.
    QVERIFY(c.ExisteTablaDB(QStringLiteral(" ta_usuarios ")));
    QVERIFY(!c.ExisteTablaDB(QStringLiteral("ta_nada")));
    c.Cerrar();
}

// Signing on to an embedded database: the password is checked against the user's salted hash. Every
// refusal reads the same, whether the user is unknown or the password wrong; a database whose users keep no
// hashes lets nobody in, one still without users (being created) has nobody to check.
void TstConexion::ingresoSqlite_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("rechazo");
    // Every ordinary refusal expects this one sentence, so a caller cannot tell an unknown user
    // from a wrong password.
    const QString mal = QStringLiteral("El usuario o la contraseña no son correctos.");
    QTest::newRow("administrador") << "demo"
                                   << "ADMIN"
                                   << "demo"
                                   << "";
    // The user name is trimmed and matched regardless of case, so " admin " signs on as ADMIN.
    QTest::newRow("nombre con blancos y minusculas") << "demo"
                                                     << " admin "
                                                     << "demo"
                                                     << "";
    QTest::newRow("otro usuario") << "demo"
                                  << "JPEREZ"
                                  << "demo"
                                  << "";
    // The password is not trimmed: a trailing blank is enough to be refused.
    QTest::newRow("contraseña con un blanco") << "demo"
                                              << "ADMIN"
                                              << "demo " << mal;
    QTest::newRow("contraseña vacia") << "demo"
                                      << "ADMIN"
                                      << "" << mal;
    QTest::newRow("contraseña de otro") << "demo"
                                        << "MGOMEZ"
                                        << "secreto" << mal;
    QTest::newRow("usuario desconocido") << "demo"
                                         << "NADIE"
                                         << "demo" << mal;
    QTest::newRow("sin usuario") << "demo"
                                 << ""
                                 << "demo" << mal;
    // CAJERO's stored hash is set to NULL below, when the "demo" database is built.
    QTest::newRow("usuario sin contraseña guardada") << "demo"
                                                     << "CAJERO"
                                                     << "demo" << mal;
    // ANA's stored value is set to the plain word "demo", which is not a hash, so even the
    // matching password is refused.
    QTest::newRow("contraseña guardada sin resumen") << "demo"
                                                     << "ANA"
                                                     << "demo" << mal;
    // "antigua" has a users table without the hash column and expects its own message rather than
    // the common refusal.
    QTest::newRow("base sin columna de contraseñas") << "antigua"
                                                     << "ADMIN"
                                                     << "demo"
                                                     << "no guarda las contraseñas de sus usuarios";
    // "vacia" gets no tables or users from this test, and any password opens it.
    QTest::newRow("base sin usuarios todavia") << "vacia"
                                               << "ADMIN"
                                               << "x"
                                               << "";
}

void TstConexion::ingresoSqlite() {
    QFETCH(QString, base);
    QFETCH(QString, usuario);
    QFETCH(QString, clave);
    QFETCH(QString, rechazo);
    // The static cache builds each kind of database once and reuses it for every later row of the
    // same kind. It maps the kind to the database path.
    static QHash<QString, QString> bases;
    if (!bases.contains(base)) {
        // NuevaBase returns connection parameters as text; ParametrosInicio::Leer pulls the
        // database path out of them at the end of this block.
        const QString p = BasePrueba::NuevaBase(QStringLiteral("sqlite"));
        DB_Dll c;
        BasePrueba::Conectar(c, p);
        QSqlQuery q(c.Base());
        if (base == u"demo") {
            // Creates the schema and the demo users that the rows above name.
            CreadorBase::Crear(c, true);
            // a user whose hash was never set, and one whose password was stored as typed
            QVERIFY(
                q.exec(QStringLiteral("UPDATE TA_USUARIOS SET ClaveHash = NULL WHERE Nombre = 'CAJERO'")));
            QVERIFY(q.exec(QStringLiteral("UPDATE TA_USUARIOS SET ClaveHash = 'demo' WHERE Nombre = 'ANA'")));
        } else if (base == u"antigua") {
            QVERIFY(
                q.exec(QStringLiteral("CREATE TABLE TA_USUARIOS (Nombre VARCHAR(50), Administrador INT)")));
            QVERIFY(q.exec(QStringLiteral("INSERT INTO TA_USUARIOS VALUES ('ADMIN', 1)")));
        }
        bases.insert(base, ParametrosInicio::Leer(p).BaseDatos);
    }
    DB_Dll c;
    c.gServidor = QStringLiteral("sqlite:");
    c.gDBName = bases.value(base);
    c.gUsuario = usuario;
    c.gUserPassWord = clave;
    c.OpenServerADODB(false, 3, QString(), false, false);
    // The open flag must be true exactly for the rows that expect no refusal.
    QCOMPARE(c.gOpenFlag, rechazo.isEmpty());
    if (rechazo.isEmpty()) {
        QVERIFY(c.Base().isOpen());
        return;
    }
    QVERIFY(!c.Base().isOpen());
    // A refusal leaves exactly one error, with native code 18456 and SQLSTATE "28000", the
    // standard class for an invalid authorization.
    QCOMPARE(c.Errors().size(), 1);
    QVERIFY2(c.Errors().front().Description.contains(rechazo), qPrintable(c.Errors().front().Description));
    QCOMPARE(c.Errors().front().NativeError, 18456);
    QCOMPARE(c.Errors().front().SQLState, QStringLiteral("28000"));
}

// Each hash has its own salt; only the password it was made from matches it.
void TstConexion::resumenSalado() {
    // Hashing the same password twice must give different texts, because each call draws a new
    // salt.
    const QString a = ClaveUsuario::Resumen(QStringLiteral("demo")),
                  b = ClaveUsuario::Resumen(QStringLiteral("demo"));
    QVERIFY(a != b);
    // The text must use the PHC form for Argon2id and must not contain the password itself.
    QVERIFY(a.startsWith(QLatin1String("$argon2id$")));
    QVERIFY(!a.contains(QLatin1String("demo")));
    for (const QString& r : {a, b}) {
        QVERIFY(ClaveUsuario::Verificar(r, QStringLiteral("demo")));
        // The check is case-sensitive, and an empty password never matches.
        QVERIFY(!ClaveUsuario::Verificar(r, QStringLiteral("Demo")));
        QVERIFY(!ClaveUsuario::Verificar(r, QString()));
    }
    // Malformed stored values (empty, plain text, 300 "$" characters) must be refused rather than
    // accepted or thrown on.
    for (const QString& basura : {QString(), QStringLiteral("demo"), QString(300, u'$')})
        QVERIFY(!ClaveUsuario::Verificar(basura, QStringLiteral("demo")));
    // the demo business keeps only hashes
    DB_Dll c;
    // Opens the demo business on SQLite, whose users are ADMIN, ANA, CAJERO, JPEREZ and MGOMEZ.
    BasePrueba::Abrir(c, QStringLiteral("sqlite"));
    Recordset rs;
    QString s = QStringLiteral("SELECT Nombre, ClaveHash FROM TA_USUARIOS");
    c.AbrirRecordset(s, rs);
    int usuarios = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++usuarios) {
        QVERIFY(rs.Texto(QStringLiteral("ClaveHash")).startsWith(QLatin1String("$argon2id$")));
        QVERIFY(ClaveUsuario::Verificar(rs.Texto(QStringLiteral("ClaveHash")), BasePrueba::ClaveDemo));
    }
    // Five rows, matching the five demo user names, each with a verifiable hash.
    QCOMPARE(usuarios, 5);
}

// The session's backend is killed between two reads: the second read reconnects and succeeds unnoticed.
// A server whose databases still treat a backslash in a literal as an escape: the program's
// sessions read it as a character, so a literal typed with one cannot end early.
void TstConexion::barraInvertidaEsUnCaracter() {
    // Runs only when a PostgreSQL server is configured for the suite.
    if (!BasePrueba::Motores().contains(QStringLiteral("postgresql"))) QSKIP("sin servidor PostgreSQL");
    const QString parametros = BasePrueba::NuevaBase(QStringLiteral("postgresql"));
    DB_Dll c;
    BasePrueba::Conectar(c, parametros);
    {
        QSqlQuery q(c.Base());
        // With this setting off, a backslash inside a plain literal acts as an escape for sessions
        // opened afterwards.
        QVERIFY(
            q.exec(QStringLiteral("ALTER DATABASE %1 SET standard_conforming_strings = off").arg(c.gDBName)));
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE T_BARRA (A VARCHAR(60))")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO T_BARRA VALUES ('x')")));
    }
    BasePrueba::Conectar(c, parametros); // a new session takes the database's setting
    // A backslash just before a quote: if it were read as an escape it could swallow a quote,
    // close the literal early and leave the DELETE and the comment to run.
    const QString texto = QStringLiteral("a\\'); DELETE FROM T_BARRA; --");
    QString s = QStringLiteral("INSERT INTO T_BARRA VALUES (") +
                DB_Dll::SQLValue(texto, QStringLiteral("'")).toString() + u')';
    qint32 n = 0;
    // Runs on the new session, where the program's own session setting must override the
    // database's.
    c.EjecutaConsultaSQL(s, n);
    QSqlQuery q(c.Base());
    // Descending order puts "x" before the text that starts with "a", which fixes the expected
    // order.
    QVERIFY(q.exec(QStringLiteral("SELECT A FROM T_BARRA ORDER BY A DESC")));
    QStringList filas;
    while (q.next())
        filas << q.value(0).toString();
    // Both rows survive and the text is stored exactly as given, so the DELETE never ran.
    QCOMPARE(filas, (QStringList{QStringLiteral("x"), texto}));
}

void TstConexion::reconexionTrasPerderLaSesion() {
    // Needs a PostgreSQL server, since it kills a backend through pg_terminate_backend.
    if (!BasePrueba::Motores().contains(QStringLiteral("postgresql"))) QSKIP("sin servidor PostgreSQL");
    DB_Dll& c = ConexionPrincipal();
    BasePrueba::Abrir(c, QStringLiteral("postgresql"));
    OperadorGuion operador; // any dialog fails the test
    // Returns the backend process id of the current session, or -1 when the query fails.
    auto pidDeLaSesion = [&] {
        QSqlQuery q(c.Base());
        return q.exec(QStringLiteral("SELECT pg_backend_pid()")) && q.next() ? q.value(0).toInt() : -1;
    };
    c.CommandTimeout = 360; // the session's, as the start-up sets it
    const int pid = pidDeLaSesion();
    Recordset rs;
    {
        DB_Dll otra;
        // A second, independent connection built from the same parameters. It is the one that
        // kills the first session.
        BasePrueba::Conectar(otra, QStringLiteral("@Server=%1; @DbName=%2; @Usuario=%3; @Password=%4;")
                                       .arg(c.gServidor, c.gDBName, c.gUsuario, c.gUserPassWord));
        QSqlQuery q(otra.Base());
        // Ends the first session from the server side; the DB_Dll connection is not told.
        QVERIFY(q.exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid)));
        // the session is gone once the server no longer lists it
        ESPERAR_VERIFY(
            q.exec(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = %1").arg(pid)) &&
            q.next() && q.value(0).toInt() == 0);
    }
    QString lectura = QStringLiteral("SELECT COUNT(*) AS n FROM MA_CUENTAS");
    // The first read after the kill must notice the dead session, reconnect and return the result
    // without any dialog.
    c.AbrirRecordset(lectura, rs);
    QVERIFY(operador.mostrados.isEmpty());
    QCOMPARE(rs.State(), Recordset::adStateOpen);
    QVERIFY(rs.Valor(0).toInt() > 0);
    QVERIFY(c.gOpenFlag);
    // A different backend id proves a new session was opened.
    QVERIFY(pidDeLaSesion() != pid);
    // the short wait of the reconnection is not left on the new session
    QCOMPARE(c.CommandTimeout, 360);
    c.AbrirRecordset(lectura, rs); // the next statement takes the session's time-out with it
    QSqlQuery tiempo(c.Base());
    QVERIFY(tiempo.exec(QStringLiteral("SHOW statement_timeout")) && tiempo.next());
    // SHOW reports the 360-second time-out in PostgreSQL's units: 360 s is "6min".
    QCOMPARE(tiempo.value(0).toString(), QStringLiteral("6min"));
    c.Cerrar();
}

// Another workstation holds the row (PostgreSQL) or the database's write lock (SQLite) longer
// than the command time-out: the statement is cancelled with the system's message, a save cut
// that way leaves nothing behind, and the session goes on once the other lets go.
void TstConexion::tiempoAgotado() {
    QFETCH(QString, motor);
    DB_Dll& c = ConexionPrincipal();
    BasePrueba::Abrir(c, motor); // with AUX_ERR, where a failed save is recorded
    OperadorGuion operador;
    qint32 n = 0;
    for (QString s : {QStringLiteral("CREATE TABLE T_ESPERA (ID INT PRIMARY KEY, D VARCHAR(20))"),
                      QStringLiteral("INSERT INTO T_ESPERA VALUES (1, 'a')")})
        c.EjecutaConsultaSQL(s, n);
    // Lists the table as "ID|D" texts in ID order, so the checks below compare whole contents.
    auto filas = [&] {
        QStringList r;
        Recordset rs;
        QString s = QStringLiteral("SELECT ID, D FROM T_ESPERA ORDER BY ID");
        c.AbrirRecordset(s, rs);
        for (; !rs.Eof(); rs.MoveNext())
            r << rs.Texto(QStringLiteral("ID")) + u'|' + rs.Texto(QStringLiteral("D"));
        return r;
    };

    // A second connection, from the same parameters, plays the other workstation.
    DB_Dll otra;
    BasePrueba::Conectar(otra, QStringLiteral("@Server=%1; @DbName=%2; @Usuario=%3; @Password=%4;")
                                   .arg(c.gServidor, c.gDBName, c.gUsuario, c.gUserPassWord));
    QSqlQuery bloqueo(otra.Base());
    // On SQLite "BEGIN IMMEDIATE" takes the write lock at once; on PostgreSQL the UPDATE that
    // follows locks row 1.
    QVERIFY(bloqueo.exec(motor == u"sqlite" ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN")));
    QVERIFY(bloqueo.exec(QStringLiteral("UPDATE T_ESPERA SET D = 'otra' WHERE ID = 1")));
    // A one-second limit makes the blocked statement give up quickly.
    c.CommandTimeout = 1;

    QString cambio = QStringLiteral("UPDATE T_ESPERA SET D = 'b' WHERE ID = 1");
    // The blocked UPDATE must throw ErrorVB with the time-out number and the system's time-out
    // text.
    try {
        c.EjecutaConsultaSQL(cambio, n);
        QFAIL("la sentencia bloqueada no se canceló");
    } catch (const ErrorVB& e) {
        QCOMPARE(e.Number, NumerosError::TiempoAgotado);
        QCOMPARE(e.Description, ErroresNativos::TextoTiempoAgotado());
    }

    // a save: its first statement would go through, the second waits; both are undone
    const QStringList lista{QStringLiteral("INSERT INTO T_ESPERA VALUES (2, 'nueva')"), cambio, QString()};
    // With mostrarError set, the failed save is reported once to the operator instead of thrown.
    QVERIFY(GActualizarDatoScript(lista, {.mostrarError = true}).hayError);
    // No transaction may be left open after the save is undone.
    QVERIFY(!c.EnTransaccion());
    QCOMPARE(operador.mostrados.size(), 1);
    QVERIFY2(operador.mostrados[0].texto.contains(ErroresNativos::TextoTiempoAgotado()),
             qPrintable(operador.mostrados[0].texto));
    QCOMPARE(operador.mostrados[0].titulo, QStringLiteral("Aviso al Operador!"));

    // Releasing the lock also rolls back the other connection's change, so row 1 is still "a" and
    // the inserted row 2 is gone.
    QVERIFY(bloqueo.exec(QStringLiteral("ROLLBACK")));
    QCOMPARE(filas(), QStringList{QStringLiteral("1|a")});
    // The same UPDATE that timed out now goes through.
    c.EjecutaConsultaSQL(cambio, n);
    QCOMPARE(filas(), QStringList{QStringLiteral("1|b")});
    // Raised again so later tests on the shared connection do not inherit the one-second limit.
    c.CommandTimeout = 30;
    c.Cerrar();
}

void TstConexion::tiposDeCampo() {
    QFETCH(QString, motor);
    DB_Dll c;
    BasePrueba::Abrir(c, motor);
    qint32 n = 0;
    // The date is written day first, "15/07/2024", and must be read as 15 July.
    QString alta =
        QStringLiteral("INSERT INTO V_MV_ZEDRA (IDBONO, IDTIPOBONO, CUENTA, DESDE, HASTA, UNITARIO, TOTAL, "
                       "FECHACARGA, DIASVENCIMIENTO) VALUES (7, 'BONO', '1.1.2.02.0001', 501, 504, 25.5, "
                       "102, '15/07/2024', 30)");
    c.EjecutaConsultaSQL(alta, n);
    Recordset rs;
    // CONVERT with style 103 is expected to give "dd/mm/yyyy" on every engine, as checked below.
    QString s = QStringLiteral(
        "SELECT IDBONO, CUENTA, TOTAL, FECHACARGA, ANULADO, CONVERT(NVARCHAR,FECHACARGA,103) AS F "
        "FROM V_MV_ZEDRA");
    c.AbrirRecordset(s, rs);
    QCOMPARE(rs.RecordCount(), 1);
    // IndiceCampo finds "idbono" in lower case, so field lookup ignores case.
    QVERIFY(TipoAdo::Integer == rs.Field(rs.IndiceCampo(QStringLiteral("idbono"))).Type);
    QVERIFY(DB_Dll::ADOText(rs.Field(1).Type));
    // CUENTA's defined size is 25.
    QCOMPARE(rs.Field(1).DefinedSize, 25);
    // TOTAL may come back as numeric or as currency depending on the engine; either passes.
    QVERIFY(DB_Dll::ADONumeric(rs.Field(2).Type) || DB_Dll::ADOCurrency(rs.Field(2).Type));
    QVERIFY(DB_Dll::adodate(rs.Field(3).Type));
    QCOMPARE(rs.Valor(QStringLiteral("FechaCarga")).toDateTime(), QDateTime(QDate(2024, 7, 15), QTime(0, 0)));
    QCOMPARE(rs.Texto(QStringLiteral("F")), QStringLiteral("15/07/2024"));
    // AMoneda converts the text of TOTAL, so 102 must survive the round trip through text.
    QCOMPARE(UtilGeneral::AMoneda(rs.Texto(QStringLiteral("TOTAL"))), Moneda::DesdeEntero(102));
    // Asking for a field that is not in the recordset throws ErrorVB.
    QVERIFY_THROWS_EXCEPTION(ErrorVB, rs.Valor(QStringLiteral("NOEXISTE")));
    // The recordset holds one row, so one MoveNext reaches Eof.
    rs.MoveNext();
    QVERIFY(rs.Eof());
}

// A date-time goes in and comes back unchanged, whether written in a statement or bound by a recordset.
void TstConexion::fechasIdaYVuelta() {
    QFETCH(QString, motor);
    // The time zone is fixed so the local date-time conversions give the same result on every run.
    QCOMPARE(qgetenv("TZ"), QByteArray("America/Argentina/Buenos_Aires"));
    DB_Dll c;
    BasePrueba::Abrir(c, motor);
    qint32 n = 0;
    QString alta =
        QStringLiteral("INSERT INTO V_MV_ZEDRA (IDBONO, IDTIPOBONO, CUENTA, DESDE, HASTA, UNITARIO, TOTAL, "
                       "FECHACARGA) VALUES (1, 'BONO', 'x', 1, 1, 1, 1, '15/07/2024 01:01:00')");
    c.EjecutaConsultaSQL(alta, n);
    Recordset rs;
    QString s = QStringLiteral("SELECT * FROM V_MV_ZEDRA");
    // AddNew and Update below run on this same recordset, opened with the two extra arguments.
    c.AbrirRecordset(s, rs, nullptr, 2, 3);
    const QDateTime esperada(QDate(2024, 7, 15), QTime(1, 1));
    QCOMPARE(rs.Valor(QStringLiteral("FECHACARGA")).toDateTime(), esperada);
    rs.AddNew();
    // Fills each field of the new row through Fijar; FECHACARGA is bound as a QDateTime rather
    // than written as text.
    for (auto [campo, valor] :
         std::initializer_list<std::pair<const char*, QVariant>>{{"IDBONO", 2},
                                                                 {"IDTIPOBONO", "BONO"},
                                                                 {"CUENTA", "x"},
                                                                 {"DESDE", 2},
                                                                 {"HASTA", 2},
                                                                 {"UNITARIO", 1},
                                                                 {"TOTAL", 1},
                                                                 {"FECHACARGA", esperada}})
        rs.Fijar(QString::fromLatin1(campo), valor);
    rs.Update();
    rs.Close();
    QString dos = QStringLiteral("SELECT FECHACARGA FROM V_MV_ZEDRA WHERE IDBONO = 2");
    // Reading the bound row back must give 01:01 on 15 July, with no shift from the time zone.
    c.AbrirRecordset(dos, rs);
    QCOMPARE(rs.Valor(0).toDateTime(), esperada);
}

// The one-row lookups quote what they are given: a quote finds a quote and an injection finds nothing.
void TstConexion::busquedas() {
    QFETCH(QString, motor);
    DB_Dll c;
    BasePrueba::Abrir(c, motor);
    OperadorGuion operador;
    qint32 n = 0;
    // The doubled quote stores the key as O'BRIEN;--, with one quote.
    QString alta =
        QStringLiteral("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('O''BRIEN;--', 'hallado')");
    c.EjecutaConsultaSQL(alta, n);
    const QString tabla = QStringLiteral("TA_CONFIGURACION");
    // The trailing 8 marks a text lookup. As sentenciasDeBusqueda shows, 8 quotes the value and 3
    // writes it as a number.
    QCOMPARE(c.DatosTabla(tabla, QStringLiteral("O'BRIEN;--"), QStringLiteral("Valor"),
                          QStringLiteral("Clave"), 8),
             QStringLiteral("hallado"));
    // With the trim flag, blanks around the value are ignored and the column is compared through
    // LTRIM(RTRIM(...)).
    QCOMPARE(c.DatosTabla(tabla, QStringLiteral(" O'BRIEN;-- "), QStringLiteral("Valor"),
                          QStringLiteral("Clave"), 8, QString(), true),
             QStringLiteral("hallado"));
    // The injection is quoted whole, so it matches no key and the result is empty.
    QCOMPARE(c.DatosTabla(tabla, QStringLiteral("x' OR '1'='1"), QStringLiteral("Valor"),
                          QStringLiteral("Clave"), 8),
             QString());
    // Without the type argument the injection still finds nothing.
    QCOMPARE(
        c.DatosTabla(tabla, QStringLiteral("x' OR '1'='1"), QStringLiteral("Valor"), QStringLiteral("Clave")),
        QString());
    QVERIFY(c.ExisteEnTabla(tabla, QStringLiteral("O'BRIEN;--"), QStringLiteral("Clave"), nullptr, 8));
    QVERIFY(!c.ExisteEnTabla(tabla, QStringLiteral("') OR ('1'='1"), QStringLiteral("Clave"), nullptr, 8));
    // The extra condition is accepted both with and without a leading WHERE.
    QVERIFY(c.ExisteEnTabla(tabla, QVariant(), QString(), nullptr, 0,
                            QStringLiteral(" WHERE Valor = 'hallado'")));
    QVERIFY(c.ExisteEnTabla(tabla, QVariant(), QString(), nullptr, 0, QStringLiteral("Valor = 'hallado'")));
    // The largest Nombre among the demo users (ADMIN, ANA, CAJERO, JPEREZ, MGOMEZ) is MGOMEZ.
    QCOMPARE(c.BuscaMaximo(QStringLiteral("TA_USUARIOS"), QStringLiteral("Nombre")),
             QStringLiteral("MGOMEZ"));
    QVERIFY(operador.mostrados.isEmpty());
    // a lookup on a missing table: the recordset opening reports it, Retry tries again, Abort gives nothing
    operador.respuestas.enqueue(Msg::Retry);
    operador.respuestas.enqueue(Msg::Abort);
    QCOMPARE(c.DatosTabla(QStringLiteral("TA_NADA"), 1, QStringLiteral("x"), QStringLiteral("y"), 3),
             QString());
    // Two dialogs: one for the first attempt and one for the retry.
    QCOMPARE(operador.mostrados.size(), 2);
    QVERIFY(operador.mostrados.back().titulo.endsWith(
        QLatin1String(" - AbrirRecordset Aviso al operador!!! - 5 ")));
    QCOMPARE(operador.mostrados.back().estilo, 18);
    QVERIFY(operador.mostrados.back().texto.startsWith(
        QLatin1String("Ha ocurrido el Siguiente Error (-2147217865) ")));
}

void TstConexion::sentenciasDeBusqueda() {
    // With text type 8 and trim true, the column is wrapped in LTRIM(RTRIM()) and the value
    // quoted. The double blank before WHERE and the trailing blank are part of the exact text.
    QCOMPARE(
        DB_Dll::SentenciaDatosTabla(QStringLiteral("ta_usuarios"), QStringLiteral("ANA"),
                                    QStringLiteral("nombre"), 8, QString(), true),
        QStringLiteral("SELECT TOP 1 * FROM ta_usuarios with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='ANA' "));
    // With number type 3, "abc" is written as 0, and "12" below is written as 12.
    QCOMPARE(DB_Dll::SentenciaDatosTabla(QStringLiteral("t"), QStringLiteral("abc"), QStringLiteral("n"), 3,
                                         QString(), false),
             QStringLiteral("SELECT TOP 1 * FROM t with(nolock)  WHERE n = 0"));
    // An extra condition is joined to the key test with AND.
    QCOMPARE(DB_Dll::SentenciaDatosTabla(QStringLiteral("t"), QStringLiteral("12"), QStringLiteral("n"), 3,
                                         QStringLiteral("x = 1"), false),
             QStringLiteral("SELECT TOP 1 * FROM t with(nolock)  WHERE n = 12 AND x = 1"));
    // A condition that does not start with WHERE is appended as given right after the table, here
    // with the alias "a".
    QCOMPARE(DB_Dll::SentenciaExisteEnTabla(QStringLiteral("t"), QVariant(), QString(), 0,
                                            QStringLiteral("a WHERE b = 1"), true),
             QStringLiteral("SELECT TOP 1 * FROM t with(nolock)  a WHERE b = 1"));
    // ExisteEnTabla writes "TOP 1  *" with two blanks and no trailing blank, and trims " A " to
    // 'A'.
    QCOMPARE(DB_Dll::SentenciaExisteEnTabla(QStringLiteral("t"), QStringLiteral(" A "), QStringLiteral("c"),
                                            8, QString(), true),
             QStringLiteral("SELECT TOP 1  * FROM t with(nolock)  WHERE LTRIM(RTRIM(c)) ='A'"));
}

void TstConexion::sinonimos_data() {
    QTest::addColumn<bool>("admin");
    QTest::addColumn<bool>("confidencial");
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("salida");
    // For an ordinary user a known table name gets the "SS_" prefix.
    QTest::newRow("usuario") << false << false << "SELECT * FROM MA_CUENTAS WHERE X=1"
                             << "SELECT * FROM SS_MA_CUENTAS WHERE X=1";
    // An "@Admin_" prefix is stripped and the name is then left without "SS_".
    QTest::newRow("admin prefijo") << false << false << "SELECT * FROM @Admin_MA_CUENTAS WHERE X=1"
                                   << "SELECT * FROM MA_CUENTAS WHERE X=1";
    // When MV_ASIENTOS appears and confidentiality is off, no table is prefixed, not even
    // MA_CUENTAS; the lower-case "@admin_" is stripped as well.
    QTest::newRow("asientos sin confidencialidad")
        << false << false << "SELECT * FROM MV_ASIENTOS a JOIN MA_CUENTAS c ON 1=1 WHERE @admin_x=1"
        << "SELECT * FROM MV_ASIENTOS a JOIN MA_CUENTAS c ON 1=1 WHERE x=1";
    // With confidentiality on, both tables get the prefix.
    QTest::newRow("asientos con confidencialidad")
        << false << true << "SELECT * FROM MV_ASIENTOS a JOIN MA_CUENTAS c ON 1=1"
        << "SELECT * FROM SS_MV_ASIENTOS a JOIN SS_MA_CUENTAS c ON 1=1";
    // For an administrator nothing is prefixed, and "@Admin_" is still stripped.
    QTest::newRow("administrador") << true << true << "SELECT * FROM MA_CUENTAS WHERE @Admin_X=1"
                                   << "SELECT * FROM MA_CUENTAS WHERE X=1";
    // A name at the very end of the text, with nothing after it, is left as is.
    QTest::newRow("al final sin traducir") << false << false << "SELECT * FROM MA_CUENTAS"
                                           << "SELECT * FROM MA_CUENTAS";
    // Names followed by "." or preceded by "(" are translated too.
    QTest::newRow("nombre con punto") << false << false << "SELECT (MA_CUENTAS.CODIGO), MA_CUENTAS.X FROM T"
                                      << "SELECT (SS_MA_CUENTAS.CODIGO), SS_MA_CUENTAS.X FROM T";
    // This name maps to a synonym with different spelling, not just the prefix added:
    // AC_CUENTASDIARIO_CCOSTO becomes SS_AC_CUENTAS_DIARIO_CCOSTO.
    QTest::newRow("grupo siete") << false << false << "SELECT * FROM AC_CUENTASDIARIO_CCOSTO WHERE 1=1"
                                 << "SELECT * FROM SS_AC_CUENTAS_DIARIO_CCOSTO WHERE 1=1";
}

void TstConexion::sinonimos() {
    QFETCH(bool, admin);
    QFETCH(bool, confidencial);
    QFETCH(QString, entrada);
    QFETCH(QString, salida);
    DB_Dll c;
    c.gEsAdmin = admin;
    // The confidentiality flag lives in the global session, so it is set for the row and cleared
    // afterwards.
    SesionActual().ConfidencialidadActiva = confidencial;
    QCOMPARE(c.SS_TSinonimos(entrada), salida);
    SesionActual().ConfidencialidadActiva = false;
}

// Creates a QCoreApplication with no GUI. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_GUILESS_MAIN(TstConexion)
#include "tst_conexion.moc"
