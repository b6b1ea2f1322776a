#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <optional>

// One saved lookup preset: which columns a lookup on a table or view shows and
// which condition it applies.
struct RegistroConsulta {
    QString Titulo;
    QString Origen; // the table or view name the lookup engine matches
    QString Campos; // column names each enclosed by "|"
    QString Filtro; // an SQL condition, may be empty
};

// The presets file "consultas.vln": fixed records of 1202 bytes with no header,
// record n at byte (n - 1) * 1202: title 100, source 100, field list 500,
// filter 500, CR LF. Texts are 8-bit Windows-1252, left-aligned and padded with blanks.
namespace ArchivoConsultas {

inline constexpr int LargoTitulo = 100;
inline constexpr int LargoOrigen = 100;
inline constexpr int LargoCampos = 500;
inline constexpr int LargoFiltro = 500;
inline constexpr int LargoRegistro = LargoTitulo + LargoOrigen + LargoCampos + LargoFiltro + 2;

// The record's bytes; a longer text is cut to its field, a character the code
// page lacks is written as "?".
QByteArray Codificar(const RegistroConsulta& registro);
// The fields of whatever bytes are given: a short record gives what it holds,
// bytes past 1202 are ignored. Fields keep their padding (see Limpiar).
RegistroConsulta Decodificar(const QByteArray& bytes);
// A field as the readers use it: characters 0 and 255 removed, blanks trimmed.
QString Limpiar(const QString& campo);

// Writes the record at record number (file length / 1202, whole part) + 1, so a
// partial record at the end is replaced. Creates the file when missing.
bool Agregar(const QString& ruta, const RegistroConsulta& registro);
// Record n (from 1); nothing past the end or when the file cannot be read. A
// partial last record is read as far as it goes.
std::optional<RegistroConsulta> Leer(const QString& ruta, int numero);
// Every record of the file, the partial last one included.
QVector<RegistroConsulta> LeerTodos(const QString& ruta);

} // namespace ArchivoConsultas
