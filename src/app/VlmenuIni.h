#pragma once

#include <QString>

// The workstation's VLMENU.INI: the one in the program folder when there is
// one, else <per-user config folder>/chequeras/VLMENU.INI.
QString RutaVlmenuIni();
QString LeerVlmenu(const QString& seccion, const QString& clave, const QString& defecto = QString());

// The workstation key: upper-cased workstation name, "|", upper-cased user name,
// cut to 50 characters when longer; it names the workstation's INI sections.
QString ClaveDeEstacion(const QString& equipo, const QString& usuario);

// The parameter string the INI fallback builds from the section
// <workstation key>BaseDeDatos (user and password stored with Codificar).
QString ParametrosDesdeVlmenu(const QString& claveEstacion);

// Credentials the start-up uses unless the section [Chequeras] of VLMENU.INI
// names others. Passwords (and the users, if wished) are stored with Codificar.
namespace CredencialesChequeras {

struct Cuenta {
    QString Base;
    QString Usuario;
    QString Password;
};

// The statistics database: keys EstadisticasBase, EstadisticasUsuario, EstadisticasPassword.
Cuenta Estadisticas();
// The INI fallback's user and password when the workstation stores none:
// keys UsuarioPorDefecto and PasswordPorDefecto, returned in their stored (encoded) form.
QString UsuarioPorDefectoCodificado();
QString PasswordPorDefectoCodificado();

} // namespace CredencialesChequeras
