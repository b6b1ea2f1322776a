#pragma once

#include "IniciarSesion.h"

#include <QDir>
#include <QFile>
#include <QString>

// Points HOME and the XDG folders into a test's own folder and makes a program folder there, so a
// window test never reads or writes the user's files; returns the program folder.
inline QString PrepararCarpetasPrueba(const QString& raiz) {
    qputenv("HOME", QFile::encodeName(raiz));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(raiz + QStringLiteral("/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(raiz + QStringLiteral("/datos")));
    QString programa = raiz + QStringLiteral("/programa");
    QDir().mkpath(programa);
    FijarCarpetaDelPrograma(programa);
    return programa;
}
