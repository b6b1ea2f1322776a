#pragma once

#include <QCoreApplication>
#include <QThread>
#include <QtTest>

// Waiting for an outcome, never for a time: the event loop runs between checks and the number of checks
// is bounded (generously: a busy machine only makes a check come later, a hung one fails the test).
inline constexpr int kChequeosDeEspera = 20000;

template <class Condicion> bool EsperarQue(Condicion condicion, int chequeos = kChequeosDeEspera) {
    for (int k = 0; k < chequeos; ++k) {
        if (condicion()) return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(10);
    }
    return condicion();
}

#define ESPERAR_VERIFY(expr) QVERIFY2(EsperarQue([&] { return bool(expr); }), #expr)
#define ESPERAR_COMPARE(actual, esperado)                                                                    \
    do {                                                                                                     \
        EsperarQue([&] { return (actual) == (esperado); });                                                  \
        QCOMPARE(actual, esperado);                                                                          \
    } while (false)
