/*
 * Builds INSERT and UPDATE statements from a list of column/value pairs shared by the whole
 * program, and adds small helpers for yes/no words, date patterns, file checks and Oracle row
 * limits. AgregaCampo fills the pairs: it is called with `reiniciar` true to start a statement,
 * then with false for each further column. ArmaSentencia then turns the pairs into one statement
 * and appends it to a caller's list that keeps an empty free slot at its end. Unless told to keep
 * them, ArmaSentencia resets the pairs to one empty pair afterwards.
 */
#include "Sentencias.h"

#include "DB_Dll.h"
#include "ErrorVB.h"
#include "SentenciaInsercion.h"
#include "UtilGeneral.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr auto SinCaso = Qt::CaseInsensitive;
// The pairs are walked with a 16-bit index.
constexpr qsizetype MaximoPares = 32767;

} // namespace

// A function-local static: it is made on first use, and every caller gets the same list.
QVector<CampoValor>& gListaCampos() {
    static QVector<CampoValor> lista;
    return lista;
}

// Either branch below leaves a default pair last, and `par` fills that pair. With `reiniciar` the
// whole list is replaced by it.
void AgregaCampo(const QString& campo, QString& valor, const QString& tipo, bool reiniciar) {
    QVector<CampoValor>& lista = gListaCampos();
    if (reiniciar)
        lista = QVector<CampoValor>(1);
    else
        lista.append(CampoValor{});
    // a quote is part of the value: the literal doubles it, so an account or a name keeps it
    CampoValor& par = lista.last();
    par.Campo = campo;
    // Case is ignored, so "null", "Null" and "NULL" all become the bare word Null with no quotes,
    // which sets the column to SQL NULL rather than to a text.
    if (valor.compare(QStringLiteral("NULL"), SinCaso) == 0)
        par.Valor = QStringLiteral("Null");
    else
        par.Valor = DB_Dll::SQLValue(valor, tipo).toString();
}

void ArmaSentencia(QVector<CampoValor>& pares, QStringList& lista, const QString& tabla, bool esUpdate,
                   QString& condicion, bool conservarPares) {
    if (lista.isEmpty())
        throw ErrorVB(NumerosError::SubindiceFueraDeRango,
                      QStringLiteral("La lista de sentencias no tiene elementos"),
                      QStringLiteral("ArmaSentencia"));
    if (pares.isEmpty())
        throw ErrorVB(NumerosError::SubindiceFueraDeRango,
                      QStringLiteral("No hay columnas para armar la sentencia de %1").arg(tabla),
                      QStringLiteral("ArmaSentencia"));
    // The limit follows from the 16-bit index the pairs are walked with.
    if (pares.size() > MaximoPares)
        throw ErrorVB(6,
                      QStringLiteral("Demasiadas columnas para una sentencia: %1 (el máximo es %2)")
                          .arg(pares.size())
                          .arg(MaximoPares),
                      QStringLiteral("ArmaSentencia"));

    QString sentencia;
    if (esUpdate) {
        QStringList asignaciones;
        for (const CampoValor& p : pares)
            asignaciones << p.Campo + QStringLiteral(" = ") + p.Valor;
        // This is a substring test that ignores case, so a WHERE anywhere in the text stops the
        // prefix. "ID = 5" becomes " WHERE ID = 5", and the caller's `condicion` is changed in
        // place.
        if (!condicion.contains(QStringLiteral("WHERE"), SinCaso))
            condicion = QStringLiteral(" WHERE ") + condicion;
        // Example: pairs (A, 1) and (B, 'x') on table T give "UPDATE T SET A = 1,B = 'x'  WHERE ID
        // = 5". The two blanks come from the added space and the prefix.
        sentencia = QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET ") + asignaciones.join(u',') +
                    u' ' + condicion;
    } else {
        // Values are passed on as the literals AgregaCampo already made, so nothing is quoted a
        // second time here.
        SentenciaInsercion insercion(tabla);
        for (const CampoValor& p : pares)
            insercion.valor(p.Campo, p.Valor);
        sentencia = insercion.texto();
    }
    // the free slot stays blank; the statement and a new free slot follow it
    lista << sentencia << QString();

    if (!conservarPares) pares = QVector<CampoValor>(1);
}

bool ValorLogico(const QString& palabra, bool defecto) {
    const QString p = palabra.toUpper();
    // Any word outside the false list, including "" or " no" with its blank, is true here; in the
    // other branch any word outside the true list is false.
    if (defecto) return !(p == u"FALSE" || p == u"FALSO" || p == u"0" || p == u"NO" || p == u"N");
    return p == u"TRUE" || p == u"VERDADERO" || p == u"1" || p == u"SI" || p == u"S";
}

QString FormatoFechaHora() {
    return QStringLiteral("dd/MM/yy HH:mm");
}

QString FormatoFecha() {
    return QStringLiteral("dd/MM/yy");
}

QString FormatoHora() {
    return QStringLiteral("HH:mm");
}

// Quotes are removed anywhere in the path. The answer comes from really opening the file read-only
// and closing it at once, so an existing file that cannot be read counts as missing.
bool ExisteArchivo(const QString& ruta) {
    QString limpia = ruta;
    limpia.remove(u'"');
    if (limpia.isEmpty() || QFileInfo(limpia).isDir()) return false;
    QFile archivo(limpia);
    const bool abierto = archivo.open(QIODevice::ReadOnly);
    archivo.close();
    return abierto;
}

QString TopOracle(const QString& texto) {
    if (!ConexionPrincipal().gConnString.contains(QStringLiteral("oracle"), SinCaso)) return texto;
    // A single word is only ever turned from LEN into LENGTH; any other single word is returned as
    // it is.
    if (UtilGeneral::ContarPalabras(texto) < 2)
        return texto.compare(QStringLiteral("LEN"), SinCaso) == 0 ? QStringLiteral("LENGTH") : texto;
    if (!texto.contains(QStringLiteral("top "), SinCaso)) return texto;
    // Example: "SELECT TOP 10 * FROM T" splits into "SELECT " and " 10 * FROM T", then into " 10 "
    // and " FROM T". The result is "SELECT  *  FROM T WHERE ROWNUM <=  10 ".
    const qsizetype top = texto.indexOf(QStringLiteral("top"), 0, SinCaso);
    const QString antes = texto.left(top);
    const QString resto = texto.mid(top + 3);
    const qsizetype asterisco = resto.indexOf(u'*');
    if (asterisco < 0)
        throw ErrorVB(5, QStringLiteral("La sentencia tiene TOP pero no selecciona \"*\": %1").arg(texto),
                      QStringLiteral("TopOracle"));
    const QString cantidad = resto.left(asterisco);
    const QString cola = resto.mid(asterisco + 1);
    return antes + QStringLiteral(" * ") + cola + QStringLiteral(" WHERE ROWNUM <= ") + cantidad;
}
