#include "Arranque.h"
#include "BasePrueba.h"
#include "CarpetasPrueba.h"
#include "CreadorBase.h"
#include "DB_Dll.h"
#include "FrmBONOSGrid.h"
#include "GestorPieles.h"
#include "IniciarSesion.h"
#include "Modales.h"
#include "Pieles.h"
#include "Sesion.h"

#include <QSqlQuery>

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
// The program's end as the test sees it: the code is kept and the start-up is left.
struct ProgramaTerminado {};
int gCodigo = -1;
[[noreturn]] void terminar(int codigo) {
    gCodigo = codigo;
    throw ProgramaTerminado{};
}
} // namespace

// The desktop program's start: bare on a machine with no connection it shows the
// access window, and cancelling it ends the program; with a parameter string it
// reaches the main window; a database of a later program is only told about.
class TstArranque : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sinConexionMuestraLaVentanaDeAcceso();
    void conParametrosLlegaALaVentanaPrincipal();
    void baseMasNuevaSoloSeAvisa();
    void cleanupTestCase() { BasePrueba::Limpiar(); }

private:
    QTemporaryDir temporal_;
};

void TstArranque::initTestCase() {
    // a machine with nothing configured: no VLMENU.INI, no BASES.TXT
    PrepararCarpetasPrueba(temporal_.path());
    FijarTerminacion(terminar);
    QDir().mkpath(QStringLiteral(CHEQUERAS_CAPTURAS));
}

void TstArranque::sinConexionMuestraLaVentanaDeAcceso() {
    QString titulo;
    QTimer::singleShot(200, this, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        titulo = modal->windowTitle();
        modal->grab().save(QStringLiteral(CHEQUERAS_CAPTURAS "/arranque_sin_conexion.png"));
        if (auto* cancelar = modal->findChild<QPushButton*>(QStringLiteral("bcCancelar")))
            QTest::mouseClick(cancelar, Qt::LeftButton);
    });
    try {
        ArrancarSesion(QStringLiteral(" "));
    } catch (const ProgramaTerminado&) {
    }
    QCOMPARE(titulo, QStringLiteral("Control de Acceso"));
    QCOMPARE(gCodigo, SalidaSinConexion);
    QVERIFY(!ConexionPrincipal().gOpenFlag);
}

void TstArranque::conParametrosLlegaALaVentanaPrincipal() {
    const QString parametros =
        BasePrueba::NuevaBase(QStringLiteral("sqlite")) + QStringLiteral(" @Usuario=ADMIN;");
    {
        DB_Dll c;
        BasePrueba::Conectar(c, parametros);
        CreadorBase::Crear(c, true);
    }
    ArrancarSesion(parametros);
    QVERIFY(ConexionPrincipal().gOpenFlag);
    FrmBONOSGrid ventana;
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    QCOMPARE(ventana.windowTitle(), QStringLiteral("Pradelo (Chequeras)"));
    // no VLMENU.INI: the workstation's skin is the default one (1, Vista), loaded into the
    // window's skin control and worn by the window
    auto* piel = ventana.findChild<GestorPieles*>(QStringLiteral("SkinFramework1"));
    QVERIFY(piel);
    const QString vista =
        GestorPieles::LeerHoja(SesionActual().CarpetaPrograma + PielDeEstilo(1).ruta, PielDeEstilo(1).ini);
    QVERIFY(!vista.isEmpty());
    QCOMPARE(piel->Hoja(), vista);
    QCOMPARE(ventana.styleSheet(), vista);
    ventana.grab().save(QStringLiteral(CHEQUERAS_CAPTURAS "/ventana_principal.png"));
    QTest::keyClick(&ventana, Qt::Key_Escape);
    QVERIFY(!ventana.isVisible());
}

// One message with nothing to choose but OK, then the end: the window never offers to change
// a schema it does not know.
void TstArranque::baseMasNuevaSoloSeAvisa() {
    const QString parametros =
        BasePrueba::NuevaBase(QStringLiteral("sqlite")) + QStringLiteral(" @Usuario=ADMIN;");
    const QString nueva = QString::number(CreadorBase::VersionPrograma + 1);
    {
        DB_Dll c;
        BasePrueba::Conectar(c, parametros);
        CreadorBase::Crear(c, true);
        QSqlQuery q(c.Base());
        QVERIFY(q.exec(QStringLiteral("UPDATE TA_VERSION_ESQUEMA SET Version = ") + nueva));
    }
    ConexionPrincipal().Cerrar();
    ConexionPrincipal().gOpenFlag = false;
    gCodigo = -1;
    QString texto;
    QStringList botones;
    AlAparecerModal([&](QWidget* modal) {
        auto* caja = qobject_cast<QMessageBox*>(modal);
        if (!caja) return;
        texto = caja->text();
        for (QAbstractButton* b : caja->buttons())
            botones << b->text();
        caja->grab().save(QStringLiteral(CHEQUERAS_CAPTURAS "/arranque_base_mas_nueva.png"));
        caja->buttons().front()->click();
    });
    try {
        ArrancarSesion(parametros);
    } catch (const ProgramaTerminado&) {
    }
    QCOMPARE(gCodigo, SalidaSinConexion);
    QVERIFY2(texto.contains(QStringLiteral("más nueva que la de este programa")), qPrintable(texto));
    QCOMPARE(botones.size(), 1);
    DB_Dll c;
    BasePrueba::Conectar(c, parametros);
    QCOMPARE(CreadorBase::VersionEsquema(c), nueva.toInt());
}

QTEST_MAIN(TstArranque)
#include "tst_arranque.moc"
