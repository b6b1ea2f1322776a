/*
 * Converts preset records to and from fixed-width 8-bit bytes and reads or writes them in a file
 * by record number. aByte and aCaracter map single characters to and from the code page. campo
 * pads or cuts a text to its width, and texto reads a span back. Codificar and Decodificar apply
 * the four widths in the same order, and Agregar, Leer and LeerTodos compute offsets from
 * LargoRegistro.
 */
#include "ArchivoConsultas.h"

#include <QFile>

namespace {

// Windows-1252 from 0x80 to 0x9F; the five unassigned bytes map to the same code point.
constexpr char16_t k1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Code points below 0x80 and from 0xA0 to 0xFF are their own byte; any other is looked up in the
// table, and one absent from it becomes "?".
char aByte(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    for (int i = 0; i < 32; ++i)
        if (k1252[i] == u) return static_cast<char>(0x80 + i);
    return '?';
}

// The inverse of aByte: only bytes from 0x80 to 0x9F go through the table.
QChar aCaracter(char b) {
    const auto u = static_cast<unsigned char>(b);
    if (u >= 0x80 && u < 0xA0) return QChar(k1252[u - 0x80]);
    return QChar(u);
}

// Example: "Clientes" in a 100-byte field gives its 8 bytes followed by 92 blanks; a text longer
// than the field is cut at the field's width.
void campo(QByteArray& destino, const QString& texto, int largo) {
    QByteArray b(largo, ' ');
    const int n = std::min<int>(largo, static_cast<int>(texto.size()));
    for (int i = 0; i < n; ++i)
        b[i] = aByte(texto[i]);
    destino += b;
}

QString texto(const QByteArray& bytes, int desde, int largo) {
    QString t;
    // Reading stops at the end of the bytes, so a short record gives shorter or empty fields
    // instead of failing.
    const int hasta = std::min<int>(desde + largo, static_cast<int>(bytes.size()));
    for (int i = desde; i < hasta; ++i)
        t += aCaracter(bytes[i]);
    return t;
}

} // namespace

namespace ArchivoConsultas {

QByteArray Codificar(const RegistroConsulta& r) {
    QByteArray b;
    b.reserve(LargoRegistro);
    campo(b, r.Titulo, LargoTitulo);
    campo(b, r.Origen, LargoOrigen);
    campo(b, r.Campos, LargoCampos);
    campo(b, r.Filtro, LargoFiltro);
    // 100 + 100 + 500 + 500 + 2 gives the 1202 bytes of LargoRegistro.
    b += "\r\n";
    return b;
}

RegistroConsulta Decodificar(const QByteArray& bytes) {
    RegistroConsulta r;
    int p = 0;
    r.Titulo = texto(bytes, p, LargoTitulo);
    p += LargoTitulo;
    r.Origen = texto(bytes, p, LargoOrigen);
    p += LargoOrigen;
    r.Campos = texto(bytes, p, LargoCampos);
    p += LargoCampos;
    r.Filtro = texto(bytes, p, LargoFiltro);
    return r;
}

QString Limpiar(const QString& campo) {
    QString t = campo;
    t.remove(QChar(0));
    t.remove(QChar(255));
    return t.trimmed();
}

bool Agregar(const QString& ruta, const RegistroConsulta& registro) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadWrite)) return false;
    // Example: a 2500-byte file gives 2500 / 1202 = 2, so record 3 at byte 2404 overwrites the 96
    // trailing bytes. An empty file gets record 1 at byte 0.
    const qint64 numero = f.size() / LargoRegistro + 1;
    const QByteArray b = Codificar(registro);
    const bool ok = f.seek((numero - 1) * LargoRegistro) && f.write(b) == b.size();
    f.close();
    // Closing flushes the data, so a failure while flushing shows in error() after close.
    return ok && f.error() == QFileDevice::NoError;
}

std::optional<RegistroConsulta> Leer(const QString& ruta, int numero) {
    if (numero < 1) return std::nullopt;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    // The number is widened before multiplying so large record numbers do not overflow int.
    const qint64 desde = static_cast<qint64>(numero - 1) * LargoRegistro;
    if (desde >= f.size() || !f.seek(desde)) return std::nullopt;
    return Decodificar(f.read(LargoRegistro));
}

QVector<RegistroConsulta> LeerTodos(const QString& ruta) {
    QVector<RegistroConsulta> r;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return r;
    while (!f.atEnd()) {
        const QByteArray b = f.read(LargoRegistro);
        // The final read may return fewer than 1202 bytes, and that partial record is still
        // decoded.
        if (b.isEmpty()) break;
        r << Decodificar(b);
    }
    return r;
}

} // namespace ArchivoConsultas
