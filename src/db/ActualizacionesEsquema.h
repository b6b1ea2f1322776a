#pragma once

#include "DB_Dll.h"

#include <QString>
#include <QStringList>

// The schema's numbered upgrade steps. Step N brings a database of version N-1 to
// version N; each runs in its own transaction, writes its version in it, and checks
// before it alters, so a step run again on a database that already has it is harmless.
// The schema files create the last version directly: a database ends the same
// whichever way it got there.
namespace ActualizacionesEsquema {

// TA_USUARIOS.ClaveHash: the salted password hash the embedded database signs its users on with.
void ActualizarAVersion2(DB_Dll& conexion);

// V_MV_ZEDRA_RECEPCION (the receptions of vouchers at the counter, with their reversals) and the
// indexes that find a voucher by its bar code, its number and its checkbook. The statements are
// the engine's schema file's own, so an upgraded database is the same as a new one.
void ActualizarAVersion3(DB_Dll& conexion);

// The indexes the checkbook list seeks its pages by: one per column it sorts by, with the row key.
void ActualizarAVersion4(DB_Dll& conexion);

// The names of the indexes step 4 adds.
QStringList IndicesDeLaLista();

// Applies, in order, every step above the stored version up to the program's; returns the
// version the database had. A database without the schema (0) or already at the program's
// version is left as it is. A failed step raises ErrorVB; the steps before it stay applied.
int Actualizar(DB_Dll& conexion);

// What a program that uses the database but does not upgrade it tells the operator about
// this stored version; empty when it can work on it (the program's version, or no schema).
QString AvisoDeVersion(int version);

} // namespace ActualizacionesEsquema
