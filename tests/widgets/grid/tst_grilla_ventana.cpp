// The main window on a seeded database, driven as the operator does: pages with
// the buttons and the keys, searches, sorts, chooses columns, shows the annulled.
#include "Arranque.h"
#include "BasePrueba.h"
#include "CarpetasPrueba.h"
#include "CreadorBase.h"
#include "DB_Dll.h"
#include "FrmBONOSGrid.h"
#include "FrmCampos.h"
#include "IniciarSesion.h"
#include "Modales.h"
#include "RejillaFlex.h"
#include "Sesion.h"
#include "SiembraGrilla.h"
#include "VlDbGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace SiembraGrilla;

namespace {
// The number of seeded checkbooks. Both the valid and the annulled ones are drawn from this list.
constexpr int kFilas = 61;
// The shade that annulled rows must carry on every cell. All other rows must be white.
const QColor kGris(0xE0, 0xE0, 0xE0);

QString captura(const char* nombre) {
    return QStringLiteral(CHEQUERAS_CAPTURAS "/") + QLatin1String(nombre);
}
} // namespace

class TstGrillaVentana : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cargaYPaginas();
    void teclasDePagina();
    void busquedas();
    void vueltaDeLaEdicion();
    void orden();
    void columnasTrasReiniciar();
    void anuladasSombreadas();
    void teclasDeLaVentana();
    void cleanupTestCase();

private:
    void elegirColumnas(FrmBONOSGrid& v, const QStringList& nombres);
    QStringList listaDelSelector(FrmBONOSGrid& v);
    QStringList visibles(FrmBONOSGrid& v);
    void olvidarColumnas();
    // qFatal stops the whole run rather than failing one test, so a missing widget name is never
    // read as a null pointer.
    template <class T> T* hijo(QWidget* w, const char* nombre) {
        T* h = w->findChild<T*>(QLatin1String(nombre));
        if (!h) qFatal("no hay %s", nombre);
        return h;
    }
    // Reads column c from row 1 to the last row, skipping header row 0. With the default c = 1 it
    // yields the checkbook numbers in the order shown.
    QStringList columna(FrmBONOSGrid& v, int c = 1) {
        RejillaFlex* f = v.Grilla()->MsFlexGrid;
        QStringList r;
        for (int i = 1; i < f->Rows(); ++i)
            r << f->TextMatrix(i, c);
        return r;
    }
    // selectAll makes the typed text replace the current value, and Return commits it, which is
    // when the grid checks and applies the size.
    void filasPorPagina(FrmBONOSGrid& v, const QString& n) {
        auto* cbo = hijo<QComboBox>(&v, "CboRegistros");
        cbo->lineEdit()->selectAll();
        QTest::keyClicks(cbo->lineEdit(), n);
        QTest::keyClick(cbo->lineEdit(), Qt::Key_Return);
    }

    QTemporaryDir temporal_;
    // Built when the test object is constructed, before initTestCase seeds the base with these
    // same checkbooks.
    QVector<Chequera> chequeras_ = Chequeras(kFilas);
    // The numbers of the checkbooks that are not annulled, in list order. This is what the window
    // shows with no search, no sort and the annulled hidden.
    QStringList vigentes_;
};

void TstGrillaVentana::initTestCase() {
    PrepararCarpetasPrueba(temporal_.path());
    QDir().mkpath(QStringLiteral(CHEQUERAS_CAPTURAS));
    // A fresh SQLite base, with the user appended to the connection parameters that both the
    // seeding connection and the session use.
    const QString parametros =
        BasePrueba::NuevaBase(QStringLiteral("sqlite")) + QStringLiteral(" @Usuario=ADMIN;");
    {
        // The seeding connection lives only inside this block, so it is closed before
        // ArrancarSesion opens the main connection.
        DB_Dll c;
        BasePrueba::Conectar(c, parametros);
        CreadorBase::Crear(c, true);
        // only this test's checkbooks
        for (const char* s : {"DELETE FROM V_MV_ZEDRA_DETALLE", "DELETE FROM V_MV_ZEDRA"}) {
            QString t = QLatin1String(s);
            qint32 n = 0;
            c.EjecutaConsultaSQL(t, n);
        }
        Sembrar(c, chequeras_);
    }
    ArrancarSesion(parametros);
    QVERIFY(ConexionPrincipal().gOpenFlag);
    vigentes_ = Numeros(chequeras_, [](const Chequera& q) { return !q.anulado; });
}

void TstGrillaVentana::cleanupTestCase() {
    ConexionPrincipal().Cerrar();
    BasePrueba::Limpiar();
}

void TstGrillaVentana::cargaYPaginas() {
    FrmBONOSGrid v;
    v.resize(1000, 640);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    VlDbGrid* g = v.Grilla();
    QVERIFY(g->isEnabled());
    // The default page of 2000 rows holds all 61 checkbooks, so the first page equals vigentes_.
    QCOMPARE(g->PageSize(), 2000);
    QCOMPARE(g->MsFlexGrid->TextMatrix(0, 1), QStringLiteral("Nro Chequera"));
    QCOMPARE(columna(v), vigentes_);
    QCOMPARE(g->MsFlexGrid->TextMatrix(1, 0), QStringLiteral("1"));
    // the resize rule: the grid fills the width less 15 twips and leaves 400 twips below
    QWidget* central = v.centralWidget();
    // At 15 twips per pixel, 15 twips is 1 pixel and 400 twips rounds to 27 pixels.
    QCOMPARE(g->width(), central->width() - 1);
    QCOMPARE(g->height(), central->height() - g->y() - 27);

    filasPorPagina(v, QStringLiteral("15"));
    // Ceiling division by the page size. For example, 50 entries give (50+14)/15 = 4 pages.
    const int paginas = (static_cast<int>(vigentes_.size()) + 14) / 15;
    QCOMPARE(g->UltimaPagina(), paginas);
    QCOMPARE(hijo<QComboBox>(&v, "cboPagSelect")->count(), paginas);
    QCOMPARE(hijo<QLabel>(&v, "lblPaginas")->text(),
             QStringLiteral("        Página        1 de %1").arg(paginas));
    QCOMPARE(columna(v), vigentes_.mid(0, 15));
    QTest::mouseClick(hijo<QToolButton>(&v, "cmdSiguiente"), Qt::LeftButton);
    QCOMPARE(g->PaginaActual(), 2);
    QCOMPARE(columna(v), vigentes_.mid(15, 15));
    // Column 0 numbers rows across pages, so the second page of 15 starts at 16.
    QCOMPARE(g->MsFlexGrid->TextMatrix(1, 0), QStringLiteral("16"));
    QTest::mouseClick(hijo<QToolButton>(&v, "cmdUltimo"), Qt::LeftButton);
    QCOMPARE(columna(v), vigentes_.mid(static_cast<qsizetype>(paginas - 1) * 15));
    // on the last page the next button does nothing
    QTest::mouseClick(hijo<QToolButton>(&v, "cmdSiguiente"), Qt::LeftButton);
    QCOMPARE(g->PaginaActual(), paginas);
    QTest::mouseClick(hijo<QToolButton>(&v, "cmdAnterior"), Qt::LeftButton);
    QCOMPARE(g->PaginaActual(), paginas - 1);
    QTest::mouseClick(hijo<QToolButton>(&v, "cmdPrimero"), Qt::LeftButton);
    QCOMPARE(columna(v), vigentes_.mid(0, 15));
    // Loads page 3 directly, without the buttons. At 15 per page that is entries 30 to 44.
    g->CargarPagina(3);
    QCOMPARE(columna(v), vigentes_.mid(30, 15));

    // a wrong rows-per-page value is refused with its message and the page size stays;
    // above 2000 it is held to 2000
    const struct {
        const char* texto;
        const char* mensaje;
        int tamano;
    } casos[] = {
        {"0", "El tamaño de la página en registos no puede ser menor a 1 por página.", 15},
        {"abc", "Registros: el tamaño de la página debe ser un número de 1 a 2000.", 15},
        {"12abc", "Registros: el tamaño de la página debe ser un número de 1 a 2000.", 15},
        {"5000", "El tamaño de la página en registros no puede superar los 2000 por página.", 2000},
        {"20", nullptr, 20},
    };
    auto* registros = hijo<QComboBox>(&v, "CboRegistros");
    for (const auto& caso : casos) {
        QStringList vistos;
        // The modal handler is armed only when a message is expected. It records the box text and
        // closes the box with Return.
        if (caso.mensaje)
            AlAparecerModal([&](QWidget* m) {
                vistos << m->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
                QTest::keyClick(m, Qt::Key_Return);
            });
        filasPorPagina(v, QLatin1String(caso.texto));
        QCOMPARE(vistos, caso.mensaje ? QStringList{QString::fromUtf8(caso.mensaje)} : QStringList{});
        QCOMPARE(g->PageSize(), caso.tamano);
        QCOMPARE(registros->currentText(), QString::number(caso.tamano));
        // The page count follows the new size each time. For example, at 2000 every checkbook fits
        // on one page.
        QCOMPARE(g->UltimaPagina(), (vigentes_.size() + caso.tamano - 1) / caso.tamano);
    }
    // F1 reloads with the page size the operator chose
    QTest::keyClick(&v, Qt::Key_F1);
    QCOMPARE(g->PageSize(), 20);
    QCOMPARE(columna(v), vigentes_.mid(0, 20));
}

void TstGrillaVentana::teclasDePagina() {
    FrmBONOSGrid v;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    VlDbGrid* g = v.Grilla();
    // Ten rows per page, so the page turns below can be checked against slices of ten.
    filasPorPagina(v, QStringLiteral("10"));
    RejillaFlex* f = g->MsFlexGrid;
    f->setFocus();
    QTest::keyClick(f, Qt::Key_PageDown);
    QCOMPARE(g->PaginaActual(), 2);
    QCOMPARE(columna(v), vigentes_.mid(10, 10));
    QTest::keyClick(f, Qt::Key_PageUp);
    QCOMPARE(g->PaginaActual(), 1);
    // on the last row the first down arrow arms, the second turns the page
    f->setRow(f->Rows() - 1);
    QTest::keyClick(f, Qt::Key_Down);
    QCOMPARE(g->PaginaActual(), 1);
    QTest::keyClick(f, Qt::Key_Down);
    QCOMPARE(g->PaginaActual(), 2);
    // down, up, down: the up arrow disarms
    f->setRow(f->Rows() - 1);
    QTest::keyClick(f, Qt::Key_Down);
    QTest::keyClick(f, Qt::Key_Up);
    f->setRow(f->Rows() - 1);
    QTest::keyClick(f, Qt::Key_Down);
    QCOMPARE(g->PaginaActual(), 2);
    // the armed counter survives a click: the next down arrow on the last row turns at once
    QTest::mouseClick(f->viewport(), Qt::LeftButton, {}, f->visualRect(f->model()->index(0, 1)).center());
    f->setRow(f->Rows() - 1);
    QTest::keyClick(f, Qt::Key_Down);
    QCOMPARE(g->PaginaActual(), 3);
    // on the first data row, two up arrows go back
    f->setRow(1);
    QTest::keyClick(f, Qt::Key_Up);
    QTest::keyClick(f, Qt::Key_Up);
    QCOMPARE(g->PaginaActual(), 2);
}

void TstGrillaVentana::busquedas() {
    FrmBONOSGrid v;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    VlDbGrid* g = v.Grilla();
    auto* campo = hijo<QComboBox>(&v, "CboFiltroCampo");
    auto* buscar = hijo<QLineEdit>(&v, "txtBuscar");
    auto* filtro = hijo<QLabel>(&v, "Panel2");
    QCOMPARE(campo->itemText(0), QStringLiteral("Todos"));
    QVERIFY(filtro->text().isEmpty());
    // The field is chosen by its text, not by its position in the combo box.
    campo->setCurrentIndex(campo->findText(QStringLiteral("Cuenta")));
    QTest::keyClicks(buscar, QStringLiteral("1.1.2.02"));
    QTest::keyClick(buscar, Qt::Key_Return);
    QCOMPARE(columna(v), Numeros(chequeras_, [](const Chequera& q) {
                 return !q.anulado && q.cuenta.contains(QLatin1String("1.1.2.02"));
             }));
    // The box is emptied after each search, so the next keyClicks start from blank.
    QVERIFY(buscar->text().isEmpty());
    QCOMPARE(filtro->text(), QStringLiteral(" Filtro: Cuenta contiene \"1.1.2.02\""));
    // a second search narrows the first, and the status bar says so; a quote finds a quote
    campo->setCurrentIndex(0);
    QTest::keyClicks(buscar, QStringLiteral("o'brien"));
    QTest::keyClick(buscar, Qt::Key_Return);
    QCOMPARE(columna(v), Numeros(chequeras_, [](const Chequera& q) {
                 return !q.anulado && q.cuenta.contains(QLatin1String("1.1.2.02")) &&
                        q.descripcion.contains(QLatin1String("O'BRIEN"));
             }));
    QCOMPARE(filtro->text(),
             QStringLiteral(" Filtro: Cuenta contiene \"1.1.2.02\" y Todos contiene \"o'brien\""));
    QAction* actualizar = hijo<QAction>(&v, "ACTUALIZAR");
    // Actualizar reloads the list and clears the filter text.
    actualizar->trigger();
    QVERIFY(filtro->text().isEmpty());
    // a search that finds nothing says so, over an empty list
    QStringList vistos;
    // Armed before the search, because the message box opens modally inside the Return key press.
    AlAparecerModal([&](QWidget* m) {
        vistos << m->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
        QTest::keyClick(m, Qt::Key_Return);
    });
    QTest::keyClicks(buscar, QStringLiteral("no hay tal cosa"));
    QTest::keyClick(buscar, Qt::Key_Return);
    QCOMPARE(vistos, QStringList{"No se encontraron registros"});
    // Only the header row remains.
    QCOMPARE(g->MsFlexGrid->Rows(), 1);
    QCOMPARE(g->MsFlexGrid->TextMatrix(0, 1), QStringLiteral("Nro Chequera"));
    QCOMPARE(filtro->text(), QStringLiteral("No se encontraron registros"));
    // "Actualizar" drops the search
    actualizar->trigger();
    QCOMPARE(columna(v), vigentes_);
    QVERIFY(filtro->text().isEmpty());
    // this page only: cells are painted, nothing is reloaded
    g->setFind(1);
    QTest::keyClicks(buscar, QStringLiteral("O'BRIEN"));
    QTest::keyClick(buscar, Qt::Key_Return);
    QCOMPARE(columna(v), vigentes_);
    // Column 3 is Descripcion in the default column order: Nro Chequera, Cuenta, Descripcion.
    const int cDesc = 3;
    int pintadas = 0;
    for (int r = 1; r < g->MsFlexGrid->Rows(); ++r)
        if (g->MsFlexGrid->CellBackColor(r, cDesc) == QColor(192, 232, 232)) ++pintadas;
    QCOMPARE(pintadas, Numeros(chequeras_, [](const Chequera& q) {
                           return !q.anulado && q.descripcion.contains(QLatin1String("O'BRIEN"));
                       }).size());
}

// Back from the edit window the list is as the operator left it: search, page, row.
void TstGrillaVentana::vueltaDeLaEdicion() {
    FrmBONOSGrid v;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    VlDbGrid* g = v.Grilla();
    RejillaFlex* f = g->MsFlexGrid;
    // Five rows per page plus the Cuenta filter, so the second page is a filtered page that the
    // edit window must give back unchanged.
    filasPorPagina(v, QStringLiteral("5"));
    auto* campo = hijo<QComboBox>(&v, "CboFiltroCampo");
    campo->setCurrentIndex(campo->findText(QStringLiteral("Cuenta")));
    QTest::keyClicks(hijo<QLineEdit>(&v, "txtBuscar"), QStringLiteral("1.1.2.02"));
    QTest::keyClick(hijo<QLineEdit>(&v, "txtBuscar"), Qt::Key_Return);
    QTest::mouseClick(hijo<QToolButton>(&v, "cmdSiguiente"), Qt::LeftButton);
    f->setFocus();
    f->setCol(2);
    f->setRow(3);
    const QStringList pagina = columna(v);
    const QString filtro = hijo<QLabel>(&v, "Panel2")->text();
    QString numero;
    // The handler reads the checkbook number from the edit window's first field and hides the
    // window, which ends the modal.
    AlAparecerModal([&](QWidget* modal) {
        if (auto* caja = modal->findChild<QLineEdit*>(QStringLiteral("txtCampos_0"))) numero = caja->text();
        modal->hide();
    });
    QTest::keyClick(f, Qt::Key_F2);
    // pagina[2] is row 3, because columna starts at row 1.
    QCOMPARE(numero, pagina[2]);
    QCOMPARE(g->PaginaActual(), 2);
    QCOMPARE(columna(v), pagina);
    QCOMPARE(hijo<QLabel>(&v, "Panel2")->text(), filtro);
    QCOMPARE(f->Row(), 3);
    QCOMPARE(f->Col(), 2);
}

void TstGrillaVentana::orden() {
    FrmBONOSGrid v;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    VlDbGrid* g = v.Grilla();
    RejillaFlex* f = g->MsFlexGrid;
    filasPorPagina(v, QStringLiteral("10"));
    QVector<Chequera> vigentes;
    for (const Chequera& q : chequeras_)
        if (!q.anulado) vigentes.push_back(q);
    // Sorts the local copy in place with the given comparator and returns the idbono values as
    // text, to compare with the grid's number column.
    auto ordenadas = [&](auto menor) {
        std::sort(vigentes.begin(), vigentes.end(), menor);
        QStringList r;
        for (const Chequera& q : vigentes)
            r << QString::number(q.idbono);
        return r;
    };
    // Columns 7 and 2 are TOTAL and Cuenta in the default header order.
    const int cTotal = 7, cCuenta = 2;
    QCOMPARE(f->TextMatrix(0, cTotal), QStringLiteral("TOTAL"));
    f->setCol(cTotal);
    QTest::mouseClick(hijo<QToolButton>(&v, "ImgOrdenDesc"), Qt::LeftButton);
    // equal totals keep the list's own order
    QCOMPARE(g->OrderBy(), QStringLiteral(" Order by [TOTAL] Desc , idbono "));
    QCOMPARE(f->TextMatrix(1, cTotal), QStringLiteral("250000000.00"));
    // A descending column's header is marked with 238,214,238.
    QCOMPARE(f->CellBackColor(0, cTotal), QColor(238, 214, 238));
    QCOMPARE(hijo<QLabel>(&v, "Panel1")->text(), QStringLiteral(" Orden:  Order by [TOTAL] Desc , idbono "));
    const QStringList porTotal = ordenadas([](const Chequera& a, const Chequera& b) {
        return a.total != b.total ? a.total > b.total : a.idbono < b.idbono;
    });
    QCOMPARE(columna(v), porTotal.mid(0, 10));
    // the cursor on another column does not change the order of the next page
    f->setCol(cCuenta);
    QTest::mouseClick(hijo<QToolButton>(&v, "cmdSiguiente"), Qt::LeftButton);
    QCOMPARE(g->OrderBy(), QStringLiteral(" Order by [TOTAL] Desc , idbono "));
    QCOMPARE(columna(v), porTotal.mid(10, 10));

    // several columns, from the list's own order: the clicked columns act in click order
    QToolButton* orden = hijo<QToolButton>(&v, "Orden");
    // Action 1 switches to multiple sort. The » mark moves to the active entry and Order() reports
    // 2.
    orden->menu()->actions().at(1)->trigger();
    QCOMPARE(g->Order(), 2);
    QCOMPARE(orden->menu()->actions().at(1)->text(), QStringLiteral("» Ordenamiento Múltiple"));
    QCOMPARE(orden->menu()->actions().at(0)->text(), QStringLiteral("  Ordemaniento Individual"));
    // ImgOrdenN drops every clicked column and returns to ordering by idbono alone.
    QTest::mouseClick(hijo<QToolButton>(&v, "ImgOrdenN"), Qt::LeftButton);
    QCOMPARE(g->OrderBy(), QStringLiteral(" order by idbono  "));
    // a header click sorts ascending, a second one descending
    QHeaderView* encabezado = f->horizontalHeader();
    // Header section c-1 belongs to grid column c. The click goes to the middle of that section.
    auto clic = [&](int c) {
        const int x = encabezado->sectionViewportPosition(c - 1) + encabezado->sectionSize(c - 1) / 2;
        QTest::mouseClick(encabezado->viewport(), Qt::LeftButton, {}, QPoint(x, encabezado->height() / 2));
    };
    clic(cCuenta);
    clic(cTotal);
    // Each new column joins the end of the order as Asc. A second click on the same column turns
    // it Desc and keeps its place.
    QCOMPARE(g->OrderBy(), QStringLiteral(" Order by [Cuenta] Asc , [TOTAL] Asc , idbono "));
    clic(cTotal);
    QCOMPARE(g->OrderBy(), QStringLiteral(" Order by [Cuenta] Asc , [TOTAL] Desc , idbono "));
    // Re-sorting stays on page 2, so the page shows entries 10 to 19 of the new order.
    QCOMPARE(g->PaginaActual(), 2);
    QCOMPARE(columna(v), ordenadas([](const Chequera& a, const Chequera& b) {
                             if (a.cuenta != b.cuenta) return a.cuenta < b.cuenta;
                             return a.total != b.total ? a.total > b.total : a.idbono < b.idbono;
                         }).mid(10, 10));
    // Ascending columns are marked 217,246,210 and descending ones 238,214,238, both at once in
    // multiple mode.
    QCOMPARE(f->CellBackColor(0, cCuenta), QColor(217, 246, 210));
    QCOMPARE(f->CellBackColor(0, cTotal), QColor(238, 214, 238));
    // the list's own order again
    QTest::mouseClick(hijo<QToolButton>(&v, "ImgOrdenN"), Qt::LeftButton);
    QCOMPARE(columna(v), vigentes_.mid(10, 10));
}

// Chooses these columns, in this order, in the column chooser (the others unticked).
void TstGrillaVentana::elegirColumnas(FrmBONOSGrid& v, const QStringList& nombres) {
    AlAparecerModal([&](QWidget* modal) {
        auto* ventana = qobject_cast<FrmCampos*>(modal);
        if (!ventana) return;
        auto* lista = ventana->findChild<QListWidget*>(QStringLiteral("LstLista"));
        // Everything is unticked first, so only the names given end up ticked.
        for (int i = 0; i < lista->count(); ++i)
            lista->item(i)->setCheckState(Qt::Unchecked);
        // Earlier names already hold rows 0..k-1. Each name is ticked, selected and raised until
        // it reaches row k. For example, the third name found at row 5 is raised three times, to
        // row 2.
        for (int k = 0; k < nombres.size(); ++k) {
            int i = 0;
            while (lista->item(i)->text() != nombres[k])
                ++i;
            lista->item(i)->setCheckState(Qt::Checked);
            lista->setCurrentRow(i);
            for (; i > k; --i)
                QTest::mouseClick(ventana->findChild<QToolButton*>(QStringLiteral("ImgSube")),
                                  Qt::LeftButton);
        }
        // Apply closes the chooser and reloads the grid with the chosen columns.
        QTest::mouseClick(ventana->findChild<QPushButton*>(QStringLiteral("CmdAplica")), Qt::LeftButton);
    });
    QTest::mouseClick(hijo<QPushButton>(&v, "cmdColumnas"), Qt::LeftButton);
}

// The chooser's list as it opens ("*" before a ticked entry); it is closed without applying.
QStringList TstGrillaVentana::listaDelSelector(FrmBONOSGrid& v) {
    QStringList r;
    AlAparecerModal([&](QWidget* modal) {
        auto* ventana = qobject_cast<FrmCampos*>(modal);
        if (!ventana) return;
        auto* lista = ventana->findChild<QListWidget*>(QStringLiteral("LstLista"));
        for (int i = 0; i < lista->count(); ++i)
            r << (lista->item(i)->checkState() == Qt::Checked ? QStringLiteral("*") : QString()) +
                     lista->item(i)->text();
        // Cancelling leaves the saved choice untouched. The caller checks this against visibles.
        QTest::mouseClick(ventana->findChild<QToolButton*>(QStringLiteral("ImgCancelar")), Qt::LeftButton);
    });
    QTest::mouseClick(hijo<QPushButton>(&v, "cmdColumnas"), Qt::LeftButton);
    return r;
}

// The headers the operator sees, and the key column hidden after them.
QStringList TstGrillaVentana::visibles(FrmBONOSGrid& v) {
    RejillaFlex* f = v.Grilla()->MsFlexGrid;
    QStringList r;
    // A column counts as visible when its width is above zero.
    for (int c = 1; c < f->Cols(); ++c)
        if (f->ColWidth(c) > 0) r << f->TextMatrix(0, c);
    const int clave = v.Grilla()->ColumnaClave();
    // The key column must be last, zero-width and titled ID. Otherwise a marker is appended, so
    // every comparison against a list of headers fails.
    if (clave != f->Cols() - 1 || f->ColWidth(clave) != 0 || f->TextMatrix(0, clave) != u"ID")
        r << QStringLiteral("(clave a la vista)");
    return r;
}

// The choice survives any number of restarts: the chooser opens with the chosen columns
// ticked in their order, the headers keep their blanks, amounts their decimals, and the
// key column stays hidden.
void TstGrillaVentana::columnasTrasReiniciar() {
    const QStringList todas{"Nro Chequera", "Cuenta", "Descripcion", "DESDE",          "HASTA",
                            "UNITARIO",     "TOTAL",  "FECHACARGA",  "DIASVENCIMIENTO"};
    // Amounts must show exactly two decimals after a dot, as in 250000000.00.
    const QRegularExpression importe(QStringLiteral("^\\d+\\.\\d\\d$"));
    {
        FrmBONOSGrid v;
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QVERIFY(hijo<QPushButton>(&v, "cmdColumnas")->isVisible());
        QCOMPARE(visibles(v), todas);
        // first use: every column unticked, the key column not offered
        QCOMPARE(listaDelSelector(v), todas);
        // a moved entry keeps its tick
        AlAparecerModal([&](QWidget* modal) {
            auto* ventana = qobject_cast<FrmCampos*>(modal);
            if (!ventana) return;
            auto* lista = ventana->findChild<QListWidget*>(QStringLiteral("LstLista"));
            // TOTAL is at index 6 and is raised six times to row 0. Nro Chequera moves from row 0
            // down to row 1, which is then ticked.
            const int total = static_cast<int>(todas.indexOf(QStringLiteral("TOTAL")));
            lista->item(total)->setCheckState(Qt::Checked);
            lista->setCurrentRow(total);
            for (int i = 0; i < total; ++i)
                QTest::mouseClick(ventana->findChild<QToolButton*>(QStringLiteral("ImgSube")),
                                  Qt::LeftButton);
            QCOMPARE(lista->item(0)->text(), QStringLiteral("TOTAL"));
            QCOMPARE(lista->item(0)->checkState(), Qt::Checked);
            lista->item(1)->setCheckState(Qt::Checked);
            ventana->grab().save(captura("selector_columnas.png"));
            QTest::mouseClick(ventana->findChild<QPushButton*>(QStringLiteral("CmdAplica")), Qt::LeftButton);
        });
        QTest::mouseClick(hijo<QPushButton>(&v, "cmdColumnas"), Qt::LeftButton);
        QCOMPARE(visibles(v), QStringList({"TOTAL", "Nro Chequera"}));
        // The chosen columns are recorded as "1|2|".
        QCOMPARE(v.Grilla()->OrdinalSel(), QStringLiteral("1|2|"));
        QCOMPARE(columna(v, 2), vigentes_);
        for (const QString& t : columna(v, 1))
            QVERIFY2(importe.match(t).hasMatch(), qPrintable(t));
        // the search box offers the chosen columns
        QCOMPARE(hijo<QComboBox>(&v, "CboFiltroCampo")->count(), 3);
    }
    QStringList elegidas{"TOTAL", "Nro Chequera"};
    // Each pass builds a fresh window, which must read the choice saved by the previous one. The
    // first pass adds DESDE, so later passes check three columns.
    for (int arranque = 1; arranque <= 3; ++arranque) {
        FrmBONOSGrid v;
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QCOMPARE(visibles(v), elegidas);
        QCOMPARE(columna(v, 2), vigentes_);
        for (const QString& t : columna(v, 1))
            QVERIFY2(importe.match(t).hasMatch(), qPrintable(t));
        // The ticked entries come first, with "*", in the chosen order. The rest follow in their
        // default order.
        QStringList esperada;
        for (const QString& e : elegidas)
            esperada << u'*' + e;
        for (const QString& t : todas)
            if (!elegidas.contains(t)) esperada << t;
        QCOMPARE(listaDelSelector(v), esperada);
        QCOMPARE(visibles(v), elegidas); // closed without applying: nothing changed
        if (arranque == 1) elegidas << QStringLiteral("DESDE");
        elegirColumnas(v, elegidas);
        QCOMPARE(visibles(v), elegidas);
    }
    // nothing ticked is every column again, also after a restart
    {
        FrmBONOSGrid v;
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        // An empty choice shows every column again. The next window checks that this survives a
        // restart.
        elegirColumnas(v, {});
        QCOMPARE(visibles(v), todas);
    }
    FrmBONOSGrid v;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QCOMPARE(visibles(v), todas);
    QCOMPARE(listaDelSelector(v), todas);
    // Clears the saved choices, so tests that follow start with every column.
    olvidarColumnas();
}

void TstGrillaVentana::olvidarColumnas() {
    // Deletes every row of TA_CONFIG_FORM, not only this window's.
    QString s = QStringLiteral("DELETE FROM TA_CONFIG_FORM");
    qint32 n = 0;
    ConexionPrincipal().EjecutaConsultaSQL(s, n);
}

// The annulled checkbooks are shaded on every page, whatever columns are chosen.
void TstGrillaVentana::anuladasSombreadas() {
    FrmBONOSGrid v;
    v.resize(1000, 640);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    RejillaFlex* f = v.Grilla()->MsFlexGrid;
    v.grab().save(captura("ventana_principal_sin_anuladas.png"));
    // With the annulled hidden, no row may carry the grey shade.
    for (int r = 1; r < f->Rows(); ++r)
        QVERIFY(f->CellBackColor(r, 1) != kGris);
    // The checkbox takes effect on the F1 reload. The list then holds every seeded checkbook, and
    // ANULADO appears as the last visible column.
    hijo<QCheckBox>(&v, "chkAnuladas")->setChecked(true);
    QTest::keyClick(&v, Qt::Key_F1);
    const QStringList todas = Numeros(chequeras_, [](const Chequera&) { return true; });
    QCOMPARE(columna(v), todas);
    QCOMPARE(visibles(v).last(), QStringLiteral("ANULADO"));
    const QStringList anuladas = Numeros(chequeras_, [](const Chequera& q) { return q.anulado; });
    // cNumero is the column showing Nro Chequera. Returns -1 at the first cell whose colour is
    // wrong for its row, otherwise the number of grey rows.
    auto revisar = [&](int cNumero) {
        int grises = 0;
        for (int r = 1; r < f->Rows(); ++r) {
            const bool anulada = anuladas.contains(f->TextMatrix(r, cNumero));
            for (int c = 1; c < f->Cols(); ++c)
                if (f->CellBackColor(r, c) != (anulada ? kGris : QColor(Qt::white))) return -1;
            grises += anulada;
        }
        return grises;
    };
    QCOMPARE(revisar(1), anuladas.size());
    v.grab().save(captura("ventana_principal_con_anuladas.png"));
    // without the ANULADO column, on a later page
    elegirColumnas(v, {"TOTAL", "Nro Chequera"});
    filasPorPagina(v, QStringLiteral("10"));
    QTest::mouseClick(hijo<QToolButton>(&v, "cmdSiguiente"), Qt::LeftButton);
    // Page 2 at ten rows per page shows entries 10 to 19 of the full list.
    QCOMPARE(columna(v, 2), todas.mid(10, 10));
    const int enLaPagina = static_cast<int>(std::count_if(
        todas.begin() + 10, todas.begin() + 20, [&](const QString& n) { return anuladas.contains(n); }));
    // Guards against a page without annulled rows, on which the shading check would prove nothing.
    QVERIFY(enLaPagina > 0);
    QCOMPARE(revisar(2), enLaPagina);
    // with ANULADO chosen first
    elegirColumnas(v, {"ANULADO", "Cuenta", "Nro Chequera"});
    QCOMPARE(v.Grilla()->PaginaActual(), 2);
    QCOMPARE(revisar(3), enLaPagina);
    olvidarColumnas();
}

void TstGrillaVentana::teclasDeLaVentana() {
    FrmBONOSGrid v;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    v.Grilla()->MsFlexGrid->setFocus();
    // F2: the edit window, modally, on the current row's checkbook; Esc in it returns to the list
    QString titulo, numero;
    AlAparecerModal([&](QWidget* modal) {
        titulo = modal->windowTitle();
        if (auto* caja = modal->findChild<QLineEdit*>(QStringLiteral("txtCampos_0"))) numero = caja->text();
        modal->hide();
    });
    QTest::keyClick(v.Grilla()->MsFlexGrid, Qt::Key_F2);
    QCOMPARE(titulo, QStringLiteral("Pradelo (Chequeras)"));
    // The edit field holds the number without the padding the grid cell may carry.
    QCOMPARE(numero, v.Grilla()->MsFlexGrid->TextMatrix(v.Grilla()->MsFlexGrid->Row(), 1).trimmed());
    QVERIFY(v.isVisible());
    // F3: the printing window, modally
    titulo.clear();
    AlAparecerModal([&](QWidget* modal) {
        titulo = modal->windowTitle();
        modal->close();
    });
    QTest::keyClick(&v, Qt::Key_F3);
    QCOMPARE(titulo, QStringLiteral("Impresión de Chequeras"));
    QVERIFY(v.isVisible());
    // Esc on the grid closes the main window.
    QTest::keyClick(v.Grilla()->MsFlexGrid, Qt::Key_Escape);
    QVERIFY(!v.isVisible());
}

QTEST_MAIN(TstGrillaVentana)
#include "tst_grilla_ventana.moc"
