#pragma once

#include <QString>

class QWidget;

// The skin a style number chooses: its path relative to the program folder and
// the second argument of the load (the INI name of a folder skin).
struct PielElegida {
    QString ruta;
    QString ini;
};

// 1 Vista, 2 Luna, 3 Royale, 4 the iTunes folder, any other number Office 2007.
PielElegida PielDeEstilo(int estilo);

// The style number the workstation user chose: VLMENU.INI, section
// UCase(user) + "Styles", key "Styles", 1 when absent; read as a number and rounded.
int EstiloElegido();

// Loads the chosen skin into the window's skin control "SkinFramework1" and applies
// it to the window. Failures (a window without that control) reach the caller.
void AplicarSkin(QWidget* ventana);
