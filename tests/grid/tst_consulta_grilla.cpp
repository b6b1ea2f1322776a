// The grid's query logic on real databases: every page statement it builds returns
// the right rows, the count and page list match, searches and sorts narrow and
// order the rows, the paging idiom's two forms agree, and layouts are kept.
#include "BasePrueba.h"
#include "ConsultaGrilla.h"
#include "ListaChequeras.h"
#include "OperadorGuion.h"
#include "SiembraGrilla.h"
#include "TraductorPostgres.h"
#include "TraductorSqlite.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace SiembraGrilla;

namespace {

const QString& kSin = ListaChequeras::kSinAnuladas;
const QString& kCon = ListaChequeras::kConAnuladas;
constexpr int kFilas = 61;

// Loads the grid's query the way the control does, up to the count.
void Cargar(ConsultaGrilla& m, DB_Dll& c, const QString& sql, int tamano) {
    m.conexion = &c;
    m.setSQL(sql);
    m.PageSize = tamano;
    m.Preparar();
    CamposGrilla::Descubiertas d;
    QVERIFY(m.CargarCampos(d));
    QVERIFY(m.Contar());
}

// Every page's rows, column 0 (the checkbook number), in the page's order.
QVector<QStringList> Paginas(ConsultaGrilla& m) {
    const int paginas = m.Paginas();
    m.FijarPaginas(paginas);
    QVector<QStringList> r;
    for (int p = 1; p <= paginas; ++p) {
        m.PaginaActual = p;
        PaginaGrilla pagina;
        if (!m.LeerPagina(m.SentenciaPagina(), pagina)) {
            qWarning() << "no se pudo leer la pagina" << p;
            return {};
        }
        QStringList filas;
        for (int f = 0; f < pagina.filas; ++f)
            filas << pagina.Celda(f, 0);
        r << filas;
    }
    return r;
}

QStringList Filas(DB_Dll& c, const QString& sentencia) {
    QSqlQuery q(c.Base());
    if (!q.exec(sentencia)) qWarning() << q.lastError().text() << sentencia;
    QStringList r;
    while (q.next()) {
        QStringList fila;
        for (int i = 0; i < q.record().count(); ++i)
            fila << q.value(i).toString();
        r << fila.join(u'|');
    }
    return r;
}

} // namespace

class TstConsultaGrilla : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void conteoDetenido_data() { BasePrueba::FilasPorMotor(); }
    void conteoDetenido();
    void paginas_data();
    void paginas();
    void ordenDescendente_data() { BasePrueba::FilasPorMotor(); }
    void ordenDescendente();
    void dosFormasDeLaPaginacion_data() { BasePrueba::FilasPorMotor(); }
    void dosFormasDeLaPaginacion();
    void busquedaPorFecha_data() { BasePrueba::FilasPorMotor(); }
    void busquedaPorFecha();
    void encabezadosYValores_data() { BasePrueba::FilasPorMotor(); }
    void encabezadosYValores();
    void montos_data() { BasePrueba::FilasPorMotor(); }
    void montos();
    void busquedaSinResultados_data() { BasePrueba::FilasPorMotor(); }
    void busquedaSinResultados();
    void disposicionGuardada_data() { BasePrueba::FilasPorMotor(); }
    void disposicionGuardada();
    void anuladasLeidas_data() { BasePrueba::FilasPorMotor(); }
    void anuladasLeidas();
    void conexionAbiertaQueda_data() { BasePrueba::FilasPorMotor(); }
    void conexionAbiertaQueda();
    void cleanupTestCase();

private:
    DB_Dll& Base(const QString& motor);
    QHash<QString, DB_Dll*> bases_;
    QVector<Chequera> chequeras_ = Chequeras(kFilas);
};

void TstConsultaGrilla::initTestCase() {
    for (const QString& motor : BasePrueba::Motores()) {
        auto* c = new DB_Dll;
        BasePrueba::Abrir(*c, motor, true, false);
        Sembrar(*c, chequeras_);
        bases_.insert(motor, c);
    }
}

void TstConsultaGrilla::cleanupTestCase() {
    qDeleteAll(bases_);
    bases_.clear();
    BasePrueba::Limpiar();
}

DB_Dll& TstConsultaGrilla::Base(const QString& motor) {
    return *bases_.value(motor);
}

// The count stops when the cancel flag is raised while the server works (the window's
// events are let through meanwhile) and counts nothing; the next count is whole. A list
// of some thousand rows (the checkbooks paired with each other) keeps the server busy.
void TstConsultaGrilla::conteoDetenido() {
    QFETCH(QString, motor);
    ConsultaGrilla m;
    m.conexion = &Base(motor);
    m.setSQL(QStringLiteral("SELECT a.IDBONO FROM V_MV_ZEDRA a, V_MV_ZEDRA b"));
    m.Preparar();
    m.intervaloBombeo = 0;
    int bombeos = 0;
    m.procesarEventos = [&] {
        ++bombeos;
        m.cancelar = true; // the operator's click, taken while the count runs
    };
    QVERIFY(!m.Contar());
    QVERIFY(bombeos > 0);
    QCOMPARE(m.total, 0);
    m.cancelar = false;
    m.procesarEventos = [&] { ++bombeos; };
    QVERIFY(m.Contar());
    QCOMPARE(m.total, kFilas * kFilas);
}

void TstConsultaGrilla::paginas_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("columna"); // the search column, "" for all columns
    QTest::addColumn<QString>("texto");   // the search, none when empty
    QTest::addColumn<int>("caso");
    for (const QString& m : BasePrueba::Motores()) {
        QTest::addRow("%s sin anuladas", qPrintable(m)) << m << kSin << ""
                                                        << "" << 0;
        QTest::addRow("%s con anuladas", qPrintable(m)) << m << kCon << ""
                                                        << "" << 1;
        // the query's own condition and a search together
        QTest::addRow("%s cuenta", qPrintable(m)) << m << kSin << "Cuenta"
                                                  << "1.1.2.02" << 2;
        QTest::addRow("%s todos con comilla", qPrintable(m)) << m << kCon << ""
                                                             << "o'brien" << 3;
        QTest::addRow("%s alias", qPrintable(m)) << m << kSin << "Nro Chequera"
                                                 << "10" << 4;
    }
}

void TstConsultaGrilla::paginas() {
    QFETCH(QString, motor);
    QFETCH(QString, sql);
    QFETCH(QString, columna);
    QFETCH(QString, texto);
    QFETCH(int, caso);
    DB_Dll& c = Base(motor);
    ConsultaGrilla m;
    Cargar(m, c, sql, 15);
    if (!texto.isEmpty()) {
        PaginaGrilla primera;
        QVERIFY(m.LeerPagina(m.SentenciaPagina(), primera));
        QVERIFY(m.AgregarBusqueda(columna, primera.encabezados, texto));
        m.total = 0;
        QVERIFY(m.Contar());
    }
    const QStringList esperado = Numeros(chequeras_, [&](const Chequera& q) {
        switch (caso) {
        case 0:
            return !q.anulado;
        case 1:
            return true;
        case 2:
            return !q.anulado && q.cuenta.contains(QLatin1String("1.1.2.02"));
        case 3:
            return q.descripcion.contains(QLatin1String("O'BRIEN"));
        default:
            return !q.anulado && QString::number(q.idbono).contains(QLatin1String("10"));
        }
    });
    QVERIFY(!esperado.isEmpty());
    QCOMPARE(m.total, esperado.size());
    const QVector<QStringList> paginas = Paginas(m);
    QCOMPARE(paginas.size(), (esperado.size() + 14) / 15);
    QStringList todas;
    for (const QStringList& p : paginas) {
        QVERIFY(p.size() <= 15);
        todas += p;
    }
    QCOMPARE(todas, esperado);
}

// Sorted by an aliased-free column, descending: each page holds the next slice of
// the rows in that order, equal totals in the query's own order.
void TstConsultaGrilla::ordenDescendente() {
    QFETCH(QString, motor);
    ConsultaGrilla m;
    Cargar(m, Base(motor), kSin, 10);
    m.Ordenar(2, QStringLiteral("TOTAL"), 7);
    QVector<Chequera> v;
    for (const Chequera& q : chequeras_)
        if (!q.anulado) v.push_back(q);
    std::sort(v.begin(), v.end(), [](const Chequera& a, const Chequera& b) {
        return a.total != b.total ? a.total > b.total : a.idbono < b.idbono;
    });
    const QVector<QStringList> paginas = Paginas(m);
    QCOMPARE(m.OrderBy, QStringLiteral(" Order by [TOTAL] Desc , idbono "));
    QCOMPARE(paginas.size(), (v.size() + 9) / 10);
    for (int p = 0; p < paginas.size(); ++p) {
        QStringList esperado;
        for (int i = p * 10; i < std::min<int>((p + 1) * 10, static_cast<int>(v.size())); ++i)
            esperado << QString::number(v[i].idbono);
        QCOMPARE(paginas[p], esperado);
    }
}

// The page statements of pages reached by their number, sent in the NOT IN form and in the
// LIMIT/OFFSET form the translators emit for it: every page is the same. The first page is
// read from the list's start and skips nothing.
void TstConsultaGrilla::dosFormasDeLaPaginacion() {
    QFETCH(QString, motor);
    DB_Dll& c = Base(motor);
    TraductorSqlite sqlite;
    TraductorPostgres postgres;
    sqlite.reconocerPaginacion = postgres.reconocerPaginacion = false;
    const TraductorLexico& literal = motor == u"sqlite" ? static_cast<const TraductorLexico&>(sqlite)
                                                        : static_cast<const TraductorLexico&>(postgres);
    for (const QString& sql : {kSin, kCon}) {
        ConsultaGrilla m;
        Cargar(m, c, sql, 7);
        m.FijarPaginas(m.Paginas());
        for (int p = 2; p <= m.UltimaPagina; ++p) {
            m.PaginaActual = p;
            const QString s = c.SS_TSinonimos(m.SentenciaPagina());
            const QString modismo = c.Traducir(s), nota = literal.Traducir(s);
            QVERIFY2(modismo.contains(QLatin1String("OFFSET")), qPrintable(modismo));
            QVERIFY2(nota.contains(QLatin1String("NOT IN")), qPrintable(nota));
            const QStringList a = Filas(c, modismo);
            QVERIFY(!a.isEmpty());
            QCOMPARE(a, Filas(c, nota));
        }
    }
}

void TstConsultaGrilla::busquedaPorFecha() {
    QFETCH(QString, motor);
    OperadorGuion operador;
    ConsultaGrilla m;
    Cargar(m, Base(motor), kSin, 50);
    QVERIFY(m.EsColumnaFecha(QStringLiteral("FECHACARGA")));
    // not a date: the message, and the filter stays as it was
    QVERIFY(!m.AgregarBusqueda(QStringLiteral("FECHACARGA"), {}, QStringLiteral("ayer")));
    QCOMPARE(operador.mostrados.size(), 1);
    QCOMPARE(operador.mostrados[0].texto, QStringLiteral("Debe Ingresar un Formato de Fecha Válido."));
    QCOMPARE(operador.mostrados[0].titulo, QStringLiteral("Aviso al Usuario"));
    QVERIFY(m.filtro.isEmpty());
    QVERIFY(m.AgregarBusqueda(QStringLiteral("FECHACARGA"), {}, QStringLiteral("05/07/2024")));
    m.total = 0;
    QVERIFY(m.Contar());
    QStringList todas;
    for (const QStringList& p : Paginas(m))
        todas += p;
    QCOMPARE(todas, Numeros(chequeras_,
                            [](const Chequera& q) { return !q.anulado && q.fecha == QDate(2024, 7, 5); }));
}

// Headers as the query writes them (PostgreSQL answers in lower case), money with two
// decimals also past 100,000,000, dates as day/month/year, the key column last.
void TstConsultaGrilla::encabezadosYValores() {
    QFETCH(QString, motor);
    ConsultaGrilla m;
    Cargar(m, Base(motor), kSin, 2000);
    m.FijarPaginas(m.Paginas());
    PaginaGrilla p;
    QVERIFY(m.LeerPagina(m.SentenciaPagina(), p));
    QCOMPARE(p.encabezados, QStringList({"Nro Chequera", "Cuenta", "Descripcion", "DESDE", "HASTA",
                                         "UNITARIO", "TOTAL", "FECHACARGA", "DIASVENCIMIENTO", "ID"}));
    const Chequera& grande = chequeras_[2];
    QVERIFY(!grande.anulado);
    bool visto = false;
    for (int f = 0; f < p.filas; ++f)
        if (p.Celda(f, 0) == QString::number(grande.idbono)) {
            QCOMPARE(p.Celda(f, 6), QStringLiteral("250000000.00"));
            QCOMPARE(p.Celda(f, 5), QStringLiteral("25.00"));
            QCOMPARE(p.Celda(f, 7), grande.fecha.toString(QStringLiteral("dd/MM/yyyy")));
            QCOMPARE(p.Celda(f, 9), QString::number(grande.id));
            visto = true;
        }
    QVERIFY(visto);
}

// Amounts show two decimals however the engine hands them (PostgreSQL as text, SQLite as
// a number): whole numbers, the sign, rounding that carries into the whole part.
void TstConsultaGrilla::montos() {
    QFETCH(QString, motor);
    DB_Dll& c = Base(motor);
    struct Monto {
        const char* guardado;
        const char* visto;
    };
    const Monto montos[] = {{"0", "0.00"},
                            {"25", "25.00"},
                            {"25.5", "25.50"},
                            {"-3.75", "-3.75"},
                            {"0.0049", "0.00"},
                            {"1234567.8912", "1234567.89"},
                            {"99999999.9999", "100000000.00"},
                            {"-250000000", "-250000000.00"}};
    QSqlQuery q(c.Base());
    QVERIFY2(q.exec(QStringLiteral("CREATE TABLE T_MONTOS (ID INT NOT NULL PRIMARY KEY, MONTO %1 NOT NULL)")
                        .arg(motor == u"sqlite" ? QStringLiteral("MONEY") : QStringLiteral("numeric(19,4)"))),
             qPrintable(q.lastError().text()));
    int id = 0;
    for (const Monto& m : montos)
        QVERIFY2(q.exec(QStringLiteral("INSERT INTO T_MONTOS (ID, MONTO) VALUES (%1, %2)")
                            .arg(++id)
                            .arg(QLatin1String(m.guardado))),
                 qPrintable(q.lastError().text()));
    ConsultaGrilla m;
    Cargar(m, c, QStringLiteral("SELECT ID, MONTO FROM T_MONTOS ORDER BY ID"), 2000);
    QVERIFY(m.decimales.contains(QStringLiteral("MONTO"), Qt::CaseInsensitive));
    m.FijarPaginas(m.Paginas());
    PaginaGrilla p;
    QVERIFY(m.LeerPagina(m.SentenciaPagina(), p));
    QCOMPARE(p.filas, id);
    for (int f = 0; f < p.filas; ++f)
        QCOMPARE(p.Celda(f, 1), QLatin1String(montos[f].visto));
}

void TstConsultaGrilla::busquedaSinResultados() {
    QFETCH(QString, motor);
    ConsultaGrilla m;
    Cargar(m, Base(motor), kCon, 15);
    QVERIFY(m.AgregarBusqueda(QStringLiteral("Cuenta"), {}, QStringLiteral("no existe")));
    m.total = 0;
    QVERIFY(m.Contar());
    QCOMPARE(m.total, 0);
    QCOMPARE(m.Paginas(), 0);
    PaginaGrilla p;
    QVERIFY(m.LeerPagina(m.SentenciaPagina(), p));
    QCOMPARE(p.filas, 0);
    QCOMPARE(p.encabezados.size(), 11);
}

// A choice is stored per program, command line and user and read back; a stored
// value that is not a column list is not used; a password never reaches the table.
void TstConsultaGrilla::disposicionGuardada() {
    QFETCH(QString, motor);
    DB_Dll& c = Base(motor);
    ConsultaGrilla m;
    Cargar(m, c, kSin, 15);
    m.formulario = QStringLiteral("V_MV_ZEDRA@Server=x; @Password=secreto;");
    m.usuario = QStringLiteral("ANA");
    QVERIFY(m.AplicarEleccion({QStringLiteral("[TOTAL], [Nro Chequera], [ID]"), QStringLiteral("1|2|"),
                               QStringLiteral("[TOTAL], [Nro Chequera], [Cuenta], [ID]")}));
    QCOMPARE(m.CamposSel, QStringLiteral("[TOTAL], [Nro Chequera], ID"));
    QCOMPARE(m.OrdinalSel, QStringLiteral("1|2|"));
    m.GrabaCampos();

    ConsultaGrilla otra;
    Cargar(otra, c, kSin, 15);
    otra.formulario = m.formulario;
    otra.usuario = QStringLiteral("ANA");
    otra.LeerCampos();
    // the names come back as the query writes them, the chosen ones first
    QCOMPARE(otra.CamposSel, QStringLiteral("[TOTAL],[Nro Chequera],ID"));
    QCOMPARE(otra.OrdinalSel, QStringLiteral("1|2|"));
    otra.FijarPaginas(otra.Paginas());
    PaginaGrilla p;
    QVERIFY(otra.LeerPagina(otra.SentenciaPagina(), p));
    QCOMPARE(p.encabezados, QStringList({"TOTAL", "Nro Chequera", "ID"}));
    // an amount read as it is stored still shows its two decimals
    QVERIFY(p.filas > 0);
    for (int f = 0; f < p.filas; ++f)
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d\\d$")).match(p.Celda(f, 0)).hasMatch(),
                 qPrintable(p.Celda(f, 0)));
    // a column nobody chose, read by the rows' keys
    QStringList claves;
    for (int f = 0; f < p.filas; ++f)
        claves << p.Celda(f, 2);
    claves << QStringLiteral("999999");
    const QStringList anulado = otra.ValoresPorClave(QStringLiteral("ANULADO"), claves);
    QCOMPARE(anulado.size(), claves.size());
    QVERIFY(anulado.last().isEmpty());
    for (int f = 0; f < p.filas; ++f)
        QVERIFY2(anulado[f] == u"0" || anulado[f] == u"False", qPrintable(anulado[f]));

    // another user has no layout
    ConsultaGrilla ajena;
    Cargar(ajena, c, kSin, 15);
    ajena.formulario = m.formulario;
    ajena.usuario = QStringLiteral("LUIS");
    ajena.LeerCampos();
    QVERIFY(ajena.CamposSel.isEmpty());

    // a tampered row is ignored
    QString s =
        QStringLiteral("UPDATE TA_CONFIG_FORM SET VALOR = '[TOTAL]|(SELECT 1)' WHERE USUARIO = 'ANA'");
    qint32 n = 0;
    c.EjecutaConsultaSQL(s, n);
    ConsultaGrilla alterada;
    Cargar(alterada, c, kSin, 15);
    alterada.formulario = m.formulario;
    alterada.usuario = QStringLiteral("ANA");
    alterada.LeerCampos();
    QVERIFY(alterada.CamposSel.isEmpty());

    // the process's own command line: kept without the password's value
    ConsultaGrilla propia;
    propia.conexion = &c;
    QVERIFY(!propia.DisposicionActual().formulario.contains(QLatin1String("secreto")));
    QVERIFY(propia.DisposicionActual().formulario.startsWith(QLatin1String("V_MV_ZEDRA")));
}

// The main list with the annulled checkbooks shows ANULADO, and each row's value reads as
// annulled exactly for the annulled checkbooks, whatever the engine answers for a flag.
void TstConsultaGrilla::anuladasLeidas() {
    QFETCH(QString, motor);
    ConsultaGrilla m;
    Cargar(m, Base(motor), kCon, 2000);
    m.FijarPaginas(m.Paginas());
    PaginaGrilla p;
    QVERIFY(m.LeerPagina(m.SentenciaPagina(), p));
    QCOMPARE(p.filas, kFilas);
    // the grid's headers start with the row numbers' column
    const int columna = ListaChequeras::ColumnaAnulado(QStringList{QString()} + p.encabezados) - 1;
    QVERIFY(columna >= 0);
    QHash<QString, bool> anulada;
    for (const Chequera& q : chequeras_)
        anulada.insert(QString::number(q.idbono), q.anulado);
    for (int f = 0; f < p.filas; ++f)
        QCOMPARE(ListaChequeras::ComoBooleano(p.Celda(f, columna)), anulada.value(p.Celda(f, 0)));
}

// The control's connection text opens nothing while the connection is open: it stays on its
// own database.
void TstConsultaGrilla::conexionAbiertaQueda() {
    QFETCH(QString, motor);
    DB_Dll& c = Base(motor);
    const QString base = c.gDBName, cadena = c.gConnString;
    ConsultaGrilla m;
    m.conexion = &c;
    m.AbrirConexion(QStringLiteral("Provider=SQLOLEDB;Data Source=otro;Initial Catalog=otra"));
    QVERIFY(c.gOpenFlag);
    QCOMPARE(c.gDBName, base);
    QCOMPARE(c.gConnString, cadena);
    PaginaGrilla p;
    Cargar(m, c, kSin, 5);
    QVERIFY(m.LeerPagina(m.SentenciaPagina(), p));
    QCOMPARE(p.filas, 5);
}

QTEST_GUILESS_MAIN(TstConsultaGrilla)
#include "tst_consulta_grilla.moc"
