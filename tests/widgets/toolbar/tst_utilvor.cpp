// The command toolbar: its eight buttons, the keys the host forwards, the flags the
// bar applies at its update pass, what pressing "Nuevo", "Grabar" and "Cerrar" does
// to "Borrar", the button strip of each style, Theme and the stored design.

#include "CarpetasPrueba.h"
#include "Esperas.h"
#include "Sesion.h"
#include "UtilVor.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A record window as the edit window uses the toolbar: it forwards every key
// press to KeyAnalisis and notes the words the toolbar raises.
class Anfitrion : public QWidget {
public:
    // Lays the toolbar out above a line edit with no margins, so key presses that no child takes
    // reach this host. The Click handler notes two things for each press: the word, and
    // BorrarEnabled as it stands while the handler runs.
    Anfitrion() {
        auto* caja = new QVBoxLayout(this);
        caja->setContentsMargins(0, 0, 0, 0);
        UtilVor1 = new UtilVor;
        UtilVor1->setObjectName(QStringLiteral("UtilVor1"));
        caja->addWidget(UtilVor1);
        caja->addWidget(caja_ = new QLineEdit);
        caja->addStretch();
        // The lambda runs inside the toolbar's Click emission, so whatever it reads from UtilVor1
        // is the state the toolbar had when it raised the word.
        QObject::connect(UtilVor1, &UtilVor::Click, this, [this](AccionBarra Boton) {
            palabras << PalabraDeAccion(Boton);
            // Kept parallel to palabras, one entry per Click, so nuevoYBorrar can check that the
            // Borrar flag was already changed before Click was emitted.
            borrarAlRecibir << UtilVor1->BorrarEnabled();
            // alRecibir is an empty std::function unless a test assigns one, and the check skips
            // the call in that case.
            if (alRecibir) alRecibir(PalabraDeAccion(Boton));
        });
        resize(900, 120);
    }
    // Created in the constructor; it becomes a child of this widget once it is added to the
    // layout, so it is destroyed with the host.
    UtilVor* UtilVor1;
    // Words in the order Click raised them, e.g. {"NUEVO"} after one press of Nuevo.
    QStringList palabras;
    QList<bool> borrarAlRecibir;
    std::function<void(const QString&)> alRecibir;
    QLineEdit* caja() const { return caja_; }

protected:
    // Turns the event into the 16-bit code KeyAnalisis takes and hands it over. KeyAnalisis alone
    // decides whether a word is raised. The base handler is not called, so the event goes no
    // further.
    void keyPressEvent(QKeyEvent* evento) override {
        qint16 KeyCode = UtilVor::CodigoTecla(evento);
        UtilVor1->KeyAnalisis(KeyCode);
    }

private:
    QLineEdit* caja_;
};

// The words of the actions a toolbar raises.
QStringList* anotarClicks(UtilVor& u) {
    // The list lives on the heap and belongs to no one. The Click connection uses u as its
    // context, so it ends when u is destroyed. The list must not be read after the toolbar is
    // gone.
    auto* palabras = new QStringList;
    QObject::connect(&u, &UtilVor::Click, &u,
                     [palabras](AccionBarra Boton) { *palabras << PalabraDeAccion(Boton); });
    // Frees the list when the toolbar is destroyed. Callers must therefore not keep the returned
    // pointer past the toolbar's lifetime.
    QObject::connect(&u, &QObject::destroyed, [palabras] { delete palabras; });
    return palabras;
}

// Truncate replaces anything an earlier write left at the path. If QVERIFY fails it returns only
// from this helper, but the failure is still recorded for the running test.
void escribir(const QString& ruta, const QByteArray& contenido) {
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(contenido);
}

// widgetForAction returns the QToolButton the bar made for the action. The cast yields null if the
// action is not in the bar.
QToolButton* botonDe(UtilVor& u, int id) {
    return qobject_cast<QToolButton*>(u.Barra()->widgetForAction(u.Boton(id)));
}

// Renders the icon at 32×32 and samples pixel (16, 16). For an icon cut from a single-colour
// square, that pixel is the square's colour.
QColor centroDe(const QIcon& icono) {
    const QImage img = icono.pixmap(QSize(32, 32)).toImage();
    return img.pixelColor(img.width() / 2, img.height() / 2);
}

} // namespace

// Each test gets an empty temporary program folder, and USER is set to "jperez" so the toolbar
// reads the [JPEREZStyles] section of VLMENU.INI.
class TstUtilVor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void botones_data();
    void botones();
    void teclas_data();
    void teclas();
    void pasadaDeActualizacion_data();
    void pasadaDeActualizacion();
    void conTituloEnLaPasada();
    void botonDeshabilitadoNoAvisa();
    void nuevoYBorrar_data();
    void nuevoYBorrar();
    void tiraDelEstilo_data();
    void tiraDelEstilo();
    void tiraDeLaCarpetaDelPrograma();
    void actualizarBotones();
    void theme_data();
    void theme();
    void disenoGuardado();
    void disenoSinValores();
    void acomodo_data();
    void acomodo();
    void capturas_data();
    void capturas();

private:
    void fijarEstilo(const QByteArray& valor);

    // Emptied before every test and used as the session's program folder.
    QTemporaryDir carpeta_;
    // The program folder from before the tests, put back in cleanupTestCase.
    QString carpetaAnterior_;
    // The USER value from before the tests, restored when they finish.
    QByteArray usuarioAnterior_;
    QTemporaryDir usuario_; // HOME and the XDG folders
};

// Saves the session folder and USER before changing them so cleanupTestCase can restore both. The
// user name "jperez" is why style sections are written as [JPEREZStyles].
void TstUtilVor::initTestCase() {
    QVERIFY(carpeta_.isValid());
    carpetaAnterior_ = SesionActual().CarpetaPrograma;
    usuarioAnterior_ = qgetenv("USER");
    qputenv("USER", "jperez");
    AislarCarpetas(usuario_.path());
}

// Removing and recreating the folder keeps a VLMENU.INI or .bmp strip from one test out of the
// next. The trailing slash makes the folder plus "RAD2021V.bmp" equal
// carpeta_.filePath("RAD2021V.bmp"), which tiraDeLaCarpetaDelPrograma compares against.
void TstUtilVor::init() {
    QDir(carpeta_.path()).removeRecursively();
    QDir().mkpath(carpeta_.path());
    SesionActual().CarpetaPrograma = carpeta_.path() + QStringLiteral("/");
}

// Puts back the program folder and USER saved in initTestCase.
void TstUtilVor::cleanupTestCase() {
    SesionActual().CarpetaPrograma = carpetaAnterior_;
    qputenv("USER", usuarioAnterior_);
}

// A null array, as in the "sin VLMENU.INI" row, writes no file at all. An empty but non-null array
// would still create an empty VLMENU.INI.
void TstUtilVor::fijarEstilo(const QByteArray& ini) {
    if (!ini.isNull()) escribir(carpeta_.filePath(QStringLiteral("VLMENU.INI")), ini);
}

// ---------------------------------------------------------------- buttons

void TstUtilVor::botones_data() {
    // posicion is the place in the bar and id is the number in the action's data. They differ from
    // Cancelar on: Grabar has id 4 but sits sixth. Captions keep their leading spaces. Cancelar
    // and Cerrar share Esc.
    QTest::addColumn<int>("posicion");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("atajo");
    QTest::newRow("Nuevo") << 0 << 1 << "Nuevo"
                           << "F3";
    QTest::newRow("Borrar") << 1 << 2 << "Borrar"
                            << "F10";
    QTest::newRow("Reporte") << 2 << 3 << " Reporte"
                             << "F4";
    QTest::newRow("Consultar") << 3 << 6 << " Consultar"
                               << "F5";
    QTest::newRow("Planilla") << 4 << 7 << "  Planilla"
                              << "F6";
    QTest::newRow("Cancelar") << 5 << 8 << "Cancelar"
                              << "Esc";
    QTest::newRow("Grabar") << 6 << 4 << "Grabar"
                            << "F2";
    QTest::newRow("Cerrar") << 7 << 5 << "   Cerrar"
                            << "Esc";
}

void TstUtilVor::botones() {
    QFETCH(int, posicion);
    QFETCH(int, id);
    QFETCH(QString, caption);
    QFETCH(QString, atajo);

    UtilVor u;
    // The QToolBar inside the control is named "Standard".
    QCOMPARE(u.Barra()->objectName(), QStringLiteral("Standard"));
    const QList<QAction*> enBarra = u.Barra()->actions();
    // Botones() must list the same eight actions in the same order as the bar, so a position
    // indexes both.
    QCOMPARE(enBarra.size(), 8);
    QCOMPARE(u.Botones(), enBarra);
    QAction* a = enBarra.at(posicion);
    // The action's data holds its id, and Boton(id) finds the action by that id.
    QCOMPARE(a->data().toInt(), id);
    QCOMPARE(u.Boton(id), a);
    QCOMPARE(a->text(), caption);
    // e.g. the Nuevo tooltip must end in "(F3)", and the Cerrar tooltip in "(Esc)".
    QVERIFY(a->toolTip().endsWith(QStringLiteral("(%1)").arg(atajo)));
    // the buttons never take the focus from the window's boxes
    QCOMPARE(botonDe(u, id)->focusPolicy(), Qt::NoFocus);

    // pressing it raises its word, trimmed and in capitals
    const QStringList* clicks = anotarClicks(u);
    // trigger() emits synchronously in this thread, so the word is already in the list on the next
    // line; " Reporte" arrives as "REPORTE".
    a->trigger();
    QCOMPARE(*clicks, QStringList{caption.trimmed().toUpper()});
}

// ---------------------------------------------------------------- keys

void TstUtilVor::teclas_data() {
    // Each row gives a key, the flags switched off beforehand and the single word expected, if
    // any.
    QTest::addColumn<int>("tecla");
    QTest::addColumn<QStringList>("apagados"); // enabled flags set False
    QTest::addColumn<QStringList>("ocultos");  // visible flags set False
    QTest::addColumn<QString>("palabra");      // empty: nothing raised

    const QStringList nada;
    QTest::newRow("F3 nuevo") << int(Qt::Key_F3) << nada << nada << "NUEVO";
    QTest::newRow("F10 borrar") << int(Qt::Key_F10) << nada << nada << "BORRAR";
    QTest::newRow("F4 reporte") << int(Qt::Key_F4) << nada << nada << "REPORTE";
    QTest::newRow("F5 consultar") << int(Qt::Key_F5) << nada << nada << "CONSULTAR";
    QTest::newRow("F6 planilla") << int(Qt::Key_F6) << nada << nada << "PLANILLA";
    QTest::newRow("F2 grabar") << int(Qt::Key_F2) << nada << nada << "GRABAR";
    QTest::newRow("Esc cancela") << int(Qt::Key_Escape) << nada << nada << "CANCELAR";
    // With Cancelar disabled, Esc falls through to Cerrar. With both disabled, as in the next row,
    // Esc raises nothing.
    QTest::newRow("Esc cierra sin Cancelar")
        << int(Qt::Key_Escape) << QStringList{"CancelarEnabled"} << nada << "CERRAR";
    QTest::newRow("Esc sin Cancelar ni Cerrar")
        << int(Qt::Key_Escape) << QStringList{"CancelarEnabled", "CerrarEnabled"} << nada << "";
    // Only the enabled flags gate a key. Hiding Cancelar still lets Esc raise CANCELAR, and hiding
    // Consultar still lets F5 raise CONSULTAR.
    QTest::newRow("Esc con Cancelar oculto")
        << int(Qt::Key_Escape) << nada << QStringList{"CancelarVisible"} << "CANCELAR";
    QTest::newRow("F2 sin Grabar, visible") << int(Qt::Key_F2) << QStringList{"GrabarEnabled"} << nada << "";
    QTest::newRow("F3 sin Nuevo") << int(Qt::Key_F3) << QStringList{"NuevoEnabled"} << nada << "";
    QTest::newRow("F10 sin Borrar") << int(Qt::Key_F10) << QStringList{"BorrarEnabled"} << nada << "";
    QTest::newRow("F4 sin Reporte") << int(Qt::Key_F4) << QStringList{"ReporteEnabled"} << nada << "";
    QTest::newRow("F5 sin Consulta") << int(Qt::Key_F5) << QStringList{"ConsultaEnabled"} << nada << "";
    QTest::newRow("F6 sin Planilla") << int(Qt::Key_F6) << QStringList{"PlanillaEnabled"} << nada << "";
    // The property name really begins with a lower-case c, unlike the other visible flags.
    QTest::newRow("F5 con Consultar oculto")
        << int(Qt::Key_F5) << nada << QStringList{"consultarVisible"} << "CONSULTAR";
    // Disabling one button does not affect the other keys: F2 still raises GRABAR.
    QTest::newRow("F2 sin Cancelar") << int(Qt::Key_F2) << QStringList{"CancelarEnabled"} << nada << "GRABAR";
    // Keys without a mapped button, such as F1, F7, F11, Return and N, raise nothing.
    QTest::newRow("F1 nada") << int(Qt::Key_F1) << nada << nada << "";
    QTest::newRow("F7 nada") << int(Qt::Key_F7) << nada << nada << "";
    QTest::newRow("F11 nada") << int(Qt::Key_F11) << nada << nada << "";
    QTest::newRow("Enter nada") << int(Qt::Key_Return) << nada << nada << "";
    QTest::newRow("letra nada") << int(Qt::Key_N) << nada << nada << "";
}

void TstUtilVor::teclas() {
    QFETCH(int, tecla);
    QFETCH(QStringList, apagados);
    QFETCH(QStringList, ocultos);
    QFETCH(QString, palabra);

    // The host must be shown and exposed so that QTest::keyClick reaches its keyPressEvent.
    Anfitrion v;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    // setProperty returns true only for a declared Q_PROPERTY. A misspelt flag name would become a
    // dynamic property and return false, so the check catches it.
    for (const QString& p : apagados)
        QVERIFY(v.UtilVor1->setProperty(p.toLatin1(), false));
    for (const QString& p : ocultos)
        QVERIFY(v.UtilVor1->setProperty(p.toLatin1(), false));
    // the flags gate the keys at once, before the bar's next update pass
    QTest::keyClick(&v, Qt::Key(tecla));
    // An empty palabra means the key must raise nothing at all.
    QCOMPARE(v.palabras, palabra.isEmpty() ? QStringList() : QStringList{palabra});
    // a shortcut is not a button press: "Nuevo" by F3 leaves "Borrar" alone
    QCOMPARE(v.UtilVor1->BorrarEnabled(), !apagados.contains(QStringLiteral("BorrarEnabled")));
}

// ---------------------------------------------------------------- update pass

void TstUtilVor::pasadaDeActualizacion_data() {
    // Sixteen rows, one enabled flag and one visible flag per button, named after the property.
    // The three arrays are parallel and follow the bar order set out in botones_data.
    QTest::addColumn<QString>("propiedad");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("esVisibilidad");
    const char* habilitar[] = {"NuevoEnabled",    "BorrarEnabled",   "ReporteEnabled", "ConsultaEnabled",
                               "PlanillaEnabled", "CancelarEnabled", "GrabarEnabled",  "CerrarEnabled"};
    const char* mostrar[] = {"NuevoVisible",    "BorrarVisible",   "ReporteVisible", "consultarVisible",
                             "PlanillaVisible", "CancelarVisible", "GrabarVisible",  "CerrarVisible"};
    const int ids[] = {1, 2, 3, 6, 7, 8, 4, 5};
    for (int i = 0; i < 8; ++i) {
        QTest::newRow(habilitar[i]) << QString::fromLatin1(habilitar[i]) << ids[i] << false;
        QTest::newRow(mostrar[i]) << QString::fromLatin1(mostrar[i]) << ids[i] << true;
    }
}

void TstUtilVor::pasadaDeActualizacion() {
    QFETCH(QString, propiedad);
    QFETCH(int, id);
    QFETCH(bool, esVisibilidad);

    Anfitrion v;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    UtilVor& u = *v.UtilVor1;
    // PropiedadCambiada carries the property's name as its first argument.
    QSignalSpy cambios(&u, &UtilVor::PropiedadCambiada);

    // A setter emits exactly one notification with its own name, and the getter returns the new
    // value at once, even though the bar has not changed yet.
    QVERIFY(u.setProperty(propiedad.toLatin1(), false));
    QCOMPARE(u.property(propiedad.toLatin1()).toBool(), false);
    QCOMPARE(cambios.size(), 1);
    QCOMPARE(cambios.at(0).at(0).toString(), propiedad);
    // the bar still shows the old state until its update pass
    QVERIFY(u.Boton(id)->isEnabled() && u.Boton(id)->isVisible());

    // Picks the state the flag governs: visibility for a *Visible row, enabled state for an
    // *Enabled row.
    const auto aplicado = [&](QAction* a) { return esVisibilidad ? a->isVisible() : a->isEnabled(); };
    // Checked with the ESPERAR_ form rather than QVERIFY, because the action only follows the flag
    // once the bar has run its update pass.
    ESPERAR_VERIFY(!aplicado(u.Boton(id)));
    // Only the action for the changed flag may differ. Every other action stays enabled and
    // visible.
    for (QAction* otro : u.Botones())
        if (otro != u.Boton(id)) QVERIFY2(otro->isEnabled() && otro->isVisible(), qPrintable(otro->text()));
    // the bar lays its buttons out again on its own time
    if (esVisibilidad)
        ESPERAR_VERIFY(!botonDe(u, id)->isVisible());
    else
        ESPERAR_VERIFY(!botonDe(u, id)->isEnabled());

    // and back on
    QVERIFY(u.setProperty(propiedad.toLatin1(), true));
    // Setting the flag back to true must restore the action at the next pass.
    ESPERAR_VERIFY(aplicado(u.Boton(id)));
}

void TstUtilVor::conTituloEnLaPasada() {
    UtilVor u;
    u.show();
    // A new toolbar shows captions beside the icons. ConTitulo false switches it to icons only,
    // again at the pass rather than inside the setter.
    QCOMPARE(u.Barra()->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    u.setConTitulo(false);
    ESPERAR_COMPARE(u.Barra()->toolButtonStyle(), Qt::ToolButtonIconOnly);
    u.setConTitulo(true);
    ESPERAR_COMPARE(u.Barra()->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
}

void TstUtilVor::botonDeshabilitadoNoAvisa() {
    Anfitrion v;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    v.UtilVor1->setGrabarEnabled(false);
    // Waits until the button widget itself is disabled, so the click below lands on a disabled
    // button.
    ESPERAR_VERIFY(!botonDe(*v.UtilVor1, 4)->isEnabled());
    // A disabled QToolButton ignores the mouse, so no Click reaches the host.
    QTest::mouseClick(botonDe(*v.UtilVor1, 4), Qt::LeftButton);
    QVERIFY(v.palabras.isEmpty());
    // a click on a button leaves the focus where it was
    v.caja()->setFocus();
    QTest::mouseClick(botonDe(*v.UtilVor1, 1), Qt::LeftButton);
    QCOMPARE(v.palabras, QStringList{QStringLiteral("NUEVO")});
    // The buttons use Qt::NoFocus, so the line edit keeps the focus after a click.
    QCOMPARE(QApplication::focusWidget(), v.caja());
}

// ---------------------------------------------------------------- Nuevo and Borrar

void TstUtilVor::nuevoYBorrar_data() {
    // Rows that expect a change start from the opposite state: Nuevo starts with Borrar on, Grabar
    // and Cerrar start with it off. The other rows show that Cancelar, Reporte, Planilla and
    // Borrar leave the flag as it was.
    QTest::addColumn<bool>("borrarAntes");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("palabra");
    QTest::addColumn<bool>("borrarDespues");
    QTest::newRow("Nuevo apaga Borrar") << true << 1 << "NUEVO" << false;
    QTest::newRow("Grabar enciende Borrar") << false << 4 << "GRABAR" << true;
    QTest::newRow("Cerrar enciende Borrar") << false << 5 << "CERRAR" << true;
    QTest::newRow("Cancelar lo deja apagado") << false << 8 << "CANCELAR" << false;
    QTest::newRow("Reporte lo deja encendido") << true << 3 << "REPORTE" << true;
    QTest::newRow("Planilla lo deja apagado") << false << 7 << "PLANILLA" << false;
    QTest::newRow("Borrar no se apaga a sí mismo") << true << 2 << "BORRAR" << true;
}

void TstUtilVor::nuevoYBorrar() {
    QFETCH(bool, borrarAntes);
    QFETCH(int, id);
    QFETCH(QString, palabra);
    QFETCH(bool, borrarDespues);

    Anfitrion v;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    v.UtilVor1->setBorrarEnabled(borrarAntes);
    // A real mouse click on the button widget, which needs the exposed window, unlike the
    // trigger() calls elsewhere.
    QTest::mouseClick(botonDe(*v.UtilVor1, id), Qt::LeftButton);
    QCOMPARE(v.palabras, QStringList{palabra});
    // the host already sees the changed flag when its handler runs
    QCOMPARE(v.borrarAlRecibir, QList<bool>{borrarDespues});
    // The flag changes as soon as the click is handled, but the Borrar action (id 2) only follows
    // at the next pass.
    QCOMPARE(v.UtilVor1->BorrarEnabled(), borrarDespues);
    ESPERAR_COMPARE(v.UtilVor1->Boton(2)->isEnabled(), borrarDespues);
}

// ---------------------------------------------------------------- style strips

void TstUtilVor::tiraDelEstilo_data() {
    // Styles in [JPEREZStyles] picks the strip: 1, or no file, section or key, gives RAD2021B; 2
    // gives M, 3 gives V and 4 gives i. Any other value, including 0, -1, "abc" or empty, gives
    // plain RAD2021.
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("tira");
    const QString b = QStringLiteral("RAD2021B"), otra = QStringLiteral("RAD2021");
    QTest::newRow("sin VLMENU.INI") << QByteArray() << b;
    QTest::newRow("usuario sin Styles") << QByteArray("[JPEREZStyles]\r\nOtra=3\r\n") << b;
    QTest::newRow("sección de otro usuario") << QByteArray("[MGOMEZStyles]\r\nStyles=3\r\n") << b;
    QTest::newRow("1") << QByteArray("[JPEREZStyles]\r\nStyles=1\r\n") << b;
    QTest::newRow("2") << QByteArray("[JPEREZStyles]\r\nStyles=2\r\n") << QStringLiteral("RAD2021M");
    QTest::newRow("3") << QByteArray("[JPEREZStyles]\r\nStyles=3\r\n") << QStringLiteral("RAD2021V");
    QTest::newRow("4") << QByteArray("[JPEREZStyles]\r\nStyles=4\r\n") << QStringLiteral("RAD2021i");
    QTest::newRow("5") << QByteArray("[JPEREZStyles]\r\nStyles=5\r\n") << otra;
    QTest::newRow("0") << QByteArray("[JPEREZStyles]\r\nStyles=0\r\n") << otra;
    QTest::newRow("-1") << QByteArray("[JPEREZStyles]\r\nStyles=-1\r\n") << otra;
    QTest::newRow("abc") << QByteArray("[JPEREZStyles]\r\nStyles=abc\r\n") << otra;
    QTest::newRow("vacío") << QByteArray("[JPEREZStyles]\r\nStyles=\r\n") << otra;
}

void TstUtilVor::tiraDelEstilo() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, tira);
    fijarEstilo(ini);

    UtilVor u;
    // Without a strip in the program folder, Bitmap names the built-in resource, e.g.
    // ":/UtilVor/RAD2021M.png" for style 2.
    QCOMPARE(u.Bitmap(), QStringLiteral(":/UtilVor/%1.png").arg(tira));
    // each button shows its own picture of the strip
    QImage esperada(u.Bitmap());
    QVERIFY(!esperada.isNull());
    // The strip holds eight square pictures side by side, so its width is eight times its height.
    const int lado = esperada.width() / 8;
    QCOMPARE(lado, esperada.height());
    QList<QImage> vistas;
    for (int i = 0; i < 8; ++i) {
        QAction* a = u.Botones().at(i);
        QVERIFY2(!a->icon().isNull(), qPrintable(a->text()));
        // Compared premultiplied, the form a pixmap keeps: turning it back into straight alpha
        // rounds differently on each processor's SIMD path.
        const QImage vista = a->icon()
                                 .pixmap(QSize(lado, lado))
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // The i-th square goes to the i-th action in bar order, so Grabar (id 4) shows square 6.
        QCOMPARE(vista,
                 esperada.copy(i * lado, 0, lado, lado).convertToFormat(QImage::Format_ARGB32_Premultiplied));
        // No two buttons may show the same picture.
        QVERIFY2(!vistas.contains(vista), qPrintable(a->text()));
        vistas << vista;
    }
}

// A strip in the program folder wins over the built-in copy: eight squares of colours.
void TstUtilVor::tiraDeLaCarpetaDelPrograma() {
    // Style 3 names the strip RAD2021V. A .bmp of that name in the program folder is taken instead
    // of ":/UtilVor/RAD2021V.png".
    fijarEstilo("[JPEREZStyles]\r\nStyles=3\r\n");
    const QList<QColor> colores{Qt::red,  Qt::green,   Qt::blue,  Qt::yellow,
                                Qt::cyan, Qt::magenta, Qt::black, Qt::gray};
    // Eight 16-pixel squares, 128 by 16 pixels in all.
    QImage tira(16 * 8, 16, QImage::Format_RGB32);
    QPainter p(&tira);
    for (int i = 0; i < 8; ++i)
        p.fillRect(i * 16, 0, 16, 16, colores.at(i));
    // The painter must end before the image is saved, or the save could miss painting still in
    // progress.
    p.end();
    QVERIFY(tira.save(carpeta_.filePath(QStringLiteral("RAD2021V.bmp")), "BMP"));

    UtilVor u;
    QCOMPARE(u.Bitmap(), carpeta_.filePath(QStringLiteral("RAD2021V.bmp")));
    // images in bar order: ids 1, 2, 3, 6, 7, 8, 4, 5
    const int ids[] = {1, 2, 3, 6, 7, 8, 4, 5};
    // e.g. i = 6 is Grabar, id 4, whose icon centre must be black.
    for (int i = 0; i < 8; ++i)
        QCOMPARE(centroDe(u.Boton(ids[i])->icon()), colores.at(i));
}

// ActualizarBotones builds the bar again: flags back to True, the style read again.
void TstUtilVor::actualizarBotones() {
    // No VLMENU.INI exists yet, so the toolbar starts with style 1's strip.
    UtilVor u;
    QCOMPARE(u.Bitmap(), QStringLiteral(":/UtilVor/RAD2021B.png"));
    u.setNuevoEnabled(false);
    u.setCerrarVisible(false);
    u.setConTitulo(false);
    u.setEnabledGuardado(false);
    // Written after construction, so only the rebuild below can pick up style 4.
    fijarEstilo("[JPEREZStyles]\r\nStyles=4\r\n");
    // The spy is created after the flag changes, so it counts only the rebuild's notifications.
    QSignalSpy cambios(&u, &UtilVor::PropiedadCambiada);

    u.ActualizarBotones();
    QCOMPARE(u.Bitmap(), QStringLiteral(":/UtilVor/RAD2021i.png"));
    // ActualizarBotones resets the visible flags, ConTitulo and Enabled too, not only the enabled
    // flags.
    QVERIFY(u.NuevoEnabled() && u.CerrarVisible() && u.ConTitulo() && u.Enabled());
    QCOMPARE(u.Botones().size(), 8);
    QCOMPARE(u.Barra()->actions().size(), 8);
    // the eight enabled flags go through their setters
    QStringList nombres;
    for (const auto& c : cambios)
        nombres << c.at(0).toString();
    // Only the eight enabled flags are reported, in bar order. The visible flags and ConTitulo are
    // reset without notifying.
    QCOMPARE(nombres, (QStringList{"NuevoEnabled", "BorrarEnabled", "ReporteEnabled", "ConsultaEnabled",
                                   "PlanillaEnabled", "CancelarEnabled", "GrabarEnabled", "CerrarEnabled"}));
    // the new bar raises Click just once per press
    const QStringList* clicks = anotarClicks(u);
    // A single GRABAR shows that rebuilding does not leave a second Click connection behind.
    u.Boton(4)->trigger();
    QCOMPARE(*clicks, QStringList{QStringLiteral("GRABAR")});
}

// ---------------------------------------------------------------- Theme and the stored design

void TstUtilVor::theme_data() {
    // Only 0, 1 and 2 are kept. Any other value, up to the 16-bit limits 32767 and -32768, reads
    // back as 0.
    QTest::addColumn<int>("valor");
    QTest::addColumn<int>("leido");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("2") << 2 << 2;
    QTest::newRow("3") << 3 << 0;
    QTest::newRow("5") << 5 << 0;
    QTest::newRow("-1") << -1 << 0;
    QTest::newRow("32767") << 32767 << 0;
    QTest::newRow("-32768") << -32768 << 0;
}

void TstUtilVor::theme() {
    QFETCH(int, valor);
    QFETCH(int, leido);
    UtilVor u;
    // Starting from 1 means every row, including the ones that read back 0, passes through the
    // setter from a known value.
    u.setTheme(1);
    QSignalSpy cambios(&u, &UtilVor::PropiedadCambiada);
    u.setTheme(valor);
    QCOMPARE(int(u.Theme()), leido);
    // One notification for every call, even when the value is out of range or the same as before,
    // e.g. setting 1 over 1.
    QCOMPARE(cambios.size(), 1);
    QCOMPARE(cambios.at(0).at(0).toString(), QStringLiteral("Theme"));
}

void TstUtilVor::disenoGuardado() {
    const QString ruta = carpeta_.filePath(QStringLiteral("diseno.ini"));
    {
        UtilVor u;
        u.setConTitulo(false);
        u.setEnabledGuardado(false);
        u.setBorrarEnabled(false);
        u.setCancelarEnabled(false);
        u.setconsultarVisible(false);
        u.setCerrarVisible(false);
        u.setTheme(2);
        QSettings bolsa(ruta, QSettings::IniFormat);
        u.WriteProperties(bolsa);
    }
    QSettings bolsa(ruta, QSettings::IniFormat);
    // Sorted, so that only the set of keys is compared and not the order in which they were
    // written.
    QStringList claves = bolsa.allKeys();
    claves.sort();
    QStringList esperadas{"ConTitulo",      "Enabled",          "NuevoEnabled",    "BorrarEnabled",
                          "ReporteEnabled", "ConsultaEnabled",  "PlanillaEnabled", "CancelarEnabled",
                          "GrabarEnabled",  "CerrarEnabled",    "NuevoVisible",    "BorrarVisible",
                          "ReporteVisible", "ConsultarVisible", "PlanillaVisible", "CancelarVisible",
                          "GrabarVisible",  "CerrarVisible"};
    esperadas.sort();
    // consultarVisible is stored as "ConsultarVisible"; Theme is not stored
    QCOMPARE(claves, esperadas);

    UtilVor leido;
    // Theme was 2 when the design was written. Reading must leave this 1 alone, because Theme is
    // not stored.
    leido.setTheme(1);
    leido.ReadProperties(bolsa);
    QCOMPARE(leido.ConTitulo(), false);
    QCOMPARE(leido.Enabled(), false);
    QCOMPARE(leido.BorrarEnabled(), false);
    QCOMPARE(leido.CancelarEnabled(), false);
    QCOMPARE(leido.consultarVisible(), false);
    QCOMPARE(leido.CerrarVisible(), false);
    QCOMPARE(int(leido.Theme()), 1);
    QVERIFY(leido.NuevoEnabled() && leido.ReporteEnabled() && leido.ConsultaEnabled() &&
            leido.PlanillaEnabled() && leido.GrabarEnabled() && leido.CerrarEnabled());
    QVERIFY(leido.NuevoVisible() && leido.BorrarVisible() && leido.ReporteVisible() &&
            leido.PlanillaVisible() && leido.CancelarVisible() && leido.GrabarVisible());
    // the bar shows what was read at its next pass
    leido.show();
    ESPERAR_VERIFY(!leido.Boton(2)->isEnabled());
    QVERIFY(!leido.Boton(6)->isVisible());
    QCOMPARE(leido.Barra()->toolButtonStyle(), Qt::ToolButtonIconOnly);
}

// Entries missing from the stored design read True.
void TstUtilVor::disenoSinValores() {
    // Never synced to disk, but the same QSettings object still returns the value set on it.
    QSettings bolsa(carpeta_.filePath(QStringLiteral("parcial.ini")), QSettings::IniFormat);
    bolsa.setValue(QStringLiteral("GrabarEnabled"), false);
    UtilVor u;
    u.setConTitulo(false);
    u.setEnabledGuardado(false);
    u.setNuevoEnabled(false);
    u.setconsultarVisible(false);
    u.ReadProperties(bolsa);
    // The four flags switched off before reading come back true because their keys are absent.
    // GrabarEnabled, the one key present, keeps its stored false.
    QVERIFY(u.ConTitulo() && u.Enabled() && u.NuevoEnabled() && u.consultarVisible());
    QCOMPARE(u.GrabarEnabled(), false);

    // InitProperties returns GrabarEnabled to its default of true.
    u.InitProperties();
    QCOMPARE(u.GrabarEnabled(), true);
}

// ---------------------------------------------------------------- showing

void TstUtilVor::acomodo_data() {
    // Wider than tall puts the bar across the top. Taller than wide, or square (300 by 300), lays
    // it out vertically down the left.
    QTest::addColumn<QSize>("tamano");
    QTest::addColumn<int>("orientacion");
    QTest::newRow("más ancho que alto: arriba") << QSize(700, 50) << int(Qt::Horizontal);
    QTest::newRow("más alto que ancho: a la izquierda") << QSize(110, 500) << int(Qt::Vertical);
    QTest::newRow("cuadrado: a la izquierda") << QSize(300, 300) << int(Qt::Vertical);
}

void TstUtilVor::acomodo() {
    QFETCH(QSize, tamano);
    QFETCH(int, orientacion);
    UtilVor u;
    u.resize(tamano);
    u.show();
    QVERIFY(QTest::qWaitForWindowExposed(&u));
    QCOMPARE(int(u.Barra()->orientation()), orientacion);
}

// Style 5 falls outside 1 to 4, so it shows the plain RAD2021 strip.
void TstUtilVor::capturas_data() {
    QTest::addColumn<int>("estilo");
    QTest::newRow("estilo 1") << 1;
    QTest::newRow("estilo 2") << 2;
    QTest::newRow("estilo 5") << 5;
}

void TstUtilVor::capturas() {
    QFETCH(int, estilo);
    // e.g. estilo 2 writes "[JPEREZStyles]\r\nStyles=2\r\n" before the toolbar is built, so the
    // toolbar loads that strip when it starts.
    fijarEstilo("[JPEREZStyles]\r\nStyles=" + QByteArray::number(estilo) + "\r\n");

    // the toolbar of an edit window browsing a checkbook
    Anfitrion v;
    v.setWindowTitle(QStringLiteral("Chequeras"));
    UtilVor& u = *v.UtilVor1;
    u.setNuevoEnabled(true);
    u.setBorrarEnabled(true);
    u.setReporteEnabled(true);
    u.setGrabarEnabled(false);
    u.setCancelarEnabled(false);
    u.setCerrarEnabled(true);
    u.setConsultaEnabled(false);
    // The host is sized from the toolbar's size hint plus a margin of 16 by 40 pixels.
    v.resize(u.sizeHint().width() + 16, u.sizeHint().height() + 40);
    v.move(120, 120); // away from the pointer
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    // Waits until the bar shows Grabar disabled, so the capture shows the flags set above.
    ESPERAR_VERIFY(!u.Boton(4)->isEnabled());
    for (QAction* a : u.Botones())
        QVERIFY2(!a->icon().isNull(), qPrintable(a->text()));

    // Creates the capture folder, taken from the CHEQUERAS_CAPTURAS path, if it is missing.
    QDir().mkpath(QStringLiteral(CHEQUERAS_CAPTURAS));
    // grab() renders only the toolbar, not the host, e.g. into utilvor_estilo_2.png.
    QVERIFY(u.grab().save(QStringLiteral(CHEQUERAS_CAPTURAS "/utilvor_estilo_%1.png").arg(estilo)));
}

// QTEST_MAIN builds the application object the widgets need. The .moc include is required because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstUtilVor)
#include "tst_utilvor.moc"
