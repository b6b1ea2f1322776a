/*
 * Exercises the list lookup on the test databases. The helper cargada builds a PedidoLista, lets
 * an optional callback adjust it, constructs a ConsultaLista and loads it from a connection that
 * has had two quoted rows added. Each slot then checks one part of the lookup: columns and rows,
 * finding a row, the rebuilt F5 statement, accepting, quantities, stock colours, the missing-stock
 * report, the text form of values, the maintenance program for a source, and the widths file.
 * initTestCase must point the session's program folder at a temporary directory before any slot
 * runs, and cleanupTestCase closes the main connection before clearing the test databases.
 */
#include "AnchosConsulta.h"
#include "ApoyoConsultas.h"
#include "ConsultaLista.h"
#include "OperadorGuion.h"
#include "Sesion.h"

#include <QTemporaryDir>

using namespace ApoyoConsultas;

namespace {

// Imputable accounts (TITULO = 0) with their own ORDER BY, so cargada leaves OrdenarPorLwv false
// and the rows keep the statement's order.
const QString kCuentas = QStringLiteral("SELECT TOP 1000 DESCRIPCION,CODIGO FROM MA_CUENTAS  with(nolock)  "
                                        "WHERE  (  (TITULO = 0) )  ORDER BY DESCRIPCION");
// Accounts with a view type and no payment medium; the F5 rows append their condition after this
// WHERE's closing parenthesis and before its ORDER BY.
const QString kClientes =
    QStringLiteral("SELECT TOP 1000 DESCRIPCION,CODIGO FROM MA_CUENTAS  with(nolock)  WHERE  ( "
                   "(NOT TIPOVISTA IS NULL) AND MedioDePago IS NULL)  ORDER BY DESCRIPCION");

// The demo database plus an account and an article whose texts hold a quote.
DB_Dll& base(const QString& motor) {
    // Remembers which engines already received the extra rows, so the two inserts run once per
    // engine for the whole test process instead of on every cargada call.
    static QStringList preparadas;
    DB_Dll& c = Base(motor);
    if (!preparadas.contains(motor)) {
        preparadas << motor;
        // The quoted account sorts right after ALMACEN EL TREBOL, so it becomes row 1 of kCuentas.
        // With it, the 22 imputable demo accounts become the 23 rows cargar expects, and the F5
        // quote rows find exactly one match.
        Ejecutar(
            c, QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, TITULO, TipoVista, Dada_De_Baja) "
                              "VALUES ('1.1.2.01.0004', 'ALMACEN O''HIGGINS', 0, 'CL', 0)"));
        // The article id is padded with blanks to its stored width, and faltante reads it back in
        // that padded form after writing the missing-stock row.
        Ejecutar(
            c, QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, SUSPENDIDO, PUNTOPEDIDO, "
                              "Stock) VALUES ('                     3001', 'YERBA O''NEILL 1 KG', 0, 0, 5)"));
    }
    return c;
}

// The callback runs after OrdenarPorLwv has been set, so a test can override it along with any
// other request field. Loading goes through base, so the engine's extra rows are in place before
// the first statement runs.
ConsultaLista cargada(const QString& motor, const QString& sql,
                      const std::function<void(PedidoLista&)>& ajustar = {}) {
    PedidoLista p;
    p.SQL = sql;
    // The check ignores case. kCuentas contains ORDER BY, which gives false; "SELECT Descripcion,
    // CODIGO FROM TA_CCOSTO" has none, which gives true and makes the list sort itself.
    p.OrdenarPorLwv = !sql.contains(QLatin1String("ORDER BY"), Qt::CaseInsensitive);
    if (ajustar) ajustar(p);
    ConsultaLista l(p);
    l.Cargar(base(motor));
    return l;
}

// Returns the 0-based index of the first row that has a cell exactly equal to texto, or -1 if none
// does. QStringList::contains matches whole elements, not substrings.
int filaDe(const ConsultaLista& l, const QString& texto) {
    for (qsizetype i = 0; i < l.Filas().size(); ++i)
        if (l.Filas()[i].Textos.contains(texto)) return static_cast<int>(i);
    return -1;
}

} // namespace

// The list lookup's logic: loading a statement into columns and rows, finding
// rows, the new search on the server, accepting, quantities, article colours and
// the missing-stock report, and the saved column widths.
class TstConsultaLista : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void cargar_data();
    void cargar();
    void busqueda_data();
    void busqueda();
    void nuevaBusqueda_data();
    void nuevaBusqueda();
    void aceptar_data();
    void aceptar();
    void valoresDefault();
    void cantidades();
    void nivelStock_data();
    void nivelStock();
    void coloresArticulos();
    void faltante_data();
    void faltante();
    void textoColumna_data();
    void textoColumna();
    void mantenimiento_data();
    void mantenimiento();
    void anchos();

private:
    // The temporary folder serves as the program folder, where the widths file and other program
    // files would be written; it is removed when the test object is destroyed.
    QTemporaryDir carpeta_;
};

void TstConsultaLista::initTestCase() {
    QVERIFY(carpeta_.isValid());
    // The folder is stored with a trailing slash, matching the form the session keeps for
    // CarpetaPrograma.
    SesionActual().CarpetaPrograma = carpeta_.path() + u'/';
}

void TstConsultaLista::cleanupTestCase() {
    // The main connection is closed before the test databases are cleared, so nothing still holds
    // them open.
    ConexionPrincipal().Cerrar();
    BasePrueba::Limpiar();
}

void TstConsultaLista::cargar_data() {
    // Adds one data row per engine, supplying the motor column that cargar fetches.
    BasePrueba::FilasPorMotor();
}

void TstConsultaLista::cargar() {
    QFETCH(QString, motor);
    // While this object lives, messages for the operator are recorded instead of being shown, and
    // several tests later check that none were recorded.
    OperadorGuion operador;
    const ConsultaLista l = cargada(motor, kCuentas);
    QCOMPARE(l.Origen(), QStringLiteral("MA_CUENTAS"));
    QCOMPARE(l.Columnas().size(), 2);
    QCOMPARE(l.Columnas()[0].Encabezado.toUpper(), QStringLiteral("DESCRIPCION"));
    // Widths are counted in letters.
    QCOMPARE(l.Columnas()[0].Letras, 60); // 100 characters, at most 60
    // The code column gets 25 letters.
    QCOMPARE(l.Columnas()[1].Letras, 25);
    // 22 imputable accounts from the demo data plus the quoted account that base inserted.
    QCOMPARE(l.Filas().size(), 23);
    // the statement's order is kept; the first column trimmed, the others as the list shows them
    QCOMPARE(l.Filas().first().Textos, (QStringList{"ALMACEN EL TREBOL", "1.1.2.01.0001"}));
    QCOMPARE(l.Filas().last().Textos[0], QStringLiteral("VENTAS DE MERCADERIAS"));
    // An accounts source is not article mode, so its rows get no stock colours.
    QVERIFY(!l.ModoArticulos());

    // without ORDER BY the list sorts itself by its first column
    const ConsultaLista s = cargada(motor, QStringLiteral("SELECT Descripcion, CODIGO FROM TA_CCOSTO"));
    // TA_CCOSTO has no ORDER BY, so the first row here comes from the list's own sort on the
    // description column.
    QCOMPARE(s.Filas().first().Textos[0], QStringLiteral("ADMINISTRACION"));
    QCOMPARE(s.Filas().last().Textos[0], QStringLiteral("VENTAS SALON"));
    QCOMPARE(s.Filas()[1].Textos[1], QStringLiteral("  02")); // short codes take the stored form
}

void TstConsultaLista::busqueda_data() {
    QTest::addColumn<int>("columna");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("hallada");
    // Busqueda matches a prefix of the trimmed text without regard to case: "ca" reaches CAJA
    // CENTRAL, and "  cap " reaches CAPITAL SOCIAL.
    QTest::newRow("comienzo, sin importar mayusculas") << 0 << "ca"
                                                       << "CAJA CENTRAL";
    QTest::newRow("blancos alrededor") << 0 << "  cap "
                                       << "CAPITAL SOCIAL";
    // An empty text matches the first row.
    QTest::newRow("vacio elige la primera") << 0 << ""
                                            << "ALMACEN EL TREBOL";
    // A search on the code column returns the first match in list order, which follows the
    // descriptions, not the first code in code order.
    QTest::newRow("segunda columna, orden de la lista") << 1 << "1.1.2.02"
                                                        << "CLUB ATLETICO RIVADAVIA";
    // Text in the middle of a cell does not match, so the result is 0 and the expected text is
    // empty.
    QTest::newRow("en medio no cuenta") << 0 << "TREBOL"
                                        << "";
    // A column index past the last column finds nothing instead of failing.
    QTest::newRow("columna inexistente") << 5 << "a"
                                         << "";
}

void TstConsultaLista::busqueda() {
    QFETCH(int, columna);
    QFETCH(QString, texto);
    QFETCH(QString, hallada);
    OperadorGuion operador;
    const ConsultaLista l = cargada(QStringLiteral("sqlite"), kCuentas);
    const int fila = l.Busqueda(columna, texto);
    // Busqueda returns a 1-based row number and 0 when nothing matches, so the expected text is
    // read from row fila - 1. For example, the "ca" row gives fila - 1 as CAJA CENTRAL's index.
    QCOMPARE(fila == 0 ? QString() : l.Filas()[fila - 1].Textos[0], hallada);
    // IndiceColumna trims the name and ignores case, and it returns 1-based positions: codigo is
    // column 2.
    QCOMPARE(l.IndiceColumna(QStringLiteral(" codigo ")), 2);
    QCOMPARE(l.IndiceColumna(QStringLiteral("Descripcion")), 1);
    // A field that is not in the statement gives 0.
    QCOMPARE(l.IndiceColumna(QStringLiteral("CUENTA")), 0);
}

// F5: the box's condition joins the working statement before its ORDER BY or
// GROUP BY, and the new statement is loaded. Every statement runs on the engine.
void TstConsultaLista::nuevaBusqueda_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("like");
    QTest::addColumn<int>("columna");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("sentencia");
    QTest::addColumn<QString>("caja");
    QTest::addColumn<int>("filas");
    // One set of rows per engine, each named "engine/case", so every rebuilt statement is also run
    // on that engine.
    for (const QString& m : BasePrueba::Motores()) {
        const auto fila = [&](const char* nombre) -> QTestData& {
            return QTest::addRow("%s/%s", qPrintable(m), nombre);
        };
        // With LIKE on, the text is wrapped in % on both sides. Column 1 is CODIGO, and the
        // condition joins with " and " after the WHERE's parenthesis, leaving a trailing blank
        // after ORDER BY. Three clients match.
        fila("like, ORDER BY conservado")
            << m << kClientes << true << 1 << "1.1.2.02"
            << "SELECT TOP 1000 DESCRIPCION,CODIGO FROM MA_CUENTAS  with(nolock)  WHERE  ( (NOT TIPOVISTA IS "
               "NULL) AND "
               "MedioDePago IS NULL)   and CODIGO like '%1.1.2.02%' ORDER BY DESCRIPCION "
            << "1.1.2.02" << 3;
        // With LIKE on, the blanks inside the text also become %, so "ALMACEN TREBOL" matches one
        // client.
        fila("like, blancos comodines")
            << m << kClientes << true << 0 << "ALMACEN TREBOL"
            << "SELECT TOP 1000 DESCRIPCION,CODIGO FROM MA_CUENTAS  with(nolock)  WHERE  ( "
               "(NOT TIPOVISTA IS NULL) AND MedioDePago IS NULL)   and DESCRIPCION like "
               "'%ALMACEN%TREBOL%' ORDER BY DESCRIPCION "
            << "ALMACEN TREBOL" << 1;
        // With LIKE off, the match starts at the beginning of the field and only a trailing % is
        // added. The asterisk becomes %, and the box is rewritten to show "C%RA".
        fila("desde el comienzo, asterisco")
            << m << kClientes << false << 0 << "C*RA"
            << "SELECT TOP 1000 DESCRIPCION,CODIGO FROM MA_CUENTAS  with(nolock)  "
               "WHERE  ( (NOT TIPOVISTA IS NULL) AND MedioDePago IS NULL)   and "
               "DESCRIPCION like 'C%RA%' ORDER BY DESCRIPCION "
            << "C%RA" << 1;
        // The quote is doubled in the statement but left single in the box, and the condition
        // finds the one quoted account.
        fila("una comilla encuentra una comilla")
            << m << kClientes << false << 0 << "ALMACEN O'H"
            << "SELECT TOP 1000 DESCRIPCION,CODIGO FROM MA_CUENTAS  with(nolock)  WHERE  ( (NOT TIPOVISTA IS "
               "NULL) AND "
               "MedioDePago IS NULL)   and DESCRIPCION like 'ALMACEN O''H%' ORDER BY DESCRIPCION "
            << "ALMACEN O'H" << 1;
        // Every quote in the text is doubled and every blank becomes %, so the whole text stays
        // inside one LIKE literal and matches no rows.
        fila("comilla con like")
            << m << kClientes << true << 0 << "' OR ''='"
            << "SELECT TOP 1000 DESCRIPCION,CODIGO FROM MA_CUENTAS  with(nolock)  WHERE  ( (NOT "
               "TIPOVISTA IS NULL) AND MedioDePago IS NULL)   and DESCRIPCION like "
               "'%''%OR%''''=''%' ORDER BY DESCRIPCION "
            << "' OR ''='" << 0;
        // A statement without WHERE gets " where " inserted before its GROUP BY, and only one
        // locality starts with LOS.
        fila("sin where, GROUP BY")
            << m
            << "SELECT Localidad, COUNT(*) AS N FROM MA_CUENTAS GROUP BY Localidad ORDER BY "
               "Localidad"
            << false << 0 << "LOS"
            << "SELECT Localidad, COUNT(*) AS N FROM MA_CUENTAS  where Localidad like 'LOS%' "
               "GROUP BY Localidad ORDER BY Localidad "
            << "LOS" << 1;
        // A table-qualified column keeps its prefix in the added condition.
        fila("prefijo de articulos")
            << m
            << "SELECT v_ma_articulos.DESCRIPCION, v_ma_articulos.IDARTICULO FROM "
               "v_ma_articulos ORDER BY v_ma_articulos.DESCRIPCION"
            << false << 0 << "LECHE"
            << "SELECT v_ma_articulos.DESCRIPCION, v_ma_articulos.IDARTICULO FROM "
               "v_ma_articulos  where v_ma_articulos.DESCRIPCION like 'LECHE%' ORDER BY "
               "v_ma_articulos.DESCRIPCION "
            << "LECHE" << 1;
    }
}

void TstConsultaLista::nuevaBusqueda() {
    QFETCH(QString, motor);
    QFETCH(QString, sql);
    QFETCH(bool, like);
    QFETCH(int, columna);
    QFETCH(QString, texto);
    QFETCH(QString, sentencia);
    QFETCH(QString, caja);
    QFETCH(int, filas);
    OperadorGuion operador;
    // Only the LIKE setting differs between rows; the rest of the request comes from cargada.
    ConsultaLista l = cargada(motor, sql, [&](PedidoLista& p) { p.CfgUsaConsultaLIKE = like; });
    // NuevaBusqueda takes the box text by reference and may rewrite it, for example "C*RA" into
    // "C%RA".
    QString enCaja = texto;
    const QString armada = l.NuevaBusqueda(columna, enCaja);
    // the column is the field's name as the engine reports it (SQLite: as declared, PostgreSQL: folded)
    QVERIFY2(armada.compare(sentencia, Qt::CaseInsensitive) == 0, qPrintable(armada));
    QCOMPARE(armada.size(), sentencia.size());
    QCOMPARE(enCaja, caja);
    // The rebuilt statement is loaded through base, so the row count reflects the extra quoted
    // rows.
    l.Cargar(base(motor));
    QCOMPARE(l.Filas().size(), filas);

    // "&Nueva Busqueda" goes back to the first statement
    l.RestaurarPrimera();
    l.Cargar(base(motor));
    QCOMPARE(l.Pedido().SQL.trimmed(), sql);
    // Neither the search nor the reloads should have sent any message to the operator.
    QVERIFY(operador.mostrados.isEmpty());
}

void TstConsultaLista::aceptar_data() {
    QTest::addColumn<bool>("checks");
    QTest::addColumn<QString>("campoDevuelto");
    QTest::addColumn<QStringList>("devueltos");
    QTest::addColumn<QVector<int>>("marcadas");
    QTest::addColumn<int>("seleccionada");
    QTest::addColumn<QVariantList>("valores");
    QTest::addColumn<QVariant>("valor");
    const QVariant nada;
    // In checkbox mode, the marked rows 2 and 0 come back in list order (row 0's code, then row
    // 2's), the selection 5 is ignored, and ValorDevuelto stays null.
    QTest::newRow("marcadas, en orden de la lista")
        << true << "CODIGO" << QStringList{"DESCRIPCION"} << QVector<int>{2, 0} << 5
        << QVariantList{"1.1.2.01.0001", "1.1.1.02"} << nada;
    // With nothing marked, nothing is returned.
    QTest::newRow("marcadas, ninguna")
        << true << "CODIGO" << QStringList() << QVector<int>{} << 1 << QVariantList() << nada;
    // An empty CampoDevuelto falls back to the first column, and row 1 is the quoted account
    // inserted by base.
    QTest::newRow("marcadas, primera columna por defecto")
        << true << "" << QStringList() << QVector<int>{1} << -1 << QVariantList{"ALMACEN O'HIGGINS"} << nada;
    // A returned field that is not in the statement yields no values, even for a marked row.
    QTest::newRow("marcadas, columna inexistente")
        << true << "CUENTA" << QStringList() << QVector<int>{1} << -1 << QVariantList() << nada;
    // Without checkboxes, the chosen 0-based row 2 is returned. Valores holds each requested field
    // found in the statement (CUENTA is absent and skipped), and ValorDevuelto holds its codigo,
    // with the name matched without regard to case. The mark on row 0 is ignored.
    QTest::newRow("elegida") << false << "codigo" << QStringList{"DESCRIPCION", "Codigo", "CUENTA"}
                             << QVector<int>{0} << 2
                             << QVariantList{"BANCO PROVINCIA CUENTA CORRIENTE", "1.1.1.02"}
                             << QVariant(QStringLiteral("1.1.1.02"));
    // A selection of -1 means no row was chosen, so nothing is returned.
    QTest::newRow("ninguna elegida") << false << "codigo" << QStringList{"DESCRIPCION"} << QVector<int>{}
                                     << -1 << QVariantList() << nada;
    // A CampoDevuelto of only a blank returns the requested description of row 0 but no
    // ValorDevuelto.
    QTest::newRow("sin campo devuelto") << false << " " << QStringList{"DESCRIPCION"} << QVector<int>{} << 0
                                        << QVariantList{"ALMACEN EL TREBOL"} << nada;
}

void TstConsultaLista::aceptar() {
    QFETCH(bool, checks);
    QFETCH(QString, campoDevuelto);
    QFETCH(QStringList, devueltos);
    QFETCH(QVector<int>, marcadas);
    QFETCH(int, seleccionada);
    QFETCH(QVariantList, valores);
    QFETCH(QVariant, valor);
    OperadorGuion operador;
    ConsultaLista l = cargada(QStringLiteral("sqlite"), kCuentas, [&](PedidoLista& p) {
        p.CheckBoxes = checks;
        p.CampoDevuelto = campoDevuelto;
        p.CmpsDevueltos = devueltos;
    });
    for (int f : marcadas)
        l.Marcar(f, true);
    const RespuestaConsulta r = l.Aceptar(seleccionada);
    QCOMPARE(r.Valores, valores);
    QCOMPARE(r.ValorDevuelto, valor);
    // Without UsaCantidades the answer carries no quantities.
    QVERIFY(r.Cantidades.isEmpty());

    // Cancelar gives an empty string as ValorDevuelto, which is a valid QVariant and not a null
    // one, and no values.
    const RespuestaConsulta c = ConsultaLista::Cancelar();
    QCOMPARE(c.ValorDevuelto, QVariant(QString()));
    QVERIFY(c.Valores.isEmpty());
}

void TstConsultaLista::valoresDefault() {
    OperadorGuion operador;
    const auto marcadas = [](const ConsultaLista& l) {
        QStringList r;
        for (const FilaLista& f : l.Filas())
            if (f.Marcada) r << f.Textos[1];
        return r;
    };
    const ConsultaLista l = cargada(QStringLiteral("sqlite"), kCuentas, [](PedidoLista& p) {
        p.CheckBoxes = true;
        p.CampoDevuelto = QStringLiteral("codigo");
        p.ValoresDefault = QStringLiteral("4.1.02;1.1.1.01");
    });
    QCOMPARE(marcadas(l), (QStringList{"1.1.1.01", "4.1.02"}));
    // Without checkboxes the same defaults mark nothing.
    const ConsultaLista sinChecks = cargada(QStringLiteral("sqlite"), kCuentas, [](PedidoLista& p) {
        p.CampoDevuelto = QStringLiteral("codigo");
        p.ValoresDefault = QStringLiteral("4.1.02");
    });
    QVERIFY(marcadas(sinChecks).isEmpty());
    // "@10" widens every column by ten letters
    const ConsultaLista ancha = cargada(QStringLiteral("sqlite"), kCuentas,
                                        [](PedidoLista& p) { p.ValoresDefault = QStringLiteral("@10"); });
    // 60 + 10 = 70 and 25 + 10 = 35; the 60-letter cap is not applied again after widening.
    QCOMPARE(ancha.Columnas()[0].Letras, 70);
    QCOMPARE(ancha.Columnas()[1].Letras, 35);
}

void TstConsultaLista::cantidades() {
    OperadorGuion operador;
    // The column headed **Cantidad** becomes the quantity column, at index 1, the same index
    // Textos uses.
    ConsultaLista l =
        cargada(QStringLiteral("sqlite"),
                QStringLiteral("SELECT CODIGO, '' AS [**Cantidad**] FROM TA_CCOSTO ORDER BY CODIGO"),
                [](PedidoLista& p) {
                    p.CheckBoxes = true;
                    p.UsaCantidades = true;
                    p.CampoDevuelto = QStringLiteral("CODIGO");
                });
    QCOMPARE(l.ColumnaCantidad(), 1);
    const auto cantidad = [&](int f) { return l.Filas()[f].Textos[1]; };
    // Adding to a quantity marks the row and shows one decimal ("1.0", "2.0").
    l.SumarCantidad(0, 1);
    QCOMPARE(cantidad(0), QStringLiteral("1.0"));
    QVERIFY(l.Filas()[0].Marcada);
    l.SumarCantidad(0, 1);
    QCOMPARE(cantidad(0), QStringLiteral("2.0"));
    l.SumarCantidad(0, -1);
    QCOMPARE(cantidad(0), QStringLiteral("1.0"));
    l.SumarCantidad(0, -1);
    // Reaching zero shows two decimals and unmarks the row.
    QCOMPARE(cantidad(0), QStringLiteral("0.00"));
    QVERIFY(!l.Filas()[0].Marcada);
    // FijarCantidad accepts a comma as the decimal separator: "3,5" is stored as "3.50" and marks
    // row 2.
    l.FijarCantidad(2, QStringLiteral("3,5"));
    QCOMPARE(cantidad(2), QStringLiteral("3.50"));
    QVERIFY(l.Filas()[2].Marcada);
    l.FijarCantidad(3, QStringLiteral("12"));
    // Setting a quantity back to "0" unmarks the row, even after a nonzero value.
    l.FijarCantidad(3, QStringLiteral("0"));
    QCOMPARE(cantidad(3), QStringLiteral("0.00"));
    QVERIFY(!l.Filas()[3].Marcada);
    // Only row 2 is still marked, so the answer holds its code and its quantity, one entry each.
    const RespuestaConsulta r = l.Aceptar(-1);
    QCOMPARE(r.Valores, QVariantList{QStringLiteral("02")});
    QCOMPARE(r.Cantidades, QVariantList{QStringLiteral("3.50")});
}

void TstConsultaLista::nivelStock_data() {
    QTest::addColumn<int>("punto");
    QTest::addColumn<int>("stock");
    QTest::addColumn<int>("nivel");
    // With no reorder point, positive stock is level 1 and zero stock is level 4.
    QTest::newRow("sin punto de pedido, con stock") << 0 << 5 << 1;
    QTest::newRow("sin punto de pedido ni stock") << 0 << 0 << 4;
    // With a reorder point, stock above it is level 2; stock below it, including zero, is level 3;
    // stock exactly at it is level 4.
    QTest::newRow("sobre el punto") << 10 << 20 << 2;
    QTest::newRow("bajo el punto") << 10 << 5 << 3;
    QTest::newRow("sin stock, con punto") << 10 << 0 << 3;
    QTest::newRow("en el punto") << 10 << 10 << 4;
    // A negative reorder point or negative stock falls to level 4.
    QTest::newRow("punto negativo") << -1 << 5 << 4;
    QTest::newRow("stock negativo") << 0 << -3 << 4;
}

void TstConsultaLista::nivelStock() {
    QFETCH(int, punto);
    QFETCH(int, stock);
    QFETCH(int, nivel);
    // NivelStock takes both amounts as Moneda, built here from the integers.
    QCOMPARE(ConsultaLista::NivelStock(Moneda::DesdeEntero(punto), Moneda::DesdeEntero(stock)), nivel);
}

void TstConsultaLista::coloresArticulos() {
    OperadorGuion operador;
    const ConsultaLista l = cargada(
        QStringLiteral("sqlite"),
        QStringLiteral(
            "SELECT DESCRIPCION, IDARTICULO, PUNTOPEDIDO, Stock, PRECIO2 FROM V_MA_ARTICULOS ORDER BY "
            "IDARTICULO"),
        [](PedidoLista& p) {
            // Each level gets a distinct colour value (level n gives n times 11), so the test can
            // read back which level each row reached.
            p.StkNivel1 = 11;
            p.StkNivel2 = 22;
            p.StkNivel3 = 33;
            p.StkNivel4 = 44;
        });
    // Reading from the articles view switches the list into article mode.
    QVERIFY(l.ModoArticulos());
    QCOMPARE(l.Filas().size(), 4);
    QCOMPARE(l.Filas()[0].Color, QVariant(22)); // 60 over 24
    QCOMPARE(l.Filas()[1].Color, QVariant(33)); // 30 under 48
    QCOMPARE(l.Filas()[2].Color, QVariant(33)); // none under 12
    QCOMPARE(l.Filas()[3].Color, QVariant(11)); // 5, no reorder point
    // price columns of the article tables are headed by the price list's name
    QCOMPARE(l.Columnas()[4].Encabezado, QStringLiteral("CUENTA CORRIENTE"));
    QCOMPARE(l.Columnas()[4].Letras, 12);
    // without the stock fields a row has no colour
    const ConsultaLista s =
        cargada(QStringLiteral("sqlite"), QStringLiteral("SELECT DESCRIPCION FROM VT_MA_ARTICULOS"));
    QVERIFY(s.ModoArticulos());
    QVERIFY(!s.Filas()[0].Color.isValid());
}

void TstConsultaLista::faltante_data() {
    // One row per engine, supplying the motor column.
    BasePrueba::FilasPorMotor();
}

// F12 on an article: the question, and the row it writes (a quote in the description stays data).
void TstConsultaLista::faltante() {
    QFETCH(QString, motor);
    OperadorGuion operador;
    DB_Dll& c = base(motor);
    const ConsultaLista l =
        cargada(motor, QStringLiteral(
                           "SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE "
                           "SUSPENDIDO = 0 ORDER BY DESCRIPCION"));
    // The list keeps only the trimmed article id, while the statement below uses the padded stored
    // form.
    const int gaseosa = filaDe(l, QStringLiteral("GASEOSA COLA 2.25 L"));
    // The question joins the trimmed id and the description, then CRLF and the rest of the
    // question.
    QCOMPARE(
        l.PreguntaFaltante(gaseosa),
        QStringLiteral("Desea informar el articulo 1001 GASEOSA COLA 2.25 L\r\ncomo un faltante de stock?"));
    // A fixed moment makes the statement exact: the time is written as day/month/year and
    // hours:minutes:seconds.
    const QDateTime momento(QDate(2024, 7, 15), QTime(9, 41, 3));
    QCOMPARE(l.SentenciaFaltante(gaseosa, momento, QStringLiteral("ANA")),
             QStringLiteral(
                 "INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) "
                 "VALUES ('15/07/2024 09:41:03','                     1001','GASEOSA COLA 2.25 L','ANA')"));

    // written in the name of the connection's user
    const int yerba = filaDe(l, QStringLiteral("YERBA O'NEILL 1 KG"));
    QVERIFY(yerba >= 0);
    // The connection's user name is swapped for one holding a quote, and it is restored before any
    // compare, so a failing check cannot leave the connection changed for later tests.
    const QString usuario = c.gUsuario;
    c.gUsuario = QStringLiteral("O'BRIEN");
    // InformarFaltante writes through the given connection and returns the number of affected
    // rows; one row is expected.
    const qint32 afectadas = l.InformarFaltante(yerba, c);
    c.gUsuario = usuario;
    QCOMPARE(afectadas, 1);
    QSqlQuery q(c.Base());
    // The stored row is looked up by the quoted user name, which confirms that the user was
    // written from the connection.
    QVERIFY(q.exec(QStringLiteral(
        "SELECT IdArticulo, Descripcion, Usuario FROM V_MV_FALTANTES WHERE Usuario = 'O''BRIEN'")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("                     3001"));
    // The description with a quote is stored unchanged, not doubled.
    QCOMPARE(q.value(1).toString(), QStringLiteral("YERBA O'NEILL 1 KG"));
    QVERIFY(operador.mostrados.isEmpty());
}

void TstConsultaLista::textoColumna_data() {
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("texto");
    // Short codes are left-padded to four characters, so "1" becomes "   1", and an already padded
    // code stays as it is.
    QTest::newRow("codigo corto") << QVariant(QStringLiteral("1")) << "   1";
    QTest::newRow("codigo guardado") << QVariant(QStringLiteral("   2")) << "   2";
    // Longer text is trimmed but never cut.
    QTest::newRow("texto largo entero")
        << QVariant(QStringLiteral(" ALMACEN EL TREBOL ")) << "ALMACEN EL TREBOL";
    // A null value becomes four blanks.
    QTest::newRow("nulo") << QVariant() << "    ";
    QTest::newRow("numero") << QVariant(30000.5) << "30000.5";
    // A date-time at midnight is shown as a date only, day/month/year.
    QTest::newRow("fecha") << QVariant(QDateTime(QDate(2024, 7, 1), QTime(0, 0))) << "01/07/2024";
}

void TstConsultaLista::textoColumna() {
    QFETCH(QVariant, valor);
    QFETCH(QString, texto);
    QCOMPARE(ConsultaLista::TextoColumna(valor), texto);
}

void TstConsultaLista::mantenimiento_data() {
    QTest::addColumn<QString>("origen");
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QString>("parametro");
    // The source is matched after trimming and without regard to case. Clients and providers share
    // one program, told apart by the parameter 1 or 0.
    QTest::newRow("clientes") << " vt_clientes "
                              << "SHELL:V_MA_CLIPROV"
                              << "1";
    QTest::newRow("proveedores") << "VT_PROVEEDORES"
                                 << "SHELL:V_MA_CLIPROV"
                                 << "0";
    QTest::newRow("tecnicos") << "V_TA_TECNICOS"
                              << "SHELL:V_TA_TECNICOS"
                              << "";
    QTest::newRow("vendedores") << "V_TA_VENDEDORES"
                                << "SHELL:V_TA_VENDEDORES"
                                << "";
    QTest::newRow("articulos") << "VT_MA_ARTICULOS"
                               << "SHELL:V_MA_ARTICULOS"
                               << "";
    // Other tables open the generic tables program, which receives the source name as its
    // parameter.
    QTest::newRow("rubros") << "V_TA_RUBROS"
                            << "SHELL:V_TA_TABLAS"
                            << "V_TA_RUBROS";
    QTest::newRow("cuentas") << "MA_CUENTAS"
                             << "SHELL:V_TA_TABLAS"
                             << "MA_CUENTAS";
}

void TstConsultaLista::mantenimiento() {
    QFETCH(QString, origen);
    QFETCH(QString, programa);
    QFETCH(QString, parametro);
    const ProgramaMantenimiento m = ConsultaLista::Mantenimiento(origen);
    QCOMPARE(m.Programa, programa);
    QCOMPARE(m.Parametro, parametro);
}

// The widths file: a missing line keeps the computed widths; saving keeps every
// other source's line as it was and goes through the temporary file.
void TstConsultaLista::anchos() {
    QTemporaryDir d;
    const QString carpeta = d.path();
    // Leer returns an empty result when the file does not exist, so the computed widths stay.
    QVERIFY(!AnchosConsulta::Leer(carpeta, QStringLiteral("MA_CUENTAS")));
    QFile f(AnchosConsulta::Ruta(carpeta));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Each line holds a quoted source and its quoted widths, every width followed by a pipe, and
    // lines end in CRLF.
    f.write("\"VT_CLIENTES\",\"3000|1500|900|\"\r\n\"ma_cuentas\",\"10|20|\"\r\n\"VT_MA_ARTICULOS\",\"4000|"
            "\"\r\n");
    f.close();
    // The source is matched without regard to case: the lower-case ma_cuentas line serves
    // MA_CUENTAS.
    QCOMPARE(*AnchosConsulta::Leer(carpeta, QStringLiteral("MA_CUENTAS")),
             (QVector<Moneda>{Moneda::DesdeEntero(10), Moneda::DesdeEntero(20)}));
    // A source without a line gives an empty result.
    QVERIFY(!AnchosConsulta::Leer(carpeta, QStringLiteral("TA_CCOSTO")));
    // Stk_MA_Articulos reads the VT_MA_ARTICULOS line, so both names share one set of widths.
    QCOMPARE(*AnchosConsulta::Leer(carpeta, QStringLiteral("Stk_MA_Articulos")),
             QVector<Moneda>{Moneda::DesdeEntero(4000)});

    // Saving drops the source's old line, keeps the other lines in their order, appends the new
    // line in upper case, and leaves no temporary file behind.
    QVERIFY(AnchosConsulta::Grabar(carpeta, QStringLiteral("MA_CUENTAS"), {2500, 1200}));
    QVERIFY(!QFile::exists(AnchosConsulta::RutaTemporal(carpeta)));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("\"VT_CLIENTES\",\"3000|1500|900|\"\r\n\"VT_MA_ARTICULOS\",\"4000|\"\r\n"
                                     "\"MA_CUENTAS\",\"2500|1200|\"\r\n"));
    f.close();
    // Saving under the stock name writes the VT_MA_ARTICULOS line, which a later read of that name
    // then returns.
    QVERIFY(AnchosConsulta::Grabar(carpeta, QStringLiteral("stk_ma_articulos"), {100}));
    QCOMPARE(*AnchosConsulta::Leer(carpeta, QStringLiteral("VT_MA_ARTICULOS")),
             QVector<Moneda>{Moneda::DesdeEntero(100)});
}

// Runs the slots without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this source file.
QTEST_GUILESS_MAIN(TstConsultaLista)
#include "tst_consulta_lista.moc"
