#pragma once

#include <QString>

// The desktop program's start: the windows' operator is installed (every dialog,
// the access window included, is a real window from here on) and the start-up
// runs with the command line. When no connection opens the program has ended there.
void ArrancarSesion(const QString& parametros = QString());
