/*
 * Keeps one line of column widths per lookup source in a small text file. lineas loads the file as
 * Latin-1 text without CRs or blank lines, and campos splits each line into its quoted name and
 * its widths. Leer keeps the widths of the last line whose name matches. Grabar copies every other
 * line, appends the source's line, writes the result to the temporary file and renames it over the
 * original. Both pass the source through Clave first, so the stock article view reads and writes
 * the article view's line.
 */
#include "AnchosConsulta.h"

#include "UtilGeneral.h"

#include <QFile>
#include <QStringList>

namespace {

// A line's two fields, each without its double quotes.
std::pair<QString, QString> campos(const QString& linea) {
    // Quotes only switch the in-quotes state and are never copied, so a comma inside quotes stays
    // in the name. Example: "VT_CLIENTES","2500|1200|" gives VT_CLIENTES and 2500|1200|.
    QString nombre;
    QString resto;
    bool entreComillas = false;
    qsizetype i = 0;
    for (; i < linea.size(); ++i) {
        const QChar c = linea[i];
        if (c == u'"')
            entreComillas = !entreComillas;
        else if (c == u',' && !entreComillas)
            break;
        else
            nombre += c;
    }
    // With no comma outside quotes, i equals the size and the widths stay empty; only one leading
    // and one trailing quote are stripped.
    if (i < linea.size()) resto = linea.mid(i + 1).trimmed();
    if (resto.startsWith(u'"')) resto.remove(0, 1);
    if (resto.endsWith(u'"')) resto.chop(1);
    return {nombre.trimmed(), resto};
}

QStringList lineas(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList r;
    // Lines split on LF with a trailing CR chopped, so CR LF and LF files both read; a file that
    // cannot be opened gives no lines.
    for (const QString& l : QString::fromLatin1(f.readAll()).split(u'\n')) {
        QString t = l;
        if (t.endsWith(u'\r')) t.chop(1);
        if (!t.trimmed().isEmpty()) r << t;
    }
    return r;
}

} // namespace

namespace AnchosConsulta {

QString Ruta(const QString& carpetaPrograma) {
    return UtilGeneral::CarpetaConBarra(carpetaPrograma) + QStringLiteral("CONSULTASLEN.VLN");
}

QString RutaTemporal(const QString& carpetaPrograma) {
    return UtilGeneral::CarpetaConBarra(carpetaPrograma) + QStringLiteral("CONSULTASLEN.AUX");
}

QString Clave(const QString& origen) {
    return origen.compare(QLatin1String("Stk_ma_articulos"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("VT_MA_ARTICULOS")
               : origen;
}

std::optional<QVector<Moneda>> Leer(const QString& carpetaPrograma, const QString& origen) {
    const QString clave = Clave(origen);
    std::optional<QVector<Moneda>> r;
    for (const QString& l : lineas(Ruta(carpetaPrograma))) {
        const auto [nombre, anchos] = campos(l);
        // No early exit: each later matching line replaces r, so the last one wins, and a matching
        // line with no "|" gives an empty vector rather than nothing.
        if (nombre.compare(clave, Qt::CaseInsensitive) != 0) continue;
        QVector<Moneda> v;
        // "2500|1200|" splits into "2500", "1200" and "", so the loop stops one part short of the
        // end.
        const QStringList partes = anchos.split(u'|');
        // the text after the last "|" is not a width
        for (qsizetype i = 0; i + 1 < partes.size(); ++i)
            v << UtilGeneral::AMoneda(partes[i]);
        r = v;
    }
    return r;
}

bool Grabar(const QString& carpetaPrograma, const QString& origen, const QVector<int>& anchosTwips) {
    const QString clave = Clave(origen);
    const QString ruta = Ruta(carpetaPrograma);
    const QString temporal = RutaTemporal(carpetaPrograma);
    QByteArray texto;
    for (const QString& l : lineas(ruta)) {
        const auto [nombre, anchos] = campos(l);
        // Every line under this key, in any case, is dropped, so the rewritten file holds exactly
        // one line for it.
        if (nombre.compare(clave, Qt::CaseInsensitive) != 0)
            texto += (u'"' + nombre + QStringLiteral("\",\"") + anchos + QStringLiteral("\"\r\n")).toLatin1();
    }
    QString propios;
    // Each width is followed by "|", e.g. {2500, 1200} gives 2500|1200|, the trailing part Leer
    // skips.
    for (int a : anchosTwips)
        propios += QString::number(a) + u'|';
    texto += (u'"' + clave + QStringLiteral("\",\"") + propios + QStringLiteral("\"\r\n")).toLatin1();
    // The old temporary file goes first so the write starts empty; the inner block closes the file
    // before the rename.
    QFile::remove(temporal);
    {
        QFile f(temporal);
        if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size()) return false;
    }
    // The result is that of the rename alone.
    QFile::remove(ruta);
    return QFile::rename(temporal, ruta);
}

} // namespace AnchosConsulta
