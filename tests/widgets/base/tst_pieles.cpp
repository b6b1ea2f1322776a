// The skins and the window dressing: the style the workstation user chose in
// VLMENU.INI, the skin control's three operations, the sheets themselves (with
// screenshots of a sample window under each) and the program's icon and toolbars.

#include "CarpetasPrueba.h"
#include "ErrorVB.h"
#include "GestorPieles.h"
#include "Pieles.h"
#include "Sesion.h"
#include "VestirVentana.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A skin control that only notes what is asked of it, in order.
class PielEspia : public QObject {
    Q_OBJECT
    Q_PROPERTY(int ApplyOptions READ ApplyOptions WRITE setApplyOptions)
public:
    // AplicarSkin finds the skin control among the window's children by this object name; the
    // sinControlDePiel cases show that without it, or without an invokable LoadSkin, it throws
    // ErrorVB instead.
    explicit PielEspia(QObject* padre) : QObject(padre) { setObjectName(QStringLiteral("SkinFramework1")); }
    // Every call appends one entry, so estiloElegido can check the full order: LoadSkin, then
    // ApplyWindow, then a read of ApplyOptions, then the write.
    QStringList llamadas;
    QWidget* ventana = nullptr;
    // The starting value is what the first read returns; the case expects the write that follows
    // it to be 5.
    int opciones = 4;

    // Path and second argument are joined with '|', so a skin with no second argument is recorded
    // as "path|".
    Q_INVOKABLE void LoadSkin(const QString& ruta, const QString& ini) {
        llamadas << QStringLiteral("LoadSkin(%1|%2)").arg(ruta, ini);
    }
    Q_INVOKABLE void ApplyWindow(QWidget* v) {
        ventana = v;
        llamadas << QStringLiteral("ApplyWindow");
    }
    // The getter logs its own call, which is how the test tells that AplicarSkin reads the options
    // before it writes them.
    int ApplyOptions() {
        llamadas << QStringLiteral("ApplyOptions?");
        return opciones;
    }
    void setApplyOptions(int o) {
        opciones = o;
        llamadas << QStringLiteral("ApplyOptions=%1").arg(o);
    }
};

// A toolbar with the flat-style property, and the MDI frame's type.
class BarraConEstilo : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool StyleBar MEMBER estilo)
public:
    // Backing field of StyleBar; barras sets it to the opposite of the session setting so that a
    // write by VestirVentana shows.
    bool estilo = false;
};
// barras builds the window as this type to check that VestirVentana stops early for the MDI frame.
class FrmMdi : public QWidget {
    Q_OBJECT
};

// Parent folders are created first, so paths such as Styles/iTunes/mia.qss can be written into an
// empty program folder; any earlier content is truncated.
void escribir(const QString& ruta, const QByteArray& contenido) {
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(contenido);
}

// An unreadable or missing file gives an empty string; hojaAplicada checks for that so a missing
// built-in sheet fails instead of matching an empty style sheet.
QString leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Renders the icon at 64 x 64 and converts it to ARGB32, the format the expected images in icono
// use, so QCOMPARE compares pixels and not formats.
QImage imagenDe(const QIcon& icono) {
    return icono.pixmap(64, 64).toImage().convertToFormat(QImage::Format_ARGB32);
}

// A small window with the controls the program's windows are made of.
class VentanaMuestra : public QDialog {
public:
    // Built twice in capturas, once without a skin and once with one, so the two screenshots
    // differ only by the sheet applied.
    VentanaMuestra() {
        setWindowTitle(QStringLiteral("Chequeras"));
        auto* principal = new QVBoxLayout(this);

        auto* datos = new QGroupBox(QStringLiteral("Chequera"));
        auto* form = new QFormLayout(datos);
        auto* numero = new QLineEdit(QStringLiteral("00000042"));
        form->addRow(QStringLiteral("Nro Chequera:"), numero);
        form->addRow(QStringLiteral("Unitario:"), new QLineEdit(QStringLiteral("150,00")));
        auto* total = new QLineEdit(QStringLiteral("3.000,00"));
        // A read-only edit beside editable ones, so the screenshots show both states.
        total->setReadOnly(true);
        form->addRow(QStringLiteral("Total:"), total);
        auto* cuenta = new QComboBox;
        cuenta->addItems({QStringLiteral("1.1.01 Caja"), QStringLiteral("1.1.02 Bancos")});
        form->addRow(QStringLiteral("Cuenta:"), cuenta);
        auto* anulada = new QCheckBox(QStringLiteral("Anulada"));
        auto* impresa = new QCheckBox(QStringLiteral("Impresa"));
        // One checked and one unchecked box, for the same reason.
        impresa->setChecked(true);
        auto* marcas = new QHBoxLayout;
        marcas->addWidget(anulada);
        marcas->addWidget(impresa);
        marcas->addStretch();
        form->addRow(QString(), marcas);
        principal->addWidget(datos);

        auto* listas = new QHBoxLayout;
        auto* lista = new QListWidget;
        lista->addItems({QStringLiteral("Vista"), QStringLiteral("Luna"), QStringLiteral("Royale"),
                         QStringLiteral("iTunes"), QStringLiteral("Office 2007")});
        // A current row and alternating colours give the sheet's selection and alternate-row rules
        // something to paint.
        lista->setCurrentRow(1);
        lista->setAlternatingRowColors(true);
        listas->addWidget(lista);
        auto* tabla = new QTableWidget(3, 2);
        tabla->setHorizontalHeaderLabels({QStringLiteral("Desde"), QStringLiteral("Hasta")});
        for (int f = 0; f < 3; ++f)
            for (int c = 0; c < 2; ++c)
                tabla->setItem(f, c, new QTableWidgetItem(QString::number(1000 + f * 20 + c * 19)));
        tabla->selectRow(0);
        tabla->setAlternatingRowColors(true);
        tabla->horizontalHeader()->setStretchLastSection(true);
        listas->addWidget(tabla);
        principal->addLayout(listas);

        auto* botones = new QDialogButtonBox;
        auto* grabar = botones->addButton(QStringLiteral("Grabar"), QDialogButtonBox::AcceptRole);
        grabar->setDefault(true);
        botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
        // A disabled button, so the disabled look shows in the screenshot.
        botones->addButton(QStringLiteral("Imprimir"), QDialogButtonBox::ActionRole)->setEnabled(false);
        principal->addWidget(botones);

        auto* estado = new QStatusBar;
        estado->showMessage(QStringLiteral("Listo"));
        estado->setSizeGripEnabled(false);
        principal->addWidget(estado);
        // No bottom margin, so the status bar sits on the window's lower edge.
        principal->setContentsMargins(8, 8, 8, 0);

        // A fixed size keeps every screenshot the same size for side-by-side comparison.
        resize(460, 400);
        numero->setFocus();
    }
};

} // namespace

class TstPieles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void estiloElegido_data();
    void estiloElegido();
    void sinControlDePiel_data();
    void sinControlDePiel();

    void hojaAplicada_data();
    void hojaAplicada();
    void hojaDeLaCarpetaDelPrograma_data();
    void hojaDeLaCarpetaDelPrograma();
    void capturas_data();
    void capturas();

    void icono_data();
    void icono();
    void barras_data();
    void barras();

private:
    // Writes VLMENU.INI into the program folder unless given a null array; see its definition.
    void fijarEstilo(const QByteArray& ini);

    // Stands in as the program folder; init empties it before every case.
    QTemporaryDir carpeta_;
    QString carpetaAnterior_;
    QString actualAnterior_;
    QByteArray usuarioAnterior_;
    QTemporaryDir usuario_; // HOME and the XDG folders
    // Session values and process state saved here are put back in cleanupTestCase.
    bool barrasAnterior_ = false;
};

void TstPieles::initTestCase() {
    QVERIFY(carpeta_.isValid());
    carpetaAnterior_ = SesionActual().CarpetaPrograma;
    barrasAnterior_ = SesionActual().BarrasPlanas;
    actualAnterior_ = QDir::currentPath();
    usuarioAnterior_ = qgetenv("USER");
    // USER becomes jperez, which is why the data rows use the section [JPEREZStyles]; the row with
    // [MGOMEZStyles] shows that another user's section is ignored.
    qputenv("USER", "jperez");
    // no VLMENU.INI of this workstation's user takes part
    AislarCarpetas(usuario_.path());
}

void TstPieles::init() {
    // every case starts from an empty program folder
    QDir(carpeta_.path()).removeRecursively();
    QDir().mkpath(carpeta_.path());
    // The trailing slash matters: the expected LoadSkin path is CarpetaPrograma with "Styles/..."
    // appended directly.
    SesionActual().CarpetaPrograma = carpeta_.path() + QStringLiteral("/");
}

void TstPieles::cleanupTestCase() {
    SesionActual().CarpetaPrograma = carpetaAnterior_;
    SesionActual().BarrasPlanas = barrasAnterior_;
    QDir::setCurrent(actualAnterior_);
    qputenv("USER", usuarioAnterior_);
}

void TstPieles::fijarEstilo(const QByteArray& ini) {
    // A null array means no VLMENU.INI at all; an empty but non-null array would still write an
    // empty file.
    if (!ini.isNull()) escribir(carpeta_.filePath(QStringLiteral("VLMENU.INI")), ini);
}

void TstPieles::estiloElegido_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("ruta");
    QTest::addColumn<QString>("segundo");

    const QString vista = QStringLiteral("Styles/Vista.cjstyles");
    const QString office = QStringLiteral("Styles/Office2007.cjstyles");
    // segundo defaults to empty; only iTunes passes one, since its skin is a folder plus an INI
    // name.
    const auto fila = [](const char* nombre, const QByteArray& ini, const QString& ruta,
                         const QString& segundo = QString()) {
        QTest::newRow(nombre) << ini << ruta << segundo;
    };
    // Vista is chosen with no file, no key or only another user's section; values 5, 7, 0, -1,
    // "abc" and empty all give Office 2007; fractions are rounded, 2.6 to 3 (Royale) and 1.4 to 1
    // (Vista).
    fila("sin VLMENU.INI", QByteArray(), vista);
    fila("sin la clave", "[JPEREZStyles]\r\nOtra=3\r\n", vista);
    fila("sección de otro usuario", "[MGOMEZStyles]\r\nStyles=2\r\n", vista);
    fila("1 Vista", "[JPEREZStyles]\r\nStyles=1\r\n", vista);
    fila("2 Luna", "[JPEREZStyles]\r\nStyles=2\r\n", QStringLiteral("Styles/WinXP.Luna.cjstyles"));
    fila("3 Royale", "[JPEREZStyles]\r\nStyles=3\r\n", QStringLiteral("Styles/WinXP.Royale.cjstyles"));
    fila("4 iTunes, una carpeta", "[JPEREZStyles]\r\nStyles=4\r\n", QStringLiteral("Styles/iTunes"),
         QStringLiteral("Normalitunes.ini"));
    fila("5 Office 2007", "[JPEREZStyles]\r\nStyles=5\r\n", office);
    fila("7 Office 2007", "[JPEREZStyles]\r\nStyles=7\r\n", office);
    fila("0 Office 2007", "[JPEREZStyles]\r\nStyles=0\r\n", office);
    fila("-1 Office 2007", "[JPEREZStyles]\r\nStyles=-1\r\n", office);
    fila("abc Office 2007", "[JPEREZStyles]\r\nStyles=abc\r\n", office);
    fila("vacío Office 2007", "[JPEREZStyles]\r\nStyles=\r\n", office);
    fila("2.6 se redondea a 3", "[JPEREZStyles]\r\nStyles=2.6\r\n",
         QStringLiteral("Styles/WinXP.Royale.cjstyles"));
    fila("1.4 se redondea a 1", "[JPEREZStyles]\r\nStyles=1.4\r\n", vista);
    // Section and key match case-insensitively, and spaces around the value are ignored.
    fila("sección en minúsculas", "[jperezstyles]\r\nstyles= 2 \r\n",
         QStringLiteral("Styles/WinXP.Luna.cjstyles"));
}

void TstPieles::estiloElegido() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, ruta);
    QFETCH(QString, segundo);
    fijarEstilo(ini);

    QWidget ventana;
    // Parented to the window, so AplicarSkin finds it as a child and it is deleted with the
    // window.
    auto* espia = new PielEspia(&ventana);
    AplicarSkin(&ventana);

    // For the Vista row the first entry is "LoadSkin(<program folder>/Styles/Vista.cjstyles|)".
    const QStringList esperadas{
        QStringLiteral("LoadSkin(%1|%2)").arg(SesionActual().CarpetaPrograma + ruta, segundo),
        QStringLiteral("ApplyWindow"), QStringLiteral("ApplyOptions?"), QStringLiteral("ApplyOptions=5")};
    QCOMPARE(espia->llamadas, esperadas);
    // ApplyWindow must receive the very window passed to AplicarSkin.
    QCOMPARE(espia->ventana, &ventana);
}

void TstPieles::sinControlDePiel_data() {
    QTest::addColumn<QString>("hijo");
    // The three ways the skin control can be missing: no child, a child with the right name but no
    // LoadSkin, or a child with another name.
    QTest::newRow("sin SkinFramework1") << QString();
    QTest::newRow("SkinFramework1 sin LoadSkin") << QStringLiteral("SkinFramework1");
    QTest::newRow("control con otro nombre") << QStringLiteral("SkinFramework2");
}

void TstPieles::sinControlDePiel() {
    QFETCH(QString, hijo);
    QWidget ventana;
    if (!hijo.isEmpty()) (new QObject(&ventana))->setObjectName(hijo);
    QVERIFY_THROWS_EXCEPTION(ErrorVB, AplicarSkin(&ventana));
    // A failed AplicarSkin must leave no style sheet behind.
    QVERIFY(ventana.styleSheet().isEmpty());
}

void TstPieles::hojaAplicada_data() {
    QTest::addColumn<int>("estilo");
    QTest::addColumn<QString>("hoja");
    // Built-in copies live in the resources under ":/"; iTunes's sheet is Normalitunes.qss inside
    // its folder.
    QTest::newRow("Vista") << 1 << QStringLiteral(":/Styles/Vista.cjstyles");
    QTest::newRow("Luna") << 2 << QStringLiteral(":/Styles/WinXP.Luna.cjstyles");
    QTest::newRow("Royale") << 3 << QStringLiteral(":/Styles/WinXP.Royale.cjstyles");
    QTest::newRow("iTunes") << 4 << QStringLiteral(":/Styles/iTunes/Normalitunes.qss");
    QTest::newRow("Office 2007") << 5 << QStringLiteral(":/Styles/Office2007.cjstyles");
}

void TstPieles::hojaAplicada() {
    QFETCH(int, estilo);
    QFETCH(QString, hoja);
    fijarEstilo("[JPEREZStyles]\r\nStyles=" + QByteArray::number(estilo) + "\r\n");

    QDialog ventana;
    auto* motor = new GestorPieles(&ventana);
    // GestorPieles names itself SkinFramework1, which is what lets AplicarSkin find it.
    QCOMPARE(motor->objectName(), QStringLiteral("SkinFramework1"));
    AplicarSkin(&ventana);

    const QString esperada = leer(hoja);
    QVERIFY(!esperada.isEmpty());
    QCOMPARE(ventana.styleSheet(), esperada);
    // After applying, the options are left at AplicarMarco, and the window gets
    // WA_StyledBackground so the sheet paints its background.
    QCOMPARE(motor->ApplyOptions(), GestorPieles::AplicarMarco);
    QVERIFY(ventana.testAttribute(Qt::WA_StyledBackground));
}

void TstPieles::hojaDeLaCarpetaDelPrograma_data() {
    QTest::addColumn<int>("estilo");
    QTest::addColumn<QStringList>("archivos"); // path under the program folder, then its text, ...
    QTest::addColumn<QString>("esperada");     // "" for the built-in copy

    const QString propia = QStringLiteral("QPushButton { color: #123456; }");
    // A file at the style's path under the program folder replaces the built-in sheet.
    QTest::newRow("archivo propio") << 1 << QStringList{QStringLiteral("Styles/Vista.cjstyles"), propia}
                                    << propia;
    // Only the chosen style's own path counts; Vista ignores an Office 2007 file.
    QTest::newRow("el archivo de otro estilo no cuenta")
        << 1 << QStringList{QStringLiteral("Styles/Office2007.cjstyles"), propia} << QString();
    QTest::newRow("carpeta propia, su INI nombra la hoja")
        << 4
        << QStringList{QStringLiteral("Styles/iTunes/Normalitunes.ini"),
                       QStringLiteral("[Piel]\r\nHoja=mia.qss\r\n"), QStringLiteral("Styles/iTunes/mia.qss"),
                       propia}
        << propia;
    // Without Normalitunes.ini the folder's sheets are not used.
    QTest::newRow("carpeta propia sin su INI: la copia incorporada")
        << 4 << QStringList{QStringLiteral("Styles/iTunes/mia.qss"), propia} << QString();
    // An INI whose Hoja names a missing file also falls back to the built-in copy.
    QTest::newRow("INI propio que nombra una hoja ausente: la copia incorporada")
        << 4
        << QStringList{QStringLiteral("Styles/iTunes/Normalitunes.ini"),
                       QStringLiteral("[Piel]\r\nHoja=no_esta.qss\r\n")}
        << QString();
}

void TstPieles::hojaDeLaCarpetaDelPrograma() {
    QFETCH(int, estilo);
    QFETCH(QStringList, archivos);
    QFETCH(QString, esperada);
    fijarEstilo("[JPEREZStyles]\r\nStyles=" + QByteArray::number(estilo) + "\r\n");
    // Entries are taken in path and text pairs; a trailing unpaired entry would be skipped by the
    // i + 1 bound.
    for (int i = 0; i + 1 < archivos.size(); i += 2)
        escribir(carpeta_.filePath(archivos[i]), archivos[i + 1].toUtf8());
    // An empty expectation stands for the built-in copy; for estilo 4 the style's path is a
    // folder, so ":/Styles/iTunes" becomes ":/Styles/iTunes/Normalitunes.qss".
    if (esperada.isEmpty()) {
        const QString incorporada = QStringLiteral(":/") + PielDeEstilo(estilo).ruta;
        esperada = leer(estilo == 4 ? incorporada + QStringLiteral("/Normalitunes.qss") : incorporada);
    }

    QDialog ventana;
    new GestorPieles(&ventana);
    AplicarSkin(&ventana);
    QCOMPARE(ventana.styleSheet(), esperada);
}

void TstPieles::capturas_data() {
    // Same five styles and sheets as hojaAplicada.
    hojaAplicada_data();
}

void TstPieles::capturas() {
    QFETCH(int, estilo);
    // a sheet Qt cannot parse is reported as a warning: that is a broken skin
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("style ?sheet"), QRegularExpression::CaseInsensitiveOption));
    fijarEstilo("[JPEREZStyles]\r\nStyles=" + QByteArray::number(estilo) + "\r\n");

    VentanaMuestra sinPiel;
    sinPiel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sinPiel));
    // Baseline image of the window with no skin.
    const QImage comun = sinPiel.grab().toImage();

    VentanaMuestra ventana;
    new GestorPieles(&ventana);
    AplicarSkin(&ventana);
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    const QImage vestida = ventana.grab().toImage();
    // A sheet that changed nothing on screen counts as a failure.
    QVERIFY(vestida != comun);

    QDir().mkpath(QStringLiteral(CHEQUERAS_CAPTURAS));
    // One screenshot per style, saved as skin_<estilo>.png in the captures folder.
    QVERIFY(vestida.save(QStringLiteral(CHEQUERAS_CAPTURAS "/skin_%1.png").arg(estilo)));
}

void TstPieles::icono_data() {
    QTest::addColumn<bool>("recurso");     // the built-in icon is there
    QTest::addColumn<bool>("propio");      // the window was designed with an icon
    QTest::addColumn<bool>("archivo");     // vorlane.ico is in the current folder
    QTest::addColumn<QString>("esperado"); // "recurso", "propio", "archivo" or "ninguno"

    // Priority is the built-in resource, then the window's own icon, then vorlane.ico from the
    // current folder; with none of them the icon stays null.
    QTest::newRow("el recurso") << true << false << false << "recurso";
    QTest::newRow("el recurso reemplaza el propio") << true << true << true << "recurso";
    QTest::newRow("sin recurso conserva el propio") << false << true << true << "propio";
    QTest::newRow("sin recurso ni propio: vorlane.ico") << false << false << true << "archivo";
    QTest::newRow("sin nada queda sin icono") << false << false << false << "ninguno";
}

void TstPieles::icono() {
    QFETCH(bool, recurso);
    QFETCH(bool, propio);
    QFETCH(bool, archivo);
    QFETCH(QString, esperado);

    // Solid red and blue images tell the window's own icon and the file apart.
    QImage imagenPropia(64, 64, QImage::Format_ARGB32);
    imagenPropia.fill(Qt::red);
    QImage imagenArchivo(64, 64, QImage::Format_ARGB32);
    imagenArchivo.fill(Qt::blue);
    const QImage imagenRecurso(QStringLiteral(":/ICONVORLANE/vorlane_64.png"));
    QVERIFY(!imagenRecurso.isNull());

    // vorlane.ico is looked up in the current folder, so the program folder is made current for
    // the call and restored right after.
    QVERIFY(QDir::setCurrent(carpeta_.path()));
    if (archivo) QVERIFY(imagenArchivo.save(QStringLiteral("vorlane.ico"), "ICO"));
    // Unregistering the iconos resource makes the built-in icon unavailable while VestirVentana
    // runs.
    if (!recurso) Q_CLEANUP_RESOURCE(iconos);

    QWidget ventana;
    if (propio) ventana.setWindowIcon(QIcon(QPixmap::fromImage(imagenPropia)));
    VestirVentana(&ventana);
    // Registered again straight after, so later rows and the resource image still find it.
    if (!recurso) Q_INIT_RESOURCE(iconos);
    QDir::setCurrent(actualAnterior_);

    if (esperado == QLatin1String("ninguno")) {
        QVERIFY(ventana.windowIcon().isNull());
        return;
    }
    const QImage visto = imagenDe(ventana.windowIcon());
    if (esperado == QLatin1String("recurso"))
        QCOMPARE(visto, imagenRecurso.convertToFormat(QImage::Format_ARGB32));
    else if (esperado == QLatin1String("propio"))
        QCOMPARE(visto, imagenPropia);
    else
        QCOMPARE(visto.pixelColor(32, 32), QColor(Qt::blue));
}

void TstPieles::barras_data() {
    QTest::addColumn<bool>("mdi");
    QTest::addColumn<bool>("planas");
    QTest::newRow("barras planas") << false << true;
    QTest::newRow("barras en relieve") << false << false;
    // The MDI row uses flat bars so that a skipped write is visible against the preset opposite
    // value.
    QTest::newRow("el marco MDI se detiene") << true << true;
}

void TstPieles::barras() {
    QFETCH(bool, mdi);
    QFETCH(bool, planas);
    // VestirVentana reads the flat-bar choice from the session.
    SesionActual().BarrasPlanas = planas;

    std::unique_ptr<QWidget> ventana(mdi ? new FrmMdi : new QWidget);
    auto* utilVor = new BarraConEstilo;
    utilVor->setParent(ventana.get());
    utilVor->setObjectName(QStringLiteral("UtilVor1"));
    utilVor->estilo = !planas;
    // TBarRep1 has no StyleBar property and must not be given a dynamic one.
    auto* sinPropiedad = new QWidget(ventana.get());
    sinPropiedad->setObjectName(QStringLiteral("TBarRep1"));
    auto* dinamica = new QWidget(ventana.get());
    dinamica->setObjectName(QStringLiteral("Util0011"));
    // A dynamic StyleBar holding a string: outside the MDI frame it is overwritten with the bool
    // from the session.
    dinamica->setProperty("StyleBar", QStringLiteral("sin tocar"));
    bool pendiente = false;
    // A zero-delay timer runs only if pending events are processed, so pendiente shows whether
    // VestirVentana got that far; for FrmMdi it must stay false.
    QTimer::singleShot(0, ventana.get(), [&] { pendiente = true; });

    VestirVentana(ventana.get());

    // Outside the MDI frame the bar takes the session value; for FrmMdi it keeps its preset
    // opposite value.
    QCOMPARE(utilVor->estilo, mdi ? !planas : planas);
    QVERIFY(!sinPropiedad->property("StyleBar").isValid());
    QCOMPARE(dinamica->property("StyleBar"), mdi ? QVariant(QStringLiteral("sin tocar")) : QVariant(planas));
    QCOMPARE(pendiente, !mdi);
    QVERIFY(!ventana->windowIcon().isNull()); // the icon comes before the MDI stop
}

QTEST_MAIN(TstPieles)
#include "tst_pieles.moc"
