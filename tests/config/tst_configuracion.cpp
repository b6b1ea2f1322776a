/*
 * Tests how the TA_CONFIGURACION settings table is read, written and loaded at start-up, on the
 * engines BasePrueba lists. preparar builds one demo database per engine the first time that
 * engine is used and adds the keys holding quotes and brackets that the cases need. On every call
 * it reconnects both the main and the statistics connections. init clears the remembered table
 * name before each case. An OperadorGuion answers dialogs, and its list of shown messages lets
 * each case check that no report appeared, or exactly the expected ones.
 */
#include "BasePrueba.h"
#include "Configuracion.h"
#include "CreadorBase.h"
#include "DB_Dll.h"
#include "OperadorGuion.h"
#include "Recordset.h"
#include "Sesion.h"

#include <QHash>
#include <QTemporaryDir>
#include <QTest>

// The settings table as the program reads and writes it, on each engine.
class TstConfiguracion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void leer_data();
    void leer();
    void sinConexion();
    void fallaInformada_data();
    void fallaInformada();
    void grabar_data() { BasePrueba::FilasPorMotor(); }
    void grabar();
    void cargar_data();
    void cargar();
    void cleanupTestCase() { BasePrueba::Limpiar(); }

private:
    // Lives for the whole run so the folder put into TMPDIR stays on disk until the suite ends.
    QTemporaryDir temporal_;
    // Connection parameters of the database already built for each engine name, so later cases
    // reconnect instead of creating it again.
    QHash<QString, QString> bases_;
    void preparar(const QString& motor);
    static void ejecutar(const QString& sentencia);
    static QStringList fila(const QString& clave);
};

void TstConfiguracion::initTestCase() {
    qputenv("TMPDIR", temporal_.path().toUtf8()); // the error log
}

// An empty name lets leer and cargar check that the call filled it in, and lets sinConexion check
// that it stayed empty.
void TstConfiguracion::init() {
    TablaConfiguracion().clear();
}

// The main and the statistics connections on the engine's demo database (one per engine).
void TstConfiguracion::preparar(const QString& motor) {
    if (!bases_.contains(motor)) {
        const QString parametros = BasePrueba::NuevaBase(motor);
        BasePrueba::Conectar(ConexionPrincipal(), parametros);
        CreadorBase::Crear(ConexionPrincipal(), true);
        bases_.insert(motor, parametros);
        // Without a THEME row, the "theme falta" case sees the value "1" that a missing THEME
        // gives, not a stored one.
        ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE Clave = 'THEME'"));
        // Keys holding a quote and brackets check that a key is matched as plain data, both when
        // read and when built into the WHERE clause.
        ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux) VALUES ('O''BRIEN', "
                                "'con comilla', 'aux de comilla')"));
        ejecutar(
            QStringLiteral("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('[FECHA DESDE]', 'julio')"));
    }
    // Reconnecting on every call matters because sinConexion closes the main connection, and later
    // cases would otherwise find it shut.
    BasePrueba::Conectar(ConexionPrincipal(), bases_[motor]);
    BasePrueba::Conectar(ConexionEstadisticas(), bases_[motor]);
}

// The copy and the count n are thrown away after the call; only the statement's effect on the
// table matters.
void TstConfiguracion::ejecutar(const QString& sentencia) {
    QString s = sentencia;
    qint32 n = 0;
    ConexionPrincipal().EjecutaConsultaSQL(s, n);
}

// Clave, Grupo, Valor, ValorAux and PoliticaNegocio of the key's row; empty when there is none.
QStringList TstConfiguracion::fila(const QString& clave) {
    Recordset rs;
    QString s = QStringLiteral("SELECT Clave, Grupo, Valor, ValorAux, PoliticaNegocio FROM TA_CONFIGURACION "
                               "WHERE Clave = '") +
                QString(clave).replace(u'\'', QStringLiteral("''")) + u'\'';
    ConexionPrincipal().AbrirRecordset(s, rs);
    if (rs.Eof()) return {};
    QStringList r;
    // Fields come back in SELECT order, which is the order the expected lists in grabar are
    // written in.
    for (int i = 0; i < rs.FieldCount(); ++i)
        r << rs.Texto(rs.Field(i).Name);
    return r;
}

// Every case runs on each engine with both Cfg and CfgVL. The expected values show that a key is
// trimmed and matched in any case. A missing key gives one blank, except THEME, which gives "1". A
// key whose quotes would change the WHERE clause is just a missing key.
void TstConfiguracion::leer_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<bool>("estadisticas");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("valorAux");
    struct Caso {
        const char* nombre;
        const char* clave;
        const char* valor;
        const char* aux;
    };
    const Caso casos[] = {
        {"existe", "DIASVENCIMIENTOBONOS", "90", ""},
        {"sin distinguir mayusculas", "diasVencimientoBonos", "90", ""},
        {"clave con blancos", "  DIASVENCIMIENTOBONOS  ", "90", ""},
        {"falta: un blanco", "NO_EXISTE", " ", ""},
        {"theme falta", "theme", "1", ""},
        {"clave con comilla", "O'BRIEN", "con comilla", "aux de comilla"},
        {"comilla no cambia la sentencia", "X' OR '1'='1", " ", ""},
        {"fecha desde", "[fecha desde]", "julio", ""},
    };
    for (const QString& m : BasePrueba::Motores())
        for (bool vl : {false, true})
            for (const Caso& c : casos)
                QTest::addRow("%s %s %s", qPrintable(m), vl ? "CfgVL" : "Cfg", c.nombre)
                    << m << vl << QString::fromUtf8(c.clave) << QString::fromUtf8(c.valor)
                    << QString::fromUtf8(c.aux);
}

void TstConfiguracion::leer() {
    QFETCH(QString, motor);
    QFETCH(bool, estadisticas);
    QFETCH(QString, clave);
    QFETCH(QString, valor);
    QFETCH(QString, valorAux);
    preparar(motor);
    OperadorGuion operador;
    // Starting aux with text shows that a read overwrites it. For a row with no ValorAux it
    // becomes empty.
    QString aux = QStringLiteral("anterior");
    QCOMPARE(estadisticas ? CfgVL(clave, aux) : Cfg(clave, aux), valor);
    QCOMPARE(aux, valorAux);
    // A read leaves the table name remembered in upper case.
    QCOMPARE(TablaConfiguracion(), QStringLiteral("TA_CONFIGURACION"));
    QVERIFY(operador.mostrados.isEmpty());
}

// With the main connection closed and its open flag cleared, Cfg gives an empty value and leaves
// aux untouched. It remembers no table name and shows no message.
void TstConfiguracion::sinConexion() {
    OperadorGuion operador;
    DB_Dll& c = ConexionPrincipal();
    c.Cerrar();
    c.gOpenFlag = false;
    QString aux = QStringLiteral("sin tocar");
    QCOMPARE(Cfg(QStringLiteral("THEME"), aux), QString());
    QCOMPARE(aux, QStringLiteral("sin tocar"));
    QVERIFY(TablaConfiguracion().isEmpty());
    QVERIFY(operador.mostrados.isEmpty());
}

// A table that cannot be read: the database class reports first, then the setting's own report decides.
void TstConfiguracion::fallaInformada_data() {
    QTest::addColumn<bool>("estadisticas");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<Msg::Respuesta>("respuesta");
    QTest::addColumn<QString>("valor");
    QTest::newRow("abortar") << false << "DIASVENCIMIENTOBONOS" << Msg::Abort << "";
    QTest::newRow("reintentar tambien devuelve vacio") << false << "DIASVENCIMIENTOBONOS" << Msg::Retry << "";
    QTest::newRow("ignorar sigue") << false << "DIASVENCIMIENTOBONOS" << Msg::Ignore << "";
    QTest::newRow("ignorar y theme") << false << "THEME" << Msg::Ignore << "1";
    QTest::newRow("CfgVL abortar") << true << "THEME" << Msg::Abort << "";
}

void TstConfiguracion::fallaInformada() {
    QFETCH(bool, estadisticas);
    QFETCH(QString, clave);
    QFETCH(Msg::Respuesta, respuesta);
    QFETCH(QString, valor);
    preparar(QStringLiteral("sqlite"));
    // preparar sets nothing here, so this name, set after it, makes the SELECT fail.
    TablaConfiguracion() = QStringLiteral("TABLA_QUE_NO_EXISTE");
    OperadorGuion operador;
    // Two answers are queued because two reports are shown. Only the second answer varies between
    // rows.
    operador.respuestas << Msg::Abort << respuesta;
    QString aux = QStringLiteral("anterior");
    QCOMPARE(estadisticas ? CfgVL(clave, aux) : Cfg(clave, aux), valor);
    QCOMPARE(aux, QStringLiteral("anterior"));
    QCOMPARE(operador.mostrados.size(), 2);
    // " - Cfg " carries its trailing blank so that it does not also match a " - CfgVL" title.
    QVERIFY2(operador.mostrados.last().titulo.contains(estadisticas ? QStringLiteral(" - CfgVL")
                                                                    : QStringLiteral(" - Cfg ")),
             qPrintable(operador.mostrados.last().titulo));
}

void TstConfiguracion::grabar() {
    QFETCH(QString, motor);
    preparar(motor);
    OperadorGuion operador;
    TablaConfiguracion() = QStringLiteral("TA_CONFIGURACION");
    // On insert the key is trimmed and upper-cased, the value and the aux are trimmed ("  12 "
    // becomes "12"), and the flag true is stored as 1.
    GrabaCfgVL(QStringLiteral("  nuevaClave "), QStringLiteral("  12 "), QStringLiteral(" aux "), true,
               QStringLiteral("GRUPO"), true);
    QCOMPARE(fila(QStringLiteral("NUEVACLAVE")), (QStringList{"NUEVACLAVE", "GRUPO", "12", "aux", "1"}));
    // the existing row is updated; an empty ValorAux leaves the stored one
    GrabaCfgVL(QStringLiteral("nuevaclave"), 13, QString(), false, QStringLiteral("OTRO"), false);
    QCOMPARE(fila(QStringLiteral("NUEVACLAVE")), (QStringList{"NUEVACLAVE", "OTRO", "13", "aux", "0"}));
    // An update stores the value as given, so " 14 " keeps its blanks, unlike the trimmed insert
    // above.
    GrabaCfgVL(QStringLiteral("nuevaclave"), QStringLiteral(" 14 "), QStringLiteral("otro aux"), false,
               QStringLiteral("OTRO"), false);
    QCOMPARE(fila(QStringLiteral("NUEVACLAVE")),
             (QStringList{"NUEVACLAVE", "OTRO", " 14 ", "otro aux", "0"}));
    // a key holding a quote is that key
    GrabaCfgVL(QStringLiteral("O'NEIL"), QStringLiteral("v"), QString(), false, QStringLiteral("G"), true);
    QCOMPARE(fila(QStringLiteral("O'NEIL")).value(2), QStringLiteral("v"));
    // Without an aux argument, CfgVL still finds the quoted key when it is given in lower case.
    QCOMPARE(CfgVL(QStringLiteral("o'neil")), QStringLiteral("v"));
    QVERIFY(operador.mostrados.isEmpty());
}

// confidencialidad and fechaDelDia are written into the SS_CONFIDENCIALIDAD and UTILIZARFECHADIA
// rows. The expected flags show "SI", " si ", "Si" and "S" count as yes, and "NO" and empty count
// as no. unidad is the business unit, padded to four characters.
void TstConfiguracion::cargar_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("confidencialidad");
    QTest::addColumn<QString>("fechaDelDia");
    QTest::addColumn<QString>("unidad");
    QTest::addColumn<bool>("confidencial");
    QTest::addColumn<bool>("usaFechaDelDia");
    for (const QString& m : BasePrueba::Motores()) {
        auto fila = [&](const char* nombre) -> QTestData& {
            return QTest::addRow("%s %s", qPrintable(m), nombre) << m;
        };
        fila("unidad del usuario") << "MGOMEZ"
                                   << "SI"
                                   << "NO"
                                   << "   2" << true << false;
        fila("unidad nula") << "CAJERO"
                            << " si "
                            << "Si"
                            << "   1" << true << true;
        fila("usuario sin fila") << "NADIE"
                                 << "NO"
                                 << "S"
                                 << "   1" << false << false;
        fila("usuario con comilla") << "O'HARA"
                                    << ""
                                    << "SI"
                                    << "   1" << false << true;
    }
}

void TstConfiguracion::cargar() {
    QFETCH(QString, motor);
    QFETCH(QString, usuario);
    QFETCH(QString, confidencialidad);
    QFETCH(QString, fechaDelDia);
    QFETCH(QString, unidad);
    QFETCH(bool, confidencial);
    QFETCH(bool, usaFechaDelDia);
    preparar(motor);
    ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET Valor = '%1' WHERE Clave = 'SS_CONFIDENCIALIDAD'")
                 .arg(confidencialidad));
    ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET Valor = '%1' WHERE Clave = 'UTILIZARFECHADIA'")
                 .arg(fechaDelDia));
    OperadorGuion operador;
    Sesion& s = SesionActual();
    // Each session field starts at the opposite of, or different from, the expected value, so a
    // match proves CargarConfiguracion wrote it.
    s.UsuarioSesion = usuario;
    s.UnidadNegocioSesion = QStringLiteral("  99");
    s.ConfidencialidadActiva = !confidencial;
    s.UsaFechaDelDia = !usaFechaDelDia;
    CargarConfiguracion(s.CarpetaPrograma);
    // Loading remembers the table name in lower case, while a Cfg read in leer leaves it in upper
    // case.
    QCOMPARE(TablaConfiguracion(), QStringLiteral("ta_configuracion"));
    QCOMPARE(s.UnidadNegocioSesion, unidad);
    QCOMPARE(s.ConfidencialidadActiva, confidencial);
    QCOMPARE(s.UsaFechaDelDia, usaFechaDelDia);
    QVERIFY(operador.mostrados.isEmpty());
}

QTEST_GUILESS_MAIN(TstConfiguracion)
#include "tst_configuracion.moc"
