#pragma once

#include <QString>

// What a toolbar button or its shortcut asks the record window to do. The window and
// the editor receive this, never the button's caption; the word form is the one the
// toolbar's captions spell and the one written where a command is named in text.
enum class AccionBarra { Ninguna, Nuevo, Borrar, Reporte, Consultar, Planilla, Cancelar, Grabar, Cerrar };

// The command word of an action: "NUEVO", "BORRAR", "REPORTE", "CONSULTAR", "PLANILLA",
// "CANCELAR", "GRABAR", "CERRAR"; empty for Ninguna.
QString PalabraDeAccion(AccionBarra accion);

// The action a caption or word names, compared trimmed and in capitals; Ninguna for any other text.
AccionBarra AccionDePalabra(const QString& palabra);
