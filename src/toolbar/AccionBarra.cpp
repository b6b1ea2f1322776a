/*
 * Maps toolbar actions to their command words and back through one eight-entry table, searched
 * linearly in both directions.
 */
#include "AccionBarra.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<AccionBarra, const char*>, 8> kPalabras{{
    {AccionBarra::Nuevo, "NUEVO"},
    {AccionBarra::Borrar, "BORRAR"},
    {AccionBarra::Reporte, "REPORTE"},
    {AccionBarra::Consultar, "CONSULTAR"},
    {AccionBarra::Planilla, "PLANILLA"},
    {AccionBarra::Cancelar, "CANCELAR"},
    {AccionBarra::Grabar, "GRABAR"},
    {AccionBarra::Cerrar, "CERRAR"},
}};

} // namespace

QString PalabraDeAccion(AccionBarra accion) {
    for (const auto& [a, palabra] : kPalabras)
        if (a == accion) return QLatin1String(palabra);
    return QString();
}

// Trimming and capitals let the toolbar captions, which carry leading blanks and mixed case, name
// their actions.
AccionBarra AccionDePalabra(const QString& palabra) {
    const QString w = palabra.trimmed().toUpper();
    for (const auto& [a, texto] : kPalabras)
        if (w == QLatin1String(texto)) return a;
    return AccionBarra::Ninguna;
}
