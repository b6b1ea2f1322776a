#include "BasePrueba.h"
#include "CarpetasPrueba.h"
#include "ChequerasPrueba.h"
#include "CodigoVale.h"
#include "ConsultaVales.h"
#include "FrmBONOSGrid.h"
#include "Modales.h"
#include "OperadorGuion.h"
#include "RejillaFlex.h"
#include "Reloj.h"
#include "Sesion.h"
#include "ValesPrueba.h"
#include "VlDbGrid.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The counter's window driven as a cashier does: codes typed (a scanner types them the same way)
// followed by Enter, F2 to receive, F10 to reverse, Esc to close.
namespace {

QString texto(QWidget& v, const char* etiqueta) {
    auto* l = v.findChild<QLabel*>(QLatin1String(etiqueta));
    return l ? l->text() : QStringLiteral("<sin %1>").arg(QLatin1String(etiqueta));
}

bool habilitado(QWidget& v, const char* boton) {
    auto* b = v.findChild<QPushButton*>(QLatin1String(boton));
    return b && b->isEnabled();
}

void escanear(ConsultaVales& v, const QString& codigo) {
    auto* caja = v.findChild<QLineEdit*>(QStringLiteral("txtCodigo"));
    QVERIFY(caja);
    QCOMPARE(QApplication::focusWidget(), caja);
    QTest::keyClicks(caja, codigo);
    QTest::keyClick(caja, Qt::Key_Return);
}

void abrir(ConsultaVales& v) {
    v.show();
    v.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&v));
}

} // namespace

class TstVentanaVales : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        PrepararCarpetasPrueba(temporal_.path());
        QDir().mkpath(QStringLiteral(CHEQUERAS_CAPTURAS));
    }
    void cleanup() { Reloj::Liberar(); }
    void mostrador_data() { BasePrueba::FilasPorMotor(); }
    void mostrador();
    void sinDerecho();
    void f4DeLaLista();
    void cleanupTestCase() { BasePrueba::Limpiar(); }

private:
    QTemporaryDir temporal_;
};

// Each code scanned replaces the card; a good voucher is received after the question, then its
// reception is reversed; a refused code says why without a dialog.
void TstVentanaVales::mostrador() {
    QFETCH(QString, motor);
    OperadorGuion op;
    ValesPrueba::sembrar(motor);
    ConsultaVales v;
    abrir(v);
    QCOMPARE(v.windowTitle(), QStringLiteral("Consulta de Vales"));
    QVERIFY(!habilitado(v, "cmdRecibir") && !habilitado(v, "cmdRevertir"));

    escanear(v, Ean13DeVale(9231));
    QCOMPARE(texto(v, "lblVale"), QStringLiteral("00009231"));
    QCOMPARE(texto(v, "lblCuenta"), QStringLiteral("1.1.2.01.0002 CLIENTE DE PRUEBA"));
    QCOMPARE(texto(v, "lblVence"), QStringLiteral("13/12/2026"));
    QCOMPARE(texto(v, "lblEstado"), QStringLiteral("vigente"));
    QCOMPARE(v.Mostrador().ColorEstado(), MostradorVales::Color::Verde);
    QVERIFY(habilitado(v, "cmdRecibir") && !habilitado(v, "cmdRevertir"));
    if (motor == u"sqlite") v.grab().save(QStringLiteral(CHEQUERAS_CAPTURAS "/consulta_de_vales.png"));

    // F2: the question, then the result; the card shows who took it
    op.respuestas.enqueue(Msg::Yes);
    QTest::keyClick(&v, Qt::Key_F2);
    QCOMPARE(op.mostrados.size(), 2);
    QCOMPARE(op.mostrados[0].texto, QStringLiteral("¿Recibe el vale 00009231 por 25.50?"));
    QCOMPARE(op.mostrados[1].texto, QStringLiteral("Vale 00009231 recibido el 13/12/2026 por ANA."));
    QCOMPARE(texto(v, "lblEstado"), QStringLiteral("recibido 13/12/2026 ANA"));
    QCOMPARE(v.Mostrador().ColorEstado(), MostradorVales::Color::Ambar);
    QVERIFY(!habilitado(v, "cmdRecibir") && habilitado(v, "cmdRevertir"));
    QTest::keyClick(&v, Qt::Key_F2); // taken: F2 asks nothing more
    QCOMPARE(op.mostrados.size(), 2);

    // F10 answered No changes nothing; answered Yes undoes the reception
    op.respuestas.enqueue(Msg::No);
    QTest::keyClick(&v, Qt::Key_F10);
    QCOMPARE(texto(v, "lblEstado"), QStringLiteral("recibido 13/12/2026 ANA"));
    op.respuestas.enqueue(Msg::Yes);
    QTest::keyClick(&v, Qt::Key_F10);
    QCOMPARE(op.mostrados.back().texto,
             QStringLiteral("Se revirtió la recepción del vale 00009231 del 13/12/2026."));
    QCOMPARE(texto(v, "lblEstado"), QStringLiteral("vigente"));

    // the next scans replace the card
    const QString anulado = Ean13DeVale(9401);
    escanear(v, anulado);
    QCOMPARE(texto(v, "lblVale"), QStringLiteral("00009401"));
    QCOMPARE(texto(v, "lblEstado"), QStringLiteral("anulado"));
    QCOMPARE(texto(v, "lblAviso"), QStringLiteral("El vale 00009401 está anulado: no se puede recibir."));
    QCOMPARE(v.Mostrador().ColorEstado(), MostradorVales::Color::Rojo);
    QVERIFY(!habilitado(v, "cmdRecibir"));
    escanear(v, QStringLiteral("9301"));
    QCOMPARE(texto(v, "lblEstado"), QStringLiteral("no impreso"));
    QCOMPARE(v.Mostrador().ColorEstado(), MostradorVales::Color::Ambar);
    escanear(v, anulado.left(12) + QString::number((anulado.right(1).toInt() + 1) % 10));
    QCOMPARE(texto(v, "lblVale"), QString());
    QCOMPARE(texto(v, "lblEstado"), QStringLiteral("código inválido"));
    QCOMPARE(texto(v, "lblAviso"),
             QStringLiteral("Código EAN-13 inválido: el dígito verificador debe ser ") + anulado.right(1));
    QCOMPARE(v.Mostrador().ColorEstado(), MostradorVales::Color::Rojo);
    escanear(v, QStringLiteral("777"));
    QCOMPARE(texto(v, "lblEstado"), QStringLiteral("inexistente"));
    // two for the reception, one for the reversal answered No, two for the one answered Yes; none since
    QCOMPARE(op.mostrados.size(), 5);

    QTest::keyClick(&v, Qt::Key_Escape);
    QVERIFY(!v.isVisible());
}

// A cashier without the AnulaBonos right sees a received voucher but cannot reverse it.
void TstVentanaVales::sinDerecho() {
    OperadorGuion op;
    ValesPrueba::sembrar(QStringLiteral("sqlite"));
    SesionActual().UsuarioSesion = QStringLiteral("JPEREZ");
    ConsultaVales v;
    abrir(v);
    escanear(v, QStringLiteral("9232"));
    QCOMPARE(texto(v, "lblEstado"), QStringLiteral("recibido 10/12/2026 ANA"));
    QCOMPARE(texto(v, "lblAviso"), QStringLiteral("El vale 00009232 ya fue recibido el 10/12/2026 por ANA."));
    QVERIFY(!habilitado(v, "cmdRevertir") && !habilitado(v, "cmdRecibir"));
    QTest::keyClick(&v, Qt::Key_F10);
    QTest::keyClick(&v, Qt::Key_F2);
    QVERIFY(op.mostrados.isEmpty());
    QCOMPARE(texto(v, "lblEstado"), QStringLiteral("recibido 10/12/2026 ANA"));
}

// F4 of the checkbook list opens the counter's window; Esc brings the list back.
void TstVentanaVales::f4DeLaLista() {
    OperadorGuion op;
    ValesPrueba::sembrar(QStringLiteral("sqlite"));
    FrmBONOSGrid lista;
    lista.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lista));
    QString titulo, estado;
    bool visibleTrasEsc = true;
    AlAparecerModal([&](QWidget* modal) {
        auto* v = qobject_cast<ConsultaVales*>(modal);
        if (!v) return modal->close(), void();
        titulo = v->windowTitle();
        v->activateWindow();
        if (!QTest::qWaitForWindowActive(v)) return v->hide();
        escanear(*v, QStringLiteral("9501"));
        estado = texto(*v, "lblEstado");
        QTest::keyClick(v, Qt::Key_Escape);
        visibleTrasEsc = v->isVisible();
    });
    QTest::keyClick(lista.Grilla()->MsFlexGrid, Qt::Key_F4);
    QCOMPARE(titulo, QStringLiteral("Consulta de Vales"));
    QCOMPARE(estado, QStringLiteral("vencido"));
    QVERIFY(!visibleTrasEsc);
    QVERIFY(op.mostrados.isEmpty());
}

QTEST_MAIN(TstVentanaVales)
#include "tst_ventana_vales.moc"
