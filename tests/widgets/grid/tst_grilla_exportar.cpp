// The grid's "Exportar a Excel" button, pressed offscreen: every record of the grid's
// query goes to the workbook with the progress banner on screen; cancelling in the
// banner keeps the rows written so far and still opens the workbook.
#include "BasePrueba.h"
#include "BombaEventos.h"
#include "Lbf_CtrlDisplay.h"
#include "LectorLibro.h"
#include "ModExportarExcel.h"
#include "OperadorGuion.h"
#include "VlDbGrid.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

namespace {

// 20000 records are enough for the export to go through many pumps, so a press once the banner
// reads 100 or more lands midway. A complete workbook then has 20001 rows: the header plus one row
// per record.
constexpr int kFilas = 20000;

// Returns the first visible banner among the top-level widgets, or nullptr when none is showing.
// After the export the test relies on nullptr to prove the banner was closed.
Lbf_CtrlDisplay* CartelVisible() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<Lbf_CtrlDisplay*>(w); c && c->isVisible()) return c;
    return nullptr;
}

} // namespace

class TstGrillaExportar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void botonExcel_data();
    void botonExcel();
    void cleanupTestCase();

private:
    // The engine whose EXPO_G table already exists. Both data rows of an engine use one table, so
    // the table is created and seeded only when the engine changes.
    QString abierta_;
    QTemporaryDir carpeta_;
    DB_Dll base_;
    QString ruta_;
    // Written by the replacement opener installed in initTestCase. It is reset before each run and
    // read after the button click returns.
    bool vistaPrevia_ = false;
    int aperturas_ = 0;
};

// Fails at once when no interpreter with openpyxl is found, because every check on the workbook
// reads it back through LectorLibro.
void TstGrillaExportar::initTestCase() {
    QVERIFY2(!LectorLibro::Interprete().isEmpty(), "python3-openpyxl is needed to read the workbooks back");
    // Swaps the workbook opener for a lambda that records the path and the preview flag, counts
    // the calls and reports success.
    ModExportarExcel::FijarAbridor([this](const QString& ruta, bool vistaPrevia) {
        ruta_ = ruta;
        vistaPrevia_ = vistaPrevia;
        ++aperturas_;
        return true;
    });
}

// Both hooks capture this test object or locals of a finished test, so they are cleared before the
// base is closed and the test databases are removed.
void TstGrillaExportar::cleanupTestCase() {
    BombaEventos::Fijar(nullptr);
    ModExportarExcel::FijarAbridor(nullptr);
    base_.Cerrar();
    BasePrueba::Limpiar();
}

void TstGrillaExportar::botonExcel_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<bool>("cancelar");
    // Two rows per engine, complete first, so the cancelled run reuses the table that the complete
    // run seeded.
    for (const QString& m : BasePrueba::Motores()) {
        QTest::addRow("%s completa", qPrintable(m)) << m << false;
        QTest::addRow("%s cancelada", qPrintable(m)) << m << true;
    }
}

void TstGrillaExportar::botonExcel() {
    QFETCH(QString, motor);
    QFETCH(bool, cancelar);
    if (abierta_ != motor) {
        BasePrueba::Abrir(base_, motor, false, false);
        QSqlQuery q(base_.Base());
        QVERIFY2(
            q.exec(QStringLiteral(
                "CREATE TABLE EXPO_G (ID INTEGER PRIMARY KEY, NOMBRE VARCHAR(30), IMPORTE NUMERIC(12,2), "
                "FECHA TIMESTAMP)")),
            qPrintable(q.lastError().text()));
        // The recursive CTE yields 1..kFilas. Record i gets NOMBRE 'nombre i', IMPORTE i*1.5 and a
        // fixed timestamp. For example, ID 2 has IMPORTE 3.0, which is the value checked later in
        // cell C3.
        QVERIFY2(
            q.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                                  "%1) INSERT INTO EXPO_G SELECT i, 'nombre ' || i, i * 1.5, "
                                  "'2024-07-15 00:00:00' FROM n")
                       .arg(kFilas)),
            qPrintable(q.lastError().text()));
        abierta_ = motor;
    }
    VlDbGrid g;
    // The connection is set before setSQL and LoadVlDBGrid, which query through it.
    g.Consulta().conexion = &base_;
    g.resize(760, 420);
    g.setSQL(QStringLiteral("SELECT ID, NOMBRE, IMPORTE, FECHA FROM EXPO_G ORDER BY ID"));
    // The page holds only 50 rows, yet the complete run expects all kFilas records in the
    // workbook. The export therefore reads the whole query, not the page on screen.
    g.setPageSize(50);
    g.show();
    g.LoadVlDBGrid();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    // Reset before each run, so the check of exactly one opening counts this run only.
    aperturas_ = 0;

    // every pump of the export looks at the banner; the cancelled run presses its button midway
    QString titulo, linea2, linea3;
    bool grillaHabilitada = true, pulsado = false;
    int vistas = 0;
    // The hook runs on every pump of the export. Each call overwrites the captured texts, so the
    // checks after the click see the banner as it looked on its last pump.
    BombaEventos::Fijar([&] {
        if (Lbf_CtrlDisplay* c = CartelVisible()) {
            ++vistas;
            titulo = c->windowTitle();
            linea2 = c->LblCtrol(1)->text();
            linea3 = c->LblCtrol(2)->text();
            grillaHabilitada = g.isEnabled();
            if (vistas == 1) {
                QDir().mkpath(QStringLiteral(CHEQUERAS_CAPTURAS));
                c->grab().save(QStringLiteral(CHEQUERAS_CAPTURAS "/cartel_exportando.png"));
            }
            // The third line starts with the count written so far. For example, "100 de 20000"
            // gives 100, and the cancel button is pressed once, on the first pump at or past 100.
            if (cancelar && !pulsado && linea3.section(u' ', 0, 0).toInt() >= 100) {
                QTest::mouseClick(c->CmdDisplayCancelar(), Qt::LeftButton);
                pulsado = true;
            }
        }
        // The 5 ms cap keeps each pump short while still delivering the click and the repaint.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    });
    // the workbook goes where the operator says
    OperadorGuion operador;
    const QString destino = carpeta_.filePath(QStringLiteral("grilla.xlsx"));
    // The queued path answers the save dialog, so the workbook lands in the temporary folder.
    operador.archivos.enqueue(destino);
    auto* barra = g.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    QAction* excel = g.findChild<QAction*>(QStringLiteral("Excel"));
    QVERIFY(barra && excel);
    QCOMPARE(excel->text(), QStringLiteral("Exportar a Excel"));
    // The export runs inside this click. When the click returns, the export is over and the hook
    // can be cleared.
    QTest::mouseClick(barra->widgetForAction(excel), Qt::LeftButton);
    BombaEventos::Fijar(nullptr);

    QVERIFY(vistas > 0);
    QCOMPARE(titulo, QStringLiteral("Exportando a Excel"));
    QCOMPARE(linea2, QStringLiteral("Espere Por Favor"));
    QVERIFY2(linea3.endsWith(QStringLiteral(" de %1").arg(kFilas)), qPrintable(linea3));
    // The grid was disabled while the banner showed and is enabled again afterwards.
    QVERIFY(!grillaHabilitada);
    QVERIFY(g.isEnabled());
    QVERIFY(!CartelVisible());
    QCOMPARE(pulsado, cancelar);
    // the workbook is opened for its print preview, cancelled or not
    QCOMPARE(aperturas_, 1);
    QVERIFY(vistaPrevia_);
    QCOMPARE(ruta_, destino);
    QString error;
    const QJsonObject libro = LectorLibro::Leer(ruta_, &error);
    QFile::remove(ruta_);
    QVERIFY2(!libro.isEmpty(), qPrintable(error));
    QCOMPARE(LectorLibro::Valor(libro, "A1").toString(), QStringLiteral("ID"));
    // Header cells carry a 0000FF fill. Row 2 has no fill and row 3 has C0C0C0, so the data rows
    // do not all share one fill.
    QCOMPARE(LectorLibro::Celda(libro, "A1")["fill"].toString(), QStringLiteral("0000FF"));
    QCOMPARE(LectorLibro::Valor(libro, "A2").toDouble(), 1.0);
    QVERIFY(LectorLibro::Celda(libro, "A2")["fill"].isNull());
    QCOMPARE(LectorLibro::Celda(libro, "B3")["fill"].toString(), QStringLiteral("C0C0C0"));
    QCOMPARE(LectorLibro::Valor(libro, "C3").toDouble(), 3.0);
    QCOMPARE(LectorLibro::Celda(libro, "C3")["fmt"].toString(), QStringLiteral("#,##0.00"));
    QCOMPARE(LectorLibro::Valor(libro, "D2").toString(), QStringLiteral("2024-07-15T00:00:00"));
    const int filas = libro["filas"].toInt();
    if (!cancelar) {
        // 20000 records plus the header give 20001 rows. Row n holds ID n-1, so A20001 holds
        // 20000.
        QCOMPARE(filas, kFilas + 1);
        QCOMPARE(LectorLibro::Valor(libro, QStringLiteral("A%1").arg(kFilas + 1)).toDouble(), double(kFilas));
    } else {
        // the rows written before the press are kept, in order
        QVERIFY2(filas > 100 && filas < kFilas + 1, qPrintable(QString::number(filas)));
        // Row n holds ID n-1, so the check is made one row above the last. For example, with filas
        // 150, A149 must hold 148.
        QCOMPARE(LectorLibro::Valor(libro, QStringLiteral("A%1").arg(filas - 1)).toDouble(),
                 double(filas - 2));
    }
}

QTEST_MAIN(TstGrillaExportar)
#include "tst_grilla_exportar.moc"
