/*
 * Parses the start-up parameter string by scanning its ";"-separated items for a key where an item
 * starts, and takes the text after the key up to the ";". Leer reads each known key this way and
 * gives Caja "1" when no @Caja item is present. ProblemaCaja checks the cash box's length
 * separately.
 */
#include "ParametrosInicio.h"

namespace {

bool esBlanco(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

} // namespace

QString ParametrosInicio::Valor(const QString& texto, const QString& clave, bool* presente) {
    if (presente) *presente = false;
    // a key counts only where an item starts: a folder or a password holding "@Usuario" is a value
    for (qsizetype item = 0; item <= texto.size();) {
        qsizetype p = item;
        while (p < texto.size() && esBlanco(texto[p]))
            ++p;
        const qsizetype finClave = p + clave.size();
        const qsizetype cierre = texto.indexOf(u';', p);
        // "@Usuario" is not the start of "@UsuarioLogeado"
        if (texto.mid(p, clave.size()).compare(clave, Qt::CaseInsensitive) == 0 &&
            !(finClave < texto.size() && (texto[finClave].isLetterOrNumber() || texto[finClave] == u'_'))) {
            if (presente) *presente = true;
            // A key in a last item with no ";" counts as present but reads empty.
            if (cierre < 0) return QString();
            // one "=" separates key and value; any other belongs to the value
            QString valor = texto.mid(finClave, cierre - finClave).trimmed();
            if (valor.startsWith(u'=')) valor = valor.mid(1).trimmed();
            return valor;
        }
        if (cierre < 0) break;
        item = cierre + 1;
    }
    return QString();
}

QString ParametrosInicio::ProblemaCaja(const QString& caja) {
    // Length is counted in QChar units: "1234" passes and "12345" is refused.
    if (caja.size() <= LargoMaximoCaja) return QString();
    return QStringLiteral("La caja \"%1\" (@Caja) tiene más de %2 caracteres.")
        .arg(caja)
        .arg(LargoMaximoCaja);
}

ParametrosInicio ParametrosInicio::Leer(const QString& texto) {
    ParametrosInicio p;
    p.Servidor = Valor(texto, QStringLiteral("@Server"));
    p.BaseDatos = Valor(texto, QStringLiteral("@DbName"));
    p.Usuario = Valor(texto, QStringLiteral("@Usuario"));
    p.Password = Valor(texto, QStringLiteral("@Password"));
    p.UsuarioLogeado = Valor(texto, QStringLiteral("@UsuarioLogeado"));
    p.Caja = Valor(texto, QStringLiteral("@Caja"), &p.hayCaja);
    if (!p.hayCaja) p.Caja = QStringLiteral("1");
    return p;
}
