#pragma once

#include <QList>
#include <QPair>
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
// Opens the session's connection only; false (with the reason on standard error) when none opens.
bool Conectar(const QString& parametros, bool crearArchivo);
// The windows' start-up without the access window: connection, statistics,
// settings and access log. A missing server or user (SQLite needs none) or a
// connection that does not open gives Salida::SinConexion, a database without
// the schema, or with a schema of another version, Salida::Rehusado.
int IniciarSesionConsola(const QString& parametros);

int ComandoResumen();
// Creates the schema (and the demo business) on an empty database, or upgrades an older one.
int ComandoCrearBase(bool demo);
// The main window's checkbook list, with or without the annulled ones, one tab-separated line each.
int ComandoListar(bool anuladas);
int ComandoTraducir(const QString& motor, const QString& sentencia);
// A consistent copy of the embedded database into a new file, while others keep working;
// a shared server's database is copied with the server's own tools.
int ComandoCopiaSeguridad(const QString& archivo);
// From here on a failure answered Abort ends the command with Salida::Rehusado, once it is
// reported and logged: no later step, and no save, runs after it.
void AbandonarAnteFallos();

// What `chequeras emitir` enters: the number (empty: the proposed one) and the boxes
// the options gave, by the editor's box index.
struct DatosEmision {
    QString numero;
    QList<QPair<int, QString>> campos;
};
// "NUEVO", the number confirmed, each given box entered in the window's tab order,
// then "GRABAR"; prints the checkbook, its vouchers and the entry's document.
int ComandoEmitir(const DatosEmision& datos);
// Shows the checkbook and runs "BORRAR"; `si` answers the confirmation, otherwise the
// terminal is asked (no terminal: refused).
int ComandoAnular(const QString& numero, bool si);
