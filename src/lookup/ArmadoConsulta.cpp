/*
 * Builds the SELECT statements a lookup runs and checks what a preset holds. Direct statements get
 * the caller's condition appended. Presets take columns, source and filter from a
 * RegistroConsulta, with default conditions for some sources. Automatic statements take a table's
 * field list. campoBusqueda is passed by reference: the preset and automatic builders fill it and
 * sort by it. LimiteFilas gives the TOP count, and EsNombre and EsCondicion check the preset text
 * that DefectoPreset reports on.
 */
#include "ArmadoConsulta.h"

#include "ErrorVB.h"
#include "LexicoSql.h"
#include "UtilGeneral.h"

#include <QRegularExpression>

namespace {

bool igual(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The preset's field list as columns: "|" between names becomes ",", one leading
// and one trailing "," dropped; nothing left is "*".
QString columnasPreset(const QString& campos) {
    // Example: |Codigo|Descripcion| becomes ,Codigo,Descripcion, and then Codigo,Descripcion. Only
    // one comma is dropped at each end.
    QString c =
        UtilGeneral::Reemplazar(ArchivoConsultas::Limpiar(campos), QStringLiteral("|"), QStringLiteral(","))
            .trimmed();
    if (c.startsWith(u',')) c.remove(0, 1);
    if (c.endsWith(u',')) c.chop(1);
    return c.isEmpty() ? QStringLiteral("*") : c;
}

} // namespace

namespace ArmadoConsulta {

// Blank or one-character conditions and those already starting with "(" come back unchanged.
QString EnvolverCondicion(const QString& where) {
    if (where.trimmed().size() > 1 && !where.startsWith(u'('))
        return QStringLiteral(" (") + where + QStringLiteral(") ");
    return where;
}

int LimiteFilas(const QString& valorConfiguracion) {
    const QString t = valorConfiguracion.trimmed();
    qsizetype i = 0;
    while (i < t.size() && t[i].isDigit())
        ++i;
    bool ok = false;
    // Only leading digits count, at most nine so the value fits an int: "250 filas" gives 250,
    // while "", "abc" and "0" give 1000.
    const int n = t.left(std::min<qsizetype>(i, 9)).toInt(&ok);
    return ok && n > 0 ? n : 1000;
}

// The caller's where is changed too. It gains " WHERE " unless the word WHERE already appears
// anywhere in it, in any case.
QString SentenciaDirecta(const QString& sql, QString& where) {
    QString s = UtilGeneral::ReemplazarNombre(sql, QStringLiteral("V_MA_ARTICULOS"),
                                              QStringLiteral("VT_MA_ARTICULOS"));
    if (!where.trimmed().isEmpty()) {
        if (!where.contains(QLatin1String("WHERE"), Qt::CaseInsensitive))
            where = QStringLiteral(" WHERE ") + where;
        s += where;
    }
    return s;
}

Preset SentenciaPreset(const RegistroConsulta& registro, int limite, QString& campoBusqueda,
                       const QString& where) {
    Preset p;
    QString origen = ArchivoConsultas::Limpiar(registro.Origen);
    const QString columnas = columnasPreset(registro.Campos);
    // An empty search field takes the first column. A list without a comma, "*" included, stops
    // with FaltaConfigurar and no statement.
    if (campoBusqueda.isEmpty()) {
        if (!columnas.contains(u',')) {
            p.resultado = Preset::Resultado::FaltaConfigurar;
            return p;
        }
        campoBusqueda = columnas.left(columnas.indexOf(u','));
    }
    QString condicion = ArchivoConsultas::Limpiar(registro.Filtro);
    // The preset's own filter wins; the caller's condition is used only when the preset has none.
    if (condicion.isEmpty() && !where.trimmed().isEmpty()) condicion = where;
    // The defaults apply only when no condition came from either place. V_MA_ARTICULOS is queried
    // as VT_MA_ARTICULOS.
    if (igual(origen, QStringLiteral("VT_PROVEEDORES")) || igual(origen, QStringLiteral("VT_CLIENTES"))) {
        if (condicion.isEmpty()) condicion = QStringLiteral("Dada_De_Baja = 0");
    } else if (igual(origen, QStringLiteral("V_MA_ARTICULOS"))) {
        if (condicion.isEmpty()) condicion = QStringLiteral("SUSPENDIDO = 0");
        origen = QStringLiteral("VT_MA_ARTICULOS");
    }
    // Example: TOP 500, columns Codigo,Nombre and VT_CLIENTES with no filter give "SELECT TOP 500
    // Codigo,Nombre FROM VT_CLIENTES  with(nolock)  WHERE Dada_De_Baja = 0 ORDER BY Codigo".
    p.sentencia =
        QStringLiteral("SELECT TOP ") + QString::number(limite) + u' ' + columnas + QStringLiteral(" FROM ") +
        origen +
        (campoBusqueda.isEmpty() ? QStringLiteral(" with(nolock) ") : QStringLiteral("  with(nolock) ")) +
        (condicion.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ")) + condicion;
    if (!campoBusqueda.isEmpty()) p.sentencia += QStringLiteral(" ORDER BY ") + campoBusqueda;
    return p;
}

// Each kept field is put in front, so the list comes out reversed. The search field becomes the
// last kept identifier or descriptive field, or else the first kept field. Example: ID, CODIGO,
// DESCRIPCION on an ordinary table gives DESCRIPCION,CODIGO, searching by DESCRIPCION.
QString ColumnasAutomaticas(const QString& tabla, const QStringList& campos, QString& campoBusqueda) {
    // these tables have no better column than their identifier
    const bool conId =
        igual(tabla, QStringLiteral("v_mv_mutuales")) || igual(tabla, QStringLiteral("V_MV_TROPA_STOCK"));
    QString lista;
    for (const QString& campo : campos) {
        const bool sistema = igual(campo, QStringLiteral("ID")) ||
                             igual(campo, QStringLiteral("FECHAHORA_MODIFICACION")) ||
                             igual(campo, QStringLiteral("FECHAHORA_GRABACION"));
        const bool descriptivo = igual(campo, QStringLiteral("DESCRIPCION")) ||
                                 igual(campo, QStringLiteral("NOMBRE")) ||
                                 igual(campo, QStringLiteral("DETALLE"));
        if (sistema && !conId) continue;
        if (sistema || descriptivo || lista.isEmpty()) campoBusqueda = campo;
        lista = campo + u',' + lista;
    }
    // With no fields, or only skipped ones, the list is " * " and campoBusqueda keeps the value it
    // came with.
    if (lista.isEmpty()) return QStringLiteral(" * ");
    lista.chop(1);
    return lista;
}

QString SentenciaAutomatica(const QString& tabla, const QString& columnas, int limite, const QString& where,
                            const QString& campoBusqueda) {
    // The added space means the test must trim; an empty or blank where adds no WHERE.
    const QString condicion = u' ' + where;
    QString s = QStringLiteral("SELECT TOP ") + QString::number(limite) + u' ' + columnas +
                QStringLiteral(" FROM ") + tabla +
                (condicion.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ")) + condicion;
    // a table none of whose fields was taken has no column to sort by
    if (!campoBusqueda.isEmpty()) s += QStringLiteral(" ORDER BY ") + campoBusqueda;
    return s;
}

// Accepts one to four dot-separated parts. Each is a plain identifier starting with a letter, "_",
// "@" or "#", or a bracketed name with no brackets inside. "dbo.[Mi Tabla]" passes, while "a b"
// and "x;y" fail.
bool EsNombre(const QString& texto) {
    static const QRegularExpression nombre(QStringLiteral(
        R"(^(?:[A-Za-z_@#][A-Za-z0-9_@#$]*|\[[^\[\]]+\])(?:\.(?:[A-Za-z_@#][A-Za-z0-9_@#$]*|\[[^\[\]]+\])){0,3}$)"));
    return nombre.match(texto.trimmed()).hasMatch();
}

// Text that the lexer cannot split, that is empty, or that holds only non-significant tokens is
// not a condition.
bool EsCondicion(const QString& texto) {
    static const QStringList prohibidas{
        QStringLiteral("INSERT"),     QStringLiteral("UPDATE"),    QStringLiteral("DELETE"),
        QStringLiteral("DROP"),       QStringLiteral("ALTER"),     QStringLiteral("CREATE"),
        QStringLiteral("EXEC"),       QStringLiteral("EXECUTE"),   QStringLiteral("TRUNCATE"),
        QStringLiteral("MERGE"),      QStringLiteral("GRANT"),     QStringLiteral("REVOKE"),
        QStringLiteral("DENY"),       QStringLiteral("DECLARE"),   QStringLiteral("SET"),
        QStringLiteral("INTO"),       QStringLiteral("UNION"),     QStringLiteral("EXCEPT"),
        QStringLiteral("INTERSECT"),  QStringLiteral("ORDER"),     QStringLiteral("GROUP"),
        QStringLiteral("HAVING"),     QStringLiteral("GO"),        QStringLiteral("BEGIN"),
        QStringLiteral("COMMIT"),     QStringLiteral("ROLLBACK"),  QStringLiteral("WAITFOR"),
        QStringLiteral("SHUTDOWN"),   QStringLiteral("BACKUP"),    QStringLiteral("RESTORE"),
        QStringLiteral("OPENROWSET"), QStringLiteral("OPENQUERY"), QStringLiteral("OPENDATASOURCE"),
        QStringLiteral("COPY"),       QStringLiteral("PRAGMA"),    QStringLiteral("ATTACH")};
    QVector<TokenSql> tokens;
    try {
        tokens = LexicoSql::Analizar(texto);
    } catch (const ErrorVB&) {
        return false; // an unterminated literal or name
    }
    int nivel = 0;
    bool alguno = false;
    for (const TokenSql& t : tokens) {
        if (t.tipo == TokenSql::Tipo::Comentario) return false;
        if (!t.esSignificativo()) continue;
        alguno = true;
        if (t.esSimbolo(u";")) return false;
        if (t.esSimbolo(u"(")) ++nivel;
        // A ")" before its "(" fails at once; a "(" left open fails at the end.
        if (t.esSimbolo(u")") && --nivel < 0) return false;
        if (t.tipo != TokenSql::Tipo::Nombre) continue;
        for (const QString& p : prohibidas)
            if (t.esPalabra(p)) return false;
        // SELECT is refused only at level zero, so a parenthesized subquery is allowed. The listed
        // words are refused at any depth.
        if (t.esPalabra(u"SELECT") && nivel == 0) return false;
    }
    return alguno && nivel == 0;
}

// Reports the first problem in the order source, columns, filter, with an empty string meaning
// none. "*" columns and an empty filter are not checked.
QString DefectoPreset(const RegistroConsulta& registro) {
    const QString origen = ArchivoConsultas::Limpiar(registro.Origen);
    if (!EsNombre(origen)) return QStringLiteral("el origen \"%1\" no es un nombre").arg(origen);
    const QString columnas = columnasPreset(registro.Campos);
    if (columnas != QStringLiteral("*"))
        for (const QString& c : columnas.split(u','))
            if (!EsNombre(c)) return QStringLiteral("la columna \"%1\" no es un nombre").arg(c.trimmed());
    const QString filtro = ArchivoConsultas::Limpiar(registro.Filtro);
    if (!filtro.isEmpty() && !EsCondicion(filtro))
        return QStringLiteral("el filtro \"%1\" no es una condición").arg(filtro);
    return QString();
}

} // namespace ArmadoConsulta
