#pragma once

#include <QStringList>

// `chequeras exportar --xlsx ARCHIVO [--anuladas]`: the main window's checkbook list
// written to a workbook, its progress on standard error. Takes the whole command line;
// -1 when the command is another one, otherwise the exit code.
int ComandoExportar(const QStringList& argumentos);
