#pragma once

#include <QIcon>
#include <QString>

class QWidget;

// The icon resource of that name (":/<name>/", every size it holds); null when absent.
QIcon IconoRecurso(const QString& nombre);

// Gives the window the program's icon (the resource "ICONVORLANE", else "vorlane.ico"
// from the current folder, only when the window has no icon) and, except for the MDI
// frame, hands BarrasPlanas to the "StyleBar" of its toolbars "UtilVor1", "TBarRep1"
// and "Util0011"; then lets pending events run once. Each step ignores its own failure.
void VestirVentana(QWidget* ventana);
