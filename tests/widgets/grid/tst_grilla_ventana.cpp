// The main window on a seeded database, driven as the operator does: pages with
// the buttons and the keys, searches, sorts, chooses columns, shows the annulled.
#include "Arranque.h"
#include "BasePrueba.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace SiembraGrilla;

namespace {
constexpr int kFilas = 61;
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
    void orden();
    void columnasElegidasSeGuardan();
    void anuladasSombreadas();
    void teclasDeLaVentana();
    void cleanupTestCase();

private:
    template <class T> T* hijo(QWidget* w, const char* nombre) {
        T* h = w->findChild<T*>(QLatin1String(nombre));
        if (!h) qFatal("no hay %s", nombre);
        return h;
    }
    QStringList columna(FrmBONOSGrid& v, int c = 1) {
        RejillaFlex* f = v.Grilla()->MsFlexGrid;
        QStringList r;
        for (int i = 1; i < f->Rows(); ++i)
            r << f->TextMatrix(i, c);
        return r;
    }
    void filasPorPagina(FrmBONOSGrid& v, const QString& n) {
        auto* cbo = hijo<QComboBox>(&v, "CboRegistros");
        cbo->lineEdit()->selectAll();
        QTest::keyClicks(cbo->lineEdit(), n);
        QTest::keyClick(cbo->lineEdit(), Qt::Key_Return);
    }

    QTemporaryDir temporal_;
    QVector<Chequera> chequeras_ = Chequeras(kFilas);
    QStringList vigentes_;
};

void TstGrillaVentana::initTestCase() {
    qputenv("HOME", QFile::encodeName(temporal_.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(temporal_.path() + QStringLiteral("/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(temporal_.path() + QStringLiteral("/datos")));
    const QString programa = temporal_.path() + QStringLiteral("/programa");
    QDir().mkpath(programa);
    FijarCarpetaDelPrograma(programa);
    QDir().mkpath(QStringLiteral(CHEQUERAS_CAPTURAS));
    const QString parametros =
        BasePrueba::NuevaBase(QStringLiteral("sqlite")) + QStringLiteral(" @Usuario=ADMIN;");
    {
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
    QCOMPARE(g->PageSize(), 2000);
    QCOMPARE(g->MsFlexGrid->TextMatrix(0, 1), QStringLiteral("Nro Chequera"));
    QCOMPARE(columna(v), vigentes_);
    QCOMPARE(g->MsFlexGrid->TextMatrix(1, 0), QStringLiteral("1"));
    // the resize rule: the grid fills the width less 15 twips and leaves 400 twips below
    QWidget* central = v.centralWidget();
    QCOMPARE(g->width(), central->width() - 1);
    QCOMPARE(g->height(), central->height() - g->y() - 27);

    filasPorPagina(v, QStringLiteral("15"));
    const int paginas = (vigentes_.size() + 14) / 15;
    QCOMPARE(g->UltimaPagina(), paginas);
    QCOMPARE(hijo<QComboBox>(&v, "cboPagSelect")->count(), paginas);
    QCOMPARE(hijo<QLabel>(&v, "lblPaginas")->text(),
             QStringLiteral("        Página        1 de %1").arg(paginas));
    QCOMPARE(columna(v), vigentes_.mid(0, 15));
    QTest::mouseClick(hijo<QToolButton>(&v, "cmdSiguiente"), Qt::LeftButton);
    QCOMPARE(g->PaginaActual(), 2);
    QCOMPARE(columna(v), vigentes_.mid(15, 15));
    QCOMPARE(g->MsFlexGrid->TextMatrix(1, 0), QStringLiteral("16"));
    QTest::mouseClick(hijo<QToolButton>(&v, "cmdUltimo"), Qt::LeftButton);
    QCOMPARE(columna(v), vigentes_.mid((paginas - 1) * 15));
    // on the last page the next button does nothing
    QTest::mouseClick(hijo<QToolButton>(&v, "cmdSiguiente"), Qt::LeftButton);
    QCOMPARE(g->PaginaActual(), paginas);
    QTest::mouseClick(hijo<QToolButton>(&v, "cmdAnterior"), Qt::LeftButton);
    QCOMPARE(g->PaginaActual(), paginas - 1);
    QTest::mouseClick(hijo<QToolButton>(&v, "cmdPrimero"), Qt::LeftButton);
    QCOMPARE(columna(v), vigentes_.mid(0, 15));
    g->CargarPagina(3);
    QCOMPARE(columna(v), vigentes_.mid(30, 15));

    // out of range rows per page are clamped with their messages
    QStringList vistos;
    AlAparecerModal([&](QWidget* m) {
        vistos << m->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
        QTest::keyClick(m, Qt::Key_Return);
    });
    filasPorPagina(v, QStringLiteral("0"));
    QCOMPARE(vistos, QStringList{"El tamaño de la página en registos no puede ser menor a 1 por página."});
    QCOMPARE(g->PageSize(), 1);
    QCOMPARE(g->UltimaPagina(), vigentes_.size());
}

void TstGrillaVentana::teclasDePagina() {
    FrmBONOSGrid v;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    VlDbGrid* g = v.Grilla();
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
    QCOMPARE(campo->itemText(0), QStringLiteral("Todos"));
    campo->setCurrentIndex(campo->findText(QStringLiteral("Cuenta")));
    QTest::keyClicks(buscar, QStringLiteral("1.1.2.02"));
    QTest::keyClick(buscar, Qt::Key_Return);
    QCOMPARE(columna(v), Numeros(chequeras_, [](const Chequera& q) {
                 return !q.anulado && q.cuenta.contains(QLatin1String("1.1.2.02"));
             }));
    QVERIFY(buscar->text().isEmpty());
    // a second search narrows the first; a quote finds a quote
    campo->setCurrentIndex(0);
    QTest::keyClicks(buscar, QStringLiteral("o'brien"));
    QTest::keyClick(buscar, Qt::Key_Return);
    QCOMPARE(columna(v), Numeros(chequeras_, [](const Chequera& q) {
                 return !q.anulado && q.cuenta.contains(QLatin1String("1.1.2.02")) &&
                        q.descripcion.contains(QLatin1String("O'BRIEN"));
             }));
    // "Actualizar" drops the search
    Q_UNUSED(g);
    QAction* actualizar = hijo<QAction>(&v, "ACTUALIZAR");
    actualizar->trigger();
    QCOMPARE(columna(v), vigentes_);
    // this page only: cells are painted, nothing is reloaded
    g->setFind(1);
    QTest::keyClicks(buscar, QStringLiteral("O'BRIEN"));
    QTest::keyClick(buscar, Qt::Key_Return);
    QCOMPARE(columna(v), vigentes_);
    const int cDesc = 3;
    int pintadas = 0;
    for (int r = 1; r < g->MsFlexGrid->Rows(); ++r)
        if (g->MsFlexGrid->CellBackColor(r, cDesc) == QColor(192, 232, 232)) ++pintadas;
    QCOMPARE(pintadas, Numeros(chequeras_, [](const Chequera& q) {
                           return !q.anulado && q.descripcion.contains(QLatin1String("O'BRIEN"));
                       }).size());
}

void TstGrillaVentana::orden() {
    FrmBONOSGrid v;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    VlDbGrid* g = v.Grilla();
    RejillaFlex* f = g->MsFlexGrid;
    const int cTotal = 7;
    QCOMPARE(f->TextMatrix(0, cTotal), QStringLiteral("TOTAL"));
    f->setCol(cTotal);
    QTest::mouseClick(hijo<QToolButton>(&v, "ImgOrdenDesc"), Qt::LeftButton);
    QCOMPARE(g->OrderBy(), QStringLiteral(" Order by [TOTAL] Desc "));
    QCOMPARE(f->TextMatrix(1, cTotal), QStringLiteral("250000000.00"));
    QCOMPARE(f->CellBackColor(0, cTotal), QColor(238, 214, 238));
    QCOMPARE(hijo<QLabel>(&v, "Panel1")->text(), QStringLiteral(" Orden:  Order by [TOTAL] Desc "));
    // several columns: the menu's second item, then the account ascending after the total
    QToolButton* orden = hijo<QToolButton>(&v, "Orden");
    orden->menu()->actions().at(1)->trigger();
    QCOMPARE(g->Order(), 2);
    QCOMPARE(orden->menu()->actions().at(1)->text(), QStringLiteral("» Ordenamiento Múltiple"));
    QCOMPARE(orden->menu()->actions().at(0)->text(), QStringLiteral("  Ordemaniento Individual"));
    f->setCol(1);
    QTest::mouseClick(hijo<QToolButton>(&v, "ImgOrdenAsc"), Qt::LeftButton);
    QCOMPARE(g->OrderBy(), QStringLiteral(" Order by [TOTAL] Desc , [IDBONO] Asc "));
    QCOMPARE(f->CellBackColor(0, 1), QColor(217, 246, 210));
    QCOMPARE(f->TextMatrix(1, cTotal), QStringLiteral("250000000.00"));
    // natural order again
    QTest::mouseClick(hijo<QToolButton>(&v, "ImgOrdenN"), Qt::LeftButton);
    QCOMPARE(columna(v), vigentes_);
}

void TstGrillaVentana::columnasElegidasSeGuardan() {
    QStringList ofrecidas;
    {
        FrmBONOSGrid v;
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        auto* boton = hijo<QPushButton>(&v, "cmdColumnas");
        QVERIFY(boton->isVisible());
        AlAparecerModal([&](QWidget* modal) {
            auto* ventana = qobject_cast<FrmCampos*>(modal);
            if (!ventana) return;
            auto* lista = ventana->findChild<QListWidget*>(QStringLiteral("LstLista"));
            for (int i = 0; i < lista->count(); ++i)
                ofrecidas << lista->item(i)->text();
            // TOTAL, then the checkbook number: move TOTAL to the top, then tick both
            const int total = ofrecidas.indexOf(QStringLiteral("TOTAL"));
            lista->setCurrentRow(total);
            for (int i = 0; i < total; ++i)
                QTest::mouseClick(ventana->findChild<QToolButton*>(QStringLiteral("ImgSube")),
                                  Qt::LeftButton);
            lista->item(0)->setCheckState(Qt::Checked);
            lista->item(1)->setCheckState(Qt::Checked);
            ventana->grab().save(captura("selector_columnas.png"));
            QTest::mouseClick(ventana->findChild<QPushButton*>(QStringLiteral("CmdAplica")), Qt::LeftButton);
        });
        QTest::mouseClick(boton, Qt::LeftButton);
        // every column but the key column is offered
        QCOMPARE(ofrecidas, QStringList({"Nro Chequera", "Cuenta", "Descripcion", "DESDE", "HASTA",
                                         "UNITARIO", "TOTAL", "FECHACARGA", "DIASVENCIMIENTO"}));
        RejillaFlex* f = v.Grilla()->MsFlexGrid;
        QCOMPARE(f->Cols(), 4);
        QCOMPARE(f->TextMatrix(0, 1), QStringLiteral("TOTAL"));
        QCOMPARE(f->TextMatrix(0, 2), QStringLiteral("Nro Chequera"));
        QCOMPARE(v.Grilla()->OrdinalSel(), QStringLiteral("1|2|"));
        QCOMPARE(columna(v, 2), vigentes_);
        // the search box offers the chosen columns
        auto* campo = hijo<QComboBox>(&v, "CboFiltroCampo");
        QCOMPARE(campo->count(), 3);
        v.close();
    }
    // reopened: the layout comes back
    FrmBONOSGrid otra;
    otra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&otra));
    RejillaFlex* f = otra.Grilla()->MsFlexGrid;
    QCOMPARE(f->Cols(), 4);
    QCOMPARE(f->TextMatrix(0, 1), QStringLiteral("TOTAL"));
    QCOMPARE(f->TextMatrix(0, 2), QStringLiteral("NroChequera"));
    QCOMPARE(columna(otra, 2), vigentes_);
    // a closed chooser changes nothing
    AlAparecerModal([&](QWidget* modal) {
        if (auto* ventana = qobject_cast<FrmCampos*>(modal))
            QTest::mouseClick(ventana->findChild<QToolButton*>(QStringLiteral("ImgCancelar")),
                              Qt::LeftButton);
    });
    QTest::mouseClick(hijo<QPushButton>(&otra, "cmdColumnas"), Qt::LeftButton);
    QCOMPARE(f->Cols(), 4);
    // forget the layout for the other tests
    QString s = QStringLiteral("DELETE FROM TA_CONFIG_FORM");
    qint32 n = 0;
    ConexionPrincipal().EjecutaConsultaSQL(s, n);
}

void TstGrillaVentana::anuladasSombreadas() {
    FrmBONOSGrid v;
    v.resize(1000, 640);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    RejillaFlex* f = v.Grilla()->MsFlexGrid;
    v.grab().save(captura("ventana_principal_sin_anuladas.png"));
    for (int r = 1; r < f->Rows(); ++r)
        QVERIFY(f->CellBackColor(r, 1) != kGris);
    hijo<QCheckBox>(&v, "chkAnuladas")->setChecked(true);
    QTest::keyClick(&v, Qt::Key_F1);
    const QStringList todas = Numeros(chequeras_, [](const Chequera&) { return true; });
    QCOMPARE(columna(v), todas);
    QCOMPARE(f->TextMatrix(0, f->Cols() - 2), QStringLiteral("ANULADO"));
    int grises = 0;
    for (int r = 1; r < f->Rows(); ++r) {
        const bool anulada = f->TextMatrix(r, f->Cols() - 2) == QLatin1String("1");
        for (int c = 1; c < f->Cols(); ++c)
            QCOMPARE(f->CellBackColor(r, c), anulada ? kGris : QColor(Qt::white));
        grises += anulada;
    }
    QCOMPARE(grises, todas.size() - vigentes_.size());
    v.grab().save(captura("ventana_principal_con_anuladas.png"));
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
    QTest::keyClick(v.Grilla()->MsFlexGrid, Qt::Key_Escape);
    QVERIFY(!v.isVisible());
}

QTEST_MAIN(TstGrillaVentana)
#include "tst_grilla_ventana.moc"
