/*
 * Runs the start-up routine IniciarSesion against freshly built demo databases, usually once per
 * engine, and checks what it leaves behind: the main connection, the session values, the presets
 * file, the command time-out, the settings table and the rows in Control_Acceso. initTestCase
 * swaps the program's end for terminar and fixes the clock, so a failed start-up only bumps
 * gTerminaciones and the logged time is predictable. init puts every shared piece back before each
 * test: both connections, the settings table name, the station key, VLMENU.INI and the presets
 * file. Each test builds an OperadorGuion that plays the user: answers are queued in respuestas
 * and conexiones, and what was shown or asked is read back from mostrados and conexionesPedidas.
 */
#include "BasePrueba.h"
#include "CarpetasPrueba.h"
#include "Configuracion.h"
#include "CreadorBase.h"
#include "DB_Dll.h"
#include "IniciarSesion.h"
#include "Lib_ClsCons3.h"
#include "OperadorGuion.h"
#include "ParametrosInicio.h"
#include "Recordset.h"
#include "RegistrarAcceso.h"
#include "Reloj.h"
#include "Sesion.h"
#include "UtilGeneral.h"
#include "VlmenuIni.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// The program's end as the tests see it: the start-up is left, the test goes on.
struct Terminado {};
// Number of times terminar ran since init; the failing start-up tests expect exactly 1, the others
// 0.
int gTerminaciones = 0;
// Code passed to the last terminar call; -1 means it was never called since init.
int gCodigo = -1;
void terminar(int codigo) {
    ++gTerminaciones;
    gCodigo = codigo;
    throw Terminado{};
}

} // namespace

// The start-up on a real database: connection, session values, presets file,
// statistics time-out, settings and the access log, first and second run.
class TstIniciarSesion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void dosVeces_data() { BasePrueba::FilasPorMotor(); }
    void dosVeces();
    void respaldoIni_data() { BasePrueba::FilasPorMotor(); }
    void respaldoIni();
    void sinConexion_data();
    void sinConexion();
    void registrarAcceso_data();
    void registrarAcceso();
    void tiempoDeEspera_data();
    void tiempoDeEspera();
    void carpetaSinEscrituraNoSaltaElRegistro();
    void versionAjena_data();
    void versionAjena();
    void cleanupTestCase();

private:
    // Scratch folder for the whole run; PrepararCarpetasPrueba lays out the program folder inside
    // it.
    QTemporaryDir temporal_;
    // Program folder without a trailing slash; the session's CarpetaPrograma is expected to be
    // this plus '/'.
    QString programa_;
    // A new demo database of the engine; its parameter string.
    static QString baseDemo(const QString& motor);
    // Reads every Control_Acceso row through the main connection, so that connection must already
    // be open when it is called.
    static QVector<QStringList> accesos();
    // Overwrites VLMENU.INI in the program folder with the given bytes.
    void escribirIni(const QByteArray& contenido);
};

void TstIniciarSesion::initTestCase() {
    QVERIFY(temporal_.isValid());
    programa_ = PrepararCarpetasPrueba(temporal_.path());
    FijarTerminacion(terminar);
    // 09:41:33 is fixed here, but the access log is expected to hold 09:41:00, so the seconds are
    // dropped when the row is written.
    Reloj::Fijar(QDateTime(QDate(2024, 7, 15), QTime(9, 41, 33)));
}

void TstIniciarSesion::cleanupTestCase() {
    // Both shared connections are closed before BasePrueba::Limpiar removes the test databases.
    ConexionPrincipal().Cerrar();
    ConexionEstadisticas().Cerrar();
    BasePrueba::Limpiar();
}

void TstIniciarSesion::init() {
    for (DB_Dll* c : {&ConexionPrincipal(), &ConexionEstadisticas()}) {
        c->Cerrar();
        // The flag is cleared by hand as well as closing: dosVeces shows that a call made while
        // gOpenFlag is set does not reconnect, so a flag left over from the last test would change
        // the next test's path.
        c->gOpenFlag = false;
    }
    TablaConfiguracion().clear();
    SesionActual().ClaveEstacion.clear(); // as at process start
    // Removing the presets file lets each test check whether the start-up wrote it again.
    QFile::remove(programa_ + QStringLiteral("/consultas.vln"));
    QFile::remove(programa_ + QStringLiteral("/VLMENU.INI"));
    gTerminaciones = 0;
    gCodigo = -1;
}

QString TstIniciarSesion::baseDemo(const QString& motor) {
    // Creates the database and builds the demo schema through a local connection, which is closed
    // when it goes out of scope; only the parameter string is kept for the start-up.
    QString parametros = BasePrueba::NuevaBase(motor);
    DB_Dll c;
    BasePrueba::Conectar(c, parametros);
    CreadorBase::Crear(c, true);
    return parametros;
}

void TstIniciarSesion::escribirIni(const QByteArray& contenido) {
    QFile f(programa_ + QStringLiteral("/VLMENU.INI"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenido);
}

// Maquina, Usuario, Formulario, Tarea, Ingreso (yyyy-MM-dd HH:mm:ss) and NombreUsuario of each row.
QVector<QStringList> TstIniciarSesion::accesos() {
    Recordset rs;
    QString s = QStringLiteral("SELECT Maquina, Usuario, Formulario, Tarea, Ingreso, NombreUsuario FROM "
                               "Control_Acceso ORDER BY ID");
    ConexionPrincipal().AbrirRecordset(s, rs);
    QVector<QStringList> r;
    // ORDER BY ID returns the rows in the order they were logged, so the second run's row comes
    // after the first one.
    for (; !rs.Eof(); rs.MoveNext())
        r << QStringList{
            rs.Texto(QStringLiteral("Maquina")),
            rs.Texto(QStringLiteral("Usuario")),
            rs.Texto(QStringLiteral("Formulario")),
            rs.Texto(QStringLiteral("Tarea")),
            rs.Valor(QStringLiteral("Ingreso")).toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
            rs.Texto(QStringLiteral("NombreUsuario"))};
    return r;
}

void TstIniciarSesion::dosVeces() {
    QFETCH(QString, motor);
    QString parametros = baseDemo(motor);
    const ParametrosInicio p = ParametrosInicio::Leer(parametros);
    QString usuario = p.Usuario;
    // On sqlite the user is added to the parameters. On the other engines the parsed user is given
    // task CHQ01, so in both cases the logged task reads EMISION DE CHEQUERAS.
    if (motor == u"sqlite") {
        // this one signs on as a user with the right to issue checkbooks
        usuario = QStringLiteral("JPEREZ");
        parametros += QStringLiteral(" @Usuario=JPEREZ;");
    } else {
        DB_Dll c;
        BasePrueba::Conectar(c, parametros);
        BasePrueba::Ejecutar(
            c, QStringLiteral("INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('%1', 'CHQ01')").arg(usuario));
    }
    // @UsuarioLogeado=OTRA must not replace the session user: UsuarioSesion and NombreUsuario are
    // still expected to be the signed-on user.
    parametros += QStringLiteral(" @UsuarioLogeado=OTRA; @Caja=7;");

    OperadorGuion operador;
    Sesion& s = SesionActual();
    QString cadena;
    // false turns off the VLMENU.INI fallback; respaldoIni passes true to allow it.
    IniciarSesion(false, parametros, cadena, 3);
    DB_Dll& c = ConexionPrincipal();
    QVERIFY(c.gOpenFlag);
    QCOMPARE(gTerminaciones, 0);
    QCOMPARE(s.CarpetaPrograma, programa_ + u'/');
    QCOMPARE(s.UsuarioSesion, usuario);
    QCOMPARE(s.CajaSesion, QStringLiteral("7"));
    // 360 is the default when no statistics database is configured; the engine reports it in
    // milliseconds, so 360000 is expected below.
    QCOMPARE(s.TimeOutSesion, 360); // no statistics database
    QCOMPARE(c.CommandTimeout, 360);
    {
        // the session itself was given it: its statements are cancelled after it
        QSqlQuery q(c.Base());
        QVERIFY(
            q.exec(motor == u"sqlite"
                       ? QStringLiteral("PRAGMA busy_timeout")
                       : QStringLiteral("SELECT setting FROM pg_settings WHERE name = 'statement_timeout'")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("360000"));
    }
    QCOMPARE(s.CadenaDSN, QStringLiteral("DSN=%1; UID=%2; PWD=%3").arg(p.BaseDatos, usuario, p.Password));
    QCOMPARE(ConsultasCompartidas().gConnString, c.gConnString);
    QVERIFY(ConsultasCompartidas().gUsarMascarasConsultas);
    QCOMPARE(ConsultasCompartidas().gRutaMascaraConsultas, programa_ + QStringLiteral("/consultas.vln"));
    // 11 * 1202 = 13222 bytes, the expected size of the presets file.
    QCOMPARE(QFileInfo(programa_ + QStringLiteral("/consultas.vln")).size(), 11 * 1202);
    QCOMPARE(TablaConfiguracion(), QStringLiteral("ta_configuracion"));
    // The business unit comes back padded to four characters: "   1".
    QCOMPARE(s.UnidadNegocioSesion, QStringLiteral("   1"));
    const QStringList fila{InfoEquipo::NombreEquipo().trimmed().toUpper(),
                           usuario.toUpper(),
                           QStringLiteral("V_MV_ZEDRA"),
                           QStringLiteral("EMISION DE CHEQUERAS"),
                           QStringLiteral("2024-07-15 09:41:00"),
                           usuario};
    QCOMPARE(accesos(), (QVector<QStringList>{fila}));

    // the second run (the edit window's) neither parses nor reconnects
    const QString servidor = c.gServidor, base = c.gDBName;
    // These parameters point to an unreachable server with another user and till. The asserts
    // after the call show none of them were applied, yet a second identical access row is still
    // logged.
    IniciarSesion(false,
                  QStringLiteral("@Server=postgresql://127.0.0.1:1; @DbName=otra; @Usuario=OTRO; @Caja=9;"),
                  cadena, 3);
    QVERIFY(c.gOpenFlag);
    QCOMPARE(c.gServidor, servidor);
    QCOMPARE(c.gDBName, base);
    QCOMPARE(s.UsuarioSesion, usuario);
    QCOMPARE(s.CajaSesion, QStringLiteral("7"));
    QCOMPARE(QFileInfo(programa_ + QStringLiteral("/consultas.vln")).size(), 11 * 1202);
    QCOMPARE(accesos(), (QVector<QStringList>{fila, fila}));
    // No access window and no message at all were needed across the two runs.
    QVERIFY(operador.conexionesPedidas.isEmpty());
    QVERIFY(operador.mostrados.isEmpty());
}

// An installed program cannot write its presets file: the start-up still loads the
// settings and writes the access log.
void TstIniciarSesion::carpetaSinEscrituraNoSaltaElRegistro() {
    const QString presets = programa_ + QStringLiteral("/consultas.vln");
    QFile::remove(presets);
    // QDir().mkpath makes a directory at the presets file's own path.
    QVERIFY(QDir().mkpath(presets)); // a folder where the file should go: it cannot be written
    // The guard removes that directory even when a failed QVERIFY leaves the test early, so the
    // next test's init can delete the file normally.
    auto quitar = qScopeGuard([&] { QDir(presets).removeRecursively(); });
    OperadorGuion operador;
    QString cadena;
    IniciarSesion(false, baseDemo(QStringLiteral("sqlite")) + QStringLiteral(" @Usuario=ANA;"), cadena, 3);
    QVERIFY(ConexionPrincipal().gOpenFlag);
    QCOMPARE(TablaConfiguracion(), QStringLiteral("ta_configuracion"));
    QCOMPARE(accesos().size(), 1);
    QVERIFY(operador.mostrados.isEmpty());
}

// For each engine, one row is a schema one version older than the program and one is a schema one
// version newer. aviso is only a fragment that the shown message must contain.
void TstIniciarSesion::versionAjena_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("aviso");
    for (const QString& m : BasePrueba::Motores()) {
        QTest::addRow("%s anterior", qPrintable(m))
            << m << CreadorBase::VersionPrograma - 1 << "actualícela con: chequeras crear-base";
        QTest::addRow("%s posterior", qPrintable(m))
            << m << CreadorBase::VersionPrograma + 1 << "más nueva que la de este programa";
    }
}

// A schema of another version: one message with only OK, the end, and the database as it was
// (the upgrade is the command line's).
void TstIniciarSesion::versionAjena() {
    QFETCH(QString, motor);
    QFETCH(int, version);
    QFETCH(QString, aviso);
    QString parametros = baseDemo(motor);
    if (motor == u"sqlite") parametros += QStringLiteral(" @Usuario=ANA;");
    const QString cambio = QStringLiteral("UPDATE TA_VERSION_ESQUEMA SET Version = %1").arg(version);
    {
        DB_Dll c;
        BasePrueba::Conectar(c, parametros);
        BasePrueba::Ejecutar(c, cambio);
    }
    OperadorGuion operador;
    // "anterior" is a marker: if it is still there afterwards, the session values were never
    // written.
    SesionActual().CadenaDSN = QStringLiteral("anterior");
    QString cadena;
    IniciarSesion(false, parametros, cadena, 3);
    QCOMPARE(gTerminaciones, 1);
    QCOMPARE(gCodigo, SalidaSinConexion);
    QCOMPARE(operador.mostrados.size(), 1);
    QVERIFY2(operador.mostrados.back().texto.contains(aviso), qPrintable(operador.mostrados.back().texto));
    QCOMPARE(operador.mostrados.back().estilo, Msg::OkOnly | Msg::Critical);
    // nothing after the connection ran: no settings, no presets, no access-log row
    QCOMPARE(SesionActual().CadenaDSN, QStringLiteral("anterior"));
    QVERIFY(!QFile::exists(programa_ + QStringLiteral("/consultas.vln")));
    DB_Dll c;
    BasePrueba::Conectar(c, parametros);
    // The version is unchanged and the ClaveHash column is still in place, so the start-up altered
    // nothing in the schema.
    QCOMPARE(CreadorBase::VersionEsquema(c), version);
    QVERIFY(c.ExisteCampoDB(QStringLiteral("TA_USUARIOS"), QStringLiteral("ClaveHash")));
    Recordset rs;
    QString s = QStringLiteral("SELECT COUNT(*) AS n FROM Control_Acceso");
    c.AbrirRecordset(s, rs);
    QCOMPARE(rs.Valor(QStringLiteral("n")).toInt(), 0);
}

// Started bare with the INI fallback allowed: the workstation's section of VLMENU.INI names the connection.
void TstIniciarSesion::respaldoIni() {
    QFETCH(QString, motor);
    const ParametrosInicio p = ParametrosInicio::Leer(baseDemo(motor));
    // The sqlite parameters carry no user, so JPEREZ is used instead.
    const QString usuario = p.Usuario.isEmpty() ? QStringLiteral("JPEREZ") : p.Usuario;
    const QString seccion = ClaveDeEstacion(InfoEquipo::NombreEquipo(), InfoEquipo::UsuarioEquipo());
    // The section name is the station key followed by "BaseDeDatos". User and password are stored
    // encoded with UtilGeneral::Codificar, and lines end in CRLF.
    escribirIni("[" + seccion.toUtf8() + "BaseDeDatos]\r\nServidor=" + p.Servidor.toUtf8() + "\r\nDbName=" +
                p.BaseDatos.toUtf8() + "\r\nUsuario=" + UtilGeneral::Codificar(usuario).toLatin1() +
                "\r\nUserPassWord=" + UtilGeneral::Codificar(p.Password).toLatin1() + "\r\n");
    OperadorGuion operador;
    QString cadena;
    // blanks are a parameter string of their own (the command line is not read) that asks for the fallback
    IniciarSesion(true, QStringLiteral("   "), cadena, 3);
    QVERIFY(ConexionPrincipal().gOpenFlag);
    QCOMPARE(ConexionPrincipal().gDBName, p.BaseDatos);
    QCOMPARE(SesionActual().UsuarioSesion, usuario);
    // No @Caja was given anywhere, so the till defaults to "1".
    QCOMPARE(SesionActual().CajaSesion, QStringLiteral("1"));
    QCOMPARE(accesos().size(), 1);
    QVERIFY(operador.conexionesPedidas.isEmpty());
}

// pideAcceso means the access window is requested once and cancelled. respuesta is the reply
// queued for the question asking whether to try again.
void TstIniciarSesion::sinConexion_data() {
    QTest::addColumn<QString>("parametros");
    QTest::addColumn<bool>("pideAcceso");
    QTest::addColumn<Msg::Respuesta>("respuesta"); // Ninguna: no question
    QTest::addColumn<QString>("aviso");            // in the last message shown; empty: none shown
    QTest::newRow("sin parametros: la ventana de acceso se cancela") << "" << true << Msg::Ninguna << "";
    QTest::newRow("servidor que no responde: no reintentar")
        << "@Server=postgresql://127.0.0.1:1; @DbName=x; @Usuario=ana; @Password=y;" << false << Msg::No
        << "Desea Intentarlo Nuevamente";
    QTest::newRow("archivo sqlite inexistente")
        << "@Server=sqlite:; @DbName=/no/existe/base.sqlite; @Usuario=ana; @Password=demo;" << false
        << Msg::No << "No existe la base de datos";
    // nothing to open: one message and the end, not a session on an empty database
    QTest::newRow("sqlite sin archivo: un aviso y fin")
        << "@Server=sqlite:; @Usuario=ana; @Password=demo;" << false << Msg::Ninguna
        << "Falta el archivo de la base de datos";
    QTest::newRow("sqlite sin contraseña: la ventana de acceso se cancela")
        << "@Server=sqlite:; @DbName=/no/existe/base.sqlite; @Usuario=ana;" << true << Msg::Ninguna << "";
    // The till "12345" has 5 characters, one more than the 4 the column holds.
    QTest::newRow("caja mas larga que la columna")
        << "@Server=sqlite:; @DbName=/no/existe/base.sqlite; @Usuario=ana; @Password=demo; @Caja=12345;"
        << false << Msg::Ninguna << "La caja \"12345\" (@Caja) tiene más de 4 caracteres.";
}

void TstIniciarSesion::sinConexion() {
    QFETCH(QString, parametros);
    QFETCH(bool, pideAcceso);
    QFETCH(Msg::Respuesta, respuesta);
    QFETCH(QString, aviso);
    OperadorGuion operador;
    // std::nullopt as the window's result is how a cancelled access window is scripted.
    if (pideAcceso) operador.conexiones << std::nullopt;
    if (respuesta != Msg::Ninguna) operador.respuestas << respuesta;
    SesionActual().CadenaDSN = QStringLiteral("anterior");
    QString cadena;
    IniciarSesion(false, parametros, cadena, 3);
    QVERIFY(!ConexionPrincipal().gOpenFlag);
    QCOMPARE(gTerminaciones, 1);
    QCOMPARE(gCodigo, SalidaSinConexion);
    QCOMPARE(operador.conexionesPedidas.size(), pideAcceso ? 1 : 0);
    // A message is expected exactly when the row names a fragment of text.
    QCOMPARE(operador.mostrados.isEmpty(), aviso.isEmpty());
    if (!aviso.isEmpty())
        QVERIFY2(operador.mostrados.back().texto.contains(aviso),
                 qPrintable(operador.mostrados.back().texto));
    // nothing after the connection ran
    QCOMPARE(SesionActual().CadenaDSN, QStringLiteral("anterior"));
    QVERIFY(!QFile::exists(programa_ + QStringLiteral("/consultas.vln")));
}

void TstIniciarSesion::registrarAcceso_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("proceso");
    QTest::addColumn<QString>("tarea");
    QTest::addColumn<QString>("usuarioGrabado");
    for (const QString& m : BasePrueba::Motores()) {
        auto fila = [&](const char* nombre) -> QTestData& {
            return QTest::addRow("%s %s", qPrintable(m), nombre) << m;
        };
        fila("con derecho") << "JPEREZ"
                            << ""
                            << "EMISION DE CHEQUERAS"
                            << "JPEREZ";
        // Worked case: " cajero " is logged as Usuario "CAJERO", while NombreUsuario keeps "
        // cajero " as given (checked against usuario below).
        fila("sin derecho, grabado en mayusculas y sin blancos") << " cajero "
                                                                 << ""
                                                                 << ""
                                                                 << "CAJERO";
        fila("supervisor") << "Supervisor Vorlane MC"
                           << ""
                           << "V_MV_ZEDRA"
                           << "SUPERVISOR VORLANE MC";
        fila("usuario igual a la base") << "@base"
                                        << ""
                                        << "V_MV_ZEDRA"
                                        << "@BASE";
        fila("otro proceso") << "JPEREZ"
                             << "Facturacion"
                             << ""
                             << "JPEREZ";
        // the name is logged as it is, its quote kept
        fila("comilla en el usuario") << "o'hara"
                                      << ""
                                      << ""
                                      << "O'HARA";
    }
}

// Calls RegistrarAcceso on its own, with the main connection opened directly and its gUsuario set,
// instead of going through the whole start-up.
void TstIniciarSesion::registrarAcceso() {
    QFETCH(QString, motor);
    QFETCH(QString, usuario);
    QFETCH(QString, proceso);
    QFETCH(QString, tarea);
    QFETCH(QString, usuarioGrabado);
    DB_Dll& c = ConexionPrincipal();
    BasePrueba::Conectar(c, baseDemo(motor));
    // "@base" is replaced by the database name in lower case, and the logged name is expected in
    // upper case.
    if (usuario == u"@base") {
        usuario = c.gDBName.toLower();
        usuarioGrabado = c.gDBName.toUpper();
    }
    c.gUsuario = usuario;
    OperadorGuion operador;
    RegistrarAcceso(proceso);
    QCOMPARE(SesionActual().UsuarioSesion, usuario);
    const QVector<QStringList> filas = accesos();
    QCOMPARE(filas.size(), 1);
    QCOMPARE(filas[0].value(1), usuarioGrabado);
    // An empty process is logged as V_MV_ZEDRA; any other process is upper-cased, so Facturacion
    // becomes FACTURACION.
    QCOMPARE(filas[0].value(2), proceso.isEmpty() ? QStringLiteral("V_MV_ZEDRA") : proceso.toUpper());
    QCOMPARE(filas[0].value(3), tarea);
    QCOMPARE(filas[0].value(5), usuario);
    QVERIFY(operador.mostrados.isEmpty());
}

// The command time-out comes from the statistics database named in [Chequeras] of VLMENU.INI.
void TstIniciarSesion::tiempoDeEspera_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QString>("guardado"); // "-" when the key is missing
    QTest::addColumn<int>("tiempo");
    QTest::addColumn<QString>("queda");
    for (const QString& m : BasePrueba::Motores()) {
        QTest::addRow("%s guardado", qPrintable(m)) << m << "120" << 120 << "120";
        QTest::addRow("%s falta", qPrintable(m)) << m << "-" << 360 << "0";
        QTest::addRow("%s cero", qPrintable(m)) << m << "0" << 360 << "0";
        QTest::addRow("%s no es numero", qPrintable(m)) << m << "abc" << 360 << "0";
        QTest::addRow("%s demasiado grande", qPrintable(m)) << m << "99999" << 360 << "99999";
    }
}

void TstIniciarSesion::tiempoDeEspera() {
    QFETCH(QString, motor);
    QFETCH(QString, guardado);
    QFETCH(int, tiempo);
    QFETCH(QString, queda);
    const QString parametros = baseDemo(motor);
    const ParametrosInicio p = ParametrosInicio::Leer(parametros);
    DB_Dll estadisticas;
    BasePrueba::Conectar(estadisticas, parametros);
    if (guardado == u"-")
        BasePrueba::Ejecutar(estadisticas,
                             QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE Clave = 'TIMEOUT'"));
    else
        BasePrueba::Ejecutar(
            estadisticas,
            QStringLiteral("UPDATE TA_CONFIGURACION SET Valor = '%1' WHERE Clave = 'TIMEOUT'").arg(guardado));
    // the embedded statistics database signs its user on too
    const QString usuario = p.Usuario.isEmpty() ? BasePrueba::UsuarioDemo : p.Usuario;
    // The statistics database named here is the same demo database. Lines end in LF only, and the
    // password is encoded as the program stores it.
    escribirIni("[Chequeras]\nEstadisticasBase=" + p.BaseDatos.toUtf8() +
                "\nEstadisticasUsuario=" + usuario.toUtf8() +
                "\nEstadisticasPassword=" + UtilGeneral::Codificar(p.Password).toLatin1() + "\n");
    // IniciarSesion does not run in this test, so the program folder and the main connection are
    // set up by hand before AbrirEstadisticas.
    SesionActual().CarpetaPrograma = programa_ + u'/';
    BasePrueba::Conectar(ConexionPrincipal(), parametros);
    OperadorGuion operador;
    AbrirEstadisticas();
    QVERIFY(ConexionEstadisticas().gOpenFlag);
    QCOMPARE(SesionActual().TimeOutSesion, tiempo);
    Recordset rs;
    QString s = QStringLiteral("SELECT Valor, Grupo FROM TA_CONFIGURACION WHERE Clave = 'TIMEOUT'");
    // The stored value is read back through the test's own connection, not through
    // ConexionEstadisticas.
    estadisticas.AbrirRecordset(s, rs);
    QVERIFY(!rs.Eof());
    QCOMPARE(rs.Texto(QStringLiteral("Valor")), queda);
    if (guardado == u"-") QCOMPARE(rs.Texto(QStringLiteral("Grupo")), QStringLiteral("BaseDeDatos"));
    QVERIFY(operador.mostrados.isEmpty());
}

QTEST_GUILESS_MAIN(TstIniciarSesion)
#include "tst_iniciar_sesion.moc"
