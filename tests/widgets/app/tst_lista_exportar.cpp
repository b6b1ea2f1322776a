// The main window's list and its "Exportar a Excel" button, driven as the operator does:
// the button is whole on screen at the window's size and at 800 x 600, and pressing it
// asks where to save and writes the columns the list shows, under their headers.
#include "Arranque.h"
#include "BasePrueba.h"
#include "CarpetasPrueba.h"
#include "CreadorBase.h"
#include "DB_Dll.h"
#include "FrmBONOSGrid.h"
#include "FrmCampos.h"
#include "IniciarSesion.h"
#include "LectorLibro.h"
#include "ModExportarExcel.h"
#include "Modales.h"
#include "OperadorGuion.h"
#include "RejillaFlex.h"
#include "Reloj.h"
#include "Sesion.h"
#include "VlDbGrid.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

class TstListaExportar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void botonExcelALaVista_data();
    void botonExcelALaVista();
    void exportaLasColumnasDeLaLista();
    void cleanupTestCase();

private:
    QToolButton* botonExcel(FrmBONOSGrid& v) {
        auto* barra = v.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
        auto* excel = v.findChild<QAction*>(QStringLiteral("Excel"));
        return barra && excel ? qobject_cast<QToolButton*>(barra->widgetForAction(excel)) : nullptr;
    }

    QTemporaryDir temporal_;
    QString apertura_;
};

void TstListaExportar::initTestCase() {
    QVERIFY2(!LectorLibro::Interprete().isEmpty(), "python3-openpyxl is needed to read the workbooks back");
    PrepararCarpetasPrueba(temporal_.path());
    QDir().mkpath(QStringLiteral(CHEQUERAS_CAPTURAS));
    const QString parametros =
        BasePrueba::NuevaBase(QStringLiteral("sqlite")) + QStringLiteral(" @Usuario=ADMIN;");
    {
        DB_Dll c;
        BasePrueba::Conectar(c, parametros);
        CreadorBase::Crear(c, true, true);
    }
    ArrancarSesion(parametros);
    QVERIFY(ConexionPrincipal().gOpenFlag);
    ModExportarExcel::FijarAbridor([this](const QString& ruta, bool) {
        apertura_ = ruta;
        return true;
    });
}

void TstListaExportar::cleanupTestCase() {
    ModExportarExcel::FijarAbridor(nullptr);
    ConexionPrincipal().Cerrar();
    BasePrueba::Limpiar();
}

void TstListaExportar::botonExcelALaVista_data() {
    QTest::addColumn<QSize>("tamano"); // empty: the window as designed
    QTest::newRow("tamaño de diseño") << QSize();
    QTest::newRow("800x600") << QSize(800, 600);
}

// Every button of the search toolbar is whole inside the window, none pushed into the
// toolbar's overflow menu (where it would show no caption).
void TstListaExportar::botonExcelALaVista() {
    QFETCH(QSize, tamano);
    FrmBONOSGrid v;
    if (tamano.isValid()) v.resize(tamano);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QToolButton* excel = botonExcel(v);
    QVERIFY(excel);
    QCOMPARE(excel->text(), QStringLiteral("Exportar a Excel"));
    auto* barra = v.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    for (QAction* a : barra->actions()) {
        QWidget* b = barra->widgetForAction(a);
        QVERIFY2(b && b->isVisible(), qPrintable(a->objectName()));
        const QRect r(b->mapTo(&v, QPoint(0, 0)), b->size());
        QVERIFY2(v.rect().contains(r), qPrintable(a->objectName()));
        // the caption fits its button
        if (auto* t = qobject_cast<QToolButton*>(b))
            QVERIFY2(t->fontMetrics().horizontalAdvance(t->text()) < t->width(), qPrintable(t->text()));
    }
    // the boxes that gave up width still show what they hold
    auto* registros = v.findChild<QComboBox*>(QStringLiteral("CboRegistros"));
    QVERIFY(registros->lineEdit()->width() >=
            registros->lineEdit()->fontMetrics().horizontalAdvance(registros->currentText()) + 4);
    auto* columna = v.findChild<QComboBox*>(QStringLiteral("CboFiltroCampo"));
    QVERIFY(columna->width() >= columna->fontMetrics().horizontalAdvance(columna->currentText()) + 30);
    for (QToolButton* t : barra->findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        QVERIFY(!t->isVisible());
    v.grab().save(QStringLiteral(CHEQUERAS_CAPTURAS "/lista_%1x%2.png").arg(v.width()).arg(v.height()));
}

// The button asks where to save, proposing today's name, and the workbook holds the columns
// the operator chose, in the list's order, under the list's headers.
void TstListaExportar::exportaLasColumnasDeLaLista() {
    FrmBONOSGrid v;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    // TOTAL first, then the description and the checkbook number
    AlAparecerModal([&](QWidget* modal) {
        auto* ventana = qobject_cast<FrmCampos*>(modal);
        if (!ventana) return;
        auto* lista = ventana->findChild<QListWidget*>(QStringLiteral("LstLista"));
        QStringList ofrecidas;
        for (int i = 0; i < lista->count(); ++i)
            ofrecidas << lista->item(i)->text();
        const int total = int(ofrecidas.indexOf(QStringLiteral("TOTAL")));
        lista->setCurrentRow(total);
        for (int i = 0; i < total; ++i)
            QTest::mouseClick(ventana->findChild<QToolButton*>(QStringLiteral("ImgSube")), Qt::LeftButton);
        for (int i = 0; i < lista->count(); ++i)
            if (QStringList{"TOTAL", "Descripcion", "Nro Chequera"}.contains(lista->item(i)->text()))
                lista->item(i)->setCheckState(Qt::Checked);
        QTest::mouseClick(ventana->findChild<QPushButton*>(QStringLiteral("CmdAplica")), Qt::LeftButton);
    });
    QTest::mouseClick(v.findChild<QPushButton*>(QStringLiteral("cmdColumnas")), Qt::LeftButton);
    RejillaFlex* f = v.Grilla()->MsFlexGrid;
    // sorted by TOTAL, highest first
    f->setCol(1);
    QTest::mouseClick(v.findChild<QToolButton*>(QStringLiteral("ImgOrdenDesc")), Qt::LeftButton);
    QStringList mostradas, numeros;
    for (int c = 1; c < f->Cols(); ++c)
        if (f->ColWidth(c) != 0) mostradas << f->TextMatrix(0, c);
    QCOMPARE(mostradas.mid(0, 3), (QStringList{"TOTAL", "Nro Chequera", "Descripcion"}));
    for (int r = 1; r < f->Rows(); ++r)
        numeros << f->TextMatrix(r, 2);

    Reloj::Fijar(QDateTime(QDate(2026, 3, 9), QTime(8, 30)));
    OperadorGuion operador;
    const QString ruta = temporal_.filePath(QStringLiteral("lista.xlsx"));
    operador.archivos.enqueue(ruta);
    apertura_.clear();
    QTest::mouseClick(botonExcel(v), Qt::LeftButton);
    Reloj::Liberar();
    QCOMPARE(operador.mostrados.size(), 1);
    QCOMPARE(operador.mostrados[0].titulo, QStringLiteral("Exportar a Excel"));
    QCOMPARE(operador.mostrados[0].texto, QStringLiteral("Chequeras_20260309.xlsx"));
    QCOMPARE(apertura_, ruta);
    QVERIFY(v.Grilla()->isEnabled());

    QString error;
    const QJsonObject libro = LectorLibro::Leer(ruta, &error);
    QVERIFY2(!libro.isEmpty(), qPrintable(error));
    QCOMPARE(libro["columnas"].toInt(), mostradas.size());
    for (int c = 0; c < mostradas.size(); ++c)
        QCOMPARE(LectorLibro::Valor(libro, ModExportarExcel::LetraColumna(c) + u'1').toString(),
                 mostradas[c]);
    QCOMPARE(libro["filas"].toInt(), numeros.size() + 1);
    // amounts stay numbers (the list shows them as texts)
    QVERIFY(LectorLibro::Valor(libro, QStringLiteral("A2")).isDouble());
    // the list's rows in the list's order, which is not the checkbook numbers' order
    QVERIFY(numeros.size() > 100);
    QStringList enOrden = numeros;
    std::sort(enOrden.begin(), enOrden.end(),
              [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    QVERIFY(enOrden != numeros);
    QStringList escritos;
    for (int r = 0; r < numeros.size(); ++r)
        escritos << QString::number(LectorLibro::Valor(libro, QStringLiteral("B%1").arg(r + 2)).toDouble());
    QCOMPARE(escritos, numeros);
    // forget the layout
    QString s = QStringLiteral("DELETE FROM TA_CONFIG_FORM");
    qint32 n = 0;
    ConexionPrincipal().EjecutaConsultaSQL(s, n);
}

QTEST_MAIN(TstListaExportar)
#include "tst_lista_exportar.moc"
