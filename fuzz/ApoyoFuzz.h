#pragma once

#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>

class TraductorLexico;

// What every fuzz target shares: the input as text, a private folder for the
// files a parser reads, and a way to stop on a broken promise of the code.
namespace ApoyoFuzz {

// The bytes as UTF-8 text (invalid sequences become replacement characters).
QString Texto(const uint8_t* datos, size_t largo);
// The input cut at its NUL bytes, each piece as Texto: targets whose unit is one
// statement take several, so a committed corpus file packs many of them.
QList<QString> Piezas(const uint8_t* datos, size_t largo);
// A folder of this process, created on first use and removed at exit; ends in "/".
QString Carpeta();
// Writes the bytes as the file `nombre` of Carpeta() and returns its path.
QString Escribir(const QString& nombre, const uint8_t* datos, size_t largo);
// A promise of the code under test was broken: print it and abort, so the fuzzer
// keeps the input and the regression test fails.
[[noreturn]] void Falla(const char* que, const QString& detalle = QString());
// Translates the statement: a construct the translator does not know is refused by name
// (ErrorVB); anything else must come out with its literals and quoted names closed and
// keeping their bounds on the engine.
void ComprobarTraduccion(const TraductorLexico& traductor, const QString& sentencia);

} // namespace ApoyoFuzz
