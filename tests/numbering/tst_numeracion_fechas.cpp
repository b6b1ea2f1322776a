/*
 * Tests the numbering module's date rules once for each engine that BasePrueba::Motores() lists.
 * They check whether a date falls inside the operating window set by FECHAOPERDESDE and
 * FECHAOPERHASTA, and which warnings that shows. They also check how a text date maps to a fiscal
 * period in MV_EJERCICIOS, that a non-date text is refused, and that the server date follows the
 * program's clock. Each test calls Preparar for its engine first. It then creates an
 * OperadorGuion, whose mostrados list collects the dialogs shown so they can be compared.
 * initTestCase fixes the clock before any test runs.
 */
#include "BaseNumeracion.h"
#include "BasePrueba.h"
#include "DB_Dll.h"
#include "FechasOperativas.h"
#include "OperadorGuion.h"
#include "Recordset.h"
#include "Reloj.h"
#include "Sesion.h"

#include <QTemporaryDir>
#include <QTest>

using namespace BaseNumeracion;

// The operating window of the settings, the fiscal period of a date and the server's clock.
class TstNumeracionFechas : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void ventanaOperativa_data();
    void ventanaOperativa();
    void periodo_data();
    void periodo();
    void periodoDeTextoQueNoEsFecha_data() { BasePrueba::FilasPorMotor(); }
    void periodoDeTextoQueNoEsFecha();
    void fechaDelServidor_data() { BasePrueba::FilasPorMotor(); }
    void fechaDelServidor();
    void cleanupTestCase() { BasePrueba::Limpiar(); }

private:
    QTemporaryDir temporal_;
};

void TstNumeracionFechas::initTestCase() {
    // Temporary files made during the run go into the test's own directory.
    qputenv("TMPDIR", temporal_.path().toUtf8());
    // Error-log writes also go into the temporary directory.
    ConexionPrincipal().setArchivoErrores(temporal_.filePath(QStringLiteral("VLERR.LOG")));
    // Date-dependent code sees 15/07/2024 09:41:03; fechaDelServidor releases this clock and fixes
    // it again.
    Reloj::Fijar(QDateTime(QDate(2024, 7, 15), QTime(9, 41, 3)));
}

namespace {
// These are the exact warning texts expected when a window setting is missing or is not a date.
const QString kDesde = QStringLiteral("Verifique la configuración FECHA DESDE en Fechas Operativas Posibles");
const QString kHasta = QStringLiteral("Verifique la configuración FECHA HASTA en Fechas Operativas Posibles");
} // namespace

void TstNumeracionFechas::ventanaOperativa_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QVariant>("desde");
    QTest::addColumn<QVariant>("hasta");
    QTest::addColumn<QDateTime>("fecha");
    QTest::addColumn<bool>("valida");
    QTest::addColumn<QStringList>("avisos");
    // The settings are stored as dd/MM/yyyy text.
    const QVariant marzo1 = QStringLiteral("01/03/2024"), marzo31 = QStringLiteral("31/03/2024");
    // The time is midnight unless h is given, so dia(31, 3, 2024, 10) is 31/03/2024 10:00.
    auto dia = [](int d, int m, int a, int h = 0) { return QDateTime(QDate(a, m, d), QTime(h, 0)); };
    for (const QString& m : BasePrueba::Motores()) {
        Fila(m, "last day inside") << m << marzo1 << marzo31 << dia(31, 3, 2024) << true << QStringList();
        Fila(m, "first day inside") << m << marzo1 << marzo31 << dia(1, 3, 2024) << true << QStringList();
        Fila(m, "day after outside") << m << marzo1 << marzo31 << dia(1, 4, 2024) << false << QStringList();
        Fila(m, "day before outside") << m << marzo1 << marzo31 << dia(29, 2, 2024) << false << QStringList();
        // The upper bound behaves as 31/03/2024 00:00, so 10:00 that day is already past it.
        Fila(m, "time on the last day counts")
            << m << marzo1 << marzo31 << dia(31, 3, 2024, 10) << false << QStringList();
        // A missing upper bound shows the HASTA warning and refuses every date.
        Fila(m, "no last day refuses")
            << m << marzo1 << QVariant() << dia(15, 3, 2024) << false << QStringList{kHasta};
        Fila(m, "last day not a date") << m << marzo1 << QVariant(QStringLiteral("fin de mes"))
                                       << dia(15, 3, 2024) << false << QStringList{kHasta};
        // A blank lower bound warns but still validates, because no lower limit applies; even
        // 02/01/1900 passes.
        Fila(m, "no first day: no lower bound") << m << QVariant(QStringLiteral(" ")) << marzo31
                                                << dia(2, 1, 1900) << true << QStringList{kDesde};
        // Both warnings appear in order, DESDE then HASTA, and the date is refused.
        Fila(m, "neither") << m << QVariant() << QVariant() << dia(15, 3, 2024) << false
                           << QStringList{kDesde, kHasta};
    }
}

void TstNumeracionFechas::ventanaOperativa() {
    QFETCH(QString, motor);
    QFETCH(QVariant, desde);
    QFETCH(QVariant, hasta);
    QFETCH(QDateTime, fecha);
    QFETCH(bool, valida);
    QFETCH(QStringList, avisos);
    Preparar(motor);
    Ajuste(QStringLiteral("FECHAOPERDESDE"), desde);
    Ajuste(QStringLiteral("FECHAOPERHASTA"), hasta);
    OperadorGuion operador;
    QCOMPARE(ValidaFechaOperativa(fecha), valida);
    QStringList mostrados;
    // Every dialog must be a critical "AVISO AL OPERADOR". Their texts are compared in order, so
    // an empty avisos means no dialog was shown.
    for (const auto& d : operador.mostrados) {
        QCOMPARE(d.titulo, QStringLiteral("AVISO AL OPERADOR"));
        QCOMPARE(d.estilo, Msg::Critical);
        mostrados << d.texto;
    }
    QCOMPARE(mostrados, avisos);
}

void TstNumeracionFechas::periodo_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QString>("fecha");
    QTest::addColumn<int>("periodo");
    for (const QString& m : BasePrueba::Motores()) {
        Fila(m, "inside") << m << QStringLiteral("15/07/2024") << 2024;
        Fila(m, "first day") << m << QStringLiteral("01/01/2024") << 2024;
        Fila(m, "last day") << m << QStringLiteral("31/12/2023") << 2023;
        Fila(m, "day and month not swapped") << m << QStringLiteral("05/01/2024") << 2024;
        // A time part does not move the last day of 2023 into the next period, unlike in the
        // operating window.
        Fila(m, "with a time") << m << QStringLiteral("31/12/2023 18:30") << 2023;
        // No row covers 2030, so the result is 0 with no dialog.
        Fila(m, "no period") << m << QStringLiteral("15/07/2030") << 0;
    }
}

void TstNumeracionFechas::periodo() {
    QFETCH(QString, motor);
    QFETCH(QString, fecha);
    QFETCH(int, periodo);
    Preparar(motor);
    // Two back-to-back calendar-year periods, 2023 and 2024, are stored with dd/MM/yyyy text
    // bounds.
    EjecutarTodas({QStringLiteral("INSERT INTO MV_EJERCICIOS (Periodo, [FECHA DESDE], [FECHA HASTA]) VALUES "
                                  "(2023, '01/01/2023', '31/12/2023')"),
                   QStringLiteral("INSERT INTO MV_EJERCICIOS (Periodo, [FECHA DESDE], [FECHA HASTA]) VALUES "
                                  "(2024, '01/01/2024', '31/12/2024')")});
    OperadorGuion operador;
    QCOMPARE(int(ObtienePeriodo(fecha)), periodo);
    // A lookup, even one that finds no period, shows nothing to the operator.
    QVERIFY(operador.mostrados.isEmpty());
}

// The text becomes part of the statement, so a text that is no date is refused before
// it is sent, and the failure reaches the caller.
void TstNumeracionFechas::periodoDeTextoQueNoEsFecha() {
    QFETCH(QString, motor);
    Preparar(motor);
    OperadorGuion operador;
    try {
        // The quote must raise ErrorVB numbered TipoIncompatible; if the call returns normally,
        // QFAIL fails the row.
        ObtienePeriodo(QStringLiteral("01/01/2024' OR '1'='1"));
        QFAIL("sin error");
    } catch (const ErrorVB& e) {
        QCOMPARE(e.Number, NumerosError::TipoIncompatible);
    }
    QVERIFY(operador.mostrados.isEmpty());
}

// The server answers, without fractions of a second, through the program's clock: fixing the
// clock moves the answer by as much. The session works with the day's date and the last
// operating day is valid, so only a missing answer would give that day.
void TstNumeracionFechas::fechaDelServidor() {
    QFETCH(QString, motor);
    Preparar(motor);
    // The upper bound is set to 2030 so that the fixed day, 2024, is inside the window.
    Ajuste(QStringLiteral("FECHAOPERHASTA"), QStringLiteral("31/12/2030"));
    SesionActual().UsaFechaDelDia = true;
    OperadorGuion operador;
    // The real clock is needed to compare against the server's own getDate().
    Reloj::Liberar();
    Recordset rs;
    QString s = QStringLiteral("select  getDate() as fecha");
    ConexionPrincipal().AbrirRecordset(s, rs);
    // Some engines return a date-time and others return text; for text, the first 19 characters
    // (date and time to the second) are parsed as ISO.
    const QDateTime servidor = rs.Valor(0).toDateTime().isValid()
                                   ? rs.Valor(0).toDateTime()
                                   : QDateTime::fromString(rs.Valor(0).toString().left(19), Qt::ISODate);
    const QDateTime libre = FechaServidor();
    const QDateTime fijo(QDate(2024, 7, 15), QTime(9, 41, 3));
    Reloj::Fijar(fijo);
    // desfase is the gap from the real now to the fixed time, which is how far FechaServidor
    // should jump once the clock is fixed.
    const qint64 desfase = QDateTime::currentDateTime().secsTo(fijo);
    const QDateTime fijada = FechaServidor();
    // The flag is reset before the checks, because a failing QVERIFY returns early and would leave
    // it set.
    SesionActual().UsaFechaDelDia = false;
    // A 2-second tolerance covers the time between the query and the call.
    QVERIFY2(qAbs(libre.secsTo(servidor)) <= 2, qPrintable(libre.toString(Qt::ISODate)));
    QCOMPARE(libre.time().msec(), 0);
    QVERIFY2(qAbs(libre.secsTo(fijada) - desfase) <= 2, qPrintable(fijada.toString(Qt::ISODate)));
    QCOMPARE(fijada.time().msec(), 0);
    QVERIFY(operador.mostrados.isEmpty());
}

QTEST_GUILESS_MAIN(TstNumeracionFechas)
#include "tst_numeracion_fechas.moc"
