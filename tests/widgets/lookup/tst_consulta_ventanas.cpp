/*
 * Opens the lookup windows built by Lib_ClsCons3 on a sqlite demo database and drives them by key
 * and mouse. It then checks what the engine hands back in ValorDevuelto, Valores, Cantidades and
 * CampoDevuelto. ConsultaSearch, MenuOpciones and CheckOpciones each block in a modal window, so
 * every test first arms conVentana; its polling timer finds that window and runs the test's
 * handler inside it. initTestCase builds the shared database, program folder and default lookup
 * masks once. init gives each test a fresh engine and deletes the saved column widths. Helpers
 * find the boxes, list, tree and buttons by object name.
 */
#include "AnchosConsulta.h"
#include "ApoyoConsultas.h"
#include "IniciarSesion.h"
#include "Lib_ClsCons3.h"
#include "Lib_FrmCons3.h"
#include "Lib_FrmCons3Tree.h"
#include "OperadorGuion.h"
#include "Sesion.h"
#include "VentanasConsultaQt.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

using namespace ApoyoConsultas;

namespace {

// The condition passed to every MA_CUENTAS lookup; each call gets it through a local, and the
// reused local in listaAnchos is set again before its last call.
const QString kTitulo0 = QStringLiteral("  (TITULO = 0) ");

// Runs the handler on the lookup window once it is up; whatever the handler
// leaves open is cancelled, so a failed check never leaves the test waiting.
void conVentana(const std::function<void(QDialog*)>& manejar) {
    // polled, not waited for: the window is built (and may pump events) before it runs modally
    auto* espera = new QTimer;
    // Checks every 20 ms for an active modal dialog. Until one exists a tick does nothing, so the
    // handler only runs once the engine has entered its modal loop.
    espera->setInterval(20);
    // On the first dialog found the timer stops and schedules its own deletion, so one conVentana
    // call serves exactly one window and each engine call needs its own.
    QObject::connect(espera, &QTimer::timeout, [espera, manejar] {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!w) return;
        espera->stop();
        espera->deleteLater();
        w->activateWindow();
        // A dialog that never becomes active records a failure and the handler is skipped.
        if (QTest::qWaitForWindowActive(w))
            manejar(w);
        else
            QTest::qFail("la ventana no se activó", __FILE__, __LINE__);
        // A failed check returns early from the handler, possibly with the window still open;
        // rejecting it here lets the engine's blocking call return so the test can finish.
        if (w->isVisible()) w->reject();
    });
    espera->start();
}

// Collects the visible CmbSearch boxes sorted by their Index property, which the tests treat as
// column order: c[0] belongs to the first column and c[1] to the second. isVisibleTo skips boxes
// hidden inside the window, so the indices follow only the columns shown.
QVector<QComboBox*> cajas(QWidget* w) {
    QVector<QComboBox*> r;
    for (QComboBox* c : w->findChildren<QComboBox*>(QStringLiteral("CmbSearch")))
        if (c->isVisibleTo(w)) r << c;
    std::sort(r.begin(), r.end(), [](QComboBox* a, QComboBox* b) {
        return a->property("Index").toInt() < b->property("Index").toInt();
    });
    return r;
}

// The list of a flat lookup; null when the window shows a tree instead.
QTreeWidget* lista(QWidget* w) {
    return w->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
}

// The tree of a hierarchical lookup; null for flat lists.
QTreeWidget* arbol(QWidget* w) {
    return w->findChild<QTreeWidget*>(QStringLiteral("TreeV"));
}

// Null when no push button has that object name.
QPushButton* boton(QWidget* w, const char* nombre) {
    return w->findChild<QPushButton*>(QLatin1String(nombre));
}

// Returns column 0 of the current row, or an empty string when nothing is current, so comparisons
// never touch a null item.
QString actual(QTreeWidget* t) {
    return t->currentItem() ? t->currentItem()->text(0) : QString();
}

// Creates the capture folder on each call and fails the check if the PNG cannot be written.
void captura(QWidget* w, const char* nombre) {
    QDir().mkpath(QStringLiteral(CHEQUERAS_CAPTURAS));
    QVERIFY(w->grab().save(QStringLiteral(CHEQUERAS_CAPTURAS "/") + QLatin1String(nombre)));
}

} // namespace

// The lookup windows opened by the engine on a demo database: typing, F5,
// checking, quantities, sorting, saved widths, accepting and cancelling, and
// what the engine returns afterwards.
class TstConsultaVentanas : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void listaElegir();
    void listaNuevaBusqueda();
    void listaMarcar();
    void listaOrdenar();
    void listaAnchos();
    void listaCantidades();
    void listaArticulos();
    void listaNuevo();
    void opciones();
    void arbolElegir();
    void arbolMarcar();
    void arbolNuevaBusqueda();

private:
    // Serves as program folder and temporary folder, and holds consultas.vln and the saved-widths
    // file.
    QTemporaryDir carpeta_;
    // Rebuilt by init before every test, so settings such as Checks or CampoDevuelto never carry
    // over; results are read from it after the blocking call returns.
    std::unique_ptr<Lib_ClsCons3> motor_;
};

void TstConsultaVentanas::initTestCase() {
    QVERIFY(carpeta_.isValid());
    // The session's program folder is the temp folder with a trailing slash.
    SesionActual().CarpetaPrograma = carpeta_.path() + u'/';
    // On Unix the Qt temp path follows TMPDIR, so temporary files of the run land inside the test
    // folder.
    qputenv("TMPDIR", carpeta_.path().toUtf8());
    InstalarVentanasConsulta();
    Base(QStringLiteral("sqlite"));
    // The shared settings and every engine made in init point at the same consultas.vln, which
    // CrearConsultasPredeterminadas fills once.
    ConsultasCompartidas().gRutaMascaraConsultas = carpeta_.filePath(QStringLiteral("consultas.vln"));
    CrearConsultasPredeterminadas();
}

void TstConsultaVentanas::init() {
    motor_ = std::make_unique<Lib_ClsCons3>();
    motor_->gRutaMascaraConsultas = carpeta_.filePath(QStringLiteral("consultas.vln"));
    motor_->gUsarMascarasConsultas = true;
    // Removing the saved widths makes each test start from computed widths; listaAnchos depends on
    // that.
    QFile::remove(AnchosConsulta::Ruta(carpeta_.path()));
}

void TstConsultaVentanas::cleanupTestCase() {
    // The engine is released before the main connection it may use is closed.
    motor_.reset();
    ConexionPrincipal().Cerrar();
    BasePrueba::Limpiar();
}

// The account lookup of the checkbook window: type to find, Enter to choose.
void TstConsultaVentanas::listaElegir() {
    OperadorGuion operador;
    // CampoDevuelto is set on entry and must be empty after the call, while ValorDevuelto carries
    // the chosen code.
    motor_->CampoDevuelto = QStringLiteral("codigo");
    conVentana([](QDialog* w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Consulta..."));
        QTreeWidget* l = lista(w);
        QCOMPARE(l->columnCount(), 2);
        QCOMPARE(l->headerItem()->text(0).toUpper(), QStringLiteral("DESCRIPCION"));
        // 22 accounts pass the TITULO = 0 condition in the demo data.
        QCOMPARE(l->topLevelItemCount(), 22);
        const QVector<QComboBox*> c = cajas(w);
        QCOMPARE(c.size(), 2);
        QCOMPARE(c[1]->property("Tag").toString().toUpper(), QStringLiteral("CODIGO"));
        QCOMPARE(c[0]->toolTip(), QStringLiteral("F5 realiza nueva busqueda"));
        // each box sits over its column
        const int borde = l->x() + l->frameWidth();
        QCOMPARE(c[1]->x(), borde + l->header()->sectionPosition(1));
        // The description box is just narrower than column 0, by fewer than 10 pixels.
        QVERIFY(c[0]->width() < l->columnWidth(0) && c[0]->width() > l->columnWidth(0) - 10);
        c[0]->setFocus();
        // Typing in a box moves the current row to the first row whose text in that column
        // matches.
        QTest::keyClicks(c[0]->lineEdit(), QStringLiteral("cl"));
        QCOMPARE(actual(l), QStringLiteral("CLUB ATLETICO RIVADAVIA"));
        // The box being used gets a cyan background, which returns to white once the other box is
        // used.
        QCOMPARE(c[0]->lineEdit()->palette().color(QPalette::Base), QColor(0, 255, 255));
        c[1]->setFocus();
        QTest::keyClicks(c[1]->lineEdit(), QStringLiteral("4.1"));
        QCOMPARE(actual(l), QStringLiteral("VENTAS CON CHEQUERAS"));
        QCOMPARE(c[0]->lineEdit()->palette().color(QPalette::Base), QColor(Qt::white));
        captura(w, "consulta_lista_cuentas.png");
        l->setFocus();
        // Enter on the list accepts the current row and closes the window; the engine then returns
        // that row's codigo, 4.1.02.
        QTest::keyClick(l, Qt::Key_Return);
        QVERIFY(!w->isVisible());
    });
    QStringList devueltos;
    QString campo;
    QString where = kTitulo0;
    motor_->ConsultaSearch(QStringLiteral("MA_CUENTAS"), devueltos, QString(), campo, where);
    QCOMPARE(motor_->ValorDevuelto, QVariant(QStringLiteral("4.1.02")));
    QVERIFY(motor_->CampoDevuelto.isEmpty());
    QVERIFY(operador.mostrados.isEmpty());
}

// F5 asks the server again with the box's condition; "&Nueva Busqueda" goes back; cancelling returns nothing.
void TstConsultaVentanas::listaNuevaBusqueda() {
    OperadorGuion operador;
    motor_->CampoDevuelto = QStringLiteral("codigo");
    // A previous value is planted so that cancelling must clear it.
    motor_->ValorDevuelto = QStringLiteral("anterior");
    conVentana([](QDialog* w) {
        QTreeWidget* l = lista(w);
        QComboBox* codigo = cajas(w)[1];
        codigo->setFocus();
        QTest::keyClicks(codigo->lineEdit(), QStringLiteral("1.1.2.02"));
        // F5 reloads from the server filtered by the typed code, leaving 3 rows, and empties the
        // box.
        QTest::keyClick(codigo->lineEdit(), Qt::Key_F5);
        QCOMPARE(l->topLevelItemCount(), 3);
        QVERIFY(codigo->currentText().isEmpty());
        QComboBox* descripcion = cajas(w)[0];
        // the demo settings search anywhere, blanks standing for any text
        QTest::keyClicks(descripcion->lineEdit(), QStringLiteral("ESC TEC"));
        QTest::keyClick(descripcion->lineEdit(), Qt::Key_F5);
        QCOMPARE(l->topLevelItemCount(), 1);
        QCOMPARE(l->topLevelItem(0)->text(0), QStringLiteral("ESCUELA TECNICA N 5"));
        // CmdNueva restores the full list of 22 rows.
        QTest::mouseClick(boton(w, "CmdNueva"), Qt::LeftButton);
        QCOMPARE(l->topLevelItemCount(), 22);
        QTest::mouseClick(boton(w, "CmdCancelar"), Qt::LeftButton);
        QVERIFY(!w->isVisible());
    });
    // A preset entry in devueltos must also be gone after cancelling.
    QStringList devueltos{QStringLiteral("DESCRIPCION")};
    QString campo;
    QString where = kTitulo0;
    motor_->ConsultaSearch(QStringLiteral("MA_CUENTAS"), devueltos, QString(), campo, where);
    QCOMPARE(motor_->ValorDevuelto, QVariant(QString()));
    QVERIFY(motor_->Valores.isEmpty());
    QVERIFY(devueltos.isEmpty());
}

// Check boxes: Space checks, "&Marcar" turns every mark over, typing in the list goes to the box.
void TstConsultaVentanas::listaMarcar() {
    OperadorGuion operador;
    motor_->CampoDevuelto = QStringLiteral("codigo");
    // With Checks on the list shows check boxes; the engine turns Checks off again by the time it
    // returns.
    motor_->Checks = true;
    conVentana([](QDialog* w) {
        QTreeWidget* l = lista(w);
        l->setFocus();
        // A letter typed on the list goes into the first box, here as lowercase "v", and finds
        // VALORES A DEPOSITAR.
        QTest::keyClick(l, Qt::Key_V);
        QCOMPARE(cajas(w)[0]->currentText(), QStringLiteral("v"));
        QCOMPARE(actual(l), QStringLiteral("VALORES A DEPOSITAR"));
        l->setFocus();
        QTest::keyClick(l, Qt::Key_Space);
        QCOMPARE(l->currentItem()->checkState(0), Qt::Checked);
        QTest::mouseClick(boton(w, "CmdTodos"), Qt::LeftButton);
        QCOMPARE(l->currentItem()->checkState(0), Qt::Unchecked);
        QCOMPARE(l->topLevelItem(0)->checkState(0), Qt::Checked);
        QTest::mouseClick(boton(w, "CmdTodos"), Qt::LeftButton);
        QTest::mouseClick(boton(w, "CmdAceptar"), Qt::LeftButton);
    });
    QStringList devueltos;
    QString campo;
    QString where = kTitulo0;
    motor_->ConsultaSearch(QStringLiteral("MA_CUENTAS"), devueltos, QString(), campo, where);
    QCOMPARE(motor_->Valores, QVariantList{QStringLiteral("1.1.1.03")});
    QVERIFY(!motor_->Checks);
}

// A header click sorts by that column; a second click turns the order round.
void TstConsultaVentanas::listaOrdenar() {
    OperadorGuion operador;
    conVentana([](QDialog* w) {
        QTreeWidget* l = lista(w);
        QHeaderView* h = l->header();
        // A point 10 pixels into the code column's header section, halfway down the header.
        const QPoint codigo(h->sectionViewportPosition(1) + 10, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, codigo);
        QCOMPARE(l->topLevelItem(0)->text(1), QStringLiteral(" 3.1")); // short codes are shown right-aligned
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, codigo);
        QCOMPARE(l->topLevelItem(0)->text(1), QStringLiteral("5.1.01"));
        // finding goes by the order shown
        QTest::keyClicks(cajas(w)[1]->lineEdit(), QStringLiteral("1.1.2.01"));
        QCOMPARE(l->currentItem()->text(1), QStringLiteral("1.1.2.01.9999"));
    });
    QStringList devueltos;
    QString campo;
    QString where = kTitulo0;
    motor_->ConsultaSearch(QStringLiteral("MA_CUENTAS"), devueltos, QString(), campo, where);
}

// The widths are kept in CONSULTASLEN.VLN for the source when the lookup closes, also
// when nobody touched them (other sources' lines stay); a width the operator sets is used
// next time.
void TstConsultaVentanas::listaAnchos() {
    OperadorGuion operador;
    // Seeds a line for another source so the test can check that it survives when MA_CUENTAS
    // widths are written.
    QVERIFY(AnchosConsulta::Grabar(carpeta_.path(), QStringLiteral("VT_CLIENTES"), {900}));
    int calculado = 0, primera = 0;
    conVentana([&](QDialog* w) {
        primera = lista(w)->columnWidth(0);
        calculado = lista(w)->columnWidth(1);
    });
    {
        QStringList devueltos;
        QString campo;
        QString where = kTitulo0;
        motor_->ConsultaSearch(QStringLiteral("MA_CUENTAS"), devueltos, QString(), campo, where);
    }
    const auto alCerrar = AnchosConsulta::Leer(carpeta_.path(), QStringLiteral("MA_CUENTAS"));
    QVERIFY(alCerrar);
    // Widths are stored as pixels × 15: a 150-pixel column is saved as DesdeEntero(2250). The
    // product is formed in 64 bits before the conversion.
    QCOMPARE(*alCerrar, (QVector<Moneda>{Moneda::DesdeEntero(std::int64_t{primera} * 15),
                                         Moneda::DesdeEntero(std::int64_t{calculado} * 15)}));
    QCOMPARE(*AnchosConsulta::Leer(carpeta_.path(), QStringLiteral("VT_CLIENTES")),
             QVector<Moneda>{Moneda::DesdeEntero(900)});

    conVentana([&](QDialog* w) {
        QTreeWidget* l = lista(w);
        calculado = l->columnWidth(1);
        l->header()->resizeSection(0, 150);
        // Resizing column 0 to 150 moves the second box to start 150 pixels after the list's
        // content edge.
        QCOMPARE(cajas(w)[1]->x(), l->x() + l->frameWidth() + 150);
    });
    QStringList devueltos;
    QString campo;
    QString where = kTitulo0;
    motor_->ConsultaSearch(QStringLiteral("MA_CUENTAS"), devueltos, QString(), campo, where);
    const auto anchos = AnchosConsulta::Leer(carpeta_.path(), QStringLiteral("MA_CUENTAS"));
    QVERIFY(anchos);
    QCOMPARE(*anchos, (QVector<Moneda>{Moneda::DesdeEntero(std::int64_t{150} * 15),
                                       Moneda::DesdeEntero(std::int64_t{calculado} * 15)}));
    // The temporary file used while writing the widths must be gone once the window has closed.
    QVERIFY(!QFile::exists(AnchosConsulta::RutaTemporal(carpeta_.path())));

    // The third opening must use the widths saved by the second.
    conVentana([&](QDialog* w) {
        QCOMPARE(lista(w)->columnWidth(0), 150);
        QCOMPARE(lista(w)->columnWidth(1), calculado);
    });
    where = kTitulo0;
    motor_->ConsultaSearch(QStringLiteral("MA_CUENTAS"), devueltos, QString(), campo, where);
}

// Insert, Delete and Shift+Insert on the quantity column; the engine gets values and quantities.
void TstConsultaVentanas::listaCantidades() {
    OperadorGuion operador;
    // The text the quantity prompt opened by Shift+Insert receives.
    operador.textos << QStringLiteral("5");
    motor_->Checks = true;
    motor_->UsaCantidades = true;
    motor_->CampoDevuelto = QStringLiteral("CODIGO");
    conVentana([&](QDialog* w) {
        QTreeWidget* l = lista(w);
        l->setFocus();
        l->setCurrentItem(l->topLevelItem(0));
        QTest::keyClick(l, Qt::Key_Insert);
        QTest::keyClick(l, Qt::Key_Insert);
        QTest::keyClick(l, Qt::Key_Delete);
        // Two Inserts and one Delete leave row 0 with a quantity of 1.0, and the row stays
        // checked.
        QCOMPARE(l->topLevelItem(0)->text(1), QStringLiteral("1.0"));
        QCOMPARE(l->topLevelItem(0)->checkState(0), Qt::Checked);
        l->setCurrentItem(l->topLevelItem(2));
        QTest::keyClick(l, Qt::Key_Insert, Qt::ShiftModifier);
        // Shift+Insert asks for the quantity with the prompt checked below and shows the answer 5
        // as 5.00.
        QCOMPARE(l->topLevelItem(2)->text(1), QStringLiteral("5.00"));
        QTest::keyClick(l, Qt::Key_Return);
    });
    QStringList devueltos;
    QString campo;
    QString where;
    // The query supplies an empty **Cantidad** column, which receives the quantities typed in the
    // list.
    motor_->ConsultaSearch(
        QStringLiteral("SELECT CODIGO, '' AS [**Cantidad**] FROM TA_CCOSTO ORDER BY CODIGO"), devueltos,
        QString(), campo, where);
    // Values and quantities come back as two parallel lists in row order.
    QCOMPARE(motor_->Valores, (QVariantList{QStringLiteral("01"), QStringLiteral("02")}));
    QCOMPARE(motor_->Cantidades, (QVariantList{QStringLiteral("1.0"), QStringLiteral("5.00")}));
    QCOMPARE(operador.mostrados.size(), 1);
    QCOMPARE(operador.mostrados[0].texto, QStringLiteral("Ingrese la Cantidad del Articulo..."));
    QCOMPARE(operador.mostrados[0].titulo, QStringLiteral("Carga de Datos"));
}

// Articles: rows coloured by stock level, and F12 reports the selected one as missing.
void TstConsultaVentanas::listaArticulos() {
    OperadorGuion operador;
    // The answer to the F12 question, so the missing-stock report is written.
    operador.respuestas << Msg::Yes;
    DB_Dll& c = Base(QStringLiteral("sqlite"));
    motor_->MuestraStock = QStringLiteral("SI");
    motor_->StkNivel2 = 0x00FF00;
    motor_->StkNivel3 = 0x0000FF; // red, in the suite's colour order
    ConexionPrincipal().gUsuario = QStringLiteral("ANA");
    conVentana([](QDialog* w) {
        QTreeWidget* l = lista(w);
        QCOMPARE(l->topLevelItemCount(), 3);
        QTreeWidgetItem* leche = l->findItems(QStringLiteral("LECHE ENTERA 1 L"), Qt::MatchExactly).value(0);
        QVERIFY(leche);
        // The LECHE row is drawn in bold red in its code column.
        QCOMPARE(leche->foreground(1).color(), QColor(255, 0, 0));
        QVERIFY(leche->font(1).bold());
        l->setCurrentItem(leche);
        l->setFocus();
        QTest::keyClick(l, Qt::Key_F12);
    });
    QStringList devueltos;
    QString campo;
    QString where;
    motor_->ConsultaSearch(
        QStringLiteral("SELECT DESCRIPCION, IDARTICULO, PUNTOPEDIDO, Stock FROM V_MA_ARTICULOS "
                       "WHERE SUSPENDIDO = 0 ORDER BY DESCRIPCION"),
        devueltos, QString(), campo, where);
    QCOMPARE(operador.mostrados.size(), 1);
    QCOMPARE(
        operador.mostrados[0].texto,
        QStringLiteral("Desea informar el articulo 1002 LECHE ENTERA 1 L\r\ncomo un faltante de stock?"));
    QCOMPARE(operador.mostrados[0].titulo, QStringLiteral("Atención!"));
    QSqlQuery q(c.Base());
    QVERIFY(q.exec(QStringLiteral("SELECT IdArticulo, Usuario FROM V_MV_FALTANTES")));
    QVERIFY(q.next());
    // The stored IdArticulo is right-aligned with leading spaces, together with the session user.
    QCOMPARE(q.value(0).toString(), QStringLiteral("                     1002"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("ANA"));
}

// "N&uevo" starts the maintenance program of the source through MenuExes.
void TstConsultaVentanas::listaNuevo() {
    OperadorGuion operador;
    // The answer to the first of the two messages shown by CmdNuevo.
    operador.respuestas << Msg::Ignore;
    conVentana([](QDialog* w) { QTest::mouseClick(boton(w, "CmdNuevo"), Qt::LeftButton); });
    QStringList devueltos;
    QString campo;
    QString where;
    motor_->ConsultaSearch(QStringLiteral("V_TA_VENDEDORES"), devueltos, QString(), campo, where);
    // The first message names the source and the second says the option is not available.
    QCOMPARE(operador.mostrados.size(), 2);
    QVERIFY(operador.mostrados[0].texto.contains(QStringLiteral("V_TA_VENDEDORES")));
    QVERIFY(operador.mostrados[1].texto.startsWith(QStringLiteral("Opcion no Implementada!")));
}

void TstConsultaVentanas::opciones() {
    OperadorGuion operador;
    conVentana([](QDialog* w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Formas de pago"));
        // A plain option menu hides CmdNueva and stretches its single box across the whole list.
        QVERIFY(!boton(w, "CmdNueva")->isVisible());
        QTreeWidget* l = lista(w);
        QCOMPARE(l->headerItem()->text(0), QStringLiteral("Formas de pago"));
        QCOMPARE(cajas(w)[0]->width(), l->width());
        // Typing "tar" finds Tarjeta, and Enter makes MenuOpciones return that text.
        QTest::keyClicks(cajas(w)[0]->lineEdit(), QStringLiteral("tar"));
        l->setFocus();
        QTest::keyClick(l, Qt::Key_Return);
    });
    QCOMPARE(motor_->MenuOpciones(
                 QStringLiteral("Formas de pago"),
                 {QStringLiteral("Efectivo"), QStringLiteral("Tarjeta"), QStringLiteral("Cheque")}),
             QStringLiteral("Tarjeta"));

    conVentana([](QDialog* w) {
        QTreeWidget* l = lista(w);
        QCOMPARE(l->topLevelItem(0)->checkState(0), Qt::Checked);
        l->setCurrentItem(l->topLevelItem(2));
        l->setFocus();
        QTest::keyClick(l, Qt::Key_Space);
        QTest::mouseClick(boton(w, "CmdAceptar"), Qt::LeftButton);
    });
    // Each option's leading 1 or 0 sets its starting mark and is stripped from the caption. Ventas
    // starts checked and Space checks Stock, so Valores holds Ventas and Stock.
    motor_->CheckOpciones(QStringLiteral("Listados"), {},
                          {QStringLiteral("1Ventas"), QStringLiteral("0Compras"), QStringLiteral("0Stock")});
    QCOMPARE(motor_->Valores, (QVariantList{QStringLiteral("Ventas"), QStringLiteral("Stock")}));
}

// The family tree: type to find a node, accept to look its code up again.
void TstConsultaVentanas::arbolElegir() {
    OperadorGuion operador;
    motor_->CampoDevuelto = QStringLiteral("IDFAMILIA");
    conVentana([](QDialog* w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Consulta..."));
        QTreeWidget* t = arbol(w);
        QCOMPARE(t->topLevelItemCount(), 1);
        QTreeWidgetItem* raiz = t->topLevelItem(0);
        // The tree's root carries the window title, and the family nodes hang below it.
        QCOMPARE(raiz->text(0), QStringLiteral("Consulta..."));
        QVERIFY(raiz->isExpanded());
        QCOMPARE(raiz->childCount(), 2);
        QCOMPARE(raiz->child(0)->child(0)->text(0), QStringLiteral("0101 - BEBIDAS"));
        auto* caja = w->findChild<QComboBox*>(QStringLiteral("CmbSearch"));
        caja->setFocus();
        QTest::keyClicks(caja->lineEdit(), QStringLiteral("gas"));
        QCOMPARE(actual(t), QStringLiteral("010101 - GASEOSAS"));
        captura(w, "consulta_arbol_familias.png");
        // Down from the search box moves focus into the tree.
        QTest::keyClick(caja->lineEdit(), Qt::Key_Down);
        QVERIFY(t->hasFocus());
        QTest::mouseClick(boton(w, "CmdAceptar"), Qt::LeftButton);
    });
    QStringList devueltos;
    QString campo;
    QString where;
    // The trailing true makes the engine open the tree window instead of the list.
    motor_->ConsultaSearch(
        QStringLiteral("SELECT IdFamilia, Descripcion FROM V_TA_FAMILIAS ORDER BY IdFamilia"), devueltos,
        QString(), campo, where, QString(), true);
    QCOMPARE(motor_->ValorDevuelto, QVariant(QStringLiteral("010101")));
    QVERIFY(operador.mostrados.isEmpty());
}

// Checking a node checks its branch; accepting returns every checked code.
void TstConsultaVentanas::arbolMarcar() {
    OperadorGuion operador;
    motor_->CampoDevuelto = QStringLiteral("IDFAMILIA");
    motor_->Checks = true;
    conVentana([](QDialog* w) {
        QTreeWidget* t = arbol(w);
        QTreeWidgetItem* almacen = t->topLevelItem(0)->child(0);
        t->setCurrentItem(almacen);
        t->setFocus();
        // Space on a branch checks its whole subtree, down to the grandchild; the sibling branch
        // stays unchecked.
        QTest::keyClick(t, Qt::Key_Space);
        QCOMPARE(almacen->child(0)->child(0)->checkState(0), Qt::Checked);
        QCOMPARE(t->topLevelItem(0)->child(1)->checkState(0), Qt::Unchecked);
        QTest::mouseClick(boton(w, "CmdAceptar"), Qt::LeftButton);
    });
    QStringList devueltos;
    QString campo;
    QString where;
    motor_->ConsultaSearch(
        QStringLiteral("SELECT IdFamilia, Descripcion FROM V_TA_FAMILIAS ORDER BY IdFamilia"), devueltos,
        QString(), campo, where, QString(), true);
    // Valores lists every checked code in tree order: the branch, its descendants, and the code
    // 0102.
    QCOMPARE(motor_->Valores, (QVariantList{"01", "0101", "010101", "0102"}));
}

// F5 in the tree asks the server for the descriptions; cancelling returns nothing.
void TstConsultaVentanas::arbolNuevaBusqueda() {
    OperadorGuion operador;
    motor_->CampoDevuelto = QStringLiteral("CODIGO");
    motor_->ValorDevuelto = QStringLiteral("anterior");
    conVentana([](QDialog* w) {
        QTreeWidget* t = arbol(w);
        auto* caja = w->findChild<QComboBox*>(QStringLiteral("CmbSearch"));
        caja->setFocus();
        QTest::keyClicks(caja->lineEdit(), QStringLiteral("VENTAS"));
        // F5 filters the tree on the server by description, leaving one branch.
        QTest::keyClick(caja->lineEdit(), Qt::Key_F5);
        QCOMPARE(t->topLevelItem(0)->childCount(), 1);
        QCOMPARE(t->topLevelItem(0)->child(0)->text(0), QStringLiteral("0201 - VENTAS SALON"));
        // CmdNueva restores both branches.
        QTest::mouseClick(boton(w, "CmdNueva"), Qt::LeftButton);
        QCOMPARE(t->topLevelItem(0)->childCount(), 2);
        // Esc cancels, so nothing is returned and the planted previous value is cleared.
        QTest::keyClick(t, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    });
    QStringList devueltos;
    QString campo;
    QString where;
    motor_->ConsultaSearch(QStringLiteral("SELECT CODIGO, Descripcion FROM TA_CCOSTO ORDER BY CODIGO"),
                           devueltos, QString(), campo, where, QString(), true);
    QCOMPARE(motor_->ValorDevuelto, QVariant(QString()));
    QVERIFY(motor_->Valores.isEmpty());
}

QTEST_MAIN(TstConsultaVentanas)
#include "tst_consulta_ventanas.moc"
