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
#include "ModExportarExcel.h"
#include "Modales.h"
#include "OperadorGuion.h"
#include "PendientesVentana.h"
#include "RejillaFlex.h"
#include "Reloj.h"
#include "VlDbGrid.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

RejillaFlex* rejilla(PendientesVentana& v) {
    return v.findChild<VlDbGrid*>(QStringLiteral("grdPendientes"))->MsFlexGrid;
}

// The grid's rows below its header row.
int filas(PendientesVentana& v) {
    return rejilla(v)->Rows() - 1;
}

// The text of the grid's row whose "Cuenta" is `cuenta`, in the column titled `titulo`.
QString celda(PendientesVentana& v, const QString& cuenta, const QString& titulo) {
    RejillaFlex* f = rejilla(v);
    int columna = -1, columnaCuenta = -1;
    for (int c = 0; c < f->Cols(); ++c) {
        if (f->TextMatrix(0, c) == titulo) columna = c;
        if (f->TextMatrix(0, c) == QLatin1String("Cuenta")) columnaCuenta = c;
    }
    if (columna < 0 || columnaCuenta < 0) return QStringLiteral("(sin columna %1)").arg(titulo);
    for (int r = 1; r < f->Rows(); ++r)
        if (f->TextMatrix(r, columnaCuenta).trimmed() == cuenta) return f->TextMatrix(r, columna).trimmed();
    return QStringLiteral("(sin fila)");
}

// An amount as the grid shows it, in ten-thousandths; -1 when it is no amount.
qint64 importe(const QString& texto) {
    const std::optional<Moneda> m = Moneda::Leer(QString(texto).remove(u','));
    return m ? m->diezmilesimos() : -1;
}

// Outstanding vouchers and their value on screen for the account, against the fixture's figures.
void comparar(PendientesVentana& v, const QString& cuenta, const FixturaVales::Esperado& e) {
    QCOMPARE(celda(v, cuenta, QStringLiteral("Emitidos")), QString::number(e.emitidos));
    QCOMPARE(importe(celda(v, cuenta, QStringLiteral("Valor emitido"))), e.vEmitidos);
    QCOMPARE(celda(v, cuenta, QStringLiteral("Pendientes")), QString::number(e.pendientes));
    QCOMPARE(importe(celda(v, cuenta, QStringLiteral("Valor pendiente"))), e.vPendientes);
    QCOMPARE(celda(v, cuenta, QStringLiteral("Vencidos")), QString::number(e.vencidos));
    QCOMPARE(celda(v, cuenta, QStringLiteral("Vencen en 30 días")), QString::number(e.porVencer));
    QCOMPARE(importe(celda(v, cuenta, QStringLiteral("Valor posterior"))), e.vPosteriores);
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
    QCOMPARE(celda(v, FixturaVales::kClub, QStringLiteral("Descripción")),
             QStringLiteral("CLUB ATLETICO RIVADAVIA"));
    QCOMPARE(filas(v), esperado.size());
    // the total line under the grid, the figures of the report
    const QString total = v.findChild<QLabel*>(QStringLiteral("lblTotal"))->text();
    QVERIFY2(total.startsWith(QStringLiteral("Total al 15/06/2026")), qPrintable(total));
    QVERIFY2(total.contains(QStringLiteral("Pendientes: %1 ").arg(v.Informe().total.pendientes.cantidad)),
             qPrintable(total));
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
    QCOMPARE(celda(v, FixturaVales::kAlmacen, QStringLiteral("Emitidos")),
             QString::number(FixturaVales::Calcular(antes)[FixturaVales::kAlmacen].emitidos));

    // the account by its optional code; only its line remains, and the total is its own
    auto* cuenta = v.findChild<QLineEdit*>(QStringLiteral("txtCuenta"));
    cuenta->setFocus();
    QTest::keyClicks(cuenta, QStringLiteral("CB0001"));
    QTest::keyClick(cuenta, Qt::Key_Return);
    QCOMPARE(filas(v), 1);
    QCOMPARE(v.Informe().cuenta, FixturaVales::kClub);
    const FixturaVales::Esperado club =
        FixturaVales::Calcular(antes, FixturaVales::kClub)[FixturaVales::kClub];
    comparar(v, FixturaVales::kClub, club);
    QVERIFY(v.findChild<QLabel*>(QStringLiteral("lblTotal"))
                ->text()
                .contains(QStringLiteral("Valor pendiente: ") +
                          Moneda::DesdeDiezmilesimos(club.vPendientes).texto(2)));
    QVERIFY(
        v.findChild<QLabel*>(QStringLiteral("lblConciliacion"))
            ->text()
            .contains(Moneda::DesdeDiezmilesimos(FixturaVales::Saldo(antes, FixturaVales::kClub)).texto(2)));
    QVERIFY(op.mostrados.isEmpty());
}

void TstVentanaPendientes::cuentaInexistente() {
    OperadorGuion op;
    PendientesVentana v;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    const int antes = filas(v);
    auto* cuenta = v.findChild<QLineEdit*>(QStringLiteral("txtCuenta"));
    cuenta->setFocus();
    QTest::keyClicks(cuenta, QStringLiteral("9.9.9"));
    QTest::keyClick(&v, Qt::Key_F1);
    QCOMPARE(op.mostrados.size(), 1);
    QCOMPARE(op.mostrados[0].texto, QStringLiteral("La cuenta 9.9.9 no existe."));
    // what was on screen stays: the figures never belong to another account than the box says
    QCOMPARE(filas(v), antes);
    QCOMPARE(v.Informe().cuenta, QString());
}

void TstVentanaPendientes::exportaEImprime() {
    OperadorGuion op;
    PendientesVentana v;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    // F6 is the grid's export: its rows under its titles, in a workbook opened afterwards
    QString abierto;
    ModExportarExcel::FijarAbridor([&](const QString& ruta, bool) {
        abierto = ruta;
        return true;
    });
    const QString libro = temporal_.filePath(QStringLiteral("pendientes"));
    op.archivos.enqueue(libro);
    QTest::keyClick(&v, Qt::Key_F6);
    ModExportarExcel::FijarAbridor(nullptr);
    QCOMPARE(op.mostrados.size(), 1); // the save dialog, proposing the grid's name with the date
    QCOMPARE(op.mostrados[0].texto, QStringLiteral("Chequeras_20260615.xlsx"));
    QCOMPARE(abierto, libro + QStringLiteral(".xlsx"));
    if (!LectorLibro::Interprete().isEmpty()) {
        const QJsonObject l = LectorLibro::Leer(libro + QStringLiteral(".xlsx"));
        const auto esperado = FixturaVales::Calcular(FixturaVales::kFecha);
        QCOMPARE(LectorLibro::Valor(l, QStringLiteral("A1")).toString(), QStringLiteral("Cuenta"));
        QCOMPARE(LectorLibro::Valor(l, QStringLiteral("I1")).toString(), QStringLiteral("Pendientes"));
        QCOMPARE(LectorLibro::Valor(l, QStringLiteral("A2")).toString(), FixturaVales::kAlmacen);
        QCOMPARE(LectorLibro::Valor(l, QStringLiteral("I2")).toInt(),
                 int(esperado[FixturaVales::kAlmacen].pendientes));
        QCOMPARE(qRound64(LectorLibro::Valor(l, QStringLiteral("J2")).toDouble() * 10000),
                 esperado[FixturaVales::kAlmacen].vPendientes);
        QCOMPARE(LectorLibro::Valor(l, QStringLiteral("A%1").arg(esperado.size() + 2)).toString(), QString());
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
