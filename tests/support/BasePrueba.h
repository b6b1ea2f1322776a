#pragma once

#include "DB_Dll.h"

#include <QStringList>

// Real databases for the tests: every database test runs on SQLite, and on
// PostgreSQL when the environment names a server (CHEQUERAS_PG and its user,
// password and maintenance database, as the test command exports them).
namespace BasePrueba {

// "sqlite", plus "postgresql" when a server is named.
QStringList Motores();
// Adds a "motor" column with one row per engine, for _data() functions.
void FilasPorMotor();

// The demo business's administrator and the password of every demo user.
inline const QString UsuarioDemo = QStringLiteral("ADMIN");
inline const QString ClaveDemo = QStringLiteral("demo");

// A parameter string for a new, empty database on the engine (on SQLite it carries the
// demo password; a connection that names no user signs on as the demo administrator).
QString NuevaBase(const QString& motor);
// Points the connection at a new database of the engine and opens it; with the
// schema (and the demo business) when asked.
void Abrir(DB_Dll& c, const QString& motor, bool esquema = true, bool demo = true);
// Opens a connection on the database the parameter string names.
void Conectar(DB_Dll& c, const QString& parametros);
// Drops the PostgreSQL databases this process created.
void Limpiar();
// Runs a statement or batch through the connection as the program does; a failure raises, its
// error left in the connection's errors.
inline void Ejecutar(DB_Dll& c, const QString& sentencia) {
    QString s = sentencia;
    qint32 n = 0;
    c.EjecutaConsultaSQL(s, n);
}

} // namespace BasePrueba
