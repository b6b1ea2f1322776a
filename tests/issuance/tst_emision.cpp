/*
 * Checks the checkbook editor on every database engine, plus the pure calculation of a voucher
 * range. Each scenario first rebuilds the database through preparar and creates an OperadorGuion.
 * It then drives an EditorChequera the way a window would: Cargar, NUEVO, typing into boxes with
 * Texto followed by CampoValida, then GRABAR or BORRAR. Assertions read the messages the operator
 * object recorded in mostrados and the rows that columna returns, with fields joined by '|'. Data
 * functions add one row per engine, either by looping BasePrueba::Motores or through
 * FilasPorMotor, so each case runs on each engine.
 */
#include "BasePrueba.h"
#include "ChequerasPrueba.h"
#include "Configuracion.h"
#include "CreadorBase.h"
#include "DB_Dll.h"
#include "EditorChequera.h"
#include "ErroresNativos.h"
#include "OperadorGuion.h"
#include "RangoVales.h"
#include "Recordset.h"
#include "ScriptTransaccional.h"
#include "Sesion.h"

#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTest>

// The checkbook editor as the edit window and the command line drive it: issuing with and
// without an accounting entry, each refusal, annulment with and without the right.
namespace {
// Amounts as the engines return them ("100", "100.00", "100.0000") compared in one form.
QString sinDecimales(const QString& t) {
    // Each field is normalised on its own, so a row such as "100.00|25.0000" becomes "100|25" and
    // no field is merged with the next.
    QStringList campos = t.split(u'|');
    // Only a whole number followed by a dot and nothing but zeros matches, so "10.50" and "2.5"
    // stay as they are and a leading minus is kept; the static regex is compiled once.
    static const QRegularExpression entero(QStringLiteral("^(-?\\d+)\\.0+$"));
    for (QString& c : campos)
        c.replace(entero, QStringLiteral("\\1"));
    return campos.join(u'|');
}
} // namespace

// Each slot that has a matching _data slot runs once per data row; the static helpers below are
// shared by all of them and keep no state between rows.
class TstEmision : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rango_data();
    void rango();
    void emitir_data();
    void emitir();
    void rehusos_data();
    void rehusos();
    // FilasPorMotor supplies the motor column that anular reads with QFETCH, one row per engine.
    void anular_data() { BasePrueba::FilasPorMotor(); }
    void anular();
    void credito_data();
    void credito();
    void sinDerecho_data() { BasePrueba::FilasPorMotor(); }
    void sinDerecho();
    void maximoVales_data();
    void maximoVales();
    void unitarioCero_data() { BasePrueba::FilasPorMotor(); }
    void unitarioCero();
    void propuestas_data();
    void propuestas();
    void grabarPorPartes_data() { BasePrueba::FilasPorMotor(); }
    void grabarPorPartes();
    void tiempoAgotado_data() { BasePrueba::FilasPorMotor(); }
    void tiempoAgotado();
    // Runs once after every slot and row has finished.
    void cleanupTestCase() { BasePrueba::Limpiar(); }

private:
    // The default user is the one stored in the USUARIO column of the expected rows; sinDerecho
    // passes another user to check the annulment right.
    static void preparar(const QString& motor, const QString& usuario = QStringLiteral("ANA"));
    static void ejecutar(const QString& sentencia);
    // Returns one string per result row with its fields joined by '|', which is the form every
    // expected list in this file uses.
    static QStringList columna(const QString& sentencia);
    // NUEVO, the number confirmed, the customer, unit value, total and first voucher, then GRABAR.
    static bool emitirChequera(EditorChequera& e, const QString& numero, const QString& cuenta,
                               int desde = 501, const QString& unitario = QStringLiteral("25"),
                               const QString& total = QStringLiteral("100"));
};

// Thin forwarder, so each slot resets its database the same way.
void TstEmision::preparar(const QString& motor, const QString& usuario) {
    ChequerasPrueba::Preparar(motor, usuario);
}

void TstEmision::ejecutar(const QString& sentencia) {
    ChequerasPrueba::Ejecutar(sentencia);
}

// Callers compare the result with whole-row strings, so the column order of each SELECT matters.
QStringList TstEmision::columna(const QString& sentencia) {
    return ChequerasPrueba::Filas(sentencia);
}

// Fills the boxes in the same order an operator would, validating each one as it is left, and
// reports whether GRABAR succeeded.
bool TstEmision::emitirChequera(EditorChequera& e, const QString& numero, const QString& cuenta, int desde,
                                const QString& unitario, const QString& total) {
    // Cargar has to come before NUEVO; propuestas shows that Cargar already fills in the proposed
    // number.
    e.Cargar();
    e.Comando(QStringLiteral("NUEVO"));
    // Texto returns a writable reference to the box text, and CampoValida then runs that box's
    // check as if focus had left it.
    e.Texto(EditorChequera::cIDBONO) = numero;
    // A refusal on the number box is not checked at this point; it only shows up when GRABAR runs.
    e.CampoValida(EditorChequera::cIDBONO);
    // Desde comes last so the range is built from the unit value and total already validated: 100
    // / 25 gives 4 vouchers, 501 to 504.
    const QPair<int, QString> cajas[] = {{EditorChequera::cCUENTA, cuenta},
                                         {EditorChequera::cUNITARIO, unitario},
                                         {EditorChequera::cTOTAL, total},
                                         {EditorChequera::cDESDE, QString::number(desde)}};
    for (const auto& [caja, texto] : cajas) {
        e.Texto(caja) = texto;
        e.CampoValida(caja);
        // Stops at the first refused box and returns false, leaving the editor in its New state
        // with the refused text in place.
        if (e.lError) return false;
    }
    // GRABAR's result becomes the helper's result; it is false when the save is refused or fails
    // in the database, as in grabarPorPartes and tiempoAgotado.
    return e.Comando(QStringLiteral("GRABAR"));
}

// cantidad and hasta are checked only in rows where entera is true.
void TstEmision::rango_data() {
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("unitario");
    QTest::addColumn<bool>("entera");
    QTest::addColumn<QString>("cantidad");
    QTest::addColumn<qint64>("hasta");
    // 100 / 25 = 4 vouchers, and hasta = 501 + 4 - 1 = 504.
    QTest::newRow("100 / 25") << "100"
                              << "25" << true << "4" << qint64(504);
    // 100 / 30 = 3.33..., so no range is produced.
    QTest::newRow("100 / 30") << "100"
                              << "30" << false << "" << qint64(0);
    // A unit value of 0 is read as 1, so a total of 7 gives 7 vouchers, 501 to 507.
    QTest::newRow("unitario 0 vale 1") << "7"
                                       << "0" << true << "7" << qint64(507);
    // a quotient that only rounds to a whole number would issue vouchers worth another amount than the total
    QTest::newRow("10.004 no es entera") << "10.004"
                                         << "1" << false << "" << qint64(0);
    QTest::newRow("mitad no es entera") << "2.5"
                                        << "1" << false << "" << qint64(0);
    // 10.995 would round to 11, yet it must still be reported as not whole.
    QTest::newRow("10.995 no es entera") << "10.995"
                                         << "1" << false << "" << qint64(0);
    // 100 / 33.3333 is slightly above 3, so it is not whole.
    QTest::newRow("unitario con decimales") << "100"
                                            << "33.3333" << false << "" << qint64(0);
    // Plain double division of 0.3 by 0.1 gives 2.9999999999999996, so this row requires an exact
    // 3 and the range 501 to 503.
    QTest::newRow("decimales exactos") << "0.3"
                                       << "0.1" << true << "3" << qint64(503);
}

// Calls the range calculation directly, with no database, always starting at voucher 501.
void TstEmision::rango() {
    QFETCH(QString, total);
    QFETCH(QString, unitario);
    QFETCH(bool, entera);
    QFETCH(QString, cantidad);
    QFETCH(qint64, hasta);
    const RangoVales r = CalcularRangoVales(*Moneda::Leer(total), *Moneda::Leer(unitario), 501);
    QCOMPARE(r.entera, entera);
    // When the division is not whole, the count and the last voucher have no defined value to
    // compare.
    if (!entera) return;
    QCOMPARE(r.cantidad, cantidad);
    QCOMPARE(r.hasta, hasta);
}

// Three rows per engine: one account that produces an entry, one that does not, and an optional
// code that stands for an account.
void TstEmision::emitir_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QString>("cuenta");
    QTest::addColumn<bool>("asiento");
    for (const QString& m : BasePrueba::Motores()) {
        QTest::newRow(qPrintable(m + QStringLiteral(": con asiento"))) << m << "1.1.2.02.0003" << true;
        QTest::newRow(qPrintable(m + QStringLiteral(": sin asiento"))) << m << "1.1.2.01.0001" << false;
        // the optional code is replaced by the account's code
        QTest::newRow(qPrintable(m + QStringLiteral(": codigo opcional"))) << m << "CL0002" << false;
    }
}

// Issues checkbook 12 for 100 in vouchers of 25 from 501, then checks the header, the four
// vouchers and, when expected, the two-line entry with its counter and control row.
void TstEmision::emitir() {
    QFETCH(QString, motor);
    QFETCH(QString, cuenta);
    QFETCH(bool, asiento);
    preparar(motor);
    OperadorGuion op;
    EditorChequera e;
    // The editor's last message becomes the failure text, so a refused box shows up in the test
    // log.
    QVERIFY2(emitirChequera(e, QStringLiteral("12"), cuenta), qPrintable(e.UltimoMensaje));
    // After a save the editor either clears the last-voucher label or moves on to the next
    // proposed number, padded to eight digits.
    QVERIFY(e.lblHasta.isEmpty() || e.Texto(EditorChequera::cIDBONO) == u"00000013"); // back to browse
    QCOMPARE(e.Barra.NuevoEnabled, true);
    QCOMPARE(e.Barra.GrabarEnabled, false);

    // In the stored row the optional code CL0002 appears as account 1.1.2.01.0002.
    const QString codigo = cuenta == u"CL0002" ? QStringLiteral("1.1.2.01.0002") : cuenta;
    const QStringList fila = columna(QStringLiteral(
        "SELECT IDBONO, IDTIPOBONO, CUENTA, DESDE, HASTA, UNITARIO, TOTAL, DIASVENCIMIENTO, "
        "CUENTADEBITO, CUENTACREDITO, USUARIO, ANULADO, IMPRESO, TC, IDCOMPROBANTE FROM V_MV_ZEDRA"));
    QCOMPARE(fila.size(), 1);
    // Fields in SELECT order: number 12, type 1, account, vouchers 501 to 504, unit 25, total 100,
    // 90 days, debit and credit accounts, user, not annulled, not printed, then TC and
    // IDCOMPROBANTE.
    QString esperada = QStringLiteral("12|1|%1|501|504|25|100|90|1.1.3.01|2.1.3.01|ANA|0|0|").arg(codigo);
    // Without an entry TC and IDCOMPROBANTE are both empty, so the row ends in "0|0||".
    esperada += asiento ? QStringLiteral("BONO|000100000001X") : QStringLiteral("|");
    // sinDecimales lets "25.0000" from one engine match "25" from another.
    QCOMPARE(sinDecimales(fila.front()), esperada);
    // One detail row per voucher, 501 to 504, each unprinted and not annulled, with a
    // thirteen-digit EAN13 built from its number.
    QCOMPARE(columna(QStringLiteral("SELECT IDBONO, NUMERO, IMPRESO, EAN13, ANULADO FROM V_MV_ZEDRA_DETALLE "
                                    "ORDER BY NUMERO")),
             (QStringList{"12|501|0|0000000005012|0", "12|502|0|0000000005029|0", "12|503|0|0000000005036|0",
                          "12|504|0|0000000005043|0"}));

    // Ordered by Secuencia so the debit line is always first.
    const QStringList lineas = columna(QStringLiteral(
        "SELECT Cuenta, Secuencia, [Debe-Haber], Importe, CabImporte, TC, Sucursal, Numero, Letra, Detalle, "
        "USUARIO_LOGEADO FROM MV_ASIENTOS ORDER BY Secuencia"));
    // A checkbook with no entry writes no lines and no control row.
    if (!asiento) {
        QVERIFY(lineas.isEmpty());
        QCOMPARE(columna(QStringLiteral("SELECT COUNT(*) FROM V_MV_CTROL_CPTE")), QStringList{"0"});
        return;
    }
    QCOMPARE(lineas.size(), 2);
    QVERIFY2(lineas[0].startsWith(u"1.1.2.02.0003|1|D|100"), qPrintable(lineas[0]));
    QVERIFY2(lineas[1].startsWith(u"2.1.3.01|2|H|100"), qPrintable(lineas[1]));
    for (const QString& l : lineas)
        QVERIFY2(l.endsWith(u"|BONO|0001|00000001|X|Por emisión de Chequera Nro 00000012|ANA"),
                 qPrintable(l));
    // debit equals credit equals the total
    QCOMPARE(sinDecimales(
                 columna(QStringLiteral("SELECT SUM(CASE WHEN [Debe-Haber] = 'D' THEN Importe ELSE "
                                        "-Importe END) AS saldo, SUM(Importe) AS movido FROM MV_ASIENTOS"))
                     .front()),
             QStringLiteral("0|200"));
    QCOMPARE(
        columna(QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'BONO' AND TALONARIO = 1")),
        QStringList{"2"}); // the next number to issue
    // Exactly one control row is written for the voucher issued.
    QCOMPARE(columna(QStringLiteral("SELECT COUNT(*) FROM V_MV_CTROL_CPTE")), QStringList{"1"});
}

// Each row names one box, the text typed into it and the exact message it must produce, on top of
// a checkbook 8 with unit value 30 and total 900.
void TstEmision::rehusos_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<int>("caja");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensaje");
    using E = EditorChequera;
    // The refusal lists the allowed account prefixes separated by \r\n, compared character for
    // character.
    const QString cuentaMal =
        QStringLiteral("La cuenta debe empezar con :\r\nCliente: 1.1.2.01.\r\nProveedor: "
                       "2.1.1.\r\nPersonal: 2.1.2.\r\nBonos: 1.1.2.02.\r\nMutuales: 1.1.2.03.");
    for (const QString& m : BasePrueba::Motores()) {
        // Names each row "engine: case" and returns the QTestData so the row's values can be
        // streamed in.
        auto fila = [&](const char* nombre) -> QTestData& {
            return QTest::newRow(qPrintable(m + QStringLiteral(": ") + QLatin1String(nombre)));
        };
        fila("numero vacio") << m << int(E::cIDBONO) << ""
                             << "Debe ingresar un Numero de Chequera";
        fila("unitario vacio") << m << int(E::cUNITARIO) << ""
                               << "Debe informar el Precio Unitario";
        fila("total vacio") << m << int(E::cTOTAL) << ""
                            << "Debe informar el Total";
        // With unit value 30, a total of 100 gives 3.333...; the message prints the quotient to
        // fourteen decimals.
        fila("division no entera") << m << int(E::cTOTAL) << "100"
                                   << "La División entre total y unitario no es entera \r\n100 / 30 = "
                                      "3.33333333333333";
        // Thirty vouchers from 450 run to 479, which falls inside checkbook 7 (400 to 600).
        fila("superpuesto") << m << int(E::cDESDE) << "450"
                            << "El rango de numeración se superpone con la chequera: 7";
        // 300 to 303 holds no end of the new range 290 to 319 but lies inside it
        fila("rango que encierra otro") << m << int(E::cDESDE) << "290"
                                        << "El rango de numeración se superpone con la chequera: 9";
        fila("cuenta vacia") << m << int(E::cCUENTA) << ""
                             << "Debe informar la Cuenta";
        fila("cuenta inexistente") << m << int(E::cCUENTA) << "9.9"
                                   << "La cuenta ingresada es inexistente.";
        fila("medio de pago") << m << int(E::cCUENTA) << "1.1.1.01"
                              << "No puede ingresar un medio de pago.";
        fila("cuenta no cliente") << m << int(E::cCUENTA) << "2.1.3.01" << cuentaMal;
        fila("credito vacia") << m << int(E::cCUENTACREDITO) << ""
                              << "Debe informar la Cuenta Contable a Acreditar";
        fila("debito vacia") << m << int(E::cCUENTADEBITO) << ""
                             << "Debe informar la Cuenta Contable a Debitar";
        // An account text containing an apostrophe must still produce the inexistent-account
        // message.
        fila("debito inexistente") << m << int(E::cCUENTADEBITO) << "x'y"
                                   << "La cuenta ingresada es inexistente.";
        fila("dias no numericos") << m << int(E::cDIASVENCIMIENTO) << "noventa"
                                  << "Los Días de Vencimiento deben ser un número entero.";
        fila("dias negativos") << m << int(E::cDIASVENCIMIENTO) << "-5"
                               << "Los Días de Vencimiento deben ser un número entero.";
        fila("fecha invalida") << m << int(E::cFECHACARGA) << "31/02/2024"
                               << "Debe ingresar un formato de fecha valido.";
        // The date is valid but lies outside the range the editor accepts.
        fila("fecha fuera de rango") << m << int(E::cFECHACARGA) << "01/01/2001"
                                     << "La Fecha Ingresada no esta dentro del Rango Posible";
        // a number box refuses what is not a number, naming the box, instead of reading it as 0 or in part
        const QString unitario = QStringLiteral("El Precio Unitario debe ser un número.");
        const QString total = QStringLiteral("El Total debe ser un número.");
        const QString desde =
            QStringLiteral("El Número Desde debe ser un número entero entre 1 y 2147483647.");
        const QString numero =
            QStringLiteral("El Número de Chequera debe ser un número entero entre 1 y 99999999.");
        fila("unitario con letras") << m << int(E::cUNITARIO) << "abc" << unitario;
        // Trailing text after a number must be refused as a whole, not read up to the semicolon.
        fila("unitario con sentencia") << m << int(E::cUNITARIO) << "10; DROP TABLE x" << unitario;
        fila("unitario con un blanco en medio") << m << int(E::cUNITARIO) << "1 5" << unitario;
        fila("total con letras") << m << int(E::cTOTAL) << "abc" << total;
        fila("total con letras al final") << m << int(E::cTOTAL) << "900x" << total;
        fila("desde con letras") << m << int(E::cDESDE) << "abc" << desde;
        fila("desde negativo") << m << int(E::cDESDE) << "-56" << desde;
        // The comma decimal makes it a non-whole number, which Desde does not accept.
        fila("desde con decimales") << m << int(E::cDESDE) << "1000,5" << desde;
        // 2147483648 is one past the largest 32-bit int.
        fila("desde pasado el maximo") << m << int(E::cDESDE) << "2147483648" << desde;
        // Thirty vouchers from 2147483646 end at 2147483646 + 29 = 2147483675, past 2147483647.
        fila("hasta pasado el maximo") << m << int(E::cDESDE) << "2147483646"
                                       << "El último vale sería el 2147483675 y el máximo es 2147483647: "
                                          "revise el Número Desde y el Total.";
        fila("numero con letras") << m << int(E::cIDBONO) << "abc" << numero;
        fila("numero con decimales") << m << int(E::cIDBONO) << "10,5" << numero;
        fila("numero cero") << m << int(E::cIDBONO) << "0" << numero;
        fila("numero negativo") << m << int(E::cIDBONO) << "-3" << numero;
        // This value fits in an int but has ten digits, more than the eight allowed for a
        // checkbook number.
        fila("numero de nueve cifras") << m << int(E::cIDBONO) << "2147483647" << numero;
        // 30.0001 / 30 = 1.00000333..., which rounds to 1 but is not whole.
        fila("cociente que solo redondea")
            << m << int(E::cTOTAL) << "30.0001"
            << "La División entre total y unitario no es entera \r\n30.0001 / 30 = "
               "1.00000333333333";
        // 3000030 / 30 = 100001 vouchers, one more than the default maximum of 100000.
        fila("mas vales que el maximo")
            << m << int(E::cTOTAL) << "3000030"
            << "La Chequera tendría 100001 vales y el máximo es 100000 (ajuste BONOSMaximoVales).";
    }
}

// Seeds two checkbooks, opens New for number 8, validates only the box under test and checks the
// refusal, the focus, the kept text and, except for the number box, that GRABAR also stores
// nothing.
void TstEmision::rehusos() {
    QFETCH(QString, motor);
    QFETCH(int, caja);
    QFETCH(QString, texto);
    QFETCH(QString, mensaje);
    preparar(motor);
    // Checkbook 7 covers 400 to 600 for the "superpuesto" row; checkbook 9 covers 300 to 303 for
    // the enclosing-range row.
    ejecutar(
        QStringLiteral("INSERT INTO V_MV_ZEDRA (IDBONO, IDTIPOBONO, CUENTA, DESDE, HASTA, UNITARIO, TOTAL) "
                       "VALUES (7, '   1', '1.1.2.01.0001', 400, 600, 1, 201)"));
    ejecutar(
        QStringLiteral("INSERT INTO V_MV_ZEDRA (IDBONO, IDTIPOBONO, CUENTA, DESDE, HASTA, UNITARIO, TOTAL) "
                       "VALUES (9, '   1', '1.1.2.01.0001', 300, 303, 1, 4)"));
    OperadorGuion op;
    EditorChequera e;
    e.Cargar();
    e.Comando(QStringLiteral("NUEVO"));
    // The number is validated first so the editor is in New with its boxes enabled, which the next
    // check confirms.
    e.Texto(EditorChequera::cIDBONO) = QStringLiteral("8");
    e.CampoValida(EditorChequera::cIDBONO);
    QVERIFY(e.lEsNuevo && e.CamposEnabled);
    // Unit value and total are set without validation, so only the row's box raises a message.
    e.Texto(EditorChequera::cUNITARIO) = QStringLiteral("30");
    e.Texto(EditorChequera::cTOTAL) = QStringLiteral("900"); // thirty vouchers
    // Clears earlier messages so exactly one message, the refusal, is counted.
    op.mostrados.clear();
    e.Texto(caja) = texto;
    e.CampoValida(caja);
    QVERIFY(e.lError);
    QCOMPARE(op.mostrados.size(), 1);
    QCOMPARE(op.mostrados.front().texto, mensaje);
    QCOMPARE(op.mostrados.front().titulo, QStringLiteral("Aviso al operador..."));
    // Focus goes back to the refused box.
    QCOMPARE(e.CampoEnfocado, caja);
    // the refused text stays for the operator to correct, and a save refuses it again
    QCOMPARE(e.Texto(caja), texto);
    // For every box except the number, GRABAR must refuse as well and store nothing: still the two
    // seeded checkbooks and no vouchers.
    if (caja != EditorChequera::cIDBONO) {
        QVERIFY(!e.Comando(QStringLiteral("GRABAR")));
        QCOMPARE(columna(QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA")), QStringList{"2"});
        QCOMPARE(columna(QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA_DETALLE")), QStringList{"0"});
    }
}

// A null ajuste means no setting row at all; an empty one means a row whose value is empty. The
// unit value is always 1, so the number of vouchers equals the total.
void TstEmision::maximoVales_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QString>("ajuste");  // null: no setting
    QTest::addColumn<QString>("total");   // unit value 1
    QTest::addColumn<QString>("mensaje"); // empty: accepted
    const QString mal = QStringLiteral(
        "El ajuste BONOSMaximoVales debe ser un número entero entre 1 y 2147483647 (hoy: %1).");
    for (const QString& m : BasePrueba::Motores()) {
        auto fila = [&](const char* nombre) -> QTestData& {
            return QTest::newRow(qPrintable(m + QStringLiteral(": ") + QLatin1String(nombre)));
        };
        // With no setting the limit is 100000, and exactly that many is accepted.
        fila("sin ajuste, el maximo") << m << QString() << "100000"
                                      << "";
        fila("sin ajuste, uno mas")
            << m << QString() << "100001"
            << "La Chequera tendría 100001 vales y el máximo es 100000 (ajuste BONOSMaximoVales).";
        // An empty setting behaves like no setting: 100000 is accepted.
        fila("ajuste vacio") << m << ""
                             << "100000"
                             << "";
        // Blanks around the setting are ignored, so " 5 " allows exactly 5 vouchers.
        fila("ajuste de 5, justo") << m << " 5 "
                                   << "5"
                                   << "";
        fila("ajuste de 5, uno mas")
            << m << "5"
            << "6"
            << "La Chequera tendría 6 vales y el máximo es 5 (ajuste BONOSMaximoVales).";
        // A bad setting stops the issue with a message that quotes its current value.
        fila("ajuste con letras") << m << "mil"
                                  << "4" << mal.arg("mil");
        fila("ajuste cero") << m << "0"
                            << "4" << mal.arg("0");
        fila("ajuste negativo") << m << "-10"
                                << "4" << mal.arg("-10");
        fila("ajuste con decimales") << m << "10,5"
                                     << "4" << mal.arg("10,5");
    }
}

// The vouchers of one checkbook are capped by BONOSMaximoVales before anything is built; a setting that is
// no positive whole number stops the issue instead of being read as 0.
void TstEmision::maximoVales() {
    QFETCH(QString, motor);
    QFETCH(QString, ajuste);
    QFETCH(QString, total);
    QFETCH(QString, mensaje);
    preparar(motor);
    // Any existing setting is removed so the row alone decides what the table holds.
    ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE Clave = 'BONOSMAXIMOVALES'"));
    // The value is quoted through SQLValue with a single quote, so text such as "mil" is stored as
    // written.
    if (!ajuste.isNull())
        ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES "
                                "('CHEQUERAS', 'BONOSMAXIMOVALES', %1, 0)")
                     .arg(DB_Dll::SQLValue(ajuste, QStringLiteral("'")).toString()));
    OperadorGuion op;
    EditorChequera e;
    e.Cargar();
    e.Comando(QStringLiteral("NUEVO"));
    e.Texto(EditorChequera::cIDBONO) = QStringLiteral("8");
    e.CampoValida(EditorChequera::cIDBONO);
    e.Texto(EditorChequera::cUNITARIO) = QStringLiteral("1");
    e.Texto(EditorChequera::cTOTAL) = total;
    // Only the total is validated; that is where the voucher count, and so the limit, is checked.
    e.CampoValida(EditorChequera::cTOTAL);
    // The setting is removed right after validation, before any check can end the slot.
    ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE Clave = 'BONOSMAXIMOVALES'"));
    if (mensaje.isEmpty()) {
        QVERIFY2(!e.lError, qPrintable(e.UltimoMensaje));
        // The count label equals the total because each voucher is worth 1.
        QCOMPARE(e.lblCantidad, total);
        return;
    }
    QVERIFY(e.lError);
    QCOMPARE(op.mostrados.size(), 1);
    QCOMPARE(op.mostrados.front().texto, mensaje);
    QCOMPARE(e.CampoEnfocado, int(EditorChequera::cTOTAL));
    // On refusal the last-voucher label is left blank or equal to Desde, never a computed end.
    QVERIFY(e.lblHasta.isEmpty() || e.lblHasta == e.Texto(EditorChequera::cDESDE));
}

// An explicit 0 in the unit value means vouchers of 1: the box and the stored checkbook say 1, and the
// vouchers times the unit value make the total.
void TstEmision::unitarioCero() {
    // Types " 0,00 " (blanks and a comma decimal) as the unit value and expects it to be taken as
    // 1, with every box accepted.
    QFETCH(QString, motor);
    preparar(motor);
    OperadorGuion op;
    EditorChequera e;
    e.Cargar();
    e.Comando(QStringLiteral("NUEVO"));
    const QPair<int, QString> cajas[] = {{EditorChequera::cIDBONO, QStringLiteral("12")},
                                         {EditorChequera::cCUENTA, QStringLiteral("1.1.2.02.0003")},
                                         {EditorChequera::cUNITARIO, QStringLiteral(" 0,00 ")},
                                         {EditorChequera::cTOTAL, QStringLiteral("7")},
                                         {EditorChequera::cDESDE, QStringLiteral("501")}};
    for (const auto& [caja, texto] : cajas) {
        e.Texto(caja) = texto;
        e.CampoValida(caja);
        QVERIFY2(!e.lError, qPrintable(e.UltimoMensaje));
    }
    // The box itself is rewritten to 1, not just read as 1.
    QCOMPARE(e.Texto(EditorChequera::cUNITARIO), QStringLiteral("1"));
    QCOMPARE(e.lblCantidad, QStringLiteral("7"));
    QVERIFY2(e.Comando(QStringLiteral("GRABAR")), qPrintable(e.UltimoMensaje));
    QCOMPARE(sinDecimales(
                 columna(QStringLiteral("SELECT DESDE, HASTA, UNITARIO, TOTAL FROM V_MV_ZEDRA")).value(0)),
             QStringLiteral("501|507|1|7"));
    QCOMPARE(columna(QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA_DETALLE")), QStringList{"7"});
    // Account 1.1.2.02.0003 produces an entry, and its debit side carries the whole total of 7.
    QCOMPARE(
        sinDecimales(columna(QStringLiteral("SELECT SUM(Importe) FROM MV_ASIENTOS WHERE [Debe-Haber] = 'D'"))
                         .value(0)),
        QStringLiteral("7"));
}

// Each string in chequeras is "number|desde|hasta"; numero and desde are the proposals expected in
// the editor, empty meaning none.
void TstEmision::propuestas_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QStringList>("chequeras"); // IDBONO|DESDE|HASTA
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("desde");
    for (const QString& m : BasePrueba::Motores()) {
        auto fila = [&](const char* nombre) -> QTestData& {
            return QTest::newRow(qPrintable(m + QStringLiteral(": ") + QLatin1String(nombre)));
        };
        // With no checkbooks the proposals are number 00000001 and first voucher 1.
        fila("tabla vacia") << m << QStringList{} << "00000001"
                            << "1";
        // After checkbook 5 covering 1 to 100, the proposals are 6 and 101.
        fila("siguientes") << m << QStringList{"5|1|100"} << "00000006"
                           << "101";
        // a number stored past eight digits by an older version does not take the proposals with it
        fila("numero de diez cifras") << m << QStringList{"5|1|100", "2147483647|101|110"} << "00000006"
                                      << "111";
        // after the last number and the last voucher nothing is proposed: never a number that wraps
        fila("ultimo numero y ultimo vale") << m << QStringList{"99999999|2147483600|2147483647"} << ""
                                            << "";
    }
}

// Seeds the given checkbooks and checks the proposals both after Cargar and after NUEVO, with no
// message shown.
void TstEmision::propuestas() {
    QFETCH(QString, motor);
    QFETCH(QStringList, chequeras);
    QFETCH(QString, numero);
    QFETCH(QString, desde);
    preparar(motor);
    // Each spec is split into number, desde and hasta; the unit value and total are fixed at 1.
    for (const QString& c : chequeras) {
        const QStringList v = c.split(u'|');
        ejecutar(QStringLiteral("INSERT INTO V_MV_ZEDRA (IDBONO, IDTIPOBONO, CUENTA, DESDE, HASTA, UNITARIO, "
                                "TOTAL) VALUES (%1, '   1', '1.1.2.01.0001', %2, %3, 1, 1)")
                     .arg(v[0], v[1], v[2]));
    }
    OperadorGuion op;
    EditorChequera e;
    e.Cargar();
    // Cargar already shows the proposed number, and NUEVO must leave it unchanged.
    QCOMPARE(e.Texto(EditorChequera::cIDBONO), numero);
    e.Comando(QStringLiteral("NUEVO"));
    QCOMPARE(e.Texto(EditorChequera::cIDBONO), numero);
    QCOMPARE(e.Texto(EditorChequera::cDESDE), desde);
    // Even when nothing can be proposed, no message is shown to the operator.
    QVERIFY(op.mostrados.isEmpty());
}

// A checkbook of several parts: every voucher is stored, and a failure in a late part takes back the
// checkbook, the parts already sent and the entry.
void TstEmision::grabarPorPartes() {
    // Issues 4500 vouchers twice: first against a colliding voucher, which must fail and leave
    // every table as it was, then without it, which must store all of them.
    QFETCH(QString, motor);
    preparar(motor);
    // a stray voucher of checkbook 7 outside its own range, where the new checkbook's fifth thousand goes
    ejecutar(
        QStringLiteral("INSERT INTO V_MV_ZEDRA (IDBONO, IDTIPOBONO, CUENTA, DESDE, HASTA, UNITARIO, TOTAL) "
                       "VALUES (7, '   1', '1.1.2.01.0001', 400, 600, 1, 201)"));
    // Voucher 5400 belongs to checkbook 7 even though it lies outside 400 to 600; the new range
    // 1001 to 5500 contains it.
    ejecutar(QStringLiteral("INSERT INTO V_MV_ZEDRA_DETALLE (IDBONO, IDTIPOBONO, NUMERO, IMPRESO, EAN13) "
                            "VALUES (7, '   1', 5400, 0, '0000000054000')"));
    // Snapshot of the detail count, the entry line count and the BONO counter, compared again
    // after the failed save.
    const QStringList antes = columna(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM V_MV_ZEDRA_DETALLE), (SELECT COUNT(*) FROM MV_ASIENTOS), (SELECT "
        "X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'BONO' AND TALONARIO = 1)"));
    // The number of error rows before the save, so exactly one new row can be checked.
    const qint64 errores = columna(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR")).value(0).toLongLong();
    // 4500 / 1 gives 4500 vouchers from 1001, that is 1001 to 5500.
    auto emitir = [](EditorChequera& e) {
        return emitirChequera(e, QStringLiteral("8"), QStringLiteral("1.1.2.02.0003"), 1001,
                              QStringLiteral("1"), QStringLiteral("4500"));
    };
    OperadorGuion op;
    {
        EditorChequera e;
        // The editor goes out of scope after the failed save, so the second attempt starts from a
        // fresh one.
        QVERIFY(!emitir(e));
        QVERIFY(e.lError);
        QVERIFY(!op.mostrados.isEmpty());
        // the stray voucher reads as one another workstation saved: the operator is told in those words
        QVERIFY2(op.mostrados.back().texto.contains(
                     QStringLiteral("Los Vales 1001 a 5500 fueron grabados por otro puesto.")),
                 qPrintable(op.mostrados.back().texto));
    }
    // No header for checkbook 8 is left behind.
    QCOMPARE(columna(QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA WHERE IDBONO = 8")), QStringList{"0"});
    QCOMPARE(
        columna(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM V_MV_ZEDRA_DETALLE), (SELECT COUNT(*) FROM MV_ASIENTOS), (SELECT "
            "X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'BONO' AND TALONARIO = 1)")),
        antes);
    // one row in the error table, with the failing part
    QCOMPARE(columna(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR")).value(0).toLongLong(), errores + 1);

    // Removes the stray voucher, so the same issue can go through.
    ejecutar(QStringLiteral("DELETE FROM V_MV_ZEDRA_DETALLE WHERE IDBONO = 7"));
    op.mostrados.clear();
    EditorChequera e;
    // On failure the log shows the last message shown to the operator, or the editor's own last
    // message if none was shown.
    QVERIFY2(emitir(e), qPrintable(op.mostrados.isEmpty() ? e.UltimoMensaje : op.mostrados.back().texto));
    // All 4500 vouchers are stored, from 1001 to 5500, and every one has its own EAN13.
    QCOMPARE(columna(QStringLiteral("SELECT COUNT(*), MIN(NUMERO), MAX(NUMERO), COUNT(DISTINCT EAN13) FROM "
                                    "V_MV_ZEDRA_DETALLE WHERE IDBONO = 8")),
             QStringList{"4500|1001|5500|4500"});
    QCOMPARE(columna(QStringLiteral("SELECT EAN13 FROM V_MV_ZEDRA_DETALLE WHERE NUMERO = 5500")),
             QStringList{"0000000055000"});
    // The successful issue writes its two entry lines.
    QCOMPARE(columna(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS")), QStringList{"2"});
}

// Annulment: the checkbook, its vouchers and its entry; a second annulment and a missing number are refused.
void TstEmision::anular() {
    // Issues checkbook 12, annuls it with a Yes answer, then checks three refusals and a replay of
    // the annulment's statements.
    QFETCH(QString, motor);
    preparar(motor);
    OperadorGuion op;
    {
        EditorChequera e;
        QVERIFY(emitirChequera(e, QStringLiteral("12"), QStringLiteral("1.1.2.02.0003")));
    }
    EditorChequera e;
    e.Cargar();
    e.Texto(EditorChequera::cIDBONO) = QStringLiteral("12");
    e.CampoValida(EditorChequera::cIDBONO);
    QVERIFY(e.lEsModificacion);
    // The stored range 501 to 504 is shown: 4 vouchers.
    QCOMPARE(e.lblHasta, QStringLiteral("504"));
    QCOMPARE(e.lblCantidad, QStringLiteral("4"));
    QVERIFY(e.Barra.BorrarEnabled);
    // The queued Yes answers the confirmation question that BORRAR asks.
    op.respuestas.enqueue(Msg::Yes);
    QVERIFY(e.Comando(QStringLiteral("BORRAR")));
    // The annulment's statement batch is kept so it can be run again further down.
    const QStringList loteAnulacion = e.UltimasSentencias;
    QCOMPARE(op.mostrados.back().texto, QStringLiteral("Confirma la baja de este registro?"));
    QCOMPARE(columna(QStringLiteral("SELECT ANULADO FROM V_MV_ZEDRA")), QStringList{"1"});
    QCOMPARE(columna(QStringLiteral("SELECT DISTINCT ANULADO FROM V_MV_ZEDRA_DETALLE")), QStringList{"1"});
    // Both entry lines now start with amount 0, and their detail is prefixed "Anulado ***" and
    // ends with the previous amount of 100.
    const QStringList detalle = columna(QStringLiteral("SELECT Importe, Detalle FROM MV_ASIENTOS"));
    QCOMPARE(detalle.size(), 2);
    for (const QString& d : detalle) {
        QVERIFY2(d.startsWith(u"0") && d.contains(u"|Anulado ***Por emisión de Chequera Nro 00000012 Importe "
                                                  u"Anterior: 100"),
                 qPrintable(d));
    }

    // a number typed in part (a key pressed before the box was left) is refused, never read as 12
    e.Texto(EditorChequera::cIDBONO) = QStringLiteral("12,5");
    // A key pressed without leaving the box leaves "12,5" unvalidated, so BORRAR has to check the
    // box text itself.
    op.mostrados.clear();
    QVERIFY(!e.Comando(QStringLiteral("BORRAR")));
    QCOMPARE(op.mostrados.size(), 1);
    QCOMPARE(op.mostrados.front().texto,
             QStringLiteral("El Número de Chequera debe ser un número entero entre 1 y 99999999."));

    // the same checkbook again: refused before the question, the entry's detail untouched
    e.Texto(EditorChequera::cIDBONO) = QStringLiteral("12");
    // Validating 12 again loads the annulled checkbook and shows its annulled label.
    e.CampoValida(EditorChequera::cIDBONO);
    QVERIFY(e.lblanuladaVisible);
    op.mostrados.clear();
    // The refusal comes before the confirmation question; no answer is queued, and the entry lines
    // stay exactly as they were.
    QVERIFY(!e.Comando(QStringLiteral("BORRAR")));
    QCOMPARE(op.mostrados.size(), 1);
    QCOMPARE(op.mostrados.front().texto, QStringLiteral("La Chequera Nro 00000012 ya está anulada."));
    QCOMPARE(columna(QStringLiteral("SELECT Importe, Detalle FROM MV_ASIENTOS")), detalle);

    // a second workstation that passed its check before the first committed runs the same batch:
    // it finds nothing left to annul
    const ResultadoScript otra = GActualizarDatoScript(loteAnulacion, {.mostrarError = true});
    QVERIFY2(!otra.hayError, qPrintable(otra.textoError));
    QCOMPARE(columna(QStringLiteral("SELECT Importe, Detalle FROM MV_ASIENTOS")), detalle);

    // a number without checkbook (the New state enables BORRAR): refused, not reported as done
    e.Comando(QStringLiteral("NUEVO"));
    // Number 99 has no checkbook; in New the delete button is still enabled.
    e.Texto(EditorChequera::cIDBONO) = QStringLiteral("99");
    e.CampoValida(EditorChequera::cIDBONO);
    QVERIFY(e.lEsNuevo && e.Barra.BorrarEnabled);
    op.mostrados.clear();
    QVERIFY(!e.Comando(QStringLiteral("BORRAR")));
    QCOMPARE(op.mostrados.size(), 1);
    // The message names the missing number padded to eight digits.
    QCOMPARE(op.mostrados.front().texto, QStringLiteral("No existe la Chequera Nro 00000099."));
}

// A NULL limit is written into the SQL as is; an empty mensaje means no warning; cuentaFinal is
// the account after any optional code has been replaced.
void TstEmision::credito_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QString>("cuenta");
    QTest::addColumn<QString>("limite"); // NULL for none
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("mensaje"); // empty: no warning
    QTest::addColumn<QString>("cuentaFinal");
    // The warning quotes the limit, the current balance of 250.5 and the checkbook's total,
    // separated by \r.
    const QString aviso = QStringLiteral("Credito Excedido, Limite establecido: %1\r Saldo Actual: 250.5\r "
                                         "Total Bonos: %2");
    for (const QString& m : BasePrueba::Motores()) {
        auto fila = [&](const char* nombre) -> QTestData& {
            return QTest::newRow(qPrintable(m + QStringLiteral(": ") + QLatin1String(nombre)));
        };
        // the customer owes 250.50
        fila("sin limite") << m << "1.1.2.01.0001"
                           << "NULL"
                           << "100000"
                           << ""
                           << "1.1.2.01.0001";
        // A limit of 0 counts as no limit: even 100000 raises no warning.
        fila("limite cero") << m << "1.1.2.01.0001"
                            << "0"
                            << "100000"
                            << ""
                            << "1.1.2.01.0001";
        // 250.5 + 100 = 350.5 equals the limit, so there is no warning.
        fila("justo el limite") << m << "1.1.2.01.0001"
                                << "350.5"
                                << "100"
                                << ""
                                << "1.1.2.01.0001";
        // 250.5 + 100.01 = 350.51 is past 350.5, so the warning appears.
        fila("un centesimo mas") << m << "1.1.2.01.0001"
                                 << "350.5"
                                 << "100.01" << aviso.arg("350.5", "100.01") << "1.1.2.01.0001";
        // CL0001 is replaced by 1.1.2.01.0001, whose limit 300 is below 250.5 + 100 = 350.5.
        fila("por codigo opcional") << m << "CL0001"
                                    << "300"
                                    << "100" << aviso.arg("300", "100") << "1.1.2.01.0001";
        // the final consumer's balance counts as nothing
        fila("consumidor final") << m << "1.1.2.01.9999"
                                 << "300"
                                 << "100"
                                 << ""
                                 << "1.1.2.01.9999";
        // An account that is not a customer gets no warning, even with a limit of 1.
        fila("no es cliente") << m << "2.1.1.0001"
                              << "1"
                              << "100"
                              << ""
                              << "2.1.1.0001";
    }
}

// The credit warning: balance plus the checkbook's total against the customer's limit, a warning only.
void TstEmision::credito() {
    // Calls CreditoExcedido directly with only the total box filled, then checks its result, the
    // rewritten account and the single warning.
    QFETCH(QString, motor);
    QFETCH(QString, cuenta);
    QFETCH(QString, limite);
    QFETCH(QString, total);
    QFETCH(QString, mensaje);
    QFETCH(QString, cuentaFinal);
    preparar(motor);
    // The limit text is spliced into the SQL unquoted, so "NULL" stores a SQL NULL.
    ejecutar(QStringLiteral("UPDATE MA_CUENTAS SET Limite_Credito = %1 WHERE Codigo IN ('1.1.2.01.0001', "
                            "'1.1.2.01.9999', '2.1.1.0001')")
                 .arg(limite));
    // Each account is debited 300.5 and credited 50, giving the balance of 250.5 that the warning
    // quotes.
    for (const char* c : {"1.1.2.01.0001", "1.1.2.01.9999", "2.1.1.0001"})
        ejecutar(QStringLiteral("INSERT INTO MV_ASIENTOS (Fecha, Cuenta, [Debe-Haber], Importe) VALUES "
                                "(GETDATE(), '%1', 'D', 300.5), (GETDATE(), '%1', 'H', 50)")
                     .arg(QLatin1String(c)));
    OperadorGuion op;
    EditorChequera e;
    e.Cargar();
    e.Texto(EditorChequera::cTOTAL) = total;
    // The account is passed by reference and may be rewritten from an optional code; the result is
    // compared after trimming.
    QString c = cuenta;
    // True exactly when the warning is shown; any other outcome never stops the issue here.
    QCOMPARE(e.CreditoExcedido(c), !mensaje.isEmpty());
    QCOMPARE(c.trimmed(), cuentaFinal);
    if (mensaje.isEmpty()) {
        QVERIFY(op.mostrados.isEmpty());
        return;
    }
    QCOMPARE(op.mostrados.size(), 1);
    QCOMPARE(op.mostrados.front().texto, mensaje);
    // The title is compared exactly, accented letter included.
    QCOMPARE(op.mostrados.front().titulo, QStringLiteral("ATENCIóN!!!"));
}

// A user without the annulment right can still issue, but BORRAR is refused with one message and
// the checkbook stays not annulled.
void TstEmision::sinDerecho() {
    QFETCH(QString, motor);
    preparar(motor, QStringLiteral("JPEREZ"));
    OperadorGuion op;
    EditorChequera e;
    // Issuing needs no special right, so this user's save goes through.
    QVERIFY(emitirChequera(e, QStringLiteral("12"), QStringLiteral("1.1.2.01.0001")));
    e.Texto(EditorChequera::cIDBONO) = QStringLiteral("12");
    e.CampoValida(EditorChequera::cIDBONO);
    op.mostrados.clear();
    QVERIFY(!e.Comando(QStringLiteral("BORRAR")));
    QCOMPARE(op.mostrados.size(), 1);
    QCOMPARE(
        op.mostrados.front().texto,
        QStringLiteral("No esta autorizado a Anular chequeras, consulte con el administrador del sistema"));
    QCOMPARE(op.mostrados.front().titulo, QStringLiteral("Atencion"));
    QCOMPARE(columna(QStringLiteral("SELECT ANULADO FROM V_MV_ZEDRA")), QStringList{"0"});
}

// Another workstation holds the voucher book (PostgreSQL) or the database's write lock (SQLite) longer
// than the command time-out: the save is cancelled with the program's message and nothing of it is
// stored; the entry stays, and saved again once the other lets go it goes through.
void TstEmision::tiempoAgotado() {
    QFETCH(QString, motor);
    preparar(motor);
    DB_Dll& c = ConexionPrincipal();
    // The previous timeout is restored by the scope guard even when a check ends the slot early.
    const int tiempo = c.CommandTimeout;
    const auto restaurar = qScopeGuard([&] { c.CommandTimeout = tiempo; });
    // A second connection to the same server and database plays the other workstation; its
    // credentials depend on the engine.
    DB_Dll otra;
    BasePrueba::Conectar(
        otra,
        QStringLiteral("@Server=%1; @DbName=%2; @Usuario=%3; @Password=%4;")
            .arg(c.gServidor, c.gDBName,
                 motor == u"sqlite" ? BasePrueba::UsuarioDemo : qEnvironmentVariable("CHEQUERAS_PG_USUARIO"),
                 motor == u"sqlite" ? BasePrueba::ClaveDemo : qEnvironmentVariable("CHEQUERAS_PG_PASSWORD")));
    QSqlQuery bloqueo(otra.Base());
    // On SQLite, BEGIN IMMEDIATE takes the database write lock at once; on PostgreSQL the update
    // below takes the row locks.
    QVERIFY(bloqueo.exec(motor == u"sqlite" ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN")));
    // This update changes nothing but holds a lock on the BONO counter rows until the rollback.
    QVERIFY(bloqueo.exec(
        QStringLiteral("UPDATE V_TA_CPTE SET X_ULTIMO_NRO = X_ULTIMO_NRO WHERE CODIGO = 'BONO'")));
    // A timeout of 1 makes the editor's wait on the lock end almost at once.
    c.CommandTimeout = 1;

    OperadorGuion op;
    // on SQLite the voucher book's own write before the save waits too; its report goes on with the next step
    if (motor == u"sqlite") op.respuestas.enqueue(Msg::Ignore);
    EditorChequera e;
    QVERIFY(!emitirChequera(e, QStringLiteral("12"), QStringLiteral("1.1.2.02.0003")));
    // The queued answer was consumed.
    QVERIFY(op.respuestas.isEmpty());
    // SQLite shows two timeout messages, the counter write and the save; PostgreSQL shows one.
    QCOMPARE(op.mostrados.size(), motor == u"sqlite" ? 2 : 1);
    for (const auto& m : std::as_const(op.mostrados))
        QVERIFY2(m.texto.contains(ErroresNativos::TextoTiempoAgotado()), qPrintable(m.texto));
    // The typed number stays and GRABAR stays enabled, so the same editor can retry.
    QCOMPARE(e.Texto(EditorChequera::cIDBONO), QStringLiteral("00000012"));
    QVERIFY(e.Barra.GrabarEnabled);

    // Releases the lock so the retry can go through.
    QVERIFY(bloqueo.exec(QStringLiteral("ROLLBACK")));
    // Nothing of the failed save is left: no checkbook, vouchers, entry or control row, and the
    // counter is still 0.
    for (const char* s : {"SELECT COUNT(*) FROM V_MV_ZEDRA", "SELECT COUNT(*) FROM V_MV_ZEDRA_DETALLE",
                          "SELECT COUNT(*) FROM MV_ASIENTOS", "SELECT COUNT(*) FROM V_MV_CTROL_CPTE",
                          "SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'BONO' AND TALONARIO = 1"})
        QVERIFY2(columna(QLatin1String(s)) == QStringList{QStringLiteral("0")}, s);
    // The same editor, with its boxes untouched, saves successfully once the lock is gone.
    QVERIFY2(e.Comando(QStringLiteral("GRABAR")), qPrintable(e.UltimoMensaje));
    QCOMPARE(columna(QStringLiteral("SELECT IDBONO, DESDE, HASTA FROM V_MV_ZEDRA")),
             QStringList{QStringLiteral("12|501|504")});
    QCOMPARE(columna(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS")), QStringList{QStringLiteral("2")});
}

// Runs the tests with no GUI application; the moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_GUILESS_MAIN(TstEmision)
#include "tst_emision.moc"
