/*
 * Keeps the installed report engine as a non-owning pointer, falling back to a static
 * default-constructed instance when none is installed.
 */
#include "MotorReportes.h"

namespace {
MotorReportes* gMotor = nullptr;
}

MotorReportes& MotorReportesActual() {
    static MotorReportes nulo;
    return gMotor ? *gMotor : nulo;
}

void FijarMotorReportes(MotorReportes* motor) {
    gMotor = motor;
}
