#pragma once

#include "DB_Dll.h"

// Creates the schema of the suite's tables this program reads and writes, and
// optionally the demo business, on an empty database, or brings the schema of an
// older database up to the program's version. Never drops or overwrites: a database
// at the program's version (or a newer one), or with tables of its own, is left as it is.
namespace CreadorBase {

// The schema version this program works on: the number of its last upgrade step.
inline constexpr int VersionPrograma = 4;

// The schema version of the connected database; 0 when it has none.
int VersionEsquema(DB_Dll& conexion);

// Raises ErrorVB with the message for the operator when nothing was created or upgraded.
// The demo's checkbooks come only when asked (the command line's demo asks for them); an
// older database is only upgraded, its data as it is. Returns the version the database
// had: 0 when the schema was created.
int Crear(DB_Dll& conexion, bool demo, bool chequerasDemo = false);

// The statements of one of the SQL resource files, split at ";" outside literals.
QStringList SentenciasDeRecurso(const QString& nombre);

} // namespace CreadorBase
