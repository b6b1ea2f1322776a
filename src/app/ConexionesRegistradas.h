#pragma once

#include "Operador.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// One line of BASES.TXT: the connection's name, database, user, password (in the
// clear here; stored with Codificar) and server text.
struct ConexionRegistrada {
    QString Nombre;
    QString BaseDatos;
    QString Usuario;
    QString Password;
    QString Servidor;
};

// The registered connections of the access window, kept in BASES.TXT in the
// program folder: one connection per line, five comma-separated fields (name,
// database, user, stored password, server); quoted fields are accepted.
namespace ConexionesRegistradas {

// Longest line read; a longer one is not a registered connection and is passed over.
inline constexpr qsizetype LargoMaximoLinea = 8192;

// CarpetaPrograma + "BASES.TXT".
QString Archivo();

// The fields of one line: separated by commas; a field opened by a quote runs to
// its closing quote, may hold commas and doubled quotes, and keeps its blanks;
// other fields are trimmed.
QStringList CamposDeLinea(const QString& linea);
// The line that reads back as these fields (a field with a comma or a quote is quoted).
QString LineaDeCampos(const QStringList& campos);

// Every line with a name; a missing file gives none. Raises ErrorVB when the file
// exists but cannot be read.
QVector<ConexionRegistrada> Leer();
// The names for the list, read the way the window's load reads them: a failure is
// reported ("FormLoad"); Retry reads again, anything else leaves the list as it is.
QStringList NombresParaLista();

// The line whose trimmed name equals the trimmed name (case ignored); nothing when
// there is none or the file is missing; other failures go to MostrarError.
std::optional<ConexionRegistrada> DatosBase(const QString& Nombre);

// Appends one line; fields trimmed, the password stored with Codificar. Raises ErrorVB.
void RegistrarConexion(const QString& nombre, const QString& baseDatos, const QString& usuario,
                       const QString& password, const QString& servidor);

// "postgresql://..." and "sqlite:..." name their engine and are kept whole.
bool EsServidorUrl(const QString& servidor);
// UCase(trimmed database) + " / " + UCase(trimmed server without its ":port"); a
// URL-like server text is kept whole (upper-cased), port included.
QString NombreConexion(const QString& baseDatos, const QString& servidor);

// A registered server split for the boxes: "srv01:1500" gives SRV01 and 1500
// (upper-cased, trimmed); a URL-like text stays whole and gives its port, if any.
struct ServidorYPuerto {
    QString Servidor;
    QString Puerto;
    bool ConPuerto = false;
};
ServidorYPuerto SepararPuerto(const QString& servidor);

// The platform index (0 SQL Server, 1 Oracle, 2 PostgreSQL, 3 SQLite) a server text names.
int PlataformaDeServidor(const QString& servidor);
// The bare host of a server text, without any engine marks ("#", "postgresql://", ":port").
QString HostDeServidor(const QString& servidor);
// The port the boxes should show for the platform: PostgreSQL replaces an empty
// port or the SQL Server default (1433) by 5432, and SQL Server the other way round.
QString PuertoParaPlataforma(int plataforma, const QString& puerto);
// The server text completed for the platform: Oracle appends "#", PostgreSQL
// gives "postgresql://HOST:PORT", SQLite "sqlite:", SQL Server the bare host.
QString ServidorParaPlataforma(int plataforma, const QString& servidor, const QString& puerto);

// The server text the boxes name: SQL Server takes a port other than its default as
// "HOST,PORT" (a named instance or a text that already has its port stays as it is);
// the other platforms carry their port in the server text already.
QString ServidorConPuerto(int plataforma, const QString& servidor, const QString& puerto);

// True when a private connection opens with these values; it is closed again.
bool ExisteBaseDeDatos(const QString& Servidor, const QString& Dbname, const QString& Usuario,
                       const QString& Password, const QString& Proveedor);

// VLMENU.INI [Chequeras] RegistrarProbandoUsuarioBase: whether "Registrar" first
// tries the login named like the database with the database name as password. On unless
// the key says NO or 0.
bool RegistrarProbandoUsuarioBase();

// The "Registrar" command over the boxes' values (hints already taken out): trims
// server, user, password and database in place, tests the connection and appends
// it. Every message goes through the operator. True when a line was added.
bool Registrar(ParametrosConexion& datos);

} // namespace ConexionesRegistradas
