/*
 * Tests ArbolConsulta, a tree lookup loaded from a code and description statement on each engine's
 * demo database shared through ApoyoConsultas::Base. cargado builds a PedidoArbol and loads it.
 * forma and nodo read Nodos(), where index 0 is the root with key "A", every other key is "A" plus
 * its code, and Padre is an index into the same vector. The tests cover the prefix builder and the
 * family builder, Buscar, the statement NuevaBusqueda rewrites (applied only by a later Cargar),
 * check propagation by Marcar, and the values Aceptar returns. OperadorGuion records every message
 * and answers from its queue.
 */
#include "ApoyoConsultas.h"
#include "ArbolConsulta.h"
#include "OperadorGuion.h"

using namespace ApoyoConsultas;

namespace {

// A family statement makes the tree use the family builder, which swaps in its own statement
// (familias checks for "relative").
const QString kFamilias =
    QStringLiteral("SELECT IdFamilia, Descripcion FROM V_TA_FAMILIAS ORDER BY IdFamilia");
const QString kPosiciones =
    QStringLiteral("SELECT IDPOSICION, Descripcion FROM MA_POSICIONES ORDER BY IDPOSICION");
// Code 01 exists here and, with a leading space, as an account too; the "centro de costo antes que
// cuenta" row expects the centre's value.
const QString kCentros = QStringLiteral("SELECT CODIGO, Descripcion FROM TA_CCOSTO ORDER BY CODIGO");

// The demo database plus a table the tests fill with codes in a given order,
// a family without its prefix and an account whose code is also a cost centre's.
DB_Dll& base(const QString& motor) {
    // Base keeps each engine's database for the whole program, so the setup below must run only
    // once per engine.
    static QStringList preparadas;
    DB_Dll& c = Base(motor);
    if (!preparadas.contains(motor)) {
        preparadas << motor;
        // ORDEN lets a test fix the row order, which the prefix builder depends on.
        Ejecutar(c,
                 QStringLiteral("CREATE TABLE ARBOL_PRUEBA (ORDEN INTEGER, CODIGO VARCHAR(20), Descripcion "
                                "VARCHAR(40))"));
        // 03 does not exist, yet familias expects 0301 under 02: the parent comes from the
        // database, not the prefix.
        Ejecutar(c, QStringLiteral(
                        "INSERT INTO V_TA_FAMILIAS (IdFamilia, Descripcion) VALUES ('0301', 'LAVANDINAS')"));
        Ejecutar(c, QStringLiteral(
                        "INSERT INTO MA_CUENTAS (Codigo, Descripcion, TITULO, Dada_De_Baja) VALUES (' 01', "
                        "'CUENTA 01', 0, 0)"));
    }
    return c;
}

ArbolConsulta cargado(const QString& motor, const QString& sql, const QString& campo = QString(),
                      bool checks = false) {
    // campo names the field Aceptar answers for; checks turns on checkboxes and Valores.
    ArbolConsulta a(PedidoArbol{sql, campo, checks});
    a.Cargar(base(motor));
    return a;
}

// Each node as "code>parent key", in the order added (the root left out).
QStringList forma(const ArbolConsulta& a) {
    QStringList r;
    // Starts at 1 to skip the root, which has no parent.
    for (qsizetype i = 1; i < a.Nodos().size(); ++i)
        r << a.Nodos()[i].Codigo() + u'>' + a.Nodos()[a.Nodos()[i].Padre].Clave;
    return r;
}

int nodo(const ArbolConsulta& a, const QString& codigo) {
    // First match in Nodos() order; with "" the aceptar rows reach the root, whose code is empty.
    for (qsizetype i = 0; i < a.Nodos().size(); ++i)
        if (a.Nodos()[i].Codigo() == codigo) return static_cast<int>(i);
    return -1;
}

} // namespace

// The tree lookup's logic: both builders, searching, the new search on the
// server, check propagation and the values accepting looks up in the four code tables.
class TstConsultaArbol : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase();

    void general_data();
    void general();
    void familias_data();
    void familias();
    void buscar_data();
    void buscar();
    void nuevaBusqueda_data();
    void nuevaBusqueda();
    void marcar();
    void aceptar_data();
    void aceptar();
};

void TstConsultaArbol::cleanupTestCase() {
    ConexionPrincipal().Cerrar();
    BasePrueba::Limpiar();
}

void TstConsultaArbol::general_data() {
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QStringList>("forma");
    QTest::addColumn<int>("informes");
    QTest::newRow("prefijos") << QStringList{"01", "0101", "010101", "02"}
                              << QStringList{"01>A", "0101>A01", "010101>A0101", "02>A"} << 0;
    QTest::newRow("sin prefijo, a la raiz")
        << QStringList{"02", "0301"} << QStringList{"02>A", "0301>A"} << 0;
    // The parent is the longest code already present that prefixes the new one: 123 comes after
    // 1234, so 1234 hangs from 12 and 12345 from 1234.
    QTest::newRow("gana el mas largo")
        << QStringList{"1", "12", "1234", "123", "12345"}
        << QStringList{"1>A", "12>A1", "1234>A12", "123>A12", "12345>A1234"} << 0;
    // Matching ignores case, but the parent key keeps the first code's spelling, "Aab".
    QTest::newRow("sin importar mayusculas")
        << QStringList{"ab", "ABc"} << QStringList{"ab>A", "ABc>Aab"} << 0;
    // A repeated code is reported once ("Key is not unique") and its second row dropped.
    QTest::newRow("repetido, informado y dejado")
        << QStringList{"01", "01", "0101"} << QStringList{"01>A", "0101>A01"} << 1;
    QTest::newRow("sin filas") << QStringList{} << QStringList{} << 0;
}

void TstConsultaArbol::general() {
    QFETCH(QStringList, codigos);
    QFETCH(QStringList, forma);
    QFETCH(int, informes);
    OperadorGuion operador;
    // Answers the duplicate-key message in the repeated row.
    operador.respuestas << Msg::Ignore;
    DB_Dll& c = base(QStringLiteral("sqlite"));
    Ejecutar(c, QStringLiteral("DELETE FROM ARBOL_PRUEBA"));
    for (qsizetype i = 0; i < codigos.size(); ++i)
        Ejecutar(c,
                 QStringLiteral("INSERT INTO ARBOL_PRUEBA VALUES (%1, '%2', 'D%1')").arg(i).arg(codigos[i]));
    const ArbolConsulta a =
        cargado(QStringLiteral("sqlite"),
                QStringLiteral("SELECT CODIGO, Descripcion FROM ARBOL_PRUEBA ORDER BY ORDEN"));
    QCOMPARE(a.Nodos().first().Clave, QStringLiteral("A"));
    QCOMPARE(a.Nodos().first().Texto, QStringLiteral("Consulta..."));
    QCOMPARE(::forma(a), forma);
    QCOMPARE(operador.mostrados.size(), informes);
    if (informes) QVERIFY(operador.mostrados[0].texto.contains(QStringLiteral("Key is not unique")));
    if (!codigos.isEmpty()) QCOMPARE(a.Nodos()[1].Texto, codigos[0] + QStringLiteral(" - D0"));
}

void TstConsultaArbol::familias_data() {
    BasePrueba::FilasPorMotor();
}

// The family builder takes each family's parent from the database, whether or not it is a prefix.
void TstConsultaArbol::familias() {
    QFETCH(QString, motor);
    OperadorGuion operador;
    ArbolConsulta a = cargado(motor, kFamilias);
    // 0102 under 01 and 0301 under 02, as the family table says.
    QCOMPARE(forma(a),
             (QStringList{"01>A", "0101>A01", "010101>A0101", "0102>A01", "02>A", "0201>A02", "0301>A02"}));
    QVERIFY(a.Pedido().SQL.contains(QStringLiteral("relative")));
    // Node 2 is 0101: the text joins code and description with " - ".
    QCOMPARE(a.Nodos()[2].Texto, QStringLiteral("0101 - BEBIDAS"));
    QVERIFY(operador.mostrados.isEmpty());
}

void TstConsultaArbol::buscar_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("clave");
    QTest::newRow("vacio, la raiz") << ""
                                    << "A";
    // The root's text "Consulta..." holds "co" ignoring case, so the root matches first.
    QTest::newRow("co, la raiz") << "co"
                                 << "A";
    QTest::newRow("codigo") << "01"
                            << "A01";
    // Nodes are scanned in order, so 0101 wins before 010101.
    QTest::newRow("codigo mas largo") << "010"
                                      << "A0101";
    QTest::newRow("descripcion, sin mayusculas") << "beb"
                                                 << "A0101";
    QTest::newRow("descripcion en otra rama") << "LIM"
                                              << "A02";
    // No node matches; Buscar returns a negative index, shown as an empty key.
    QTest::newRow("nada") << "zz"
                          << "";
}

void TstConsultaArbol::buscar() {
    QFETCH(QString, texto);
    QFETCH(QString, clave);
    OperadorGuion operador;
    const ArbolConsulta a = cargado(QStringLiteral("sqlite"), kFamilias);
    const int i = a.Buscar(texto);
    QCOMPARE(i < 0 ? QString() : a.Nodos()[i].Clave, clave);
}

void TstConsultaArbol::nuevaBusqueda_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("sentencia");
    QTest::addColumn<int>("nodos");
    for (const QString& m : BasePrueba::Motores()) {
        const auto fila = [&](const char* nombre) -> QTestData& {
            return QTest::addRow("%s/%s", qPrintable(m), nombre);
        };
        // The filter goes before ORDER BY with a lowercase where, leaving a double space; nodos
        // counts the root, so 2 means one match.
        fila("antes del ORDER BY")
            << m << kCentros << "VENTAS"
            << "SELECT CODIGO, Descripcion FROM TA_CCOSTO  where Descripcion like '%VENTAS%' "
               "ORDER BY CODIGO"
            << 2;
        // An existing WHERE gets " and" added instead of a second where.
        fila("con where")
            << m << "SELECT CODIGO, Descripcion FROM TA_CCOSTO WHERE CODIGO <> '' ORDER BY CODIGO"
            << "CONT"
            << "SELECT CODIGO, Descripcion FROM TA_CCOSTO WHERE CODIGO <> ''  and Descripcion like "
               "'%CONT%' ORDER BY CODIGO"
            << 2;
        // Without ORDER BY the filter is appended at the end, trailing space included.
        fila("sin orden") << m << "SELECT CODIGO, Descripcion FROM TA_CCOSTO"
                          << "ION"
                          << "SELECT CODIGO, Descripcion FROM TA_CCOSTO where Descripcion like '%ION%' " << 3;
        // Each quote is doubled, so the whole input stays one LIKE pattern matching a single
        // centre.
        fila("una comilla es texto")
            << m << kCentros << "O' OR 'A'='A"
            << "SELECT CODIGO, Descripcion FROM TA_CCOSTO  where Descripcion like '%O'' OR "
               "''A''=''A%' ORDER BY CODIGO"
            << 1;
    }
}

void TstConsultaArbol::nuevaBusqueda() {
    QFETCH(QString, motor);
    QFETCH(QString, sql);
    QFETCH(QString, texto);
    QFETCH(QString, sentencia);
    QFETCH(int, nodos);
    OperadorGuion operador;
    ArbolConsulta a = cargado(motor, sql);
    // NuevaBusqueda only returns the new statement; the tree changes at the next Cargar.
    QCOMPARE(a.NuevaBusqueda(texto), sentencia);
    a.Cargar(base(motor));
    QCOMPARE(a.Nodos().size(), nodos);
    // "&Nueva Busqueda" shows the whole tree again
    a.RestaurarPrimera();
    a.Cargar(base(motor));
    // Root plus the four centres: RestaurarPrimera brings back the first statement.
    QCOMPARE(a.Nodos().size(), 5);

    // on a family tree the family builder runs its own statement again
    ArbolConsulta f = cargado(motor, kFamilias);
    f.NuevaBusqueda(QStringLiteral("BEB"));
    f.Cargar(base(motor));
    // Root plus all seven families: the text filter does not narrow a family tree.
    QCOMPARE(f.Nodos().size(), 8);
    QVERIFY(operador.mostrados.isEmpty());
}

// Checking passes down six levels; the seventh keeps its state.
void TstConsultaArbol::marcar() {
    OperadorGuion operador;
    DB_Dll& c = base(QStringLiteral("sqlite"));
    Ejecutar(c, QStringLiteral("DELETE FROM ARBOL_PRUEBA"));
    QString codigo;
    // Codes 1, 12, … 123456789 each prefix the next, a chain nine deep where node i has a code of
    // i digits.
    for (int i = 1; i <= 9; ++i) {
        codigo += QString::number(i);
        Ejecutar(c, QStringLiteral("INSERT INTO ARBOL_PRUEBA VALUES (%1, '%2', 'N%1')").arg(i).arg(codigo));
    }
    ArbolConsulta a = cargado(QStringLiteral("sqlite"),
                              QStringLiteral("SELECT CODIGO, Descripcion FROM ARBOL_PRUEBA ORDER BY ORDEN"),
                              "CODIGO", true);
    const auto marcas = [&] {
        QString r;
        for (const NodoArbol& n : a.Nodos())
            r += n.Marcado ? u'x' : u'.';
        return r;
    };
    // Index 2 is "12"; the marks string starts with the root, so x runs from index 2 to 8.
    a.Marcar(2, true); // "12": levels 123 .. 12345678 follow, 123456789 does not
    QCOMPARE(marcas(), QStringLiteral("..xxxxxxx."));
    a.Marcar(9, true);
    a.Marcar(1, false);
    // Marking 9, then unmarking "1", clears indexes 1 to 7 only: indexes 8 and 9 are beyond the
    // six levels it reaches.
    QCOMPARE(marcas(), QStringLiteral("........xx")); // "12345678" is seven levels below "1"
}

void TstConsultaArbol::aceptar_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<bool>("checks");
    QTest::addColumn<QString>("codigo"); // selected or checked node; "-" for none
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QVariantList>("valores");
    const QVariant anterior = QStringLiteral("anterior");
    for (const QString& m : BasePrueba::Motores()) {
        const auto fila = [&](const char* nombre) -> QTestData& {
            return QTest::addRow("%s/%s", qPrintable(m), nombre);
        };
        fila("familia") << m << kFamilias << "IdFamilia" << false << "0101" << QVariant("0101")
                        << QVariantList();
        fila("posicion") << m << kPosiciones << "IDPOSICION" << false << "0102" << QVariant("0102")
                         << QVariantList();
        fila("centro de costo antes que cuenta")
            << m << kCentros << "codigo" << false << "01" << QVariant("01") << QVariantList();
        fila("cuenta") << m
                       << "SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS WHERE CODIGO LIKE '4%' ORDER BY CODIGO"
                       << "CODIGO" << false << "4.1.01" << QVariant("4.1.01") << QVariantList();
        // The root has an empty code, so selecting it returns "".
        fila("la raiz, texto vacio") << m << kFamilias << "IDFAMILIA" << false << "" << QVariant("")
                                     << QVariantList();
        // When campo is not the code column the previous value comes back unchanged.
        fila("otro campo deja el valor")
            << m << kFamilias << "Descripcion" << false << "01" << anterior << QVariantList();
        fila("marcadas, familias") << m << kFamilias << "IDFAMILIA" << true << "01" << anterior
                                   << QVariantList{"01", "0101", "010101", "0102"};
        fila("marcadas, posiciones buscadas") << m << kPosiciones << "IDPOSICION" << true << "" << anterior
                                              << QVariantList{"01", "0101", "0102"};
        fila("marcadas, la raiz vale vacio") << m << kCentros << "CODIGO" << true << "" << anterior
                                             << QVariantList{"", "01", "0101", "02", "0201"};
        fila("marcadas, otro campo") << m << kCentros << "DESCRIPCION" << true << "" << anterior
                                     << QVariantList();
        // "-" selects nothing: one message, answered by the queued Ignore, and an empty value.
        fila("ninguna elegida, informado")
            << m << kCentros << "CODIGO" << false << "-" << QVariant("") << QVariantList();
    }
}

void TstConsultaArbol::aceptar() {
    QFETCH(QString, motor);
    QFETCH(QString, sql);
    QFETCH(QString, campo);
    QFETCH(bool, checks);
    QFETCH(QString, codigo);
    QFETCH(QVariant, valor);
    QFETCH(QVariantList, valores);
    OperadorGuion operador;
    operador.respuestas << Msg::Ignore; // for the missing selection
    ArbolConsulta a = cargado(motor, sql, campo, checks);
    const int n = codigo == u"-" ? -1 : nodo(a, codigo);
    // In checkbox mode the chosen node is checked, passing the check down to its descendants.
    if (checks) a.Marcar(n, true);
    // With checks the selection index is -1, so only checked nodes make up Valores; "anterior" is
    // what comes back when nothing replaces it.
    const RespuestaConsulta r = a.Aceptar(base(motor), checks ? -1 : n, QStringLiteral("anterior"));
    QCOMPARE(r.ValorDevuelto, valor);
    QCOMPARE(r.Valores, valores);
    // Only the missing selection shows a message.
    QCOMPARE(operador.mostrados.size(), codigo == u"-" ? 1 : 0);
}

QTEST_GUILESS_MAIN(TstConsultaArbol)
#include "tst_consulta_arbol.moc"
