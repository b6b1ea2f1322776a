#pragma once

#include "IniciarSesion.h"

#include <QDir>
#include <QFile>
#include <QString>

// A test's stand-ins for the user's folders, all under one root, so a test never reads or writes
// the user's files: HOME, the XDG config and data folders, the temporary folder and a program folder.
struct CarpetasPrueba {
    QString raiz;
    QString home() const { return raiz + QStringLiteral("/home"); }
    QString config() const { return raiz + QStringLiteral("/config"); }
    QString datos() const { return raiz + QStringLiteral("/datos"); }
    QString temporal() const { return raiz + QStringLiteral("/tmp"); }
    QString programa() const { return raiz + QStringLiteral("/programa"); }
};

// Makes the folders under `raiz` and points HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and TMPDIR at them.
// The program folder is made but not fixed (PrepararCarpetasPrueba does both).
inline CarpetasPrueba AislarCarpetas(const QString& raiz) {
    CarpetasPrueba c{raiz};
    for (const QString& d : {c.home(), c.config(), c.datos(), c.temporal(), c.programa()})
        QDir().mkpath(d);
    qputenv("HOME", QFile::encodeName(c.home()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(c.config()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(c.datos()));
    qputenv("TMPDIR", QFile::encodeName(c.temporal()));
    return c;
}

// AislarCarpetas, with the program folder fixed as the program's; returns the program folder.
inline QString PrepararCarpetasPrueba(const QString& raiz) {
    QString programa = AislarCarpetas(raiz).programa();
    FijarCarpetaDelPrograma(programa);
    return programa;
}
