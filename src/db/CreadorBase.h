#pragma once

#include "DB_Dll.h"

// Creates the schema of the suite's tables this program reads and writes, and
// optionally the demo business, on an empty database. Never drops or
// overwrites: a database that already has the schema, or tables of its own, is
// left as it is.
namespace CreadorBase {

inline constexpr int VersionPrograma = 1;

// The schema version of the connected database; 0 when it has none.
int VersionEsquema(DB_Dll& conexion);

// Raises ErrorVB with the message for the operator when nothing was created. The
// demo's checkbooks come only when asked (the command line's demo asks for them).
void Crear(DB_Dll& conexion, bool demo, bool chequerasDemo = false);

// The statements of one of the SQL resource files, split at ";" outside literals.
QStringList SentenciasDeRecurso(const QString& nombre);

} // namespace CreadorBase
