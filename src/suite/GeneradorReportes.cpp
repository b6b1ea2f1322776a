/*
 * Keeps the installed report engine as a non-owning pointer, falling back to a static do-nothing
 * engine.
 */
#include "GeneradorReportes.h"

namespace {
GeneradorReportes* gGenerador = nullptr;
}

GeneradorReportes& GeneradorReportesActual() {
    static GeneradorReportes nulo;
    return gGenerador ? *gGenerador : nulo;
}

void FijarGeneradorReportes(GeneradorReportes* motor) {
    gGenerador = motor;
}
