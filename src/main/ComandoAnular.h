#pragma once

#include "Comando.h"

// `chequeras anular NUMERO [--si]`: shows the checkbook and runs "BORRAR"; `--si` answers the
// confirmation, otherwise the terminal is asked (no terminal: refused).
class ComandoAnular : public Comando {
public:
    QString nombre() const override { return QStringLiteral("anular"); }
    QString descripcion() const override;
    QString argumentos() const override { return QStringLiteral("NUMERO"); }
    QList<QCommandLineOption> opciones() const override;
    std::optional<int> revisar(const QCommandLineParser& linea) override;
    int ejecutar(const QCommandLineParser& linea) override;
};
