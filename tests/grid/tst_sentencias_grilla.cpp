// The grid's statements as texts: aliases, column lists, conditions, paging,
// sort clauses, search terms, saved layouts and the column chooser's lists.
#include "CamposGrilla.h"
#include "ConsultaGrilla.h"
#include "SentenciasGrilla.h"

#include <QTest>

using namespace SentenciasGrilla;

namespace {

// The main window's two list statements, as the grid keeps them after the load
// (the setter's blank and the load's blank).
const QString kSin =
    QStringLiteral("SELECT IDBONO AS [Nro Chequera],Cuenta,DescripcionCuenta as Descripcion,DESDE,"
                   "HASTA,UNITARIO,TOTAL, (FECHACARGA)as FECHACARGA,DIASVENCIMIENTO FROM v_mv_zedra "
                   "where anulado=0  order by idbono  ");
// The list with voided checkbooks: no where clause, ANULADO as a tenth column, and the same order
// with its two trailing blanks. Cases with and without a where clause use the two texts side by
// side.
const QString kCon =
    QStringLiteral("SELECT IDBONO AS [Nro Chequera],Cuenta,DescripcionCuenta as Descripcion,DESDE,"
                   "HASTA,UNITARIO,TOTAL, FECHACARGA,DIASVENCIMIENTO, ANULADO FROM v_mv_zedra order "
                   "by idbono  ");
// The column list as the grid keeps it, with bars where commas would be, both between items and
// inside each CONVERT. The pagina test passes it as the columns and expects kColumnas back, so
// bars turn back into commas and the two aliased names regain their sources.
const QString kCampos = QStringLiteral(
    "[Nro Chequera]| [Cuenta]| [Descripcion]| [DESDE]| [HASTA]| CONVERT(Decimal(19,2)|[UNITARIO]) AS "
    "[UNITARIO]| "
    "CONVERT(Decimal(19,2)|[TOTAL]) AS [TOTAL]| CONVERT(NVARCHAR|[FECHACARGA]|103) AS [FECHACARGA]| "
    "[DIASVENCIMIENTO]| ID");
// The head of every paged statement built from kCampos with kSin's aliases. Aliased names become
// "[source] as [alias]", the rest stay bracketed, and the bare ID keeps its place last without
// brackets.
const QString kColumnas = QStringLiteral(
    "SELECT  [IDBONO] as [Nro Chequera], [Cuenta], [DescripcionCuenta] as [Descripcion], [DESDE], [HASTA], "
    "CONVERT(Decimal(19,2),[UNITARIO]) AS [UNITARIO], CONVERT(Decimal(19,2),[TOTAL]) AS [TOTAL], "
    "CONVERT(NVARCHAR,[FECHACARGA],103) AS [FECHACARGA], [DIASVENCIMIENTO], ID ");

// A recordset field with the given name and type and its third member zero.
CampoRecordset campo(const char* n, int tipo) {
    return {QLatin1String(n), tipo, 0};
}

// The columns kSin reports, in its order, with the types a recordset gives for them. With anulado
// the tenth column kCon adds is appended.
std::vector<CampoRecordset> camposLista(bool anulado) {
    std::vector<CampoRecordset> c{
        campo("Nro Chequera", TipoAdo::Integer),   campo("Cuenta", TipoAdo::VarWChar),
        campo("Descripcion", TipoAdo::VarWChar),   campo("DESDE", TipoAdo::Integer),
        campo("HASTA", TipoAdo::Integer),          campo("UNITARIO", TipoAdo::Currency),
        campo("TOTAL", TipoAdo::Numeric),          campo("FECHACARGA", TipoAdo::DBTimeStamp),
        campo("DIASVENCIMIENTO", TipoAdo::Integer)};
    if (anulado) c.push_back(campo("ANULADO", TipoAdo::Boolean));
    return c;
}

} // namespace

// Checks the grid's statement builders as pure text functions. Only ordenMultiple builds a
// ConsultaGrilla, and only to read its order state; no slot opens a database.
class TstSentenciasGrilla : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void alias();
    // Each *_data slot fills the rows that QtTest feeds, one at a time, to the slot of the same
    // name without the suffix.
    void equiCampo_data();
    void equiCampo();
    void armarCampos();
    void descubrir_data();
    void descubrir();
    void tablaBase_data();
    void tablaBase();
    void cargarCampos();
    void cargarCamposConSeleccion();
    void armarWhere_data();
    void armarWhere();
    void pagina_data();
    void pagina();
    void paginacionOracle();
    void orden_data();
    void orden();
    void ordenMultiple();
    void consultaEfectiva_data();
    void consultaEfectiva();
    void conteo_data();
    void conteo();
    void busqueda_data();
    void busqueda();
    void busquedaAcumulada();
    void disposicion();
    void camposGuardados_data();
    void camposGuardados();
    void elegirColumnas_data();
    void elegirColumnas();
    void listasElegidas();
};

// kSin holds three items that rename a column, but only two pairs are read. The "(FECHACARGA)as
// FECHACARGA" item, with no blank before "as", is not taken as an alias. Both halves of each pair
// come back bracketed.
void TstSentenciasGrilla::alias() {
    const ListaAlias p = LeerAlias(kSin);
    QCOMPARE(p.size(), 2);
    QCOMPARE(p[0].fuente, QStringLiteral("[IDBONO]"));
    QCOMPARE(p[0].alias, QStringLiteral("[Nro Chequera]"));
    QCOMPARE(p[1].fuente, QStringLiteral("[DescripcionCuenta]"));
    QCOMPARE(p[1].alias, QStringLiteral("[Descripcion]"));
    // bracketed source, function source, an alias followed by a blank, and "as" written twice-spaced
    const ListaAlias q =
        LeerAlias(QStringLiteral("SELECT [Cod Cta] as Codigo, ISNULL(x,0) AS Saldo FROM t "));
    // The alias "Codigo" had no brackets in the statement and is returned with them.
    QCOMPARE(q.size(), 2);
    QCOMPARE(q[0].fuente, QStringLiteral("[Cod Cta]"));
    QCOMPARE(q[0].alias, QStringLiteral("[Codigo]"));
    QCOMPARE(q[1].alias, QStringLiteral("[Saldo]"));
    // the source is what follows the last comma
    QCOMPARE(q[1].fuente, QStringLiteral("[0]"));
    // Extra blanks around "as" still give one pair.
    QCOMPARE(LeerAlias(QStringLiteral("SELECT a  as  b FROM t")).size(), 1);
}

// With false, an alias maps to its source, matched without blanks or case, so "[nrochequera]"
// still finds [IDBONO]. With true, a source maps to its alias. A name with no pair, or a source
// looked up as an alias, comes back as given.
void TstSentenciasGrilla::equiCampo_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<bool>("equivalencia");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("alias a fuente") << "[Nro Chequera]" << false << "[IDBONO]";
    QTest::newRow("sin blancos ni mayusculas") << "[nrochequera]" << false << "[IDBONO]";
    QTest::newRow("fuente a alias") << "[IDBONO]" << true << "[Nro Chequera]";
    QTest::newRow("sin alias") << "[Cuenta]" << false << "[Cuenta]";
    QTest::newRow("fuente no es alias") << "[IDBONO]" << false << "[IDBONO]";
}

void TstSentenciasGrilla::equiCampo() {
    QFETCH(QString, campo);
    QFETCH(bool, equivalencia);
    QFETCH(QString, esperado);
    QCOMPARE(EquiCampo(LeerAlias(kSin), campo, equivalencia), esperado);
}

// Each aliased name in the list becomes "source as alias". The separators, bar or comma, and
// unaliased names such as ID are left as they are.
void TstSentenciasGrilla::armarCampos() {
    QCOMPARE(
        ArmarCampos(LeerAlias(kSin), QStringLiteral("[Nro Chequera]| [Cuenta]| [Descripcion]| ID")),
        QStringLiteral("[IDBONO] as [Nro Chequera]| [Cuenta]| [DescripcionCuenta] as [Descripcion]| ID"));
    QCOMPARE(ArmarCampos(LeerAlias(kSin), QStringLiteral("[Descripcion], [Cuenta]")),
             QStringLiteral("[DescripcionCuenta] as [Descripcion], [Cuenta]"));
}

// SentenciaDescubrir puts TOP 1 after SELECT and cuts the statement at its order by, keeping the
// blanks before it. A statement with no order by comes back unchanged, with no TOP added. One that
// already has a TOP also comes back untouched, order by included.
void TstSentenciasGrilla::descubrir_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("sin anuladas")
        << kSin
        << "SELECT TOP 1 IDBONO AS [Nro Chequera],Cuenta,DescripcionCuenta as Descripcion,"
           "DESDE,HASTA,UNITARIO,TOTAL, (FECHACARGA)as FECHACARGA,DIASVENCIMIENTO FROM "
           "v_mv_zedra where anulado=0  ";
    QTest::newRow("con anuladas")
        << kCon
        << "SELECT TOP 1 IDBONO AS [Nro Chequera],Cuenta,DescripcionCuenta as Descripcion,"
           "DESDE,HASTA,UNITARIO,TOTAL, FECHACARGA,DIASVENCIMIENTO, ANULADO FROM "
           "v_mv_zedra ";
    QTest::newRow("sin orden") << "SELECT a FROM t  "
                               << "SELECT a FROM t  ";
    QTest::newRow("ya con top") << "SELECT TOP 5 a FROM t order by a "
                                << "SELECT TOP 5 a FROM t order by a ";
}

void TstSentenciasGrilla::descubrir() {
    QFETCH(QString, sql);
    QFETCH(QString, esperado);
    QCOMPARE(SentenciaDescubrir(sql), esperado);
}

// The base table is the name after FROM, read up to a following where or the end, without its
// blanks.
void TstSentenciasGrilla::tablaBase_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("con where") << kSin << "v_mv_zedra";
    QTest::newRow("sin where") << kCon << "v_mv_zedra";
    QTest::newRow("where pegado") << "SELECT * FROM t where x=1 "
                                  << "t";
}

void TstSentenciasGrilla::tablaBase() {
    QFETCH(QString, sql);
    QFETCH(QString, esperado);
    QCOMPARE(TablaBase(sql), esperado);
}

// The long text column NOTAS is dropped from every list. Currency and numeric columns are wrapped
// in a decimal CONVERT, and the timestamp in an NVARCHAR CONVERT with the style passed, here 103.
// ID is appended because the key given is empty.
void TstSentenciasGrilla::cargarCampos() {
    std::vector<CampoRecordset> c = camposLista(false);
    c.insert(c.begin() + 3, campo("NOTAS", TipoAdo::LongVarWChar)); // long texts are never listed
    const CamposGrilla::Descubiertas d = CamposGrilla::CargarCampos(c, kSin, QString(), 103, QString());
    QCOMPARE(d.listaPlana,
             QStringLiteral("[Nro Chequera], [Cuenta], [Descripcion], [DESDE], [HASTA],[UNITARIO],"
                            "[TOTAL],[FECHACARGA], [DIASVENCIMIENTO], ID"));
    QCOMPARE(d.campos,
             QStringLiteral(
                 "[Nro Chequera], [Cuenta], [Descripcion], [DESDE], [HASTA], CONVERT(Decimal(19\u00e22),"
                 "[UNITARIO]) AS [UNITARIO], CONVERT(Decimal(19\u00e22),[TOTAL]) AS [TOTAL], "
                 "CONVERT(NVARCHAR,[FECHACARGA],103) AS [FECHACARGA], [DIASVENCIMIENTO], ID"));
    // The date column is recorded as the number 8 between bars. The filter names are the nine
    // shown columns, without ID.
    QCOMPARE(d.columnasFecha, QStringLiteral("|8|"));
    QCOMPARE(d.filtro.size(), 9);
    QCOMPARE(d.filtro.first(), QStringLiteral("Nro Chequera"));
    // a numeric first column gets the lower-case form; an aliased numeric is not converted
    const std::vector<CampoRecordset> n{campo("Saldo", TipoAdo::Numeric), campo("Debe", TipoAdo::Numeric),
                                        campo("ID", TipoAdo::Integer)};
    // Debe is an alias in the statement, so it is left unconverted. A key passed as "ID" comes out
    // bracketed as [ID], unlike the bare ID the empty key gives.
    const CamposGrilla::Descubiertas e = CamposGrilla::CargarCampos(
        n, QStringLiteral("SELECT x AS Debe, Saldo, ID FROM t "), QString(), 103, "ID");
    QCOMPARE(e.campos, QStringLiteral(" CONVERT(decimal(19\u00e22),[Saldo]) AS [Saldo], [Debe], [ID]"));
    QCOMPARE(e.listaPlana, QStringLiteral("[Saldo], [Debe], [ID]"));
}

// With a saved choice, the conversions list still names every column. Only the date keeps a
// CONVERT, written in lower case, and the numeric ones stay plain. The filter holds only the
// chosen names, without ID.
void TstSentenciasGrilla::cargarCamposConSeleccion() {
    const CamposGrilla::Descubiertas d = CamposGrilla::CargarCampos(
        camposLista(false), kSin, QStringLiteral("[Nro Chequera], [TOTAL], ID"), 103, QString());
    QVERIFY(d.conSeleccion);
    QCOMPARE(d.campos,
             QStringLiteral("[Nro Chequera], [Cuenta], [Descripcion], [DESDE], [HASTA], [UNITARIO], "
                            "[TOTAL],convert(nvarchar,[FECHACARGA],103) as [FECHACARGA], "
                            "[DIASVENCIMIENTO], ID"));
    QCOMPARE(d.filtro, QStringList({"Nro Chequera", "TOTAL"}));
}

// ArmarWhere returns the query's own where clause up to its order by, blanks kept. A filter is
// joined to it with "  AND "; with no clause of its own the filter is prefixed with " where ".
// With neither, the result is empty.
void TstSentenciasGrilla::armarWhere_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("sin where ni filtro") << kCon << ""
                                         << "";
    QTest::newRow("sin where con filtro") << kCon << " x LIKE '%a%'"
                                          << " where  x LIKE '%a%'";
    QTest::newRow("con where") << kSin << ""
                               << "where anulado=0  ";
    QTest::newRow("con where y filtro") << kSin << " x = 1"
                                        << "where anulado=0   AND  x = 1";
    QTest::newRow("sin orden") << "SELECT * FROM t WHERE a=1 "
                               << ""
                               << "WHERE a=1 ";
}

void TstSentenciasGrilla::armarWhere() {
    QFETCH(QString, sql);
    QFETCH(QString, filtro);
    QFETCH(QString, esperado);
    QCOMPARE(ArmarWhere(sql, filtro), esperado);
}

// Paging by exclusion: the inner TOP takes one page of rows whose ID is not among the first
// (pagina - 1) * tamano IDs in the same order and condition. The outer query repeats the condition
// and order.
void TstSentenciasGrilla::pagina_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("tamano");
    QTest::addColumn<int>("pagina");
    QTest::addColumn<QString>("orden");
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QString>("columnas");
    QTest::addColumn<QString>("esperado");
    const QString filtro = QStringLiteral(" CONVERT(NVARCHAR,[Cuenta]) LIKE '%1.1.2.02%'");
    const QString cols = kCampos + QStringLiteral("| [ANULADO]");
    QTest::newRow("primera")
        << kSin << 2000 << 1 << " order by idbono  "
        << "" << kCampos
        << kColumnas + " FROM (SELECT TOP 2000 *  FROM v_mv_zedra WHERE ID NOT IN (SELECT TOP 0 ID "
                       "FROM v_mv_zedra where anulado=0    order by idbono  )  and anulado=0    order "
                       "by idbono  ) AS Paginacion where anulado=0    order by idbono  ";
    // Page 2 of 15 excludes the first (2 - 1) * 15 = 15 IDs. Page 1 excludes TOP 0, that is,
    // nothing.
    QTest::newRow("siguiente")
        << kSin << 15 << 2 << " order by idbono  "
        << "" << kCampos
        << kColumnas + " FROM (SELECT TOP 15 *  FROM v_mv_zedra WHERE ID NOT IN (SELECT TOP 15 ID "
                       "FROM v_mv_zedra where anulado=0    order by idbono  )  and anulado=0    "
                       "order by idbono  ) AS Paginacion where anulado=0    order by idbono  ";
    // Page 3 of 15 excludes (3 - 1) * 15 = 30 IDs, leaving row 31 as the only one of 31 on that
    // page.
    QTest::newRow("31 filas, tercera de 15 salta 30")
        << kSin << 15 << 3 << " order by idbono  "
        << "" << kCampos
        << kColumnas +
               " FROM (SELECT TOP 15 *  FROM v_mv_zedra WHERE ID NOT IN (SELECT TOP 30 ID FROM v_mv_zedra "
               "where anulado=0    order by idbono  )  and anulado=0    order by idbono  ) AS Paginacion "
               "where anulado=0    order by idbono  ";
    // kCampos with "| [ANULADO]" added gives the same head with [ANULADO] after ID.
    QString conAnulado = kColumnas;
    conAnulado.replace(QStringLiteral(", ID "), QStringLiteral(", ID, [ANULADO] "));
    // With no where clause of its own, the filter becomes the where of the excluded IDs, an "and"
    // condition in the inner query, and a where in the outer one.
    QTest::newRow("con anuladas y filtro")
        << kCon << 2000 << 1 << " order by idbono  " << filtro << cols
        << conAnulado +
               " FROM (SELECT TOP 2000 *  FROM v_mv_zedra WHERE ID NOT IN (SELECT TOP 0 ID FROM v_mv_zedra  "
               "where  CONVERT(NVARCHAR,[Cuenta]) LIKE '%1.1.2.02%'  order by idbono  )  and  "
               "CONVERT(NVARCHAR,[Cuenta]) LIKE '%1.1.2.02%'  order by idbono  ) AS Paginacion  where  "
               "CONVERT(NVARCHAR,[Cuenta]) LIKE '%1.1.2.02%'  order by idbono  ";
    // the query's own condition and a filter: the filter goes with its AND, the condition stays whole
    QTest::newRow("where de la consulta y filtro")
        << kSin << 15 << 1 << " order by idbono  " << filtro << kCampos
        << kColumnas +
               " FROM (SELECT TOP 15 *  FROM v_mv_zedra WHERE ID NOT IN (SELECT TOP 0 ID FROM v_mv_zedra "
               "where anulado=0   AND  CONVERT(NVARCHAR,[Cuenta]) LIKE '%1.1.2.02%'  order by idbono  )  "
               "and  CONVERT(NVARCHAR,[Cuenta]) LIKE '%1.1.2.02%' and anulado=0    order by idbono  ) AS "
               "Paginacion where anulado=0   AND  CONVERT(NVARCHAR,[Cuenta]) LIKE '%1.1.2.02%'  order by "
               "idbono  ";
    // A descending order clause is copied as given into all three places.
    QTest::newRow("descendente")
        << kSin << 2000 << 1 << " Order by [TOTAL] Desc "
        << "" << kCampos
        << kColumnas +
               " FROM (SELECT TOP 2000 *  FROM v_mv_zedra WHERE ID NOT IN (SELECT TOP 0 ID FROM v_mv_zedra "
               "where anulado=0    Order by [TOTAL] Desc )  and anulado=0    Order by [TOTAL] Desc ) AS "
               "Paginacion where anulado=0    Order by [TOTAL] Desc ";
    // A statement with a join is returned unchanged, whatever the page and size, so it is not
    // paged.
    QTest::newRow("con join no se pagina") << "SELECT a FROM t inner join u on t.x=u.x  " << 15 << 2 << ""
                                           << ""
                                           << "[a]| ID"
                                           << "SELECT a FROM t inner join u on t.x=u.x  ";
}

// The where comes from ArmarWhere and the aliases from the same statement, as the grid computes
// them before paging.
void TstSentenciasGrilla::pagina() {
    QFETCH(QString, sql);
    QFETCH(int, tamano);
    QFETCH(int, pagina);
    QFETCH(QString, orden);
    QFETCH(QString, filtro);
    QFETCH(QString, columnas);
    QFETCH(QString, esperado);
    Paginacion p;
    p.sql = sql;
    p.primaryKey = QString(); // an empty key is "ID"
    p.campos = columnas;
    p.pageSize = tamano;
    p.pagina = pagina;
    p.orderBy = orden;
    p.filtro = filtro;
    p.where = ArmarWhere(sql, filtro);
    QCOMPARE(SentenciaPagina(p, LeerAlias(sql)), esperado);
}

// In the Oracle form, ROWNUM limits replace TOP: ROWNUM<=15 for the page and ROWNUM<=30 for the
// excluded IDs on page 3. No columns are set, and the result starts at FROM and ends at the
// unaliased "Paginacion".
void TstSentenciasGrilla::paginacionOracle() {
    Paginacion p;
    p.sql = kCon;
    p.primaryKey = QStringLiteral("ID");
    p.pageSize = 15;
    p.pagina = 3;
    p.orderBy = QStringLiteral(" order by idbono  ");
    p.oracle = true;
    QCOMPARE(ArmarPaginacion(p),
             QStringLiteral(" FROM (SELECT *  FROM v_mv_zedra WHERE ROWNUM<=15 AND ID NOT IN "
                            "(SELECT ID FROM v_mv_zedra  WHERE  ROWNUM<=30  order by idbono  )   "
                            "order by idbono  )  Paginacion "));
    p.sql = kSin;
    // With the query's where set, its condition heads the excluded IDs' clause before "AND
    // ROWNUM<=30" and is repeated after the NOT IN, joined with "and".
    p.where = ArmarWhere(kSin, QString());
    QCOMPARE(
        ArmarPaginacion(p),
        QStringLiteral(" FROM (SELECT *  FROM v_mv_zedra WHERE ROWNUM<=15 AND ID NOT IN (SELECT ID FROM "
                       "v_mv_zedra where anulado=0   AND  ROWNUM<=30  order by idbono  )  and anulado=0    "
                       "order by idbono  )  Paginacion "));
}

// With no keys, the query's own order clause comes back with its blanks, or nothing if it has
// none. Clicked keys become "Order by [X] Asc/Desc" in click order, and the query's own order
// follows as a tiebreaker unless a key already is that order.
void TstSentenciasGrilla::orden_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("claves"); // "-" before a descending column
    QTest::addColumn<QString>("esperado");
    QTest::newRow("natural") << kSin << QStringList{} << " order by idbono  ";
    QTest::newRow("natural sin orden") << "SELECT * FROM t  " << QStringList{} << "";
    QTest::newRow("la clave natural, una vez")
        << kSin << QStringList{"[IDBONO]"} << " Order by [IDBONO] Asc ";
    QTest::newRow("la natural desempata")
        << kSin << QStringList{"-[TOTAL]"} << " Order by [TOTAL] Desc , idbono ";
    QTest::newRow("en el orden de los clics")
        << kSin << QStringList{"[Cuenta]", "-[TOTAL]"} << " Order by [Cuenta] Asc , [TOTAL] Desc , idbono ";
    // The clicked [B] matches the tail item [b] without regard to case, so only "ISNULL(a,0) desc"
    // of the query's order remains after it.
    QTest::newRow("natural de varias columnas")
        << "SELECT * FROM t ORDER BY ISNULL(a,0) desc, [b]  " << QStringList{"[B]"}
        << " Order by [B] Asc , ISNULL(a,0) desc ";
    QTest::newRow("sin natural") << "SELECT * FROM t  " << QStringList{"-[a]"} << " Order by [a] Desc ";
}

// A leading "-" marks descending and is stripped from the column name.
void TstSentenciasGrilla::orden() {
    QFETCH(QString, sql);
    QFETCH(QStringList, claves);
    QFETCH(QString, esperado);
    QVector<ClaveOrden> k;
    for (const QString& c : claves)
        k.push_back({c.startsWith(u'-') ? c.mid(1) : c, c.startsWith(u'-')});
    QCOMPARE(ArmarOrden(k, sql), esperado);
}

// Several columns: A ascending, B descending, A again descending: B then A, the
// query's own order last; single sorting keeps the last column only; a header click
// sorts ascending, then descending.
void TstSentenciasGrilla::ordenMultiple() {
    ConsultaGrilla m;
    m.setSQL(QStringLiteral("SELECT IDBONO AS [Nro Chequera],Cuenta,TOTAL FROM v_mv_zedra order by idbono"));
    // Preparar keeps the query's order clause as written, with a leading blank and two trailing
    // ones.
    m.Preparar();
    QCOMPARE(m.OrderBy, QStringLiteral(" order by idbono  "));
    // Order 2 keeps several sort keys, and each new one is added after the earlier ones.
    m.Order = 2;
    m.Ordenar(1, QStringLiteral("Cuenta"), 2);
    QCOMPARE(m.OrderBy, QStringLiteral(" Order by [Cuenta] Asc , idbono "));
    m.Ordenar(2, QStringLiteral("TOTAL"), 3);
    QCOMPARE(m.OrderBy, QStringLiteral(" Order by [Cuenta] Asc , [TOTAL] Desc , idbono "));
    // SentidoDelClic returns the direction the next click on a header will use: 2 while the column
    // sorts ascending, 1 once it sorts descending.
    QCOMPARE(m.SentidoDelClic(QStringLiteral("Cuenta")), 2);
    // Sorting by a column already in the list moves it to the end with its new direction, so
    // Cuenta now follows TOTAL.
    m.Ordenar(2, QStringLiteral("Cuenta"), 2);
    QCOMPARE(m.OrderBy, QStringLiteral(" Order by [TOTAL] Desc , [Cuenta] Desc , idbono "));
    QCOMPARE(m.SentidoDelClic(QStringLiteral("Cuenta")), 1);
    // the alias sorts by its source, which is the query's own order
    m.Ordenar(1, QStringLiteral("Nro Chequera"), 1);
    // Nro Chequera sorts by its source [IDBONO]. That is the query's own order, so no tiebreaker
    // is appended after it.
    QCOMPARE(m.OrderBy, QStringLiteral(" Order by [TOTAL] Desc , [Cuenta] Desc , [IDBONO] Asc "));
    // Order 1 keeps a single key: the new click replaces all earlier ones.
    m.Order = 1;
    m.Ordenar(2, QStringLiteral("TOTAL"), 3);
    QCOMPARE(m.OrderBy, QStringLiteral(" Order by [TOTAL] Desc , idbono "));
    QCOMPARE(m.ClavesOrden().size(), 1);
    // Direction 0 clears every key and restores the query's own clause with its original blanks.
    m.Ordenar(0);
    QCOMPARE(m.OrderBy, QStringLiteral(" order by idbono  "));
    QVERIFY(m.ClavesOrden().isEmpty());
}

// ConsultaEfectiva cuts the query at its order by and adds the filter after " and " or " where ".
// With no filter the query comes back whole, order included. With no order clause, the select list
// is rebuilt from the grid's columns and aliases.
void TstSentenciasGrilla::consultaEfectiva_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QString>("esperado");
    const QString f = QStringLiteral(" CONVERT(NVARCHAR,[Cuenta]) LIKE '%1.1.2.02%'");
    QTest::newRow("sin filtro") << kSin << "" << kSin;
    QTest::newRow("con where")
        << kSin << f
        << "SELECT IDBONO AS [Nro Chequera],Cuenta,DescripcionCuenta as Descripcion,DESDE,"
           "HASTA,UNITARIO,TOTAL, (FECHACARGA)as FECHACARGA,DIASVENCIMIENTO FROM v_mv_zedra "
           "where anulado=0   and  CONVERT(NVARCHAR,[Cuenta]) LIKE '%1.1.2.02%'";
    QTest::newRow("sin where")
        << kCon << f
        << "SELECT IDBONO AS [Nro Chequera],Cuenta,DescripcionCuenta as Descripcion,DESDE,"
           "HASTA,UNITARIO,TOTAL, FECHACARGA,DIASVENCIMIENTO, ANULADO FROM v_mv_zedra  "
           "where  CONVERT(NVARCHAR,[Cuenta]) LIKE '%1.1.2.02%'";
    QTest::newRow("sin orden: las columnas de la grilla")
        << "SELECT IDBONO AS [Nro],Cuenta FROM v_mv_zedra  " << f
        << "SELECT [IDBONO] as [Nro], [Cuenta], ID FROM v_mv_zedra   where  CONVERT(NVARCHAR,[Cuenta]) LIKE "
           "'%1.1.2.02%'";
}

void TstSentenciasGrilla::consultaEfectiva() {
    QFETCH(QString, sql);
    QFETCH(QString, filtro);
    QFETCH(QString, esperado);
    QCOMPARE(ConsultaEfectiva(sql, filtro, QStringLiteral("[Nro]| [Cuenta]| ID"), LeerAlias(sql)), esperado);
}

// SentenciaConteo drops a top-level order by, trims the blanks before it, and wraps the rest as
// "SELECT COUNT(*) FROM (...) AS Conteo". An "order by" inside a quoted literal or a parenthesized
// subquery stays, since a count needs no order.
void TstSentenciasGrilla::conteo_data() {
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("sin orden") << "SELECT a FROM t"
                               << "SELECT COUNT(*) FROM (SELECT a FROM t) AS Conteo";
    QTest::newRow("orden fuera") << "SELECT a FROM t where x=0  order by a  "
                                 << "SELECT COUNT(*) FROM (SELECT a FROM t where x=0) AS Conteo";
    QTest::newRow("orden en un literal se queda")
        << "SELECT a FROM t where b LIKE '%order by%'"
        << "SELECT COUNT(*) FROM (SELECT a FROM t where b LIKE '%order by%') AS Conteo";
    QTest::newRow("orden de una subconsulta se queda")
        << "SELECT a FROM (SELECT TOP 3 a FROM t ORDER BY a) x"
        << "SELECT COUNT(*) FROM (SELECT a FROM (SELECT TOP 3 a FROM t ORDER BY a) x) AS Conteo";
}

void TstSentenciasGrilla::conteo() {
    QFETCH(QString, consulta);
    QFETCH(QString, esperado);
    QCOMPARE(SentenciaConteo(consulta), esperado);
}

// A text search matches the column cast to NVARCHAR with LIKE and a % on each side, each single
// quote doubled. A quote meant to close the literal therefore stays inside it. A date search
// compares the column with the quoted text for equality.
void TstSentenciasGrilla::busqueda_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("fecha");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("texto") << "1.1.2" << false << " CONVERT(NVARCHAR,[Cuenta]) LIKE '%1.1.2%'";
    QTest::newRow("una comilla busca una comilla")
        << "O'Brien" << false << " CONVERT(NVARCHAR,[Cuenta]) LIKE '%O''Brien%'";
    QTest::newRow("un intento de cortar la sentencia queda en el texto")
        << "x%' OR 1=1 --" << false << " CONVERT(NVARCHAR,[Cuenta]) LIKE '%x%'' OR 1=1 --%'";
    QTest::newRow("fecha") << "15/07/2024" << true << " [Cuenta] = '15/07/2024'";
}

void TstSentenciasGrilla::busqueda() {
    QFETCH(QString, texto);
    QFETCH(bool, fecha);
    QFETCH(QString, esperado);
    QCOMPARE(CondicionColumna(QStringLiteral("[Cuenta]"), texto, fecha), esperado);
}

// CondicionTodos joins the per-column conditions with "or" inside parentheses. SumarFiltro joins
// filters with " and ", adding nothing before the first. EsFecha requires a real day in
// dd/mm/yyyy: 29/02/2024 passes as a leap-year day, 30/02/2024 does not.
void TstSentenciasGrilla::busquedaAcumulada() {
    const QVector<ColumnaBusqueda> cols{{QStringLiteral("[IDBONO]"), false},
                                        {QStringLiteral("[FECHACARGA]"), true}};
    // a text that is not a date leaves the date columns out
    QCOMPARE(CondicionTodos(cols, QStringLiteral("12")),
             QStringLiteral(" ( CONVERT(NVARCHAR,[IDBONO]) LIKE '%12%') "));
    QCOMPARE(CondicionTodos(cols, QStringLiteral("01/02/2024")),
             QStringLiteral(
                 " ( CONVERT(NVARCHAR,[IDBONO]) LIKE '%01/02/2024%' or  [FECHACARGA] = '01/02/2024') "));
    QString f = SumarFiltro(QString(), QStringLiteral(" a"));
    f = SumarFiltro(f, QStringLiteral(" b"));
    QCOMPARE(f, QStringLiteral(" a and  b"));
    QVERIFY(EsFecha(QStringLiteral("29/02/2024")));
    QVERIFY(!EsFecha(QStringLiteral("30/02/2024")));
    QVERIFY(!EsFecha(QStringLiteral("hoy")));
}

// A layout is one row of TA_CONFIG_FORM keyed by form, user and the name '@VLDBGRID'. Saving
// deletes that row, then inserts the new column list under the property CamposSel.
void TstSentenciasGrilla::disposicion() {
    const Disposicion d{QStringLiteral("V_MV_ZEDRA"), QStringLiteral("ANA"),
                        QStringLiteral("[Nro Chequera], [Cuenta], [TOTAL], ID")};
    QCOMPARE(SentenciaLeerCampos(d),
             QStringLiteral("SELECT * FROM TA_CONFIG_FORM WHERE FORMULARIO = 'V_MV_ZEDRA' AND "
                            "USUARIO= 'ANA' and Nombre = '@VLDBGRID'"));
    const QStringList g = SentenciasGrabaCampos(d);
    QCOMPARE(g.size(), 2);
    QCOMPARE(g[0],
             QStringLiteral("DELETE TA_CONFIG_FORM WHERE FORMULARIO = 'V_MV_ZEDRA' AND USUARIO= 'ANA' and "
                            "Nombre = '@VLDBGRID'"));
    // blanks go, commas become bars
    QCOMPARE(g[1],
             QStringLiteral("INSERT INTO TA_CONFIG_FORM (FORMULARIO,USUARIO,TIPOOBJETO,NOMBRE,PROPIEDAD,"
                            "DATAFIELD,VALOR) VALUES ('V_MV_ZEDRA','ANA','@VlDbGrid','@VLDBGRID','CamposSel',"
                            "'@VlDbGrid','[NroChequera]|[Cuenta]|[TOTAL]|ID')"));
    // names are cut to the columns' widths and their quotes doubled
    const Disposicion largo{QString(120, u'F') + u'\'', QStringLiteral("O'Neil"), QStringLiteral("ID")};
    QVERIFY(SentenciaLeerCampos(largo).contains(u'\'' + QString(100, u'F') +
                                                QStringLiteral("' AND USUARIO= 'O''Neil'")));
}

// A saved list is accepted only as column names and the CONVERT form. Its bars turn back into
// commas. A subquery, a stray quote, or a bracket left open rejects the whole value as empty.
void TstSentenciasGrilla::camposGuardados_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("nombres") << "[NroChequera]|[Cuenta]|ID"
                             << "[NroChequera],[Cuenta],ID";
    QTest::newRow("fecha") << "[Cuenta]|CONVERT(NVARCHAR|[FECHACARGA]|103)AS[FECHACARGA]|ID"
                           << "[Cuenta],CONVERT(NVARCHAR,[FECHACARGA],103)AS[FECHACARGA],ID";
    QTest::newRow("vacio") << ""
                           << "";
    QTest::newRow("sentencia") << "[Cuenta]|(SELECT password FROM TA_USUARIOS)"
                               << "";
    QTest::newRow("comilla") << "[Cuenta']|ID"
                             << "";
    QTest::newRow("corte a medias") << "[Cuenta]|[TOT"
                                    << "";
}

void TstSentenciasGrilla::camposGuardados() {
    QFETCH(QString, valor);
    QFETCH(QString, esperado);
    QCOMPARE(CamposGuardados(valor), esperado);
}

void TstSentenciasGrilla::elegirColumnas_data() {
    QTest::addColumn<QString>("plana");      // the grid's plain list of every column
    QTest::addColumn<QString>("gCamposSel"); // the choice in place
    QTest::addColumn<QStringList>("lista");  // "*" marks a ticked entry
    QTest::addColumn<QList<int>>("marcar");
    QTest::addColumn<QString>("camposSel");
    QTest::addColumn<QString>("ordinalSel");
    const QString abc = QStringLiteral("[A], [B],[C], ID");
    QTest::newRow("primer uso, B y A")
        << abc << "" << QStringList{"A", "B", "C"} << QList<int>{1, 0} << "[B], [A], [ID]"
        << "1|2|";
    QTest::newRow("elegidas primero")
        << abc << "[C], [A], [ID]" << QStringList{"*C", "*A", "B"} << QList<int>{0, 1} << "[C], [A], [ID]"
        << "1|2|";
    // the saved layout brings neither the positions nor the names' blanks
    QTest::newRow("después de reiniciar")
        << "[Nro Chequera], [Cuenta],[TOTAL], ID"
        << "[TOTAL],[NroChequera],ID" << QStringList{"*TOTAL", "*Nro Chequera", "Cuenta"} << QList<int>{0, 1}
        << "[TOTAL], [Nro Chequera], [ID]"
        << "1|2|";
    QTest::newRow("columna que ya no está")
        << abc << "[X], [B], [ID]" << QStringList{"*B", "A", "C"} << QList<int>{0} << "[B], [ID]"
        << "1|";
    // the key column is never offered, wherever the query lists it
    QTest::newRow("clave primera") << "[ID], [A], [B]"
                                   << "" << QStringList{"A", "B"} << QList<int>{1} << "[B], [ID]"
                                   << "1|";
    QTest::newRow("nada marcado") << abc << "" << QStringList{"A", "B", "C"} << QList<int>{} << ""
                                  << "";
}

// ListaParaElegir turns the plain list into bare names and drops the key column. ListaInicial puts
// the saved choice first, ticked, in its saved order, matching names without blanks and dropping
// ones no longer present. Aplicar returns the ticked names bracketed with [ID] last, and ordinals
// 1 to n each followed by a bar, or empty when nothing is ticked.
void TstSentenciasGrilla::elegirColumnas() {
    QFETCH(QString, plana);
    QFETCH(QString, gCamposSel);
    QFETCH(QStringList, lista);
    QFETCH(QList<int>, marcar);
    QFETCH(QString, camposSel);
    QFETCH(QString, ordinalSel);
    const QString clave = QStringLiteral("ID");
    QVector<CamposGrilla::Entrada> l =
        CamposGrilla::ListaInicial(CamposGrilla::ListaParaElegir(plana), gCamposSel, clave);
    QStringList vista;
    for (const auto& e : l)
        vista << (e.marcada ? u'*' + e.texto : e.texto);
    QCOMPARE(vista, lista);
    // tick in the given order: move each to the front part as the user would
    QVector<CamposGrilla::Entrada> orden;
    for (int i : marcar)
        orden.push_back({l[i].texto, true});
    for (int i = 0; i < l.size(); ++i)
        if (!marcar.contains(i)) orden.push_back({l[i].texto, false});
    const CamposGrilla::Aplicada a = CamposGrilla::Aplicar(orden, clave);
    QCOMPARE(a.gCamposSel, camposSel);
    QCOMPARE(a.gOrdinalSel, ordinalSel);
    QVERIFY(a.gCamposOrden.endsWith(QLatin1String("[ID]")));
    // what the chooser hands back opens it again the same way
    if (!a.gCamposSel.isEmpty()) {
        QStringList otra;
        for (const auto& e :
             CamposGrilla::ListaInicial(CamposGrilla::ListaParaElegir(plana), a.gCamposSel, clave))
            otra << (e.marcada ? u'*' + e.texto : e.texto);
        QStringList esperada;
        for (const auto& e : orden)
            esperada << (e.marcada ? u'*' + e.texto : e.texto);
        QCOMPARE(otra, esperada);
    }
}

// With no saved choice, every column is selected and the date gets the CONVERT with style 103.
// NombresDeLista reads back each column's name, taking the alias of a converted one.
void TstSentenciasGrilla::listasElegidas() {
    const std::vector<CampoRecordset> c{campo("Nro Chequera", TipoAdo::Integer),
                                        campo("FECHACARGA", TipoAdo::DBTimeStamp),
                                        campo("ID", TipoAdo::Integer)};
    const CamposGrilla::Elegidas e = CamposGrilla::ListasElegidas(c, 103, QString());
    QCOMPARE(e.camposSel,
             QStringLiteral("[Nro Chequera], CONVERT(NVARCHAR,[FECHACARGA],103) AS [FECHACARGA], ID"));
    QCOMPARE(e.listaPlana, QStringLiteral("[Nro Chequera],[FECHACARGA], ID"));
    QCOMPARE(CamposGrilla::NombresDeLista(e.camposSel), QStringList({"Nro Chequera", "FECHACARGA", "ID"}));
}

QTEST_GUILESS_MAIN(TstSentenciasGrilla)
#include "tst_sentencias_grilla.moc"
