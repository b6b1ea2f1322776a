// Starting the suite's other programs: the command line it builds, a real start of
// a small program that writes down what it received, and the error path.

#include "DB_Dll.h"
#include "Esperas.h"
#include "MenuExes.h"
#include "OperadorGuion.h"
#include "Sesion.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

// The notice shown after the error reports when the program could not be started and the user did
// not choose Abort.
const QString kNoImplementada =
    QStringLiteral("Opcion no Implementada!\rComuniquese con su proveedor de sistemas");

// In order: server, database, user, password (empty), logged-in user and till, matching the
// @server, @dbname, @usuario, @Password, @UsuarioLogeado and @Caja keys in the built string.
const DatosHermano kDatos{QStringLiteral("SRV01"), QStringLiteral("DB1"), QStringLiteral("U"), QString(),
                          QStringLiteral("U"),     QStringLiteral("1")};

// An operator that does something of its own when a report is shown, before answering.
class OperadorQueActua : public OperadorGuion {
public:
    std::function<void()> alInformar;
    // The hook runs only for messages with Abort/Retry/Ignore buttons, before the base operator
    // records the message and gives the queued answer.
    Msg::Respuesta Mensaje(const QString& texto, Msg::Estilo estilo, const QString& titulo) override {
        if (alInformar && Msg::botones(estilo) == Msg::AbortRetryIgnore) alInformar();
        return OperadorGuion::Mensaje(texto, estilo, titulo);
    }
};

} // namespace

class TstMenuExes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void cadenaParametros_data();
    void cadenaParametros();
    void lineaComando_data();
    void lineaComando();

    void arrancaElPrograma_data();
    void arrancaElPrograma();
    void programaInexistente_data();
    void programaInexistente();
    void reintentarRepiteElArranque();

private:
    // A program in the program folder that writes its arguments, one a line, to "recibido.txt".
    void crearPrograma(const QString& nombre);
    // Waits for the started program's note; empty when it never came.
    QString recibido();

    QTemporaryDir carpeta_;
    // A copy of the session taken in initTestCase; cleanupTestCase writes it back, because init
    // changes the shared session.
    Sesion sesionAnterior_;
    // TMPDIR as it was before this test run, restored in cleanupTestCase.
    QByteArray tmpAnterior_;
};

void TstMenuExes::initTestCase() {
    QVERIFY(carpeta_.isValid());
    sesionAnterior_ = SesionActual();
    tmpAnterior_ = qgetenv("TMPDIR");
    qputenv("TMPDIR", carpeta_.path().toLocal8Bit()); // the error log stays here
}

// Sets the main connection and the session to the same values as kDatos, so strings built from the
// connection match CadenaParametros(kDatos, …).
void TstMenuExes::init() {
    QFile::remove(carpeta_.filePath(QStringLiteral("recibido.txt")));
    SesionActual().CarpetaPrograma = carpeta_.path() + QStringLiteral("/");
    SesionActual().UsuarioSesion = QStringLiteral("U");
    SesionActual().CajaSesion = QStringLiteral("1");
    DB_Dll& c = ConexionPrincipal();
    c.gServidor = QStringLiteral("SRV01");
    c.gDBName = QStringLiteral("DB1");
    c.gUsuario = QStringLiteral("U");
    c.gUserPassWord = QString();
}

void TstMenuExes::cleanupTestCase() {
    SesionActual() = sesionAnterior_;
    qputenv("TMPDIR", tmpAnterior_);
}

// The script writes to recibido.tmp and then renames it, so recibido.txt only appears once it is
// complete and recibido() never reads half a note. Owner execute permission is added so it can be
// started.
void TstMenuExes::crearPrograma(const QString& nombre) {
    QFile f(carpeta_.filePath(nombre));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("#!/bin/sh\n"
            "cd \"$(dirname \"$0\")\"\n"
            "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > recibido.tmp\n"
            "mv recibido.tmp recibido.txt\n");
    f.close();
    QVERIFY(f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser));
}

QString TstMenuExes::recibido() {
    const QString ruta = carpeta_.filePath(QStringLiteral("recibido.txt"));
    EsperarQue([&] { return QFile::exists(ruta); });
    QFile f(ruta);
    // A note that never arrived, or cannot be opened, reads as an empty string, so the caller's
    // comparison fails instead of crashing.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void TstMenuExes::cadenaParametros_data() {
    QTest::addColumn<DatosHermano>("datos");
    QTest::addColumn<QString>("adicional");
    QTest::addColumn<QString>("esperada");

    // The string begins with " ; " and always carries the literal "quor@ ;". An empty password or
    // extra parameter still writes its key with nothing after '='.
    QTest::newRow("sin clave ni adicional")
        << kDatos << QString()
        << " ; @server=SRV01; @dbname=DB1; @usuario=U; @Password=; @ParametroAdicional=; quor@ ; "
           "@UsuarioLogeado = U; @Caja=1;";
    // The password is inserted as is, with its blank and ';', and no escaping.
    QTest::newRow("con clave y adicional")
        << DatosHermano{"postgresql://db:5432", "Ventas", "ana", "s3 cr;et", "Ana P", "12"} << "B C"
        << " ; @server=postgresql://db:5432; @dbname=Ventas; @usuario=ana; @Password=s3 cr;et; "
           "@ParametroAdicional=B C; quor@ ; @UsuarioLogeado = Ana P; @Caja=12;";
}

void TstMenuExes::cadenaParametros() {
    QFETCH(DatosHermano, datos);
    QFETCH(QString, adicional);
    QFETCH(QString, esperada);
    QCOMPARE(CadenaParametros(datos, adicional), esperada);
}

void TstMenuExes::lineaComando_data() {
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QString>("esperado"); // the program's path; "<c>" stands for the program folder

    // Rows read the same way: a name holding SHELL anywhere, or containing a separator, loses its
    // first six characters ("xSHELLV_X" becomes "V_X"). The program folder is put in front only
    // when what is left has no separator, so "/opt/vl/V_X" ends up as "l/V_X".
    QTest::newRow("SHELL: en la carpeta del programa") << "SHELL:V_X"
                                                       << "<c>V_X";
    QTest::newRow("shell: sin distinguir mayúsculas") << "shell:V_X"
                                                      << "<c>V_X";
    QTest::newRow("SHELL en otro lugar también corta seis") << "xSHELLV_X"
                                                            << "<c>V_X";
    QTest::newRow("sin SHELL ni separador: el nombre entero") << "V_X"
                                                              << "<c>V_X";
    QTest::newRow("con \\ pierde seis aunque no sea SHELL:") << "ABCDEFC:\\vl\\V_X.exe"
                                                             << "C:\\vl\\V_X.exe";
    QTest::newRow("SHELL: con \\") << "SHELL:C:\\vl\\V_X.exe"
                                   << "C:\\vl\\V_X.exe";
    QTest::newRow("con / pierde seis") << "SHELL:/opt/vl/V_X"
                                       << "/opt/vl/V_X";
    QTest::newRow("una ruta sin prefijo pierde igual seis") << "/opt/vl/V_X"
                                                            << "l/V_X";
}

void TstMenuExes::lineaComando() {
    QFETCH(QString, programa);
    QFETCH(QString, esperado);
    const QString carpeta = QStringLiteral("/opt/suite/");
    esperado.replace(QStringLiteral("<c>"), carpeta);
    const QString parametros = CadenaParametros(kDatos, QString());

    // The folder is passed without a trailing slash, yet the expected path is "/opt/suite/V_X", so
    // ArmarComando adds the '/'.
    const ComandoHermano c = ArmarComando(programa, parametros, QStringLiteral("/opt/suite"));
    QCOMPARE(c.Programa, esperado);
    // The command line is the path followed directly by the parameters, which already start with a
    // blank.
    QCOMPARE(c.LineaComando(), esperado + parametros);
    // The program gets a single argument: the parameter string without its first character.
    QCOMPARE(c.Argumentos(), QStringList{parametros.mid(1)});
}

void TstMenuExes::arrancaElPrograma_data() {
    QTest::addColumn<QString>("parametro");
    QTest::addColumn<QString>("queda"); // Parametro after the call
    QTest::newRow("sin adicional") << QString() << QString();
    QTest::newRow("adicional de una palabra") << "ALTA"
                                              << "ALTA";
    // Only the first word is cut from a multi-word extra parameter ("A B C" leaves "B C"); a
    // single word such as ALTA is left whole.
    QTest::newRow("A B C queda B C") << "A B C"
                                     << "B C";
}

void TstMenuExes::arrancaElPrograma() {
    QFETCH(QString, parametro);
    QFETCH(QString, queda);
    crearPrograma(QStringLiteral("V_X"));
    OperadorGuion operador;

    qint64 resultado = 0;
    MenuExes(QStringLiteral("SHELL:V_X"), parametro, resultado);

    QCOMPARE(parametro, queda);
    // A successful start leaves a positive value in resultado; the failure tests below expect it
    // to stay 0.
    QVERIFY(resultado > 0);
    QVERIFY2(operador.mostrados.isEmpty(), qPrintable(operador.mostrados.value(0).texto));
    // one argument: exactly the parameter string, without its leading blank
    QCOMPARE(recibido(), QStringLiteral("; @server=SRV01; @dbname=DB1; @usuario=U; @Password=; "
                                        "@ParametroAdicional=%1; quor@ ; @UsuarioLogeado = U; @Caja=1;\n")
                             .arg(queda));
}

void TstMenuExes::programaInexistente_data() {
    QTest::addColumn<QList<Msg::Respuesta>>("respuestas");
    // Each Retry answer shows one more report before the next answer is used, so Retry then Ignore
    // gives 2 reports.
    QTest::addColumn<int>("informes");        // error reports shown
    QTest::addColumn<bool>("noImplementada"); // then "Opcion no Implementada!"

    QTest::newRow("Ignorar sigue con el aviso") << QList<Msg::Respuesta>{Msg::Ignore} << 1 << true;
    QTest::newRow("Reintentar y luego Ignorar")
        << QList<Msg::Respuesta>{Msg::Retry, Msg::Ignore} << 2 << true;
    QTest::newRow("Abortar sale sin aviso") << QList<Msg::Respuesta>{Msg::Abort} << 1 << false;
}

void TstMenuExes::programaInexistente() {
    QFETCH(QList<Msg::Respuesta>, respuestas);
    QFETCH(int, informes);
    QFETCH(bool, noImplementada);
    OperadorGuion operador;
    for (Msg::Respuesta r : respuestas)
        operador.respuestas.enqueue(r);

    QString parametro;
    qint64 resultado = 0;
    MenuExes(QStringLiteral("SHELL:NO_EXISTE"), parametro, resultado);

    // resultado stays 0 whenever the program never started, whatever the answers were.
    QCOMPARE(resultado, 0);
    // The total is the error reports plus one when the "Opcion no Implementada!" notice follows;
    // Abort shows no notice.
    QCOMPARE(operador.mostrados.size(), informes + (noImplementada ? 1 : 0));
    for (int i = 0; i < informes; ++i) {
        QCOMPARE(operador.mostrados[i].estilo, Msg::CriticoAbortarReintentarIgnorar);
        QVERIFY2(operador.mostrados[i].titulo.contains(QStringLiteral("MenuExes")),
                 qPrintable(operador.mostrados[i].titulo));
        QVERIFY(operador.mostrados[i].texto.contains(QStringLiteral("(53)")));
    }
    if (noImplementada) {
        const auto& aviso = operador.mostrados.last();
        QCOMPARE(aviso.texto, kNoImplementada);
        QCOMPARE(aviso.estilo, Msg::Critical);
        QCOMPARE(aviso.titulo, QStringLiteral("Atención"));
    }
}

void TstMenuExes::reintentarRepiteElArranque() {
    // the program appears while the report is on screen: Retry starts it
    OperadorQueActua operador;
    // The program is created from inside the report, so the first start fails and only the retry
    // can find it.
    operador.alInformar = [this] { crearPrograma(QStringLiteral("V_TARDE")); };
    operador.respuestas.enqueue(Msg::Retry);

    QString parametro = QStringLiteral("X Y Z");
    qint64 resultado = 0;
    MenuExes(QStringLiteral("SHELL:V_TARDE"), parametro, resultado);

    QVERIFY(resultado > 0);
    QCOMPARE(operador.mostrados.size(), 1);
    // Although there were two start attempts, "X Y Z" lost only its first word.
    QCOMPARE(parametro, QStringLiteral("Y Z")); // cut once: Retry repeats only the start
    QVERIFY(recibido().contains(QStringLiteral("@ParametroAdicional=Y Z;")));
}

QTEST_GUILESS_MAIN(TstMenuExes)
#include "tst_menuexes.moc"
