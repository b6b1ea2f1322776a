/*
 * Runs the checkbook command-line program as a child process and checks its exit codes, its
 * standard output and error text, and the rows it leaves in the database. Tests whose data
 * function calls BasePrueba::FilasPorMotor run once per database engine. Every run goes through
 * correr, which starts the executable with a cleaned environment and waits for it to end. Most
 * tests first build a fresh demo business with baseDemo, seed or damage it over their own DB_Dll
 * connection, and then run commands against it. Afterwards contar and directo read the results
 * back, and directo does so without signing anyone on.
 */
#include "BasePrueba.h"
#include "CreadorBase.h"
#include "DB_Dll.h"
#include "ListaComandos.h"
#include "MotorBaseDatos.h"
#include "ParametrosInicio.h"
#include "Recordset.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// The command line as an administrator uses it: exit codes, messages and what it leaves in the database.
class TstChequeras : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void traducir_data();
    void traducir();
    // Each data function that calls BasePrueba::FilasPorMotor supplies the rows its test reads
    // through QFETCH(QString, motor), so the test body repeats for each engine.
    void crearBaseYResumen_data() { BasePrueba::FilasPorMotor(); }
    void crearBaseYResumen();
    void sinConexion_data();
    void sinConexion();
    void listar_data() { BasePrueba::FilasPorMotor(); }
    void listar();
    void ayudaYVersion();
    void emitirYAnular_data() { BasePrueba::FilasPorMotor(); }
    void emitirYAnular();
    void usoRehusado_data();
    void usoRehusado();
    void imprimirRangos_data() { BasePrueba::FilasPorMotor(); }
    void imprimirRangos();
    void ingresoSqlite_data();
    void ingresoSqlite();
    void fallaNoDejaGrabar_data() { BasePrueba::FilasPorMotor(); }
    void fallaNoDejaGrabar();
    void archivoPrincipalCompleto();
    void copiaSeguridad_data() { BasePrueba::FilasPorMotor(); }
    void copiaSeguridad();
    void actualizarBase_data();
    void actualizarBase();
    void baseMasNueva_data() { BasePrueba::FilasPorMotor(); }
    void baseMasNueva();
    // Runs once, after every test function, and hands the cleanup of the databases made during the
    // run to BasePrueba::Limpiar.
    void cleanupTestCase() { BasePrueba::Limpiar(); }

private:
    // What one run of the program produced. codigo keeps -1 when the process did not exit
    // normally, and salida and errores hold standard output and standard error decoded as UTF-8.
    struct Resultado {
        int codigo = -1;
        QString salida;
        QString errores;
    };
    // Runs the executable with args and waits for it to end. A non-empty conexionEntorno reaches
    // the program only through CHEQUERAS_CONEXION.
    static Resultado correr(const QStringList& args, const QString& conexionEntorno = QString());
    // The file of an embedded demo business made by the command line, once per process.
    // A new demo business made by `crear-base --demo`, signed on as the user; empty when that failed.
    static QString baseDemo(const QString& motor, const QString& usuario);
    static QString archivoDemo();
    // The first column of the first row; the connection is a parameter string or a database file.
    static int contar(const QString& conexion, const QString& sentencia);
    // A statement on the database as it stands, signing nobody on (an embedded database whose users
    // keep no passwords is still read); the first column of the first row.
    static QString directo(const QString& conexion, const QString& sentencia);
    // Called at the end of listar rather than run as a slot, so it works on the three checkbooks
    // listar has just written.
    static void listarFormatos(const QString& conexion);
};

// Issuing and annulling from the command line run the edit window's editor: the saved checkbook is printed, a
// refused field or a second annulment exits 1 with the editor's message.
void TstChequeras::emitirYAnular() {
    QFETCH(QString, motor);
    // Signed on as ANA, so the checks that follow see what that user is allowed to do.
    const QString conexion = baseDemo(motor, QStringLiteral("ANA"));
    QVERIFY(!conexion.isEmpty());
    Resultado r;
    {
        // the signed-on user (the server's login on PostgreSQL) may annul checkbooks
        DB_Dll c;
        BasePrueba::Conectar(c, conexion);
        // The user name is quoted through DB_Dll::SQLValue with a single quote, so a name
        // containing quotes stays a single literal.
        QString s =
            QStringLiteral("INSERT INTO TA_USUARIOS (Nombre, AnulaBonos) VALUES (") +
            DB_Dll::SQLValue(ParametrosInicio::Leer(conexion).Usuario, QStringLiteral("'")).toString() +
            QStringLiteral(", 1)");
        qint32 n = 0;
        // The grant row is inserted only when the user read from the connection is not ANA,
        // compared without case; for ANA nothing is inserted.
        if (ParametrosInicio::Leer(conexion).Usuario.compare(QStringLiteral("ANA"), Qt::CaseInsensitive) != 0)
            c.EjecutaConsultaSQL(s, n);
        // the entry's accounts may be changed on this business
        s = QStringLiteral("UPDATE TA_CONFIGURACION SET Valor = 'SI' WHERE Clave = 'PERMITECAMBIARCUENTAS'");
        c.EjecutaConsultaSQL(s, n);
    }
    // 100 / 25 gives 4 vouchers, so starting at 100001 they run to 100004. The checkbook number is
    // printed padded to eight digits.
    r = correr({"emitir", "--cuenta", "CB0001", "--unitario", "25", "--total", "100", "--desde", "100001",
                "--conexion", conexion});
    QVERIFY2(r.codigo == 0, qPrintable(r.errores));
    QCOMPARE(
        r.salida.split(u'\n', Qt::SkipEmptyParts),
        (QStringList{"Chequera: 00000321", "Vales: 100001 a 100004", "Comprobante: BONO 000100000001X"}));
    // every option: the number, the load date, days to expiry and both entry accounts; the credit
    // warning (limit 10,000) is shown and the issue goes on
    const QString hoy = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // 12000 / 1000 gives 12 vouchers, 200001 to 200012, under the checkbook number 500 fixed by
    // --numero. Today's date is used so the load date falls inside the allowed window.
    r = correr({"emitir",   "--cuenta", "CL0002",  "--unitario", "1000",    "--total",    "12000",
                "--numero", "500",      "--desde", "200001",     "--fecha", hoy,          "--dias",
                "30",       "--debito", "5.1.01",  "--credito",  "4.1.02",  "--conexion", conexion});
    QVERIFY2(r.codigo == 0, qPrintable(r.errores));
    QCOMPARE(r.salida.split(u'\n', Qt::SkipEmptyParts),
             (QStringList{"Chequera: 00000500", "Vales: 200001 a 200012"}));
    // The credit warning goes to standard error while the run still exits 0 and prints the saved
    // checkbook.
    QVERIFY2(r.errores.contains(QStringLiteral("Credito Excedido, Limite establecido: 10000")),
             qPrintable(r.errores));
    {
        DB_Dll c;
        BasePrueba::Conectar(c, conexion);
        Recordset rs;
        // Reads the saved row back. The short account CL0002 must come back as the full code
        // 1.1.2.01.0002, and the other options exactly as given.
        QString s = QStringLiteral("SELECT CUENTA, FECHACARGA, DIASVENCIMIENTO, CUENTADEBITO, CUENTACREDITO "
                                   "FROM V_MV_ZEDRA WHERE IDBONO = 500");
        c.AbrirRecordset(s, rs);
        QVERIFY(!rs.Eof());
        QCOMPARE(rs.Texto(QStringLiteral("CUENTA")).trimmed(), QStringLiteral("1.1.2.01.0002"));
        QCOMPARE(rs.Valor(QStringLiteral("FECHACARGA")).toDate(), QDate::currentDate());
        QCOMPARE(rs.Texto(QStringLiteral("DIASVENCIMIENTO")).trimmed(), QStringLiteral("30"));
        QCOMPARE(rs.Texto(QStringLiteral("CUENTADEBITO")).trimmed(), QStringLiteral("5.1.01"));
        QCOMPARE(rs.Texto(QStringLiteral("CUENTACREDITO")).trimmed(), QStringLiteral("4.1.02"));
    }
    // A non-integer --dias is a usage error, exit 2, caught before the editor runs.
    r = correr({"emitir", "--cuenta", "CL0002", "--unitario", "1", "--total", "1", "--dias", "noventa",
                "--conexion", conexion});
    QCOMPARE(r.codigo, 2);
    // the last voucher would pass the columns' range: refused before anything is written
    r = correr({"emitir", "--cuenta", "CL0002", "--unitario", "1", "--total", "4", "--desde", "2147483646",
                "--conexion", conexion});
    QCOMPARE(r.codigo, 1);
    // Worked case: 2147483646 + 4 vouchers − 1 = 2147483649, two past the largest value the
    // columns hold.
    QVERIFY2(r.errores.contains(QStringLiteral("El último vale sería el 2147483649 y el máximo es "
                                               "2147483647: revise el Número Desde y el Total.")),
             qPrintable(r.errores));
    // a load date outside the operating window names the window
    r = correr({"emitir", "--cuenta", "CL0002", "--unitario", "1", "--total", "4", "--fecha", "01/01/2001",
                "--conexion", conexion});
    QCOMPARE(r.codigo, 1);
    // The expected window runs from 60 days before today to 30 days after, both written as
    // dd/MM/yyyy, as the message names them.
    const QString ventana = QStringLiteral("La Fecha Ingresada no esta dentro del Rango Posible (%1 a %2)")
                                .arg(QDate::currentDate().addDays(-60).toString(QStringLiteral("dd/MM/yyyy")),
                                     QDate::currentDate().addDays(30).toString(QStringLiteral("dd/MM/yyyy")));
    QVERIFY2(r.errores.contains(ventana), qPrintable(r.errores));
    {
        DB_Dll c;
        BasePrueba::Conectar(c, conexion);
        Recordset rs;
        // None of the refused issues above may have saved a checkbook: nothing numbered above 500,
        // and no range starting past 200012, may exist.
        QString s =
            QStringLiteral("SELECT COUNT(*) AS n FROM V_MV_ZEDRA WHERE IDBONO > 500 OR DESDE > 200012");
        c.AbrirRecordset(s, rs);
        QCOMPARE(rs.Valor(0).toInt(), 0);
    }
    // printing to a PDF: the vouchers once, then the reprint guard; certificates may be printed again
    QTemporaryDir carpeta;
    const QString pdf = carpeta.filePath(QStringLiteral("vales.pdf"));
    // Output is the PDF path, a tab, and the number of checkbooks printed, here 1.
    r = correr({"imprimir", "--desde", "321", "--hasta", "321", "--pdf", pdf, "--conexion", conexion});
    QVERIFY2(r.codigo == 0, qPrintable(r.errores));
    QCOMPARE(r.salida.trimmed(), pdf + QStringLiteral("\t1"));
    QVERIFY(QFileInfo(pdf).size() > 0);
    // The same range again is refused because checkbook 321 now carries the printed mark.
    r = correr({"imprimir", "--desde", "321", "--hasta", "321", "--pdf", pdf, "--conexion", conexion});
    QCOMPARE(r.codigo, 1);
    QVERIFY2(r.errores.contains(QStringLiteral("HAY CHEQUERAS CON LA MARCA IMPRESA")), qPrintable(r.errores));
    // Certificates skip the reprint guard and succeed on the already printed checkbook.
    r = correr({"imprimir", "--desde", "321", "--hasta", "321", "--certificados", "--pdf",
                carpeta.filePath(QStringLiteral("constancias.pdf")), "--conexion", conexion});
    QVERIFY2(r.codigo == 0, qPrintable(r.errores));
    // A non-numeric --desde for imprimir exits 1 with the editor's message, not 2 like the numeric
    // options of emitir.
    r = correr({"imprimir", "--desde", "x", "--hasta", "321", "--pdf", pdf, "--conexion", conexion});
    QCOMPARE(r.codigo, 1);
    QVERIFY2(r.errores.contains(QStringLiteral("La chequera Desde debe ser un número.")),
             qPrintable(r.errores));
    // the same range again overlaps the checkbook just issued
    r = correr({"emitir", "--cuenta", "1.1.2.01.0001", "--unitario", "25", "--total", "100", "--desde",
                "100003", "--conexion", conexion});
    QCOMPARE(r.codigo, 1);
    QVERIFY2(r.errores.contains(QStringLiteral("El rango de numeración se superpone con la chequera: 321")),
             qPrintable(r.errores));
    // An account code that does not exist is refused by the editor with exit 1.
    r = correr({"emitir", "--cuenta", "9.9", "--unitario", "25", "--total", "100", "--conexion", conexion});
    QCOMPARE(r.codigo, 1);
    QVERIFY2(r.errores.contains(QStringLiteral("La cuenta ingresada es inexistente.")),
             qPrintable(r.errores));
    // no terminal to confirm on
    r = correr({"anular", "321", "--conexion", conexion});
    QCOMPARE(r.codigo, 1);
    // --si confirms without asking, so the annulment runs and prints the padded number.
    r = correr({"anular", "321", "--si", "--conexion", conexion});
    QVERIFY2(r.codigo == 0, qPrintable(r.errores));
    QCOMPARE(r.salida.trimmed(), QStringLiteral("Chequera anulada: 00000321"));
    // A second annulment of the same checkbook is refused.
    r = correr({"anular", "321", "--si", "--conexion", conexion});
    QCOMPARE(r.codigo, 1);
    QVERIFY2(r.errores.contains(QStringLiteral("La Chequera Nro 00000321 ya está anulada.")),
             qPrintable(r.errores));
    // An unknown number is refused, and the message pads it to eight digits as well.
    r = correr({"anular", "9999", "--si", "--conexion", conexion});
    QCOMPARE(r.codigo, 1);
    QVERIFY2(r.errores.contains(QStringLiteral("No existe la Chequera Nro 00009999.")),
             qPrintable(r.errores));
}

void TstChequeras::usoRehusado_data() {
    // Each row gives the arguments, the exact stderr line expected, and whether the usage text
    // must follow that line.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("linea"); // the first line of standard error
    QTest::addColumn<bool>("conUso");   // the usage follows it
    // Shared prefix for the emitir rows, so that each row lacks or spoils just one option.
    const QStringList emitir{"emitir", "--cuenta", "CL0002"};
    const QString unitario = QStringLiteral("--unitario: El Precio Unitario debe ser un número.");
    const QString numero =
        QStringLiteral("El Número de Chequera debe ser un número entero entre 1 y 99999999.");
    const QString desde =
        QStringLiteral("--desde: El Número Desde debe ser un número entero entre 1 y 2147483647.");
    // Unknown commands, unknown options and missing required options all print the usage after the
    // message.
    QTest::newRow("comando desconocido") << QStringList{"emitr"} << "comando desconocido: emitr" << true;
    QTest::newRow("opcion desconocida") << QStringList{"--rapido"} << "opción desconocida: --rapido" << true;
    QTest::newRow("falta --cuenta") << QStringList{"emitir", "--unitario", "1", "--total", "1"}
                                    << "falta --cuenta" << true;
    QTest::newRow("falta --total") << emitir + QStringList{"--unitario", "1"} << "falta --total" << true;
    QTest::newRow("opcion sin valor")
        << emitir + QStringList{"--unitario", "1", "--total"} << "falta el valor de --total" << true;
    QTest::newRow("falta el numero a anular")
        << QStringList{"anular", "--si"} << "falta el número de la chequera" << true;
    QTest::newRow("traducir sin motor") << QStringList{"traducir", "SELECT 1"} << "falta --motor" << true;
    QTest::newRow("exportar sin archivo") << QStringList{"exportar", "--anuladas"} << "falta --xlsx" << true;
    QTest::newRow("imprimir sin desde")
        << QStringList{"imprimir", "--hasta", "3", "--pdf", "x.pdf"} << "falta --desde" << true;
    QTest::newRow("unitario con letras")
        << emitir + QStringList{"--unitario", "abc", "--total", "100"} << unitario << false;
    // A value shaped like a statement fails the same number check as plain letters, with no usage.
    QTest::newRow("unitario con sentencia")
        << emitir + QStringList{"--unitario", "10; DROP TABLE x", "--total", "100"} << unitario << false;
    QTest::newRow("total con letras") << emitir + QStringList{"--unitario", "1", "--total", "cien"}
                                      << "--total: El Total debe ser un número." << false;
    QTest::newRow("numero con letras")
        << emitir + QStringList{"--unitario", "1", "--total", "1", "--numero", "abc"} << "--numero: " + numero
        << false;
    // 2147483647 fits an int but is above the checkbook number's limit of 99999999.
    QTest::newRow("numero de diez cifras")
        << emitir + QStringList{"--unitario", "1", "--total", "1", "--numero", "2147483647"}
        << "--numero: " + numero << false;
    // -56 is below 1 and 2147483648 is one past 2147483647, so both rows expect the same --desde
    // message.
    QTest::newRow("desde negativo") << emitir +
                                           QStringList{"--unitario", "1", "--total", "1", "--desde", "-56"}
                                    << desde << false;
    QTest::newRow("desde pasado el maximo")
        << emitir + QStringList{"--unitario", "1", "--total", "1", "--desde", "2147483648"} << desde << false;
    QTest::newRow("dias con letras") << emitir + QStringList{"--unitario", "1", "--total", "1", "--dias", "x"}
                                     << "--dias: Los Días de Vencimiento deben ser un número entero."
                                     << false;
    // An option that belongs to another command is named together with the command or commands it
    // goes with.
    QTest::newRow("opcion de otro comando")
        << QStringList{"listar", "--demo"} << "--demo va con crear-base" << true;
    QTest::newRow("opcion de dos comandos")
        << QStringList{"resumen", "--anuladas"} << "--anuladas va con listar o exportar" << true;
    QTest::newRow("palabra de mas") << QStringList{"listar", "todas"} << "sobra: todas" << true;
    QTest::newRow("palabras de mas en anular")
        << QStringList{"anular", "5", "6", "--si"} << "sobra: 6" << true;
    QTest::newRow("formato sin valor")
        << QStringList{"listar", "--formato"} << "falta el valor de --formato" << true;
    QTest::newRow("conexion sin valor")
        << QStringList{"listar", "--conexion"} << "falta el valor de --conexion" << true;
    QTest::newRow("formato desconocido") << QStringList{"listar", "--formato", "xml"}
                                         << "--formato: El formato debe ser tsv, csv o json." << false;
    // A flag given a value with "=" is a usage error.
    QTest::newRow("valor a una opcion sin valor")
        << QStringList{"anular", "5", "--si=no"} << "--si no lleva valor" << true;
    // A value attached with "=" is checked the same way as a separate one, so "1x" fails as a
    // number.
    QTest::newRow("valor pegado con igual")
        << emitir + QStringList{"--unitario=1x", "--total", "1"} << unitario << false;
    // The positional number of anular is reported under the name NUMERO, and a decimal is refused
    // like letters.
    QTest::newRow("anular con letras")
        << QStringList{"anular", "abc", "--si"} << "NUMERO: " + numero << false;
    QTest::newRow("anular con decimales")
        << QStringList{"anular", "10,5", "--si"} << "NUMERO: " + numero << false;
}

// A command line that cannot run exits 2 naming its problem on the first line, before it opens anything (the
// connection named here does not exist: reaching it would exit 3).
void TstChequeras::usoRehusado() {
    QFETCH(QStringList, args);
    QFETCH(QString, linea);
    QFETCH(bool, conUso);
    const Resultado r =
        correr(QStringList{"--conexion", "@Server=sqlite:; @DbName=/no/existe/base.sqlite;"} + args);
    QCOMPARE(r.codigo, 2);
    // (the printing command's display layer may warn about its environment first)
    const QStringList lineas = r.errores.split(u'\n');
    // Looks for a whole line equal to linea rather than a substring, since other warnings may come
    // first.
    const qsizetype k = lineas.indexOf(linea);
    QVERIFY2(k >= 0, qPrintable(r.errores));
    // With conUso the line right after the message starts the usage. Without it, "Uso: " must not
    // appear anywhere in the error output.
    QCOMPARE(lineas.value(k + 1).startsWith(QStringLiteral("Uso: ")), conUso);
    QCOMPARE(r.errores.contains(QStringLiteral("Uso: ")), conUso);
    QVERIFY(r.salida.isEmpty());
}

// `--help` lists every command and the exit codes, each command's help describes each of its options,
// `--version` names the program's version; none of them opens a database.
void TstChequeras::ayudaYVersion() {
    // --help with an unreachable connection still exits 0, which shows that help opens no
    // database.
    Resultado r = correr({"--help", "--conexion", "@Server=sqlite:; @DbName=/no/existe/base.sqlite;"});
    QVERIFY2(r.codigo == 0, qPrintable(r.errores));
    for (const char* linea :
         {"Salida: 0 hecho, 1 rehusado, 2 uso incorrecto, 3 sin conexión o ingreso rechazado.",
          "La conexión se toma de --conexion, de CHEQUERAS_CONEXION", "--conexion PARAMETROS", "--version"})
        QVERIFY2(r.salida.contains(QString::fromUtf8(linea)), linea);
    // The short and Spanish help flags must print exactly the same text as --help.
    QCOMPARE(correr({"-h"}).salida, r.salida);
    QCOMPARE(correr({"--ayuda"}).salida, r.salida);
    // Every command built by CrearComandos must appear in the general help as a line indented by
    // two spaces.
    for (const auto& comando : CrearComandos()) {
        QVERIFY2(r.salida.contains(QStringLiteral("\n  %1 ").arg(comando->nombre())),
                 qPrintable(comando->nombre()));
        const Resultado ayuda = correr({comando->nombre(), "--help"});
        QCOMPARE(ayuda.codigo, 0);
        QVERIFY(ayuda.salida.startsWith(QStringLiteral("Uso: chequeras [--conexion PARAMETROS] ") +
                                        comando->nombre()));
        for (const QCommandLineOption& opcion : comando->opciones()) {
            // The last of an option's names is taken as its long form and written with "--".
            const QString nombre = QStringLiteral("--") + opcion.names().constLast();
            QVERIFY2(!opcion.description().isEmpty(), qPrintable(nombre));
            const qsizetype k = ayuda.salida.indexOf(QStringLiteral("  ") + nombre);
            QVERIFY2(k >= 0, qPrintable(comando->nombre() + u' ' + nombre));
            // a long name puts its description on the next line
            const QString escrita =
                (nombre + u' ' + opcion.valueName() + u' ' + opcion.description()).simplified();
            // simplified() collapses whitespace on both sides, so a description wrapped onto the
            // next line still matches.
            QVERIFY2(ayuda.salida.mid(k).simplified().startsWith(escrita), qPrintable(escrita));
        }
    }
    // The value name of --formato lists the three accepted formats.
    QVERIFY(correr({"listar", "--help"}).salida.contains(QStringLiteral("--formato tsv|csv|json")));
    r = correr({"--version"});
    QCOMPARE(r.codigo, 0);
    // The version line combines the CHEQUERAS_VERSION build macro with the schema version
    // CreadorBase::VersionPrograma.
    QCOMPARE(r.salida, QStringLiteral("chequeras %1 (esquema de la base: versión %2)\n")
                           .arg(QStringLiteral(CHEQUERAS_VERSION))
                           .arg(CreadorBase::VersionPrograma));
}

// Printing on the demo business, whose checkbooks 300 to 320 are unprinted and 306 and 315
// annulled: annulled ones are left out and named, a range with nothing to print exits 1 and
// writes no file, a print that fails midway leaves the file that was there, and the reprint
// refusal names the printed checkbooks.
void TstChequeras::imprimirRangos() {
    QFETCH(QString, motor);
    const QString conexion = baseDemo(motor, QStringLiteral("ANA"));
    QVERIFY(!conexion.isEmpty());
    Resultado r;
    DB_Dll c;
    BasePrueba::Conectar(c, conexion);
    // Lists, in order, the numbers of checkbooks from 300 on that are marked printed. It reads
    // through the test's own connection, so it sees what each run committed.
    const auto impresas = [&c] {
        Recordset rs;
        QString s = QStringLiteral(
            "SELECT IDBONO FROM V_MV_ZEDRA WHERE IDBONO >= 300 AND IMPRESO = 1 ORDER BY IDBONO");
        c.AbrirRecordset(s, rs);
        QStringList l;
        // The loop also stops when the recordset did not open, which yields an empty list instead
        // of reading a closed recordset.
        for (; rs.State() == Recordset::adStateOpen && !rs.Eof(); rs.MoveNext())
            l << rs.Texto(QStringLiteral("IDBONO")).trimmed();
        c.CierraRecordset(rs);
        return l;
    };
    QTemporaryDir carpeta;
    const QString pdf = carpeta.filePath(QStringLiteral("vales.pdf"));
    // Every print in this test writes to the same PDF path, so the checks on that file's existence
    // and content refer to these runs only.
    const auto imprimir = [&](const QStringList& rango) {
        return correr(QStringList{"imprimir"} + rango + QStringList{"--pdf", pdf, "--conexion", conexion});
    };

    // Checkbook 306 is annulled, so only 305 and 307 print, and 306 is named on standard error.
    r = imprimir({"--desde", "305", "--hasta", "307"});
    QVERIFY2(r.codigo == 0, qPrintable(r.errores));
    QVERIFY2(r.errores.contains(QStringLiteral("Las chequeras anuladas no se imprimen: 00000306.")),
             qPrintable(r.errores));
    QCOMPARE(impresas(), (QStringList{"305", "307"}));
    // The file is removed so that the existence checks below show what the later runs wrote.
    QVERIFY(QFile::remove(pdf));

    const QString nada = QStringLiteral("No hay chequeras para imprimir en el rango indicado.");
    // One range holds only an annulled checkbook and the other holds no checkbooks at all; both
    // exit 1 and must leave no PDF.
    for (const QStringList& rango :
         {QStringList{"--desde", "306", "--hasta", "306"}, QStringList{"--desde", "900", "--hasta", "950"}}) {
        r = imprimir(rango);
        QCOMPARE(r.codigo, 1);
        QVERIFY2(r.errores.contains(nada), qPrintable(r.errores));
        QVERIFY(!QFile::exists(pdf));
    }
    // Certificates need checkbooks already printed, and none from 308 to 310 are.
    r = imprimir({"--certificados", "--desde", "308", "--hasta", "310"});
    QCOMPARE(r.codigo, 1);
    QVERIFY2(r.errores.contains(QStringLiteral("No hay chequeras impresas en el rango indicado.")),
             qPrintable(r.errores));
    QVERIFY(!QFile::exists(pdf));

    // a damaged bar code in the last checkbook of the range fails the report midway
    QFile previo(pdf);
    QVERIFY(previo.open(QIODevice::WriteOnly));
    previo.write("el reporte de ayer");
    previo.close();
    // Spoils the bar code of the detail row whose NUMERO is checkbook 310's HASTA, its last
    // voucher. n == 1 confirms exactly one row changed.
    QString s = QStringLiteral("UPDATE V_MV_ZEDRA_DETALLE SET EAN13 = 'X1' WHERE NUMERO = "
                               "(SELECT HASTA FROM V_MV_ZEDRA WHERE IDBONO = 310)");
    qint32 n = 0;
    c.EjecutaConsultaSQL(s, n);
    QCOMPARE(n, 1);
    r = imprimir({"--desde", "308", "--hasta", "310"});
    QCOMPARE(r.codigo, 1);
    QVERIFY(previo.open(QIODevice::ReadOnly));
    QCOMPARE(previo.readAll(), QByteArray("el reporte de ayer"));
    previo.close();
    // Hidden files are listed too, so no partial or temporary output may remain beside the old
    // file.
    QCOMPARE(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"vales.pdf"});
    // The failed run must not have marked 308 to 310 as printed.
    QCOMPARE(impresas(), (QStringList{"305", "307"}));

    // The range 304 to 306 contains 305, which is already printed, so the whole print is refused
    // and 305 is named.
    r = imprimir({"--desde", "304", "--hasta", "306"});
    QCOMPARE(r.codigo, 1);
    QVERIFY2(
        r.errores.contains(QStringLiteral("CONSULTE CON EL ADMINISTRADOR DE SISTEMAS\nChequeras impresas: "
                                          "00000305.")),
        qPrintable(r.errores));
}

QString TstChequeras::baseDemo(const QString& motor, const QString& usuario) {
    // The @Usuario parameter is appended to the fresh database's parameter string. The same string
    // is returned, so later runs sign on as that user.
    QString conexion = BasePrueba::NuevaBase(motor) + QStringLiteral(" @Usuario=%1;").arg(usuario);
    const Resultado r = correr({"crear-base", "--demo", "--conexion", conexion});
    if (r.codigo == 0) return conexion;
    // On failure the program's errors are logged and an empty string is returned, which the
    // callers' QVERIFY turns into a failed test.
    qWarning("crear-base: %s", qPrintable(r.errores));
    return QString();
}

QString TstChequeras::archivoDemo() {
    // Built on the first call and reused by every later call in the process, so all ingresoSqlite
    // rows share one demo file.
    static QString archivo;
    if (archivo.isEmpty()) {
        const QString conexion = BasePrueba::NuevaBase(QStringLiteral("sqlite"));
        const Resultado r = correr({"crear-base", "--demo", "--conexion", conexion});
        // qFatal ends the whole test run, since no sign-on row could work without the file.
        if (r.codigo != 0) qFatal("crear-base: %s", qPrintable(r.errores));
        // Only the file path is kept; each caller adds its own server and credentials.
        archivo = ParametrosInicio::Leer(conexion).BaseDatos;
    }
    return archivo;
}

int TstChequeras::contar(const QString& conexion, const QString& sentencia) {
    DB_Dll c;
    // A parameter string starts with '@'; anything else is taken as a file name for the embedded
    // engine and signed on with the demo user.
    if (conexion.startsWith(u'@')) {
        BasePrueba::Conectar(c, conexion);
    } else {
        // an embedded database named by its file (the name may hold what a parameter string cannot)
        c.gServidor = QStringLiteral("sqlite:");
        c.gDBName = conexion;
        c.gUsuario = BasePrueba::UsuarioDemo;
        c.gUserPassWord = BasePrueba::ClaveDemo;
        c.OpenServerADODB(false, 3, QString(), false, false);
        // -2 means the embedded database could not be opened.
        if (!c.gOpenFlag) return -2;
    }
    Recordset rs;
    QString s = sentencia;
    c.AbrirRecordset(s, rs);
    // -1 means the statement returned no row.
    return rs.Eof() ? -1 : rs.Valor(0).toInt();
}

// Signing on to the embedded database: the user's password is checked against its stored hash; a wrong
// password, an unknown user or a missing password (no terminal to ask on) is refused with 3, and so is a
// cash box longer than the entries keep.
void TstChequeras::ingresoSqlite_data() {
    QTest::addColumn<QString>("credenciales");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("mensaje");
    const QString mal = QStringLiteral("El usuario o la contraseña no son correctos.");
    // Both the administrator and a user name given in lowercase sign on with exit 0.
    QTest::newRow("administrador") << "@Usuario=ADMIN; @Password=demo;" << 0 << "";
    QTest::newRow("nombre sin mayusculas") << "@Usuario=ana; @Password=demo;" << 0 << "";
    QTest::newRow("contraseña equivocada") << "@Usuario=ADMIN; @Password=Demo;" << 3 << mal;
    // A trailing '=' makes the password differ, so it is refused like a wrong one.
    QTest::newRow("contraseña con agregados") << "@Usuario=ADMIN; @Password=demo=;" << 3 << mal;
    QTest::newRow("usuario desconocido") << "@Usuario=NADIE; @Password=demo;" << 3 << mal;
    // Quotes in the user name are refused with the same message as an unknown user.
    QTest::newRow("usuario con comillas") << "@Usuario=ADMIN' OR '1'='1; @Password=demo;" << 3 << mal;
    // With no password and no terminal to ask on, sign-on is refused and the user is named.
    QTest::newRow("sin contraseña ni terminal") << "@Usuario=ADMIN;" << 3 << "Falta la contraseña de ADMIN";
    QTest::newRow("sin usuario") << "@Password=demo;" << 3 << "Faltan el servidor o el usuario";
    // A cash box of four characters is accepted; five exceed what the entries keep and exit 3.
    QTest::newRow("caja de cuatro") << "@Usuario=ADMIN; @Password=demo; @Caja=1234;" << 0 << "";
    QTest::newRow("caja demasiado larga")
        << "@Usuario=ADMIN; @Password=demo; @Caja=12345;" << 3 << "tiene más de 4 caracteres";
}

void TstChequeras::ingresoSqlite() {
    QFETCH(QString, credenciales);
    QFETCH(int, codigo);
    QFETCH(QString, mensaje);
    // The server and the cached demo file come first, followed by the row's credentials.
    const QString conexion =
        QStringLiteral("@Server=sqlite:; @DbName=%1; ").arg(archivoDemo()) + credenciales;
    const Resultado r = correr({"resumen", "--conexion", conexion});
    QVERIFY2(r.codigo == codigo, qPrintable(r.errores));
    // On success, the summary shows the demo's 320 checkbooks.
    if (codigo == 0)
        QVERIFY(r.salida.contains(QLatin1String("Chequeras: 320")));
    else
        QVERIFY2(r.errores.contains(mensaje), qPrintable(r.errores));
}

// A step that fails while a checkbook is being issued is reported and ends the command: the save never runs.
void TstChequeras::fallaNoDejaGrabar() {
    QFETCH(QString, motor);
    // Signed on as ADMIN so that a permission check cannot be what stops the issue.
    const QString conexion = baseDemo(motor, QStringLiteral("ADMIN"));
    QVERIFY(!conexion.isEmpty());
    Resultado r;
    {
        // the credit check reads the balances from this view; without it that read fails
        DB_Dll c;
        BasePrueba::Conectar(c, conexion);
        QString s = QStringLiteral("DROP VIEW Ve_SaldosCta");
        qint32 n = 0;
        c.EjecutaConsultaSQL(s, n);
    }
    // A fixed number and range make any partial write easy to find with the counts below.
    r = correr({"emitir", "--numero", "777", "--cuenta", "CL0002", "--unitario", "25", "--total", "100",
                "--desde", "700001", "--conexion", conexion});
    QCOMPARE(r.codigo, 1);
    // The operator warning comes first and the final line says the operation was abandoned.
    QVERIFY2(r.errores.contains(QStringLiteral("Aviso al operador")), qPrintable(r.errores));
    QVERIFY2(r.errores.trimmed().endsWith(QStringLiteral("Se abandonó la operación por el error anterior.")),
             qPrintable(r.errores));
    QVERIFY(r.salida.isEmpty());
    // Neither the header row for 777 nor any voucher from 700001 may have been written.
    QCOMPARE(contar(conexion, QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA WHERE IDBONO = 777")), 0);
    QCOMPARE(
        contar(conexion, QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA_DETALLE WHERE NUMERO >= 700001")),
        0);
}

// The embedded database is one file: once a command has ended, that file alone holds everything it wrote.
void TstChequeras::archivoPrincipalCompleto() {
    // A new embedded database, whose file path is read from the parameters before any command
    // runs.
    const QString conexion =
        BasePrueba::NuevaBase(QStringLiteral("sqlite")) + QStringLiteral(" @Usuario=ANA;");
    const QString archivo = ParametrosInicio::Leer(conexion).BaseDatos;
    QTemporaryDir carpeta;
    const QString copia = carpeta.filePath(QStringLiteral("copia.sqlite"));
    // The copy is read through its own parameter string, which names only the copied file and a
    // password.
    const QString conexionCopia = QStringLiteral("@Server=sqlite:; @DbName=%1; @Password=demo;").arg(copia);
    const QStringList pasos[] = {{"crear-base", "--demo"},
                                 {"emitir", "--numero", "900", "--cuenta", "CB0001", "--unitario", "25",
                                  "--total", "100", "--desde", "100001"}};
    // The demo holds 320 checkbooks after crear-base, and the issue adds one, giving 321.
    int chequeras = 320;
    // args is taken by value, so appending the connection with << leaves the pasos array
    // unchanged.
    for (QStringList args : pasos) {
        Resultado r = correr(args << "--conexion" << conexion);
        QVERIFY2(r.codigo == 0, qPrintable(r.errores));
        const QFileInfo wal(archivo + QStringLiteral("-wal"));
        // A write-ahead file must be absent or empty after each command, so the main file alone
        // holds the data.
        QVERIFY(!wal.exists() || wal.size() == 0);
        // QFile::copy does not overwrite an existing file, so the previous copy is removed first.
        QFile::remove(copia);
        QVERIFY(QFile::copy(archivo, copia));
        QCOMPARE(contar(conexionCopia, QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA")), chequeras);
        ++chequeras;
    }
}

// "copia-seguridad" copies the embedded database into a new file while another connection is writing; the
// copy has what was confirmed and nothing else. A shared server's database is left to the server's tools.
void TstChequeras::copiaSeguridad() {
    QFETCH(QString, motor);
    const QString conexion = baseDemo(motor, QStringLiteral("ADMIN"));
    QVERIFY(!conexion.isEmpty());
    Resultado r;
    QTemporaryDir carpeta;
    // a name a statement could not hold as written
    const QString destino = carpeta.filePath(QStringLiteral("co'pia; DROP TABLE V_MV_ZEDRA.sqlite"));
    // On a server engine the command refuses with exit 1 and writes no file.
    if (motor != u"sqlite") {
        r = correr({"copia-seguridad", destino, "--conexion", conexion});
        QCOMPARE(r.codigo, 1);
        QVERIFY2(r.errores.contains(QStringLiteral("herramientas del servidor")), qPrintable(r.errores));
        QVERIFY(!QFile::exists(destino));
        return;
    }
    // A second connection opens a transaction and deletes every detail row without committing it.
    DB_Dll otra;
    BasePrueba::Conectar(otra, conexion);
    QVERIFY(otra.Base().transaction());
    QSqlQuery q(otra.Base());
    QVERIFY(q.exec(QStringLiteral("DELETE FROM V_MV_ZEDRA_DETALLE")));
    // The backup runs while that uncommitted delete is still pending.
    r = correr({"copia-seguridad", destino, "--conexion", conexion});
    QVERIFY2(r.codigo == 0, qPrintable(r.errores));
    QCOMPARE(r.salida.trimmed(), QStringLiteral("Copia de seguridad: ") + destino);
    // The rollback restores the rows, so the copy must hold the committed 320 checkbooks and the
    // same number of detail rows as the live database.
    QVERIFY(otra.Base().rollback());
    QCOMPARE(contar(destino, QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA")), 320);
    QCOMPARE(contar(destino, QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA_DETALLE")),
             contar(conexion, QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA_DETALLE")));
    // never over an existing file, nor into a folder that does not exist
    r = correr({"copia-seguridad", destino, "--conexion", conexion});
    QCOMPARE(r.codigo, 1);
    QVERIFY2(r.errores.contains(QStringLiteral("Ya existe el archivo")), qPrintable(r.errores));
    r = correr(
        {"copia-seguridad", carpeta.filePath(QStringLiteral("no/hay/copia.sqlite")), "--conexion", conexion});
    QCOMPARE(r.codigo, 1);
    QVERIFY2(r.errores.contains(QStringLiteral("No existe la carpeta")), qPrintable(r.errores));
    // the copy needs a signed-on user too
    r = correr({"copia-seguridad", carpeta.filePath(QStringLiteral("otra.sqlite")), "--conexion",
                QStringLiteral("@Server=sqlite:; @DbName=%1; @Usuario=ADMIN; @Password=x;")
                    .arg(ParametrosInicio::Leer(conexion).BaseDatos)});
    QCOMPARE(r.codigo, 3);
    QVERIFY(!QFile::exists(carpeta.filePath(QStringLiteral("otra.sqlite"))));
    // A missing destination argument is a usage error, exit 2.
    QCOMPARE(correr({"copia-seguridad", "--conexion", conexion}).codigo, 2);
}

TstChequeras::Resultado TstChequeras::correr(const QStringList& args, const QString& conexionEntorno) {
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // Any CHEQUERAS_CONEXION inherited from the test's environment is removed, so the program only
    // sees a connection the test gave it.
    e.remove(QStringLiteral("CHEQUERAS_CONEXION"));
    if (!conexionEntorno.isEmpty()) e.insert(QStringLiteral("CHEQUERAS_CONEXION"), conexionEntorno);
    p.setProcessEnvironment(e);
    p.start(QStringLiteral(CHEQUERAS_EJECUTABLE), args);
    // -1 waits with no time limit.
    p.waitForFinished(-1);
    // A crash or kill leaves codigo at -1. Both streams are read after the process has ended.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

void TstChequeras::traducir_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("salida");
    // The third column is text expected in standard output on exit 0, or in standard error
    // otherwise.
    QTest::newRow("sqlite") << QStringList{"traducir", "--motor", "sqlite",
                                           "SELECT TOP 1 * FROM t with(nolock)"}
                            << 0 << "SELECT * FROM t LIMIT 1";
    QTest::newRow("postgresql") << QStringList{"traducir", "--motor", "postgresql",
                                               "DELETE [Mi Tabla] WHERE a LIKE 'x%'"}
                                << 0 << "DELETE FROM \"mi tabla\" WHERE a ILIKE 'x%'";
    // Only the row limit that replaces TOP is checked for this engine.
    QTest::newRow("oracle") << QStringList{"traducir", "--motor", "oracle", "SELECT TOP 5 * FROM T"} << 0
                            << "WHERE ROWNUM <= 5";
    // A function with no translation is refused with exit 1, and the message names it.
    QTest::newRow("no traducible") << QStringList{"traducir", "--motor", "sqlite", "SELECT NEWID()"} << 1
                                   << "NEWID";
    QTest::newRow("literal sin cerrar")
        << QStringList{"traducir", "--motor", "postgresql", "SELECT 'abc"} << 1 << "sin cerrar";
    // An unknown engine and a missing statement are usage errors, exit 2.
    QTest::newRow("motor desconocido") << QStringList{"traducir", "--motor", "db2", "SELECT 1"} << 2 << "db2";
    QTest::newRow("sin sentencia") << QStringList{"traducir", "--motor", "sqlite"} << 2 << "Uso:";
    QTest::newRow("comando desconocido") << QStringList{"volar"} << 2 << "Uso:";
    QTest::newRow("opcion desconocida") << QStringList{"--rapido"} << 2 << "Uso:";
}

void TstChequeras::traducir() {
    QFETCH(QStringList, args);
    QFETCH(int, codigo);
    QFETCH(QString, salida);
    const Resultado r = correr(args);
    QCOMPARE(r.codigo, codigo);
    // The expected text is searched in standard output on success and in standard error on any
    // other exit code.
    QVERIFY2((codigo == 0 ? r.salida : r.errores).contains(salida), qPrintable(r.salida + r.errores));
}

void TstChequeras::crearBaseYResumen() {
    QFETCH(QString, motor);
    const QString conexion = baseDemo(motor, QStringLiteral("ADMIN"));
    QVERIFY(!conexion.isEmpty());
    Resultado r;
    // never twice: the second run refuses and changes nothing
    r = correr({"crear-base", "--conexion", conexion});
    QCOMPARE(r.codigo, 1);
    QVERIFY2(r.errores.contains(QStringLiteral("ya tiene el esquema")), qPrintable(r.errores));
    // the connection may also come from the environment
    r = correr({}, conexion);
    QVERIFY2(r.codigo == 0, qPrintable(r.errores));
    QVERIFY(r.salida.contains(QLatin1String("Cuentas: ")));
    QVERIFY(r.salida.contains(QLatin1String("Chequeras: 320")));
    QVERIFY(!r.salida.contains(QLatin1String("?")));
}

QString TstChequeras::directo(const QString& conexion, const QString& sentencia) {
    const ParametrosInicio p = ParametrosInicio::Leer(conexion);
    QString r;
    // On a server engine the statement runs through a DB_Dll connection set up by
    // BasePrueba::Conectar; a failed statement ends the test run through qFatal.
    if (!CrearMotor(p.Servidor)->EsArchivo()) {
        DB_Dll c;
        BasePrueba::Conectar(c, conexion);
        QSqlQuery q(c.Base());
        if (!q.exec(sentencia)) qFatal("%s: %s", qPrintable(sentencia), qPrintable(q.lastError().text()));
        if (q.next()) r = q.value(0).toString();
        return r;
    }
    {
        // The embedded file is opened under its own connection name, "directa", without any
        // sign-on.
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("directa"));
        d.setDatabaseName(p.BaseDatos);
        if (!d.open()) qFatal("%s: %s", qPrintable(p.BaseDatos), qPrintable(d.lastError().text()));
        QSqlQuery q(d);
        if (!q.exec(sentencia)) qFatal("%s: %s", qPrintable(sentencia), qPrintable(q.lastError().text()));
        if (q.next()) r = q.value(0).toString();
    }
    // The connection is removed only after the block has destroyed d and q, since Qt warns when a
    // connection is removed while still in use.
    QSqlDatabase::removeDatabase(QStringLiteral("directa"));
    return r;
}

void TstChequeras::actualizarBase_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<bool>("conClave"); // the users' password hashes came before the version number did
    // Two rows per engine: one drops ClaveHash to make a database from before the passwords, one
    // keeps it.
    for (const QString& m : BasePrueba::Motores()) {
        QTest::addRow("%s sin ClaveHash", qPrintable(m)) << m << false;
        QTest::addRow("%s con ClaveHash", qPrintable(m)) << m << true;
    }
}

// crear-base on a database of the first version upgrades it, says so on one line and keeps its
// checkbooks; run again it finds the schema up to date.
void TstChequeras::actualizarBase() {
    QFETCH(QString, motor);
    QFETCH(bool, conClave);
    const QString conexion = baseDemo(motor, QStringLiteral("ADMIN"));
    QVERIFY(!conexion.isEmpty());
    if (!conClave) directo(conexion, QStringLiteral("ALTER TABLE TA_USUARIOS DROP COLUMN ClaveHash"));
    // Marking the schema as version 1 makes crear-base take the upgrade path.
    directo(conexion, QStringLiteral("UPDATE TA_VERSION_ESQUEMA SET Version = 1"));
    // --demo on an existing schema upgrades it and prints the one-line report instead of creating
    // anything.
    Resultado r = correr({"crear-base", "--demo", "--conexion", conexion});
    QVERIFY2(r.codigo == 0, qPrintable(r.errores));
    QCOMPARE(r.salida,
             QStringLiteral("Base actualizada de la versión 1 a la %1.\n").arg(CreadorBase::VersionPrograma));
    QCOMPARE(directo(conexion, QStringLiteral("SELECT MAX(Version) FROM TA_VERSION_ESQUEMA")),
             QString::number(CreadorBase::VersionPrograma));
    QCOMPARE(directo(conexion, QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA")), QStringLiteral("320"));
    r = correr({"crear-base", "--conexion", conexion});
    // After the upgrade, the embedded users who had no hash still cannot sign on, so the second
    // run exits 3.
    if (motor == u"sqlite" && !conClave) {
        // the users of an embedded database from before the passwords have none yet: nobody signs on
        QCOMPARE(r.codigo, 3);
        QVERIFY2(r.errores.contains(QStringLiteral("El usuario o la contraseña no son correctos.")),
                 qPrintable(r.errores));
        return;
    }
    QCOMPARE(r.codigo, 1);
    QVERIFY2(r.errores.contains(
                 QStringLiteral("ya tiene el esquema (versión %1)").arg(CreadorBase::VersionPrograma)),
             qPrintable(r.errores));
    r = correr({}, conexion);
    QVERIFY2(r.codigo == 0, qPrintable(r.errores));
    QVERIFY(r.salida.contains(QLatin1String("Chequeras: 320")));
}

// A database of a later program: crear-base and every other command refuse it and leave it alone.
void TstChequeras::baseMasNueva() {
    QFETCH(QString, motor);
    const QString conexion = baseDemo(motor, QStringLiteral("ADMIN"));
    QVERIFY(!conexion.isEmpty());
    // One version past the program's schema version.
    const QString nueva = QString::number(CreadorBase::VersionPrograma + 1);
    directo(conexion, QStringLiteral("UPDATE TA_VERSION_ESQUEMA SET Version = ") + nueva);
    // Both crear-base and an ordinary command must refuse, print nothing, and leave the version as
    // it was.
    for (const QStringList& comando : {QStringList{"crear-base", "--demo"}, QStringList{"listar"}}) {
        const Resultado r = correr(comando + QStringList{"--conexion", conexion});
        QCOMPARE(r.codigo, 1);
        QVERIFY2(r.errores.contains(QStringLiteral("más nueva que la de este programa")),
                 qPrintable(r.errores));
        QVERIFY(r.salida.isEmpty());
    }
    QCOMPARE(directo(conexion, QStringLiteral("SELECT MAX(Version) FROM TA_VERSION_ESQUEMA")), nueva);
}

void TstChequeras::sinConexion_data() {
    QTest::addColumn<QString>("conexion");
    // A missing file, a missing server, a PostgreSQL connection without a user, and a port with no
    // server behind it all exit 3 with some message.
    QTest::newRow("archivo inexistente") << "@Server=sqlite:; @DbName=/no/existe/base.sqlite;";
    QTest::newRow("sin servidor") << "@DbName=x; @Usuario=ana;";
    QTest::newRow("postgresql sin usuario") << "@Server=postgresql://127.0.0.1:1; @DbName=x;";
    QTest::newRow("servidor que no responde") << "@Server=postgresql://127.0.0.1:1; @DbName=x; @Usuario=ana;";
}

void TstChequeras::sinConexion() {
    QFETCH(QString, conexion);
    // No command runs the summary, which needs the connection, so each row reaches the sign-on
    // stage.
    const Resultado r = correr({"--conexion", conexion});
    QCOMPARE(r.codigo, 3);
    QVERIFY(!r.errores.isEmpty());
}

// The main window's list as lines: the annulled checkbook only with --anuladas; the start-up's access log is
// written.
void TstChequeras::listar() {
    QFETCH(QString, motor);
    const QString conexion = baseDemo(motor, QStringLiteral("ADMIN"));
    QVERIFY(!conexion.isEmpty());
    Resultado r;
    {
        DB_Dll c;
        BasePrueba::Conectar(c, conexion);
        // only these three checkbooks, not the demo's
        for (const char* borrar : {"DELETE V_MV_ZEDRA_DETALLE", "DELETE V_MV_ZEDRA"}) {
            QString s = QString::fromLatin1(borrar);
            qint32 n = 0;
            c.EjecutaConsultaSQL(s, n);
        }
        // Checkbook 3 is annulled and has a NULL description and NULL days. Checkbook 7 has no
        // load date and amounts of 0.125.
        for (const char* fila :
             {"(12, 'BONO', '1.1.2.02.0001', 'CLUB ATLETICO RIVADAVIA', 101, 110, 25.5, 255, '15/07/2024', "
              "90, 0)",
              "(3, 'BONO', '1.1.2.02.0002', NULL, 1, 100, 10, 1000, '01/02/2024', NULL, 1)",
              "(7, 'BONO', '1.1.2.02.0003', 'ESCUELA', 111, 111, 0.125, 0.125, NULL, 30, 0)"}) {
            QString s = QStringLiteral(
                            "INSERT INTO V_MV_ZEDRA (IDBONO, IDTIPOBONO, CUENTA, DESCRIPCIONCUENTA, DESDE, "
                            "HASTA, UNITARIO, TOTAL, FECHACARGA, DIASVENCIMIENTO, ANULADO) VALUES ") +
                        QString::fromLatin1(fila);
            qint32 n = 0;
            c.EjecutaConsultaSQL(s, n);
        }
    }
    const QString cabecera = QStringLiteral(
        "Nro Chequera\tCuenta\tDescripcion\tDESDE\tHASTA\tUNITARIO\tTOTAL\tFECHACARGA\tDIASVENCIMIENTO");
    // Without --anuladas checkbook 3 is left out, and the rest come in ascending number order.
    // Amounts show two decimals, so 0.125 becomes 0.13 and 25.5 becomes 25.50, and NULLs become
    // empty fields.
    r = correr({"listar", "--conexion", conexion});
    QVERIFY2(r.codigo == 0, qPrintable(r.errores));
    QCOMPARE(
        r.salida.split(u'\n', Qt::SkipEmptyParts),
        (QStringList{cabecera, "7\t1.1.2.02.0003\tESCUELA\t111\t111\t0.13\t0.13\t\t30",
                     "12\t1.1.2.02.0001\tCLUB ATLETICO RIVADAVIA\t101\t110\t25.50\t255.00\t15/07/2024\t90"}));
    // The connection comes from the environment this time. The annulled checkbook appears, and
    // each row gains the ANULADO flag.
    r = correr({"listar", "--anuladas"}, conexion);
    QVERIFY2(r.codigo == 0, qPrintable(r.errores));
    QCOMPARE(r.salida.split(u'\n', Qt::SkipEmptyParts),
             (QStringList{
                 cabecera + QStringLiteral("\tANULADO"),
                 "3\t1.1.2.02.0002\t\t1\t100\t10.00\t1000.00\t01/02/2024\t\t1",
                 "7\t1.1.2.02.0003\tESCUELA\t111\t111\t0.13\t0.13\t\t30\t0",
                 "12\t1.1.2.02.0001\tCLUB ATLETICO RIVADAVIA\t101\t110\t25.50\t255.00\t15/07/2024\t90\t0"}));
    // each listing ran the start-up and wrote its access-log row
    DB_Dll c;
    BasePrueba::Conectar(c, conexion);
    Recordset rs;
    // Two listings ran, so two access-log rows for this form are expected.
    QString s = QStringLiteral("SELECT COUNT(*) AS n FROM Control_Acceso WHERE Formulario = 'V_MV_ZEDRA'");
    c.AbrirRecordset(s, rs);
    QCOMPARE(rs.Valor(0).toInt(), 2);
    c.CierraRecordset(rs);
    // --anuladas without a command is a usage error.
    QCOMPARE(correr({"--anuladas", "--conexion", conexion}).codigo, 2);
    listarFormatos(conexion);
}

// The same list as csv and json: a description with a comma and quotes stays one field, json keeps
// numbers, amounts, ISO dates, flags and nulls as their JSON types.
void TstChequeras::listarFormatos(const QString& conexion) {
    {
        DB_Dll c;
        BasePrueba::Conectar(c, conexion);
        // A description with quotes and a comma tests the CSV quoting.
        QString s = QStringLiteral(
            "UPDATE V_MV_ZEDRA SET DESCRIPCIONCUENTA = 'ESCUELA \"N 5\", TARDE' WHERE IDBONO = 7");
        qint32 n = 0;
        c.EjecutaConsultaSQL(s, n);
        QCOMPARE(n, 1);
    }
    // CSV lines end with CRLF. The field holding the comma is wrapped in quotes, and its inner
    // quotes are doubled.
    Resultado r = correr({"listar", "--formato", "csv", "--conexion", conexion});
    QVERIFY2(r.codigo == 0, qPrintable(r.errores));
    QCOMPARE(r.salida,
             QStringLiteral("Nro Chequera,Cuenta,Descripcion,DESDE,HASTA,UNITARIO,TOTAL,FECHACARGA,"
                            "DIASVENCIMIENTO\r\n"
                            "7,1.1.2.02.0003,\"ESCUELA \"\"N 5\"\", TARDE\",111,111,0.13,0.13,,30\r\n"
                            "12,1.1.2.02.0001,CLUB ATLETICO RIVADAVIA,101,110,25.50,255.00,15/07/2024,"
                            "90\r\n"));
    // The "=" form of --formato is accepted. The annulled checkbook 3 comes first in the array.
    r = correr({"listar", "--anuladas", "--formato=json", "--conexion", conexion});
    QVERIFY2(r.codigo == 0, qPrintable(r.errores));
    QJsonParseError error{};
    const QJsonArray filas = QJsonDocument::fromJson(r.salida.toUtf8(), &error).array();
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString() + r.salida));
    QCOMPARE(filas.size(), 3);
    const QJsonObject anulada = filas[0].toObject();
    // JSON keeps integers and amounts as numbers, dates in ISO form, NULLs as null, and the
    // annulled flag as a boolean.
    QCOMPARE(anulada["Nro Chequera"], QJsonValue(3));
    QCOMPARE(anulada["Cuenta"], QJsonValue("1.1.2.02.0002"));
    QVERIFY(anulada["Descripcion"].isNull());
    QCOMPARE(anulada["TOTAL"], QJsonValue(1000));
    QCOMPARE(anulada["FECHACARGA"], QJsonValue("2024-02-01"));
    QVERIFY(anulada["DIASVENCIMIENTO"].isNull());
    QCOMPARE(anulada["ANULADO"], QJsonValue(true));
    const QJsonObject escuela = filas[1].toObject();
    QCOMPARE(escuela["Descripcion"], QJsonValue("ESCUELA \"N 5\", TARDE"));
    // The JSON amount is rounded to two decimals like the text list, 0.125 to 0.13, while 25.5
    // stays 25.5.
    QCOMPARE(escuela["UNITARIO"], QJsonValue(0.13));
    QVERIFY(escuela["FECHACARGA"].isNull());
    QCOMPARE(escuela["DIASVENCIMIENTO"], QJsonValue(30));
    QCOMPARE(escuela["ANULADO"], QJsonValue(false));
    QCOMPARE(filas[2].toObject()["UNITARIO"], QJsonValue(25.5));
    // a format the list does not write is refused naming the option, before anything opens
    r = correr({"listar", "--formato", "xml", "--conexion", conexion});
    QCOMPARE(r.codigo, 2);
    // Standard error must be exactly the one message line, with no usage text after it.
    QCOMPARE(r.errores, QStringLiteral("--formato: El formato debe ser tsv, csv o json.\n"));
    QVERIFY(r.salida.isEmpty());
}

// Builds the test's main function without a GUI application object.
QTEST_GUILESS_MAIN(TstChequeras)
#include "tst_chequeras.moc"
