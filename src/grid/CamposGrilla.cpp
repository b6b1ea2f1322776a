#include "CamposGrilla.h"

#include "SentenciasGrilla.h"

using SentenciasGrilla::Contiene;

namespace CamposGrilla {

namespace {

QString clave(const QString& primaryKey) {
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

} // namespace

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
        if (!d.listaPlana.contains(QLatin1String("[ID],")) &&
            !d.listaPlana.contains(QLatin1String(", [ID]"))) {
            agregarClave(d.listaPlana, clave(primaryKey));
            agregarClave(d.campos, clave(primaryKey));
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
    }
    // the search box lists the chosen columns; the key column that ends the choice is not offered
    d.filtro = NombresDeLista(camposSel);
    if (!d.filtro.isEmpty()) d.filtro.removeLast();
    return d;
}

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

QVector<Entrada> ListaInicial(const QString& gCampos, const QString& gCamposSel, const QString& gOrdinalSel,
                              QString& claveElegida) {
    QVector<Entrada> lista;
    QString resto = gCamposSel;
    if (!gCamposSel.trimmed().isEmpty()) {
        QString ordinales = gOrdinalSel;
        while (!ordinales.isEmpty()) {
            const qsizetype barra = ordinales.indexOf(u'|');
            const QString ordinal = barra < 0 ? ordinales : ordinales.left(barra);
            ordinales = barra < 0 ? QString() : ordinales.mid(barra + 1);
            if (ordinal.trimmed().isEmpty()) continue;
            const qsizetype coma = resto.indexOf(u',');
            const QString nombre = coma < 0 ? resto : resto.left(coma);
            resto = coma < 0 ? QString() : resto.mid(coma + 1);
            QString limpio = nombre;
            limpio.remove(u'[').remove(u']');
            lista.push_back({limpio.trimmed(), true});
        }
    }
    QString restoLimpio = resto;
    restoLimpio.remove(u'[').remove(u']');
    for (const QString& pieza : gCampos.split(u'|')) {
        if (pieza.trimmed().isEmpty()) continue;
        QString limpio = pieza;
        limpio.remove(u'[').remove(u']');
        limpio = limpio.trimmed();
        if (!Contiene(gCamposSel, pieza.trimmed()) ||
            limpio.compare(restoLimpio.trimmed(), Qt::CaseInsensitive) == 0)
            lista.push_back({limpio, false});
    }
    claveElegida.clear();
    if (!lista.isEmpty()) claveElegida = lista.takeLast().texto;
    return lista;
}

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
