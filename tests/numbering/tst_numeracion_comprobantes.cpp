#include "BaseNumeracion.h"
#include "BasePrueba.h"
#include "BusquedaRegistros.h"
#include "DB_Dll.h"
#include "NumeracionComprobantes.h"
#include "OperadorGuion.h"
#include "Reloj.h"
#include "ScriptTransaccional.h"
#include "Sesion.h"

#include <QTemporaryDir>
#include <QTest>

using namespace BaseNumeracion;

// Document numbers from the voucher books: the book choice, the check against the
// documents already stored and the statements that record a number as used.
class TstNumeracionComprobantes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void eleccionDeTalonario_data();
    void eleccionDeTalonario();
    void verificacion_data();
    void verificacion();
    void existeAsiento_data() { BasePrueba::FilasPorMotor(); }
    void existeAsiento();
    void buscaTalonario_data();
    void buscaTalonario();
    void consultaComprobante_data();
    void consultaComprobante();
    void numeroQueNoEsNumero_data() { BasePrueba::FilasPorMotor(); }
    void numeroQueNoEsNumero();
    void rondasDeNumeracion_data() { BasePrueba::FilasPorMotor(); }
    void rondasDeNumeracion();
    void existeRegistro_data();
    void existeRegistro();
    void cleanupTestCase() { BasePrueba::Limpiar(); }

private:
    QTemporaryDir temporal_;
};

namespace {

const QString kUtilizados =
    QStringLiteral("Todos los talonarios del comprobante %1 se encuentran utilizados, debe dar "
                   "de alta un nuevo talonario para el comprobante %1");

QStringList textos(const OperadorGuion& o) {
    QStringList r;
    for (const auto& d : o.mostrados)
        r << d.texto;
    return r;
}

} // namespace

void TstNumeracionComprobantes::initTestCase() {
    qputenv("TMPDIR", temporal_.path().toUtf8());
    ConexionPrincipal().setArchivoErrores(temporal_.filePath(QStringLiteral("VLERR.LOG")));
    Reloj::Fijar(QDateTime(QDate(2024, 7, 15), QTime(9, 41, 3)));
}

void TstNumeracionComprobantes::init() {
    SesionActual().UsuarioSesion = QStringLiteral("ANA");
    TalonarioActual() = 0;
}

// Obtener_Nro_Comprobante without the check: the book choice for the numbering type.
void TstNumeracionComprobantes::eleccionDeTalonario_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QStringList>("preparacion");
    QTest::addColumn<QStringList>("entrada"); // branch, number, letter, business unit
    QTest::addColumn<QStringList>("salida");  // branch, number, letter, book
    QTest::addColumn<QStringList>("avisos");
    const QString bono = QStringLiteral("BONO 1 XR X:1:1:50000:%1");
    const QStringList vacia{QString(), QString(), QString(), QStringLiteral("   1")};
    for (const QString& m : BasePrueba::Motores()) {
        Fila(m, "next number 0 gives 1") << m << "BONO" << QStringList{Talonario(bono.arg(0))} << vacia
                                         << QStringList{"0001", "00000001", "X", "1"} << QStringList();
        Fila(m, "next number") << m << "BONO" << QStringList{Talonario(bono.arg(7))} << vacia
                               << QStringList{"0001", "00000007", "X", "1"} << QStringList();
        Fila(m, "first book used up")
            << m << "RC"
            << QStringList{Talonario("RC 1 X X:1:1:100:100"), Talonario("RC 2 X X:1:101:1000:102")} << vacia
            << QStringList{"0001", "00000102", "X", "2"} << QStringList();
        Fila(m, "every book used up")
            << m << "RC"
            << QStringList{Talonario("RC 1 X X:1:1:100:100"), Talonario("RC 2 X X:1:101:1000:1000")} << vacia
            << QStringList{"", "", "X", "0"} << QStringList{kUtilizados.arg("RC")};
        Fila(m, "no book") << m << "BONO" << QStringList() << vacia << QStringList{"1", "1", "X", "0"}
                           << QStringList();
        Fila(m, "NUM_ names the books")
            << m << "CHQ"
            << QStringList{Talonario(bono.arg(12)), Talonario("CHQ 1 X X:1:1:100:3"),
                           "INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES "
                           "('NUM_CHQ', 'BONO')"}
            << vacia << QStringList{"0001", "00000012", "X", "1"} << QStringList();
        Fila(m, "letter the book does not issue")
            << m << "BONO" << QStringList{Talonario(bono.arg(4))} << QStringList{"", "", "A", "   1"}
            << QStringList{"0001", "00000004", "X", "1"} << QStringList();
        Fila(m, "book of the unit before common books")
            << m << "BONO"
            << QStringList{Talonario("BONO 1 X X:1:1:100:5 UNEGOCIO=2"), Talonario("BONO 2 X X:3:1:100:9")}
            << vacia << QStringList{"0003", "00000009", "X", "2"} << QStringList();
        Fila(m, "no book of the unit: any book")
            << m << "BONO" << QStringList{Talonario("BONO 1 X X:2:1:100:5 UNEGOCIO=2")} << vacia
            << QStringList{"0002", "00000005", "X", "1"} << QStringList();
        Fila(m, "user's branch and letter")
            << m << "FC"
            << QStringList{Talonario("FC 1 AB A:1:1:999:4 B:1:1:999:3"),
                           Talonario("FC 2 AB A:2:1:999:8 B:2:1:999:9"),
                           "UPDATE TA_USUARIOS SET sucot = '0002', letot = 'B' WHERE Nombre = 'ANA'"}
            << QStringList{"", "", "", ""} << QStringList{"0002", "00000009", "B", "2"} << QStringList();
        Fila(m, "user's branch 0000 is none")
            << m << "FC"
            << QStringList{Talonario("FC 1 AB A:1:1:999:4 B:1:1:999:3"),
                           "UPDATE TA_USUARIOS SET sucot = '0000', letot = 'B' WHERE Nombre = 'ANA'"}
            << QStringList{"", "", "A", ""} << QStringList{"0001", "00000004", "A", "1"} << QStringList();
        Fila(m, "letter filter") << m << "NC"
                                 << QStringList{Talonario("NC 1 A A:1:1:999:5"),
                                                Talonario("NC 2 B B:1:1:999:3")}
                                 << QStringList{"0001", "", "*B", ""}
                                 << QStringList{"0001", "00000003", "B", "2"} << QStringList();
        Fila(m, "invoice branch must be the book's")
            << m << "FC" << QStringList{Talonario("FC 1 A A:1:1:999:4"), Talonario("FC 2 A A:2:1:999:8")}
            << QStringList{"0002", "", "A", ""} << QStringList{"0002", "00000008", "A", "2"} << QStringList();
        Fila(m, "quote in the letter filter is data")
            << m << "NC" << QStringList{Talonario("NC 1 A A:1:1:999:5")}
            << QStringList{"0001", "", "*A' OR '1'='1", ""} << QStringList{"1", "1", "X", "0"}
            << QStringList();
    }
}

void TstNumeracionComprobantes::eleccionDeTalonario() {
    QFETCH(QString, motor);
    QFETCH(QString, tipo);
    QFETCH(QStringList, preparacion);
    QFETCH(QStringList, entrada);
    QFETCH(QStringList, salida);
    QFETCH(QStringList, avisos);
    Preparar(motor);
    Ejecutar(QStringLiteral("UPDATE TA_USUARIOS SET sucot = '0001', letot = 'B' WHERE Nombre = 'ANA'"));
    EjecutarTodas(preparacion);
    OperadorGuion operador;
    QString s = entrada[0], n = entrada[1], l = entrada[2];
    Obtener_Nro_Comprobante(tipo, s, n, l, false, entrada[3]);
    QCOMPARE((QStringList{s, n, l, QString::number(TalonarioActual())}), salida);
    QCOMPARE(textos(operador), avisos);
}

// The number checked against the documents of the type passed in.
void TstNumeracionComprobantes::verificacion_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QStringList>("preparacion");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QStringList>("controles"); // control rows left for the type, branch 0001, letter X
    const QString control =
        QStringLiteral("INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES ('%1', "
                       "'0001', '%2', 'X')");
    auto id = [](const char* tabla, const char* tc, const char* numero) {
        return QStringLiteral("INSERT INTO %1 (TC, IDCOMPROBANTE) VALUES ('%2', '0001%3X')")
            .arg(QLatin1String(tabla), QLatin1String(tc), QLatin1String(numero));
    };
    for (const QString& m : BasePrueba::Motores()) {
        Fila(m, "entry exists: highest plus one")
            << m << "BONO"
            << QStringList{Talonario("BONO 1 X X:1:1:999:5"), Asiento("BONO", "0001", "00000005", "X"),
                           Asiento("BONO", "0001", "00000009", "X"), Asiento("BONO", "0001", "00000030", "R"),
                           Asiento("BONO", "0002", "00000040", "X")}
            << "00000010" << QStringList();
        // without books the choice gives "1" and "1"; the check looks for the stored "0001" and "00000001"
        Fila(m, "no book: checked in the stored form")
            << m << "BONO"
            << QStringList{Asiento("BONO", "0001", "00000001", "X"), Asiento("BONO", "0001", "00000002", "X")}
            << "00000003" << QStringList();
        Fila(m, "free number loses its control row")
            << m << "BONO"
            << QStringList{Talonario("BONO 1 X X:1:1:999:5"), control.arg("BONO", "00000005"),
                           control.arg("BONO", "00000004")}
            << "00000005" << QStringList{"00000004"};
        Fila(m, "NUM_ redirected type checks its own entries")
            << m << "FC"
            << QStringList{Talonario("BONO 1 X X:1:1:999:3"),
                           Talonario("FC 1 X X:1:1:999:50"),
                           "INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('NUM_FC', 'BONO')",
                           Asiento("FC", "0001", "00000003", "X"),
                           Asiento("FC", "0001", "00000007", "X"),
                           Asiento("BONO", "0001", "00000020", "X")}
            << "00000008" << QStringList();
        Fila(m, "sales type not found keeps its control row")
            << m << "NC" << QStringList{Talonario("NC 1 X X:1:1:999:5"), control.arg("  NC", "00000005")}
            << "00000005" << QStringList{"00000005"};
        Fila(m, "trip found") << m << "VJ"
                              << QStringList{Talonario("VJ 1 X X:1:1:999:4"),
                                             id("MV_VIAJES", "VJ", "00000004"),
                                             id("MV_VIAJES", "VJ", "00000011")}
                              << "00000012" << QStringList();
        Fila(m, "trip not found") << m << "VJ"
                                  << QStringList{Talonario("VJ 1 X X:1:1:999:4"),
                                                 id("MV_VIAJES", "VJ", "00000011")}
                                  << "00000004" << QStringList();
        Fila(m, "stock found") << m << "AJP"
                               << QStringList{Talonario("AJP 1 X X:1:1:999:6"),
                                              id("V_MV_STOCK", "AJP", "00000006")}
                               << "00000007" << QStringList();
        Fila(m, "purchase order found")
            << m << "OC"
            << QStringList{Talonario("OC 1 X X:1:1:999:2"),
                           "INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, SUCURSAL, NUMERO, LETRA) VALUES ('OC', "
                           "'000100000002X', '0001', '00000002', 'X')",
                           "INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, SUCURSAL, NUMERO, LETRA) VALUES ('OC', "
                           "'000100000006X', '0001', '00000006', 'X')",
                           control.arg("OC", "00000002")}
            << "00000007" << QStringList{"00000002"};
        Fila(m, "CBFP past its sales documents")
            << m << "CBFP"
            << QStringList{Talonario("CBFP 1 X X:1:1:999:3"), Asiento("CBFP", "0001", "00000003", "X"),
                           id("V_MV_CPTE", "CBFP", "00000010")}
            << "00000011" << QStringList();
    }
}

void TstNumeracionComprobantes::verificacion() {
    QFETCH(QString, motor);
    QFETCH(QString, tipo);
    QFETCH(QStringList, preparacion);
    QFETCH(QString, numero);
    QFETCH(QStringList, controles);
    Preparar(motor);
    EjecutarTodas(preparacion);
    OperadorGuion operador;
    QString s, n, l;
    Obtener_Nro_Comprobante(tipo, s, n, l, true, QStringLiteral("   1"));
    QCOMPARE(n, numero);
    QCOMPARE(s, QStringLiteral("0001"));
    QCOMPARE(
        Columna(QStringLiteral("SELECT NUMERO FROM V_MV_CTROL_CPTE WHERE SUCURSAL = '0001' AND LETRA = 'X' "
                               "ORDER BY NUMERO")),
        controles);
    QVERIFY(operador.mostrados.isEmpty());
}

void TstNumeracionComprobantes::existeAsiento() {
    QFETCH(QString, motor);
    Preparar(motor);
    Ejecutar(Asiento("BONO", "0001", "00000005", "X", 7, 2024, "CHEQ", 42));
    OperadorGuion operador;
    QString referencia = QStringLiteral("sin tocar");
    QVERIFY(!ExisteAsiento("BONO", "0001", "00000006", "X", referencia));
    QCOMPARE(referencia, QStringLiteral("sin tocar"));
    QVERIFY(!ExisteAsiento("BONO", "0001", "00000005", "X", referencia, QStringLiteral("4.1.01")));
    QVERIFY(!ExisteAsiento("OC", "0001", "00000005", "X", referencia));
    QVERIFY(
        ExisteAsiento("BONO", "0001", "00000005", "X", referencia, QStringLiteral("1.1.2.02.0001"), false));
    QCOMPARE(referencia, QStringLiteral("07 - 000042"));
    QVERIFY(!ExisteAsiento("BONO", "0001", "00000005' OR '1'='1", "X", referencia));
    QVERIFY(operador.mostrados.isEmpty());
}

void TstNumeracionComprobantes::buscaTalonario_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QStringList>("talonarios");
    QTest::addColumn<QString>("letra");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<int>("talonario");
    for (const QString& m : BasePrueba::Motores()) {
        const QString uno = Talonario("BONO 1 X X:1:1:100:100"), dos = Talonario("BONO 2 X X:1:101:200:150");
        Fila(m, "book whose range holds the number") << m << QStringList{uno, dos} << "X"
                                                     << "150" << 2;
        Fila(m, "empty letter is X") << m << QStringList{uno, dos} << ""
                                     << "7" << 1;
        Fila(m, "no range holds it") << m << QStringList{uno, dos} << "X"
                                     << "900" << 9;
        Fila(m, "other branch") << m << QStringList{uno, Talonario("BONO 2 X X:2:101:200:150")} << "X"
                                << "150" << 9;
        Fila(m, "external type") << m << QStringList{uno, Talonario("BONO 2 X X:1:101:200:150 EXTERNO=SI")}
                                 << "X"
                                 << "150" << 9;
        Fila(m, "book numbered by the operator stops the search")
            << m << QStringList{Talonario("BONO 1 X X:1:0:0:0 MODIFICA=1"), dos} << "X"
            << "150" << 9;
        Fila(m, "letter that is no book's letter") << m << QStringList{uno, dos} << "X_SUC_DEFAULT = 1 OR X"
                                                   << "150" << 9;
        Fila(m, "list of letters") << m << QStringList{uno, dos} << "A,B"
                                   << "150" << 9;
    }
}

void TstNumeracionComprobantes::buscaTalonario() {
    QFETCH(QString, motor);
    QFETCH(QStringList, talonarios);
    QFETCH(QString, letra);
    QFETCH(QString, numero);
    QFETCH(int, talonario);
    Preparar(motor);
    EjecutarTodas(talonarios);
    OperadorGuion operador;
    TalonarioActual() = 9;
    BuscaTalonario(QStringLiteral("BONO"), QStringLiteral("0001"), numero, letra);
    QCOMPARE(int(TalonarioActual()), talonario);
    QVERIFY(operador.mostrados.isEmpty());
}

void TstNumeracionComprobantes::consultaComprobante_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QStringList>("talonarios");
    QTest::addColumn<QString>("sucursal");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("opciones"); // F force control, N no update
    QTest::addColumn<QString>("sentencia");
    QTest::addColumn<QStringList>("avisos");
    const QString update =
        QStringLiteral(" UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 6 WHERE CODIGO = 'BONO' AND TALONARIO=1");
    const QString control =
        QStringLiteral("\r\n INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES "
                       "('BONO','0001','00000005','X')\r\n");
    const QString libro = Talonario("BONO 1 X X:1:1:999:5");
    for (const QString& m : BasePrueba::Motores()) {
        Fila(m, "next number and control row") << m << QStringList{libro} << "0001"
                                               << "6"
                                               << "" << update + control << QStringList();
        Fila(m, "leading zeros written as a number") << m << QStringList{libro} << "1"
                                                     << "00000006"
                                                     << "" << update + control << QStringList();
        Fila(m, "other branch: nothing") << m << QStringList{libro} << "0002"
                                         << "6"
                                         << "" << QString() << QStringList();
        Fila(m, "book already past the number: control row only")
            << m << QStringList{Talonario("BONO 1 X X:1:1:999:9")} << "0001"
            << "6"
            << "" << control << QStringList();
        Fila(m, "no update asked") << m << QStringList{libro} << "0001"
                                   << "6"
                                   << "N" << control << QStringList();
        Fila(m, "not an accounting book: no control row")
            << m << QStringList{Talonario("BONO 1 X X:1:1:999:5 Sistema=Ventas")} << "0001"
            << "6"
            << "" << update << QStringList();
        Fila(m, "control row forced")
            << m << QStringList{Talonario("BONO 1 X X:1:1:999:5 Sistema=Ventas")} << "0001"
            << "6"
            << "F" << update + control << QStringList();
        Fila(m, "book only in TA_Comprobantes")
            << m
            << QStringList{Talonario("BONO 2 X X:1:500:900:500"),
                           Talonario("BONO 1 X X:1:1:999:9 SISTEMA=Contable",
                                     QStringLiteral("TA_Comprobantes"))}
            << "0001"
            << "6"
            << ""
            << QStringLiteral(
                   " UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 6 WHERE CODIGO = 'BONO' AND TALONARIO =1") +
                   control
            << QStringList();
        Fila(m, "no book configured")
            << m << QStringList() << "0001"
            << "6"
            << "" << QString()
            << QStringList{QStringLiteral("Error en grabación del Comprobante, no se ha "
                                          "encontrado el comprobante configurado")};
    }
}

void TstNumeracionComprobantes::consultaComprobante() {
    QFETCH(QString, motor);
    QFETCH(QStringList, talonarios);
    QFETCH(QString, sucursal);
    QFETCH(QString, numero);
    QFETCH(QString, opciones);
    QFETCH(QString, sentencia);
    QFETCH(QStringList, avisos);
    Preparar(motor);
    EjecutarTodas(talonarios);
    OperadorGuion operador;
    TalonarioActual() = 1;
    QCOMPARE(ConsultaComprobante(QStringLiteral("BONO"), QStringLiteral("Contable"), sucursal, numero,
                                 QStringLiteral("X"), opciones.contains(u'F'), opciones.contains(u'N')),
             sentencia);
    QCOMPARE(textos(operador), avisos);
    for (const auto& d : operador.mostrados) {
        QCOMPARE(d.titulo, QStringLiteral("ATENCION"));
        QCOMPARE(d.estilo, Msg::Critical);
    }
}

// The number is written into the statement unquoted: anything but a number is a failure
// reported under the operation's name, and abandoning it produces no statement.
void TstNumeracionComprobantes::numeroQueNoEsNumero() {
    QFETCH(QString, motor);
    Preparar(motor);
    Ejecutar(Talonario("BONO 1 X X:1:1:999:5"));
    OperadorGuion operador;
    operador.respuestas << Msg::Abort;
    TalonarioActual() = 1;
    QCOMPARE(ConsultaComprobante(QStringLiteral("BONO"), QStringLiteral("Contable"), QStringLiteral("0001"),
                                 QStringLiteral("6 OR 1=1"), QStringLiteral("X")),
             QString());
    QCOMPARE(operador.mostrados.size(), 1);
    QVERIFY(operador.mostrados[0].titulo.contains(QLatin1String(" - ConsultaComprobante ")));
    QCOMPARE(operador.mostrados[0].estilo, Msg::AbortRetryIgnore | Msg::Critical);
}

// What the checkbook save does twice in a row, the second time after another workstation
// posted the number the book would give: every round gets a number nobody used.
void TstNumeracionComprobantes::rondasDeNumeracion() {
    QFETCH(QString, motor);
    Preparar(motor);
    Ejecutar(Talonario("BONO 1 XR X:1:1:50000:0"));
    OperadorGuion operador;
    auto ronda = [&](const QString& esperado) {
        QString s, n, l;
        Obtener_Nro_Comprobante(QStringLiteral("BONO"), s, n, l, true, QStringLiteral("   1"));
        QCOMPARE(QString(s + n + l), esperado);
        const QString registro = ConsultaComprobante(QStringLiteral("BONO"), QStringLiteral("Contable"), s,
                                                     QString::number(n.toInt() + 1), l);
        const ResultadoScript r = GActualizarDatoScript(
            {QString(), registro, Asiento("BONO", s, n, l), QString()}, {.mostrarError = true});
        QVERIFY(!r.hayError);
    };
    ronda(QStringLiteral("000100000001X"));
    ronda(QStringLiteral("000100000002X"));
    Ejecutar(Asiento("BONO", "0001", "00000003", "X"));
    ronda(QStringLiteral("000100000004X"));
    QCOMPARE(Valor(QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'BONO'")).toInt(), 5);
    QCOMPARE(Columna(QStringLiteral("SELECT NUMERO FROM V_MV_CTROL_CPTE ORDER BY NUMERO")),
             (QStringList{"00000001", "00000002", "00000004"}));
    QVERIFY(operador.mostrados.isEmpty());
}

void TstNumeracionComprobantes::existeRegistro_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("condicion");
    QTest::addColumn<bool>("existe");
    for (const QString& m : BasePrueba::Motores()) {
        Fila(m, "text, field trimmed") << m << QVariant("ANA") << "Nombre" << 8 << "" << true;
        Fila(m, "text with a quote") << m << QVariant("O'BRIEN") << "Nombre" << 8 << "" << true;
        Fila(m, "quote cannot widen the search")
            << m << QVariant("X' OR '1'='1") << "Nombre" << 8 << "" << false;
        Fila(m, "number") << m << QVariant("1") << "Administrador" << 3 << "" << true;
        Fila(m, "untyped text is compared as text")
            << m << QVariant("ANA' OR '1'='1") << "Nombre" << 0 << "" << false;
        Fila(m, "condition") << m << QVariant() << "" << 0 << "Nombre = 'JPEREZ' AND Administrador = 0"
                             << true;
        Fila(m, "condition with its WHERE")
            << m << QVariant() << "" << 0 << " WHERE Nombre = 'NADIE'" << false;
    }
}

void TstNumeracionComprobantes::existeRegistro() {
    QFETCH(QString, motor);
    QFETCH(QVariant, valor);
    QFETCH(QString, campo);
    QFETCH(int, tipo);
    QFETCH(QString, condicion);
    QFETCH(bool, existe);
    Preparar(motor);
    Ejecutar(QStringLiteral("DELETE FROM TA_USUARIOS WHERE Nombre = 'O''BRIEN '"));
    Ejecutar(QStringLiteral(
        "INSERT INTO TA_USUARIOS (Nombre, Administrador, AnulaBonos) VALUES ('O''BRIEN ', 0, 0)"));
    OperadorGuion operador;
    QCOMPARE(ExisteRegistro(QStringLiteral("TA_USUARIOS"), valor, campo, nullptr, tipo, condicion), existe);
    Recordset rs;
    QCOMPARE(ExisteRegistro(QStringLiteral("TA_USUARIOS"), valor, campo, &rs, tipo, condicion), existe);
    QCOMPARE(rs.State(), int(Recordset::adStateOpen));
    QVERIFY(operador.mostrados.isEmpty());
}

QTEST_GUILESS_MAIN(TstNumeracionComprobantes)
#include "tst_numeracion_comprobantes.moc"
