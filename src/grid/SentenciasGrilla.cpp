/*
 * Text builders for the grid's SQL. They read "source as alias" pairs out of a query and map names
 * both ways, and find the base table. They build the discovery, page, seek, skip, export and count
 * statements, the search conditions, the ORDER BY made from the user's sort, and the saved
 * layout's read, delete and insert statements. Most of them work by case-insensitive text search
 * on the query; SentenciaConteo alone uses the lexer. Column lists carry "|" between columns until
 * a statement is finished, when each "|" becomes a comma.
 */
#include "SentenciasGrilla.h"

#include "LexicoSql.h"
#include "SentenciaInsercion.h"
#include "UtilGeneral.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>

namespace SentenciasGrilla {

namespace {

qsizetype buscar(const QString& texto, const QString& buscado, qsizetype desde = 0) {
    return texto.indexOf(buscado, desde, Qt::CaseInsensitive);
}

QString sinBlancos(const QString& s) {
    QString r = s;
    r.remove(u' ');
    return r;
}

QString enCorchetes(const QString& valor) {
    // A value that already holds "[" is kept as it is; anything else is trimmed and wrapped, so "
    // Cuenta" becomes "[Cuenta]".
    if (valor.contains(u'[')) return valor;
    return u'[' + valor.trimmed() + u']';
}

} // namespace

bool Contiene(const QString& texto, const QString& buscado) {
    return buscar(texto, buscado) >= 0;
}

QString ReemplazarTexto(QString texto, const QString& buscado, const QString& nuevo) {
    // An empty search text returns the text unchanged.
    if (buscado.isEmpty()) return texto;
    return texto.replace(buscado, nuevo, Qt::CaseInsensitive);
}

ListaAlias LeerAlias(const QString& sql) {
    ListaAlias pares;
    QString s = sql;
    const QString as = QStringLiteral(" as ");
    // Each pass takes the first " as " left in s and then removes that pair from s, so the loop
    // ends when no " as " remains.
    for (qsizetype i = buscar(s, as); i >= 0; i = buscar(s, as)) {
        const QString despues = s.mid(i + as.size()).trimmed();
        QString alias;
        // A bracketed alias ends at its "]"; an unbracketed one ends at the first comma or blank,
        // whichever comes first. "DescripcionCuenta as Descripcion,DESDE" gives "Descripcion".
        if (despues.startsWith(u'[')) {
            const qsizetype cierra = despues.indexOf(u']');
            alias = cierra < 0 ? despues : despues.left(cierra + 1);
        } else {
            const qsizetype coma = despues.indexOf(u','), blanco = despues.indexOf(u' ');
            if (coma >= 0 && (blanco < 0 || coma < blanco))
                alias = despues.left(coma);
            else
                alias = blanco < 0 ? despues : despues.left(blanco);
        }
        const QString antes = s.left(i).trimmed();
        QString fuente;
        // The source is the word just before "as": a bracketed name goes back to its "[", anything
        // else starts after the last comma or blank, so "SELECT IDBONO" gives "IDBONO".
        if (antes.endsWith(u']')) {
            fuente = antes.mid(antes.lastIndexOf(u'['));
        } else {
            const qsizetype coma = antes.lastIndexOf(u','), blanco = antes.lastIndexOf(u' ');
            fuente = coma >= 0 && coma > blanco ? antes.mid(coma + 1) : antes.mid(blanco + 1);
        }
        // Commas are stripped from the alias, and commas and parentheses from the source, and both
        // are bracketed: "IDBONO AS [Nro Chequera]" gives the pair "[IDBONO]" and "[Nro
        // Chequera]".
        const QString aliasLimpio = enCorchetes(UtilGeneral::QuitarCaracteres(alias, QStringLiteral(",")));
        const QString fuenteLimpia =
            enCorchetes(UtilGeneral::QuitarCaracteres(fuente, QStringLiteral(",()")));
        pares.push_back({fuenteLimpia, aliasLimpio});
        const QString antesDe = s;
        s = ReemplazarTexto(s, fuente + as + alias, QStringLiteral(" "));
        // written with more than one blank around "as": drop that "as" so the walk advances
        if (s == antesDe) s.replace(i, as.size(), u' ');
    }
    return pares;
}

// Looks a name up on one side of the pairs and returns the other side: Equivalencia true maps a
// source to its alias, false maps an alias to its source. Blanks and case are ignored, and a name
// not found comes back unchanged.
QString EquiCampo(const ListaAlias& pares, const QString& campo, bool Equivalencia) {
    const QString buscado = sinBlancos(campo);
    for (const ParAlias& p : pares) {
        const QString& clave = Equivalencia ? p.fuente : p.alias;
        if (sinBlancos(clave).compare(buscado, Qt::CaseInsensitive) == 0)
            return Equivalencia ? p.alias : p.fuente;
    }
    return campo;
}

QString ArmarCampos(const ListaAlias& pares, const QString& lista) {
    QString r = lista;
    QString cortada = lista;
    cortada.replace(QStringLiteral(", "), QStringLiteral("|"));
    // The list is cut at ", " or "|", and each name whose source differs is rewritten in the text
    // as "source as name", e.g. "[Nro Chequera]" becomes "[IDBONO] as [Nro Chequera]".
    for (const QString& pieza : cortada.split(u'|')) {
        const QString nombre = pieza.trimmed();
        if (nombre.isEmpty()) continue;
        const QString fuente = EquiCampo(pares, nombre, false);
        if (fuente != nombre) r = ReemplazarTexto(r, nombre, fuente + QStringLiteral(" as ") + nombre);
    }
    return r;
}

QString TablaBase(const QString& sql) {
    const QString from = QStringLiteral(" FROM ");
    // The table is the text after the first " FROM ", up to the next blank, or up to " where" when
    // the query has one; kSinAnuladas gives "v_mv_zedra". A query without FROM gives empty text.
    const qsizetype i = buscar(sql, from);
    if (i < 0) return QString();
    const QString resto = sql.mid(i + from.size());
    qsizetype fin = resto.indexOf(u' ');
    if (Contiene(sql, QStringLiteral(" where "))) {
        const qsizetype w = buscar(resto, QStringLiteral(" where"));
        if (w >= 0) fin = w;
    }
    return (fin < 0 ? resto : resto.left(fin)).trimmed();
}

QString SentenciaDescubrir(const QString& sql) {
    const qsizetype orden = buscar(sql, QStringLiteral("Order by"));
    // Discovery needs only one row, so each "SELECT" becomes "SELECT TOP 1" and the text from
    // "Order by" on is dropped. A query with no Order by, or one already using SELECT TOP, is
    // returned as it is.
    if (orden < 0 || Contiene(sql, QStringLiteral("SELECT TOP"))) return sql;
    return ReemplazarTexto(sql.left(orden), QStringLiteral("SELECT"), QStringLiteral("SELECT TOP 1"));
}

bool EsConsultaCompuesta(const QString& sql) {
    // A join or a group by marks a compound query; the page and export statements then use the
    // query itself.
    return Contiene(sql, QStringLiteral(" join ")) || Contiene(sql, QStringLiteral(" group by "));
}

QString ArmarWhere(const QString& sql, const QString& filtro) {
    // Returns the query's own condition, from its first WHERE up to its order by, with the filter
    // joined by AND. With no WHERE it returns " where " plus the filter, or nothing when there is
    // no filter either.
    const qsizetype w = buscar(sql, QStringLiteral("WHERE"));
    if (w < 0) return filtro.isEmpty() ? QString() : QStringLiteral(" where ") + filtro;
    const qsizetype orden = buscar(sql, QStringLiteral("order by"), w);
    const QString parte = orden < 0 ? sql.mid(w) : sql.mid(w, orden - w);
    return filtro.isEmpty() ? parte : parte + QStringLiteral(" AND ") + filtro;
}

QString ArmarPaginacion(const Paginacion& p) {
    if (EsConsultaCompuesta(p.sql)) return QString();
    const qsizetype f = buscar(p.sql, QStringLiteral("FROM "));
    QString t;
    if (f >= 0) {
        const QString resto = p.sql.mid(f + 5);
        const qsizetype blanco = resto.indexOf(u' ');
        t = (blanco < 0 ? resto : resto.left(blanco)).trimmed();
    }
    const QString clave = p.primaryKey.isEmpty() ? QStringLiteral("ID") : p.primaryKey;
    // The rows skipped before the page are pageSize times (pagina - 1), computed in 64 bits: page
    // 3 at 4000 rows a page skips 8000.
    const qint64 salto = qint64(p.pageSize) * p.pagina - p.pageSize;
    const QString n = QString::number(p.pageSize);
    QString r;
    if (!p.oracle) {
        r = QStringLiteral(" FROM (SELECT TOP ") + n + QStringLiteral(" *  FROM ") + t +
            QStringLiteral(" WHERE ") + clave + QStringLiteral(" NOT IN (SELECT TOP ") +
            QString::number(salto) + u' ' + clave + QStringLiteral(" FROM ") + t + u' ' + p.where + u' ' +
            p.orderBy + QStringLiteral(") ");
    } else {
        r = QStringLiteral(" FROM (SELECT *  FROM ") + t + QStringLiteral(" WHERE ROWNUM<=") + n +
            QStringLiteral(" AND ") + clave + QStringLiteral(" NOT IN (SELECT ") + clave +
            QStringLiteral(" FROM ") + t + u' ' + p.where +
            (p.where.trimmed().isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
            QStringLiteral(" ROWNUM<=") + QString::number(salto) + u' ' + p.orderBy + QStringLiteral(") ");
    }
    if (p.find != 1 && !p.filtro.isEmpty()) r += QStringLiteral(" and ") + p.filtro;
    // The query's own condition, without its "where " and without the filter, is appended too; the
    // filter itself was added above only when find is not 1.
    QString resto = ReemplazarTexto(p.where, QStringLiteral("where "), QString());
    if (!p.filtro.trimmed().isEmpty()) {
        // the filter joined to the query's own condition goes with its " AND ", or the
        // condition left behind would end in a dangling AND
        resto = ReemplazarTexto(resto, QStringLiteral(" AND ") + p.filtro, QString());
        resto = ReemplazarTexto(resto, p.filtro + QStringLiteral(" and "), QString());
        resto = ReemplazarTexto(resto, p.filtro, QString());
    }
    if (!resto.trimmed().isEmpty()) r += QStringLiteral(" and ") + resto;
    r += u' ' + p.orderBy;
    r += p.oracle ? QStringLiteral(")  Paginacion ") : QStringLiteral(") AS Paginacion ");
    return r;
}

QString SentenciaPagina(const Paginacion& p, const ListaAlias& pares) {
    // The chosen columns win over the full list. A stored procedure ("exec ") or a compound query
    // replaces the whole built statement with the query itself.
    const QString columnas = p.camposSel.isEmpty() ? p.campos : p.camposSel;
    QString s = QStringLiteral("SELECT ");
    s += u' ' + ArmarCampos(pares, columnas);
    s += u' ' + ArmarPaginacion(p) + p.where + u' ' + p.orderBy;
    if (Contiene(p.sql, QStringLiteral("exec ")) || EsConsultaCompuesta(p.sql)) s = p.sql;
    s.replace(u'|', u',');
    return s;
}

QString CondicionDe(const QString& where) {
    static const QRegularExpression palabra(QStringLiteral("^\\s*where\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Strips a leading "where" in any case together with the blanks, so " WHERE a = 1" gives "a =
    // 1".
    return QString(where).remove(palabra).trimmed();
}

namespace {
// The condition and the edge together; each in parentheses, so an OR in either stays inside it.
QString ambasCondiciones(const QString& condicion, const QString& borde) {
    QStringList partes;
    if (!condicion.isEmpty()) partes << u'(' + condicion + u')';
    if (!borde.isEmpty()) partes << borde;
    // With neither part present the statement gets no WHERE at all.
    return partes.isEmpty() ? QString() : QStringLiteral(" WHERE ") + partes.join(QStringLiteral(" AND "));
}

QString listaColumnas(QString columnas) {
    return columnas.replace(u'|', u',');
}
} // namespace

QString SentenciaDesdeBorde(const QString& columnas, const QString& tabla, const QString& condicion,
                            const QString& borde, const QString& orden, qint64 n) {
    // The seek statement takes n rows from the table under the condition and the edge combined, in
    // the given " ORDER BY"; with n = 4000 and edge "(id > 7)" it reads the 4000 rows after id 7.
    return QStringLiteral("SELECT TOP ") + QString::number(n) + u' ' + listaColumnas(columnas) +
           QStringLiteral(" FROM ") + tabla + ambasCondiciones(condicion, borde) + orden;
}

QString SentenciaSalto(const QString& columnas, const QString& tabla, const QString& clave,
                       const QString& condicion, const QString& orden, qint64 n, qint64 salto) {
    const QString donde = ambasCondiciones(condicion, QString());
    // Keeps the rows whose key is not among the first salto keys in the same order and condition,
    // then takes n of them. The condition is repeated outside as well, so the rows read meet it
    // too.
    return QStringLiteral("SELECT TOP ") + QString::number(n) + u' ' + listaColumnas(columnas) +
           QStringLiteral(" FROM ") + tabla + QStringLiteral(" WHERE ") + clave +
           QStringLiteral(" NOT IN (SELECT TOP ") + QString::number(salto) + u' ' + clave +
           QStringLiteral(" FROM ") + tabla + donde + orden + u')' +
           (condicion.isEmpty() ? QString() : QStringLiteral(" AND (") + condicion + u')') + orden;
}

QString SentenciaExportacion(const Paginacion& p, const ListaAlias& pares) {
    QString columnas = p.campos;
    columnas.replace(u',', u'|');
    // Anything the base table cannot express, or an empty column list, falls back to the effective
    // query with the filter. Otherwise it reads every row of the base table with the page's
    // columns, condition and order, and no TOP.
    if (Contiene(p.sql, QStringLiteral("exec ")) || EsConsultaCompuesta(p.sql) ||
        TablaBase(p.sql).isEmpty() || columnas.trimmed().isEmpty())
        return ConsultaEfectiva(p.sql, p.filtro, columnas, pares);
    QString s = QStringLiteral("SELECT ") + ArmarCampos(pares, columnas) + QStringLiteral(" FROM ") +
                TablaBase(p.sql) + u' ' + p.where + u' ' + p.orderBy;
    s.replace(u'|', u',');
    return s;
}

// The items of an ORDER BY clause, cut at the commas outside parentheses.
QStringList ItemsOrden(const QString& clausula) {
    static const QRegularExpression por(QStringLiteral("\\border\\s+by\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    // Items start after the first "order by", and text without it gives an empty list. Commas
    // inside parentheses stay in their item: "ORDER BY ISNULL(a,0) desc, id" gives "ISNULL(a,0)
    // desc" and "id".
    const QRegularExpressionMatch m = por.match(clausula);
    QStringList items;
    if (!m.hasMatch()) return items;
    QString actual;
    int nivel = 0;
    for (QChar c : clausula.mid(m.capturedEnd())) {
        if (c == u'(') ++nivel;
        if (c == u')') --nivel;
        if (c == u',' && nivel == 0) {
            items << actual.trimmed();
            actual.clear();
        } else {
            actual += c;
        }
    }
    items << actual.trimmed();
    // Empty items, such as one left by a trailing comma, are dropped.
    items.removeAll(QString());
    return items;
}

QString SinCorchetes(QString t) {
    return t.remove(u'[').remove(u']').trimmed();
}

QString OrdenNatural(const QString& sql) {
    // Returns everything from " Order by" on, with its leading blank; a query without one gives
    // empty text.
    const qsizetype i = buscar(sql, QStringLiteral(" Order by"));
    return i < 0 ? QString() : sql.mid(i);
}

QString ArmarOrden(const QVector<ClaveOrden>& claves, const QString& sql) {
    // When no sort has been chosen, the query's own order clause is kept.
    if (claves.isEmpty()) return OrdenNatural(sql);
    QStringList items;
    for (const ClaveOrden& k : claves)
        items << k.fuente + (k.descendente ? QStringLiteral(" Desc ") : QStringLiteral(" Asc "));
    // The query's own items follow the user's keys; an item is dropped when its first word names a
    // column already sorted. Keys Cuenta Desc on a query ordered by idbono give " Order by Cuenta
    // Desc , idbono ".
    for (const QString& item : ItemsOrden(OrdenNatural(sql))) {
        const QString columna = SinCorchetes(item.section(u' ', 0, 0));
        const bool ordenada = std::any_of(claves.begin(), claves.end(), [&](const ClaveOrden& k) {
            return SinCorchetes(k.fuente).compare(columna, Qt::CaseInsensitive) == 0;
        });
        if (!ordenada) items << item + u' ';
    }
    return QStringLiteral(" Order by ") + items.join(QStringLiteral(", "));
}

QString ConsultaEfectiva(const QString& sql, const QString& filtro, const QString& columnas,
                         const ListaAlias& pares) {
    // With no filter the query is used unchanged.
    if (filtro.isEmpty()) return sql;
    const qsizetype orden = buscar(sql, QStringLiteral("Order by"));
    QString base;
    // A query with an order loses it and everything after it. One without an order gets its column
    // list rebuilt from columnas with aliases, followed by its own text from " FROM" on.
    if (orden >= 0) {
        base = sql.left(orden);
    } else {
        const qsizetype from = buscar(sql, QStringLiteral(" FROM"));
        base =
            QStringLiteral("SELECT ") + ArmarCampos(pares, columnas) + (from < 0 ? QString() : sql.mid(from));
    }
    // The filter is joined to an existing Where with "and", or else opens one. The check is a text
    // search, so "Where" anywhere in the query counts.
    const QString condicion = Contiene(sql, QStringLiteral("Where")) ? QStringLiteral(" and ") + filtro
                                                                     : QStringLiteral(" where ") + filtro;
    QString q = base + condicion;
    q.replace(u'|', u',');
    q.replace(kComaDecimal, QStringLiteral(","));
    return q;
}

QString SentenciaConteo(const QString& consulta) {
    // the count ignores the order: the ORDER BY of the outermost level is left out
    // (SQL Server refuses one in a derived table)
    QString sinOrden = consulta;
    try {
        const QVector<TokenSql> t = LexicoSql::Analizar(consulta);
        int nivel = 0;
        qsizetype corte = -1;
        // Only an ORDER at depth 0, followed after any non-significant tokens by BY, sets the cut,
        // and a later one overrides an earlier one. "SELECT a FROM t ORDER BY a" becomes "SELECT
        // COUNT(*) FROM (SELECT a FROM t) AS Conteo".
        for (int i = 0; i < t.size(); ++i) {
            if (t[i].esSimbolo(u"("))
                ++nivel;
            else if (t[i].esSimbolo(u")"))
                --nivel;
            else if (nivel == 0 && t[i].esPalabra(u"ORDER")) {
                int j = i + 1;
                while (j < t.size() && !t[j].esSignificativo())
                    ++j;
                if (j < t.size() && t[j].esPalabra(u"BY")) corte = t[i].inicio;
            }
        }
        if (corte >= 0) sinOrden = consulta.left(corte);
    } catch (...) {
        // an unterminated literal: the server will say so when the count runs
    }
    return QStringLiteral("SELECT COUNT(*) FROM (") + sinOrden.trimmed() + QStringLiteral(") AS Conteo");
}

QString SentenciaValoresPorClave(const QString& tabla, const QString& clave, const QString& columna,
                                 const QStringList& claves) {
    QStringList literales;
    // Each key is trimmed and quoted as text, so 12 is written '12'. The key is read with the
    // column because IN returns the rows in no set order.
    for (const QString& k : claves)
        literales << Literal(k.trimmed());
    const QString k = enCorchetes(clave);
    return QStringLiteral("SELECT ") + k + QStringLiteral(", ") + enCorchetes(columna) +
           QStringLiteral(" FROM ") + tabla + QStringLiteral(" WHERE ") + k + QStringLiteral(" IN (") +
           literales.join(u',') + u')';
}

QString Literal(const QString& texto) {
    QString t = texto;
    // Quotes are doubled and the whole is wrapped in quotes: it's gives 'it''s'.
    return u'\'' + t.replace(u'\'', QStringLiteral("''")) + u'\'';
}

QString CondicionColumna(const QString& fuente, const QString& texto, bool esFecha) {
    // A date column is compared for equality with the text as given. Any other column is converted
    // to NVARCHAR and searched with LIKE for the text anywhere, with its quotes doubled.
    if (esFecha) return u' ' + fuente + QStringLiteral(" = ") + Literal(texto);
    QString t = texto;
    t.replace(u'\'', QStringLiteral("''"));
    return QStringLiteral(" CONVERT(NVARCHAR,") + fuente + QStringLiteral(") LIKE '%") + t +
           QStringLiteral("%'");
}

QString CondicionTodos(const QVector<ColumnaBusqueda>& columnas, const QString& texto) {
    QString d = QStringLiteral(" (");
    bool primero = true;
    const bool fecha = EsFecha(texto);
    for (const ColumnaBusqueda& c : columnas) {
        // Date columns take part only when the text itself reads as a date, so "abc" searches just
        // the other columns.
        if (c.esFecha && !fecha) continue;
        if (!primero) d += QStringLiteral(" or ");
        d += CondicionColumna(c.fuente, texto, c.esFecha);
        primero = false;
    }
    return d + QStringLiteral(") ");
}

bool EsFecha(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return false;
    // Tries day-first and ISO dates with two- or four-digit years, then the same with a time to
    // the minute or to the second. An impossible day or month fails every form.
    for (const char* f : {"d/M/yyyy", "d/M/yy", "d-M-yyyy", "d-M-yy", "d.M.yyyy", "yyyy-M-d", "yyyy/M/d"})
        if (QDate::fromString(t, QLatin1String(f)).isValid()) return true;
    for (const char* f : {"d/M/yyyy H:mm", "d/M/yyyy H:mm:ss", "yyyy-M-d H:mm", "yyyy-M-d H:mm:ss"})
        if (QDateTime::fromString(t, QLatin1String(f)).isValid()) return true;
    return false;
}

QString SumarFiltro(const QString& filtro, const QString& condicion) {
    // The new condition is joined with " and ", except to an empty or blank filter, which it then
    // simply follows.
    return filtro + (filtro.trimmed().isEmpty() ? QString() : QStringLiteral(" and ")) + condicion;
}

namespace {
const QString kNombre = QStringLiteral("@VLDBGRID");
const QString kObjeto = QStringLiteral("@VlDbGrid");

QString condicionDisposicion(const Disposicion& d) {
    // A layout is keyed by form (cut to 100 characters), user (cut to 50) and the grid's fixed
    // name. These are the same cuts the insert uses, so a saved row is found again.
    return QStringLiteral(" WHERE FORMULARIO = ") + Literal(UtilGeneral::CortarTexto(d.formulario, 100)) +
           QStringLiteral(" AND USUARIO= ") + Literal(UtilGeneral::CortarTexto(d.usuario, 50)) +
           QStringLiteral(" and Nombre = ") + Literal(kNombre);
}
} // namespace

QString SentenciaLeerCampos(const Disposicion& d) {
    return QStringLiteral("SELECT * FROM TA_CONFIG_FORM") + condicionDisposicion(d);
}

QStringList SentenciasGrabaCampos(const Disposicion& d) {
    QString valor = d.camposSel;
    // Commas become "|" and blanks are removed before saving; CamposGuardados turns each "|" back
    // into a comma.
    valor.replace(u',', u'|');
    valor.remove(u' ');
    // the column holds 4000 characters; cut shorter, a long layout would come back broken
    const QStringList valores{UtilGeneral::CortarTexto(d.formulario, 100),
                              UtilGeneral::CortarTexto(d.usuario, 50),
                              kObjeto,
                              kNombre,
                              QStringLiteral("CamposSel"),
                              kObjeto,
                              UtilGeneral::CortarTexto(valor, 4000)};
    static const QStringList columnas{QStringLiteral("FORMULARIO"), QStringLiteral("USUARIO"),
                                      QStringLiteral("TIPOOBJETO"), QStringLiteral("NOMBRE"),
                                      QStringLiteral("PROPIEDAD"),  QStringLiteral("DATAFIELD"),
                                      QStringLiteral("VALOR")};
    SentenciaInsercion fila(QStringLiteral("TA_CONFIG_FORM"));
    for (qsizetype i = 0; i < columnas.size(); ++i)
        fila.cadena(columnas[i], valores[i]);
    // Saving replaces a layout: the row for the same form, user and name is deleted, then the new
    // row is inserted, so the two texts must run in that order.
    return {QStringLiteral("DELETE TA_CONFIG_FORM") + condicionDisposicion(d), fila.texto()};
}

QString CamposGuardados(const QString& valor) {
    QString v = valor;
    v.replace(u'|', u',');
    // only what the grid itself writes: bracketed or plain names and the date conversion
    static const QString nombre = QStringLiteral("\\[[^\\[\\]'\"]+\\]");
    static const QString item = QStringLiteral("\\s*(?:") + nombre +
                                QStringLiteral("|[A-Za-z_][A-Za-z0-9_]*|CONVERT\\(NVARCHAR,") + nombre +
                                QStringLiteral(",\\d+\\)\\s*AS\\s*") + nombre + QStringLiteral(")\\s*");
    static const QRegularExpression lista(QStringLiteral("^") + item + QStringLiteral("(?:,") + item +
                                              QStringLiteral(")*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    // A value the pattern rejects, such as one holding a quote or another function, comes back
    // empty rather than as it was written.
    return lista.match(v).hasMatch() ? v : QString();
}

} // namespace SentenciasGrilla
