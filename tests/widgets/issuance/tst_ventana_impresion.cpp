/*
 * Drives the checkbook printing window by keyboard on each database engine. It then checks three
 * things: what reaches the report engine, the IMPRESO marks in V_MV_ZEDRA, and the text of the PDF
 * produced. Each test first calls preparar, which seeds five unprinted checkbooks and installs a
 * fresh GeneradorReportesPdf as the current report engine. The window is then opened either from
 * the list's F3 or directly through abrir. Messages the window shows are read back from
 * OperadorGuion's mostrados. Modal windows are driven inside AlAparecerModal callbacks while the
 * key press that opened them is still running.
 */
#include "BasePrueba.h"
#include "CarpetasPrueba.h"
#include "ChequerasPrueba.h"
#include "FrmBONOSGrid.h"
#include "FrmPrintChequeras.h"
#include "GeneradorReportesPdf.h"
#include "GeneradorReportesVista.h"
#include "IniciarSesion.h"
#include "Modales.h"
#include "OperadorGuion.h"
#include "RejillaFlex.h"
#include "Sesion.h"
#include "VlDbGrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The printing window driven as the operator does: F3 of the list opens it, the range is
// typed into its boxes and F3 prints; the PDF engine stands in for the print preview.
namespace {

// Returns the IDBONO of every printed checkbook, ascending, as strings. Comparisons against lists
// such as {"2", "3", "4"} rely on that ORDER BY, and an empty list means no checkbook carries the
// mark.
QStringList impresas() {
    return ChequerasPrueba::Columna(
        QStringLiteral("SELECT IDBONO FROM V_MV_ZEDRA WHERE IMPRESO = 1 ORDER BY IDBONO"));
}

// Runs pdftotext with "-" as the output name so the text arrives on standard output, and waits
// with no timeout. If the tool is not found, findExecutable gives an empty program and the result
// is empty: contains checks then fail while !contains checks pass.
QString textoPdf(const QString& pdf) {
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {pdf, QStringLiteral("-")});
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Types into the focused box and presses the key.
void teclear(const QString& texto, Qt::Key tecla) {
    // Pending events run first so that the focus move made by the previous key, such as Enter
    // going from Desde to Hasta, has landed before the focused widget is read.
    QCoreApplication::processEvents();
    QWidget* w = QApplication::focusWidget();
    // A failed QVERIFY only returns from this helper; the calling test goes on and its own checks
    // then report the consequence.
    QVERIFY(qobject_cast<QLineEdit*>(w));
    QTest::keyClicks(w, texto);
    QTest::keyClick(w, tecla);
}

// Lets pending paints run, then saves a PNG into CHEQUERAS_CAPTURAS, a folder created once in
// initTestCase. The result of save is not checked, so a failed capture never fails a test.
void capturar(QWidget& v, const char* nombre) {
    QCoreApplication::processEvents();
    v.grab().save(QStringLiteral(CHEQUERAS_CAPTURAS "/") + QLatin1String(nombre) + QStringLiteral(".png"));
}

} // namespace

// Slots with a _data twin run once per engine row; reimpresionYCajas runs only on sqlite.
class TstVentanaImpresion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void f3DeLaListaImprime_data() { BasePrueba::FilasPorMotor(); }
    void f3DeLaListaImprime();
    void reimpresionYCajas();
    void certificados_data() { BasePrueba::FilasPorMotor(); }
    void certificados();
    void vistaPrevia_data();
    void vistaPrevia();
    // Clears the engine set by FijarGeneradorReportes before motor_ is destroyed, which happens
    // later with the test object.
    void cleanupTestCase() {
        FijarGeneradorReportes(nullptr);
        BasePrueba::Limpiar();
    }

private:
    void preparar(const QString& motor);
    void abrir(FrmPrintChequeras& v);
    // Holds the per-engine PDF files and the folders set up by PrepararCarpetasPrueba for the
    // whole run.
    QTemporaryDir temporal_;
    // Replaced by every preparar call and then handed to FijarGeneradorReportes; tests read its
    // Impresiones and Archivo.
    std::unique_ptr<GeneradorReportesPdf> motor_;
};

void TstVentanaImpresion::initTestCase() {
    PrepararCarpetasPrueba(temporal_.path());
    // Created here so that every capturar call can save without creating the folder.
    QDir().mkpath(QStringLiteral(CHEQUERAS_CAPTURAS));
}

// Checkbooks 1 to 5 of six vouchers each, none printed, and a fresh PDF engine.
void TstVentanaImpresion::preparar(const QString& motor) {
    ChequerasPrueba::Preparar(motor);
    // Checkbook n gets six vouchers starting at 100 + 6·n. For n = 2 that is 112 to 117, and for n
    // = 4 it is 124 to 129. The test requires Emitir to return an empty string for each of the
    // five.
    for (int n = 1; n <= 5; ++n)
        QCOMPARE(ChequerasPrueba::Emitir(n, 6, 100 + 6 * n), QString());
    motor_ =
        std::make_unique<GeneradorReportesPdf>(temporal_.filePath(motor + QStringLiteral("_reporte.pdf")));
    // A PDF left by an earlier row of the same engine is removed so textoPdf never reads stale
    // output.
    QFile::remove(motor_->Archivo);
    FijarGeneradorReportes(motor_.get());
}

// Shows the window and waits until it is active. Focus must be on Desde, because teclear types the
// first bound into whatever box has focus.
void TstVentanaImpresion::abrir(FrmPrintChequeras& v) {
    v.show();
    v.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&v));
    QCOMPARE(QApplication::focusWidget(), v.Campo(v.IndiceCampo(QStringLiteral("Desde"))));
}

void TstVentanaImpresion::f3DeLaListaImprime() {
    QFETCH(QString, motor);
    OperadorGuion op;
    preparar(motor);
    FrmBONOSGrid lista;
    lista.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lista));
    QString titulo;
    bool chequerasElegidas = false, visibleTrasEsc = true;
    // Runs when the list's F3 opens a modal; any other modal is just closed. Results are copied
    // into locals because the whole exchange happens inside the key press of the grid, and Esc has
    // closed the window before that press returns.
    AlAparecerModal([&](QWidget* modal) {
        auto* v = qobject_cast<FrmPrintChequeras*>(modal);
        if (!v) return modal->close(), void();
        titulo = v->windowTitle();
        // Option 0 must already be checked when the window opens from the list.
        chequerasElegidas = v->Opcion(0)->isChecked();
        v->activateWindow();
        // If activation fails the window is hidden, which ends its modal loop so the later checks
        // report the failure instead of the test hanging.
        if (!QTest::qWaitForWindowActive(v)) return v->hide();
        teclear(QStringLiteral("2"), Qt::Key_Return); // Enter moves on to "Hasta"
        teclear(QStringLiteral("4"), Qt::Key_F3);
        capturar(*v, "impresion_rango");
        // Esc after a successful print must close the window; visibleTrasEsc records whether it
        // did.
        QTest::keyClick(v->Campo(1), Qt::Key_Escape);
        visibleTrasEsc = v->isVisible();
    });
    // The modal handler above runs during this call.
    QTest::keyClick(lista.Grilla()->MsFlexGrid, Qt::Key_F3);
    QCOMPARE(titulo, QStringLiteral("Impresión de Chequeras"));
    QVERIFY(chequerasElegidas);
    QVERIFY(!visibleTrasEsc);
    QVERIFY(op.mostrados.isEmpty());
    QCOMPARE(motor_->Impresiones.size(), 1);
    // The record filter built from Desde = 2 and Hasta = 4, inclusive at both ends.
    QCOMPARE(motor_->Impresiones[0].formula,
             QStringLiteral(" {V_MV_ZEDRA.IDBONO} >=2 AND  {V_MV_ZEDRA.IDBONO} <=4"));
    // Printing marks exactly checkbooks 2 to 4 and leaves 1 and 5 unmarked.
    QCOMPARE(impresas(), (QStringList{"2", "3", "4"}));
    const QString texto = textoPdf(motor_->Archivo);
    QVERIFY(texto.contains(QStringLiteral("00000112"))); // first voucher of checkbook 2
    QVERIFY(texto.contains(QStringLiteral("00000129"))); // last voucher of checkbook 4
    // Voucher 111 is the last of checkbook 1 (106 to 111) and 130 the first of checkbook 5, so the
    // PDF holds nothing outside the range.
    QVERIFY(!texto.contains(QStringLiteral("00000111")));
    QVERIFY(!texto.contains(QStringLiteral("00000130")));
}

// A range with a printed checkbook is refused as a whole; boxes that are not numbers are
// refused before anything is read; Esc leaves without printing.
void TstVentanaImpresion::reimpresionYCajas() {
    OperadorGuion op;
    preparar(QStringLiteral("sqlite"));
    // Pre-marks checkbook 3, which lies inside the range 1 to 5 typed below.
    ChequerasPrueba::Ejecutar(QStringLiteral("UPDATE V_MV_ZEDRA SET IMPRESO = 1 WHERE IDBONO = 3"));
    FrmPrintChequeras v;
    abrir(v);
    teclear(QStringLiteral("1"), Qt::Key_Return);
    teclear(QStringLiteral("5"), Qt::Key_F3);
    // One message lists the printed checkbook, nothing reaches the engine, and the existing mark
    // is left as it was.
    QCOMPARE(op.mostrados.size(), 1);
    QCOMPARE(
        op.mostrados[0].texto,
        QStringLiteral(
            "HAY CHEQUERAS CON LA MARCA IMPRESA, NO SE PUEDE REIMPRIMIR EL RANGO DE CHEQUERAS "
            "SELECCIONADAS\r\nCONSULTE CON EL ADMINISTRADOR DE SISTEMAS\r\nChequeras impresas: 00000003."));
    QCOMPARE(op.mostrados[0].titulo, QStringLiteral("AVISO AL OPERADOR"));
    QVERIFY(motor_->Impresiones.isEmpty());
    QCOMPARE(impresas(), QStringList{"3"});
    // After a refusal the window stays open so the operator can correct the range.
    QVERIFY(v.isVisible());

    // Focus and selection on Hasta make the typed "5x" replace its contents.
    v.Campo(1)->setFocus();
    v.Campo(1)->selectAll();
    teclear(QStringLiteral("5x"), Qt::Key_F3);
    // The non-numeric Hasta adds a second message and still prints nothing.
    QCOMPARE(op.mostrados.size(), 2);
    QCOMPARE(op.mostrados[1].texto, QStringLiteral("La chequera Hasta debe ser un número."));
    capturar(v, "impresion_caja_rehusada");
    QTest::keyClick(v.Campo(1), Qt::Key_Escape);
    QVERIFY(!v.isVisible());
    QVERIFY(motor_->Impresiones.isEmpty());
    QCOMPARE(impresas(), QStringList{"3"});
}

void TstVentanaImpresion::certificados() {
    QFETCH(QString, motor);
    OperadorGuion op;
    preparar(motor);
    // Marks checkbooks 2 and 4 as printed; the certificate option prints only marked checkbooks.
    ChequerasPrueba::Ejecutar(QStringLiteral("UPDATE V_MV_ZEDRA SET IMPRESO = 1 WHERE IDBONO IN (2, 4)"));
    FrmPrintChequeras v;
    abrir(v);
    // on its indicator: the button only takes clicks on the circle and its caption
    QTest::mouseClick(v.Opcion(1), Qt::LeftButton, {}, QPoint(8, v.Opcion(1)->height() / 2));
    QVERIFY(v.Opcion(1)->isChecked());
    // The mouse click moved focus to the radio button, so focus is put back on Desde before
    // typing.
    v.Campo(0)->setFocus();
    teclear(QStringLiteral("1"), Qt::Key_Return);
    teclear(QStringLiteral("3"), Qt::Key_F3);
    QVERIFY(op.mostrados.isEmpty());
    QCOMPARE(motor_->Impresiones.size(), 1);
    // Certificates use the V_MV_ZEDRA_CONSTANCIA report instead of the voucher report.
    QCOMPARE(motor_->Impresiones[0].reporte, QStringLiteral("V_MV_ZEDRA_CONSTANCIA"));
    QCOMPARE(motor_->Impresiones[0].paginas, 1); // checkbook 2 is the only printed one in 1..3
    const QString texto = textoPdf(motor_->Archivo);
    for (const char* t : {"Distribuidora La Cumbre S.R.L.", "Av. Belgrano 1450 PB", "Villa del Parque",
                          "Chequera N° 00000002", "CONSTANCIA DE ENTREGA DE CHEQUERA"})
        QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
    // Checkbook 4 is marked but lies outside 1 to 3, so it must not appear.
    QVERIFY(!texto.contains(QStringLiteral("Chequera N° 00000004")));
    // nothing is written: the unprinted checkbooks stay unprinted
    QCOMPARE(impresas(), (QStringList{"2", "4"}));
    capturar(v, "impresion_certificados");
}

void TstVentanaImpresion::vistaPrevia_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<bool>("imprimir");
    // Two rows per engine: the preview closed with Esc, and the preview printed through the print
    // dialog into a PDF file.
    for (const QString& m : BasePrueba::Motores()) {
        QTest::newRow(qPrintable(m + QStringLiteral(" cerrada sin imprimir"))) << m << false;
        QTest::newRow(qPrintable(m + QStringLiteral(" impresa en archivo"))) << m << true;
    }
}

// The desktop engine's print preview: closed without printing it leaves the range unprinted
// and says so; printed (to the printing dialog's PDF file) it marks the range.
void TstVentanaImpresion::vistaPrevia() {
    QFETCH(QString, motor);
    QFETCH(bool, imprimir);
    OperadorGuion op;
    preparar(motor);
    // The preview engine replaces the PDF engine for this test and is cleared at the end, because
    // vista is a local.
    GeneradorReportesVista vista;
    FijarGeneradorReportes(&vista);
    const QString pdf = temporal_.filePath(motor + QStringLiteral("_vista.pdf"));
    // The row that does not print checks that this file is absent, so any earlier copy is removed
    // first.
    QFile::remove(pdf);
    FrmPrintChequeras v;
    abrir(v);
    int paginasVistas = 0;
    bool dialogoImpresion = false;
    AlAparecerModal([&](QWidget* modal) {
        auto* previa = qobject_cast<QPrintPreviewDialog*>(modal);
        if (!previa) return modal->close(), void();
        // The page count is read before any action so that both rows can check it.
        paginasVistas = previa->findChild<QPrintPreviewWidget*>()->pageCount();
        if (!imprimir) {
            // Esc goes to the preview's focused widget, or to the dialog itself when nothing
            // inside it has focus.
            QTest::keyClick(previa->focusWidget() ? previa->focusWidget() : previa, Qt::Key_Escape);
            return;
        }
        // the printing dialog: its PDF printer, the file typed into its box, accepted
        AlAparecerModal([&](QWidget* otro) {
            auto* dialogo = qobject_cast<QPrintDialog*>(otro);
            if (!dialogo) return otro->close(), void();
            dialogoImpresion = true;
            auto* impresoras = dialogo->findChild<QComboBox*>(QStringLiteral("printers"));
            auto* archivo = dialogo->findChild<QLineEdit*>(QStringLiteral("filename"));
            // If either child is missing the dialog is rejected, so the run continues and the file
            // checks fail instead of hanging.
            if (!impresoras || !archivo) return dialogo->reject();
            // Takes the last entry of the printers box as the file printer this test writes to.
            impresoras->setCurrentIndex(impresoras->count() - 1);
            archivo->setText(pdf);
            dialogo->accept();
        });
        // The Print action is found by its text; if none matches, the preview is rejected.
        for (QAction* a : previa->findChildren<QAction*>())
            if (a->text() == QStringLiteral("Print")) return a->trigger();
        previa->reject();
    });
    teclear(QStringLiteral("2"), Qt::Key_Return);
    teclear(QStringLiteral("3"), Qt::Key_F3);
    QCOMPARE(paginasVistas, 2); // the twelve vouchers of checkbooks 2 and 3
    if (!imprimir) {
        QVERIFY(impresas().isEmpty());
        QCOMPARE(op.mostrados.size(), 1);
        QCOMPARE(op.mostrados[0].texto,
                 QStringLiteral("El reporte no se imprimió: las chequeras siguen sin la marca de impresas."));
        QCOMPARE(op.mostrados[0].titulo, QStringLiteral("AVISO AL OPERADOR"));
        QVERIFY(!QFile::exists(pdf));
    } else {
        QVERIFY(dialogoImpresion);
        QVERIFY(op.mostrados.isEmpty());
        QCOMPARE(impresas(), (QStringList{"2", "3"}));
        const QString texto = textoPdf(pdf);
        QVERIFY2(texto.contains(QStringLiteral("00000112")), qPrintable(texto.left(500)));
        QVERIFY(texto.contains(QStringLiteral("00000123")));
        // Voucher 123 is the last of checkbook 3 (118 to 123) and 124 the first of checkbook 4, so
        // only the requested range was printed.
        QVERIFY(!texto.contains(QStringLiteral("00000124")));
    }
    // Unset before vista goes out of scope.
    FijarGeneradorReportes(nullptr);
}

QTEST_MAIN(TstVentanaImpresion)
#include "tst_ventana_impresion.moc"
