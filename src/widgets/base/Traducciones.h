#pragma once

#include <QLocale>
#include <QString>

// Qt's own texts (the buttons of the message boxes, the file and input dialogs) in the
// user's language: Qt's translation for the locale when one is installed, Spanish when the
// locale names no language Qt is translated to (the program itself speaks Spanish).
// Returns the language loaded ("es", "pt_BR", ...); empty when no translation was found.
QString InstalarTraducciones(const QLocale& local = QLocale());
