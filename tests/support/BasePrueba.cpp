/*
 * Gives each test its own database: a SQLite file in one temporary folder for the process or, when
 * CHEQUERAS_PG names a server, a new PostgreSQL database made through a shared administration
 * connection. NuevaBase builds a name unique to the process and returns a parameter string,
 * Conectar parses that string and opens a DB_Dll on it, and Abrir chains both and can then build
 * the schema. The PostgreSQL names are kept so that Limpiar can drop them. All state lives in
 * function-local statics, which are created on first use and kept until the process ends.
 */
#include "BasePrueba.h"

#include "CreadorBase.h"
#include "ParametrosInicio.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>

namespace BasePrueba {

namespace {

// PostgreSQL databases made by this process, in creation order; NuevaBase appends to it and
// Limpiar empties it.
QStringList& creadas() {
    static QStringList l;
    return l;
}

// Holds every SQLite file of the process; QTemporaryDir removes the folder when this static is
// destroyed at exit.
QTemporaryDir& carpeta() {
    static QTemporaryDir d;
    return d;
}

// Shared by every engine, and pre-incremented in NuevaBase, so the first name ends in 1.
int& contador() {
    static int n = 0;
    return n;
}

// Opened once under the name "prueba_admin" and reused by later calls; the host comes from the
// CHEQUERAS_PG URL, with port 5432 when the URL has none. A failed open ends the whole test
// process.
QSqlDatabase administracion() {
    const QString nombre = QStringLiteral("prueba_admin");
    if (QSqlDatabase::contains(nombre)) return QSqlDatabase::database(nombre);
    QSqlDatabase a = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nombre);
    const QUrl url(qEnvironmentVariable("CHEQUERAS_PG"));
    a.setHostName(url.host());
    a.setPort(url.port(5432));
    a.setUserName(qEnvironmentVariable("CHEQUERAS_PG_USUARIO"));
    a.setPassword(qEnvironmentVariable("CHEQUERAS_PG_PASSWORD"));
    a.setDatabaseName(qEnvironmentVariable("CHEQUERAS_PG_BASE"));
    if (!a.open())
        qFatal("No se pudo conectar con el servidor de pruebas: %s", qPrintable(a.lastError().text()));
    return a;
}

} // namespace

QStringList Motores() {
    QStringList m{QStringLiteral("sqlite")};
    if (!qEnvironmentVariable("CHEQUERAS_PG").isEmpty()) m << QStringLiteral("postgresql");
    return m;
}

void FilasPorMotor() {
    QTest::addColumn<QString>("motor");
    for (const QString& m : Motores())
        QTest::newRow(qPrintable(m)) << m;
}

// The name joins the lower-cased application name, the process id and the counter; for example, an
// application "Vales" with pid 4321 on its third call gives "prueba_vales_4321_3".
QString NuevaBase(const QString& motor) {
    const QString nombre = QStringLiteral("prueba_%1_%2_%3")
                               .arg(QCoreApplication::applicationName().toLower())
                               .arg(QCoreApplication::applicationPid())
                               .arg(++contador());
    if (motor == u"sqlite")
        // every user of the demo business signs on with the demo password
        return QStringLiteral("@Server=sqlite:; @DbName=%1/%2.sqlite; @Password=%3;")
            .arg(carpeta().path(), nombre, ClaveDemo);
    // Only PostgreSQL reaches this point; a failed CREATE ends the process, and only a database
    // that was created is recorded for Limpiar.
    QSqlQuery q(administracion());
    if (!q.exec(QStringLiteral("CREATE DATABASE %1").arg(nombre)))
        qFatal("No se pudo crear la base %s: %s", qPrintable(nombre), qPrintable(q.lastError().text()));
    creadas() << nombre;
    return QStringLiteral("@Server=%1; @DbName=%2; @Usuario=%3; @Password=%4;")
        .arg(qEnvironmentVariable("CHEQUERAS_PG"), nombre, qEnvironmentVariable("CHEQUERAS_PG_USUARIO"),
             qEnvironmentVariable("CHEQUERAS_PG_PASSWORD"));
}

// Closes the connection first, so the same DB_Dll can be moved from one database to another. The
// connection string is cleared so that the opening uses only the fields set here, and a failed
// open ends the process.
void Conectar(DB_Dll& c, const QString& parametros) {
    const ParametrosInicio p = ParametrosInicio::Leer(parametros);
    c.Cerrar();
    c.gServidor = p.Servidor;
    c.gDBName = p.BaseDatos;
    // an embedded database's tests work as its administrator unless they name a user
    c.gUsuario = p.Usuario.isEmpty() && CrearMotor(p.Servidor)->EsArchivo() ? UsuarioDemo : p.Usuario;
    c.gUserPassWord = p.Password;
    c.gConnString.clear();
    c.PermitirCrearArchivo = true;
    c.OpenServerADODB(false, 3, QString(), false, false);
    if (!c.gOpenFlag) qFatal("No se pudo abrir la base de pruebas %s", qPrintable(parametros));
}

void Abrir(DB_Dll& c, const QString& motor, bool esquema, bool demo) {
    Conectar(c, NuevaBase(motor));
    if (esquema) CreadorBase::Crear(c, demo);
}

// Returns before touching the administration connection when nothing was created, so a SQLite-only
// run never contacts a server. FORCE drops a database even while sessions are still open on it;
// the result of each DROP is ignored.
void Limpiar() {
    if (creadas().isEmpty()) return;
    QSqlQuery q(administracion());
    for (const QString& n : creadas())
        q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(n));
    creadas().clear();
}

} // namespace BasePrueba
