/*
 * Reads the suite's start-up parameter string. Leer asks Valor for each of the six keys in turn.
 * Valor takes the first whole-word match of the key and returns the text up to the next ";".
 */
#include "ParametrosInicio.h"

QString ParametrosInicio::Valor(const QString& texto, const QString& clave, bool* presente) {
    if (presente) *presente = false;
    qsizetype p = -1;
    for (qsizetype desde = 0;;) {
        p = texto.indexOf(clave, desde, Qt::CaseInsensitive);
        if (p < 0) return QString();
        // "@Usuario" is not the start of "@UsuarioLogeado"
        const qsizetype fin = p + clave.size();
        if (fin < texto.size() && (texto[fin].isLetterOrNumber() || texto[fin] == u'_')) {
            // The search resumes one character past the rejected match. So a later real
            // "@Usuario=" is still found after an "@UsuarioLogeado=" that comes first.
            desde = p + 1;
            continue;
        }
        break;
    }
    if (presente) *presente = true;
    const qsizetype inicio = p + clave.size();
    const qsizetype cierre = texto.indexOf(u';', inicio);
    // For example, "@Caja=2" with no closing ";" reads as present but empty. Leer then keeps the
    // empty Caja, because hayCaja is true.
    if (cierre < 0) return QString();
    return texto.mid(inicio, cierre - inicio).remove(u'=').trimmed();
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
