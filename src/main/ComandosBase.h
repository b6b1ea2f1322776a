#pragma once

#include <QString>

// The command line's exit codes.
namespace Salida {
inline constexpr int Hecho = 0;
inline constexpr int Rehusado = 1;
inline constexpr int Uso = 2;
inline constexpr int SinConexion = 3;
} // namespace Salida

// The connection every subcommand uses: --conexion, else CHEQUERAS_CONEXION, else the demo database.
QString ParametrosDeConexion(const QString& opcion);
// Opens the session's connection only; false (with the reason on standard error) when none opens.
bool Conectar(const QString& parametros, bool crearArchivo);
// The windows' start-up without the access window: connection, statistics,
// settings and access log. A missing server or user (SQLite needs none) or a
// connection that does not open gives Salida::SinConexion, a database without
// the schema, or with a schema of another version, Salida::Rehusado.
int IniciarSesionConsola(const QString& parametros);

// From here on a failure answered Abort ends the command with Salida::Rehusado, once it is
// reported and logged: no later step, and no save, runs after it.
void AbandonarAnteFallos();
