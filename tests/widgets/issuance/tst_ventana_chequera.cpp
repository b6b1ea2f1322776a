/*
 * Drives the checkbook edit window frmV_MV_ZEDRA, and the list FrmBONOSGrid that opens it, with
 * simulated keys, mouse clicks and scripted dialog answers on each database engine BasePrueba
 * lists, then checks boxes, labels, toolbar state and the rows stored. Each test calls preparar
 * for a fresh demo business and creates an OperadorGuion, which records every message shown and
 * hands out queued answers. It then opens the window with abrir and types with teclear and pulsar,
 * which act on whichever widget holds the focus. Rows are read back through filasSinDecimales so
 * amounts compare alike on every engine. initTestCase must run first, because it sets up the
 * program folder, the termination hook and the lookup windows the later tests use.
 */
#include "BasePrueba.h"
#include "CarpetasPrueba.h"
#include "ChequerasPrueba.h"
#include "Configuracion.h"
#include "CreadorBase.h"
#include "DB_Dll.h"
#include "Esperas.h"
#include "FrmBONOSGrid.h"
#include "GeneradorReportes.h"
#include "IniciarSesion.h"
#include "Lib_ClsCons3.h"
#include "Modales.h"
#include "OperadorGuion.h"
#include "RejillaFlex.h"
#include "Sesion.h"
#include "UtilVor.h"
#include "VentanasConsultaQt.h"
#include "VlDbGrid.h"
#include "frmV_MV_ZEDRA.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

// The checkbook edit window driven as the operator does: typing into its boxes and
// pressing its keys, on a real database.
namespace {

using E = EditorChequera;

// Thrown by terminar so the termination path registered in initTestCase unwinds back into the
// test; cerrarConLaCruzTerminaElPrograma catches it around v.close().
struct ProgramaTerminado {};
// -1 means terminar has not been called; tests reset it to -1 before acting, so 0 afterwards
// proves termination with code 0 and -1 proves none happened.
int gCodigo = -1;
// Registered with FijarTerminacion in initTestCase; it keeps the code for the assertions and then
// always throws, hence [[noreturn]].
[[noreturn]] void terminar(int codigo) {
    gCodigo = codigo;
    throw ProgramaTerminado{};
}

// Amounts as the engines return them ("100", "100.00", "100.0000") compared in one form.
QString sinDecimales(const QString& t) {
    // Each '|' column is handled apart, so "100.00|2.50" becomes "100|2.50": only the first column
    // loses its zeros.
    QStringList campos = t.split(u'|');
    static const QRegularExpression entero(QStringLiteral("^(-?\\d+)\\.0+$"));
    for (QString& c : campos)
        c.replace(entero, QStringLiteral("\\1"));
    return campos.join(u'|');
}

void ejecutar(const QString& sentencia) {
    ChequerasPrueba::Ejecutar(sentencia);
}

// Rows come back as '|'-joined columns, as the expected strings in the tests show, and each row is
// normalised column by column.
QStringList filasSinDecimales(const QString& sentencia) {
    QStringList r = ChequerasPrueba::Filas(sentencia);
    for (QString& fila : r)
        fila = sinDecimales(fila);
    return r;
}

// A fresh demo business on the engine, with no checkbooks and the user signed on.
void preparar(const QString& motor, const QString& usuario = QStringLiteral("ANA")) {
    ChequerasPrueba::Preparar(motor, usuario);
}

// Null when no window of the application has the focus; pulsar and teclear verify it before
// sending keys.
QWidget* enfocada() {
    return QApplication::focusWidget();
}

// A key pressed where the focus is.
void pulsar(Qt::Key tecla) {
    QWidget* w = enfocada();
    QVERIFY(w);
    QTest::keyClick(w, tecla);
}

// Types into the focused box (its text is selected on entry, so typing replaces it) and completes it.
void teclear(const QString& texto, Qt::Key tecla = Qt::Key_Return) {
    // Lets pending focus moves from the previous key settle, so the box read next is the one the
    // window moved to.
    QCoreApplication::processEvents();
    QWidget* w = enfocada();
    // Only a line edit takes typed text; a failure here means the focus landed somewhere the
    // script did not expect.
    QVERIFY(qobject_cast<QLineEdit*>(w));
    // With empty text, Delete clears the selected contents, leaving the box empty as the "numero
    // vacio" and "cuenta vacia" rows need.
    if (texto.isEmpty())
        QTest::keyClick(w, Qt::Key_Delete);
    else
        QTest::keyClicks(w, texto);
    // Return by default; rehusos passes Tab to check that leaving a box with Tab is validated too.
    QTest::keyClick(w, tecla);
}

void capturar(QWidget& v, const char* nombre) {
    // Processes events first so the picture shows the state after the last key, saved as a PNG
    // under the folder initTestCase creates.
    QCoreApplication::processEvents();
    v.grab().save(QStringLiteral(CHEQUERAS_CAPTURAS "/") + QLatin1String(nombre) + QStringLiteral(".png"));
}

// Keeps what it was asked to print instead of printing it.
struct GeneradorAnotador : GeneradorReportes {
    // One entry per print request, as "report|formula", e.g.
    // "V_MV_ZEDRA_DETALLES|{V_MV_ZEDRA.idbono} =12".
    QStringList pedidos;
    bool ImprimirReporte(const QString& reporte, const QStringList&, const QString& formula, const QString&,
                         const QStringList&) override {
        // Returning true reports the print as done, so the window goes on to mark the checkbook
        // printed.
        pedidos << reporte + u'|' + formula;
        return true;
    }
};

QLabel* etiqueta(QWidget& v, const char* nombre) {
    // Null if the window has no label of that object name; the tests dereference it directly.
    return v.findChild<QLabel*>(QLatin1String(nombre));
}

} // namespace

// QtTest runs the private slots in declaration order: initTestCase first, cleanupTestCase last,
// and each X_data fills the rows that X reads with QFETCH.
class TstVentanaChequera : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cargaRepiteElArranque_data();
    void cargaRepiteElArranque();
    void emitir_data();
    void emitir();
    void rehusos_data();
    void rehusos();
    void anular_data();
    void anular();
    // FilasPorMotor adds the motor column with one row per engine.
    void colision_data() { BasePrueba::FilasPorMotor(); }
    void colision();
    void cancelarYCerrar();
    void cerrarConLaCruzTerminaElPrograma();
    void f2DeLaListaAbreLaChequera();
    void consultaConBotonDerecho();
    void reporteUnaSolaVez();
    void cleanupTestCase() { BasePrueba::Limpiar(); }

private:
    // Shows and activates the window and checks that the number box starts with the focus, which
    // teclear and pulsar depend on.
    static void abrir(frmV_MV_ZEDRA& v);
    // F3, the number in box 0 and the boxes in tab order with Enter, then F2.
    static void emitirChequera(frmV_MV_ZEDRA& v, const QString& numero, const QString& cuenta);

    // Lives as long as the test object, so the program folder and the lookup file under it stay
    // available to every test.
    QTemporaryDir temporal_;
};

void TstVentanaChequera::initTestCase() {
    // Builds the program folder inside the temporary directory and returns its path.
    const QString programa = PrepararCarpetasPrueba(temporal_.path());
    // From here on, a program termination calls terminar instead.
    FijarTerminacion(terminar);
    QDir().mkpath(QStringLiteral(CHEQUERAS_CAPTURAS));
    // The trailing slash is kept because the program folder is joined with file names.
    SesionActual().CarpetaPrograma = programa + u'/';
    // Registers the lookup windows that the right-button account lookup opens.
    InstalarVentanasConsulta();
}

void TstVentanaChequera::abrir(frmV_MV_ZEDRA& v) {
    v.show();
    v.activateWindow();
    // Keys reach the focus widget only once the window is active, so a test waits for that before
    // typing.
    QVERIFY(QTest::qWaitForWindowActive(&v));
    QCOMPARE(enfocada(), v.Campo(E::cIDBONO));
}

void TstVentanaChequera::emitirChequera(frmV_MV_ZEDRA& v, const QString& numero, const QString& cuenta) {
    // F3 starts New; the number box must still hold the focus so the first text becomes the
    // number.
    pulsar(Qt::Key_F3);
    QCOMPARE(enfocada(), v.Campo(E::cIDBONO));
    // With unit 25, total 100 and first voucher 501 the window issues 100 / 25 = 4 vouchers, 501
    // to 504, which later tests expect.
    for (const QString& t :
         {numero, cuenta, QStringLiteral("25"), QStringLiteral("100"), QStringLiteral("501")})
        teclear(t);
    pulsar(Qt::Key_F2);
}

void TstVentanaChequera::cargaRepiteElArranque_data() {
    BasePrueba::FilasPorMotor();
}

// Each opening of the window runs the start-up again on the open connection: the settings kept
// in memory are read anew and one more access-log row is written; nothing reconnects or asks.
void TstVentanaChequera::cargaRepiteElArranque() {
    QFETCH(QString, motor);
    preparar(motor);
    // The guard puts the setting back to 'NO' in the table and in memory even when a check fails
    // and leaves the test early.
    const auto restaurar = qScopeGuard([] {
        ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET Valor = 'NO' WHERE Clave = 'UTILIZARFECHADIA'"));
        SesionActual().UsaFechaDelDia = false;
    });
    // Emptying the log makes the row count equal the number of openings.
    ejecutar(QStringLiteral("DELETE FROM Control_Acceso"));
    // changed behind the program's back since the main window's start-up
    ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET Valor = 'SI' WHERE Clave = 'UTILIZARFECHADIA'"));
    Sesion& s = SesionActual();
    // Values the start-up must overwrite: the flag false and the unit "   9", where "   1" is
    // expected after each opening.
    s.UsaFechaDelDia = false;
    s.UnidadNegocioSesion = QStringLiteral("   9");
    DB_Dll& c = ConexionPrincipal();
    // Kept to prove the connection is neither replaced nor moved to another server or database.
    const QString servidor = c.gServidor, base = c.gDBName;
    OperadorGuion op;
    // Two openings: the first leaves one log row and the second two, as QStringList(vez, …)
    // repeats the row vez times.
    for (int vez = 1; vez <= 2; ++vez) {
        frmV_MV_ZEDRA v;
        abrir(v);
        QVERIFY(s.UsaFechaDelDia);
        QCOMPARE(s.UnidadNegocioSesion, QStringLiteral("   1"));
        QCOMPARE(s.UsuarioSesion, QStringLiteral("ANA"));
        QCOMPARE(filasSinDecimales(
                     QStringLiteral("SELECT Usuario, Formulario, NombreUsuario FROM Control_Acceso")),
                 QStringList(vez, QStringLiteral("ANA|V_MV_ZEDRA|ANA")));
        // Cleared again so the second opening must read the setting anew for the check to pass.
        s.UsaFechaDelDia = false;
    }
    QVERIFY(c.gOpenFlag && c.Base().isOpen());
    QCOMPARE(c.gServidor, servidor);
    QCOMPARE(c.gDBName, base);
    // No connection dialog was requested and no message was shown.
    QVERIFY(op.conexionesPedidas.isEmpty());
    QVERIFY(op.mostrados.isEmpty());
}

void TstVentanaChequera::emitir_data() {
    ChequerasPrueba::FilasEmitir();
}

// Browse, New and Shown as the operator goes through them, and what the save stores.
void TstVentanaChequera::emitir() {
    QFETCH(QString, motor);
    QFETCH(QString, cuenta);
    QFETCH(bool, asiento);
    preparar(motor);
    OperadorGuion op;
    frmV_MV_ZEDRA v;
    abrir(v);
    // Screenshots are taken for one row set only, the sqlite engine with posting.
    const bool capturas = motor == u"sqlite" && asiento;
    UtilVor* barra = v.Barra();

    // Browse: the proposed number and first voucher, only box 0 open
    QCOMPARE(v.windowTitle(), QStringLiteral("Pradelo (Chequeras)"));
    // The proposed number is padded to eight digits and selected, so the next typing replaces it.
    QCOMPARE(v.Campo(E::cIDBONO)->text(), QStringLiteral("00000001"));
    QCOMPARE(v.Campo(E::cIDBONO)->selectedText(), QStringLiteral("00000001"));
    // With no checkbooks stored, the first voucher proposed is 1.
    QCOMPARE(v.Campo(E::cDESDE)->text(), QStringLiteral("1"));
    QVERIFY(v.Campo(E::cIDBONO)->styleSheet().contains(u"#00FFFF"));
    // Every box after box 0 stays disabled until New.
    for (int i = 1; i < E::CantidadCajas; ++i)
        QVERIFY(!v.Campo(i)->isEnabled());
    QVERIFY(barra->NuevoEnabled() && barra->CerrarEnabled());
    QVERIFY(!barra->GrabarEnabled() && !barra->BorrarEnabled() && !barra->CancelarEnabled());
    if (capturas) capturar(v, "chequera_consulta");

    // New: F3, a number that does not exist, then the boxes in tab order
    pulsar(Qt::Key_F3);
    teclear(QStringLiteral("12"));
    // Typed "12" is padded to "00000012" when Enter leaves the box.
    QCOMPARE(v.Campo(E::cIDBONO)->text(), QStringLiteral("00000012"));
    QCOMPARE(enfocada(), v.Campo(E::cCUENTA));
    QVERIFY(v.Campo(E::cCUENTA)->styleSheet().contains(u"#00FFFF"));
    // The focused box carries #00FFFF and the box just left is back to #FFFFFF.
    QVERIFY(v.Campo(E::cIDBONO)->styleSheet().contains(u"#FFFFFF"));
    QVERIFY(barra->ConsultaEnabled()); // CUENTA offers the account lookup
    QVERIFY(barra->GrabarEnabled() && barra->CancelarEnabled() && barra->BorrarEnabled());
    QVERIFY(!barra->NuevoEnabled() && !barra->CerrarEnabled());
    // Debit and credit accounts are filled in by the window, not typed.
    QCOMPARE(v.Campo(E::cCUENTADEBITO)->text(), QStringLiteral("1.1.3.01"));
    QCOMPARE(v.Campo(E::cCUENTACREDITO)->text(), QStringLiteral("2.1.3.01"));
    teclear(cuenta);
    QCOMPARE(enfocada(), v.Campo(E::cUNITARIO));
    QVERIFY(!barra->ConsultaEnabled());
    // The account description label leaves its "..." text once the account is validated.
    QVERIFY(etiqueta(v, "lbldesc_2")->text() != u"...");
    teclear(QStringLiteral("25"));
    teclear(QStringLiteral("100"));
    QCOMPARE(enfocada(), v.Campo(E::cDESDE));
    teclear(QStringLiteral("501"));
    QCOMPARE(enfocada(), v.Campo(E::cFECHACARGA));
    // Hasta is 501 + 4 - 1 = 504 and Cantidad is 100 / 25 = 4.
    QCOMPARE(etiqueta(v, "lblHasta")->text(), QStringLiteral("504"));
    QCOMPARE(etiqueta(v, "lblCantidad")->text(), QStringLiteral("4"));
    if (capturas) capturar(v, "chequera_nueva");
    pulsar(Qt::Key_F2);
    // On failure the first message shown is printed to tell why the save was refused.
    QVERIFY2(op.mostrados.isEmpty(), qPrintable(op.mostrados.isEmpty() ? QString() : op.mostrados[0].texto));

    // back to Browse with the next number proposed
    QCOMPARE(enfocada(), v.Campo(E::cIDBONO));
    // The next number and first voucher are proposed after the saved ones: 12 + 1 = 13 and 504 + 1
    // = 505.
    QCOMPARE(v.Campo(E::cIDBONO)->text(), QStringLiteral("00000013"));
    QCOMPARE(v.Campo(E::cDESDE)->text(), QStringLiteral("505"));
    QVERIFY(!v.Campo(E::cCUENTA)->isEnabled() && !barra->GrabarEnabled());

    // The row stores the typed values with the user, not annulled and not printed; the last two
    // columns are filled only when the row posts an entry.
    QString esperada = QStringLiteral("12|1|%1|501|504|25|100|1.1.3.01|2.1.3.01|ANA|0|0|").arg(cuenta);
    esperada += asiento ? QStringLiteral("BONO|000100000001X") : QStringLiteral("|");
    QCOMPARE(
        filasSinDecimales(QStringLiteral("SELECT IDBONO, IDTIPOBONO, CUENTA, DESDE, HASTA, UNITARIO, TOTAL, "
                                         "CUENTADEBITO, CUENTACREDITO, USUARIO, ANULADO, IMPRESO, TC, "
                                         "IDCOMPROBANTE FROM V_MV_ZEDRA")),
        QStringList{esperada});
    // One detail row per voucher, 501 to 504, none annulled.
    QCOMPARE(filasSinDecimales(
                 QStringLiteral("SELECT NUMERO, EAN13, ANULADO FROM V_MV_ZEDRA_DETALLE ORDER BY NUMERO")),
             (QStringList{"501|0000000005012|0", "502|0000000005029|0", "503|0000000005036|0",
                          "504|0000000005043|0"}));
    const QStringList lineas =
        asiento ? QStringList{cuenta + QStringLiteral("|D"), QStringLiteral("2.1.3.01|H")} : QStringList();
    QCOMPARE(
        filasSinDecimales(QStringLiteral("SELECT Cuenta, [Debe-Haber] FROM MV_ASIENTOS ORDER BY Secuencia")),
        lineas);

    // Shown: the saved number typed with fewer digits
    teclear(QStringLiteral("12"));
    QCOMPARE(v.Campo(E::cIDBONO)->text(), QStringLiteral("00000012"));
    QCOMPARE(v.Campo(E::cCUENTA)->text(), cuenta);
    QCOMPARE(v.Campo(E::cDESDE)->text(), QStringLiteral("501"));
    QCOMPARE(etiqueta(v, "lblHasta")->text(), QStringLiteral("504"));
    QCOMPARE(etiqueta(v, "lblCantidad")->text(), QStringLiteral("4"));
    QVERIFY(etiqueta(v, "lbldesc_0")->text() != u"...");
    QVERIFY(etiqueta(v, "lblanulada")->isHidden());
    QVERIFY(!v.Campo(E::cCUENTA)->isEnabled());
    QVERIFY(barra->NuevoEnabled() && barra->BorrarEnabled() && barra->ReporteEnabled() &&
            barra->CerrarEnabled());
    QVERIFY(!barra->GrabarEnabled() && !barra->CancelarEnabled());
    if (capturas) capturar(v, "chequera_mostrada");
    QVERIFY(op.mostrados.isEmpty());
}

void TstVentanaChequera::rehusos_data() {
    QTest::addColumn<QString>("motor");
    // The last text is left with the key in tecla; caja is the box that must keep the focus and
    // mensaje the one message expected.
    QTest::addColumn<QStringList>("textos"); // box 0 first, then on in tab order
    QTest::addColumn<int>("tecla");          // the key that leaves the last box
    QTest::addColumn<int>("caja");
    QTest::addColumn<QString>("mensaje");
    // Keys are stored as int in the data and cast back with Qt::Key(tecla).
    const int enter = Qt::Key_Return, tab = Qt::Key_Tab;
    for (const QString& m : BasePrueba::Motores()) {
        // Prefixing the engine keeps row names unique across engines.
        auto fila = [&](const char* nombre) -> QTestData& {
            return QTest::newRow(qPrintable(m + QStringLiteral(": ") + QLatin1String(nombre)));
        };
        fila("numero vacio") << m << QStringList{""} << enter << int(E::cIDBONO)
                             << "Debe ingresar un Numero de Chequera";
        fila("cuenta vacia") << m << QStringList{"8", ""} << enter << int(E::cCUENTA)
                             << "Debe informar la Cuenta";
        fila("cuenta inexistente con tab") << m << QStringList{"8", "9.9"} << tab << int(E::cCUENTA)
                                           << "La cuenta ingresada es inexistente.";
        fila("medio de pago") << m << QStringList{"8", "1.1.1.01"} << enter << int(E::cCUENTA)
                              << "No puede ingresar un medio de pago.";
        fila("unitario vacio con tab") << m << QStringList{"8", "1.1.2.01.0001", ""} << tab
                                       << int(E::cUNITARIO) << "Debe informar el Precio Unitario";
        // 100 / 30 is not whole, so the message quotes the quotient 3.33333333333333.
        fila("division no entera") << m << QStringList{"8", "1.1.2.01.0001", "30", "100"} << enter
                                   << int(E::cTOTAL)
                                   << "La División entre total y unitario no es entera \r\n100 / 30 = "
                                      "3.33333333333333";
        // Starting at 450 with 100 / 25 = 4 vouchers gives 450 to 453, inside checkbook 7's 400 to
        // 600 inserted by rehusos.
        fila("superpuesto") << m << QStringList{"8", "1.1.2.01.0001", "1", "4", "450"} << enter
                            << int(E::cDESDE) << "El rango de numeración se superpone con la chequera: 7";
        // letters in a number box are refused naming the box, never read as 0
        fila("unitario con letras") << m << QStringList{"8", "1.1.2.01.0001", "abc"} << enter
                                    << int(E::cUNITARIO) << "El Precio Unitario debe ser un número.";
        fila("total con letras") << m << QStringList{"8", "1.1.2.01.0001", "1", "abc"} << tab
                                 << int(E::cTOTAL) << "El Total debe ser un número.";
        // A negative first voucher is out of the allowed range 1 to 2147483647.
        fila("desde negativo") << m << QStringList{"8", "1.1.2.01.0001", "1", "4", "-56"} << enter
                               << int(E::cDESDE)
                               << "El Número Desde debe ser un número entero entre 1 y 2147483647.";
        fila("numero con letras") << m << QStringList{"abc"} << enter << int(E::cIDBONO)
                                  << "El Número de Chequera debe ser un número entero entre 1 y 99999999.";
    }
}

// A refused box shows the message once, keeps the focus and stores nothing.
void TstVentanaChequera::rehusos() {
    QFETCH(QString, motor);
    QFETCH(QStringList, textos);
    QFETCH(int, tecla);
    QFETCH(int, caja);
    QFETCH(QString, mensaje);
    preparar(motor);
    // Checkbook 7 is what the overlap row collides with, and the final count of 1 means nothing
    // else was stored.
    ejecutar(
        QStringLiteral("INSERT INTO V_MV_ZEDRA (IDBONO, IDTIPOBONO, CUENTA, DESDE, HASTA, UNITARIO, TOTAL) "
                       "VALUES (7, '   1', '1.1.2.01.0001', 400, 600, 1, 201)"));
    OperadorGuion op;
    frmV_MV_ZEDRA v;
    abrir(v);
    pulsar(Qt::Key_F3);
    // Every text but the last is completed with Enter and must pass without a message.
    for (int k = 0; k + 1 < textos.size(); ++k)
        teclear(textos[k]);
    QVERIFY(op.mostrados.isEmpty());
    // The last text is left with the row's key and must raise exactly one message.
    teclear(textos.back(), Qt::Key(tecla));
    QCOMPARE(op.mostrados.size(), 1);
    QCOMPARE(op.mostrados.front().texto, mensaje);
    QCOMPARE(op.mostrados.front().titulo, QStringLiteral("Aviso al operador..."));
    QCOMPARE(enfocada(), v.Campo(caja));
    QVERIFY(v.Campo(caja)->styleSheet().contains(u"#00FFFF"));
    // saving now refuses again and stores nothing
    if (caja != E::cIDBONO) {
        op.mostrados.clear();
        pulsar(Qt::Key_F2);
        QCOMPARE(op.mostrados.size(), 1);
        QCOMPARE(enfocada(), v.Campo(v.Editor().CampoEnfocado));
    }
    // Only checkbook 7 is stored.
    QCOMPARE(filasSinDecimales(QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA")), QStringList{"1"});
}

void TstVentanaChequera::anular_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<bool>("derecho");
    for (const QString& m : BasePrueba::Motores()) {
        // ANA holds the right to annul and JPEREZ does not.
        QTest::newRow(qPrintable(m + QStringLiteral(": con derecho"))) << m << "ANA" << true;
        QTest::newRow(qPrintable(m + QStringLiteral(": sin derecho"))) << m << "JPEREZ" << false;
    }
}

// F10 on a shown checkbook: with the right and the confirmation the checkbook and its vouchers are annulled.
void TstVentanaChequera::anular() {
    QFETCH(QString, motor);
    QFETCH(QString, usuario);
    QFETCH(bool, derecho);
    preparar(motor, usuario);
    OperadorGuion op;
    frmV_MV_ZEDRA v;
    abrir(v);
    emitirChequera(v, QStringLiteral("12"), QStringLiteral("1.1.2.01.0001"));
    QVERIFY(op.mostrados.isEmpty());
    // Shows the saved checkbook 12, which enables F10.
    teclear(QStringLiteral("12"));
    QVERIFY(v.Barra()->BorrarEnabled());
    // The queued No answers the confirmation; without the right no question is asked, so nothing
    // is queued.
    if (derecho) op.respuestas.enqueue(Msg::No);
    pulsar(Qt::Key_F10);
    // Either the refusal or the confirmation question is shown, never both.
    QCOMPARE(op.mostrados.size(), 1);
    if (!derecho) {
        QCOMPARE(op.mostrados.front().texto,
                 QStringLiteral(
                     "No esta autorizado a Anular chequeras, consulte con el administrador del sistema"));
        QCOMPARE(op.mostrados.front().titulo, QStringLiteral("Atencion"));
        QCOMPARE(filasSinDecimales(QStringLiteral("SELECT ANULADO FROM V_MV_ZEDRA")), QStringList{"0"});
        return;
    }
    // "No" changes nothing
    QCOMPARE(op.mostrados.front().texto, QStringLiteral("Confirma la baja de este registro?"));
    QCOMPARE(op.mostrados.front().titulo, QStringLiteral("Atención!"));
    QCOMPARE(filasSinDecimales(QStringLiteral("SELECT ANULADO FROM V_MV_ZEDRA")), QStringList{"0"});
    QCOMPARE(v.Campo(E::cIDBONO)->text(), QStringLiteral("00000012"));
    // The second F10 is confirmed, so the checkbook is annulled.
    op.respuestas.enqueue(Msg::Yes);
    pulsar(Qt::Key_F10);
    QCOMPARE(op.mostrados.size(), 2);
    QCOMPARE(filasSinDecimales(QStringLiteral("SELECT ANULADO FROM V_MV_ZEDRA")), QStringList{"1"});
    // DISTINCT returns the single row "1" only when every voucher of the checkbook was annulled.
    QCOMPARE(filasSinDecimales(QStringLiteral("SELECT DISTINCT ANULADO FROM V_MV_ZEDRA_DETALLE")),
             QStringList{"1"});
    // back to Browse
    QCOMPARE(enfocada(), v.Campo(E::cIDBONO));
    // After the annulment the window returns to Browse and proposes 13.
    QCOMPARE(v.Campo(E::cIDBONO)->text(), QStringLiteral("00000013"));
    QVERIFY(!v.Barra()->BorrarEnabled());
    // shown again it reads "Anulada"
    teclear(QStringLiteral("12"));
    QVERIFY(!etiqueta(v, "lblanulada")->isHidden());
    QCOMPARE(etiqueta(v, "lblanulada")->text(), QStringLiteral("Anulada"));
}

// Another workstation saves the same checkbook number while the operator types: F2 tells what was taken,
// keeps every box and proposes the next number, and F2 again saves it.
void TstVentanaChequera::colision() {
    QFETCH(QString, motor);
    preparar(motor);
    OperadorGuion op;
    frmV_MV_ZEDRA v;
    abrir(v);
    pulsar(Qt::Key_F3);
    for (const QString& t : {QStringLiteral("12"), QStringLiteral("1.1.2.02.0003"), QStringLiteral("25"),
                             QStringLiteral("100"), QStringLiteral("501")})
        teclear(t);
    // Inserted after the boxes are filled and before F2, as another workstation would; its range
    // 900 to 903 avoids 501 to 504, so only the number collides.
    ejecutar(
        QStringLiteral("INSERT INTO V_MV_ZEDRA (IDBONO, IDTIPOBONO, CUENTA, DESDE, HASTA, UNITARIO, TOTAL, "
                       "ANULADO) VALUES (12, '   1', '1.1.2.01.0001', 900, 903, 1, 4, 0)"));
    // The focus before F2 must be the focus after the refused save.
    QWidget* antes = enfocada();
    pulsar(Qt::Key_F2);
    QCOMPARE(op.mostrados.size(), 1);
    QCOMPARE(op.mostrados[0].texto,
             QStringLiteral("La Chequera Nro 00000012 fue grabada por otro puesto.\r\nSe "
                            "proponen los próximos números libres: revise los datos y "
                            "vuelva a grabar."));
    QCOMPARE(op.mostrados[0].titulo, QStringLiteral("Aviso al Operador"));
    // still New, every box as typed but the number
    QCOMPARE(v.Campo(E::cIDBONO)->text(), QStringLiteral("00000013"));
    QCOMPARE(v.Campo(E::cCUENTA)->text(), QStringLiteral("1.1.2.02.0003"));
    QCOMPARE(v.Campo(E::cUNITARIO)->text(), QStringLiteral("25"));
    QCOMPARE(v.Campo(E::cTOTAL)->text(), QStringLiteral("100"));
    QCOMPARE(v.Campo(E::cDESDE)->text(), QStringLiteral("501"));
    QCOMPARE(etiqueta(v, "lblHasta")->text(), QStringLiteral("504"));
    QVERIFY(v.Campo(E::cCUENTA)->isEnabled() && v.Barra()->GrabarEnabled());
    QCOMPARE(enfocada(), antes);
    pulsar(Qt::Key_F2);
    // Still one message: the second F2 saves without a word.
    QCOMPARE(op.mostrados.size(), 1);
    QCOMPARE(filasSinDecimales(
                 QStringLiteral("SELECT IDBONO, CUENTA, DESDE, HASTA FROM V_MV_ZEDRA ORDER BY IDBONO")),
             (QStringList{"12|1.1.2.01.0001|900|903", "13|1.1.2.02.0003|501|504"}));
    // Both checkbooks stored, 14 is proposed next.
    QCOMPARE(v.Campo(E::cIDBONO)->text(), QStringLiteral("00000014"));
}

// Esc in New asks before dropping the entry; Esc in Browse is "CERRAR", which only hides the window.
void TstVentanaChequera::cancelarYCerrar() {
    preparar(QStringLiteral("sqlite"));
    OperadorGuion op;
    frmV_MV_ZEDRA v;
    abrir(v);
    pulsar(Qt::Key_F3);
    teclear(QStringLiteral("5"));
    teclear(QStringLiteral("1.1.2.01.0001"));
    teclear(QStringLiteral("10"));
    // No to the abandon question must keep the window and what was typed.
    op.respuestas.enqueue(Msg::No);
    pulsar(Qt::Key_Escape);
    QCOMPARE(op.mostrados.size(), 1);
    QCOMPARE(op.mostrados.front().texto, QStringLiteral("¿Realmente desea abandonar la carga de datos?"));
    QCOMPARE(op.mostrados.front().titulo, QStringLiteral("Aviso al Operador"));
    QVERIFY(v.isVisible());
    QCOMPARE(v.Campo(E::cUNITARIO)->text(), QStringLiteral("10"));
    op.respuestas.enqueue(Msg::Yes);
    pulsar(Qt::Key_Escape);
    QCOMPARE(op.mostrados.size(), 2);
    QCOMPARE(enfocada(), v.Campo(E::cIDBONO));
    // Back to Browse with 00000001 proposed, since nothing was saved.
    QCOMPARE(v.Campo(E::cIDBONO)->text(), QStringLiteral("00000001"));
    QVERIFY(v.Campo(E::cUNITARIO)->text().isEmpty());
    QVERIFY(!v.Campo(E::cUNITARIO)->isEnabled());
    QVERIFY(v.Barra()->CerrarEnabled() && !v.Barra()->CancelarEnabled());
    QVERIFY(v.isVisible());

    // Reset so a termination during the next Escape would show up as 0.
    gCodigo = -1;
    pulsar(Qt::Key_Escape);
    QVERIFY(!v.isVisible());
    // The editor records that the window was hidden rather than closed.
    QVERIFY(v.Editor().Oculto);
    QCOMPARE(gCodigo, -1); // the program goes on
    QCOMPARE(op.mostrados.size(), 2);
    // Neither Escape stored a checkbook.
    QCOMPARE(filasSinDecimales(QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA")), QStringList{"0"});
}

void TstVentanaChequera::cerrarConLaCruzTerminaElPrograma() {
#ifdef __SANITIZE_ADDRESS__
    // The stand-in for ending the program throws through Qt's event handling, which Qt
    // does not unwind: guards its frames held stay counted, so this window's are never freed.
    __lsan::ScopedDisabler sinFugas;
#endif
    preparar(QStringLiteral("sqlite"));
    OperadorGuion op;
    frmV_MV_ZEDRA v;
    abrir(v);
    gCodigo = -1;
    bool terminado = false;
    // Closing the window goes through terminar, whose throw ends up in the catch below.
    try {
        v.close();
    } catch (const ProgramaTerminado&) {
        terminado = true;
    }
    QVERIFY(terminado);
    // The program would end with code 0.
    QCOMPARE(gCodigo, 0);
    QVERIFY(!v.isVisible());
}

// F2 of the list opens the edit window modally on the current row's checkbook and reloads the list after it.
void TstVentanaChequera::f2DeLaListaAbreLaChequera() {
    preparar(QStringLiteral("sqlite"));
    OperadorGuion op;
    {
        frmV_MV_ZEDRA v;
        abrir(v);
        emitirChequera(v, QStringLiteral("12"), QStringLiteral("1.1.2.01.0001"));
        QVERIFY(op.mostrados.isEmpty());
    }
    FrmBONOSGrid lista;
    lista.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lista));
    RejillaFlex* f = lista.Grilla()->MsFlexGrid;
    // The list has one row more than there are checkbooks, so 2 with checkbook 12 and 3 after
    // checkbook 20 is added.
    QCOMPARE(f->Rows(), 2);
    f->setRow(1);
    QString numero, hasta;
    bool modificacion = false;
    // The modal window blocks the keyClick that opens it, so its checks run in this callback as
    // the modal appears.
    AlAparecerModal([&](QWidget* modal) {
        auto* v = qobject_cast<frmV_MV_ZEDRA*>(modal);
        // Any other modal window is closed so the blocked call can return.
        if (!v) {
            modal->close();
            return;
        }
        numero = v->Campo(E::cIDBONO)->text();
        modificacion = v->lEsModificacion();
        v->activateWindow();
        // If the window cannot be activated it is hidden, which ends the modal, and the checks
        // below fail on empty values.
        if (!QTest::qWaitForWindowActive(v)) return v->hide();
        // Enter on the number it brought
        QTest::keyClick(v->Campo(E::cIDBONO), Qt::Key_Return);
        hasta = v->findChild<QLabel*>(QStringLiteral("lblHasta"))->text();
        // something done meanwhile shows in the list once the window is closed
        ejecutar(QStringLiteral(
            "INSERT INTO V_MV_ZEDRA (IDBONO, IDTIPOBONO, CUENTA, DESDE, HASTA, UNITARIO, TOTAL, ANULADO) "
            "VALUES (20, '   1', '1.1.2.01.0001', 900, 901, 1, 2, 0)"));
        // Escape in Browse hides the window and ends the modal run.
        QTest::keyClick(v->Campo(E::cIDBONO), Qt::Key_Escape);
    });
    // Returns only after the callback above has run and the window is gone.
    QTest::keyClick(f, Qt::Key_F2);
    QCOMPARE(numero, QStringLiteral("12"));
    QVERIFY(modificacion);
    QCOMPARE(hasta, QStringLiteral("504"));
    QCOMPARE(f->Rows(), 3);
    QVERIFY(lista.isVisible());
}

// The right button on an account box opens the account lookup; the chosen code lands in the box,
// which is validated as if Enter had been pressed.
void TstVentanaChequera::consultaConBotonDerecho() {
    preparar(QStringLiteral("sqlite"));
    // The lookup definitions go to a file in the temporary directory, which
    // CrearConsultasPredeterminadas fills with its defaults.
    ConsultasCompartidas().gRutaMascaraConsultas = temporal_.filePath(QStringLiteral("consultas.vln"));
    CrearConsultasPredeterminadas();
    OperadorGuion op;
    frmV_MV_ZEDRA v;
    abrir(v);
    pulsar(Qt::Key_F3);
    teclear(QStringLiteral("5"));
    QCOMPARE(enfocada(), v.Campo(E::cCUENTA));
    QVERIFY(v.Barra()->ConsultaEnabled());
    QStringList vistas;
    AlAparecerModal([&](QWidget* w) {
        // Lookup windows carry a ListView1 tree; any other modal is closed so the click can
        // return.
        auto* l = w->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
        if (!l) {
            w->close();
            return;
        }
        // The description column is found by header name, ignoring case, and falls back to column
        // 0.
        const int descripcion = [&] {
            for (int c = 0; c < l->columnCount(); ++c)
                if (l->headerItem()->text(c).compare(QStringLiteral("DESCRIPCION"), Qt::CaseInsensitive) == 0)
                    return c;
            return 0;
        }();
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            vistas << l->topLevelItem(i)->text(descripcion);
        // value(0) gives null when the row is missing; the current row is then left as is and the
        // checks below fail.
        auto* fila =
            l->findItems(QStringLiteral("KIOSCO LA ESQUINA"), Qt::MatchExactly, descripcion).value(0);
        if (fila) l->setCurrentItem(fila);
        capturar(*w, "chequera_consulta_cuenta");
        l->setFocus();
        // Enter on the tree picks the current row and closes the lookup.
        QTest::keyClick(l, Qt::Key_Return);
    });
    // The right click returns only after the lookup callback has run.
    QTest::mouseClick(v.Campo(E::cCUENTA), Qt::RightButton);
    // customers only: no means of payment, no ledger accounts
    QVERIFY2(vistas.contains(QStringLiteral("KIOSCO LA ESQUINA")), qPrintable(vistas.join(u',')));
    QVERIFY(!vistas.contains(QStringLiteral("CAJA CENTRAL")));
    QVERIFY(!vistas.contains(QStringLiteral("VENTAS CON CHEQUERAS")));
    // Trimmed because the box may keep padding around the code.
    QCOMPARE(v.Campo(E::cCUENTA)->text().trimmed(), QStringLiteral("1.1.2.01.0002"));
    QCOMPARE(etiqueta(v, "lbldesc_2")->text(), QStringLiteral("KIOSCO LA ESQUINA"));
    // the window gets the focus back when the lookup closes
    ESPERAR_COMPARE(enfocada(), v.Campo(E::cUNITARIO));
    QVERIFY(op.mostrados.isEmpty());
}

// F4 prints a shown checkbook's vouchers once and marks it printed; the second F4 is refused.
void TstVentanaChequera::reporteUnaSolaVez() {
    preparar(QStringLiteral("sqlite"));
    OperadorGuion op;
    // Print requests are recorded instead of printed.
    GeneradorAnotador motor;
    FijarGeneradorReportes(&motor);
    frmV_MV_ZEDRA v;
    abrir(v);
    emitirChequera(v, QStringLiteral("12"), QStringLiteral("1.1.2.01.0001"));
    teclear(QStringLiteral("12"));
    QVERIFY(v.Barra()->ReporteEnabled());
    pulsar(Qt::Key_F4);
    QCOMPARE(motor.pedidos, QStringList{"V_MV_ZEDRA_DETALLES|{V_MV_ZEDRA.idbono} =12"});
    // The first print marks the checkbook printed.
    QCOMPARE(filasSinDecimales(QStringLiteral("SELECT IMPRESO FROM V_MV_ZEDRA")), QStringList{"1"});
    QVERIFY(op.mostrados.isEmpty());
    QCOMPARE(v.Campo(E::cIDBONO)->text(), QStringLiteral("00000012"));
    pulsar(Qt::Key_F4);
    // The second F4 is refused before a print is requested, so still one request.
    QCOMPARE(motor.pedidos.size(), 1);
    QCOMPARE(op.mostrados.size(), 1);
    QCOMPARE(
        op.mostrados.front().texto,
        QStringLiteral(
            "HAY CHEQUERAS CON LA MARCA IMPRESA, NO SE PUEDE REIMPRIMIR EL RANGO DE CHEQUERAS "
            "SELECCIONADAS\r\nCONSULTE CON EL ADMINISTRADOR DE SISTEMAS\r\nChequeras impresas: 00000012."));
    QCOMPARE(op.mostrados.front().titulo, QStringLiteral("AVISO AL OPERADOR"));
    // Unregistered so no later code reaches this local recorder after it is destroyed.
    FijarGeneradorReportes(nullptr);
}

// Creates the QApplication the widgets need and runs the slots in order.
QTEST_MAIN(TstVentanaChequera)
#include "tst_ventana_chequera.moc"
