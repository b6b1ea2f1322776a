/*
 * Supports the start-up measurement. When the environment variable is "1", a filter installed on
 * the window waits for the first paint event. It then queues a callback that prints "pintada",
 * flushes stdout and quits the application with 0.
 */
#include "MedicionArranque.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class PrimeraPintura : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint && !visto_) {
            visto_ = true;
            // the paint event is being delivered now; the line goes out once it has been drawn
            QTimer::singleShot(0, qApp, [] {
                std::fputs("pintada\n", stdout);
                std::fflush(stdout);
                QApplication::exit(0);
            });
        }
        // The event is always passed on and never consumed, so the window paints normally.
        return QObject::eventFilter(objeto, evento);
    }

private:
    bool visto_ = false;
};

} // namespace

void AnunciarPrimeraPintura(QWidget& ventana) {
    if (qEnvironmentVariable("CHEQUERAS_SALIR_AL_PINTAR") != u"1") return;
    // The filter is parented to the window, so it is deleted along with the window.
    ventana.installEventFilter(new PrimeraPintura(&ventana));
}
