/*
 * Tests the access window and the code behind it. This covers reading and writing the
 * registered-connections file BASES.TXT, splitting connection names, servers and ports, and the
 * window's captions, hints and platform switching. It also covers registering on real databases,
 * the windows' operator (its own dialog, message boxes, input box and file filters) and the
 * desktop entry. initTestCase points the session's program folder into a temporary root, and init
 * clears that folder's files and closes the main connection before every test, so rows never see
 * each other's leftovers. Window tests create an OperadorGuion whose mostrados list they check and
 * whose respuestas queue answers the window's messages. Operator tests instead arm conVentanaModal
 * just before the blocking call, so the real modal is answered from inside its own event loop.
 */
#include "AccesoDirecto.h"
#include "BasePrueba.h"
#include "CarpetasPrueba.h"
#include "ConexionesRegistradas.h"
#include "DB_Dll.h"
#include "Esperas.h"
#include "OperadorGuion.h"
#include "OperadorVentanas.h"
#include "Sesion.h"
#include "UtilGeneral.h"
#include "frmAcceso.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <array>
#include <functional>

using UtilGeneral::Codificar;

// The access window: registered connections (BASES.TXT), picking one, the hints,
// the platform list, registering on real databases, the desktop entry, and the
// windows' operator.
class TstAcceso : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // initTestCase and cleanupTestCase run once per run, init before each test function, and each
    // _data slot supplies the rows of the slot declared after it.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void lecturaBases_data();
    void lecturaBases();
    void registrarConexionSeReleeIgual_data();
    void registrarConexionSeReleeIgual();
    void nombreConexion_data();
    void nombreConexion();

    void textos_data();
    void textos();
    void elegirConexion_data();
    void elegirConexion();
    void ayudas();
    void plataforma_data();
    void plataforma();

    void registrar_data();
    void registrar();
    void registrarSinConexion_data();
    void registrarSinConexion();
    void registrarProbandoUsuarioBase_data();
    void registrarProbandoUsuarioBase();
    void archivoIlegible();

    void servidorConPuerto_data();
    void servidorConPuerto();
    void pedirParametros_data();
    void pedirParametros();
    void mensajes_data();
    void mensajes();
    void pedirTexto_data();
    void pedirTexto();
    void filtroDialogo_data();
    void filtroDialogo();

    void accesoDirecto_data();
    void accesoDirecto();
    void valorExec_data();
    void valorExec();

    void captura();

private:
    // The program folder of the isolated root, rebuilt on each call from raiz_ rather than stored.
    QString programa() const { return CarpetasPrueba{raiz_.path()}.programa(); }
    // The registered-connections file the window reads at load and RegistrarConexion appends to.
    QString bases() const { return programa() + QStringLiteral("/BASES.TXT"); }
    void escribirBases(const QByteArray& contenido);
    QByteArray leerBases() const;
    // Runs the action while a modal window is up: the handler gets the top modal window.
    static void conVentanaModal(const std::function<void(QWidget*)>& manejar);

    // Root of every file the tests touch. It is removed with the test object at the end of the
    // run.
    QTemporaryDir raiz_;
};

void TstAcceso::initTestCase() {
    QVERIFY(raiz_.isValid());
    // The session expects the program folder with a trailing slash, so files are found by plain
    // concatenation.
    SesionActual().CarpetaPrograma = AislarCarpetas(raiz_.path()).programa() + u'/';
}

void TstAcceso::init() {
    // Both removals are needed: archivoIlegible leaves a folder at the BASES.TXT path, which
    // QFile::remove cannot delete.
    QFile::remove(bases());
    QDir(bases()).removeRecursively();
    // VLMENU.INI carries the RegistrarProbandoUsuarioBase setting, so a row that wrote it must not
    // switch the next test's behaviour.
    QFile::remove(programa() + QStringLiteral("/VLMENU.INI"));
    // Registering opens the main connection; closing it here keeps a test from starting with a
    // connection left by the previous one.
    ConexionPrincipal().Cerrar();
}

void TstAcceso::cleanupTestCase() {
    ConexionPrincipal().Cerrar();
    BasePrueba::Limpiar();
}

void TstAcceso::escribirBases(const QByteArray& contenido) {
    QFile f(bases());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenido);
}

QByteArray TstAcceso::leerBases() const {
    QFile f(bases());
    // A missing file reads as empty, which lets the tests compare "nothing written" against an
    // empty array.
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}

// Must be called before the call that opens the modal: the zero-time timer fires only once an
// event loop spins, which is the modal's own loop.
void TstAcceso::conVentanaModal(const std::function<void(QWidget*)>& manejar) {
    QTimer::singleShot(0, [manejar] {
        QWidget* w = nullptr;
        // The window may not be modal yet when the timer fires, so this waits until an active
        // modal widget exists before handing it over.
        ESPERAR_VERIFY((w = QApplication::activeModalWidget()) != nullptr);
        manejar(w);
    });
}

namespace {
// Declared here because elegirConexion uses it before the anonymous namespace further down defines
// it.
void dobleClic(QWidget* w, QPoint punto);
}

// ---- BASES.TXT ----

void TstAcceso::lecturaBases_data() {
    // When false, the file stays absent, since init removed it.
    QTest::addColumn<bool>("hayArchivo");
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<QStringList>("nombres");
    // the fields of the first connection: database, user, password, server
    QTest::addColumn<QStringList>("primera");

    // The first connection's password column holds this encoded form, so a correct read decodes it
    // back to "ventas".
    const QByteArray clave = Codificar(QStringLiteral("ventas")).toLatin1();
    QTest::newRow("sin archivo") << false << QByteArray() << QStringList() << QStringList();
    QTest::newRow("vacío") << true << QByteArray() << QStringList() << QStringList();
    // Blank and whitespace-only lines give no entries.
    QTest::newRow("sólo líneas en blanco")
        << true << QByteArray("\r\n  \r\n\n") << QStringList() << QStringList();
    // Field order in a line: name, database, user, encoded password, server; "\r\n" endings are
    // accepted.
    QTest::newRow("una conexión") << true << "VENTAS / SRV01,ventas,ventas," + clave + ",srv01\r\n"
                                  << QStringList{"VENTAS / SRV01"}
                                  << QStringList{"ventas", "ventas", "ventas", "srv01"};
    // Quoted fields keep commas and inner spaces, a doubled quote reads as one, and spaces around
    // a field outside quotes are dropped, so " srv " keeps its spaces while the padded password
    // does not.
    QTest::newRow("campos entre comillas")
        << true << "\"A, B / SRV\",\"base,1\",\"u\"\"x\" , " + clave + ",\" srv \"\n"
        << QStringList{"A, B / SRV"} << QStringList{"base,1", "u\"x", "ventas", " srv "};
    // Missing trailing fields read as empty strings rather than making the line fail.
    QTest::newRow("línea corta") << true << QByteArray("SOLO / NOMBRE\nOTRA / S,db\n")
                                 << QStringList{"SOLO / NOMBRE", "OTRA / S"} << QStringList{"", "", "", ""};
    // A line whose name is empty, blank or an empty quoted string is skipped, so only BUENA is
    // listed; its empty password field stays empty.
    QTest::newRow("sin nombre") << true << QByteArray(",db,u,p,s\n  ,x\n\"\",y\nBUENA / S,db,u,,srv\n")
                                << QStringList{"BUENA / S"} << QStringList{"db", "u", "", "srv"};
    // An unclosed quote makes the name run to the end of its line; the next line is still read on
    // its own.
    QTest::newRow("comilla sin cerrar")
        << true << QByteArray("\"ABIERTA, SIN CIERRE\nB / S,db\n")
        << QStringList{"ABIERTA, SIN CIERRE", "B / S"} << QStringList{"", "", "", ""};
    // The length 27 is given because the bytes contain NULs that would end a C string. The
    // NUL-only names are skipped, and the bytes 0xFF 0xFE come back in the password field as those
    // two Latin-1 characters.
    QTest::newRow("binaria") << true << QByteArray("\0\0\0,\0\x01\n\0\0\nB / S,db,u,\xff\xfe,srv", 27)
                             << QStringList{"B / S"}
                             << QStringList{"db", "u", QString::fromLatin1("\xff\xfe"), "srv"};
    // Bytes that are not ASCII are read as Latin-1, for the name as for the fields.
    QTest::newRow("texto del puesto en 8 bits")
        << true << QByteArray("A\xd1O / S,a\xf1o,u,,srv\n") << QStringList{QString::fromLatin1("A\xd1O / S")}
        << QStringList{QString::fromLatin1("a\xf1o"), "u", "", "srv"};
    // A 100000-byte line is not listed, and the line after it is still read normally.
    QTest::newRow("línea larga") << true << QByteArray(100000, 'x') + ",y\r\nB / S,db,u,,srv\r\n"
                                 << QStringList{"B / S"} << QStringList{"db", "u", "", "srv"};
    // A last line with no line break is still read, and the first line's missing fields come back
    // empty.
    QTest::newRow("última línea sin salto") << true << QByteArray("A / S,a\nB / S,b,u,,srv")
                                            << QStringList{"A / S", "B / S"} << QStringList{"a", "", "", ""};
}

void TstAcceso::lecturaBases() {
    QFETCH(bool, hayArchivo);
    QFETCH(QByteArray, contenido);
    QFETCH(QStringList, nombres);
    QFETCH(QStringList, primera);
    if (hayArchivo) escribirBases(contenido);
    OperadorGuion op;

    frmAcceso ventana;
    auto* lista = ventana.findChild<QListWidget*>(QStringLiteral("lstBases"));
    QStringList vistos;
    for (int i = 0; i < lista->count(); ++i)
        vistos << lista->item(i)->text();
    QCOMPARE(vistos, nombres);
    // The first connection is selected at load when there is any; with none the list has no
    // current row.
    QCOMPARE(lista->currentRow(), nombres.isEmpty() ? -1 : 0);
    // No message is shown, even for the malformed rows.
    QVERIFY(op.mostrados.isEmpty());

    if (nombres.isEmpty()) return;
    // The lookup pads the name with spaces and lower-cases it, so DatosBase must trim and ignore
    // case. For example, "VENTAS / SRV01" is found as "  ventas / srv01 ".
    const auto c = ConexionesRegistradas::DatosBase(QStringLiteral("  ") + nombres.front().toLower() + u' ');
    QVERIFY(c.has_value());
    QCOMPARE((QStringList{c->BaseDatos, c->Usuario, c->Password, c->Servidor}), primera);
}

void TstAcceso::registrarConexionSeReleeIgual_data() {
    QTest::addColumn<QByteArray>("previo");
    QTest::addColumn<QStringList>("campos");

    // Fields: name, database, user, password, server, in RegistrarConexion's argument order.
    QTest::newRow("simple") << QByteArray()
                            << QStringList{"VENTAS / SRV01", "ventas", "ventas", "clave-1", "srv01"};
    // Commas and quotes in any field force the writer to quote, and the reader must undo that
    // exactly.
    QTest::newRow("coma y comillas") << QByteArray()
                                     << QStringList{"A,B / S", "base \"x\"", "u,1", "p,\"q\"", "srv"};
    // An existing file whose last line has no break: the new line must not be glued onto it.
    QTest::newRow("archivo sin salto final") << QByteArray("OTRA / S,otra,otra,,s")
                                             << QStringList{"VENTAS / S", "ventas", "ventas", "clave-3", "s"};
}

void TstAcceso::registrarConexionSeReleeIgual() {
    QFETCH(QByteArray, previo);
    QFETCH(QStringList, campos);
    if (!previo.isEmpty()) escribirBases(previo);

    // Each field except user and password gets surrounding blanks or a tab, so the round trip
    // proves registration trims them before writing.
    ConexionesRegistradas::RegistrarConexion(u' ' + campos[0] + u' ', campos[1] + u' ', campos[2], campos[3],
                                             u'\t' + campos[4]);
    const auto c = ConexionesRegistradas::DatosBase(campos[0]);
    QVERIFY(c.has_value());
    QCOMPARE((QStringList{c->Nombre, c->BaseDatos, c->Usuario, c->Password, c->Servidor}), campos);
    // the password is stored encoded, never as typed
    QVERIFY(!leerBases().contains(campos[3].toUtf8()));
    // The earlier connection is still found after the append, so the two lines were kept apart.
    if (!previo.isEmpty()) QVERIFY(ConexionesRegistradas::DatosBase(QStringLiteral("OTRA / S")).has_value());
}

void TstAcceso::nombreConexion_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("servidorCaja");
    QTest::addColumn<QString>("puerto");

    // The name is "DATABASE / SERVER", upper-cased and trimmed, with any ":port" dropped; the last
    // two columns are what SepararPuerto gives back.
    QTest::newRow("simple") << "ventas"
                            << "srv01"
                            << "VENTAS / SRV01"
                            << "srv01"
                            << "";
    // A ":1500" suffix is split off as the port, and in this row the server comes back upper-cased
    // as "SRV01", while the plain row keeps "srv01".
    QTest::newRow("con puerto") << " ventas "
                                << " srv01 :1500"
                                << "VENTAS / SRV01"
                                << "SRV01"
                                << "1500";
    // A backslash instance stays part of the server and no port is found.
    QTest::newRow("instancia") << "ventas"
                               << "srv01\\quorix"
                               << "VENTAS / SRV01\\QUORIX"
                               << "srv01\\quorix"
                               << "";
    // A PostgreSQL URL stays whole as the server, while its port is also reported as 5433.
    QTest::newRow("postgresql") << "ventas"
                                << "postgresql://db.local:5433"
                                << "VENTAS / POSTGRESQL://DB.LOCAL:5433"
                                << "postgresql://db.local:5433"
                                << "5433";
    // The SQLite marker "sqlite:" is a server with no port.
    QTest::newRow("sqlite") << "ventas.sqlite"
                            << "sqlite:"
                            << "VENTAS.SQLITE / SQLITE:"
                            << "sqlite:"
                            << "";
}

void TstAcceso::servidorConPuerto_data() {
    // Platform index as in the window's list: 0 SQL Server, 1 ORACLE, 2 PostgreSQL, 3 SQLite.
    QTest::addColumn<int>("plataforma");
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("puerto");
    QTest::addColumn<QString>("conexion");
    // Only SQL Server gets ",port" appended; the padded " 1500 " is trimmed first.
    QTest::newRow("puerto propio") << 0 << "SRV01"
                                   << " 1500 "
                                   << "SRV01,1500";
    // 1433 is left out, so the default port gives the bare server.
    QTest::newRow("puerto por omision") << 0 << "SRV01"
                                        << "1433"
                                        << "SRV01";
    QTest::newRow("sin puerto") << 0 << "SRV01"
                                << ""
                                << "SRV01";
    // A named instance never takes a port, and a server already holding ",1600" keeps its own.
    QTest::newRow("instancia") << 0 << "SRV01\\QUORIX"
                               << "1500"
                               << "SRV01\\QUORIX";
    QTest::newRow("ya con puerto") << 0 << "SRV01,1600"
                                   << "1500"
                                   << "SRV01,1600";
    // A PostgreSQL server already carries its port in the URL, so it is left as it is.
    QTest::newRow("postgresql") << 2 << "postgresql://db:5433"
                                << "5433"
                                << "postgresql://db:5433";
    // No server gives an empty result even with a port.
    QTest::newRow("sin servidor") << 0 << ""
                                  << "1500"
                                  << "";
}

void TstAcceso::servidorConPuerto() {
    QFETCH(int, plataforma);
    QFETCH(QString, servidor);
    QFETCH(QString, puerto);
    QFETCH(QString, conexion);
    QCOMPARE(ConexionesRegistradas::ServidorConPuerto(plataforma, servidor, puerto), conexion);
}

void TstAcceso::nombreConexion() {
    QFETCH(QString, base);
    QFETCH(QString, servidor);
    QFETCH(QString, nombre);
    QFETCH(QString, servidorCaja);
    QFETCH(QString, puerto);
    QCOMPARE(ConexionesRegistradas::NombreConexion(base, servidor), nombre);
    // SepararPuerto is checked on the same server text as NombreConexion, so both agree on where
    // the port starts.
    const auto sp = ConexionesRegistradas::SepararPuerto(servidor);
    QCOMPARE(sp.Servidor, servidorCaja);
    QCOMPARE(sp.Puerto, puerto);
}

// ---- the window ----

void TstAcceso::textos_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("propiedad");
    QTest::addColumn<QString>("texto");
    // Each row is control name, property name and expected text; the window itself is named
    // "frmAcceso".
    const QList<std::array<const char*, 3>> filas = {
        {"frmAcceso", "windowTitle", "Control de Acceso"},
        {"lblBases", "text", "Conexiones registradas"},
        {"fraDatos", "title", "Complete los datos de conexion"},
        {"TxtServidor", "toolTip", "ingrese el nombre del servidor e instancia"},
        {"TxtDbName", "toolTip", "ingrese el nombre de la base de datos"},
        {"TxtUserId", "toolTip", "Ingrese el nombre de usuario"},
        {"TxtUserPassword", "toolTip", "Ingrese la contraseña"},
        {"TxtPuerto", "toolTip", "Ingrese el Puerto "},
        {"TxtPuerto", "text", "1433"},
        {"bcAceptar", "text", "Aceptar"},
        {"bcCancelar", "text", "Cancelar"},
        {"CmdRegistrar", "text", "Registrar"},
        {"CmdLineaComando", "text", "Crear Acceso Directo"},
    };
    // Rows are named "control.property", for example "TxtPuerto.text".
    for (const auto& f : filas)
        QTest::addRow("%s.%s", f[0], f[1]) << f[0] << f[1] << QString::fromUtf8(f[2]);
}

void TstAcceso::textos() {
    QFETCH(QString, control);
    QFETCH(QString, propiedad);
    QFETCH(QString, texto);
    OperadorGuion op;
    frmAcceso ventana;
    // The window is not its own child, so findChild cannot find it by its object name.
    QObject* o = control == ventana.objectName() ? &ventana : ventana.findChild<QObject*>(control);
    QVERIFY(o);
    QCOMPARE(o->property(qPrintable(propiedad)).toString(), texto);
    // the platform list, in the order of the platform index
    auto* combo = ventana.findChild<QComboBox*>(QStringLiteral("CboPlataformaDB"));
    QStringList entradas;
    for (int i = 0; i < combo->count(); ++i)
        entradas << combo->itemText(i);
    // This order is what the platform numbers elsewhere in the file rely on.
    QCOMPARE(entradas, (QStringList{"SQL Server", "ORACLE", "PostgreSQL", "SQLite"}));
    QVERIFY(ventana.findChild<QLineEdit*>(QStringLiteral("TxtUserPassword"))->echoMode() ==
            QLineEdit::Password);
}

void TstAcceso::elegirConexion_data() {
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("accion");
    QTest::addColumn<QString>("servidorCaja");
    QTest::addColumn<QString>("puerto");
    QTest::addColumn<int>("plataforma");
    // The other columns: the server as registered, the server and port boxes after picking it, and
    // the platform selected.
    QTest::addColumn<QString>("servidorConexion"); // what the connection is opened with

    // a registered SQL Server port reaches the connection as "HOST,PORT"
    QTest::newRow("clic, puerto") << "srv01:1500"
                                  << "clic"
                                  << "SRV01"
                                  << "1500" << 0 << "SRV01,1500";
    // With no registered port the port box shows the default 1433 and the server keeps its case.
    QTest::newRow("tecla, sin puerto") << "srv01"
                                       << "tecla"
                                       << "srv01"
                                       << "1433" << 0 << "srv01";
    QTest::newRow("doble clic") << "srv01:1500"
                                << "doble"
                                << "SRV01"
                                << "1500" << 0 << "SRV01,1500";
    QTest::newRow("postgresql") << "postgresql://127.0.0.1:5433"
                                << "clic"
                                << "postgresql://127.0.0.1:5433"
                                << "5433" << 2 << "postgresql://127.0.0.1:5433";
    QTest::newRow("sqlite") << "sqlite:"
                            << "tecla"
                            << "sqlite:"
                            << "1433" << 3 << "sqlite:";
    // A server starting with '#' is taken as ORACLE.
    QTest::newRow("oracle") << "#ORCL"
                            << "clic"
                            << "#ORCL"
                            << "1433" << 1 << "#ORCL";
}

void TstAcceso::elegirConexion() {
    QFETCH(QString, servidor);
    QFETCH(QString, accion);
    QFETCH(QString, servidorCaja);
    QFETCH(QString, puerto);
    QFETCH(int, plataforma);
    QFETCH(QString, servidorConexion);
    // OTRA is written first and VENTAS appended, so VENTAS is row 1 and the row-0 selection at
    // load is not the one under test.
    escribirBases("OTRA / X,otra,otra,,x\r\n");
    ConexionesRegistradas::RegistrarConexion(QStringLiteral("VENTAS / X"), QStringLiteral("ventas"),
                                             QStringLiteral("ventas"), QStringLiteral("ventas"), servidor);
    OperadorGuion op;

    frmAcceso ventana;
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    auto* lista = ventana.findChild<QListWidget*>(QStringLiteral("lstBases"));
    auto* usuario = ventana.findChild<QLineEdit*>(QStringLiteral("TxtUserId"));
    auto* clave = ventana.findChild<QLineEdit*>(QStringLiteral("TxtUserPassword"));
    // Typed before picking so the test can see that picking a connection drops them.
    QTest::keyClicks(usuario, QStringLiteral("ana"));
    QTest::keyClicks(clave, QStringLiteral("secreto"));

    const QPoint punto = lista->visualItemRect(lista->item(1)).center();
    if (accion == u"clic") {
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, punto);
    } else if (accion == u"tecla") {
        lista->setFocus();
        // The list opens on row 0, so one Down key moves to VENTAS.
        QTest::keyClick(lista, Qt::Key_Down);
    } else {
        dobleClic(lista->viewport(), punto);
    }

    QCOMPARE(ventana.findChild<QLineEdit*>(QStringLiteral("TxtServidor"))->text(), servidorCaja);
    QCOMPARE(ventana.findChild<QLineEdit*>(QStringLiteral("TxtPuerto"))->text(), puerto);
    QCOMPARE(ventana.findChild<QLineEdit*>(QStringLiteral("TxtDbName"))->text(), QStringLiteral("ventas"));
    QCOMPARE(ventana.findChild<QComboBox*>(QStringLiteral("CboPlataformaDB"))->currentIndex(), plataforma);
    // Picking a connection clears the typed password and leaves no user in the parameters,
    // whatever the user box shows.
    QCOMPARE(clave->text(), QString());
    QCOMPARE(ventana.Parametros().Usuario, QString());
    QCOMPARE(ventana.Parametros().Servidor, servidorConexion);
    const bool doble = accion == u"doble";
    // Only the double click accepts and closes the window; a click or key merely fills the boxes.
    QCOMPARE(ventana.Aceptar(), doble);
    QCOMPARE(ventana.isVisible(), !doble);
    QVERIFY(op.mostrados.isEmpty());
}

void TstAcceso::ayudas() {
    OperadorGuion op;
    frmAcceso ventana;
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    auto* base = ventana.findChild<QLineEdit*>(QStringLiteral("TxtDbName"));
    auto* servidor = ventana.findChild<QLineEdit*>(QStringLiteral("TxtServidor"));
    auto* usuario = ventana.findChild<QLineEdit*>(QStringLiteral("TxtUserId"));
    auto* clave = ventana.findChild<QLineEdit*>(QStringLiteral("TxtUserPassword"));
    const QString ayudaBase = QStringLiteral("ingrese el nombre de la base de datos");
    // The colour the hints are drawn in; typed text must be drawn in another.
    const QColor verde(0x00, 0x80, 0x00);

    // at load: the hints, in colour 2, all selected
    QCOMPARE(base->text(), ayudaBase);
    QCOMPARE(servidor->text(), QStringLiteral("ingrese el nombre del servidor e instancia"));
    QCOMPARE(usuario->text(), QStringLiteral("Ingrese el usuario"));
    QCOMPARE(clave->text(), QString());
    QCOMPARE(base->palette().color(QPalette::Text), verde);
    // a box showing its hint has no value
    const ParametrosConexion vacios = ventana.Parametros();
    QCOMPARE(vacios.BaseDatos, QString());
    QCOMPARE(vacios.Servidor, QString());
    QCOMPARE(vacios.Usuario, QString());

    // entering the box selects the hint, so typing replaces it; emptying the box brings it back
    ventana.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    // Clicking near the left edge gives the box focus the way an operator would, so the focus-in
    // selection runs.
    QTest::mouseClick(base, Qt::LeftButton, {}, QPoint(8, base->height() / 2));
    // Waited for rather than checked at once, since the selection may come after the click has
    // been handled.
    ESPERAR_COMPARE(base->selectedText(), ayudaBase);
    QTest::keyClicks(base, QStringLiteral("ventas"));
    QCOMPARE(base->text(), QStringLiteral("ventas"));
    QVERIFY(base->palette().color(QPalette::Text) != verde);
    // Six backspaces erase the six letters of "ventas"; the empty box then shows the hint again,
    // selected, so the next typing replaces it.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(base, Qt::Key_Backspace);
    QCOMPARE(base->text(), ayudaBase);
    QCOMPARE(base->selectedText(), ayudaBase);
    QTest::keyClicks(base, QStringLiteral("compras"));
    QCOMPARE(base->text(), QStringLiteral("compras"));

    // the user box gets its hint back when it gets the focus
    usuario->setFocus();
    QTest::keyClicks(usuario, QStringLiteral("ana"));
    QCOMPARE(usuario->text(), QStringLiteral("ana"));
    // Emptying the user box and moving away leaves it empty, and only getting the focus back
    // restores the hint.
    usuario->clear();
    base->setFocus();
    QCOMPARE(usuario->text(), QString());
    usuario->setFocus();
    QCOMPARE(usuario->text(), QStringLiteral("Ingrese el usuario"));
    // Lets pending events run so the hint's selection is in place before typing, or "beto" would
    // be added to the hint.
    QCoreApplication::processEvents();
    QTest::keyClicks(usuario, QStringLiteral("beto"));
    QCOMPARE(usuario->text(), QStringLiteral("beto"));
    QVERIFY(op.mostrados.isEmpty());
}

void TstAcceso::plataforma_data() {
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("puerto");
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("servidorFinal");
    QTest::addColumn<QString>("puertoFinal");

    QTest::newRow("postgresql, puerto de sql server") << "srv01"
                                                      << "1433" << 2 << "postgresql://srv01:5432"
                                                      << "5432";
    QTest::newRow("postgresql, puerto propio") << "srv01"
                                               << "5433" << 2 << "postgresql://srv01:5433"
                                               << "5433";
    // With no server typed the URL falls back to localhost.
    QTest::newRow("postgresql sin servidor") << ""
                                             << "1433" << 2 << "postgresql://localhost:5432"
                                             << "5432";
    // SQLite replaces the server with "sqlite:" and leaves the port box alone; ORACLE appends '#'
    // to the server.
    QTest::newRow("sqlite") << "srv01"
                            << "1433" << 3 << "sqlite:"
                            << "1433";
    QTest::newRow("oracle") << "srv01"
                            << "1433" << 1 << "srv01#"
                            << "1433";
    // Going back to SQL Server takes the host out of the URL and resets the port to 1433.
    QTest::newRow("de postgresql a sql server") << "postgresql://srv01:5432"
                                                << "5432" << 0 << "srv01"
                                                << "1433";
}

void TstAcceso::plataforma() {
    QFETCH(QString, servidor);
    QFETCH(QString, puerto);
    QFETCH(int, indice);
    QFETCH(QString, servidorFinal);
    QFETCH(QString, puertoFinal);
    OperadorGuion op;
    frmAcceso ventana;
    // Fields in order: server, database, user, password, platform index, as nuevaBase also fills
    // them.
    ventana.Cargar({servidor, QStringLiteral("ventas"), QString(), QString(), 0});
    ventana.findChild<QLineEdit*>(QStringLiteral("TxtPuerto"))->setText(puerto);
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));

    // picked from the drop-down list as the operator does
    auto* combo = ventana.findChild<QComboBox*>(QStringLiteral("CboPlataformaDB"));
    // Picked through the popup with a mouse click rather than setCurrentIndex, so the handler for
    // a user's choice runs.
    combo->showPopup();
    auto* vista = combo->view();
    QVERIFY(QTest::qWaitForWindowExposed(vista->window()));
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {},
                      vista->visualRect(vista->model()->index(indice, 0)).center());
    // The popup closes asynchronously after the click, so the checks wait for it first.
    ESPERAR_VERIFY(!vista->window()->isVisible());

    QCOMPARE(combo->currentIndex(), indice);
    QCOMPARE(ventana.findChild<QLineEdit*>(QStringLiteral("TxtServidor"))->text(), servidorFinal);
    QCOMPARE(ventana.findChild<QLineEdit*>(QStringLiteral("TxtPuerto"))->text(), puertoFinal);
    QCOMPARE(ventana.Parametros().Plataforma, indice);

    // and the completed text opens the engine it names
    QCOMPARE(ConexionesRegistradas::PlataformaDeServidor(servidorFinal), indice);
}

// ---- "Registrar" on real databases ----

namespace {

// A new database of the engine: its server, database, user and password.
ParametrosConexion nuevaBase(const QString& motor) {
    // BasePrueba::Abrir sets up a database of the named engine on c; its settings are copied out
    // and the connection closed, so the window opens its own.
    DB_Dll c;
    BasePrueba::Abrir(c, motor, false);
    ParametrosConexion p{c.gServidor, c.gDBName, c.gUsuario, c.gUserPassWord, 0};
    c.Cerrar();
    return p;
}

// A double click as the platform delivers it: press, release, double click, release.
void dobleClic(QWidget* w, QPoint punto) {
    QTest::mousePress(w, Qt::LeftButton, {}, punto);
    QTest::mouseRelease(w, Qt::LeftButton, {}, punto);
    QTest::mouseDClick(w, Qt::LeftButton, {}, punto);
    QTest::mouseRelease(w, Qt::LeftButton, {}, punto);
}

// Types into a box the way an operator does. The focus comes first so the box's hint handling
// runs, and selecting all makes the typed text replace whatever was there, hint included.
void escribirEn(QWidget& ventana, const char* nombre, const QString& texto) {
    auto* caja = ventana.findChild<QLineEdit*>(QLatin1String(nombre));
    caja->setFocus();
    caja->selectAll();
    if (texto.isEmpty())
        QTest::keyClick(caja, Qt::Key_Delete);
    else
        QTest::keyClicks(caja, texto);
}

} // namespace

void TstAcceso::registrar_data() {
    // FilasPorMotor adds a "motor" column with one row per database engine the suite tests.
    BasePrueba::FilasPorMotor();
}

void TstAcceso::registrar() {
    QFETCH(QString, motor);
    const ParametrosConexion base = nuevaBase(motor);
    // SQLite asks for no login: the typed one stands for any operator's
    const QString usuario = motor == u"sqlite" ? QStringLiteral("operador") : base.Usuario;
    const QString clave = motor == u"sqlite" ? QStringLiteral("s3cr3t0") : base.Password;
    // the suite's ODBC.exe beside the program is started with the registered server and database
    const QString odbc = programa() + QStringLiteral("/ODBC.exe");
    const QString argumentos = raiz_.filePath(QStringLiteral("odbc_%1.txt").arg(motor));
    {
        QFile f(odbc);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A shell script that writes the argument count and the first argument as "count|first",
        // enough to check that the whole value arrives as one argument.
        f.write("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" + argumentos.toUtf8() + "\"\n");
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    OperadorGuion op;

    frmAcceso ventana;
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    // Only the server is loaded; the other boxes are then typed, with the database name padded to
    // check trimming.
    ventana.Cargar({base.Servidor, QString(), QString(), QString(), 0});
    escribirEn(ventana, "TxtDbName", QStringLiteral("  ") + base.BaseDatos + QStringLiteral(" "));
    escribirEn(ventana, "TxtUserId", usuario);
    escribirEn(ventana, "TxtUserPassword", clave);
    auto* registrar = ventana.findChild<QPushButton*>(QStringLiteral("CmdRegistrar"));
    QTest::mouseClick(registrar, Qt::LeftButton);

    // On failure the first message's text is shown, which is usually why registering stopped.
    QVERIFY2(op.mostrados.isEmpty(), op.mostrados.isEmpty() ? "" : qPrintable(op.mostrados.front().texto));
    const QString nombre = ConexionesRegistradas::NombreConexion(base.BaseDatos, base.Servidor);
    const QByteArray escrito = leerBases();
    const QList<QByteArray> lineas = escrito.split('\n');
    // One line plus the empty piece after its final line break: the file held nothing before and
    // gained exactly one connection.
    QCOMPARE(lineas.size(), 2);
    QCOMPARE(lineas.last(), QByteArray());
    // name, database, the database again as user and as (encoded) password, server
    QCOMPARE(ConexionesRegistradas::CamposDeLinea(QString::fromUtf8(lineas.front()).trimmed()),
             (QStringList{nombre, base.BaseDatos, base.BaseDatos, Codificar(base.BaseDatos), base.Servidor}));
    QVERIFY(!escrito.contains(usuario.toUtf8()));
    QVERIFY(!escrito.contains(clave.toUtf8()));
    // the boxes were trimmed, the list shows the new connection, the main connection is closed again
    QCOMPARE(ventana.findChild<QLineEdit*>(QStringLiteral("TxtDbName"))->text(), base.BaseDatos);
    auto* lista = ventana.findChild<QListWidget*>(QStringLiteral("lstBases"));
    QCOMPARE(lista->count(), 1);
    QCOMPARE(lista->item(0)->text(), nombre);
    // Registering opens the main connection to test the login and must close it before returning.
    QVERIFY(!ConexionPrincipal().Base().isOpen());
    // The script runs as a separate process, so its file may appear only after the click has
    // returned.
    ESPERAR_VERIFY(QFile::exists(argumentos));
    QFile llamada(argumentos);
    QVERIFY(llamada.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(llamada.readAll()),
             QStringLiteral("1|Server=") + base.Servidor + QStringLiteral(";DB=") + base.BaseDatos + u';');
    // Removed so the duplicate attempt below cannot start it again.
    QFile::remove(odbc);

    // the same connection again: told so, nothing written
    QTest::mouseClick(registrar, Qt::LeftButton);
    // A duplicate is refused with one information message and the file stays byte for byte the
    // same.
    QCOMPARE(op.mostrados.size(), 1);
    QCOMPARE(op.mostrados[0].texto, QStringLiteral("La conexion que intenta registrar ya existe "));
    QCOMPARE(op.mostrados[0].titulo, QStringLiteral("Atencion"));
    QCOMPARE(op.mostrados[0].estilo, Msg::Information);
    QCOMPARE(leerBases(), escrito);
}

void TstAcceso::registrarSinConexion_data() {
    BasePrueba::FilasPorMotor();
}

void TstAcceso::registrarSinConexion() {
    QFETCH(QString, motor);
    ParametrosConexion p;
    if (motor == u"sqlite") {
        // A database file that does not exist, so the SQLite connection fails as a wrong login
        // does on the server engines.
        p = {QStringLiteral("sqlite:"), raiz_.filePath(QStringLiteral("no_existe.sqlite")), QString(),
             QString(), 0};
    } else {
        p = nuevaBase(motor);
        // A login no server has, so the connection attempt fails without touching the database
        // itself.
        p.Usuario = QStringLiteral("nadie_con_ese_nombre");
    }
    OperadorGuion op;
    op.respuestas.enqueue(Msg::No); // "Desea Intentarlo Nuevamente???"

    frmAcceso ventana;
    ventana.Cargar(p);
    QTest::mouseClick(ventana.findChild<QPushButton*>(QStringLiteral("CmdRegistrar")), Qt::LeftButton);

    // Two messages: the connection error, and after the No answer to retrying, the notice to the
    // operator naming the server.
    QCOMPARE(op.mostrados.size(), 2);
    QCOMPARE(op.mostrados[0].titulo, QStringLiteral(" Error de Conexion a Base de Datos"));
    QCOMPARE(op.mostrados[1].texto,
             QStringLiteral("NO SE PUDO CONECTAR AL SERVIDOR ") + p.Servidor +
                 QStringLiteral(" VERIFIQUE EL NOMBRE DE USUARIO Y PASSWORD INGRESADO"));
    QCOMPARE(op.mostrados[1].titulo, QStringLiteral("AVISO AL OPERADOR"));
    QCOMPARE(op.mostrados[1].estilo, Msg::Information);
    // The file is not created at all when the connection fails.
    QVERIFY(!QFile::exists(bases()));
    QCOMPARE(ventana.findChild<QListWidget*>(QStringLiteral("lstBases"))->count(), 0);
}

void TstAcceso::registrarProbandoUsuarioBase_data() {
    // VLMENU.INI contents; empty means no file. The setting counts as on when missing, empty or
    // "SI", and off for "0" or "no" in any case.
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("registra");
    QTest::newRow("sin ajuste") << QByteArray() << true;
    QTest::newRow("ajuste vacio") << QByteArray("[Chequeras]\r\nRegistrarProbandoUsuarioBase=\r\n") << true;
    QTest::newRow("apagado con 0") << QByteArray("[Chequeras]\r\nRegistrarProbandoUsuarioBase=0\r\n")
                                   << false;
    QTest::newRow("apagado con NO") << QByteArray("[Chequeras]\r\nRegistrarProbandoUsuarioBase=no\r\n")
                                    << false;
    QTest::newRow("encendido") << QByteArray("[Chequeras]\r\nRegistrarProbandoUsuarioBase=SI\r\n") << true;
}

void TstAcceso::registrarProbandoUsuarioBase() {
    QFETCH(QByteArray, ini);
    QFETCH(bool, registra);
    if (!ini.isEmpty()) {
        QFile f(programa() + QStringLiteral("/VLMENU.INI"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ini);
    }
    // only the upper-cased name exists: the login named like the database is the only way in
    const QString archivo = RutaSqlite(QStringLiteral("VENTAS_REG.SQLITE"));
    QVERIFY(QDir().mkpath(QFileInfo(archivo).absolutePath()));
    {
        QFile f(archivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    OperadorGuion op;
    // When off, the login with ana fails and the retry question is answered No.
    if (!registra) op.respuestas.enqueue(Msg::No);

    frmAcceso ventana;
    ventana.Cargar({QStringLiteral("sqlite:"), QStringLiteral("ventas_reg.sqlite"), QStringLiteral("ana"),
                    QStringLiteral("clave"), 0});
    QTest::mouseClick(ventana.findChild<QPushButton*>(QStringLiteral("CmdRegistrar")), Qt::LeftButton);

    if (registra) {
        QVERIFY(op.mostrados.isEmpty());
        const auto c = ConexionesRegistradas::DatosBase(QStringLiteral("VENTAS_REG.SQLITE / SQLITE:"));
        QVERIFY(c.has_value());
        // The stored user is the database name, so registering got in by trying a login named
        // after the database.
        QCOMPARE(c->Usuario, QStringLiteral("ventas_reg.sqlite"));
    } else {
        QCOMPARE(op.mostrados.size(), 2);
        QCOMPARE(op.mostrados[1].titulo, QStringLiteral("AVISO AL OPERADOR"));
        // With the setting off nothing is written.
        QVERIFY(!QFile::exists(bases()));
    }
}

void TstAcceso::archivoIlegible() {
    // a folder where BASES.TXT should be: it can be neither read nor written
    QVERIFY(QDir().mkpath(bases()));
    const ParametrosConexion base = nuevaBase(QStringLiteral("sqlite"));
    OperadorGuion op;
    op.respuestas.enqueue(Msg::Ignore); // reading at load

    frmAcceso ventana;
    QCOMPARE(op.mostrados.size(), 1);
    QVERIFY(op.mostrados[0].titulo.contains(QStringLiteral("FormLoad")));
    // The load error offers abort, retry and ignore; Ignore goes on with an empty list.
    QCOMPARE(Msg::botones(op.mostrados[0].estilo), Msg::AbortRetryIgnore);
    QCOMPARE(ventana.findChild<QListWidget*>(QStringLiteral("lstBases"))->count(), 0);

    // registering: the lookup reports, the write failure can be retried and then given up
    op.mostrados.clear();
    op.respuestas.enqueue(Msg::Ignore); // DatosBase
    op.respuestas.enqueue(Msg::Retry);  // the write
    op.respuestas.enqueue(Msg::Cancel); // the write again
    ventana.Cargar(base);
    QTest::mouseClick(ventana.findChild<QPushButton*>(QStringLiteral("CmdRegistrar")), Qt::LeftButton);
    // Three messages in queue order: the lookup's error, the failed write, and the same write
    // after Retry, given up with Cancel.
    QCOMPARE(op.mostrados.size(), 3);
    QVERIFY(op.mostrados[0].texto.contains(QStringLiteral("DatosBase")));
    for (int i : {1, 2}) {
        // The write failure uses this fixed text; the rest of it varies, so only the start is
        // compared.
        QVERIFY2(op.mostrados[i].texto.startsWith(
                     QStringLiteral("SQL Server start failed.  \rSQL-DMO error:  75 ")),
                 qPrintable(op.mostrados[i].texto));
        QCOMPARE(Msg::botones(op.mostrados[i].estilo), Msg::RetryCancel);
    }
    // Every queued answer was used, so no message was skipped and none was asked twice.
    QVERIFY(op.respuestas.isEmpty());
    // Registering left the main connection open when the write failed, so it is closed here for
    // the next tests.
    ConexionPrincipal().Cerrar();
}

// ---- the operator of the windows ----

void TstAcceso::pedirParametros_data() {
    QTest::addColumn<QString>("accion");
    QTest::addColumn<bool>("aceptada");
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("usuario");

    // Columns: the action taken in the window, the call's result, and the server and user the
    // parameters end with.
    QTest::newRow("aceptar") << "aceptar" << true << "srv01"
                             << "beto";
    QTest::newRow("intro") << "intro" << true << "srv01"
                           << "beto";
    QTest::newRow("cancelar") << "cancelar" << false << "srv01"
                              << "ana";
    QTest::newRow("escape") << "escape" << false << "srv01"
                            << "ana";
    QTest::newRow("cerrar") << "cerrar" << false << "srv01"
                            << "ana";
    // Double-clicking the registered connection accepts with its values: server "SRV02,1500", its
    // database and no user.
    QTest::newRow("doble clic en la lista") << "lista" << true << "SRV02,1500"
                                            << "";
    // Emptied boxes show hints, and hints count as no value, so accepting gives empty fields.
    QTest::newRow("aceptar con las cajas vacías") << "vaciar" << true << ""
                                                  << "";
}

void TstAcceso::pedirParametros() {
    QFETCH(QString, accion);
    QFETCH(bool, aceptada);
    QFETCH(QString, servidor);
    QFETCH(QString, usuario);
    // One registered connection with a port, for the double-click row.
    escribirBases("COMPRAS / SRV02,compras,compras,,srv02:1500\r\n");
    OperadorVentanas operador;
    ParametrosConexion p{QStringLiteral("srv01"), QStringLiteral("ventas"), QStringLiteral("ana"),
                         QStringLiteral("clave"), 0};
    QString vistos;

    conVentanaModal([&](QWidget* w) {
        auto* ventana = qobject_cast<frmAcceso*>(w);
        QVERIFY(ventana);
        QCOMPARE(ventana->windowTitle(), QStringLiteral("Control de Acceso"));
        // Records what the window showed on opening, proving PedirParametrosConexion loaded p into
        // it before showing it.
        vistos = ventana->Parametros().Servidor + u'|' + ventana->Parametros().BaseDatos + u'|' +
                 ventana->Parametros().Usuario + u'|' + ventana->Parametros().Password;
        if (accion == u"aceptar" || accion == u"intro")
            escribirEn(*ventana, "TxtUserId", QStringLiteral("beto"));
        if (accion == u"aceptar")
            QTest::mouseClick(ventana->findChild<QPushButton*>(QStringLiteral("bcAceptar")), Qt::LeftButton);
        else if (accion == u"intro")
            QTest::keyClick(ventana->findChild<QLineEdit*>(QStringLiteral("TxtUserId")), Qt::Key_Return);
        else if (accion == u"cancelar")
            QTest::mouseClick(ventana->findChild<QPushButton*>(QStringLiteral("bcCancelar")), Qt::LeftButton);
        else if (accion == u"escape")
            QTest::keyClick(ventana, Qt::Key_Escape);
        else if (accion == u"cerrar")
            ventana->close();
        else if (accion == u"lista") {
            auto* lista = ventana->findChild<QListWidget*>(QStringLiteral("lstBases"));
            dobleClic(lista->viewport(), lista->visualItemRect(lista->item(0)).center());
        } else {
            for (const char* caja : {"TxtServidor", "TxtDbName", "TxtUserId", "TxtUserPassword"})
                escribirEn(*ventana, caja, QString());
            QTest::mouseClick(ventana->findChild<QPushButton*>(QStringLiteral("bcAceptar")), Qt::LeftButton);
        }
    });
    // Blocks until the window closes; the handler armed above runs inside that wait.
    const bool r = operador.PedirParametrosConexion(p);

    QCOMPARE(vistos, QStringLiteral("srv01|ventas|ana|clave"));
    QCOMPARE(r, aceptada);
    // Accepting copies the window's values back into p; any way of refusing leaves p as passed.
    QCOMPARE(p.Servidor, servidor);
    QCOMPARE(p.Usuario, usuario);
    if (accion == u"lista") QCOMPARE(p.BaseDatos, QStringLiteral("compras"));
    if (accion == u"vaciar") QCOMPARE(p.BaseDatos, QString());
    if (!aceptada) QCOMPARE(p.Password, QStringLiteral("clave"));
}

void TstAcceso::mensajes_data() {
    QTest::addColumn<Msg::Estilo>("estilo");
    QTest::addColumn<int>("boton");
    QTest::addColumn<Msg::Respuesta>("respuesta");
    QTest::addColumn<int>("botones");
    QTest::addColumn<int>("icono");
    QTest::addColumn<int>("defecto");

    using B = QMessageBox;
    // Columns: the Msg style, the button clicked (-1 for Escape), the answer expected, and the
    // buttons, icon and default button the box must show.
    QTest::newRow("aceptar") << Msg::OkOnly << int(B::Ok) << Msg::Ok << int(B::Ok) << int(B::NoIcon)
                             << int(B::Ok);
    QTest::newRow("aceptar o cancelar") << (Msg::OkCancel | Msg::Question) << int(B::Cancel) << Msg::Cancel
                                        << int(B::Ok | B::Cancel) << int(B::Question) << int(B::Ok);
    QTest::newRow("anular, reintentar, omitir")
        << (Msg::AbortRetryIgnore | Msg::Critical) << int(B::Retry) << Msg::Retry
        << int(B::Abort | B::Retry | B::Ignore) << int(B::Critical) << int(B::Abort);
    QTest::newRow("omitir") << (Msg::AbortRetryIgnore | Msg::Critical) << int(B::Ignore) << Msg::Ignore
                            << int(B::Abort | B::Retry | B::Ignore) << int(B::Critical) << int(B::Abort);
    // Exclamation shows as QMessageBox::Warning, and SegundoBotonPorDefecto makes the second
    // button, No, the default.
    QTest::newRow("sí, no, cancelar, segundo por defecto")
        << (Msg::YesNoCancel | Msg::Exclamation | Msg::SegundoBotonPorDefecto) << int(B::No) << Msg::No
        << int(B::Yes | B::No | B::Cancel) << int(B::Warning) << int(B::No);
    QTest::newRow("sí o no") << (Msg::YesNo | Msg::Information) << int(B::Yes) << Msg::Yes
                             << int(B::Yes | B::No) << int(B::Information) << int(B::Yes);
    QTest::newRow("reintentar o cancelar") << Msg::RetryCancel << int(B::Cancel) << Msg::Cancel
                                           << int(B::Retry | B::Cancel) << int(B::NoIcon) << int(B::Retry);
    // Escape on OK/Cancel answers Cancel, like clicking it.
    QTest::newRow("escape") << Msg::OkCancel << -1 << Msg::Cancel << int(B::Ok | B::Cancel) << int(B::NoIcon)
                            << int(B::Ok);
}

void TstAcceso::mensajes() {
    QFETCH(Msg::Estilo, estilo);
    QFETCH(int, boton);
    QFETCH(Msg::Respuesta, respuesta);
    QFETCH(int, botones);
    QFETCH(int, icono);
    QFETCH(int, defecto);
    OperadorVentanas operador;
    QString texto, titulo;
    int vistos = 0, iconoVisto = -1, defectoVisto = -1;

    conVentanaModal([&](QWidget* w) {
        auto* m = qobject_cast<QMessageBox*>(w);
        QVERIFY(m);
        texto = m->text();
        titulo = m->windowTitle();
        vistos = int(m->standardButtons());
        iconoVisto = int(m->icon());
        defectoVisto = int(m->standardButton(m->defaultButton()));
        if (boton < 0)
            QTest::keyClick(m, Qt::Key_Escape);
        else
            QTest::mouseClick(m->button(QMessageBox::StandardButton(boton)), Qt::LeftButton);
    });
    const Msg::Respuesta r =
        operador.Mensaje(QStringLiteral("uno\rdos\r\ntres <b>"), estilo, QStringLiteral("AVISO"));

    QCOMPARE(r, respuesta);
    // Bare and paired carriage returns both become "\n".
    QCOMPARE(texto, QStringLiteral("uno\ndos\ntres <b>"));
    QCOMPARE(titulo, QStringLiteral("AVISO"));
    QCOMPARE(vistos, botones);
    QCOMPARE(iconoVisto, icono);
    QCOMPARE(defectoVisto, defecto);
}

void TstAcceso::pedirTexto_data() {
    QTest::addColumn<bool>("aceptar");
    QTest::newRow("aceptar") << true;
    QTest::newRow("cancelar") << false;
}

// The input box as the program asks with it: the edit window's F5 on "Fecha Carga" offers the
// date typed so far; accepted it replaces it, cancelled it leaves it as it was.
void TstAcceso::pedirTexto() {
    QFETCH(bool, aceptar);
    OperadorVentanas operador;
    // UtilGeneral::PedirValor asks through the operator set here; the guard unsets it even when a
    // check fails.
    FijarOperador(&operador);
    const auto restaurar = qScopeGuard([] { FijarOperador(nullptr); });
    // what the box showed is read, then the box is answered, and only then checked: a failed check
    // must not leave the box waiting for an answer
    QString titulo, rotulo, propuesto;
    conVentanaModal([&](QWidget* w) {
        auto* d = qobject_cast<QInputDialog*>(w);
        // Anything but an input box is closed so the call cannot wait forever.
        if (!d) {
            w->close();
            return;
        }
        titulo = d->windowTitle();
        rotulo = d->labelText();
        propuesto = d->textValue();
        // The new value is set before accepting or rejecting, so the reject row shows the value is
        // dropped.
        d->setTextValue(QStringLiteral("16/07/2024"));
        if (aceptar)
            d->accept();
        else
            d->reject();
    });
    QString fecha = QStringLiteral("15/07/2024");
    UtilGeneral::PedirValor(fecha);
    // untitled, it takes the caption of a window shown, or the program's own
    QVERIFY2(!titulo.isEmpty() && titulo != SesionActual().NombreEjecutable, qPrintable(titulo));
    // The program asks with no label.
    QVERIFY(rotulo.isEmpty());
    // The box opens with the current value as its proposal.
    QCOMPARE(propuesto, QStringLiteral("15/07/2024"));
    QCOMPARE(fecha, aceptar ? QStringLiteral("16/07/2024") : QStringLiteral("15/07/2024"));
}

void TstAcceso::filtroDialogo_data() {
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QString>("qt");
    // A filter "name|patterns" becomes "name (patterns)"; the blank before the bar is dropped.
    QTest::newRow("uno, blanco antes de la barra") << "Libros de Excel |*.xlsx"
                                                   << "Libros de Excel (*.xlsx)";
    // Patterns separated by ';' become space-separated, and each name and pattern pair becomes its
    // own filter joined by ";;".
    QTest::newRow("varios patrones y filtros") << "Planillas|*.xlsx;*.xls|Todos|*.*"
                                               << "Planillas (*.xlsx *.xls);;Todos (*.*)";
    // A name with no pattern gets "*"; an empty filter stays empty.
    QTest::newRow("sin patrón") << "Todos"
                                << "Todos (*)";
    QTest::newRow("vacío") << ""
                           << "";
}

void TstAcceso::filtroDialogo() {
    QFETCH(QString, filtro);
    QFETCH(QString, qt);
    QCOMPARE(OperadorVentanas::FiltroDialogo(filtro), qt);
}

// ---- the desktop entry ----

void TstAcceso::accesoDirecto_data() {
    QTest::addColumn<bool>("conIcono");
    QTest::addColumn<QString>("carpetaUsuario");
    QTest::newRow("icono junto al programa, escritorio con nombre propio") << true << "Escritorio";
    QTest::newRow("sin icono, escritorio por omisión") << false << "";
}

void TstAcceso::accesoDirecto() {
    QFETCH(bool, conIcono);
    QFETCH(QString, carpetaUsuario);
    const QString home = CarpetasPrueba{raiz_.path()}.home();
    // Emptied and recreated so each row starts with no desktop folder and no earlier entry.
    QDir(home).removeRecursively();
    QVERIFY(QDir().mkpath(home));
    // The user-dirs file read from the root's config folder. With it the desktop is the folder it
    // names, and without it the default "Desktop".
    const QString dirs = raiz_.filePath(QStringLiteral("config/user-dirs.dirs"));
    QFile::remove(dirs);
    if (!carpetaUsuario.isEmpty()) {
        QFile f(dirs);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The value is written with a literal $HOME, so the reader must expand it.
        f.write("XDG_DESKTOP_DIR=\"$HOME/" + carpetaUsuario.toUtf8() + "\"\n");
    }
    const QString icono = programa() + QStringLiteral("/chequeras.png");
    QFile::remove(icono);
    // An empty icon file beside the program is enough to be used; without it the entry's icon is
    // the executable.
    if (conIcono) QVERIFY(QFile(icono).open(QIODevice::WriteOnly));

    OperadorGuion op;
    frmAcceso ventana;
    // Creating the entry shows no message when it works.
    QTest::mouseClick(ventana.findChild<QPushButton*>(QStringLiteral("CmdLineaComando")), Qt::LeftButton);
    QVERIFY(op.mostrados.isEmpty());

    const QString escritorio =
        home + u'/' + (carpetaUsuario.isEmpty() ? QStringLiteral("Desktop") : carpetaUsuario);
    QFile f(escritorio + QStringLiteral("/Cronel.desktop"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList lineas = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const QString ejecutable = QCoreApplication::applicationFilePath();
    QCOMPARE(lineas.value(0), QStringLiteral("[Desktop Entry]"));
    QVERIFY(lineas.contains(QStringLiteral("Type=Application")));
    QVERIFY(lineas.contains(QStringLiteral("Name=Cronel")));
    // The executable path is quoted, as ValorExec below checks for paths with spaces and reserved
    // characters.
    QVERIFY(lineas.contains(QStringLiteral("Exec=\"") + ejecutable + u'"'));
    QVERIFY(lineas.contains(QStringLiteral("Icon=") + (conIcono ? icono : ejecutable)));
    // The entry is made executable by its owner.
    QVERIFY(f.permissions() & QFileDevice::ExeOwner);
}

void TstAcceso::valorExec_data() {
    QTest::addColumn<QString>("ruta");
    QTest::addColumn<QString>("exec");
    // Exec quoting for a desktop entry: the path goes inside double quotes.
    QTest::newRow("simple") << "/opt/chequeras/V_MV_ZEDRA"
                            << "\"/opt/chequeras/V_MV_ZEDRA\"";
    QTest::newRow("espacio") << "/home/ana/Mis Programas/V_MV_ZEDRA"
                             << "\"/home/ana/Mis Programas/V_MV_ZEDRA\"";
    // Inside the quotes '"', '`' and '$' get a backslash, and then every backslash is doubled
    // again for the key's value, so a"b becomes a\\"b; '%' is doubled.
    QTest::newRow("reservados") << "/p/a\"b`c$d%e/x"
                                << "\"/p/a\\\\\"b\\\\`c\\\\$d%%e/x\"";
    // A single backslash in the path becomes four.
    QTest::newRow("barra invertida") << "/p/a\\b"
                                     << "\"/p/a\\\\\\\\b\"";
}

void TstAcceso::valorExec() {
    QFETCH(QString, ruta);
    QFETCH(QString, exec);
    QCOMPARE(AccesoDirecto::ValorExec(ruta), exec);
}

// ---- how it looks ----

void TstAcceso::captura() {
    // Two connections of different engines fill the list for the screenshot.
    escribirBases("VENTAS / SRV01,ventas,ventas,,srv01:1500\r\nCOMPRAS / POSTGRESQL://DB.LOCAL:5432,compras,"
                  "compras,,postgresql://db.local:5432\r\n");
    OperadorGuion op;
    frmAcceso ventana;
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    // CHEQUERAS_CAPTURAS names the folder screenshots are saved to; it is created if missing.
    QVERIFY(QDir().mkpath(QStringLiteral(CHEQUERAS_CAPTURAS)));
    QVERIFY(ventana.grab().save(QStringLiteral(CHEQUERAS_CAPTURAS "/frmAcceso.png")));

    // every caption in view and nothing cut: the window is at least its layout's size
    QVERIFY(ventana.width() >= ventana.minimumSizeHint().width());
    QVERIFY(ventana.height() >= ventana.minimumSizeHint().height());
}

// Creates the QApplication the widgets need and runs the slots in declaration order.
QTEST_MAIN(TstAcceso)
#include "tst_acceso.moc"
