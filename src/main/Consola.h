#pragma once

#include <QTextStream>

// The command line's standard output and standard error, one stream each for every command,
// so that what a command writes keeps its order.
QTextStream& SalidaEstandar();
QTextStream& SalidaErrores();
