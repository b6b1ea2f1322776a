// The two error reports: ReportarError of the module (log in the per-user temporary
// folder, title "- 2") and TratamientoErrores of the database class (log beside the
// program or at ArchivoErrores, title "- 5").

#include "DB_Dll.h"
#include "ErrorVB.h"
#include "OperadorGuion.h"
#include "Reloj.h"
#include "ReportarError.h"
#include "UtilGeneral.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Selects which report a data row drives: Modulo goes to the free function ReportarError and Clase
// to db_->TratamientoErrores. informar and rutaLog both switch on it, so every row-driven test
// checks both reports with the same expectations.
enum class Via { Modulo, Clase };

// Sets an environment variable for one test and puts the old value back.
class Variable {
public:
    // The old state is captured before anything changes. A null valor unsets the variable instead
    // of setting it empty, so a row can model an absent variable, while a string of blanks such as
    // "   " is still set.
    Variable(const char* nombre, const QString& valor)
        : nombre_(nombre), habia_(qEnvironmentVariableIsSet(nombre)), anterior_(qgetenv(nombre)) {
        if (valor.isNull())
            qunsetenv(nombre);
        else
            qputenv(nombre, valor.toLocal8Bit());
    }
    // habia_ separates "was unset" from "was set to an empty value", so a variable that did not
    // exist before is removed again instead of being left behind as empty.
    ~Variable() {
        if (habia_)
            qputenv(nombre_, anterior_);
        else
            qunsetenv(nombre_);
    }

private:
    // Only the pointer is kept; every caller in the shown code passes a string literal, which
    // outlives the object.
    const char* nombre_;
    bool habia_;
    QByteArray anterior_;
};

// Expected log bytes go through the system codec, so lines holding "Respondió" or "Sí" match only
// if the reports write their logs in that same encoding.
QByteArray enDisco(const QString& texto) {
    return QStringEncoder(QStringEncoder::System).encode(texto);
}

// A missing file and an empty file both give an empty array, so tests that care whether the log
// exists check QFile::exists separately.
QByteArray contenido(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Error 53 from source "V_MV_ZEDRA", shared by the tests that only care about the answer, the log
// path or the dialog count. Its title therefore starts with "V_MV_ZEDRA".
const ErrorVB kArchivo(NumerosError::ArchivoNoEncontrado, QStringLiteral("File not found"),
                       QStringLiteral("V_MV_ZEDRA"));

// An operator that notes whether the log existed while the dialog was on screen.
class OperadorQueMiraElLog : public OperadorGuion {
public:
    QString ruta;
    bool existia = false;
    // Samples the log's existence at the moment the dialog appears, then hands over to the base
    // class so the queued answer is still returned and the dialog still recorded.
    Msg::Respuesta Mensaje(const QString& texto, Msg::Estilo estilo, const QString& titulo) override {
        existia = QFile::exists(ruta);
        return OperadorGuion::Mensaje(texto, estilo, titulo);
    }
};

} // namespace

// Needed so Via can be a QTest column and be read back with QFETCH.
Q_DECLARE_METATYPE(Via)

class TstReportar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void dialogoYLinea_data();
    void dialogoYLinea();
    void palabraRespuesta_data();
    void palabraRespuesta();
    void dosInformesAgreganDosLineas_data();
    void dosInformesAgreganDosLineas();
    void errorCeroNoInforma_data();
    void errorCeroNoInforma();
    void logAbiertoDuranteElDialogo_data();
    void logAbiertoDuranteElDialogo();
    void carpetaInexistente_data();
    void carpetaInexistente();

    void archivoErroresSoloDesviaLaClase();
    void archivoErroresGuardaElTexto();
    void rutaPorDefectoDeLaClase();
    void rutaLogDelModulo_data();
    void rutaLogDelModulo();

private:
    // The defaults here match what dialogoYLinea expects the reports to use when called with the
    // error alone.
    Msg::Respuesta informar(Via via, const ErrorVB& e, const QString& rutina = QString(),
                            Msg::Estilo botones = Msg::CriticoAbortarReintentarIgnorar);
    // The module log is VLERR.LOG in the temporary folder because init points TMPDIR there; the
    // class log is clase.log because init sets ArchivoErrores to it.
    QString rutaLog(Via via) const;

    // All three members are rebuilt by init for every test and released by cleanup, so no log
    // survives from one test to the next.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<Variable> tmpdir_;
    std::unique_ptr<DB_Dll> db_;
};

// Each test gets an empty folder, TMPDIR aimed at it and a fixed clock, so every log line starts
// "07-15-2024 09:41:03" unless a row sets another moment.
void TstReportar::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    tmpdir_ = std::make_unique<Variable>("TMPDIR", dir_->path());
    db_ = std::make_unique<DB_Dll>();
    db_->setArchivoErrores(dir_->filePath(QStringLiteral("clase.log")));
    Reloj::Fijar(QDateTime(QDate(2024, 7, 15), QTime(9, 41, 3)));
}

// Undoes init in reverse: the clock is released, the database object dropped, TMPDIR restored, and
// only then is the folder removed.
void TstReportar::cleanup() {
    Reloj::Liberar();
    db_.reset();
    tmpdir_.reset();
    dir_.reset();
}

Msg::Respuesta TstReportar::informar(Via via, const ErrorVB& e, const QString& rutina, Msg::Estilo botones) {
    return via == Via::Modulo ? ReportarError(e, botones, rutina)
                              : db_->TratamientoErrores(e, botones, rutina);
}

QString TstReportar::rutaLog(Via via) const {
    return dir_->filePath(via == Via::Modulo ? QStringLiteral("VLERR.LOG") : QStringLiteral("clase.log"));
}

// Adds one row per report operation; the row name gets the operation's name.
template <typename Filas> static void porVia(Filas filas) {
    // Modulo rows come first, then Clase. The operation name is passed on so the lambda can prefix
    // row names with it, as in "ReportarError: con rutina".
    for (auto [via, nombre] :
         {std::pair{Via::Modulo, "ReportarError"}, std::pair{Via::Clase, "TratamientoErrores"}})
        filas(via, QString::fromLatin1(nombre));
}

// Each row gives the error, the routine, the buttons, the moment and the queued answer, plus the
// exact dialog title, dialog text and single log line expected.
void TstReportar::dialogoYLinea_data() {
    QTest::addColumn<Via>("via");
    QTest::addColumn<qint32>("numero");
    QTest::addColumn<QString>("descripcion");
    QTest::addColumn<QString>("rutina");
    QTest::addColumn<Msg::Estilo>("botones");
    QTest::addColumn<QDateTime>("momento");
    QTest::addColumn<Msg::Respuesta>("respuesta");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("linea");

    // Same moment init fixes; only the "tarde" row uses another one.
    const QDateTime manana(QDate(2024, 7, 15), QTime(9, 41, 3));
    // The title is the source, then " - " and the routine when there is one, then the suffix, as
    // in "V_MV_ZEDRA - MenuExes Aviso al operador!!! - 2 ". The log line is the moment as
    // MM-dd-yyyy HH:mm:ss, then "Rutina: - routine", then the text and the answer word. With no
    // routine it reads "Rutina:  Mensaje" with two blanks. The description is trimmed in both
    // places, so "   File not found  " shows as "File not found".
    porVia([&](Via via, const QString& op) {
        // Both suffixes keep a trailing blank, which is part of the expected title.
        const QString sufijo = via == Via::Modulo ? QStringLiteral(" Aviso al operador!!! - 2 ")
                                                  : QStringLiteral(" Aviso al operador!!! - 5 ");
        // Returns a pointer to the new row so rows can be filled with *fila(...) << ...; row names
        // carry the operation prefix so both runs of a case stay distinct.
        auto fila = [&](const char* nombre) {
            return &QTest::newRow(qPrintable(op + QStringLiteral(": ") + QString::fromUtf8(nombre)));
        };

        *fila("con rutina")
            << via << 53 << "File not found"
            << "MenuExes" << Msg::CriticoAbortarReintentarIgnorar << manana << Msg::Ignore
            << "V_MV_ZEDRA - MenuExes" + sufijo << "Ha ocurrido el Siguiente Error (53) File not found"
            << "07-15-2024 09:41:03 Rutina: - MenuExes Mensaje Ha ocurrido el Siguiente Error (53) "
               "File not found Respondió : Ignorar";
        *fila("sin rutina")
            << via << 53 << "File not found"
            << "" << Msg::CriticoAbortarReintentarIgnorar << manana << Msg::Retry << "V_MV_ZEDRA" + sufijo
            << "Ha ocurrido el Siguiente Error (53) File not found"
            << "07-15-2024 09:41:03 Rutina:  Mensaje Ha ocurrido el Siguiente Error (53) File not "
               "found Respondió : Reintentar";
        *fila("numero negativo")
            << via << NumerosError::TablaInexistente << "Invalid object name 'X'."
            << "VerificaCampos" << Msg::CriticoAbortarReintentarIgnorar << manana << Msg::Abort
            << "V_MV_ZEDRA - VerificaCampos" + sufijo
            << "Ha ocurrido el Siguiente Error (-2147217865) Invalid object name 'X'."
            << "07-15-2024 09:41:03 Rutina: - VerificaCampos Mensaje Ha ocurrido el Siguiente "
               "Error (-2147217865) Invalid object name 'X'. Respondió : Abortar";
        *fila("descripcion con blancos")
            << via << 53 << "   File not found  "
            << "Cfg" << Msg::CriticoAbortarReintentarIgnorar << manana << Msg::Ignore
            << "V_MV_ZEDRA - Cfg" + sufijo << "Ha ocurrido el Siguiente Error (53) File not found"
            << "07-15-2024 09:41:03 Rutina: - Cfg Mensaje Ha ocurrido el Siguiente "
               "Error (53) File not found Respondió : Ignorar";
        *fila("tarde, dia de un digito") << via << 9 << "Subscript out of range"
                                         << "FORM_LOAD" << Msg::CriticoAbortarReintentarIgnorar
                                         << QDateTime(QDate(2024, 1, 5), QTime(21, 5, 9)) << Msg::Ignore
                                         << "V_MV_ZEDRA - FORM_LOAD" + sufijo
                                         << "Ha ocurrido el Siguiente Error (9) Subscript out of range"
                                         << "01-05-2024 21:05:09 Rutina: - FORM_LOAD Mensaje Ha ocurrido el "
                                            "Siguiente Error (9) Subscript out of range Respondió : Ignorar";
        *fila("botones dados")
            << via << 53 << "File not found"
            << "MenuExes" << (Msg::YesNo | Msg::Question) << manana << Msg::Yes
            << "V_MV_ZEDRA - MenuExes" + sufijo << "Ha ocurrido el Siguiente Error (53) File not found"
            << "07-15-2024 09:41:03 Rutina: - MenuExes Mensaje Ha ocurrido el Siguiente Error "
               "(53) File not found Respondió : Sí";
    });
}

void TstReportar::dialogoYLinea() {
    QFETCH(Via, via);
    QFETCH(qint32, numero);
    QFETCH(QString, descripcion);
    QFETCH(QString, rutina);
    QFETCH(Msg::Estilo, botones);
    QFETCH(QDateTime, momento);
    QFETCH(Msg::Respuesta, respuesta);
    QFETCH(QString, titulo);
    QFETCH(QString, mensaje);
    QFETCH(QString, linea);

    // Overrides init's moment per row. For example, 2024-01-05 21:05:09 must print as "01-05-2024
    // 21:05:09", which shows a two-digit day and a 24-hour clock.
    Reloj::Fijar(momento);
    OperadorGuion operador;
    // One queued answer means exactly one dialog may be shown.
    operador.respuestas << respuesta;
    const ErrorVB e(numero, descripcion, QStringLiteral("V_MV_ZEDRA"));
    // When the row uses the default buttons and no routine, the report is called with the error
    // alone, so the defaults themselves are exercised; "sin rutina" takes this path.
    const Msg::Respuesta r = botones == Msg::CriticoAbortarReintentarIgnorar && rutina.isEmpty()
                                 ? (via == Via::Modulo ? ReportarError(e) : db_->TratamientoErrores(e))
                                 : informar(via, e, rutina, botones);

    QCOMPARE(r, respuesta);
    QCOMPARE(operador.mostrados.size(), 1);
    QCOMPARE(operador.mostrados[0].titulo, titulo);
    QCOMPARE(operador.mostrados[0].texto, mensaje);
    // The buttons reach the dialog unchanged, including the YesNo|Question row.
    QCOMPARE(operador.mostrados[0].estilo, botones);
    // The folder is fresh, so the whole file must be exactly this one line ending in CRLF.
    QCOMPARE(contenido(rutaLog(via)), enDisco(linea + QStringLiteral("\r\n")));
}

// Maps each answer code to the word written after "Respondió : ". Codes 1 and 99 expect nothing
// after the colon.
void TstReportar::palabraRespuesta_data() {
    QTest::addColumn<Via>("via");
    QTest::addColumn<Msg::Respuesta>("respuesta");
    QTest::addColumn<QString>("palabra");

    porVia([](Via via, const QString& op) {
        const std::pair<int, const char*> tabla[] = {
            {4, "Reintentar"}, {5, "Ignorar"}, {3, "Abortar"}, {2, "Cancelar"},
            {6, "Sí"},         {7, "No"},      {1, ""},        {99, ""},
        };
        // Row names are the operation plus the code, e.g. "ReportarError: 4".
        for (const auto& [codigo, palabra] : tabla)
            QTest::newRow(qPrintable(op + QStringLiteral(": %1").arg(codigo)))
                << via << Msg::Respuesta(codigo) << QString::fromUtf8(palabra);
    });
}

void TstReportar::palabraRespuesta() {
    QFETCH(Via, via);
    QFETCH(Msg::Respuesta, respuesta);
    QFETCH(QString, palabra);

    OperadorGuion operador;
    operador.respuestas << respuesta;
    // The report returns the operator's answer as given, even for code 99.
    QCOMPARE(informar(via, kArchivo, QStringLiteral("MenuExes")), respuesta);
    const QByteArray log = contenido(rutaLog(via));
    // Only the tail is compared; on failure the whole log is printed.
    QVERIFY2(log.endsWith(enDisco(QStringLiteral("(53) File not found Respondió : ") + palabra + "\r\n")),
             log.constData());
}

void TstReportar::dosInformesAgreganDosLineas_data() {
    QTest::addColumn<Via>("via");
    porVia([](Via via, const QString& op) { QTest::newRow(qPrintable(op)) << via; });
}

// Both reports append to an existing log. Earlier content stays byte for byte, and each call adds
// one CRLF line in call order.
void TstReportar::dosInformesAgreganDosLineas() {
    QFETCH(Via, via);

    {
        // The inner scope closes the file before any report opens it.
        QFile previo(rutaLog(via));
        QVERIFY(previo.open(QIODevice::WriteOnly));
        previo.write("linea anterior\r\n");
    }
    OperadorGuion operador;
    // Answers are consumed in order: the first report gets Retry ("Reintentar") and the second
    // gets Ignore ("Ignorar").
    operador.respuestas << Msg::Retry << Msg::Ignore;
    informar(via, kArchivo, QStringLiteral("Cfg"));
    informar(via, ErrorVB(13, QStringLiteral("Type mismatch"), QStringLiteral("V_MV_ZEDRA")),
             QStringLiteral("CfgVL"));

    const QByteArray esperado =
        "linea anterior\r\n" +
        enDisco(QStringLiteral(
            "07-15-2024 09:41:03 Rutina: - Cfg Mensaje Ha ocurrido el Siguiente Error (53) File "
            "not found Respondió : Reintentar\r\n"
            "07-15-2024 09:41:03 Rutina: - CfgVL Mensaje Ha ocurrido el Siguiente Error (13) "
            "Type mismatch Respondió : Ignorar\r\n"));
    QCOMPARE(contenido(rutaLog(via)), esperado);
}

// Error 0 differs between the two reports: ReportarError still creates an empty log file, while
// TratamientoErrores creates none.
void TstReportar::errorCeroNoInforma_data() {
    QTest::addColumn<Via>("via");
    QTest::addColumn<bool>("creaElLog");
    QTest::newRow("ReportarError") << Via::Modulo << true;
    QTest::newRow("TratamientoErrores") << Via::Clase << false;
}

void TstReportar::errorCeroNoInforma() {
    QFETCH(Via, via);
    QFETCH(bool, creaElLog);

    OperadorGuion operador; // no answers: a dialog would fail the test
    // Error 0 returns Ninguna without asking anything.
    QCOMPARE(informar(via, ErrorVB(0, QStringLiteral("nada"), QStringLiteral("V_MV_ZEDRA")),
                      QStringLiteral("MenuExes")),
             Msg::Ninguna);
    QVERIFY(operador.mostrados.isEmpty());
    // Needed because contenido returns empty for a missing file and an empty one alike.
    QCOMPARE(QFile::exists(rutaLog(via)), creaElLog);
    QCOMPARE(contenido(rutaLog(via)), QByteArray());

    // an existing log is left as it was
    {
        QFile f(rutaLog(via));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("previo\r\n");
    }
    // A null description and source with default arguments must not touch an existing log either.
    QCOMPARE(informar(via, ErrorVB(0, QString(), QString())), Msg::Ninguna);
    QCOMPARE(contenido(rutaLog(via)), QByteArray("previo\r\n"));
}

// ReportarError's log already exists when its dialog shows; TratamientoErrores creates its log
// only after the answer.
void TstReportar::logAbiertoDuranteElDialogo_data() {
    QTest::addColumn<Via>("via");
    QTest::addColumn<bool>("existe");
    QTest::newRow("ReportarError, antes del dialogo") << Via::Modulo << true;
    QTest::newRow("TratamientoErrores, despues") << Via::Clase << false;
}

void TstReportar::logAbiertoDuranteElDialogo() {
    QFETCH(Via, via);
    QFETCH(bool, existe);

    OperadorQueMiraElLog operador;
    operador.ruta = rutaLog(via);
    operador.respuestas << Msg::Ignore;
    informar(via, kArchivo, QStringLiteral("MenuExes"));
    QCOMPARE(operador.existia, existe);
    // Afterwards the log exists for both reports.
    QVERIFY(QFile::exists(rutaLog(via)));
}

void TstReportar::carpetaInexistente_data() {
    QTest::addColumn<Via>("via");
    porVia([](Via via, const QString& op) { QTest::newRow(qPrintable(op)) << via; });
}

// Both log locations point into a folder that does not exist. The report must still show its
// dialog and return the answer, and must not create the folder.
void TstReportar::carpetaInexistente() {
    QFETCH(Via, via);

    const QString carpeta = dir_->filePath(QStringLiteral("no/existe"));
    // Overrides init's TMPDIR for this test only; its destructor runs before cleanup, so the two
    // restores unwind in the right order.
    Variable tmpdir("TMPDIR", carpeta);
    // The class log is redirected into the same missing folder, so both reports face a path they
    // cannot write.
    db_->setArchivoErrores(carpeta + QStringLiteral("/VLERR.LOG"));

    OperadorGuion operador;
    operador.respuestas << Msg::Retry;
    QCOMPARE(informar(via, kArchivo, QStringLiteral("MenuExes")), Msg::Retry);
    QCOMPARE(operador.mostrados.size(), 1);
    QVERIFY(!QFile::exists(carpeta));
}

// ArchivoErrores redirects TratamientoErrores only. ReportarError keeps writing under TMPDIR, and
// neither report touches the VLERR.LOG beside the program.
void TstReportar::archivoErroresSoloDesviaLaClase() {
    const QString junto = UtilGeneral::CarpetaConBarra(QCoreApplication::applicationDirPath()) + "VLERR.LOG";
    // That file may already exist, so it is compared with a snapshot instead of checked for
    // absence.
    const QByteArray juntoAntes = contenido(junto);

    OperadorGuion operador;
    operador.respuestas << Msg::Ignore;
    QCOMPARE(db_->TratamientoErrores(kArchivo, Msg::CriticoAbortarReintentarIgnorar,
                                     QStringLiteral("AbrirRecordset")),
             Msg::Ignore);
    QVERIFY(contenido(rutaLog(Via::Clase)).contains("Rutina: - AbrirRecordset "));
    QVERIFY(!QFile::exists(rutaLog(Via::Modulo)));
    QCOMPARE(contenido(junto), juntoAntes);

    // Snapshot used to prove the module report does not append to the class log.
    const QByteArray claseAntes = contenido(rutaLog(Via::Clase));
    // A new answer is queued because the first report used up the only one.
    operador.respuestas << Msg::Ignore;
    QCOMPARE(ReportarError(kArchivo, Msg::CriticoAbortarReintentarIgnorar, QStringLiteral("GrabaCfgVL")),
             Msg::Ignore);
    QVERIFY(contenido(rutaLog(Via::Modulo)).contains("Rutina: - GrabaCfgVL "));
    QCOMPARE(contenido(rutaLog(Via::Clase)), claseAntes);
}

// A fresh object has an empty ArchivoErrores. A number is stored as its text, "42", and a path is
// kept verbatim.
void TstReportar::archivoErroresGuardaElTexto() {
    DB_Dll db;
    QCOMPARE(db.ArchivoErrores(), QString());
    db.setArchivoErrores(42);
    QCOMPARE(db.ArchivoErrores(), QStringLiteral("42"));
    db.setArchivoErrores(QStringLiteral("/var/log/VLERR.LOG"));
    QCOMPARE(db.ArchivoErrores(), QStringLiteral("/var/log/VLERR.LOG"));
}

// With no ArchivoErrores set, the report must still show its dialog and return Abort without
// throwing; where the log went is not checked.
void TstReportar::rutaPorDefectoDeLaClase() {
    DB_Dll db;
    OperadorGuion operador;
    operador.respuestas << Msg::Abort;
    Msg::Respuesta r = Msg::Ninguna;
    try {
        r = db.TratamientoErrores(kArchivo, Msg::CriticoAbortarReintentarIgnorar,
                                  QStringLiteral("ValidaTCRegistraciones"));
    } catch (...) {
        QFAIL("the report raised an error");
    }
    QCOMPARE(r, Msg::Abort);
    QCOMPARE(operador.mostrados.size(), 1);
}

// Each variable alone decides the folder. Blanks are trimmed, and a trailing separator is not
// doubled. With none set, or only blanks, the folder falls back to CarpetaEquipo.
void TstReportar::rutaLogDelModulo_data() {
    QTest::addColumn<QString>("tmpdir");
    QTest::addColumn<QString>("tmp");
    QTest::addColumn<QString>("temp");
    QTest::addColumn<QString>("ruta");

    // Building the expected paths with the platform separator keeps them valid on every platform.
    const QString s(UtilGeneral::Separador);
    QTest::newRow("TMPDIR") << "/tmp/ana" << QString() << QString() << "/tmp/ana" + s + "VLERR.LOG";
    QTest::newRow("con separador") << "/tmp/ana" + s << QString() << QString()
                                   << "/tmp/ana" + s + "VLERR.LOG";
    QTest::newRow("con blancos") << "  /tmp/ana  " << QString() << QString() << "/tmp/ana" + s + "VLERR.LOG";
    QTest::newRow("TMP") << QString() << "/tmp/tmp" << QString() << "/tmp/tmp" + s + "VLERR.LOG";
    QTest::newRow("TEMP") << QString() << QString() << "/tmp/temp"
                          << "/tmp/temp" + s + "VLERR.LOG";
    QTest::newRow("ninguna") << QString() << QString() << QString()
                             << UtilGeneral::CarpetaConBarra(InfoEquipo::CarpetaEquipo()) +
                                    QStringLiteral("VLERR.LOG");
    QTest::newRow("solo blancos") << "   " << QString() << QString()
                                  << UtilGeneral::CarpetaConBarra(InfoEquipo::CarpetaEquipo()) +
                                         QStringLiteral("VLERR.LOG");
}

void TstReportar::rutaLogDelModulo() {
    QFETCH(QString, tmpdir);
    QFETCH(QString, tmp);
    QFETCH(QString, temp);
    QFETCH(QString, ruta);

    // All three variables are set or unset on every row, so the machine's own values cannot leak
    // in; they are restored in reverse order on exit.
    Variable a("TMPDIR", tmpdir), b("TMP", tmp), c("TEMP", temp);
    // Only the computed path is checked; no report is made.
    QCOMPARE(RutaLogReportarError(), ruta);
}

// Runs under a QCoreApplication, which applicationDirPath needs, with no GUI.
QTEST_GUILESS_MAIN(TstReportar)
#include "tst_reportar.moc"
