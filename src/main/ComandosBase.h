#pragma once

#include <QStringList>

// The command line's exit codes.
namespace Salida {
inline constexpr int Hecho = 0;
inline constexpr int Rehusado = 1;
inline constexpr int Uso = 2;
inline constexpr int SinConexion = 3;
} // namespace Salida

// The connection every subcommand uses: --conexion, else CHEQUERAS_CONEXION, else the demo database.
QString ParametrosDeConexion(const QString& opcion);
// Opens the session's connection; false (with the reason on standard error) when none opens.
bool Conectar(const QString& parametros, bool crearArchivo);

int ComandoResumen();
int ComandoCrearBase(bool demo);
int ComandoTraducir(const QString& motor, const QString& sentencia);
