/*
 * Reads a batch CSV file into an ArchivoLote. Leer opens the file as UTF-8 and hands the text to
 * LeerTexto, which drops a byte-order mark, picks the separator from the header line, splits the
 * text into records and maps each header name to an editor column through Columnas. The first
 * record must be a header of known, distinct names that includes cuenta, unitario and total; any
 * header fault sets the error and returns with no lines. Each later record becomes a LineaLote
 * carrying its starting line, and a record whose field count differs from the header's carries an
 * error instead of fields.
 */
#include "EditorChequera.h"
#include "EmisionLote.h"

#include <QFile>
#include <QSet>

namespace {

// RFC 4180 records: quoted fields may hold the separator, doubled quotes and line breaks. Each
// record keeps the line of the file it starts on.
struct Registro {
    int linea;
    QStringList campos;
};

// A character state machine: citado is true inside quotes, and hubo marks that the record has
// content, where a quote or separator counts even if every field is empty. So ",," gives three
// empty fields while a blank line gives no record, and a"b""c" gives the fields a and b"c.
QVector<Registro> registros(const QString& texto, QChar separador) {
    QVector<Registro> r;
    Registro actual{1, {}};
    QString campo;
    bool citado = false, hubo = false;
    int linea = 1;
    const auto cerrarCampo = [&] {
        actual.campos << campo;
        campo.clear();
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (citado) {
            if (c == u'"' && i + 1 < texto.size() && texto[i + 1] == u'"') {
                campo += u'"';
                ++i;
            } else if (c == u'"') {
                citado = false;
            } else {
                // A break inside quotes still advances the count, so the next record gets its true
                // line while this one keeps the line it started on.
                if (c == u'\n') ++linea;
                campo += c;
            }
            continue;
        }
        if (c == u'"') {
            citado = hubo = true;
        } else if (c == separador) {
            cerrarCampo();
            hubo = true;
        } else if (c == u'\r' || c == u'\n') {
            // CRLF is taken as one break; a lone CR or LF also ends the record.
            if (c == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n') ++i;
            // blank lines are skipped
            if (hubo || !campo.isEmpty()) {
                cerrarCampo();
                r << actual;
            }
            actual = {++linea, {}};
            hubo = false;
        } else {
            campo += c;
            hubo = true;
        }
    }
    // The last record may end without a line break.
    if (hubo || !campo.isEmpty()) {
        cerrarCampo();
        r << actual;
    }
    return r;
}

// The separator is the one the header line uses (outside quotes); ";" when it uses both equally.
QChar separadorDe(const QString& texto) {
    // Quotes toggle citado so separators inside a quoted header name are not counted, and the
    // count stops at the first break outside quotes. For "cuenta;unitario;total" there are 0
    // commas and 2 semicolons, giving ';'; a tie, including a one-column header, also gives ';'.
    int comas = 0, puntosYComa = 0;
    bool citado = false;
    for (const QChar c : texto) {
        if (c == u'"') citado = !citado;
        if (!citado && (c == u'\n' || c == u'\r')) break;
        if (!citado && c == u',') ++comas;
        if (!citado && c == u';') ++puntosYComa;
    }
    return comas > puntosYComa ? QChar(u',') : QChar(u';');
}

} // namespace

// Lower-case header names to EditorChequera column numbers, built once on first use.
const QList<QPair<QString, int>>& EmisionLote::Columnas() {
    static const QList<QPair<QString, int>> c = {
        {"cuenta", EditorChequera::cCUENTA},       {"unitario", EditorChequera::cUNITARIO},
        {"total", EditorChequera::cTOTAL},         {"desde", EditorChequera::cDESDE},
        {"fecha", EditorChequera::cFECHACARGA},    {"dias", EditorChequera::cDIASVENCIMIENTO},
        {"debito", EditorChequera::cCUENTADEBITO}, {"credito", EditorChequera::cCUENTACREDITO}};
    return c;
}

ArchivoLote EmisionLote::Leer(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        ArchivoLote a;
        a.error = QStringLiteral("No se pudo abrir el archivo %1.").arg(ruta);
        return a;
    }
    return LeerTexto(QString::fromUtf8(f.readAll()));
}

ArchivoLote EmisionLote::LeerTexto(const QString& texto) {
    ArchivoLote a;
    QString t = texto;
    // Without this the first header name would carry the mark and match no column.
    if (t.startsWith(QChar(0xFEFF))) t.remove(0, 1);
    const QVector<Registro> rs = registros(t, separadorDe(t));
    // Empty text, or text with only blank lines.
    if (rs.isEmpty()) {
        a.error = QStringLiteral("El archivo está vacío: falta el encabezado cuenta;unitario;total.");
        return a;
    }
    // the header: known names, each once, the three required ones present
    QVector<int> cajas;
    QSet<QString> vistas;
    for (const QString& crudo : rs.first().campos) {
        // Header names match regardless of case and surrounding spaces.
        const QString nombre = crudo.trimmed().toLower();
        int caja = -1;
        for (const auto& [n, c] : Columnas())
            if (n == nombre) caja = c;
        if (caja < 0) {
            a.error =
                QStringLiteral("Encabezado: columna desconocida \"%1\" (cuenta, unitario, total, desde, "
                               "fecha, dias, debito, credito).")
                    .arg(crudo.trimmed());
            return a;
        }
        if (vistas.contains(nombre)) {
            a.error = QStringLiteral("Encabezado: la columna %1 está repetida.").arg(nombre);
            return a;
        }
        vistas.insert(nombre);
        // cajas[k] is the editor column of field k in every data row.
        cajas << caja;
    }
    // Checked after the whole header, so an unknown or repeated name is reported before a missing
    // one.
    for (const char* requerida : {"cuenta", "unitario", "total"})
        if (!vistas.contains(QLatin1String(requerida))) {
            a.error = QStringLiteral("Encabezado: falta la columna %1.").arg(QLatin1String(requerida));
            return a;
        }
    for (qsizetype i = 1; i < rs.size(); ++i) {
        LineaLote l;
        l.linea = rs[i].linea;
        if (rs[i].campos.size() != cajas.size()) {
            l.error = QStringLiteral("tiene %1 campos y el encabezado %2.")
                          .arg(rs[i].campos.size())
                          .arg(cajas.size());
        } else {
            for (qsizetype k = 0; k < cajas.size(); ++k) {
                const QString valor = rs[i].campos[k].trimmed();
                // an optional box left empty keeps what the editor proposes
                const bool requerida = cajas[k] == EditorChequera::cCUENTA ||
                                       cajas[k] == EditorChequera::cUNITARIO ||
                                       cajas[k] == EditorChequera::cTOTAL;
                // Required columns are always sent, even empty; empty optional ones are left out.
                // With the header cuenta;unitario;total;dias, the row "100;5;10;" gives three
                // pairs and no dias.
                if (!valor.isEmpty() || requerida) l.campos.append({cajas[k], valor});
            }
        }
        a.lineas << l;
    }
    return a;
}
