/*
 * Holds the one session shared by the whole process, and the exit path, whose replaceable hook
 * runs before std::exit.
 */
#include "Sesion.h"

#include "UtilGeneral.h"

#include <QCoreApplication>
#include <cstdlib>

Sesion& SesionActual() {
    // Built once, on the first call; CarpetaPrograma stays empty if no QCoreApplication exists at
    // that moment.
    static Sesion s = [] {
        Sesion n;
        if (QCoreApplication::instance())
            n.CarpetaPrograma = UtilGeneral::CarpetaConBarra(QCoreApplication::applicationDirPath());
        return n;
    }();
    return s;
}

namespace {
void (*gTerminar)(int) = nullptr;
}

void TerminarPrograma(int codigo) {
    if (gTerminar) gTerminar(codigo);
    // Reached whenever the hook returns.
    std::exit(codigo);
}

void FijarTerminacion(void (*terminar)(int)) {
    gTerminar = terminar;
}
