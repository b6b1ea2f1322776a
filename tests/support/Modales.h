#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// Answers the next modal window when it shows up, however long the code under test
// takes to open it (a single timer shot could fire too early on a busy machine and
// leave the window waiting forever). Gives up after `plazoMs`.
inline void AlAparecerModal(const std::function<void(QWidget*)>& manejar, int plazoMs = 15000) {
    auto* espera = new QTimer;
    auto* transcurrido = new int(0);
    espera->setInterval(20);
    QObject::connect(espera, &QTimer::timeout, [espera, transcurrido, manejar, plazoMs] {
        QWidget* modal = QApplication::activeModalWidget();
        *transcurrido += 20;
        if (!modal && *transcurrido < plazoMs) return;
        espera->stop();
        espera->deleteLater();
        delete transcurrido;
        if (modal) manejar(modal);
    });
    espera->start();
}
