/*
 * Runs the checkbook printing command, ImpresionChequeras, against a real database on each engine.
 * Each test rebuilds five unprinted checkbooks and installs a report generator through
 * FijarGeneradorReportes. It then checks three things: what the generator received (report name,
 * selection formula, texts, page count), which headers end with IMPRESO = 1, and what the scripted
 * OperadorGuion was shown. Two local generators stand in for an operator who closes the preview
 * and for a second workstation working the same range while the report is out. Each test sets the
 * generator back to nullptr before returning, and cleanupTestCase does it once more.
 */
#include "BasePrueba.h"
#include "ChequerasPrueba.h"
#include "DB_Dll.h"
#include "EditorChequera.h"
#include "GeneradorReportesPdf.h"
#include "ImpresionChequeras.h"
#include "OperadorGuion.h"

#include <QTemporaryDir>
#include <QTest>

// The printing command on a real database: what it hands the report engine, the reprint
// guard, the printed mark, and the range boxes that are refused before any statement.
namespace {

// Prefix of the reprint refusal: callers append the printed checkbooks as eight-digit numbers,
// comma separated and ending in a period, e.g. "00000002, 00000004.".
const QString kReimpresion = QStringLiteral(
    "HAY CHEQUERAS CON LA MARCA IMPRESA, NO SE PUEDE REIMPRIMIR EL RANGO DE "
    "CHEQUERAS SELECCIONADAS\r\nCONSULTE CON EL ADMINISTRADOR DE SISTEMAS\r\nChequeras impresas: ");

// Shown when the report came back without printing; the tests pair it with no checkbook newly
// marked.
const QString kNoImpreso =
    QStringLiteral("El reporte no se imprimió: las chequeras siguen sin la marca de impresas.");

// The IDBONO of every header marked printed, ascending, as strings; each test compares it before
// and after a command to see what was marked.
QStringList impresas() {
    return ChequerasPrueba::Columna(
        QStringLiteral("SELECT IDBONO FROM V_MV_ZEDRA WHERE IMPRESO = 1 ORDER BY IDBONO"));
}

// Checkbooks 1 to 5 of four vouchers each, none printed.
void cincoChequeras(const QString& motor) {
    ChequerasPrueba::Preparar(motor);
    // The third argument steps by four with n (104, 108, … 120); GeneradorConOtraEstacion's
    // Emitir(6, 4, 124) continues the same series. An empty return means Emitir succeeded.
    for (int n = 1; n <= 5; ++n)
        QCOMPARE(ChequerasPrueba::Emitir(n, 4, 100 + 4 * n), QString());
}

// An engine whose preview the operator closes without printing.
struct GeneradorSinImprimir : GeneradorReportes {
    // Counts report requests, so a test can prove the report was asked for even though nothing got
    // marked.
    int pedidos = 0;
    bool ImprimirReporte(const QString&, const QStringList&, const QString&, const QString&,
                         const QStringList&) override {
        ++pedidos;
        // False is the answer of a preview closed without printing.
        return false;
    }
};

// An engine that prints while another workstation works on the same range: it prints
// checkbook 3, annuls 4 and issues 6 into the range before the report comes back.
struct GeneradorConOtraEstacion : GeneradorReportes {
    bool ImprimirReporte(const QString&, const QStringList&, const QString&, const QString&,
                         const QStringList&) override {
        // These statements run while the command is waiting on the report, i.e. after it has read
        // the range, so they reach the database behind its back.
        ChequerasPrueba::Ejecutar(QStringLiteral("UPDATE V_MV_ZEDRA SET IMPRESO = 1 WHERE IDBONO = 3"));
        // Checkbook 4 is annulled in both the header and the detail table, as rangos does.
        ChequerasPrueba::Ejecutar(QStringLiteral("UPDATE V_MV_ZEDRA SET ANULADO = 1 WHERE IDBONO = 4"));
        ChequerasPrueba::Ejecutar(
            QStringLiteral("UPDATE V_MV_ZEDRA_DETALLE SET ANULADO = 1 WHERE IDBONO = 4"));
        // Issues checkbook 6 inside a 2..9 range mid-print; the report counts as printed only when
        // that issue succeeded.
        return ChequerasPrueba::Emitir(6, 4, 124).isEmpty();
    }
};

// Passes the box texts through untouched, so trimming and validation are left entirely to Reporte;
// the result is true only when the report printed.
bool imprimir(const QString& desde, const QString& hasta, bool certificados = false) {
    ImpresionChequeras i;
    i.Desde = desde;
    i.Hasta = hasta;
    i.Certificados = certificados;
    return i.Reporte();
}

} // namespace

// The _data slots that call BasePrueba::FilasPorMotor feed the "motor" column each test fetches,
// running it once per engine.
class TstImpresion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every test writes its PDF into dir_, so it must exist before each one.
    void init() { QVERIFY(dir_.isValid()); }
    void chequeras_data() { BasePrueba::FilasPorMotor(); }
    void chequeras();
    void certificados_data() { BasePrueba::FilasPorMotor(); }
    void certificados();
    void cajas_data();
    void cajas();
    void rangos_data();
    void rangos();
    void otraEstacion_data() { BasePrueba::FilasPorMotor(); }
    void otraEstacion();
    void reporteEditor_data() { BasePrueba::FilasPorMotor(); }
    void reporteEditor();
    void reporteFallido_data() { BasePrueba::FilasPorMotor(); }
    void reporteFallido();
    void cleanupTestCase() {
        FijarGeneradorReportes(nullptr);
        BasePrueba::Limpiar();
    }

private:
    // One directory for the whole run; file names carry the engine and test, so rows for different
    // engines do not share a file.
    QTemporaryDir dir_;
};

void TstImpresion::chequeras() {
    QFETCH(QString, motor);
    OperadorGuion op;
    cincoChequeras(motor);
    GeneradorReportesPdf m(dir_.filePath(motor + QStringLiteral("_rango.pdf")));
    FijarGeneradorReportes(&m);

    // " 2 " is accepted: surrounding spaces are dropped, and the formula shows >=2.
    QVERIFY(imprimir(QStringLiteral(" 2 "), QStringLiteral("3")));
    QCOMPARE(m.Impresiones.size(), 1);
    const GeneradorReportesPdf::Impresion& i = m.Impresiones[0];
    QCOMPARE(i.reporte, QStringLiteral("V_MV_ZEDRA_DETALLES"));
    // Compared character for character, double spaces included: the generator receives the formula
    // text exactly as built.
    QCOMPARE(i.formula, QStringLiteral(" {V_MV_ZEDRA.IDBONO} >=2 AND  {V_MV_ZEDRA.IDBONO} <=3"));
    QCOMPARE(i.textos, QStringList(4, QString()));
    // Four empty texts and five empty formulas when printing checkbooks, unlike certificates,
    // which fill the first three texts.
    QCOMPARE(i.formulas, QStringList(5, QString()));
    // Checkbooks 2 and 3 at four vouchers each make 8 vouchers, which fit on one page.
    QCOMPARE(i.paginas, 1); // eight vouchers
    QCOMPARE(impresas(), (QStringList{"2", "3"}));
    // A successful print shows the operator nothing.
    QVERIFY(op.mostrados.isEmpty());

    // one printed checkbook blocks the whole range: no report, nothing more marked
    QVERIFY(!imprimir(QStringLiteral("3"), QStringLiteral("5")));
    // The refusal names only checkbook 3, the one already printed, although the range is 3..5.
    QCOMPARE(op.mostrados.size(), 1);
    QCOMPARE(op.mostrados[0].texto, kReimpresion + QStringLiteral("00000003."));
    QCOMPARE(op.mostrados[0].titulo, QStringLiteral("AVISO AL OPERADOR"));
    QCOMPARE(op.mostrados[0].estilo, Msg::Information);
    // Still a single impression: the refused range never reached the generator.
    QCOMPARE(m.Impresiones.size(), 1);
    QCOMPARE(impresas(), (QStringList{"2", "3"}));

    // the rest of the book still prints
    QVERIFY(imprimir(QStringLiteral("4"), QStringLiteral("5")));
    // Checkbooks 4 and 5 join 2 and 3; the earlier refusal had left them printable.
    QCOMPARE(impresas(), (QStringList{"2", "3", "4", "5"}));
    FijarGeneradorReportes(nullptr);
}

void TstImpresion::certificados() {
    QFETCH(QString, motor);
    OperadorGuion op;
    cincoChequeras(motor);
    // Marks 2 and 3 directly, since certificates only cover printed checkbooks.
    ChequerasPrueba::Ejecutar(QStringLiteral("UPDATE V_MV_ZEDRA SET IMPRESO = 1 WHERE IDBONO IN (2, 3)"));
    GeneradorReportesPdf m(dir_.filePath(motor + QStringLiteral("_certificados.pdf")));
    FijarGeneradorReportes(&m);

    // The same certificate range succeeds repeatedly, because certificates neither check nor set
    // the printed mark.
    QVERIFY(imprimir(QStringLiteral("1"), QStringLiteral("4"), true));
    QVERIFY(imprimir(QStringLiteral("1"), QStringLiteral("4"), true)); // as many times as asked
    // An empty box drops its bound from the formula (rows 3 to 5 of formulas), unlike printing,
    // where cajas shows an empty box refused.
    QVERIFY(imprimir(QString(), QStringLiteral("4"), true));
    QVERIFY(imprimir(QStringLiteral("2"), QString(), true));
    QVERIFY(imprimir(QString(), QString(), true));
    QCOMPARE(m.Impresiones.size(), 5);
    // Three named texts plus an empty fourth, the same for every certificate.
    const QStringList textos = {QStringLiteral("NombreEmpresa = 'Distribuidora La Cumbre S.R.L.'"),
                                QStringLiteral("Direccion = 'Av. Belgrano 1450 PB'"),
                                QStringLiteral("Localidad = 'Villa del Parque'"), QString()};
    const QStringList formulas = {
        QStringLiteral(
            "{V_MV_ZEDRA.impreso} = true  AND {V_MV_ZEDRA.IDBONO} >=1 AND {V_MV_ZEDRA.IDBONO} <=4"),
        QStringLiteral(
            "{V_MV_ZEDRA.impreso} = true  AND {V_MV_ZEDRA.IDBONO} >=1 AND {V_MV_ZEDRA.IDBONO} <=4"),
        QStringLiteral("{V_MV_ZEDRA.impreso} = true  AND {V_MV_ZEDRA.IDBONO} <=4"),
        QStringLiteral("{V_MV_ZEDRA.impreso} = true  AND {V_MV_ZEDRA.IDBONO} >=2"),
        QStringLiteral("{V_MV_ZEDRA.impreso} = true "),
    };
    for (int k = 0; k < formulas.size(); ++k) {
        QCOMPARE(m.Impresiones[k].reporte, QStringLiteral("V_MV_ZEDRA_CONSTANCIA"));
        QCOMPARE(m.Impresiones[k].formula, formulas[k]);
        QCOMPARE(m.Impresiones[k].textos, textos);
        QCOMPARE(m.Impresiones[k].formulas, QStringList(5, QString()));
        // Two pages for two checkbooks, whatever the range: the formula's impreso = true leaves
        // out 1 and 4.
        QCOMPARE(m.Impresiones[k].paginas, 2); // only the printed checkbooks 2 and 3
    }
    // certificates write nothing
    QCOMPARE(impresas(), (QStringList{"2", "3"}));
    QVERIFY(op.mostrados.isEmpty());
    // a range without a printed checkbook has no certificate to print, and says so
    QVERIFY(!imprimir(QStringLiteral("4"), QString(), true));
    QCOMPARE(m.Impresiones.size(), 5);
    QCOMPARE(op.mostrados.size(), 1);
    QCOMPARE(op.mostrados[0].texto, QStringLiteral("No hay chequeras impresas en el rango indicado."));
    FijarGeneradorReportes(nullptr);
}

// Range boxes that are not numbers are refused before any statement or formula is built.
void TstImpresion::cajas_data() {
    // certificados selects the certificate path, where a stray brace would land inside the
    // formula.
    QTest::addColumn<QString>("desde");
    QTest::addColumn<QString>("hasta");
    QTest::addColumn<bool>("certificados");
    QTest::addColumn<QString>("mensaje");
    const QString desde = QStringLiteral("La chequera Desde debe ser un número.");
    const QString hasta = QStringLiteral("La chequera Hasta debe ser un número.");
    const QString ambas = QStringLiteral("Indique la chequera Desde y la chequera Hasta a imprimir.");
    QTest::newRow("letras") << "abc"
                            << "5" << false << desde;
    QTest::newRow("inyección en Hasta") << "1"
                                        << "5 OR 1=1" << false << hasta;
    // Were this run, checkbooks would come out marked; cajas checks impresas() stays empty.
    QTest::newRow("sentencia en Desde") << "1; UPDATE V_MV_ZEDRA SET IMPRESO = 1"
                                        << "5" << false << desde;
    // "1.5" is refused as well: only whole numbers pass.
    QTest::newRow("decimal") << "1.5"
                             << "5" << false << desde;
    QTest::newRow("llave de fórmula en certificados") << "1"
                                                      << "5} OR {V_MV_ZEDRA.IDBONO" << true << hasta;
    QTest::newRow("Desde vacía") << ""
                                 << "5" << false << ambas;
    // Blank spaces count as empty, giving the message that asks for both boxes rather than the
    // "not a number" one.
    QTest::newRow("Hasta vacía") << "1"
                                 << "  " << false << ambas;
}

void TstImpresion::cajas() {
    QFETCH(QString, desde);
    QFETCH(QString, hasta);
    QFETCH(bool, certificados);
    QFETCH(QString, mensaje);
    OperadorGuion op;
    // Refusals happen before the database is touched, so a single engine is enough.
    cincoChequeras(QStringLiteral("sqlite"));
    GeneradorReportesPdf m(dir_.filePath(QStringLiteral("cajas.pdf")));
    FijarGeneradorReportes(&m);
    QVERIFY(!imprimir(desde, hasta, certificados));
    QCOMPARE(op.mostrados.size(), 1);
    QCOMPARE(op.mostrados[0].texto, mensaje);
    QCOMPARE(op.mostrados[0].titulo, QStringLiteral("AVISO AL OPERADOR"));
    // No impression at all: refusal comes before the generator is called.
    QVERIFY(m.Impresiones.isEmpty());
    QVERIFY(impresas().isEmpty());
    // Still five headers: nothing was issued or deleted by the refused input.
    QCOMPARE(ChequerasPrueba::Columna(QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA")), QStringList{"5"});
    FijarGeneradorReportes(nullptr);
}

// What a range holds decides what is printed: annulled checkbooks are left out (and said so),
// a range with nothing left to print is refused; the edit window's single checkbook alike.
void TstImpresion::rangos_data() {
    QTest::addColumn<QString>("motor");
    // A comma list dropped straight into IN (...) by rangos.
    QTest::addColumn<QString>("anuladas"); // checkbooks annulled before printing
    QTest::addColumn<QString>("impresasAntes");
    QTest::addColumn<qint64>("desde");
    // Zero sends the row through ReporteChequera(desde) instead of a range.
    QTest::addColumn<qint64>("hasta"); // 0: the edit window's report of `desde`
    // Expected return of the command; an annulled checkbook left out still counts as printed when
    // others remain.
    QTest::addColumn<bool>("impreso");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QStringList>("marcadas");
    const QString nada = QStringLiteral("No hay chequeras para imprimir en el rango indicado.");
    for (const QString& m : BasePrueba::Motores()) {
        auto fila = [&m](const char* nombre) {
            return &QTest::newRow(qPrintable(m + u' ' + QLatin1String(nombre)));
        };
        *fila("anulada en medio") << m << "3"
                                  << "" << qint64(2) << qint64(4) << true
                                  << "Las chequeras anuladas no se imprimen: 00000003."
                                  << QStringList{"2", "4"};
        *fila("sólo anuladas") << m << "3,4"
                               << "" << qint64(3) << qint64(4) << false
                               << "Las chequeras anuladas no se imprimen: 00000003, 00000004.\r\n" + nada
                               << QStringList();
        *fila("sin chequeras") << m << ""
                               << "" << qint64(900) << qint64(950) << false << nada << QStringList();
        *fila("editor, anulada") << m << "3"
                                 << "" << qint64(3) << qint64(0) << false
                                 << "Las chequeras anuladas no se imprimen: 00000003.\r\n" + nada
                                 << QStringList();
        // the refusal names every printed checkbook of the range, also an annulled one
        *fila("impresas en el rango") << m << "4"
                                      << "2,4" << qint64(1) << qint64(5) << false
                                      << kReimpresion + "00000002, 00000004." << QStringList{"2", "4"};
    }
}

void TstImpresion::rangos() {
    QFETCH(QString, motor);
    QFETCH(QString, anuladas);
    QFETCH(QString, impresasAntes);
    QFETCH(qint64, desde);
    QFETCH(qint64, hasta);
    QFETCH(bool, impreso);
    QFETCH(QString, mensaje);
    QFETCH(QStringList, marcadas);
    OperadorGuion op;
    cincoChequeras(motor);
    if (!anuladas.isEmpty()) {
        // Annuls header and detail together, as an annulment leaves both.
        ChequerasPrueba::Ejecutar(QStringLiteral("UPDATE V_MV_ZEDRA SET ANULADO = 1 WHERE IDBONO IN (") +
                                  anuladas + u')');
        ChequerasPrueba::Ejecutar(
            QStringLiteral("UPDATE V_MV_ZEDRA_DETALLE SET ANULADO = 1 WHERE IDBONO IN (") + anuladas + u')');
    }
    if (!impresasAntes.isEmpty())
        ChequerasPrueba::Ejecutar(QStringLiteral("UPDATE V_MV_ZEDRA SET IMPRESO = 1 WHERE IDBONO IN (") +
                                  impresasAntes + u')');
    GeneradorReportesPdf m(dir_.filePath(motor + QStringLiteral("_rangos.pdf")));
    FijarGeneradorReportes(&m);
    // hasta == 0 picks the edit window's single-checkbook report.
    const bool hecho = hasta == 0 ? ImpresionChequeras::ReporteChequera(desde)
                                  : imprimir(QString::number(desde), QString::number(hasta));
    QCOMPARE(hecho, impreso);
    // Every row, printed or refused, shows exactly one message.
    QCOMPARE(op.mostrados.size(), 1);
    QCOMPARE(op.mostrados[0].texto, mensaje);
    QCOMPARE(op.mostrados[0].titulo, QStringLiteral("AVISO AL OPERADOR"));
    QCOMPARE(impresas(), marcadas);
    // One impression when printed, none when refused.
    QCOMPARE(m.Impresiones.size(), impreso ? 1 : 0);
    // The only printed row is 2..4 with 3 annulled: 2 and 4 give eight vouchers on one page.
    if (impreso) QCOMPARE(m.Impresiones[0].paginas, 1); // the eight vouchers of 2 and 4
    FijarGeneradorReportes(nullptr);
}

// Only the checkbooks the report was read for are marked; those another workstation printed or
// annulled while it was out are named, and one issued into the range meanwhile stays printable.
void TstImpresion::otraEstacion() {
    QFETCH(QString, motor);
    OperadorGuion op;
    cincoChequeras(motor);
    GeneradorConOtraEstacion m;
    FijarGeneradorReportes(&m);
    // 2..9 reaches past the five issued checkbooks, so checkbook 6 can appear in it during the
    // report.
    QVERIFY(imprimir(QStringLiteral("2"), QStringLiteral("9")));
    // 2 and 5 were marked by the command, 3 by the other station; 4 was annulled and stays
    // unmarked, and 6 was not in what the report was read for.
    QCOMPARE(impresas(), (QStringList{"2", "3", "5"}));
    QCOMPARE(op.mostrados.size(), 1);
    // The command succeeds but names 3 and 4, the checkbooks changed while the report was out.
    QCOMPARE(op.mostrados[0].texto,
             QStringLiteral(
                 "Mientras se imprimía el reporte otra estación imprimió o anuló las chequeras: 00000003, "
                 "00000004.\r\nSus vales pueden estar impresos dos veces o no ser válidos: CONSULTE CON "
                 "EL ADMINISTRADOR DE SISTEMAS"));
    FijarGeneradorReportes(nullptr);
}

// "REPORTE" of the edit window prints the checkbook it shows once.
void TstImpresion::reporteEditor() {
    QFETCH(QString, motor);
    OperadorGuion op;
    cincoChequeras(motor);
    EditorChequera e;
    e.Cargar();
    // Typing 4 and validating the field loads checkbook 4 into the editor, which REPORTE then
    // prints.
    e.Texto(EditorChequera::cIDBONO) = QStringLiteral("4");
    e.CampoValida(EditorChequera::cIDBONO);
    // a preview closed without printing leaves it printable
    GeneradorSinImprimir cerrada;
    FijarGeneradorReportes(&cerrada);
    QVERIFY(!e.Comando(AccionBarra::Reporte));
    // The report was asked for exactly once, so the false result comes from the closed preview.
    QCOMPARE(cerrada.pedidos, 1);
    QVERIFY(impresas().isEmpty());
    QCOMPARE(op.mostrados.size(), 1);
    QCOMPARE(op.mostrados[0].texto, kNoImpreso);
    // Cleared so the later counts start from zero.
    op.mostrados.clear();

    GeneradorReportesPdf m(dir_.filePath(motor + QStringLiteral("_editor.pdf")));
    FijarGeneradorReportes(&m);
    QVERIFY(e.Comando(AccionBarra::Reporte));
    QCOMPARE(m.Impresiones.size(), 1);
    // The editor builds its own formula (lowercase idbono, "=4"), not the range form.
    QCOMPARE(m.Impresiones[0].formula, QStringLiteral("{V_MV_ZEDRA.idbono} =4"));
    QCOMPARE(impresas(), QStringList{"4"});
    // A second REPORTE hits the reprint guard, and the generator is not called again.
    QVERIFY(!e.Comando(AccionBarra::Reporte));
    QCOMPARE(m.Impresiones.size(), 1);
    QCOMPARE(op.mostrados.size(), 1);
    QCOMPARE(op.mostrados[0].texto, kReimpresion + QStringLiteral("00000004."));
    FijarGeneradorReportes(nullptr);
}

// A report that failed and was skipped (Ignore) leaves its range printable: only what was
// printed is marked.
void TstImpresion::reporteFallido() {
    QFETCH(QString, motor);
    OperadorGuion op;
    cincoChequeras(motor);
    // Without a file path the generator fails instead of printing.
    GeneradorReportesPdf m; // no file to write to: the report fails
    FijarGeneradorReportes(&m);
    // The queued Ignore answers the error dialog, so the command goes on instead of retrying.
    op.respuestas.enqueue(Msg::Ignore);
    QVERIFY(!imprimir(QStringLiteral("1"), QStringLiteral("2")));
    QCOMPARE(op.mostrados.size(), 2);
    // First the error dialog, Abort/Retry/Ignore with the critical icon, naming cmdReporte_Click;
    // then the not-printed notice.
    QCOMPARE(op.mostrados[0].estilo, Msg::AbortRetryIgnore | Msg::Critical);
    QVERIFY(op.mostrados[0].texto.contains(QStringLiteral("cmdReporte_Click")));
    QCOMPARE(op.mostrados[1].texto, kNoImpreso);
    QVERIFY(impresas().isEmpty());
    FijarGeneradorReportes(nullptr);
}

QTEST_MAIN(TstImpresion)
#include "tst_impresion.moc"
