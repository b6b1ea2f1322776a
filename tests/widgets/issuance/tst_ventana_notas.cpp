// The edit window's status line and its credit warning, driven as the operator does on a
// real database: a save and an annulment say what they did in the status line (no box), the
// line is blank when there is nothing to say, and the credit warning comes once per account
// and total however many checks ask for it.
#include "BasePrueba.h"
#include "CarpetasPrueba.h"
#include "ChequerasPrueba.h"
#include "EditorChequera.h"
#include "IniciarSesion.h"
#include "OperadorGuion.h"
#include "Sesion.h"
#include "VentanasConsultaQt.h"
#include "frmV_MV_ZEDRA.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

using E = EditorChequera;

void pulsar(Qt::Key tecla) {
    QWidget* w = QApplication::focusWidget();
    QVERIFY(w);
    QTest::keyClick(w, tecla);
}

void teclear(const QString& texto) {
    QCoreApplication::processEvents();
    QWidget* w = QApplication::focusWidget();
    QVERIFY(qobject_cast<QLineEdit*>(w));
    QTest::keyClicks(w, texto);
    QTest::keyClick(w, Qt::Key_Return);
}

int avisosDeCredito(const OperadorGuion& op) {
    int n = 0;
    for (const OperadorGuion::Dialogo& d : op.mostrados)
        if (d.texto.startsWith(QStringLiteral("Credito Excedido"))) ++n;
    return n;
}

} // namespace

class TstVentanaNotas : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void grabarYAnular_data();
    void grabarYAnular();
    void cleanupTestCase() { BasePrueba::Limpiar(); }

private:
    QTemporaryDir temporal_;
};

void TstVentanaNotas::initTestCase() {
    const QString programa = PrepararCarpetasPrueba(temporal_.path());
    SesionActual().CarpetaPrograma = programa + u'/';
    InstalarVentanasConsulta();
}

void TstVentanaNotas::grabarYAnular_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QString>("cuenta");
    QTest::addColumn<bool>("asiento");
    for (const QString& m : BasePrueba::Motores()) {
        QTest::addRow("%s con asiento", qPrintable(m)) << m << "1.1.2.02.0003" << true;
        QTest::addRow("%s sin asiento", qPrintable(m)) << m << "1.1.2.01.0001" << false;
    }
}

void TstVentanaNotas::grabarYAnular() {
    QFETCH(QString, motor);
    QFETCH(QString, cuenta);
    QFETCH(bool, asiento);
    ChequerasPrueba::Preparar(motor);
    // the customer goes over a limit of 50 with any checkbook
    ChequerasPrueba::Ejecutar(
        QStringLiteral("UPDATE MA_CUENTAS SET Limite_Credito = 50 WHERE Codigo = '%1'").arg(cuenta));
    const bool esCliente =
        !ChequerasPrueba::Columna(
             QStringLiteral("SELECT CODIGO FROM vt_clientes WHERE CODIGO = '%1'").arg(cuenta))
             .isEmpty();
    OperadorGuion op;
    frmV_MV_ZEDRA v;
    v.show();
    v.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&v));
    auto* linea = v.findChild<QLabel*>(QStringLiteral("lblMsn"));
    QVERIFY(linea);
    QCOMPARE(linea->text(), QString());

    // F3, the boxes in tab order, F2: the account, the total and the save all check the credit
    pulsar(Qt::Key_F3);
    for (const QString& t :
         {QStringLiteral("7"), cuenta, QStringLiteral("25"), QStringLiteral("100"), QStringLiteral("501")})
        teclear(t);
    pulsar(Qt::Key_F2);
    QCOMPARE(ChequerasPrueba::Columna(QStringLiteral("SELECT IDBONO FROM V_MV_ZEDRA")), QStringList{"7"});
    QCOMPARE(avisosDeCredito(op), esCliente ? 1 : 0);
    QCOMPARE(op.mostrados.size(), avisosDeCredito(op));
    const QStringList fila =
        ChequerasPrueba::Filas(QStringLiteral("SELECT TC, IDCOMPROBANTE FROM V_MV_ZEDRA"));
    const QStringList partes = fila.value(0).split(u'|');
    const QString comprobante = asiento ? partes.value(0) + u' ' + partes.value(1).mid(0, 4) + u'-' +
                                              partes.value(1).mid(4, 8) + u'-' + partes.value(1).mid(12, 1)
                                        : QString();
    QCOMPARE(asiento, !partes.value(1).isEmpty());
    QCOMPARE(linea->text(), QStringLiteral("Chequera 00000007 grabada, vales 501 a 504") +
                                (asiento ? QStringLiteral(", asiento ") + comprobante : QString()));

    // shown and annulled: the line says so, no box but the question
    op.mostrados.clear();
    v.Campo(E::cIDBONO)->selectAll();
    teclear(QStringLiteral("7"));
    op.respuestas.enqueue(Msg::Yes);
    pulsar(Qt::Key_F10);
    QCOMPARE(op.mostrados.size(), 1);
    QCOMPARE(op.mostrados[0].texto, QStringLiteral("Confirma la baja de este registro?"));
    QCOMPARE(ChequerasPrueba::Columna(QStringLiteral("SELECT ANULADO FROM V_MV_ZEDRA")), QStringList{"1"});
    QCOMPARE(
        linea->text(),
        QStringLiteral("Chequera 00000007 anulada, vales 501 a 504") +
            (asiento ? QStringLiteral(", asiento ") + comprobante + QStringLiteral(" en cero") : QString()));
    v.grab().save(QStringLiteral(CHEQUERAS_CAPTURAS "/chequera_anulada_nota.png"));
}

QTEST_MAIN(TstVentanaNotas)
#include "tst_ventana_notas.moc"
