/*
 * Checks the outstanding-vouchers report that Pendientes::Calcular builds from the database
 * against FixturaVales::Calcular and FixturaVales::Saldo, which work the same rows out by hand,
 * for each row total, the report total and the ledger reconciliation. The two figuras overloads
 * print both sides in one format, so a mismatch shows all seven groups at once. Other slots check
 * CuentaCliente's account lookup, the cell layout that Pendientes::Filas and TextoCelda give the
 * windows, and the grid rows that EscribirGrilla writes. Each database test prepares the engine,
 * writes the fixture, and ends by checking that nothing was shown to the user.
 */
#include "BasePrueba.h"
#include "ChequerasPrueba.h"
#include "DB_Dll.h"
#include "FixturaVales.h"
#include "OperadorGuion.h"
#include "Pendientes.h"

#include <QTest>

// The outstanding-vouchers report on a real database: every case of the fixture against figures
// worked out in the test from the same rows, at several dates and with the account filter.
namespace {

// Seven groups in a fixed order, each as "count/value" with the value in ten-thousandths, joined
// by spaces.
QString figuras(const FilaPendientes& f) {
    QStringList t;
    for (const ValesYValor* g :
         {&f.emitidos, &f.anulados, &f.recibidos, &f.pendientes, &f.vencidos, &f.porVencer, &f.posteriores})
        t << QString::number(g->cantidad) + u'/' + QString::number(g->valor.diezmilesimos());
    return t.join(u' ');
}

QString figuras(const FixturaVales::Esperado& e) {
    // The same seven pairs in the same order as the report side, so the strings match only if
    // every count and value matches.
    const std::pair<qint64, qint64> g[] = {{e.emitidos, e.vEmitidos},      {e.anulados, e.vAnulados},
                                           {e.recibidos, e.vRecibidos},    {e.pendientes, e.vPendientes},
                                           {e.vencidos, e.vVencidos},      {e.porVencer, e.vPorVencer},
                                           {e.posteriores, e.vPosteriores}};
    QStringList t;
    for (const auto& [n, v] : g)
        t << QString::number(n) + u'/' + QString::number(v);
    return t.join(u' ');
}

} // namespace

class TstPendientes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void figuras_data();
    void figuras();
    void cuentas_data() { BasePrueba::FilasPorMotor(); }
    void cuentas();
    void tabla_data() { BasePrueba::FilasPorMotor(); }
    void tabla();
    void grilla_data() { BasePrueba::FilasPorMotor(); }
    void grilla();
    void cleanupTestCase() { BasePrueba::Limpiar(); }
};

// Builds the motor column itself rather than calling FilasPorMotor, because each engine also gets
// six date and account cases.
void TstPendientes::figuras_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QDate>("fecha");
    QTest::addColumn<QString>("cuenta");
    for (const QString& m : BasePrueba::Motores()) {
        const auto fila = [&](const char* nombre, const QDate& f, const QString& c) {
            QTest::newRow(qPrintable(m + u' ' + QLatin1String(nombre))) << m << f << c;
        };
        fila("al 15/06", FixturaVales::kFecha, QString());
        fila("al 15/06 el club", FixturaVales::kFecha, FixturaVales::kClub);
        fila("al 15/06 el almacen", FixturaVales::kFecha, FixturaVales::kAlmacen);
        // a day before: the checkbook loaded on the 15th and the 10th's reception are not there yet
        fila("al 14/06", FixturaVales::kFecha.addDays(-1), QString());
        // later: the reception of the 20th, the checkbook of the 16th and the ledger line of the 20th
        fila("al 30/06", QDate(2026, 6, 30), QString());
        fila("antes de todo", QDate(2025, 12, 31), QString());
    }
}

void TstPendientes::figuras() {
    QFETCH(QString, motor);
    QFETCH(QDate, fecha);
    QFETCH(QString, cuenta);
    OperadorGuion op;
    ChequerasPrueba::Preparar(motor);
    FixturaVales::Escribir();

    const InformePendientes informe = Pendientes::Calcular(ConexionPrincipal(), fecha, cuenta);
    const QMap<QString, FixturaVales::Esperado> esperado = FixturaVales::Calcular(fecha, cuenta);
    QCOMPARE(informe.fecha, fecha);
    QStringList cuentas;
    for (const FilaPendientes& f : informe.filas)
        cuentas << f.cuenta;
    // QMap keys come back sorted, so the report's rows must appear in ascending account order and
    // with no account missing or extra.
    QCOMPARE(cuentas, esperado.keys());
    FixturaVales::Esperado total;
    for (const FilaPendientes& f : informe.filas) {
        QCOMPARE(::figuras(f), ::figuras(esperado[f.cuenta]));
        const FixturaVales::Esperado& e = esperado[f.cuenta];
        // Adds all fourteen expected fields of each row, so the report's total line must equal the
        // sum of its own rows.
        for (auto [a, b] : {std::pair{&total.emitidos, e.emitidos},
                            {&total.anulados, e.anulados},
                            {&total.recibidos, e.recibidos},
                            {&total.pendientes, e.pendientes},
                            {&total.vencidos, e.vencidos},
                            {&total.porVencer, e.porVencer},
                            {&total.posteriores, e.posteriores},
                            {&total.vEmitidos, e.vEmitidos},
                            {&total.vAnulados, e.vAnulados},
                            {&total.vRecibidos, e.vRecibidos},
                            {&total.vPendientes, e.vPendientes},
                            {&total.vVencidos, e.vVencidos},
                            {&total.vPorVencer, e.vPorVencer},
                            {&total.vPosteriores, e.vPosteriores}})
            *a += b;
    }
    QCOMPARE(::figuras(informe.total), ::figuras(total));

    // the reconciliation: the ledger's credit balance beside the outstanding value
    const ConciliacionPendientes& k = informe.conciliacion;
    QCOMPARE(k.cuentaContable, FixturaVales::kAcreditar);
    QCOMPARE(k.saldoContable.diezmilesimos(), FixturaVales::Saldo(fecha, cuenta));
    QCOMPARE(k.pendiente.diezmilesimos(), total.vPendientes);
    // The difference is checked as the ledger balance minus the outstanding value, the same
    // subtraction done by hand.
    QCOMPARE(k.diferencia().diezmilesimos(), FixturaVales::Saldo(fecha, cuenta) - total.vPendientes);
    QVERIFY(op.mostrados.isEmpty());
}

void TstPendientes::cuentas() {
    QFETCH(QString, motor);
    OperadorGuion op;
    ChequerasPrueba::Preparar(motor);
    DB_Dll& c = ConexionPrincipal();
    // The lookup takes the account itself or its optional code, trimmed (" CB0001 " gives the
    // club); an unknown code or blanks give nullopt.
    QCOMPARE(Pendientes::CuentaCliente(c, FixturaVales::kClub), std::optional(FixturaVales::kClub));
    QCOMPARE(Pendientes::CuentaCliente(c, QStringLiteral(" CB0001 ")), std::optional(FixturaVales::kClub));
    QCOMPARE(Pendientes::CuentaCliente(c, QStringLiteral("9.9.9")), std::nullopt);
    // a quote is part of the code looked for, never of the statement
    QCOMPARE(Pendientes::CuentaCliente(c, QStringLiteral("x' OR '1'='1")), std::nullopt);
    QCOMPARE(Pendientes::CuentaCliente(c, QStringLiteral("  ")), std::nullopt);

    // an account without checkbooks: no rows, a zero total, and the whole ledger is not its own
    FixturaVales::Escribir();
    const InformePendientes vacio =
        Pendientes::Calcular(c, FixturaVales::kFecha, QStringLiteral("1.1.2.02.0002"));
    QVERIFY(vacio.filas.isEmpty());
    QCOMPARE(vacio.total.emitidos.cantidad, 0);
    // A default Moneda, that is, zero rather than the balance of every account.
    QCOMPARE(vacio.conciliacion.saldoContable, Moneda());
    QVERIFY(op.mostrados.isEmpty());
}

void TstPendientes::tabla() {
    QFETCH(QString, motor);
    OperadorGuion op;
    ChequerasPrueba::Preparar(motor);
    FixturaVales::Escribir();
    const InformePendientes informe = Pendientes::Calcular(ConexionPrincipal(), FixturaVales::kFecha);
    const QVector<QVector<CeldaPendientes>> filas = Pendientes::Filas(informe);
    const QStringList columnas = Pendientes::Columnas();
    // One row per account, then the total row and the reconciliation row, each as wide as the
    // column list.
    QCOMPARE(filas.size(), informe.filas.size() + 2);
    for (const auto& f : filas)
        QCOMPARE(f.size(), columnas.size());
    // the club's line, the total line and the reconciliation line as the windows show them
    QCOMPARE(Pendientes::TextoCelda(filas[1][0]), FixturaVales::kClub);
    QCOMPARE(Pendientes::TextoCelda(filas[1][1]), QStringLiteral("CLUB ATLETICO RIVADAVIA"));
    const auto& total = filas[filas.size() - 2];
    QCOMPARE(Pendientes::TextoCelda(total[0]), QStringLiteral("TOTAL"));
    QCOMPARE(Pendientes::TextoCelda(total[1]), QStringLiteral("Total al 15/06/2026"));
    // Column 9 holds the outstanding value, printed with two decimals; the total row leaves column
    // 16 empty.
    QCOMPARE(Pendientes::TextoCelda(total[9]), informe.total.pendientes.valor.texto(2));
    QCOMPARE(total[16].tipo, CeldaPendientes::Tipo::Vacia);
    const auto& conciliacion = filas.last();
    QCOMPARE(Pendientes::TextoCelda(conciliacion[0]), FixturaVales::kAcreditar);
    QCOMPARE(conciliacion[9].importe, informe.total.pendientes.valor);
    QCOMPARE(conciliacion[16].importe.diezmilesimos(), FixturaVales::Saldo(FixturaVales::kFecha));
    // In the reconciliation row column 16 is the ledger balance and column 17 the difference 16 −
    // 9, held as amounts rather than text.
    QCOMPARE(conciliacion[17].importe, conciliacion[16].importe - conciliacion[9].importe);
    QCOMPARE(conciliacion[2].tipo, CeldaPendientes::Tipo::Vacia);
}

// The rows the window's grid reads: the report's accounts with their figures, through the grid's
// statement on the engine; a second report replaces the first one's rows.
void TstPendientes::grilla() {
    QFETCH(QString, motor);
    OperadorGuion op;
    ChequerasPrueba::Preparar(motor);
    FixturaVales::Escribir();
    DB_Dll& c = ConexionPrincipal();
    // The second pass uses the club filter; its expected rows come only from its own report, so
    // rows left over from the first pass would fail.
    for (const QString& cuenta : {QString(), FixturaVales::kClub}) {
        const InformePendientes informe = Pendientes::Calcular(c, FixturaVales::kFecha, cuenta);
        const QString sentencia = Pendientes::EscribirGrilla(c, informe);
        QVERIFY(sentencia.contains(u'[' + Pendientes::Columnas()[9] + u']'));
        QStringList esperadas;
        // Only the account rows are written to the grid, not the total and reconciliation rows;
        // the first 16 cells are the account, the name and the seven count/value pairs.
        for (const QVector<CeldaPendientes>& f : Pendientes::Filas(informe).mid(0, informe.filas.size())) {
            QStringList t;
            for (int k = 0; k < 16; ++k)
                t << (f[k].tipo == CeldaPendientes::Tipo::Importe
                          ? QString::number(f[k].importe.diezmilesimos())
                          : Pendientes::TextoCelda(f[k]));
            esperadas << t.join(u'|');
        }
        QStringList leidas;
        for (const QString& fila : ChequerasPrueba::Filas(sentencia)) {
            QStringList t = fila.split(u'|');
            // the amounts as the engine returns them, in ten-thousandths to compare them exactly
            for (int k = 3; k < t.size(); k += 2)
                t[k] = QString::number(Moneda::Leer(t[k])->diezmilesimos());
            leidas << t.join(u'|');
        }
        QCOMPARE(leidas, esperadas);
    }
    QVERIFY(op.mostrados.isEmpty());
}

QTEST_GUILESS_MAIN(TstPendientes)
#include "tst_pendientes.moc"
