// The progress banner's window, opened offscreen through the program's banner: its
// caption and lines, the cancel button and its state, the animation, and the progress
// bar drawn on a picture box.
#include "CuadroImagen.h"
#include "Dll_Display.h"
#include "Esperas.h"
#include "Lbf_CtrlDisplay.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {
// Returns the first visible top-level banner window, or null once the banner is closed, which is
// how the cases check CartelCerrar.
Lbf_CtrlDisplay* Cartel() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<Lbf_CtrlDisplay*>(w); c && c->isVisible()) return c;
    return nullptr;
}
} // namespace

class TstCartel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the cases, so that CartelInicio opens an Lbf_CtrlDisplay window that
    // Cartel() can find.
    void initTestCase() { InstalarCartelVentanas(); }
    void ventanaYCancelacion();
    void sinCancelar();
    void animacion();
    void progresoEnCaja();
};

void TstCartel::ventanaYCancelacion() {
    Dll_Display& d = DisplayActual();
    d.CartelInicio(QStringLiteral("Exportando a Excel"), true);
    Lbf_CtrlDisplay* c = Cartel();
    QVERIFY(c);
    QCOMPARE(c->windowTitle(), QStringLiteral("Exportando a Excel"));
    QVERIFY(!c->isModal());
    // The window is translucent at 200 of 255, checked within 0.01.
    QVERIFY(qAbs(c->windowOpacity() - 200.0 / 255.0) < 0.01);
    const QRect pantalla = QGuiApplication::primaryScreen()->geometry();
    // Centred horizontally on the primary screen, within 2 pixels.
    QVERIFY(qAbs(c->geometry().center().x() - pantalla.center().x()) <= 2);
    QPushButton* boton = c->CmdDisplayCancelar();
    QVERIFY(boton->isVisible());
    QCOMPARE(boton->text(), QStringLiteral("&Cancelar"));
    // Starts true so the call has to clear it.
    bool cancelado = true;
    d.CartelMostrar(cancelado, QStringLiteral("uno"), QStringLiteral("dos"), QStringLiteral("3 de 10"));
    QVERIFY(!cancelado);
    // A call with one line replaces only the first label; the other two keep "dos" and "3 de 10".
    d.CartelMostrar(cancelado, QStringLiteral("otra"));
    QCOMPARE(c->LblCtrol(0)->text(), QStringLiteral("otra"));
    QCOMPARE(c->LblCtrol(1)->text(), QStringLiteral("dos"));
    QCOMPARE(c->LblCtrol(2)->text(), QStringLiteral("3 de 10"));
    // Clicking cancel relabels the button "Abortado", and every later CartelMostrar reports
    // cancelled, with or without text.
    QTest::mouseClick(boton, Qt::LeftButton);
    QCOMPARE(boton->text(), QStringLiteral("Abortado"));
    d.CartelMostrar(cancelado);
    QVERIFY(cancelado);
    d.CartelMostrar(cancelado, QStringLiteral("sigue"));
    QVERIFY(cancelado);
    c->grab().save(QStringLiteral(CHEQUERAS_CAPTURAS "/cartel_abortado.png"));
    d.CartelCerrar();
    QVERIFY(!Cartel());
    // a banner loaded anew starts uncancelled
    d.CartelInicio(QStringLiteral("Otra"), true);
    QVERIFY(Cartel());
    QCOMPARE(Cartel()->CmdDisplayCancelar()->text(), QStringLiteral("&Cancelar"));
    d.CartelMostrar(cancelado);
    QVERIFY(!cancelado);
    d.CartelCerrar();
}

void TstCartel::sinCancelar() {
    Dll_Display& d = DisplayActual();
    d.CartelInicio(QStringLiteral("Grabando"), false);
    QVERIFY(Cartel());
    QVERIFY(!Cartel()->CmdDisplayCancelar()->isVisible());
    bool cancelado = true;
    d.CartelMostrar(cancelado, QStringLiteral("x"));
    QVERIFY(!cancelado);
    // Always-on-top is applied to the open banner window.
    d.setSiempre_Visible(true);
    QVERIFY(Cartel()->windowFlags() & Qt::WindowStaysOnTopHint);
    d.CartelCerrar();
}

// Twelve 32 x 32 frames of their own, one every 100 ms, frame 1 when loaded.
void TstCartel::animacion() {
    // A banner built directly, outside DisplayActual.
    Lbf_CtrlDisplay c;
    QCOMPARE(c.ImageList1().size(), 12);
    for (const QPixmap& p : c.ImageList1())
        QCOMPARE(p.size(), QSize(32, 32));
    QVERIFY(c.ImageList1()[0].toImage() != c.ImageList1()[1].toImage());
    QCOMPARE(c.CuadroActual(), 1);
    QCOMPARE(c.Timer1()->interval(), 100);
    QVERIFY(c.Timer1()->isActive());
    // Waits until the timer has moved on to at least the third frame.
    ESPERAR_VERIFY(c.CuadroActual() >= 3);
}

// The bar covers half of the picture box at 50, whatever the box's width.
void TstCartel::progresoEnCaja() {
    CuadroImagen caja;
    caja.resize(240, 24);
    caja.show();
    DibujarProgreso(caja, 50, 255, QStringLiteral("Leidos"));
    const QImage img = caja.grab().toImage();
    // At 50 in a 240-pixel box, a pixel near the left edge is red and one near the right edge is
    // still white.
    QCOMPARE(QColor(img.pixel(3, 1)), QColor(255, 0, 0));
    QCOMPARE(QColor(img.pixel(236, 1)), QColor(Qt::white));
}

QTEST_MAIN(TstCartel)
#include "tst_cartel.moc"
