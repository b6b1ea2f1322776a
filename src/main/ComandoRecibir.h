#pragma once

#include "Comando.h"

#include <QDate>

// `chequeras recibir CODIGO [--fecha DD/MM/AAAA]` takes a good voucher at the counter;
// `chequeras recibir CODIGO --revertir` undoes its reception (users with the AnulaBonos right).
// Exits 0 when done, 1 when refused (the reason on standard error), 2 on a usage error.
class ComandoRecibir : public Comando {
public:
    QString nombre() const override { return QStringLiteral("recibir"); }
    QString descripcion() const override;
    QString argumentos() const override { return QStringLiteral("CODIGO"); }
    QList<QCommandLineOption> opciones() const override;
    std::optional<int> revisar(const QCommandLineParser& linea) override;
    int ejecutar(const QCommandLineParser& linea) override;

private:
    QString codigo_;
    std::optional<QDate> fecha_;
    bool revertir_ = false;
};
