/*
 * Throttles event pumping. A static clock marks the last pump, and each call either returns early
 * inside the interval or restarts the clock and runs the hook or the application's loop.
 */
#include "BombaEventos.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

std::function<void()>& hook() {
    static std::function<void()> h;
    return h;
}

QElapsedTimer& reloj() {
    static QElapsedTimer r;
    return r;
}

} // namespace

namespace BombaEventos {

void Fijar(std::function<void()> h) {
    hook() = std::move(h);
}

void ProcessEvents(bool siempre) {
    QElapsedTimer& r = reloj();
    // A clock never started is invalid, so the first call always pumps.
    if (!siempre && r.isValid() && r.elapsed() < kIntervaloMs) return;
    r.start();
    if (hook())
        hook()();
    else if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents, kIntervaloMs);
}

} // namespace BombaEventos
