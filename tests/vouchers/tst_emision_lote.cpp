/*
 * Runs the bulk checkbook issue in two steps: EmisionLote::LeerTexto turns CSV text into an
 * ArchivoLote whose lines carry values keyed by the editor's box numbers, and EmisionLote::Emitir
 * issues those lines and reports each refused line through the alRehusar callback. The reading
 * tests need no database; the issuing tests first call ChequerasPrueba::Preparar for the engine
 * row, then run emitir and read the tables back through ChequerasPrueba. Every issuing test also
 * holds an OperadorGuion and ends by checking it showed nothing, so refusals must reach the
 * callback and never a dialog.
 */
#include "BasePrueba.h"
#include "ChequerasPrueba.h"
#include "EditorChequera.h"
#include "EmisionLote.h"
#include "OperadorGuion.h"

#include <QTest>

// The bulk issue: the CSV file as read (separators, quoting, header), and the issue itself on a
// real database, all or nothing and partial, against what the database holds afterwards.
namespace {

const QString kClub = QStringLiteral("1.1.2.02.0001"); // its checkbooks post an entry
// The account that the optional code CL0001 resolves to in todasBuenas.
const QString kAlmacen = QStringLiteral("1.1.2.01.0001");

struct Rehusada {
    int linea;
    QString mensaje;
    bool operator==(const Rehusada&) const = default;
};

// The lines as "box=value" texts, for comparing a reading with a table of cases.
QStringList comoTexto(const ArchivoLote& a) {
    // The expected rows show that the fields keep the file's column order, not the box order:
    // "Total,CUENTA,unitario,desde" gives total, account, unit price, start.
    QStringList r;
    for (const LineaLote& l : a.lineas) {
        QStringList campos;
        for (const auto& [caja, valor] : l.campos)
            campos << QString::number(caja) + u'=' + valor;
        // A line with a read error is shown by its error alone, with no fields, so a case can
        // expect either form.
        r << QString::number(l.linea) + u':' + (l.error.isEmpty() ? campos.join(u'|') : l.error);
    }
    return r;
}

struct Emision {
    ResumenLote resumen;
    QVector<Rehusada> rehusadas;
};

// parcial false is all or nothing, true saves the good lines; a file-level error (bad or missing
// header) aborts the whole run through qFatal, so only texts with a valid header may come here.
Emision emitir(const QString& texto, bool parcial) {
    const ArchivoLote a = EmisionLote::LeerTexto(texto);
    if (!a.error.isEmpty()) qFatal("%s", qPrintable(a.error));
    Emision r;
    EmisionLote lote;
    lote.parcial = parcial;
    // The lambda captures r by reference and is only called during Emitir below, while r is still
    // alive; the refusals arrive in file line order.
    lote.alRehusar = [&](int linea, const QString& m) { r.rehusadas.push_back({linea, m}); };
    r.resumen = lote.Emitir(a.lineas);
    return r;
}

QStringList chequeras() {
    // One "CUENTA|DESDE|HASTA|TOTAL" row per checkbook in IDBONO order, that is, in the order they
    // were saved; the conversion to INT gives whole totals such as 100 instead of engine-specific
    // decimals.
    return ChequerasPrueba::Filas(QStringLiteral(
        "SELECT CUENTA, DESDE, HASTA, CONVERT(INT, TOTAL) AS TOTAL FROM V_MV_ZEDRA ORDER BY IDBONO"));
}

// The table name is pasted into the statement, so only literal names are passed; QList::value(0)
// gives an empty value and so 0 if no row comes back.
int contar(const char* tabla) {
    return ChequerasPrueba::Columna(QStringLiteral("SELECT COUNT(*) AS n FROM ") + QLatin1String(tabla))
        .value(0)
        .toInt();
}

// Two good lines around two bad ones: an unknown account and a total that is no whole number of vouchers.
const QString kMezcla = QStringLiteral("cuenta;unitario;total\n"
                                       "1.1.2.02.0001;10;50\n"
                                       "9.9.9;10;50\n"
                                       "1.1.2.01.0001;25,50;102\n"
                                       "1.1.2.01.0001;10;55\n");

} // namespace

// Each _data slot that calls FilasPorMotor gives one row per engine with the "motor" column that
// its test fetches.
class TstEmisionLote : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lectura_data();
    void lectura();
    void encabezado_data();
    void encabezado();
    void todasBuenas_data() { BasePrueba::FilasPorMotor(); }
    void todasBuenas();
    void todoONada_data() { BasePrueba::FilasPorMotor(); }
    void todoONada();
    void parcial_data() { BasePrueba::FilasPorMotor(); }
    void parcial();
    void rangosDelArchivo_data() { BasePrueba::FilasPorMotor(); }
    void rangosDelArchivo();
    void cleanupTestCase() { BasePrueba::Limpiar(); }
};

void TstEmisionLote::lectura_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("lineas");
    const QString c = QString::number(EditorChequera::cCUENTA),
                  u = QString::number(EditorChequera::cUNITARIO), t = QString::number(EditorChequera::cTOTAL),
                  d = QString::number(EditorChequera::cDESDE),
                  f = QString::number(EditorChequera::cFECHACARGA);
    // The decimal comma stays as text ("12,50"); turning it into a number is left to the editor.
    QTest::newRow("punto y coma, coma decimal") << "cuenta;unitario;total\nA;12,50;25\n"
                                                << QStringList{"2:" + c + "=A|" + u + "=12,50|" + t + "=25"};
    QTest::newRow("comas, columnas en otro orden y en mayúsculas")
        << "Total,CUENTA,unitario,desde\r\n25,A,12.5,100\r\n"
        << QStringList{"2:" + t + "=25|" + c + "=A|" + u + "=12.5|" + d + "=100"};
    // Inside quotes a comma belongs to the value and a doubled quote becomes one quote; the spaces
    // around " 01/06/2026 " are trimmed.
    QTest::newRow("campos entre comillas")
        << "cuenta,unitario,total,fecha\n\"A,1\",\"1\"\"0\",30,\" 01/06/2026 \"\n"
        << QStringList{"2:" + c + "=A,1|" + u + "=1\"0|" + t + "=30|" + f + "=01/06/2026"};
    // Line numbers count physical lines, so the record after the quoted break is numbered 4, not
    // 3.
    QTest::newRow("un salto de línea entre comillas cuenta para la línea que sigue")
        << "cuenta;unitario;total\n\"A\nB\";1;2\nC;1;2\n"
        << QStringList{"2:" + c + "=A\nB|" + u + "=1|" + t + "=2", "4:" + c + "=C|" + u + "=1|" + t + "=2"};
    QTest::newRow("BOM, líneas en blanco y un opcional vacío")
        << QString(QChar(0xFEFF)) + "cuenta;unitario;total;desde\n\nA;1;2;\n\n"
        << QStringList{"3:" + c + "=A|" + u + "=1|" + t + "=2"};
    // An empty required value is kept as an empty field rather than refused here.
    QTest::newRow("obligatorio vacío: lo rehúsa el editor")
        << "cuenta;unitario;total\n;1;2\n"
        << QStringList{"2:" + c + "=|" + u + "=1|" + t + "=2"};
    // A wrong field count is an error of that line only, not of the file, so the other lines are
    // still read.
    QTest::newRow("campos de más o de menos")
        << "cuenta;unitario;total\nA;1\nA;1;2;3\n"
        << QStringList{"2:tiene 2 campos y el encabezado 3.", "3:tiene 4 campos y el encabezado 3."};
    QTest::newRow("sólo el encabezado") << "cuenta;unitario;total\n" << QStringList{};
}

// None of these rows may produce a file-level error.
void TstEmisionLote::lectura() {
    QFETCH(QString, texto);
    QFETCH(QStringList, lineas);
    const ArchivoLote a = EmisionLote::LeerTexto(texto);
    QCOMPARE(a.error, QString());
    QCOMPARE(comoTexto(a), lineas);
}

// Header problems are file-level: the error is set and no line is returned at all.
void TstEmisionLote::encabezado_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("error");
    QTest::newRow("vacío") << ""
                           << "El archivo está vacío: falta el encabezado cuenta;unitario;total.";
    QTest::newRow("columna desconocida")
        << "cuenta;unitario;total;numero\n"
        << "Encabezado: columna desconocida \"numero\" (cuenta, unitario, total, desde, fecha, dias, debito, "
           "credito).";
    QTest::newRow("falta el total") << "cuenta,unitario\nA,1\n"
                                    << "Encabezado: falta la columna total.";
    // Column names are matched without case, so "Cuenta" counts as a second cuenta.
    QTest::newRow("repetida") << "cuenta;unitario;total;Cuenta\n"
                              << "Encabezado: la columna cuenta está repetida.";
    // a data line where the header should be
    QTest::newRow("sin encabezado")
        << "1.1.2.02.0001;10;50\n"
        << "Encabezado: columna desconocida \"1.1.2.02.0001\" (cuenta, unitario, total, "
           "desde, fecha, dias, debito, credito).";
}

void TstEmisionLote::encabezado() {
    QFETCH(QString, texto);
    QFETCH(QString, error);
    const ArchivoLote a = EmisionLote::LeerTexto(texto);
    QCOMPARE(a.error, error);
    QVERIFY(a.lineas.isEmpty());
}

void TstEmisionLote::todasBuenas() {
    QFETCH(QString, motor);
    OperadorGuion op;
    ChequerasPrueba::Preparar(motor);
    // This leaves checkbook 1000-1003, so the file's ranges continue from 1004.
    QCOMPARE(ChequerasPrueba::Emitir(1, 4, 1000), QString()); // one already there: the file follows it
    const Emision e = emitir(QStringLiteral("cuenta,unitario,total\n"
                                            "1.1.2.02.0001,10,50\n"
                                            "CL0001,\"2,5\",10\n"
                                            "1.1.2.02.0001,100,100\n"),
                             false);
    QCOMPARE(e.rehusadas, QVector<Rehusada>{});
    QCOMPARE(e.resumen.grabadas, 3);
    QCOMPARE(e.resumen.rehusadas, 0);
    // 50/10 gives 5 vouchers (1004-1008), 10/2.5 gives 4 (1009-1012) and 100/100 gives 1 (1013),
    // 10 in all; the values add up to 50+10+100 = 160; "2,5" is quoted because the comma is the
    // separator.
    QCOMPARE(e.resumen.vales, 5 + 4 + 1);
    QCOMPARE(e.resumen.valor, Moneda::DesdeEntero(160));
    // ranges one after another, the optional code read as its account
    QCOMPARE(chequeras(), (QStringList{"1.1.2.01.0002|1000|1003|100", kClub + "|1004|1008|50",
                                       kAlmacen + "|1009|1012|10", kClub + "|1013|1013|100"}));
    QCOMPARE(contar("V_MV_ZEDRA_DETALLE"), 4 + 10);
    // the club's two checkbooks posted their two-line entries
    QCOMPARE(contar("MV_ASIENTOS"), 4);
    QVERIFY(op.mostrados.isEmpty());
}

void TstEmisionLote::todoONada() {
    QFETCH(QString, motor);
    OperadorGuion op;
    ChequerasPrueba::Preparar(motor);
    const Emision e = emitir(kMezcla, false);
    QCOMPARE(e.rehusadas, (QVector<Rehusada>{
                              {3, "La cuenta ingresada es inexistente."},
                              {5, "La División entre total y unitario no es entera 55 / 10 = 5.5"},
                          }));
    QCOMPARE(e.resumen.grabadas, 0);
    QCOMPARE(e.resumen.rehusadas, 2);
    // nothing saved, nothing numbered
    QCOMPARE(contar("V_MV_ZEDRA"), 0);
    QCOMPARE(contar("V_MV_ZEDRA_DETALLE"), 0);
    QCOMPARE(contar("MV_ASIENTOS"), 0);
    // MAX over the BONO rows, so a counter advanced by either good line would show here as a
    // non-zero number.
    QCOMPARE(ChequerasPrueba::Columna(
                 QStringLiteral("SELECT MAX(X_ULTIMO_NRO) AS n FROM V_TA_CPTE WHERE CODIGO = 'BONO'")),
             QStringList{"0"});
    QVERIFY(op.mostrados.isEmpty());
}

void TstEmisionLote::parcial() {
    QFETCH(QString, motor);
    OperadorGuion op;
    ChequerasPrueba::Preparar(motor);
    const Emision e = emitir(kMezcla, true);
    QCOMPARE(e.rehusadas.size(), 2);
    // Only the line of the second refusal is checked, not its message.
    QCOMPARE(e.rehusadas[0], (Rehusada{3, "La cuenta ingresada es inexistente."}));
    QCOMPARE(e.rehusadas[1].linea, 5);
    QCOMPARE(e.resumen.grabadas, 2);
    QCOMPARE(e.resumen.vales, 5 + 4);
    QCOMPARE(e.resumen.valor, Moneda::DesdeEntero(152));
    // On an empty database the ranges start at 1: 50/10 gives 1-5 and 102/25.50 gives 4 vouchers,
    // 6-9; the value is 50+102 = 152.
    QCOMPARE(chequeras(), (QStringList{kClub + "|1|5|50", kAlmacen + "|6|9|102"}));
    QVERIFY(op.mostrados.isEmpty());
}

// A range the file fixes is checked against the ranges the earlier lines take, before anything is saved.
void TstEmisionLote::rangosDelArchivo() {
    QFETCH(QString, motor);
    OperadorGuion op;
    ChequerasPrueba::Preparar(motor);
    const Emision e = emitir(QStringLiteral("cuenta;unitario;total;desde\n"
                                            "1.1.2.02.0001;10;100;\n"
                                            "1.1.2.02.0001;10;30;8\n"
                                            "1.1.2.02.0001;10;30;500\n"
                                            "1.1.2.02.0001;abc;30;\n"),
                             false);
    QCOMPARE(e.rehusadas, (QVector<Rehusada>{{3, "El rango de numeración se superpone con el de la línea 2."},
                                             {5, "El Precio Unitario debe ser un número."}}));
    QCOMPARE(contar("V_MV_ZEDRA"), 0);

    // without the bad lines: the proposal goes on after the highest range, past the one the file fixed
    const Emision bien = emitir(QStringLiteral("cuenta;unitario;total;desde\n"
                                               "1.1.2.02.0001;10;100;\n"
                                               "1.1.2.02.0001;10;30;500\n"
                                               "1.1.2.02.0001;10;20;\n"),
                                false);
    QCOMPARE(bien.rehusadas, QVector<Rehusada>{});
    // Here 100/10 gives 1-10, the fixed 500 with 30/10 gives 500-502, and the proposal for 20/10
    // starts after 502, giving 503-504.
    QCOMPARE(chequeras(), (QStringList{kClub + "|1|10|100", kClub + "|500|502|30", kClub + "|503|504|20"}));
    QVERIFY(op.mostrados.isEmpty());
}

QTEST_GUILESS_MAIN(TstEmisionLote)
#include "tst_emision_lote.moc"
