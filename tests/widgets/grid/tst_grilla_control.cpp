// The grid control on its own: properties and their stored design, the menus'
// marks, the layout rule, the keys on the last page, hidden columns, highlights
// and the events it raises.
#include "BasePrueba.h"
#include "Esperas.h"
#include "RejillaFlex.h"
#include "VlDbGrid.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {
// Ten columns and 23 rows: two pages of 10 and a last one of 3.
void Sembrar(DB_Dll& c) {
    for (const QString& s : {QStringLiteral(
             "CREATE TABLE T_GRILLA (ID INT NOT NULL PRIMARY KEY, A VARCHAR(20), B INT, OCULTA INT, C "
             "VARCHAR(30))")}) {
        QString t = s;
        qint32 n = 0;
        c.EjecutaConsultaSQL(t, n);
    }
    for (int i = 1; i <= 23; ++i) {
        QString t =
            QStringLiteral("INSERT INTO T_GRILLA (ID, A, B, OCULTA, C) VALUES (%1, 'fila %1', %2, 0, 'c')")
                .arg(i)
                .arg(100 - i);
        qint32 n = 0;
        c.EjecutaConsultaSQL(t, n);
    }
}

constexpr int kLarga = 5000;

QStringList menu(QWidget* g, const char* boton) {
    QStringList r;
    for (QAction* a : g->findChild<QToolButton*>(QLatin1String(boton))->menu()->actions())
        r << a->text();
    return r;
}
} // namespace

class TstGrillaControl : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void valoresNuevos();
    void disenoGuardadoYLeido();
    void disenoSinValores();
    void marcasDeLosMenus();
    void disposicion_data();
    void disposicion();
    void ultimaPaginaYColumnasOcultas();
    void botonesDePagina_data();
    void botonesDePagina();
    void resaltado();
    void cargaCancelada();
    void paginaEnteraYCajaDePaginas();
    void cleanupTestCase();

private:
    VlDbGrid* cargada(int tamano);
    DB_Dll base_;
    QTemporaryDir carpeta_;
};

void TstGrillaControl::initTestCase() {
    BasePrueba::Abrir(base_, QStringLiteral("sqlite"), false);
    Sembrar(base_);
    // a list long enough to keep a count busy
    QSqlQuery q(base_.Base());
    QVERIFY(q.exec(QStringLiteral("CREATE TABLE T_LARGA (ID INT NOT NULL PRIMARY KEY, A VARCHAR(20))")));
    QVERIFY(
        q.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                              "INSERT INTO T_LARGA SELECT i, 'fila ' || i FROM n")
                   .arg(kLarga)));
}

void TstGrillaControl::cleanupTestCase() {
    base_.Cerrar();
    BasePrueba::Limpiar();
}

VlDbGrid* TstGrillaControl::cargada(int tamano) {
    auto* g = new VlDbGrid;
    g->Consulta().conexion = &base_;
    g->resize(700, 420);
    g->setSQL(QStringLiteral("SELECT ID, A, B, OCULTA, C FROM T_GRILLA ORDER BY ID"));
    g->setPageSize(tamano);
    g->show();
    g->LoadVlDBGrid();
    return g;
}

void TstGrillaControl::valoresNuevos() {
    VlDbGrid g;
    QVERIFY(!g.isEnabled());
    QCOMPARE(g.PageSize(), 4000);
    QCOMPARE(g.PrimaryKey(), QStringLiteral("ID"));
    QCOMPARE(g.Find(), 2);
    QCOMPARE(g.Order(), 1);
    QCOMPARE(g.FormatDate(), 103);
    QCOMPARE(g.AlignCommandBar(), 2);
    QVERIFY(!g.AnchoColFijo());
    QVERIFY(!g.Columnas());
    QCOMPARE(g.PaginaActual(), 1);
    QCOMPARE(g.UltimaPagina(), 0);
    QVERIFY(g.txtEdit->isHidden());
    QCOMPARE(g.findChild<QPushButton*>(QStringLiteral("CmdCancel"))->text(),
             QStringLiteral("Cancelar carga..."));
    g.setSQL(QStringLiteral("SELECT * FROM T"));
    QCOMPARE(g.SQL(), QStringLiteral("SELECT * FROM T "));
    // the connection text read back is the stored one, never what was just set
    g.pConnString = QStringLiteral("guardada");
    g.Consulta().conexion = &base_;
    QSignalSpy cambios(&g, &VlDbGrid::PropiedadCambiada);
    g.setConString(QStringLiteral("otra"));
    QCOMPARE(g.ConString(), QStringLiteral("guardada"));
    QCOMPARE(cambios.count(), 1);
    QCOMPARE(cambios[0][0].toString(), QStringLiteral("ConString"));
    g.Inicializa();
    QCOMPARE(g.OrdenSent(), 3);
}

// A window's design stored as the control's settings is read back whole, except
// OcultarOrdenar, which is written and never read.
void TstGrillaControl::disenoGuardadoYLeido() {
    const QString archivo = carpeta_.filePath(QStringLiteral("diseno.ini"));
    {
        VlDbGrid g;
        g.setSQL(QStringLiteral("SELECT ID, A FROM T_GRILLA"));
        g.setPrimaryKey(QStringLiteral("CLAVE"));
        g.setFind(1);
        g.setOrder(2);
        g.setAlignCommandBar(1);
        g.setPageSize(25);
        g.setAnchoColFijo(true);
        g.setCamposSel(QStringLiteral("[A], ID"));
        g.setOrdinalSel(QStringLiteral("1|"));
        g.setColumnas(true);
        g.setOcultarOrdenar(true);
        g.setOrderBy(QStringLiteral(" Order by [A] Asc "));
        g.setOrdenSent(1);
        g.setFormatDate(120);
        QSettings bolsa(archivo, QSettings::IniFormat);
        bolsa.beginGroup(QStringLiteral("VlDbGrid1"));
        g.WriteProperties(bolsa);
    }
    VlDbGrid g;
    QSettings bolsa(archivo, QSettings::IniFormat);
    bolsa.beginGroup(QStringLiteral("VlDbGrid1"));
    g.ReadProperties(bolsa);
    QCOMPARE(g.SQL(), QStringLiteral("SELECT ID, A FROM T_GRILLA "));
    QCOMPARE(g.PrimaryKey(), QStringLiteral("CLAVE"));
    QCOMPARE(g.Find(), 1);
    QCOMPARE(g.Order(), 2);
    QCOMPARE(g.AlignCommandBar(), 1);
    QCOMPARE(g.PageSize(), 25);
    QVERIFY(g.AnchoColFijo());
    QCOMPARE(g.CamposSel(), QStringLiteral("[A], ID"));
    QCOMPARE(g.OrdinalSel(), QStringLiteral("1|"));
    QVERIFY(g.Columnas());
    QVERIFY(!g.OcultarOrdenar());
    QCOMPARE(g.OrderBy(), QStringLiteral(" Order by [A] Asc "));
    QCOMPARE(g.OrdenSent(), 1);
    QCOMPARE(g.FormatDate(), 120);
    // read through their setters: the menus carry the marks
    QCOMPARE(menu(&g, "BUSCAR").first(), QStringLiteral("» Buscar en Página Actual"));
    QCOMPARE(menu(&g, "Orden").last(), QStringLiteral("» Ordenamiento Múltiple"));
    // values equal to their write defaults are not stored
    QVERIFY(bolsa.contains(QStringLiteral("Find")));
    VlDbGrid porDefecto;
    QSettings otra(carpeta_.filePath(QStringLiteral("defecto.ini")), QSettings::IniFormat);
    porDefecto.WriteProperties(otra);
    QVERIFY(!otra.contains(QStringLiteral("Find")));
    QVERIFY(!otra.contains(QStringLiteral("AlignFilterBar")));
    QVERIFY(otra.contains(QStringLiteral("PageSize")));
}

void TstGrillaControl::disenoSinValores() {
    QSettings vacia(carpeta_.filePath(QStringLiteral("vacia.ini")), QSettings::IniFormat);
    VlDbGrid g;
    g.ReadProperties(vacia);
    QCOMPARE(g.PageSize(), 5);
    QVERIFY(g.AnchoColFijo());
    QVERIFY(!g.Columnas());
    QCOMPARE(g.Find(), 2);
}

void TstGrillaControl::marcasDeLosMenus() {
    VlDbGrid g;
    g.setFind(1);
    g.setFind(2);
    g.setFind(2);
    QCOMPARE(menu(&g, "BUSCAR"), QStringList({"Buscar en Página Actual", "» Buscar en todas las Páginas"}));
    QVERIFY_THROWS_EXCEPTION(ErrorVB, g.setFind(3));
    // the menu's own choice gives the other item its blanks back
    g.findChild<QToolButton*>(QStringLiteral("BUSCAR"))->menu()->actions().at(0)->trigger();
    QCOMPARE(g.Find(), 1);
    QCOMPARE(menu(&g, "BUSCAR"), QStringList({"» Buscar en Página Actual", "  Buscar en todas las Páginas"}));
}

void TstGrillaControl::disposicion_data() {
    QTest::addColumn<int>("comandos");
    QTest::addColumn<int>("filtros");
    QTest::newRow("abajo, arriba") << 2 << 1;
    QTest::newRow("arriba, abajo") << 1 << 2;
    QTest::newRow("comandos donde estaban") << 7 << 1;
}

void TstGrillaControl::disposicion() {
    QFETCH(int, comandos);
    QFETCH(int, filtros);
    VlDbGrid g;
    auto* cmd = g.findChild<QFrame*>(QStringLiteral("FrmComandos"));
    auto* fil = g.findChild<QFrame*>(QStringLiteral("FrmFiltros"));
    const int yComandos = cmd->y();
    g.setAlignCommandBar(comandos);
    g.setAlignFilterBar(filtros);
    g.resize(900, 500);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    auto* sb = g.findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
    const int alto = 500 - 67 - sb->height();
    QCOMPARE(g.MsFlexGrid->height(), alto);
    QCOMPARE(g.MsFlexGrid->width(), 900 - 7);
    if (comandos == 1) {
        QCOMPARE(cmd->y(), 0);
        QCOMPARE(g.MsFlexGrid->y(), cmd->height());
    } else if (comandos == 2) {
        QCOMPARE(cmd->y(), alto + 27);
    } else {
        QCOMPARE(cmd->y(), yComandos);
    }
    if (filtros == 2) QCOMPARE(fil->y(), alto + 40);
    QCOMPARE(fil->width(), 900 - 7);
    auto* barra = g.findChild<QProgressBar*>(QStringLiteral("Pbar"));
    QCOMPARE(barra->y(), sb->y() + 4);
    QCOMPARE(barra->x(), 900 - barra->width() - 7);
    QCOMPARE(g.findChild<QPushButton*>(QStringLiteral("CmdCancel"))->x(), barra->x() - (barra->width() + 7));
}

void TstGrillaControl::ultimaPaginaYColumnasOcultas() {
    std::unique_ptr<VlDbGrid> g(cargada(10));
    QList<int> cargadas;
    connect(g.get(), &VlDbGrid::PaginaCargada, this, [&](int& pagina) { cargadas << pagina; });
    RejillaFlex* f = g->MsFlexGrid;
    QCOMPARE(g->UltimaPagina(), 3);
    f->setFocus();
    QTest::keyClick(f, Qt::Key_End, Qt::ControlModifier);
    g->CargarPagina(3);
    QCOMPARE(f->Rows(), 4);
    QCOMPARE(f->TextMatrix(1, 0), QStringLiteral("21"));
    // last page: Page Down does nothing; two down arrows on the last row leave the counter at 0
    const int antes = static_cast<int>(cargadas.count());
    QTest::keyClick(f, Qt::Key_PageDown);
    f->setRow(f->Rows() - 1);
    QTest::keyClick(f, Qt::Key_Down);
    QCOMPARE(g->ContadorAbajo(), 1);
    QTest::keyClick(f, Qt::Key_Down);
    QCOMPARE(g->ContadorAbajo(), 0);
    QCOMPARE(g->PaginaActual(), 3);
    QCOMPARE(cargadas.count(), antes);
    // a host that zeroes the key code switches the control's paging off
    g->CargarPagina(1);
    connect(g.get(), &VlDbGrid::MSFlexGridKeyDown, this, [](int& codigo, int&) { codigo = 0; });
    QTest::keyClick(f, Qt::Key_PageDown);
    QCOMPARE(g->PaginaActual(), 1);
    g->disconnect(this);
    // right arrow from a hidden column lands on the next visible one; with only hidden
    // columns to its right it stays where it is
    f->setColWidth(4, 0);
    f->setCol(4);
    QCOMPARE(f->Col(), 4);
    QTest::keyClick(f, Qt::Key_Right);
    QCOMPARE(f->Col(), 5);
    f->setColWidth(5, 0);
    f->setCol(4);
    QTest::keyClick(f, Qt::Key_Right);
    QCOMPARE(f->Col(), 4);
    // the ordinal column is wide enough for the largest ordinal
    QVERIFY(f->ColWidth(0) > 0);
    // every load told the host its page
    QCOMPARE(cargadas.constLast(), 1);
}

void TstGrillaControl::botonesDePagina_data() {
    QTest::addColumn<QStringList>("botones");
    QTest::addColumn<int>("pagina");
    QTest::addColumn<int>("primerId"); // of the rows shown, in the list's order
    QTest::newRow("ultima") << QStringList{"cmdUltimo"} << 3 << 21;
    QTest::newRow("ultima y anterior") << QStringList{"cmdUltimo", "cmdAnterior"} << 2 << 11;
    QTest::newRow("ida y vuelta") << QStringList{"cmdSiguiente", "cmdSiguiente", "cmdAnterior", "cmdAnterior"}
                                  << 1 << 1;
    QTest::newRow("primera tras la ultima") << QStringList{"cmdUltimo", "cmdPrimero"} << 1 << 1;
}

// The arrows read each page from the edge of the one on screen (the last and the previous
// ones backwards, turned round before they are shown): the rows come in the list's order and
// the page box and its caption follow.
void TstGrillaControl::botonesDePagina() {
    QFETCH(QStringList, botones);
    QFETCH(int, pagina);
    QFETCH(int, primerId);
    std::unique_ptr<VlDbGrid> g(cargada(10));
    for (const QString& b : botones)
        QTest::mouseClick(g->findChild<QToolButton*>(b), Qt::LeftButton);
    QCOMPARE(g->PaginaActual(), pagina);
    RejillaFlex* f = g->MsFlexGrid;
    QCOMPARE(f->Rows() - 1, pagina == 3 ? 3 : 10);
    for (int r = 1; r < f->Rows(); ++r) {
        QCOMPARE(f->TextMatrix(r, 1), QString::number(primerId + r - 1));
        QCOMPARE(f->TextMatrix(r, 0), QString::number((pagina - 1) * 10 + r));
    }
    QVERIFY(g->findChild<QLabel*>(QStringLiteral("lblPaginas"))
                ->text()
                .endsWith(QStringLiteral("%1 de 3").arg(pagina)));
}

void TstGrillaControl::resaltado() {
    std::unique_ptr<VlDbGrid> g(cargada(10));
    RejillaFlex* f = g->MsFlexGrid;
    const QColor cian(0, 255, 255);
    f->setCol(2);
    f->setRow(2);
    QVERIFY(f->CellBackColor(2, 2) != cian);
    g->pPintaFilaSel = true;
    QSignalSpy entradas(g.get(), &VlDbGrid::MsFlexGridEnterCell);
    QSignalSpy salidas(g.get(), &VlDbGrid::MSFlexGridLeaveCell);
    f->setRow(3);
    QCOMPARE(f->CellBackColor(3, 2), cian);
    QVERIFY(f->CellFontBold(3, 2));
    QCOMPARE(f->CellBackColor(2, 2), QColor(Qt::white));
    QCOMPARE(entradas.count(), 1);
    QCOMPARE(salidas.count(), 1);
    // the editor's colours apply whatever the highlight setting
    g->pPintaFilaSel = false;
    g->txtEdit->show();
    g->txtEdit->setFocus();
    ESPERAR_VERIFY(g->txtEdit->hasFocus());
    QCOMPARE(g->txtEdit->palette().color(QPalette::Base), cian);
    QVERIFY(g->txtEdit->font().bold());
    QCOMPARE(f->CellBackColor(3, 2), QColor(Qt::white));
    f->setFocus();
    ESPERAR_VERIFY(!g->txtEdit->font().bold());
}

// "Cancelar carga..." shows while the list is counted and stops the count; the list stays
// as it was and says so; the next load shows the button again and counts the whole list.
void TstGrillaControl::cargaCancelada() {
    std::unique_ptr<VlDbGrid> g(cargada(10));
    auto* boton = g->findChild<QPushButton*>(QStringLiteral("CmdCancel"));
    auto* estado = g->findChild<QLabel*>(QStringLiteral("Panel2"));
    // counted row by row (a bare table is counted at once)
    g->setSQL(QStringLiteral("SELECT ID, A FROM T_LARGA WHERE A <> '' ORDER BY ID"));
    g->LoadVlDBGrid();
    QCOMPARE(g->UltimaPagina(), kLarga / 10);
    g->CargarPagina(3);
    const QString antes = g->MsFlexGrid->TextMatrix(1, 2);
    g->Consulta().intervaloBombeo = 0;
    int visible = 0;
    bool cancelar = true;
    g->Consulta().procesarEventos = [&] {
        if (!boton->isVisible()) return;
        ++visible;
        if (cancelar && g->Consulta().total == 0 && visible > 1) QTest::mouseClick(boton, Qt::LeftButton);
    };
    QAction* actualizar = g->findChild<QAction*>(QStringLiteral("ACTUALIZAR"));
    actualizar->trigger();
    QVERIFY(visible > 1);
    QVERIFY(boton->isHidden());
    QCOMPARE(g->Consulta().total, 0);
    QCOMPARE(estado->text(), QStringLiteral("Carga cancelada"));
    QCOMPARE(g->PaginaActual(), 3);
    QCOMPARE(g->MsFlexGrid->TextMatrix(1, 2), antes);
    visible = 0;
    cancelar = false;
    actualizar->trigger();
    QVERIFY(visible > 0);
    QVERIFY(boton->isHidden());
    QCOMPARE(g->Consulta().total, kLarga);
    QCOMPARE(g->UltimaPagina(), kLarga / 10);
    QVERIFY(estado->text().isEmpty());
    g->Consulta().procesarEventos = nullptr;
}

// A page goes in whole: its rows' ordinals, every second row shaded on every column when
// asked, and the grid painting again once it is in. The page box lists "1" to the last
// page, and its keys load the page they land on.
void TstGrillaControl::paginaEnteraYCajaDePaginas() {
    std::unique_ptr<VlDbGrid> g(cargada(10));
    g->pColorIntercalado = true;
    RejillaFlex* f = g->MsFlexGrid;
    auto* caja = g->findChild<QComboBox*>(QStringLiteral("cboPagSelect"));
    QStringList items;
    for (int i = 0; i < caja->count(); ++i)
        items << caja->itemText(i);
    QCOMPARE(items, QStringList({"1", "2", "3"}));
    QCOMPARE(caja->currentText(), QStringLiteral("1"));
    const QColor cara = g->palette().color(QPalette::Button);
    struct Tecla {
        Qt::Key tecla;
        int pagina;
        QString primera, ultima; // the ordinals of the page's first and last rows
    };
    const Tecla teclas[] = {{Qt::Key_Down, 2, "11", "20"},
                            {Qt::Key_End, 3, "21", "23"},
                            {Qt::Key_Up, 2, "11", "20"},
                            {Qt::Key_1, 1, "1", "10"}};
    caja->setFocus();
    for (const Tecla& t : teclas) {
        QTest::keyClick(caja, t.tecla);
        QCOMPARE(g->PaginaActual(), t.pagina);
        QCOMPARE(caja->currentText(), QString::number(t.pagina));
        QCOMPARE(f->TextMatrix(1, 0), t.primera);
        QCOMPARE(f->TextMatrix(f->Rows() - 1, 0), t.ultima);
        QCOMPARE(f->TextMatrix(1, 1), t.primera);
        for (int r = 1; r < f->Rows(); ++r)
            for (int c = 1; c < f->Cols(); ++c)
                QCOMPARE(f->CellBackColor(r, c), r % 2 == 0 ? cara : QColor(Qt::white));
        QVERIFY(f->viewport()->updatesEnabled());
        QVERIFY(f->verticalHeader()->updatesEnabled());
    }
}

QTEST_MAIN(TstGrillaControl)
#include "tst_grilla_control.moc"
