#pragma once

#include "Comando.h"

// `chequeras copia-seguridad ARCHIVO`: a consistent copy of the embedded database into a new file, while
// others keep working; a shared server's database is copied with the server's own tools.
class ComandoCopiaSeguridad : public Comando {
public:
    QString nombre() const override { return QStringLiteral("copia-seguridad"); }
    QString descripcion() const override;
    QString argumentos() const override { return QStringLiteral("ARCHIVO"); }
    // the copy needs the signed-on connection only
    Apertura apertura() const override { return Apertura::Conexion; }
    std::optional<int> revisar(const QCommandLineParser& linea) override;
    int ejecutar(const QCommandLineParser& linea) override;
};
