// The "Vales pendientes" window driven as the operator does: it opens on today's figures, a new
// date and an account are typed and Enter computes again, F6 writes the workbook and F4 prints
// through the report engine; the main window's F5 opens it.
#include "BasePrueba.h"
#include "CarpetasPrueba.h"
#include "ChequerasPrueba.h"
#include "FixturaVales.h"
#include "FrmBONOSGrid.h"
#include "GeneradorReportesPdf.h"
#include "LectorLibro.h"
#include "Modales.h"
#include "OperadorGuion.h"
#include "PendientesVentana.h"
#include "Reloj.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

QTableWidget* tabla(PendientesVentana& v) {
    return v.findChild<QTableWidget*>(QStringLiteral("tblPendientes"));
}

// The text of the row whose first column is `cuenta`, in column `columna`.
QString celda(PendientesVentana& v, const QString& cuenta, int columna) {
    QTableWidget* t = tabla(v);
    for (int f = 0; f < t->rowCount(); ++f)
        if (t->item(f, 0) && t->item(f, 0)->text() == cuenta) return t->item(f, columna)->text();
    return QStringLiteral("(sin fila)");
}

// Outstanding vouchers and their value on screen for the account, against the fixture's figures.
void comparar(PendientesVentana& v, const QString& cuenta, const FixturaVales::Esperado& e) {
    QCOMPARE(celda(v, cuenta, 8), QString::number(e.pendientes));
    QCOMPARE(celda(v, cuenta, 9), Moneda::DesdeDiezmilesimos(e.vPendientes).texto(2));
    QCOMPARE(celda(v, cuenta, 10), QString::number(e.vencidos));
    QCOMPARE(celda(v, cuenta, 12), QString::number(e.porVencer));
}

} // namespace

class TstVentanaPendientes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        PrepararCarpetasPrueba(temporal_.path());
        QDir().mkpath(QStringLiteral(CHEQUERAS_CAPTURAS));
    }
    void init() {
        ChequerasPrueba::Preparar(QStringLiteral("sqlite"));
        FixturaVales::Escribir();
        Reloj::Fijar(QDateTime(FixturaVales::kFecha, QTime(10, 0)));
    }
    void cleanup() {
        Reloj::Liberar();
        FijarGeneradorReportes(nullptr);
    }
    void cleanupTestCase() { BasePrueba::Limpiar(); }
    void abreConLasCifrasDeHoy();
    void otraFechaYCuenta();
    void cuentaInexistente();
    void exportaEImprime();
    void desdeLaListaConF5();

private:
    QTemporaryDir temporal_;
};

void TstVentanaPendientes::abreConLasCifrasDeHoy() {
    OperadorGuion op;
    PendientesVentana v;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QCOMPARE(v.windowTitle(), QStringLiteral("Vales pendientes"));
    QCOMPARE(v.findChild<QDateEdit*>(QStringLiteral("txtFecha"))->date(), FixturaVales::kFecha);
    const auto esperado = FixturaVales::Calcular(FixturaVales::kFecha);
    comparar(v, FixturaVales::kClub, esperado[FixturaVales::kClub]);
    comparar(v, FixturaVales::kAlmacen, esperado[FixturaVales::kAlmacen]);
    QCOMPARE(celda(v, FixturaVales::kClub, 1), QStringLiteral("CLUB ATLETICO RIVADAVIA"));
    QVERIFY(
        v.findChild<QLabel*>(QStringLiteral("lblConciliacion"))->text().contains(FixturaVales::kAcreditar));
    v.grab().save(QStringLiteral(CHEQUERAS_CAPTURAS "/vales_pendientes.png"));
    QVERIFY(op.mostrados.isEmpty());
}

void TstVentanaPendientes::otraFechaYCuenta() {
    OperadorGuion op;
    PendientesVentana v;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    auto* fecha = v.findChild<QDateEdit*>(QStringLiteral("txtFecha"));
    const QDate antes = FixturaVales::kFecha.addDays(-1);
    fecha->setFocus();
    fecha->setDate(antes);
    QTest::keyClick(fecha, Qt::Key_Return);
    QCOMPARE(v.Informe().fecha, antes);
    comparar(v, FixturaVales::kClub, FixturaVales::Calcular(antes)[FixturaVales::kClub]);
    // the checkbook loaded on the 15th is not there yet
    QCOMPARE(celda(v, FixturaVales::kAlmacen, 2),
             QString::number(FixturaVales::Calcular(antes)[FixturaVales::kAlmacen].emitidos));

    // the account by its optional code; only its line, the total and the reconciliation remain
    auto* cuenta = v.findChild<QLineEdit*>(QStringLiteral("txtCuenta"));
    cuenta->setFocus();
    QTest::keyClicks(cuenta, QStringLiteral("CB0001"));
    QTest::keyClick(cuenta, Qt::Key_Return);
    QCOMPARE(tabla(v)->rowCount(), 3);
    QCOMPARE(v.Informe().cuenta, FixturaVales::kClub);
    comparar(v, QStringLiteral("TOTAL"),
             FixturaVales::Calcular(antes, FixturaVales::kClub)[FixturaVales::kClub]);
    QCOMPARE(celda(v, FixturaVales::kAcreditar, 16),
             Moneda::DesdeDiezmilesimos(FixturaVales::Saldo(antes, FixturaVales::kClub)).texto(2));
    QVERIFY(op.mostrados.isEmpty());
}

void TstVentanaPendientes::cuentaInexistente() {
    OperadorGuion op;
    PendientesVentana v;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    const int filas = tabla(v)->rowCount();
    auto* cuenta = v.findChild<QLineEdit*>(QStringLiteral("txtCuenta"));
    cuenta->setFocus();
    QTest::keyClicks(cuenta, QStringLiteral("9.9.9"));
    QTest::keyClick(&v, Qt::Key_F1);
    QCOMPARE(op.mostrados.size(), 1);
    QCOMPARE(op.mostrados[0].texto, QStringLiteral("La cuenta 9.9.9 no existe."));
    // what was on screen stays: the figures never belong to another account than the box says
    QCOMPARE(tabla(v)->rowCount(), filas);
    QCOMPARE(v.Informe().cuenta, QString());
}

void TstVentanaPendientes::exportaEImprime() {
    OperadorGuion op;
    PendientesVentana v;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    const QString libro = temporal_.filePath(QStringLiteral("pendientes"));
    op.archivos.enqueue(libro);
    QTest::keyClick(&v, Qt::Key_F6);
    QCOMPARE(op.mostrados.size(), 1); // the save dialog, proposing the date in its name
    QCOMPARE(op.mostrados[0].texto, QStringLiteral("pendientes_20260615.xlsx"));
    QVERIFY(QFile::exists(libro + QStringLiteral(".xlsx")));
    if (!LectorLibro::Interprete().isEmpty()) {
        const QJsonObject l = LectorLibro::Leer(libro + QStringLiteral(".xlsx"));
        QCOMPARE(LectorLibro::Valor(l, QStringLiteral("A1")).toString(),
                 QStringLiteral("Vales pendientes al 15/06/2026"));
        QCOMPARE(LectorLibro::Valor(l, QStringLiteral("I3")).toString(), QStringLiteral("Pendientes"));
        QCOMPARE(LectorLibro::Valor(l, QStringLiteral("A4")).toString(), FixturaVales::kAlmacen);
        QCOMPARE(LectorLibro::Valor(l, QStringLiteral("I4")).toInt(),
                 int(FixturaVales::Calcular(FixturaVales::kFecha)[FixturaVales::kAlmacen].pendientes));
    }

    GeneradorReportesPdf pdf(temporal_.filePath(QStringLiteral("pendientes.pdf")));
    FijarGeneradorReportes(&pdf);
    QTest::keyClick(&v, Qt::Key_F4);
    QFile escrito(pdf.Archivo);
    QVERIFY(escrito.open(QIODevice::ReadOnly));
    QVERIFY(escrito.read(5) == "%PDF-");
    QFile::remove(QStringLiteral(CHEQUERAS_CAPTURAS "/vales_pendientes.pdf"));
    QFile::copy(pdf.Archivo, QStringLiteral(CHEQUERAS_CAPTURAS "/vales_pendientes.pdf"));
    QCOMPARE(op.mostrados.size(), 1);
}

// F5 on the checkbook list opens the window modally, on today's figures; Esc closes it.
void TstVentanaPendientes::desdeLaListaConF5() {
    OperadorGuion op;
    FrmBONOSGrid lista;
    lista.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lista));
    QString titulo;
    qint64 pendientes = -1;
    AlAparecerModal([&](QWidget* modal) {
        titulo = modal->windowTitle();
        if (auto* v = qobject_cast<PendientesVentana*>(modal))
            pendientes = v->Informe().total.pendientes.cantidad;
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    QTest::keyClick(&lista, Qt::Key_F5);
    QCOMPARE(titulo, QStringLiteral("Vales pendientes"));
    qint64 esperados = 0;
    for (const auto& e : FixturaVales::Calcular(FixturaVales::kFecha))
        esperados += e.pendientes;
    QCOMPARE(pendientes, esperados);
    QVERIFY(op.mostrados.isEmpty());
}

QTEST_MAIN(TstVentanaPendientes)
#include "tst_ventana_pendientes.moc"
