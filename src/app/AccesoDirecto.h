#pragma once

#include <QString>

// The program's shortcut on the user's desktop: a desktop entry "<name>.desktop"
// that starts this program with its icon.
namespace AccesoDirecto {

// The program's own executable, absolute.
QString RutaEjecutable();
// The program's icon file: chequeras.png beside the program (also under iconos/ or
// resources/iconos/ there); the executable itself when there is none.
QString RutaIcono();
// The user's desktop folder (created when missing).
QString CarpetaEscritorio();

// The Exec= value for a program path: quoted, with the characters the desktop-entry
// format reserves escaped.
QString ValorExec(const QString& programa);
// The text of the desktop entry.
QString Contenido(const QString& nombre, const QString& programa, const QString& icono);

// Writes "<nombre>.desktop" on the desktop with the executable bit set and returns
// its path. Raises ErrorVB when it cannot be written.
QString Crear(const QString& nombre = QStringLiteral("Cronel"));

} // namespace AccesoDirecto
