#include "BasePrueba.h"
#include "ChequerasPrueba.h"
#include "DB_Dll.h"
#include "EditorChequera.h"
#include "OperadorGuion.h"
#include "Recordset.h"
#include "ReportarError.h"
#include "Sesion.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <utility>

// Saving a checkbook with its accounting entry: every column of the entry, the numbers it cannot take
// (an entry number past 16 bits, used-up or missing voucher books), the annulment of its entry whatever
// form the document type is configured in, and what the operator is told when another workstation saved
// the same numbers first.
namespace {

using E = EditorChequera;
const QString kCuenta = QStringLiteral("1.1.2.02.0003"); // its checkbooks post an entry
const QString kProponer =
    QStringLiteral("Se proponen los próximos números libres: revise los datos y vuelva a grabar.");
const QString kSinComprobante =
    QStringLiteral("Error en grabación del Comprobante, no se ha encontrado el comprobante configurado");

// A value as the operator reads it: dates dd/mm/yyyy, amounts without trailing decimal zeros, text as stored
// but for the blanks some engines add after it.
QString comoTexto(const QVariant& v) {
    if (v.isNull()) return QStringLiteral("NULL");
    if (v.metaType().id() == QMetaType::QDateTime || v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    QString t = v.toString();
    static const QRegularExpression decimales(QStringLiteral("^(-?\\d+)\\.0+$"));
    t.replace(decimales, QStringLiteral("\\1"));
    while (t.endsWith(u' '))
        t.chop(1);
    return t;
}

QStringList filas(const QString& sentencia) {
    Recordset rs;
    QString s = sentencia;
    ConexionPrincipal().AbrirRecordset(s, rs);
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList fila;
        for (int i = 0; i < rs.FieldCount(); ++i)
            fila << comoTexto(rs.Valor(i));
        r << fila.join(u'|');
    }
    rs.Close();
    return r;
}

QString valor(const QString& sentencia) {
    return filas(sentencia).value(0);
}

void ejecutar(const QString& sentencia) {
    ChequerasPrueba::Ejecutar(sentencia);
}

void ajuste(const char* clave, const QString& v) {
    ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET Valor = %1 WHERE Clave = '%2'")
                 .arg(DB_Dll::SQLValue(v, QStringLiteral("'")).toString(), QLatin1String(clave)));
}

// The demo business without checkbooks, its voucher books fresh and the checkbook entry typed BONO.
void preparar(const QString& motor) {
    ChequerasPrueba::Preparar(motor);
    ejecutar(QStringLiteral("DELETE FROM AUX_ERR"));
    ejecutar(
        QStringLiteral("UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 0, X_NRO_HASTA = 50000 WHERE CODIGO = 'BONO'"));
    ajuste("BONOS_TC", QStringLiteral("BONO"));
}

// Everything a save writes, as counts and the book's next number.
QStringList huella() {
    QStringList r;
    for (const char* s : {"SELECT COUNT(*) FROM V_MV_ZEDRA", "SELECT COUNT(*) FROM V_MV_ZEDRA_DETALLE",
                          "SELECT COUNT(*) FROM MV_ASIENTOS", "SELECT COUNT(*) FROM V_MV_CTROL_CPTE",
                          "SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'BONO' AND TALONARIO = 1"})
        r << valor(QString::fromLatin1(s));
    return r;
}

// NUEVO, the number confirmed, then the customer, 25 each, a total of 100 and the first voucher.
void cargar(E& e, const QString& numero, int desde = 501, const QString& cuenta = kCuenta) {
    e.Cargar();
    e.Comando(QStringLiteral("NUEVO"));
    e.Texto(E::cIDBONO) = numero;
    e.CampoValida(E::cIDBONO);
    const QPair<int, QString> cajas[] = {{E::cCUENTA, cuenta},
                                         {E::cUNITARIO, QStringLiteral("25")},
                                         {E::cTOTAL, QStringLiteral("100")},
                                         {E::cDESDE, QString::number(desde)}};
    for (const auto& [caja, texto] : cajas) {
        e.Texto(caja) = texto;
        e.CampoValida(caja);
        QVERIFY2(!e.lError, qPrintable(e.UltimoMensaje));
    }
}

// An entry line of another checkbook, in the current month and period, register type CHEQ.
QString lineaAjena(int numeroAsiento, const QString& tc = QStringLiteral("BONO"),
                   const QString& documento = QStringLiteral("0009|00000001|X"), int secuencia = 1) {
    const QDate hoy = QDate::currentDate();
    const QStringList d = documento.split(u'|');
    return QStringLiteral(
               "INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Tipo_Reg, Periodo, "
               "TC, Sucursal, Numero, Letra, Secuencia, Cuenta, [Debe-Haber], Importe, CabImporte) "
               "VALUES ('%1', %2, %3, 'CHEQ', %4, '%5', '%6', '%7', '%8', %9, '1.1.2.02.0001', "
               "'D', 10, 10)")
        .arg(hoy.toString(QStringLiteral("dd/MM/yyyy")))
        .arg(hoy.month())
        .arg(numeroAsiento)
        .arg(hoy.year())
        .arg(tc, d[0], d[1], d[2])
        .arg(secuencia);
}

QStringList textos(const OperadorGuion& o) {
    QStringList r;
    for (const auto& d : o.mostrados)
        r << d.texto;
    return r;
}

// The scripted operator with a hand on the database: while one given message is on screen, another
// workstation does its work.
struct OperadorConOtroPuesto : OperadorGuion {
    QString cuando;
    std::function<void()> otroPuesto;
    int Mensaje(const QString& texto, int estilo, const QString& titulo) override {
        if (otroPuesto && texto == cuando) std::exchange(otroPuesto, nullptr)();
        return OperadorGuion::Mensaje(texto, estilo, titulo);
    }
};

} // namespace

class TstGrabacion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void asientoCompleto_data() { BasePrueba::FilasPorMotor(); }
    void asientoCompleto();
    void numeroDeAsiento_data();
    void numeroDeAsiento();
    void talonariosUtilizados_data() { BasePrueba::FilasPorMotor(); }
    void talonariosUtilizados();
    void sinTalonario_data() { BasePrueba::FilasPorMotor(); }
    void sinTalonario();
    void anulacionPorTipo_data();
    void anulacionPorTipo();
    void grabarSinNuevo_data() { BasePrueba::FilasPorMotor(); }
    void grabarSinNuevo();
    void colisiones_data();
    void colisiones();
    void cajaSinSalir_data();
    void cajaSinSalir();
    void cleanupTestCase() { BasePrueba::Limpiar(); }

private:
    QTemporaryDir temporal_;
};

void TstGrabacion::initTestCase() {
    // the module's error log goes to the temporary folder
    qputenv("TMPDIR", temporal_.path().toUtf8());
}

// Both lines of the entry, every column, next to a line of another checkbook numbered 41 in the same month,
// period and register type.
void TstGrabacion::asientoCompleto() {
    QFETCH(QString, motor);
    preparar(motor);
    ejecutar(lineaAjena(41));
    OperadorGuion op;
    E e;
    cargar(e, QStringLiteral("12"));
    QVERIFY2(e.Comando(QStringLiteral("GRABAR")), qPrintable(e.UltimoMensaje));
    QVERIFY2(op.mostrados.isEmpty(), qPrintable(textos(op).join(u'\n')));
    const QDate hoy = QDate::currentDate();
    const QString f = hoy.toString(QStringLiteral("dd/MM/yyyy"));
    const QString comun = QStringLiteral("%1|%2|CHEQ|Por emisión de Chequera Nro 00000012|1|ANA|   1|   1|%3")
                              .arg(hoy.year())
                              .arg(QStringLiteral("BONO|0001|00000001|X"), f);
    QCOMPARE(
        filas(QStringLiteral(
            "SELECT Fecha, FechaSubDiario, VENCIMIENTO, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, "
            "CabImporte, [Debe-Haber], Importe, Periodo, TC, Sucursal, Numero, Letra, Tipo_Reg, Detalle, "
            "Moneda, USUARIO_LOGEADO, IdCajas, Unegocio, FechaHora_Grabacion FROM MV_ASIENTOS WHERE "
            "Sucursal = '0001' ORDER BY Secuencia")),
        (QStringList{
            QStringLiteral("%1|%1|%1|%2|42|1.1.2.02.0003|1|100|D|100|").arg(f).arg(hoy.month()) + comun,
            QStringLiteral("%1|%1|%1|%2|42|2.1.3.01|2|100|H|100|").arg(f).arg(hoy.month()) + comun}));
    QCOMPARE(filas(QStringLiteral("SELECT TC, IDCOMPROBANTE FROM V_MV_ZEDRA")),
             QStringList{"BONO|000100000001X"});
}

void TstGrabacion::numeroDeAsiento_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<int>("ultimo"); // the highest entry number of the month, period and register type
    QTest::addColumn<bool>("grabada");
    for (const QString& m : BasePrueba::Motores()) {
        QTest::newRow(qPrintable(m + QStringLiteral(": 32767 es el último que cabe"))) << m << 32766 << true;
        QTest::newRow(qPrintable(m + QStringLiteral(": 32768 no cabe"))) << m << 32767 << false;
        QTest::newRow(qPrintable(m + QStringLiteral(": 42536 no cabe"))) << m << 42535 << false;
    }
}

// An entry number past 16 bits refuses the whole save: nothing is stored wrapped or negative.
void TstGrabacion::numeroDeAsiento() {
    QFETCH(QString, motor);
    QFETCH(int, ultimo);
    QFETCH(bool, grabada);
    preparar(motor);
    ejecutar(lineaAjena(ultimo));
    const QStringList antes = huella();
    OperadorGuion op;
    E e;
    cargar(e, QStringLiteral("12"));
    QCOMPARE(e.Comando(QStringLiteral("GRABAR")), grabada);
    QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE [NUMERO ASIENTO] < 1")),
             QStringLiteral("0"));
    if (grabada) {
        QCOMPARE(filas(QStringLiteral(
                     "SELECT DISTINCT [NUMERO ASIENTO] FROM MV_ASIENTOS WHERE Sucursal = '0001'")),
                 QStringList{QString::number(ultimo + 1)});
        return;
    }
    QCOMPARE(textos(op),
             QStringList{QStringLiteral("El número de asiento supera 32767 (el próximo sería %1): la "
                                        "Chequera no se grabó. Consulte con el administrador del "
                                        "sistema.")
                             .arg(ultimo + 1)});
    QCOMPARE(huella(), antes);
    // the data stay on screen for the operator
    QVERIFY(e.lEsNuevo && e.lError);
    QCOMPARE(e.Texto(E::cIDBONO), QStringLiteral("00000012"));
    QCOMPARE(e.Texto(E::cCUENTA), kCuenta);
    QCOMPARE(e.lblHasta, QStringLiteral("504"));
}

// With every voucher book of the type used up the operator is told and the save stops: no entry under a
// made-up number, no checkbook, the data on screen. A new book lets the same data go through.
void TstGrabacion::talonariosUtilizados() {
    QFETCH(QString, motor);
    preparar(motor);
    ejecutar(QStringLiteral("UPDATE V_TA_CPTE SET X_ULTIMO_NRO = X_NRO_HASTA WHERE CODIGO = 'BONO'"));
    const QStringList antes = huella();
    OperadorGuion op;
    E e;
    cargar(e, QStringLiteral("12"));
    for (int vez = 0; vez < 2; ++vez) {
        op.mostrados.clear();
        QVERIFY(!e.Comando(QStringLiteral("GRABAR")));
        QCOMPARE(textos(op),
                 QStringList{QStringLiteral("Todos los talonarios del comprobante BONO se encuentran "
                                            "utilizados, debe dar de alta un nuevo talonario para el "
                                            "comprobante BONO")});
        QCOMPARE(huella(), antes);
        QCOMPARE(e.Texto(E::cIDBONO), QStringLiteral("00000012"));
        QCOMPARE(e.Texto(E::cCUENTA), kCuenta);
    }
    ejecutar(
        QStringLiteral("UPDATE V_TA_CPTE SET X_NRO_HASTA = 60000 WHERE CODIGO = 'BONO' AND TALONARIO = 1"));
    op.mostrados.clear();
    QVERIFY(e.Comando(QStringLiteral("GRABAR")));
    QVERIFY(op.mostrados.isEmpty());
    QCOMPARE(filas(QStringLiteral("SELECT IDBONO, TC, IDCOMPROBANTE FROM V_MV_ZEDRA")),
             QStringList{"12|BONO|000100050000X"});
}

// A type without voucher books: the entries are numbered after the ones already posted, 1, 2, 3.
void TstGrabacion::sinTalonario() {
    QFETCH(QString, motor);
    preparar(motor);
    ajuste("BONOS_TC", QStringLiteral("CHQ"));
    OperadorGuion op;
    for (int k = 0; k < 3; ++k) {
        E e;
        cargar(e, QString::number(12 + k), 501 + 100 * k);
        op.mostrados.clear();
        QVERIFY2(e.Comando(QStringLiteral("GRABAR")), qPrintable(textos(op).join(u'\n')));
        // nothing records the number in a book: the operator hears of the missing configuration
        QCOMPARE(textos(op), QStringList{kSinComprobante});
    }
    QCOMPARE(filas(QStringLiteral("SELECT IDBONO, TC, IDCOMPROBANTE FROM V_MV_ZEDRA ORDER BY IDBONO")),
             (QStringList{"12| CHQ|000100000001X", "13| CHQ|000100000002X", "14| CHQ|000100000003X"}));
    QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = ' CHQ'")),
             QStringLiteral("6"));
    QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR")), QStringLiteral("0"));
}

void TstGrabacion::anulacionPorTipo_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QString>("tipo");     // BONOS_TC as configured
    QTest::addColumn<QString>("guardado"); // the type the checkbook and its entry were saved with
    for (const QString& m : BasePrueba::Motores()) {
        auto fila = [&](const char* nombre) -> QTestData& {
            return QTest::newRow(qPrintable(m + QStringLiteral(": ") + QLatin1String(nombre)));
        };
        fila("BONO") << m << "BONO"
                     << "";
        fila("rellenado") << m << "  AS"
                          << "";
        fila("sin rellenar") << m << "AS"
                             << "";
        // a checkbook saved before the type was written in its four-character form
        fila("guardado sin rellenar") << m << "  AS"
                                      << "AS";
    }
}

// Issue and annul: the entry's amounts go to zero and the customer's balance back to what it was.
void TstGrabacion::anulacionPorTipo() {
    QFETCH(QString, motor);
    QFETCH(QString, tipo);
    QFETCH(QString, guardado);
    preparar(motor);
    ajuste("BONOS_TC", tipo);
    const QString saldo = QStringLiteral(
        "SELECT COUNT(*), SUM(CASE WHEN [Debe-Haber] = 'D' THEN Importe ELSE -Importe END) FROM MV_ASIENTOS "
        "WHERE Cuenta = '1.1.2.02.0003'");
    OperadorGuion op;
    if (guardado.isEmpty()) {
        E e;
        cargar(e, QStringLiteral("12"));
        QVERIFY(e.Comando(QStringLiteral("GRABAR")));
        const QString forma = QStringLiteral("'%1'").arg(tipo.trimmed().rightJustified(4, u' '));
        // one form of the type in the checkbook and in both lines
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA WHERE TC = ") + forma),
                 QStringLiteral("1"));
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = ") + forma),
                 QStringLiteral("2"));
    } else {
        ejecutar(QStringLiteral(
                     "INSERT INTO V_MV_ZEDRA (IDBONO, IDTIPOBONO, CUENTA, DESDE, HASTA, UNITARIO, TOTAL, "
                     "ANULADO, TC, IDCOMPROBANTE) VALUES (12, '   1', '1.1.2.02.0003', 501, 504, 25, "
                     "100, 0, '%1', '000100000001X')")
                     .arg(guardado));
        ejecutar(QStringLiteral(
            "INSERT INTO V_MV_ZEDRA_DETALLE (IDBONO, IDTIPOBONO, NUMERO, IMPRESO, EAN13) VALUES "
            "(12, '   1', 501, 0, '0000000005012')"));
        for (const char* lado : {"D", "H"})
            ejecutar(QStringLiteral(
                         "INSERT INTO MV_ASIENTOS (Fecha, TC, Sucursal, Numero, Letra, Secuencia, Cuenta, "
                         "[Debe-Haber], Importe, CabImporte, Detalle) VALUES ('01/12/2026', '%1', '0001', "
                         "'00000001', 'X', %2, '%3', '%4', 100, 100, 'Por emisión de Chequera Nro "
                         "00000012')")
                         .arg(guardado, *lado == 'D' ? QStringLiteral("1") : QStringLiteral("2"),
                              *lado == 'D' ? kCuenta : QStringLiteral("2.1.3.01"), QLatin1String(lado)));
    }
    QCOMPARE(valor(saldo), QStringLiteral("1|100"));
    E e;
    e.Cargar();
    e.Texto(E::cIDBONO) = QStringLiteral("12");
    e.CampoValida(E::cIDBONO);
    QVERIFY(e.lEsModificacion);
    op.respuestas.enqueue(Msg::Yes);
    QVERIFY(e.Comando(QStringLiteral("BORRAR")));
    QCOMPARE(valor(QStringLiteral("SELECT ANULADO FROM V_MV_ZEDRA")), QStringLiteral("1"));
    QCOMPARE(filas(QStringLiteral("SELECT DISTINCT Importe, CabImporte FROM MV_ASIENTOS")),
             QStringList{"0|0"});
    QCOMPARE(valor(saldo), QStringLiteral("1|0"));
}

// The save with nothing new to save: a shown checkbook is never changed, and no state at all has nothing
// to run.
void TstGrabacion::grabarSinNuevo() {
    QFETCH(QString, motor);
    preparar(motor);
    OperadorGuion op;
    {
        E e;
        cargar(e, QStringLiteral("12"));
        QVERIFY(e.Comando(QStringLiteral("GRABAR")));
    }
    const QStringList antes = huella();
    E e;
    e.Cargar();
    e.lEsNuevo = e.lEsModificacion = e.lEsAnulacion = false;
    op.mostrados.clear();
    e.ActualizarDatos();
    QCOMPARE(op.mostrados.size(), 1);
    QCOMPARE(op.mostrados[0].texto,
             QStringLiteral("No se detectaron movimientos.\r\nImposible generar La Preparacion."));
    QCOMPARE(op.mostrados[0].titulo, QStringLiteral("Aviso al Usuario"));
    QCOMPARE(op.mostrados[0].estilo, Msg::Information);

    e.Texto(E::cIDBONO) = QStringLiteral("12");
    e.CampoValida(E::cIDBONO);
    QVERIFY(e.lEsModificacion);
    e.Texto(E::cTOTAL) = QStringLiteral("200");
    op.mostrados.clear();
    e.ActualizarDatos();
    QCOMPARE(textos(op), QStringList{"No puede modificar una Chequera, debe anularla"});
    QCOMPARE(huella(), antes);
    QCOMPARE(valor(QStringLiteral("SELECT TOTAL FROM V_MV_ZEDRA")), QStringLiteral("100"));
}

void TstGrabacion::cajaSinSalir_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<int>("caja");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("columnas");
    QTest::addColumn<QString>("guardado");
    for (const QString& m : BasePrueba::Motores()) {
        auto fila = [&](const char* caso) -> QTestData& {
            return QTest::addRow("%s: %s", qPrintable(m), caso);
        };
        fila("numero") << m << int(E::cIDBONO) << QStringLiteral("15") << QStringLiteral("IDBONO")
                       << QStringLiteral("15");
        fila("unitario") << m << int(E::cUNITARIO) << QStringLiteral("50")
                         << QStringLiteral("UNITARIO, HASTA") << QStringLiteral("50|502");
        fila("total") << m << int(E::cTOTAL) << QStringLiteral("200") << QStringLiteral("TOTAL, HASTA")
                      << QStringLiteral("200|508");
        fila("desde") << m << int(E::cDESDE) << QStringLiteral("601") << QStringLiteral("DESDE, HASTA")
                      << QStringLiteral("601|604");
        fila("dias") << m << int(E::cDIASVENCIMIENTO) << QStringLiteral("45")
                     << QStringLiteral("DIASVENCIMIENTO") << QStringLiteral("45");
        // the optional code is replaced by the account's code
        fila("codigo opcional") << m << int(E::cCUENTA) << QStringLiteral("CL0002")
                                << QStringLiteral("CUENTA") << QStringLiteral("1.1.2.01.0002");
    }
}

// A box typed into and never left (the save pressed from the box itself): the save stores what it reads.
void TstGrabacion::cajaSinSalir() {
    QFETCH(QString, motor);
    QFETCH(int, caja);
    QFETCH(QString, texto);
    QFETCH(QString, columnas);
    QFETCH(QString, guardado);
    preparar(motor);
    OperadorGuion op;
    E e;
    cargar(e, QStringLiteral("12"), 501, QStringLiteral("1.1.2.01.0001"));
    e.Texto(caja) = texto;
    QVERIFY2(e.Comando(QStringLiteral("GRABAR")), qPrintable(e.UltimoMensaje));
    QCOMPARE(filas(QStringLiteral("SELECT %1 FROM V_MV_ZEDRA").arg(columnas)), QStringList{guardado});
}

void TstGrabacion::colisiones_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensaje");      // what the operator is told was taken
    QTest::addColumn<QStringList>("guardada"); // IDBONO, DESDE, HASTA, IDCOMPROBANTE of the save that follows
    for (const QString& m : BasePrueba::Motores()) {
        auto fila = [&](const char* nombre) -> QTestData& {
            return QTest::newRow(qPrintable(m + QStringLiteral(": ") + QLatin1String(nombre)));
        };
        fila("numero") << m << "numero"
                       << "La Chequera Nro 00000012 fue grabada por otro puesto."
                       << QStringList{"13", "501", "504", "000100000001X"};
        fila("vales") << m << "vales"
                      << "Los Vales 501 a 504 fueron grabados por otro puesto."
                      << QStringList{"12", "511", "514", "000100000001X"};
        fila("comprobante") << m << "comprobante"
                            << "El Comprobante CHQ 0001-00000001-X fue grabado por otro puesto."
                            << QStringList{"12", "501", "504", "000100000002X"};
    }
}

// Another workstation saves the proposed checkbook number, voucher range or document number after this
// one's checks: the save is refused whole, the operator reads what was taken in plain words (never the
// engine's text), every typed box is kept, the next free value is proposed, the failure is logged once, and
// saving again goes through.
void TstGrabacion::colisiones() {
    QFETCH(QString, motor);
    QFETCH(QString, caso);
    QFETCH(QString, mensaje);
    QFETCH(QStringList, guardada);
    preparar(motor);
    QFile::remove(RutaLogReportarError());
    OperadorConOtroPuesto op;
    E e;
    if (caso == u"comprobante")
        ajuste("BONOS_TC", QStringLiteral("CHQ")); // numbered after the posted entries
    cargar(e, QStringLiteral("12"));
    const QString otra =
        QStringLiteral("INSERT INTO V_MV_ZEDRA (IDBONO, IDTIPOBONO, CUENTA, DESDE, HASTA, UNITARIO, "
                       "TOTAL, ANULADO, TC, IDCOMPROBANTE) VALUES (%1, '   1', '1.1.2.01.0001', %2, "
                       "%3, 1, 8, 0, %4)");
    if (caso == u"numero") {
        ejecutar(otra.arg(12).arg(900).arg(903).arg(QStringLiteral("NULL, NULL")));
    } else if (caso == u"vales") {
        ejecutar(otra.arg(40).arg(503).arg(510).arg(QStringLiteral("NULL, NULL")));
        for (int v : {503, 504})
            ejecutar(
                QStringLiteral("INSERT INTO V_MV_ZEDRA_DETALLE (IDBONO, IDTIPOBONO, NUMERO, IMPRESO, EAN13) "
                               "VALUES (40, '   1', %1, 0, '')")
                    .arg(v));
    } else {
        // the other save commits its entry while this one tells the operator of the missing book, after
        // its number was chosen
        op.cuando = kSinComprobante;
        op.otroPuesto = [&] {
            ejecutar(otra.arg(40).arg(900).arg(903).arg(QStringLiteral("' CHQ', '000100000001X'")));
            ejecutar(lineaAjena(7, QStringLiteral(" CHQ"), QStringLiteral("0001|00000001|X"), 1));
            ejecutar(lineaAjena(7, QStringLiteral(" CHQ"), QStringLiteral("0001|00000001|X"), 2));
        };
    }
    const QString propias = QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA WHERE CUENTA = '1.1.2.02.0003'");
    // the checks passed before the other workstation saved: the save itself finds out
    e.lGrabando = true;
    e.ActualizarDatos();
    e.lGrabando = false;
    QVERIFY(e.lError);
    QVERIFY(e.UltimaColision.has_value());
    QCOMPARE(op.mostrados.back().texto, mensaje + QStringLiteral("\r\n") + kProponer);
    QCOMPARE(op.mostrados.back().titulo, QStringLiteral("Aviso al Operador"));
    for (const QString& t : textos(op))
        QVERIFY2(!t.contains(u"2627") && !t.contains(u"UNIQUE", Qt::CaseInsensitive) &&
                     !t.contains(u"duplicate", Qt::CaseInsensitive),
                 qPrintable(t));
    QCOMPARE(valor(propias), QStringLiteral("0"));
    QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE Cuenta = '1.1.2.02.0003'")),
             QStringLiteral("0"));
    // every typed box kept, the taken one proposed anew
    QVERIFY(e.lEsNuevo);
    QCOMPARE(e.Texto(E::cIDBONO), QStringLiteral("%1").arg(guardada[0].toInt(), 8, 10, QLatin1Char('0')));
    QCOMPARE(e.Texto(E::cCUENTA), kCuenta);
    QCOMPARE(e.Texto(E::cUNITARIO), QStringLiteral("25"));
    QCOMPARE(e.Texto(E::cTOTAL), QStringLiteral("100"));
    QCOMPARE(e.Texto(E::cDESDE), guardada[1]);
    QCOMPARE(e.lblHasta, guardada[2]);
    // logged once: the script in AUX_ERR, the server's words in the error log
    QCOMPARE(filas(QStringLiteral("SELECT Error FROM AUX_ERR")), QStringList{"2627"});
    QFile log(RutaLogReportarError());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QStringList lineas =
        QString::fromLocal8Bit(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lineas.size(), 1);
    QVERIFY2(lineas[0].contains(
                 QStringLiteral(" Rutina: - ActualizarDatos Mensaje Ha ocurrido el Siguiente Error (2627) ")),
             qPrintable(lineas[0]));

    op.mostrados.clear();
    QVERIFY2(e.Comando(QStringLiteral("GRABAR")), qPrintable(textos(op).join(u'\n')));
    QCOMPARE(filas(QStringLiteral("SELECT IDBONO, DESDE, HASTA, IDCOMPROBANTE FROM V_MV_ZEDRA WHERE CUENTA = "
                                  "'1.1.2.02.0003'")),
             QStringList{guardada.join(u'|')});
    QCOMPARE(
        valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA_DETALLE WHERE IDBONO = %1").arg(guardada[0])),
        QStringLiteral("4"));
}

QTEST_GUILESS_MAIN(TstGrabacion)
#include "tst_grabacion.moc"
