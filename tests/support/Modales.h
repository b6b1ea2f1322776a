#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// Answers the next modal window when it shows up, however long the code under test
// takes to open it (a single timer shot could fire too early on a busy machine and
// leave the window waiting forever). Gives up after `chequeos` looks without one: a
// count of checks, not a time, so a slow machine only makes them come later.
inline void AlAparecerModal(const std::function<void(QWidget*)>& manejar, int chequeos = 20000) {
    auto* espera = new QTimer;
    auto* hechos = new int(0);
    espera->setInterval(20);
    QObject::connect(espera, &QTimer::timeout, [espera, hechos, manejar, chequeos] {
        QWidget* modal = QApplication::activeModalWidget();
        ++*hechos;
        if (!modal && *hechos < chequeos) return;
        espera->stop();
        espera->deleteLater();
        delete hechos;
        if (modal) manejar(modal);
    });
    espera->start();
}
