/*
 * Reads the workstation's host name, user name and a writable folder from the system.
 */
#include "UtilGeneral.h"

#include <QDir>
#include <QStandardPaths>
#include <QSysInfo>

namespace InfoEquipo {

QString NombreEquipo() {
    return QSysInfo::machineHostName();
}

QString UsuarioEquipo() {
    QString u = qEnvironmentVariable("USER");
    // USER is read first; when it is empty USERNAME is tried, and an empty name results if both
    // are unset.
    if (u.isEmpty()) u = qEnvironmentVariable("USERNAME");
    return u;
}

QString CarpetaEquipo() {
    const QString d = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // Falls back to the home folder when Qt finds no writable application data location.
    return d.isEmpty() ? QDir::homePath() : d;
}

} // namespace InfoEquipo
