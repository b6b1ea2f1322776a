// The list paged from the row at a page's edge, on real databases: walking every page forward
// and then back gives the rows of the whole ordered query exactly once and in order, whatever
// the order (ties, descending, two columns, NULLs) and the search; a row another workstation
// inserts between two moves neither vanishes nor repeats; values with quotes stay values.
#include "BasePrueba.h"
#include "ConsultaGrilla.h"
#include "CreadorBase.h"
#include "ListaChequeras.h"
#include "PaginacionClave.h"
#include "SiembraGrilla.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace SiembraGrilla;
using PaginacionClave::Movimiento;

namespace {

constexpr int kFilas = 61;

// The checkbook numbers a bare query gives, in its order.
QStringList Numeros(DB_Dll& c, const QString& sentencia) {
    QSqlQuery q(c.Base());
    if (!q.exec(c.Traducir(sentencia))) qWarning() << q.lastError().text() << sentencia;
    QStringList r;
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// The list as the control reads a page: statement, rows, and the edges kept for the next move.
QStringList Leer(ConsultaGrilla& m, QString* sentencia = nullptr) {
    PaginaGrilla p;
    const QString s = m.SentenciaPagina();
    if (sentencia) *sentencia = s;
    if (!m.LeerPagina(s, p)) {
        qWarning() << "no se pudo leer" << s;
        return {};
    }
    m.PaginaLeida(p);
    QStringList r;
    for (int f = 0; f < p.filas; ++f)
        r << p.Celda(f, 0);
    return r;
}

void Cargar(ConsultaGrilla& m, DB_Dll& c, const QString& sql, int tamano) {
    m.conexion = &c;
    m.setSQL(sql);
    m.PageSize = tamano;
    m.Preparar();
    CamposGrilla::Descubiertas d;
    QVERIFY(m.CargarCampos(d));
    QVERIFY(m.Contar());
    m.FijarPaginas(m.Paginas());
}

} // namespace

class TstPaginacionClave : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void recorrido_data();
    void recorrido();
    void insercionEntrePaginas_data();
    void insercionEntrePaginas();
    void ultimaYPrimera_data() { BasePrueba::FilasPorMotor(); }
    void ultimaYPrimera();
    void condicionDelBorde_data();
    void condicionDelBorde();
    void cleanupTestCase();

private:
    QHash<QString, DB_Dll*> bases_;
    QHash<QString, QString> parametros_;
};

// The grid's checkbooks, and some without description or load date: NULLs in sortable columns.
void TstPaginacionClave::initTestCase() {
    for (const QString& motor : BasePrueba::Motores()) {
        auto* c = new DB_Dll;
        parametros_.insert(motor, BasePrueba::NuevaBase(motor));
        BasePrueba::Conectar(*c, parametros_.value(motor));
        // the demo business for its users (a second connection signs on), without its checkbooks
        CreadorBase::Crear(*c, true);
        for (const char* tabla : {"V_MV_ZEDRA_RECEPCION", "V_MV_ZEDRA_DETALLE", "V_MV_ZEDRA"})
            BasePrueba::Ejecutar(*c, QStringLiteral("DELETE FROM ") + QLatin1String(tabla));
        Sembrar(*c, Chequeras(kFilas));
        BasePrueba::Ejecutar(
            *c, QStringLiteral("UPDATE V_MV_ZEDRA SET DESCRIPCIONCUENTA = NULL WHERE ID % 4 = 1"));
        BasePrueba::Ejecutar(*c, QStringLiteral("UPDATE V_MV_ZEDRA SET FECHACARGA = NULL WHERE ID % 6 = 2"));
        // a load date of another month and year: shown as dd/mm/yyyy it sorts among July's days,
        // so a list sorted by its display text instead of the date would show it out of place
        BasePrueba::Ejecutar(
            *c, QStringLiteral("UPDATE V_MV_ZEDRA SET FECHACARGA = '05/03/2023' WHERE ID % 5 = 3"));
        bases_.insert(motor, c);
    }
}

void TstPaginacionClave::cleanupTestCase() {
    qDeleteAll(bases_);
    bases_.clear();
    BasePrueba::Limpiar();
}

void TstPaginacionClave::recorrido_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("orden"); // headers clicked, "-" before one sorted descending
    QTest::addColumn<QString>("busqueda");  // "column=text", none when empty
    QTest::addColumn<QString>("esperado");  // the bare query of the same rows in the same order
    QTest::addColumn<int>("tamano");
    const QString& sin = ListaChequeras::kSinAnuladas;
    const QString& con = ListaChequeras::kConAnuladas;
    for (const QString& m : BasePrueba::Motores()) {
        const QByteArray nombre = m.toUtf8();
        const char* k = nombre.constData(); // qPrintable's text would not outlive its statement
        QTest::addRow("%s orden propio", k)
            << m << con << QStringList() << QString() << "SELECT IDBONO FROM V_MV_ZEDRA ORDER BY IDBONO" << 7;
        QTest::addRow("%s empates ascendente", k)
            << m << sin << QStringList{"UNITARIO"} << QString()
            << "SELECT IDBONO FROM V_MV_ZEDRA WHERE ANULADO = 0 ORDER BY UNITARIO, IDBONO" << 6;
        QTest::addRow("%s empates descendente", k)
            << m << con << QStringList{"-Cuenta"} << QString()
            << "SELECT IDBONO FROM V_MV_ZEDRA ORDER BY CUENTA DESC, IDBONO" << 8;
        QTest::addRow("%s dos columnas", k)
            << m << con << QStringList{"Cuenta", "-TOTAL"} << QString()
            << "SELECT IDBONO FROM V_MV_ZEDRA ORDER BY CUENTA, TOTAL DESC, IDBONO" << 5;
        QTest::addRow("%s busqueda y fecha con nulos", k)
            << m << sin << QStringList{"FECHACARGA"} << "Cuenta=1.1.2.02"
            << "SELECT IDBONO FROM V_MV_ZEDRA WHERE ANULADO = 0 AND CUENTA LIKE '%1.1.2.02%' "
               "ORDER BY FECHACARGA, IDBONO"
            << 4;
        QTest::addRow("%s nulos ascendente", k)
            << m << con << QStringList{"Descripcion"} << QString()
            << "SELECT IDBONO FROM V_MV_ZEDRA ORDER BY DESCRIPCIONCUENTA, IDBONO" << 6;
        QTest::addRow("%s nulos descendente", k)
            << m << con << QStringList{"-Descripcion"} << QString()
            << "SELECT IDBONO FROM V_MV_ZEDRA ORDER BY DESCRIPCIONCUENTA DESC, IDBONO" << 6;
        QTest::addRow("%s busqueda con comilla", k)
            << m << con << QStringList{"-Descripcion"} << "Descripcion=o'brien"
            << "SELECT IDBONO FROM V_MV_ZEDRA WHERE DESCRIPCIONCUENTA LIKE '%O''BRIEN%' "
               "ORDER BY DESCRIPCIONCUENTA DESC, IDBONO"
            << 3;
    }
}

// Forward page by page, then back: each page is the next slice of the bare query's rows, and
// every move after the first page seeks from the edge instead of skipping rows.
void TstPaginacionClave::recorrido() {
    QFETCH(QString, motor);
    QFETCH(QString, sql);
    QFETCH(QStringList, orden);
    QFETCH(QString, busqueda);
    QFETCH(QString, esperado);
    QFETCH(int, tamano);
    DB_Dll& c = *bases_.value(motor);
    ConsultaGrilla m;
    Cargar(m, c, sql, tamano);
    m.Order = orden.size() > 1 ? 2 : 1;
    for (const QString& o : orden)
        m.Ordenar(o.startsWith(u'-') ? 2 : 1, o.startsWith(u'-') ? o.mid(1) : o);
    if (!busqueda.isEmpty()) {
        QVERIFY(m.AgregarBusqueda(busqueda.section(u'=', 0, 0), {}, busqueda.section(u'=', 1)));
        m.total = 0;
        QVERIFY(m.Contar());
        m.FijarPaginas(m.Paginas());
    }
    const QStringList todas = Numeros(c, esperado);
    QVERIFY(todas.size() > 2 * qsizetype(tamano));
    QCOMPARE(m.total, todas.size());

    m.PaginaActual = 1;
    QVector<QStringList> paginas{Leer(m)};
    while (m.Mover(Movimiento::Siguiente)) {
        QString s;
        paginas << Leer(m, &s);
        QVERIFY2(!s.contains(QLatin1String("NOT IN")), qPrintable(s));
        QCOMPARE(paginas.back(), todas.mid(qsizetype(m.PaginaActual - 1) * tamano, tamano));
    }
    QCOMPARE(m.PaginaActual, m.UltimaPagina);
    QCOMPARE(paginas.size(), m.UltimaPagina);
    while (m.Mover(Movimiento::Anterior)) {
        QString s;
        const QStringList p = Leer(m, &s);
        QVERIFY2(!s.contains(QLatin1String("NOT IN")), qPrintable(s));
        QCOMPARE(p, paginas[m.PaginaActual - 1]);
    }
    QCOMPARE(m.PaginaActual, 1);
    QStringList juntas;
    for (const QStringList& p : paginas)
        juntas += p;
    QCOMPARE(juntas, todas);
}

void TstPaginacionClave::insercionEntrePaginas_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<bool>("haciaAtras");
    for (const QString& m : BasePrueba::Motores()) {
        QTest::addRow("%s siguiente", qPrintable(m)) << m << false;
        QTest::addRow("%s anterior", qPrintable(m)) << m << true;
    }
}

// Another workstation adds a checkbook at each end of the list while a page in the middle is
// on screen: walking on from it, nothing repeats (the rows before the page moved by one, the
// edge did not) and nothing of what was there vanishes; the one added at the end is met on the
// way forward, the one added at the start by the first page's button.
void TstPaginacionClave::insercionEntrePaginas() {
    QFETCH(QString, motor);
    QFETCH(bool, haciaAtras);
    DB_Dll& c = *bases_.value(motor);
    DB_Dll otra;
    BasePrueba::Conectar(otra, parametros_.value(motor));
    const QStringList todas =
        Numeros(c, QStringLiteral("SELECT IDBONO FROM V_MV_ZEDRA ORDER BY CUENTA, IDBONO"));
    ConsultaGrilla m;
    Cargar(m, c, ListaChequeras::kConAnuladas, 6);
    m.Ordenar(1, QStringLiteral("Cuenta"));
    const int pagina = haciaAtras ? m.UltimaPagina - 2 : 3;
    m.PaginaActual = pagina;
    QStringList vistas = Leer(m);
    QCOMPARE(vistas, todas.mid(qsizetype(pagina - 1) * 6, 6));

    // checkbook 1 sorts first (the first account, the lowest number), 9002 last
    const auto cuentaDe = [&](const QString& idbono) {
        return Numeros(c, QStringLiteral("SELECT CUENTA FROM V_MV_ZEDRA WHERE IDBONO = ") + idbono).value(0);
    };
    BasePrueba::Ejecutar(
        otra, QStringLiteral("INSERT INTO V_MV_ZEDRA (IDBONO, IDTIPOBONO, CUENTA, DESDE, HASTA, UNITARIO, "
                             "TOTAL, ANULADO, IMPRESO) VALUES (1, '   1', '%1', 1, 1, 25, 25, 0, 0), "
                             "(9002, '   1', '%2', 1, 1, 25, 25, 0, 0)")
                  .arg(cuentaDe(todas.first()), cuentaDe(todas.last())));
    QVERIFY(otra.Errors().isEmpty());
    QCOMPARE(Numeros(c, QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA")),
             QStringList{QString::number(kFilas + 2)});

    while (m.Mover(haciaAtras ? Movimiento::Anterior : Movimiento::Siguiente)) {
        const QStringList p = Leer(m);
        vistas = haciaAtras ? p + vistas : vistas + p;
    }
    // the first page reached by a seek is not the list's start any more: its button reads the start
    QStringList principio;
    if (haciaAtras) {
        QVERIFY(m.Mover(Movimiento::Primera));
        principio = Leer(m);
    }
    BasePrueba::Ejecutar(c, QStringLiteral("DELETE FROM V_MV_ZEDRA WHERE IDBONO IN (1, 9002)"));

    QCOMPARE(vistas.removeDuplicates(), 0);
    QVERIFY(!vistas.contains(QStringLiteral("1")));
    QCOMPARE(vistas.contains(QStringLiteral("9002")), !haciaAtras);
    vistas.removeAll(QStringLiteral("9002"));
    QCOMPARE(vistas, haciaAtras ? todas.mid(0, qsizetype(pagina) * 6) : todas.mid(qsizetype(pagina - 1) * 6));
    if (haciaAtras) QCOMPARE(principio, QStringList{QStringLiteral("1")} + todas.mid(0, 5));
}

// The last page read from the end holds what the count leaves for it, in the list's order;
// the first page after it is the list's beginning.
void TstPaginacionClave::ultimaYPrimera() {
    QFETCH(QString, motor);
    DB_Dll& c = *bases_.value(motor);
    const QStringList todas =
        Numeros(c, QStringLiteral("SELECT IDBONO FROM V_MV_ZEDRA ORDER BY TOTAL DESC, IDBONO"));
    ConsultaGrilla m;
    Cargar(m, c, ListaChequeras::kConAnuladas, 7);
    m.Ordenar(2, QStringLiteral("TOTAL"));
    m.PaginaActual = 2;
    Leer(m);
    QVERIFY(m.Mover(Movimiento::Ultima));
    QCOMPARE(m.PaginaActual, m.UltimaPagina);
    QCOMPARE(Leer(m), todas.mid(qsizetype(m.UltimaPagina - 1) * 7));
    QVERIFY(m.Mover(Movimiento::Anterior));
    QCOMPARE(Leer(m), todas.mid(qsizetype(m.UltimaPagina - 2) * 7, 7));
    QVERIFY(m.Mover(Movimiento::Primera));
    QCOMPARE(m.PaginaActual, 1);
    QCOMPARE(Leer(m), todas.mid(0, 7));
    QVERIFY(!m.Mover(Movimiento::Primera));
    QVERIFY(!m.Mover(Movimiento::Anterior));
}

void TstPaginacionClave::condicionDelBorde_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QString>("valor");
    for (const QString& m : BasePrueba::Motores()) {
        QTest::addRow("%s comilla", qPrintable(m)) << m << "O'BRIEN') OR 1=1 --";
        QTest::addRow("%s barra", qPrintable(m)) << m << "A|B, C";
    }
}

// An edge value holding quotes or the column separator is one literal: the seek reads the rows
// after it and nothing else, and the table is untouched.
void TstPaginacionClave::condicionDelBorde() {
    QFETCH(QString, motor);
    QFETCH(QString, valor);
    DB_Dll& c = *bases_.value(motor);
    const PaginacionClave::Orden orden{{QStringLiteral("DESCRIPCIONCUENTA"), false},
                                       {QStringLiteral("ID"), false}};
    const PaginacionClave::Borde borde{{valor, 0}, {true, true}};
    const auto condicion =
        PaginacionClave::Condicion(orden, borde, false, {true, c.motor() != Motor::SqlServer});
    QVERIFY(condicion);
    const QStringList filas =
        Numeros(c, QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA WHERE ") + *condicion);
    const QString esperado =
        Numeros(c, QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA WHERE DESCRIPCIONCUENTA > ") +
                       SentenciasGrilla::Literal(valor))
            .value(0);
    QCOMPARE(filas, QStringList{esperado});
    QCOMPARE(Numeros(c, QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA")),
             QStringList{QString::number(kFilas)});
}

QTEST_GUILESS_MAIN(TstPaginacionClave)
#include "tst_paginacion_clave.moc"
