/*
 * Helpers for the numbering code. They quote SQL literals and open result sets over the main
 * connection, throwing when one does not open. They also build error-report callbacks, render
 * numbers zero-padded and check integer text and voucher-book letters.
 */
#include "ApoyoNumeracion.h"

#include "DB_Dll.h"
#include "InformeError.h"
#include "UtilGeneral.h"

#include <QRegularExpression>

namespace ApoyoNumeracion {

QString Literal(const QString& texto) {
    // Each single quote is doubled inside the added quotes, so d'Or becomes 'd''Or'.
    return u'\'' + QString(texto).replace(u'\'', QStringLiteral("''")) + u'\'';
}

void Abrir(QString sentencia, Recordset& rs) {
    ConexionPrincipal().AbrirRecordset(sentencia, rs, nullptr, 0, 1, -1, true);
    // the database class has already reported why; the operation must not read "no rows" into it
    if (rs.State() != Recordset::adStateOpen)
        throw ErrorVB(NumerosError::ObjetoCerrado,
                      QStringLiteral("Operation is not allowed when the object is closed."),
                      QStringLiteral("ADODB.Recordset"));
}

void Cerrar(Recordset& rs) {
    ConexionPrincipal().CierraRecordset(rs);
}

bool HayFila(const QString& sentencia) {
    Recordset rs;
    Abrir(sentencia, rs);
    // Eof right after opening means the query returned no rows.
    const bool hay = !rs.Eof();
    Cerrar(rs);
    return hay;
}

std::function<Msg::Respuesta(const ErrorVB&)> Informe(const QString& rutina) {
    // The routine name is captured by value, so the callback stays valid after the caller's string
    // is gone.
    return [rutina](const ErrorVB& e) {
        return ConexionPrincipal().TratamientoErrores(e, Msg::CriticoAbortarReintentarIgnorar, rutina);
    };
}

Moneda NumeroDe(const QVariant& valor) {
    return UtilGeneral::AMoneda(UtilGeneral::NuloAVacio(valor));
}

QString Ceros(Moneda valor, int ancho) {
    // Example: Ceros(-42, 5) turns "-42" into "42", pads it to "00042" and returns "-00042"; the
    // sign is not counted in the width, and a longer number is not cut.
    QString t = valor.texto(0);
    const bool negativo = t.startsWith(u'-');
    if (negativo) t.remove(0, 1);
    t = t.rightJustified(ancho, u'0');
    return negativo ? u'-' + t : t;
}

Moneda EnteroExigido(const QString& texto) {
    // The pattern accepts 1 to 15 digits with an optional minus sign and surrounding spaces;
    // "12.5" or an empty text throws a type mismatch.
    static const QRegularExpression entero(QStringLiteral("^\\s*-?\\d{1,15}\\s*$"));
    if (!entero.match(texto).hasMatch())
        throw ErrorVB(NumerosError::TipoIncompatible, QStringLiteral("Type mismatch"),
                      QStringLiteral("V_MV_ZEDRA"));
    return UtilGeneral::AMoneda(texto);
}

bool EsLetraDeTalonario(const QString& letra) {
    // The length check comes first because contains would also accept a substring such as "AB".
    return letra.size() == 1 && QStringLiteral("ABCERXM").contains(letra, Qt::CaseInsensitive);
}

bool EsTipo(const QString& tipo, std::initializer_list<const char*> tipos) {
    // Only the given type is trimmed and compared without regard to case; the accepted names are
    // compared as written.
    const QString t = tipo.trimmed();
    for (const char* c : tipos)
        if (t.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace ApoyoNumeracion
