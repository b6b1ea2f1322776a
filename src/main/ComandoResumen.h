#pragma once

#include "Comando.h"

// `chequeras [resumen]`: how many accounts, customers, voucher books, periods and checkbooks there are.
class ComandoResumen : public Comando {
public:
    QString nombre() const override { return QStringLiteral("resumen"); }
    QString descripcion() const override;
    std::optional<int> revisar(const QCommandLineParser& linea) override;
    int ejecutar(const QCommandLineParser& linea) override;
};
