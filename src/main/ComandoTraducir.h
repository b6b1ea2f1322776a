#pragma once

#include "Comando.h"

// `chequeras traducir --motor M "SENTENCIA"`: a statement as that engine receives it; needs no database.
class ComandoTraducir : public Comando {
public:
    QString nombre() const override { return QStringLiteral("traducir"); }
    QString descripcion() const override;
    QString argumentos() const override { return QStringLiteral("\"SENTENCIA\""); }
    QList<QCommandLineOption> opciones() const override;
    Apertura apertura() const override { return Apertura::Ninguna; }
    std::optional<int> revisar(const QCommandLineParser& linea) override;
    int ejecutar(const QCommandLineParser& linea) override;
};
