/*
 * Exercises the lookup engine Lib_ClsCons3 and the ArmadoConsulta helpers it relies on. Statements
 * are built from a table name or a given statement, the presets file and the TopConsArt setting,
 * and each built statement is then run on every test engine. VentanasGuion installs itself as the
 * lookup windows for as long as it lives, records every list, tree or options request and answers
 * each with one scripted RespuestaConsulta. That lets the tests check what ConsultaSearch,
 * CheckOpciones, MenuOpciones and ConsultaDesdeArchivo hand to the windows and what they leave in
 * the engine's fields afterwards. The presets file lives in the temporary program folder.
 */
#include "ApoyoConsultas.h"
#include "ArmadoConsulta.h"
#include "IniciarSesion.h"
#include "Lib_ClsCons3.h"
#include "OperadorGuion.h"
#include "Sesion.h"

#include <QTemporaryDir>

using namespace ApoyoConsultas;

namespace {

// The default presets the start-up writes, in this file.
void presetsPredeterminados(const QString& ruta) {
    // The old file is removed first so CrearConsultasPredeterminadas writes a fresh one. The path
    // is set on the shared settings, so the defaults are written there and not to the engine's own
    // field.
    QFile::remove(ruta);
    ConsultasCompartidas().gRutaMascaraConsultas = ruta;
    CrearConsultasPredeterminadas();
}

// A window that records what the engine handed it and answers from a script.
class VentanasGuion : public VentanasConsulta {
public:
    // Registered on construction and unregistered on destruction; tests keep it as a local, so the
    // windows hook is cleared when the test ends.
    VentanasGuion() { FijarVentanasConsulta(this); }
    ~VentanasGuion() override { FijarVentanasConsulta(nullptr); }

    QVector<PedidoLista> listas;
    QVector<PedidoArbol> arboles;
    QVector<PedidoOpciones> opciones;
    // The same answer is returned for every request of any kind.
    RespuestaConsulta respuesta;

    RespuestaConsulta Lista(const PedidoLista& p) override {
        listas << p;
        return respuesta;
    }
    RespuestaConsulta Arbol(const PedidoArbol& p) override {
        arboles << p;
        return respuesta;
    }
    RespuestaConsulta Opciones(const PedidoOpciones& p) override {
        opciones << p;
        return respuesta;
    }
};

} // namespace

// The lookup engine: the statements it builds on each path (run on every
// engine), the checks on the presets file, and what it hands its windows and
// leaves for the caller.
class TstConsultaMotor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void sentencias_data();
    void sentencias();
    void envolverCondicion_data();
    void envolverCondicion();
    void limiteFilas_data();
    void limiteFilas();
    void columnasAutomaticas_data();
    void columnasAutomaticas();

    void presetSinConfigurar();
    void condiciones_data();
    void condiciones();
    void presetsRechazados_data();
    void presetsRechazados();

    void protocoloLista();
    void protocoloArbol();
    void opciones();
    void consultaDesdeArchivo();

private:
    // The presets file sits inside the temporary folder, so every test that writes it starts in a
    // clean place.
    QString presets() const { return carpeta_.filePath(QStringLiteral("consultas.vln")); }
    QTemporaryDir carpeta_;
};

void TstConsultaMotor::initTestCase() {
    QVERIFY(carpeta_.isValid());
    SesionActual().CarpetaPrograma = carpeta_.path() + u'/';
}

void TstConsultaMotor::cleanupTestCase() {
    ConexionPrincipal().Cerrar();
    BasePrueba::Limpiar();
}

// Each path of the statement building, with the examples of the lookups this
// program and its presets make; every statement then runs on the engine.
void TstConsultaMotor::sentencias_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<bool>("mascaras");
    QTest::addColumn<QString>("top");
    // sql is a table name or a whole statement, top is the TopConsArt value (empty clears it), and
    // mascaras turns the presets on or off.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("campoBusqueda");
    QTest::addColumn<QString>("opcional");
    QTest::addColumn<QString>("sentencia");
    // campoFinal is the search field expected afterwards; an empty value means the given
    // campoBusqueda must come back unchanged.
    QTest::addColumn<QString>("campoFinal");
    QTest::addColumn<int>("filas");

    for (const QString& m : BasePrueba::Motores()) {
        const auto fila = [&](const char* nombre) -> QTestData& {
            return QTest::addRow("%s/%s", qPrintable(m), nombre);
        };
        // The MA_CUENTAS preset gives the columns, with(nolock) and ORDER BY, and the condition is
        // wrapped in parentheses inside the WHERE; 22 accounts match.
        fila("cuentas imputables")
            << m << true << ""
            << "MA_CUENTAS"
            << "  (TITULO = 0) "
            << ""
            << ""
            << "SELECT TOP 1000 DESCRIPCION,CODIGO FROM MA_CUENTAS  with(nolock)  WHERE  (  "
               "(TITULO = 0) )  ORDER BY DESCRIPCION"
            << "DESCRIPCION" << 22;
        fila("cuentas de clientes")
            << m << true << ""
            << "MA_CUENTAS"
            << " (NOT TIPOVISTA IS NULL) AND MedioDePago IS NULL"
            << ""
            << ""
            << "SELECT TOP 1000 DESCRIPCION,CODIGO FROM MA_CUENTAS  with(nolock)  WHERE  ( "
               "(NOT TIPOVISTA IS NULL) AND MedioDePago IS NULL)  ORDER BY DESCRIPCION"
            << "DESCRIPCION" << 12;
        // With no condition, the clients source filters on Dada_De_Baja = 0.
        fila("clientes sin condicion")
            << m << true << ""
            << "VT_CLIENTES"
            << ""
            << ""
            << ""
            << "SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES  with(nolock) "
               " WHERE Dada_De_Baja = 0 ORDER BY RAZON_SOCIAL"
            << "RAZON_SOCIAL" << 7;
        // A given condition replaces that default filter, wrapped in parentheses; one client has
        // no contact.
        fila("clientes con condicion")
            << m << true << ""
            << "VT_CLIENTES"
            << "CONTACTO IS NULL"
            << ""
            << ""
            << "SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES  with(nolock) "
               " WHERE  (CONTACTO IS NULL)  ORDER BY RAZON_SOCIAL"
            << "RAZON_SOCIAL" << 1;
        fila("proveedores") << m << true << ""
                            << "VT_PROVEEDORES"
                            << ""
                            << ""
                            << ""
                            << "SELECT TOP 1000 RAZON_SOCIAL,CODIGO FROM VT_PROVEEDORES  with(nolock)  WHERE "
                               "Dada_De_Baja = 0 ORDER BY RAZON_SOCIAL"
                            << "RAZON_SOCIAL" << 2;
        // The articles source becomes its VT_ view with SUSPENDIDO = 0 as the filter.
        fila("articulos por la vista")
            << m << true << ""
            << "V_MA_ARTICULOS"
            << ""
            << ""
            << ""
            << "SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  "
               "WHERE SUSPENDIDO = 0 ORDER BY DESCRIPCION"
            << "DESCRIPCION" << 3;
        // A source with no filter gets no WHERE at all, and the column names keep their case.
        fila("tareas, origen con blancos")
            << m << true << ""
            << "V_TA_Tareas"
            << ""
            << ""
            << ""
            << "SELECT TOP 1000 Descripcion,IdTarea FROM V_TA_Tareas  with(nolock)  "
               "ORDER BY Descripcion"
            << "Descripcion" << 2;
        // A TopConsArt of 25 limits the rows, and a given search column changes the ORDER BY from
        // the preset's column to CODIGO.
        fila("columna de busqueda dada")
            << m << true << "25"
            << "MA_CUENTAS"
            << ""
            << "CODIGO"
            << ""
            << "SELECT TOP 25 DESCRIPCION,CODIGO FROM MA_CUENTAS  with(nolock)  ORDER BY "
               "CODIGO"
            << "CODIGO" << 25;
        // Without presets the columns come from the table and there is no with(nolock). The search
        // field is ordered and reported in upper case.
        fila("depositos sin mascaras")
            << m << false << ""
            << "V_TA_DEPOSITO"
            << ""
            << ""
            << ""
            << "SELECT TOP 1000 Descripcion,IdDeposito,UnidadNegocio FROM V_TA_DEPOSITO  "
               "ORDER BY IDDEPOSITO"
            << "IDDEPOSITO" << 2;
        // On the automatic path the columns appear in reverse field order, and the condition
        // follows " WHERE " wrapped in parentheses.
        fila("automatica al reves")
            << m << false << ""
            << "TA_CCOSTO"
            << "CODIGO LIKE '01%'"
            << ""
            << ""
            << "SELECT TOP 1000 Descripcion,CODIGO FROM TA_CCOSTO WHERE   (CODIGO LIKE '01%')  "
               "ORDER BY Descripcion"
            << "Descripcion" << 2;
        // Presets are on but MA_POSICIONES has no record, so the automatic path is used; a
        // TopConsArt of "0" falls back to 1000.
        fila("automatica sin registro")
            << m << true << "0"
            << "MA_POSICIONES"
            << ""
            << ""
            << ""
            << "SELECT TOP 1000 Descripcion,IDPOSICION FROM MA_POSICIONES  ORDER BY "
               "Descripcion"
            << "Descripcion" << 3;
        // A non-numeric limit also gives 1000, and the table's id field is left out of the
        // columns.
        fila("automatica, id saltado")
            << m << false << "abc"
            << "MA_CONTACTOS"
            << ""
            << ""
            << ""
            << "SELECT TOP 1000 Telefono,Localidad,Domicilio,Nombre_y_Apellido FROM "
               "MA_CONTACTOS  ORDER BY Nombre_y_Apellido"
            << "Nombre_y_Apellido" << 2;
        // A non-empty optional statement is returned as it is, and the search field comes back
        // empty.
        fila("sentencia opcional") << m << false << ""
                                   << "TA_CCOSTO"
                                   << ""
                                   << ""
                                   << "SELECT CODIGO FROM TA_CCOSTO ORDER BY CODIGO"
                                   << "SELECT CODIGO FROM TA_CCOSTO ORDER BY CODIGO"
                                   << "" << 4;
        // A given statement only gets its condition wrapped after WHERE; no TOP, with(nolock) or
        // ORDER BY is added.
        fila("sentencia dada") << m << true << ""
                               << "SELECT CODIGO, Descripcion FROM TA_CCOSTO"
                               << "CODIGO = '01'"
                               << ""
                               << ""
                               << "SELECT CODIGO, Descripcion FROM TA_CCOSTO WHERE  (CODIGO = '01') "
                               << "" << 1;
        // A statement on the articles view is pointed at the VT_ view, even when the view name is
        // in lower case.
        fila("sentencia de articulos") << m << true << ""
                                       << "select * from v_ma_articulos"
                                       << ""
                                       << ""
                                       << ""
                                       << "select * from VT_MA_ARTICULOS"
                                       << "" << 3;
    }
}

void TstConsultaMotor::sentencias() {
    QFETCH(QString, motor);
    QFETCH(bool, mascaras);
    QFETCH(QString, top);
    QFETCH(QString, sql);
    QFETCH(QString, where);
    QFETCH(QString, campoBusqueda);
    QFETCH(QString, opcional);
    QFETCH(QString, sentencia);
    QFETCH(QString, campoFinal);
    QFETCH(int, filas);

    OperadorGuion operador;
    DB_Dll& c = Base(motor);
    // Each row sets or clears the limit, so no row inherits another row's value.
    FijarCfg(c, QStringLiteral("TopConsArt"), top.isEmpty() ? QVariant() : QVariant(top));
    QFile::remove(presets());
    Lib_ClsCons3 motorConsultas;
    motorConsultas.gRutaMascaraConsultas = presets();
    motorConsultas.gUsarMascarasConsultas = mascaras;
    // The default presets are rewritten at the same path the engine reads.
    presetsPredeterminados(presets());

    QString campo = campoBusqueda;
    QString condicion = where;
    // Both campo and condicion are passed by reference; campo comes back as the search field the
    // engine chose.
    const QString armada = motorConsultas.ArmarSentencia(sql, campo, condicion, opcional);
    const QString campoEsperado = campoFinal.isEmpty() ? campoBusqueda : campoFinal;
    // PostgreSQL reports the table's field names folded to lower case
    const Qt::CaseSensitivity caso = motor == u"postgresql" ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QVERIFY2(armada.compare(sentencia, caso) == 0, qPrintable(armada));
    QVERIFY2(campo.compare(campoEsperado, caso) == 0, qPrintable(campo));
    // The expected statement is run and its rows counted, which confirms the text is valid on this
    // engine.
    QCOMPARE(Filas(c, sentencia), filas);
    QVERIFY(operador.mostrados.isEmpty());
}

void TstConsultaMotor::envolverCondicion_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("resultado");
    // Conditions shorter than two characters come back unchanged, with their blanks.
    QTest::newRow("vacia") << ""
                           << "";
    QTest::newRow("un caracter") << "x"
                                 << "x";
    QTest::newRow("un caracter entre blancos") << "  x "
                                               << "  x ";
    // Anything else is wrapped as " (" + condition + ") ", e.g. "A=1" becomes " (A=1) ".
    QTest::newRow("dos caracteres") << "ab"
                                    << " (ab) ";
    // A condition that starts with "(" is left as it is; only the very first character is checked,
    // so a leading blank causes wrapping.
    QTest::newRow("con parentesis") << "(A=1) OR B=2"
                                    << "(A=1) OR B=2";
    QTest::newRow("blanco antes del parentesis") << " (A=1)"
                                                 << " ( (A=1)) ";
    QTest::newRow("simple") << "A=1"
                            << " (A=1) ";
}

void TstConsultaMotor::envolverCondicion() {
    QFETCH(QString, where);
    QFETCH(QString, resultado);
    QCOMPARE(ArmadoConsulta::EnvolverCondicion(where), resultado);
}

void TstConsultaMotor::limiteFilas_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("limite");
    // Blank, zero, non-numeric and negative values fall back to 1000.
    QTest::newRow("ausente") << " " << 1000;
    QTest::newRow("vacio") << "" << 1000;
    QTest::newRow("cero") << "0" << 1000;
    QTest::newRow("texto") << "muchas" << 1000;
    QTest::newRow("numero") << "250" << 250;
    // Leading digits are read and the rest ignored: "50 filas" gives 50 and "12.7" gives 12.
    QTest::newRow("numero y texto") << "50 filas" << 50;
    QTest::newRow("decimal") << "12.7" << 12;
    QTest::newRow("negativo") << "-5" << 1000;
}

void TstConsultaMotor::limiteFilas() {
    QFETCH(QString, valor);
    QFETCH(int, limite);
    QCOMPARE(ArmadoConsulta::LimiteFilas(valor), limite);
}

void TstConsultaMotor::columnasAutomaticas_data() {
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QStringList>("campos");
    QTest::addColumn<QString>("columnas");
    QTest::addColumn<QString>("campoBusqueda");
    // Columns come in reverse field order without ID; NOMBRE is preferred as the search field.
    QTest::newRow("nombre busca") << "CLIENTES" << QStringList{"ID", "CODIGO", "NOMBRE", "DIRECCION"}
                                  << "DIRECCION,NOMBRE,CODIGO"
                                  << "NOMBRE";
    // Without a descriptive field, the first remaining field is the search field.
    QTest::newRow("primer campo busca") << "T" << QStringList{"CODIGO", "IMPORTE"} << "IMPORTE,CODIGO"
                                        << "CODIGO";
    // Among descriptive fields, the later one in the table, Descripcion, is chosen over detalle.
    QTest::newRow("el ultimo descriptivo gana")
        << "T" << QStringList{"detalle", "Descripcion", "X"} << "X,Descripcion,detalle"
        << "Descripcion";
    // FECHAHORA_ system fields are skipped whatever their case.
    QTest::newRow("campos de sistema saltados")
        << "T" << QStringList{"FECHAHORA_GRABACION", "CODIGO", "fechahora_modificacion"} << "CODIGO"
        << "CODIGO";
    // For the mutuals source the ID field stays and becomes the search field.
    QTest::newRow("mutuales toman el id")
        << "V_MV_MUTUALES" << QStringList{"CODIGO", "ID", "CUIT"} << "CUIT,ID,CODIGO"
        << "ID";
    // When every field is skipped the columns become " * " and no search field is set.
    QTest::newRow("sin campos") << "T" << QStringList{"ID"} << " * "
                                << "";
}

void TstConsultaMotor::columnasAutomaticas() {
    QFETCH(QString, tabla);
    QFETCH(QStringList, campos);
    QFETCH(QString, columnas);
    QFETCH(QString, campoBusqueda);
    QString campo;
    QCOMPARE(ArmadoConsulta::ColumnasAutomaticas(tabla, campos, campo), columnas);
    QCOMPARE(campo, campoBusqueda);
}

// A preset with a single column and no search column: the message, no window, nothing changed.
void TstConsultaMotor::presetSinConfigurar() {
    OperadorGuion operador;
    VentanasGuion ventanas;
    Base(QStringLiteral("sqlite"));
    // The record lists only CODIGO and gives no search column.
    EscribirPresets(presets(), {{"TA_CCOSTO", "|CODIGO|", ""}});
    Lib_ClsCons3 m;
    m.gRutaMascaraConsultas = presets();
    m.gUsarMascarasConsultas = true;
    // Fields set beforehand must survive the failed lookup untouched.
    m.ValorDevuelto = QStringLiteral("anterior");
    m.CampoDevuelto = QStringLiteral("CODIGO");
    QStringList devueltos{QStringLiteral("CODIGO")};
    QString campo;
    QString where;
    // The missing search column is reported with an information message, and no list window is
    // opened.
    m.ConsultaSearch(QStringLiteral("TA_CCOSTO"), devueltos, QString(), campo, where);
    QCOMPARE(operador.mostrados.size(), 1);
    QCOMPARE(operador.mostrados[0].texto, QStringLiteral("Debe configurar la consulta para esta tabla"));
    QCOMPARE(operador.mostrados[0].titulo, QStringLiteral("Aviso al operador"));
    QCOMPARE(operador.mostrados[0].estilo, Msg::Information);
    QVERIFY(ventanas.listas.isEmpty());
    QCOMPARE(m.ValorDevuelto, QVariant(QStringLiteral("anterior")));
    QCOMPARE(devueltos, QStringList{QStringLiteral("CODIGO")});

    // with a search column given the single column is enough
    campo = QStringLiteral("CODIGO");
    // Once a search column is given, the single-column preset builds a statement ordered by it.
    QCOMPARE(m.ArmarSentencia(QStringLiteral("TA_CCOSTO"), campo, where, QString()),
             QStringLiteral("SELECT TOP 1000 CODIGO FROM TA_CCOSTO  with(nolock)  ORDER BY CODIGO"));
}

void TstConsultaMotor::condiciones_data() {
    QTest::addColumn<QString>("condicion");
    QTest::addColumn<bool>("valida");
    // EsCondicion accepts one boolean expression, including a semicolon or dashes inside a
    // literal, a parenthesised subquery and a bracketed keyword.
    QTest::newRow("igualdad") << "Dada_De_Baja = 0" << true;
    QTest::newRow("literal con punto y coma") << "Descripcion <> 'a;b -- c'" << true;
    QTest::newRow("subconsulta") << "IdFamilia IN (SELECT IdFamilia FROM V_TA_FAMILIAS)" << true;
    QTest::newRow("palabra en corchetes") << "[ORDER] = 1" << true;
    // A second statement, a line or block comment, a parenthesis that closes early, UNION, a bare
    // SELECT, an unclosed literal or parenthesis, ORDER BY and EXEC are all rejected.
    QTest::newRow("dos sentencias") << "1=1; DROP TABLE MA_CUENTAS" << false;
    QTest::newRow("comentario") << "1=1 --" << false;
    QTest::newRow("comentario de bloque") << "1=1 /* x */" << false;
    QTest::newRow("sale del parentesis") << "1=1) UNION SELECT Clave FROM TA_USUARIOS WHERE (1=1" << false;
    QTest::newRow("union") << "1=1 UNION SELECT Clave, Valor FROM TA_CONFIGURACION" << false;
    QTest::newRow("select suelto") << "SELECT 1" << false;
    QTest::newRow("literal sin cerrar") << "Descripcion = 'a" << false;
    QTest::newRow("parentesis sin cerrar") << "(A = 1" << false;
    QTest::newRow("orden") << "A = 1 ORDER BY B" << false;
    QTest::newRow("ejecucion") << "A = 1 EXEC xp_cmdshell 'x'" << false;
}

void TstConsultaMotor::condiciones() {
    QFETCH(QString, condicion);
    QFETCH(bool, valida);
    QCOMPARE(ArmadoConsulta::EsCondicion(condicion), valida);
}

// A record whose source, columns or filter is not what it should be is reported
// and skipped: a later good record for the same source is used, else the automatic path.
void TstConsultaMotor::presetsRechazados_data() {
    QTest::addColumn<QString>("campos");
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<bool>("otroBueno");
    QTest::addColumn<QString>("sentencia");
    // The automatic path for TA_CCOSTO, with no with(nolock) and the columns in reverse order.
    const QString automatica =
        QStringLiteral("SELECT TOP 1000 Descripcion,CODIGO FROM TA_CCOSTO  ORDER BY Descripcion");
    // The good record's own columns, filter and ORDER BY, built with with(nolock).
    const QString buena = QStringLiteral("SELECT TOP 1000 CODIGO,Descripcion FROM TA_CCOSTO  with(nolock)  "
                                         "WHERE CODIGO <> '' ORDER BY CODIGO");
    // The bad filter, expression column or column that closes the list is rejected, and without
    // another record the automatic path is taken.
    QTest::newRow("filtro con otra sentencia") << "|CODIGO|Descripcion|"
                                               << "1=1; DELETE FROM TA_CCOSTO" << false << automatica;
    QTest::newRow("columna con expresion") << "|CODIGO|(SELECT Clave FROM TA_USUARIOS)|"
                                           << "" << false << automatica;
    QTest::newRow("columna que cierra la lista") << "|CODIGO FROM TA_USUARIOS --|"
                                                 << "" << false << automatica;
    // A bad first record followed by a good one for the same source uses the good one.
    QTest::newRow("union, luego uno bueno")
        << "|CODIGO|Descripcion|"
        << "1=1 UNION SELECT Clave, Valor FROM TA_USUARIOS" << true << buena;
}

void TstConsultaMotor::presetsRechazados() {
    QFETCH(QString, campos);
    QFETCH(QString, filtro);
    QFETCH(bool, otroBueno);
    QFETCH(QString, sentencia);
    OperadorGuion operador;
    DB_Dll& c = Base(QStringLiteral("sqlite"));
    // Clearing the limit makes every expected statement use TOP 1000.
    FijarCfg(c, QStringLiteral("TopConsArt"), QVariant());
    QVector<QStringList> registros{{"TA_CCOSTO", campos, filtro}};
    if (otroBueno) registros << QStringList{"TA_CCOSTO", "|CODIGO|Descripcion|", "CODIGO <> ''"};
    EscribirPresets(presets(), registros);
    Lib_ClsCons3 m;
    m.gRutaMascaraConsultas = presets();
    m.gUsarMascarasConsultas = true;
    QString campo;
    QString where;
    const QString s = m.ArmarSentencia(QStringLiteral("TA_CCOSTO"), campo, where, QString());
    QCOMPARE(s, sentencia);
    // Only the first record is reported, once, with a message starting with its number, even when
    // a good record follows.
    QCOMPARE(operador.mostrados.size(), 1);
    QVERIFY(operador.mostrados[0].texto.startsWith(QStringLiteral("El registro 1 de ")));
    // Each statement, whichever path built it, returns all four rows of the table.
    QCOMPARE(Filas(c, s), 4);
}

// What the list window gets and what the caller reads afterwards.
void TstConsultaMotor::protocoloLista() {
    OperadorGuion operador;
    VentanasGuion ventanas;
    DB_Dll& c = Base(QStringLiteral("sqlite"));
    // "si" turns LIKE on, an empty first level reads as 0, and the second level is kept as the
    // text given.
    FijarCfg(c, QStringLiteral("UsaConsultaLike"), QStringLiteral("si"));
    FijarCfg(c, QStringLiteral("Stk_Nivel1"), QVariant());
    FijarCfg(c, QStringLiteral("Stk_Nivel2"), QStringLiteral("255"));
    FijarCfg(c, QStringLiteral("MostrarStockenConsultas"), QStringLiteral("SI"));
    presetsPredeterminados(presets());
    Lib_ClsCons3 m;
    m.gRutaMascaraConsultas = presets();
    m.gUsarMascarasConsultas = true;
    QVERIFY(m.UsaConsultaLike());
    QCOMPARE(m.StkNivel1, QVariant(0));
    QCOMPARE(m.StkNivel2, QVariant(QStringLiteral("255")));

    m.CampoDevuelto = QStringLiteral("codigo");
    m.Checks = true;
    m.UsaCantidades = true;
    // The scripted answer gives ValorDevuelto, then Valores, then Cantidades.
    ventanas.respuesta = {QStringLiteral("1.1.2.01.0001"), {QStringLiteral("a")}, {QStringLiteral("2.00")}};
    QStringList devueltos{QStringLiteral("DESCRIPCION")};
    QString campo;
    QString where = QStringLiteral("(TITULO = 0)");
    // The remaining arguments are the initial box text, the search field and condition by
    // reference, no optional statement, no tree, and "@10" as defaults.
    m.ConsultaSearch(QStringLiteral("MA_CUENTAS"), devueltos, QStringLiteral("CLUB"), campo, where, QString(),
                     false, QStringLiteral("@10"));

    QCOMPARE(ventanas.listas.size(), 1);
    const PedidoLista& p = ventanas.listas[0];
    // The condition starts with "(", so it is not wrapped again and the WHERE has single blanks.
    QCOMPARE(p.SQL,
             QStringLiteral("SELECT TOP 1000 DESCRIPCION,CODIGO FROM MA_CUENTAS  with(nolock)  WHERE (TITULO "
                            "= 0) ORDER BY DESCRIPCION"));
    // The built statement has its own ORDER BY, so the window must not sort.
    QVERIFY(!p.OrdenarPorLwv);
    QVERIFY(p.CfgUsaConsultaLIKE);
    QCOMPARE(p.FiltroInicial, QStringLiteral("CLUB"));
    QCOMPARE(p.CampoBusqueda, QStringLiteral("DESCRIPCION"));
    QCOMPARE(p.CampoDevuelto, QStringLiteral("codigo"));
    QVERIFY(p.CheckBoxes);
    QVERIFY(p.UsaCantidades);
    QCOMPARE(p.ValoresDefault, QStringLiteral("@10"));
    QCOMPARE(p.CmpsDevueltos, QStringList{QStringLiteral("DESCRIPCION")});
    QCOMPARE(p.MuestraStock, QStringLiteral("SI"));
    // The request and the engine both carry the connection's string.
    QCOMPARE(p.gConnString, c.gConnString);
    QCOMPARE(m.gConnString, c.gConnString);

    // The scripted answer is copied into the engine's fields.
    QCOMPARE(m.ValorDevuelto, QVariant(QStringLiteral("1.1.2.01.0001")));
    QCOMPARE(m.Valores, QVariantList{QStringLiteral("a")});
    QCOMPARE(m.Cantidades, QVariantList{QStringLiteral("2.00")});
    // Checks, CampoDevuelto and the requested fields are cleared after the lookup, while campo
    // keeps the search field that was chosen.
    QVERIFY(!m.Checks);
    QVERIFY(m.CampoDevuelto.isEmpty());
    QVERIFY(devueltos.isEmpty());
    QCOMPARE(campo, QStringLiteral("DESCRIPCION"));

    // the next lookup starts without the one-shot settings; a statement with no ORDER BY sorts itself
    campo.clear();
    where.clear();
    // The second window request is the next entry in listas, built without the earlier one-shot
    // settings.
    m.ConsultaSearch(QStringLiteral("SELECT CODIGO FROM TA_CCOSTO"), devueltos, QString(), campo, where);
    QVERIFY(!ventanas.listas[1].CheckBoxes);
    QVERIFY(ventanas.listas[1].CampoDevuelto.isEmpty());
    QVERIFY(ventanas.listas[1].OrdenarPorLwv);
    QVERIFY(operador.mostrados.isEmpty());
    // The settings are cleared so later tests read their defaults.
    FijarCfg(c, QStringLiteral("UsaConsultaLike"), QVariant());
    FijarCfg(c, QStringLiteral("Stk_Nivel2"), QVariant());
    FijarCfg(c, QStringLiteral("MostrarStockenConsultas"), QVariant());
}

void TstConsultaMotor::protocoloArbol() {
    OperadorGuion operador;
    VentanasGuion ventanas;
    Base(QStringLiteral("sqlite"));
    Lib_ClsCons3 m;
    m.Cantidades = {QStringLiteral("queda")};
    m.Valores = {QStringLiteral("viejo")};
    m.Checks = true;
    m.CampoDevuelto = QStringLiteral("IDFAMILIA");
    // The tree answer has values but no quantities.
    ventanas.respuesta = {QString(), {QStringLiteral("01"), QStringLiteral("0101")}, {}};
    QStringList devueltos;
    QString campo;
    QString where;
    // The true argument sends the request to the tree window instead of the list.
    m.ConsultaSearch(QStringLiteral("SELECT IdFamilia, Descripcion FROM V_TA_FAMILIAS"), devueltos, QString(),
                     campo, where, QString(), true);
    QCOMPARE(ventanas.arboles.size(), 1);
    QCOMPARE(ventanas.arboles[0].CampoDevuelto, QStringLiteral("IDFAMILIA"));
    QVERIFY(ventanas.arboles[0].CheckBoxes);
    QVERIFY(ventanas.listas.isEmpty());
    // Values are replaced by the answer, while the earlier quantities stay because the tree does
    // not return any.
    QCOMPARE(m.Valores, (QVariantList{QStringLiteral("01"), QStringLiteral("0101")}));
    QCOMPARE(m.Cantidades, QVariantList{QStringLiteral("queda")});
    // The one-shot Checks and CampoDevuelto are cleared after the tree as well.
    QVERIFY(!m.Checks);
    QVERIFY(m.CampoDevuelto.isEmpty());
}

void TstConsultaMotor::opciones() {
    OperadorGuion operador;
    VentanasGuion ventanas;
    Lib_ClsCons3 m;
    ventanas.respuesta = {QStringLiteral("Dos"), {QStringLiteral("Uno")}, {}};
    // The first character of each option is stripped: "1" marks the option, "0" leaves it
    // unmarked, and any other character is dropped too, so "Tres" becomes "res", unmarked.
    m.CheckOpciones(QStringLiteral("Elegir"), {},
                    {QStringLiteral("1Uno"), QStringLiteral("0Dos"), QStringLiteral("Tres")});
    QCOMPARE(ventanas.opciones[0].Filas, (QStringList{"Uno", "Dos", "res"}));
    QCOMPARE(ventanas.opciones[0].Marcadas, (QVector<bool>{true, false, false}));
    QVERIFY(ventanas.opciones[0].CheckBoxes);
    // Checked options come back in Valores.
    QCOMPARE(m.Valores, QVariantList{QStringLiteral("Uno")});

    // MenuOpciones passes the texts unchanged, uses no checkboxes and returns the chosen text.
    QCOMPARE(m.MenuOpciones(QStringLiteral("Menu"), {QStringLiteral("1Uno"), QStringLiteral("Dos")}),
             QStringLiteral("Dos"));
    QCOMPARE(ventanas.opciones[1].Filas, (QStringList{"1Uno", "Dos"}));
    QVERIFY(!ventanas.opciones[1].CheckBoxes);
}

void TstConsultaMotor::consultaDesdeArchivo() {
    OperadorGuion operador;
    VentanasGuion ventanas;
    Lib_ClsCons3 m;
    const QString falta = carpeta_.filePath(QStringLiteral("no.txt"));
    // A missing file gives an empty result and one message naming the path, and no window opens.
    QCOMPARE(m.ConsultaDesdeArchivo(QStringLiteral("T"), falta), QString());
    QCOMPARE(operador.mostrados.size(), 1);
    QCOMPARE(operador.mostrados[0].texto, QStringLiteral("No existe el archivo ") + falta +
                                              QStringLiteral(" que desea consultar consulta "));
    QVERIFY(ventanas.opciones.isEmpty());

    const QString ruta = carpeta_.filePath(QStringLiteral("lineas.txt"));
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Lines end in CRLF, and the byte after "a" is outside ASCII; the expected row shows it read
    // as a Latin-1 character.
    f.write("uno\r\ndos a\xf1o\r\ntres\r\n");
    f.close();
    ventanas.respuesta.ValorDevuelto = QStringLiteral("tres");
    // Each line becomes an option, the title is passed through, and the chosen line is returned.
    QCOMPARE(m.ConsultaDesdeArchivo(QStringLiteral("Lineas"), ruta), QStringLiteral("tres"));
    QCOMPARE(ventanas.opciones[0].Filas, (QStringList{"uno", QStringLiteral("dos año"), "tres"}));
    QCOMPARE(ventanas.opciones[0].Titulo, QStringLiteral("Lineas"));
}

// Runs the slots without a GUI application; the moc include is needed for the Q_OBJECT class
// declared in this file.
QTEST_GUILESS_MAIN(TstConsultaMotor)
#include "tst_consulta_motor.moc"
