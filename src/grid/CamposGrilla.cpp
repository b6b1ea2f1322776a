/*
 * Builds the column lists a grid uses in its SQL from a recordset's fields, and converts between
 * those lists and the entries of the column chooser. CargarCampos and ListasElegidas produce a
 * plain bracketed list and a select list in which timestamp fields are converted to text in the
 * date style. CargarCampos also leaves out long text and binary fields and, without a choice,
 * gives numeric fields a decimal conversion. A choice list ends with the key column, so callers
 * drop the last name of NombresDeLista wherever chosen columns are counted or shown.
 */
#include "CamposGrilla.h"

#include "SentenciasGrilla.h"

using SentenciasGrilla::Contiene;

namespace CamposGrilla {

namespace {

QString clave(const QString& primaryKey) {
    // An empty key name falls back to ID.
    return primaryKey.isEmpty() ? QStringLiteral("ID") : primaryKey;
}

void agregarClave(QString& lista, const QString& k) {
    lista += (lista.isEmpty() ? QString() : QStringLiteral(", ")) + k;
}

bool esFecha(int tipo) {
    return tipo == TipoAdo::DBTimeStamp;
}

bool omitido(int tipo) {
    return tipo == TipoAdo::LongVarWChar || tipo == TipoAdo::LongVarBinary;
}

// The name of the list that reads like this one when blanks and case are ignored.
qsizetype indiceSinBlancos(const QStringList& nombres, QString nombre) {
    // Blanks are removed on both sides, so "Fecha Alta" matches "fechaalta"; the first match wins.
    nombre.remove(u' ');
    for (qsizetype i = 0; i < nombres.size(); ++i)
        if (QString(nombres[i]).remove(u' ').compare(nombre, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

} // namespace

// Without a chosen list, every usable field is listed, and dates are also recorded in
// columnasFecha as |i| with i their position in campos. With a choice, only the date and plain
// forms are built, and the search list comes from the choice.
Descubiertas CargarCampos(const std::vector<CampoRecordset>& campos, const QString& sql,
                          const QString& camposSel, int formatDate, const QString& primaryKey) {
    Descubiertas d;
    const QString estilo = QString::number(formatDate);
    bool primero = true;
    if (camposSel.trimmed().isEmpty()) {
        for (int i = 0; i < static_cast<int>(campos.size()); ++i) {
            const CampoRecordset& f = campos[i];
            if (omitido(f.Type)) continue;
            const QString& n = f.Name;
            d.filtro << n;
            // With formatDate 103, a timestamp named Alta becomes CONVERT(NVARCHAR,[Alta],103) AS
            // [Alta] in campos and [Alta] in listaPlana.
            if (esFecha(f.Type)) {
                d.fechas << n;
                d.columnasFecha += u'|' + QString::number(i) + u'|';
                d.listaPlana += (primero ? QStringLiteral("[") : QStringLiteral(",[")) + n + u']';
                d.campos += (primero ? QStringLiteral(" CONVERT(NVARCHAR,[")
                                     : QStringLiteral(", CONVERT(NVARCHAR,[")) +
                            n + QStringLiteral("],") + estilo + QStringLiteral(") AS [") + n + u']';
            } else if ((f.Type == TipoAdo::Numeric || f.Type == TipoAdo::Currency) &&
                       !Contiene(sql, QStringLiteral(" AS ") + n) &&
                       !Contiene(sql, QStringLiteral(" AS [") + n + u']')) {
                // Numeric and currency fields the query already aliases under their own name are
                // left as they are. The others get the decimal conversion and are noted in
                // decimales.
                d.listaPlana += (primero ? QStringLiteral("[") : QStringLiteral(",[")) + n + u']';
                d.campos += (primero ? QStringLiteral(" CONVERT(") + SentenciasGrilla::kDecimalPrimero
                                     : QStringLiteral(", CONVERT(") + SentenciasGrilla::kDecimalSiguiente) +
                            QStringLiteral(",[") + n + QStringLiteral("]) AS [") + n + u']';
                d.decimales << n;
            } else {
                const QString item = (primero ? QStringLiteral("[") : QStringLiteral(", [")) + n + u']';
                d.listaPlana += item;
                d.campos += item;
            }
            primero = false;
        }
        // When [ID] appears neither before nor after a separator, the key is appended to both
        // lists and claveAgregada records that.
        if (!d.listaPlana.contains(QLatin1String("[ID],")) &&
            !d.listaPlana.contains(QLatin1String(", [ID]"))) {
            agregarClave(d.listaPlana, clave(primaryKey));
            agregarClave(d.campos, clave(primaryKey));
            d.claveAgregada = true;
        }
        return d;
    }
    d.conSeleccion = true;
    for (const CampoRecordset& f : campos) {
        if (omitido(f.Type)) continue;
        const QString& n = f.Name;
        if (esFecha(f.Type)) {
            d.fechas << n;
            d.listaPlana += (primero ? QStringLiteral("[") : QStringLiteral(",[")) + n + u']';
            d.campos +=
                (primero ? QStringLiteral("convert(nvarchar,[") : QStringLiteral(",convert(nvarchar,[")) + n +
                QStringLiteral("],") + estilo + QStringLiteral(") as [") + n + u']';
        } else {
            const QString item = (primero ? QStringLiteral("[") : QStringLiteral(", [")) + n + u']';
            d.listaPlana += item;
            d.campos += item;
        }
        primero = false;
    }
    if (!d.listaPlana.contains(QLatin1String("[ID],"))) {
        agregarClave(d.listaPlana, clave(primaryKey));
        agregarClave(d.campos, clave(primaryKey));
        d.claveAgregada = true;
    }
    // the search box lists the chosen columns; the key column that ends the choice is not offered
    d.filtro = NombresDeLista(camposSel);
    if (!d.filtro.isEmpty()) d.filtro.removeLast();
    return d;
}

// Splits at commas and pipes outside parentheses, then takes from each item the text inside its
// last bracket pair, or the whole trimmed item when it has none. "CONVERT(NVARCHAR,[Alta],103) AS
// [Alta], [Monto]|ID" gives Alta, Monto and ID, and empty items are dropped.
QStringList NombresDeLista(const QString& lista) {
    QString l = lista;
    l.replace(u'|', u',');
    QStringList items;
    int nivel = 0;
    QString actual;
    for (QChar c : l) {
        if (c == u'(') ++nivel;
        if (c == u')') --nivel;
        if (c == u',' && nivel == 0) {
            items << actual;
            actual.clear();
        } else {
            actual += c;
        }
    }
    items << actual;
    QStringList nombres;
    for (const QString& item : items) {
        const QString t = item.trimmed();
        if (t.isEmpty()) continue;
        const qsizetype cierra = t.lastIndexOf(u']');
        const qsizetype abre = cierra < 0 ? -1 : t.lastIndexOf(u'[', cierra);
        nombres << (abre >= 0 ? t.mid(abre + 1, cierra - abre - 1).trimmed() : t);
    }
    return nombres;
}

// The chosen columns come first, ticked and in their chosen order, followed by the remaining
// columns unticked in gCampos order; the key never appears.
QVector<Entrada> ListaInicial(const QString& gCampos, const QString& gCamposSel, const QString& clave) {
    QStringList todas;
    for (const QString& pieza : gCampos.split(u'|')) {
        QString limpio = pieza;
        limpio = limpio.remove(u'[').remove(u']').trimmed();
        if (!limpio.isEmpty() && limpio.compare(clave, Qt::CaseInsensitive) != 0) todas << limpio;
    }
    QVector<Entrada> lista;
    QStringList elegidas = NombresDeLista(gCamposSel);
    if (!elegidas.isEmpty()) elegidas.removeLast(); // the key column that ends every choice
    for (const QString& nombre : elegidas) {
        // a column the query no longer has is left out; each column is listed once
        const qsizetype i = indiceSinBlancos(todas, nombre);
        if (i < 0) continue;
        lista.push_back({todas.takeAt(i), true});
    }
    for (const QString& nombre : todas)
        lista.push_back({nombre, false});
    return lista;
}

// Rewrites each bracketed name in the spelling of the matching entry in nombres, ignoring blanks
// and case, and keeps unmatched names and all text outside brackets. With nombres holding
// "FechaAlta", "[fecha alta] DESC" becomes "[FechaAlta] DESC".
QString RestaurarNombres(const QString& lista, const QStringList& nombres) {
    QString r;
    qsizetype desde = 0;
    for (qsizetype abre = lista.indexOf(u'['); abre >= 0; abre = lista.indexOf(u'[', desde)) {
        const qsizetype cierra = lista.indexOf(u']', abre);
        if (cierra < 0) break;
        QString nombre = lista.mid(abre + 1, cierra - abre - 1);
        const qsizetype i = indiceSinBlancos(nombres, nombre);
        if (i >= 0) nombre = nombres[i];
        r += lista.mid(desde, abre - desde) + u'[' + nombre + u']';
        desde = cierra + 1;
    }
    return r + lista.mid(desde);
}

QString OrdinalesDeLista(const QString& camposSel) {
    QString r;
    // Three names, the last being the key, give "1|2|"; an empty list gives an empty string.
    const qsizetype n = NombresDeLista(camposSel).size() - 1; // the key column is not a position
    for (qsizetype i = 1; i <= n; ++i)
        r += QString::number(i) + u'|';
    return r;
}

// Entries A (ticked), B and C (ticked) with key ID give gCamposSel "[A], [C], [ID]", gCamposOrden
// "[A], [B], [C], [ID]" and gOrdinalSel "1|3|". With nothing ticked, gCamposSel stays empty.
Aplicada Aplicar(const QVector<Entrada>& lista, const QString& claveElegida) {
    Aplicada a;
    QStringList ordinales;
    for (int i = 0; i < lista.size(); ++i) {
        const QString item = u'[' + lista[i].texto + u']';
        if (lista[i].marcada) {
            a.gCamposSel += (a.gCamposSel.isEmpty() ? QString() : QStringLiteral(", ")) + item;
            ordinales << QString::number(i + 1);
        }
        a.gCamposOrden += (a.gCamposOrden.isEmpty() ? QString() : QStringLiteral(", ")) + item;
    }
    const QString k = u'[' + claveElegida + u']';
    if (!a.gCamposSel.trimmed().isEmpty()) a.gCamposSel += QStringLiteral(", ") + k;
    a.gCamposOrden += (a.gCamposOrden.isEmpty() ? QString() : QStringLiteral(", ")) + k;
    a.gOrdinalSel = ordinales.join(u'|');
    if (!a.gOrdinalSel.isEmpty()) a.gOrdinalSel += u'|';
    return a;
}

QString ListaParaElegir(const QString& listaPlana) {
    // The replacements run in this order, so "[A], [B],[C]" becomes "[A]|[B]|[C]|" with a trailing
    // pipe.
    QString l = listaPlana;
    l.replace(QStringLiteral(", "), QStringLiteral("|"));
    l.replace(u',', u'|');
    return l + u'|';
}

QString SentenciaElegidas(const QString& gCamposSel, const QString& listaArmada, const QString& tabla,
                          const QString& primaryKey) {
    // nothing ticked: the key column alone (the chooser then shows only the key)
    const QString lista = gCamposSel.trimmed().isEmpty() ? clave(primaryKey) : listaArmada;
    return QStringLiteral("SELECT TOP 1 ") + lista + QStringLiteral(" FROM ") + tabla;
}

// Every field but the last, which is taken as the key that ends the choice, goes into both lists,
// with timestamps converted in the date style; the key name is then appended.
Elegidas ListasElegidas(const std::vector<CampoRecordset>& campos, int formatDate,
                        const QString& primaryKey) {
    Elegidas e;
    const QString estilo = QString::number(formatDate);
    for (int i = 0; i + 1 < static_cast<int>(campos.size()); ++i) {
        const QString& n = campos[i].Name;
        const bool primero = e.camposSel.isEmpty();
        if (esFecha(campos[i].Type)) {
            e.listaPlana += (primero ? QStringLiteral("[") : QStringLiteral(",[")) + n + u']';
            e.camposSel +=
                (primero ? QStringLiteral(" CONVERT(NVARCHAR,[") : QStringLiteral(", CONVERT(NVARCHAR,[")) +
                n + QStringLiteral("],") + estilo + QStringLiteral(") AS [") + n + u']';
        } else {
            const QString item = (primero ? QStringLiteral("[") : QStringLiteral(", [")) + n + u']';
            e.listaPlana += item;
            e.camposSel += item;
        }
    }
    agregarClave(e.listaPlana, clave(primaryKey));
    agregarClave(e.camposSel, clave(primaryKey));
    return e;
}

} // namespace CamposGrilla
