/*
 * Holds the toolbar's fixed button table and the rules that need no widget. ComandoDeTecla turns a
 * key into an action by reading the enabled flag at a position and mapping that button's caption
 * through AccionDePalabra, so the captions in the table and the Posicion order must stay in step.
 */
#include "UtilVorReglas.h"

namespace UtilVorReglas {

const std::array<Boton, kBotones>& Botones() {
    // Entries follow the Posicion order, not the Id order: Grabar has Id 4 but sits at position 6.
    static const std::array<Boton, kBotones> botones{{
        {1, "Nuevo", "NuevoEnabled", "NuevoVisible", "NuevoVisible", kTeclaF3, "F3"},
        {2, "Borrar", "BorrarEnabled", "BorrarVisible", "BorrarVisible", kTeclaF10, "F10"},
        {3, " Reporte", "ReporteEnabled", "ReporteVisible", "ReporteVisible", kTeclaF4, "F4"},
        {6, " Consultar", "ConsultaEnabled", "consultarVisible", "ConsultarVisible", kTeclaF5, "F5"},
        {7, "  Planilla", "PlanillaEnabled", "PlanillaVisible", "PlanillaVisible", kTeclaF6, "F6"},
        {8, "Cancelar", "CancelarEnabled", "CancelarVisible", "CancelarVisible", kTeclaEsc, "Esc"},
        {4, "Grabar", "GrabarEnabled", "GrabarVisible", "GrabarVisible", kTeclaF2, "F2"},
        {5, "   Cerrar", "CerrarEnabled", "CerrarVisible", "CerrarVisible", kTeclaEsc, "Esc"},
    }};
    return botones;
}

// Example: id 5, Cerrar, gives position 7.
int PosicionDeId(int id) {
    const auto& b = Botones();
    for (int i = 0; i < kBotones; ++i)
        if (b[i].Id == id) return i;
    return -1;
}

AccionBarra ComandoDeTecla(int KeyCode, const Estado& estado) {
    const auto palabra = [&](Posicion p) {
        // A disabled button gives Ninguna even when its key matches.
        return estado.Habilitado[p] ? AccionDePalabra(QLatin1String(Botones()[p].Caption))
                                    : AccionBarra::Ninguna;
    };
    switch (KeyCode) {
    case kTeclaEsc:
        // With both Cancelar and Cerrar disabled, Esc gives Ninguna.
        if (estado.Habilitado[Cancelar]) return palabra(Cancelar);
        return palabra(Cerrar);
    case kTeclaF2:
        return palabra(Grabar);
    case kTeclaF3:
        return palabra(Nuevo);
    case kTeclaF4:
        return palabra(Reporte);
    case kTeclaF5:
        return palabra(Consultar);
    case kTeclaF6:
        return palabra(Planilla);
    case kTeclaF10:
        return palabra(Borrar);
    default:
        return AccionBarra::Ninguna;
    }
}

bool EfectoDeComando(AccionBarra accion, int& posicion, bool& valor) {
    if (accion == AccionBarra::Nuevo) {
        valor = false;
    } else if (accion == AccionBarra::Grabar || accion == AccionBarra::Cerrar) {
        valor = true;
    } else {
        return false;
    }
    // Each action that has an effect changes only the Borrar flag.
    posicion = Borrar;
    return true;
}

qint16 TemaValido(int valor) {
    // Example: 3 or -1 gives 0, and 2 stays 2.
    return (valor < 0 || valor > 2) ? qint16(0) : qint16(valor);
}

QString BitmapDeEstilo(int estilo) {
    switch (estilo) {
    case 1:
        return QStringLiteral("RAD2021B.bmp");
    case 2:
        return QStringLiteral("RAD2021M.bmp");
    case 3:
        return QStringLiteral("RAD2021V.bmp");
    case 4:
        return QStringLiteral("RAD2021i.bmp");
    default:
        return QStringLiteral("RAD2021.bmp");
    }
}

} // namespace UtilVorReglas
