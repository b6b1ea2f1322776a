#pragma once

#include "AccionBarra.h"

#include <QString>

#include <array>

// The command toolbar's fixed buttons and the rules that need no widget: which key
// gives which command, what pressing a button changes, the Theme range and the
// button strip a style number chooses.
namespace UtilVorReglas {

constexpr int kBotones = 8;

// VB key codes the toolbar understands.
constexpr int kTeclaEsc = 27;
constexpr int kTeclaF2 = 113;
constexpr int kTeclaF3 = 114;
constexpr int kTeclaF4 = 115;
constexpr int kTeclaF5 = 116;
constexpr int kTeclaF6 = 117;
constexpr int kTeclaF10 = 121;

struct Boton {
    int Id;               // the button's id in the bar and its image id
    const char* Caption;  // exact, with its leading blanks
    const char* Enabled;  // property of the enabled flag
    const char* Visible;  // property of the visible flag
    const char* Guardado; // name of the visible flag in the stored design
    int Tecla;            // VB key code of the shortcut (Esc also closes, see ComandoDeTecla)
    const char* Atajo;    // the shortcut as shown to the operator
};

// Positions in the bar (and in the button strip).
enum Posicion { Nuevo, Borrar, Reporte, Consultar, Planilla, Cancelar, Grabar, Cerrar };

// The eight buttons in the order they are added to the bar.
const std::array<Boton, kBotones>& Botones();

// Position of the button with that id; -1 for any other id.
int PosicionDeId(int id);

// The toolbar's Boolean state: the flags by position, the caption switch and the kept values.
struct Estado {
    std::array<bool, kBotones> Habilitado{true, true, true, true, true, true, true, true};
    std::array<bool, kBotones> Visible{true, true, true, true, true, true, true, true};
    bool ConTitulo = true;
    bool Enabled = true;
    qint16 Theme = 0;
};

// The command a key code gives under the enabled flags; Ninguna when none. Esc cancels
// when Cancelar is enabled, else closes when Cerrar is. Visibility is not consulted.
AccionBarra ComandoDeTecla(int KeyCode, const Estado& estado);

// What pressing a button changes: Nuevo disables Borrar, Grabar and Cerrar enable it.
// Returns the position whose enabled flag changed and its new value through the
// arguments; false when the action changes nothing.
bool EfectoDeComando(AccionBarra accion, int& posicion, bool& valor);

// Theme is 0..2; any other value is kept as 0.
qint16 TemaValido(int valor);

// The button strip of a style number: 1 "RAD2021B.bmp", 2 "RAD2021M.bmp",
// 3 "RAD2021V.bmp", 4 "RAD2021i.bmp", any other "RAD2021.bmp".
QString BitmapDeEstilo(int estilo);

} // namespace UtilVorReglas
