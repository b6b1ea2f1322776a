#pragma once

#include "Comando.h"

// `chequeras crear-base [--demo]`: the schema (and the demo business) on an empty database, or an older
// schema upgraded.
class ComandoCrearBase : public Comando {
public:
    QString nombre() const override { return QStringLiteral("crear-base"); }
    QString descripcion() const override;
    QList<QCommandLineOption> opciones() const override;
    // an empty database has no settings or access log yet: the connection alone
    Apertura apertura() const override { return Apertura::ConexionNueva; }
    std::optional<int> revisar(const QCommandLineParser& linea) override;
    int ejecutar(const QCommandLineParser& linea) override;
};
