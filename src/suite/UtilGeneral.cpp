/*
 * Implements the shared helpers: conversions that fall back to empty or zero instead of failing,
 * code padding, whole-word SQL name replacement, a reversible obscuring of stored text, the GS1
 * check digit, and two dialogs sent through the current operator.
 */
#include "UtilGeneral.h"

#include "Operador.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace UtilGeneral {

QString CarpetaConBarra(const QString& carpeta) {
    // An empty folder stays empty, so no lone separator is produced.
    if (carpeta.isEmpty() || carpeta.endsWith(Separador)) return carpeta;
    return carpeta + Separador;
}

QString NuloAVacio(const QVariant& valor) {
    // An invalid variant and a null one both give an empty string.
    if (!valor.isValid() || valor.isNull()) return QString();
    return valor.toString();
}

Moneda AMoneda(const QString& texto) {
    return Moneda::Leer(texto).value_or(Moneda());
}

double ADoble(const QString& texto) {
    const auto n = NormalizarNumero(texto);
    return n ? n->toDouble() : 0.0;
}

qint32 AEntero(const QString& texto) {
    // nearbyint follows the current rounding mode, half to even by default: "2.5" gives 2 and
    // "3.5" gives 4. The range check runs before the cast so that the cast is never reached with a
    // value outside qint32.
    const double d = std::nearbyint(ADoble(texto));
    if (d > std::numeric_limits<qint32>::max() || d < std::numeric_limits<qint32>::min()) return 0;
    return static_cast<qint32>(d);
}

QString RellenarCodigo(const QString& texto, int ancho) {
    const QString t = texto.trimmed();
    // With width 4, "12345" gives "2345" and " 7 " gives "   7".
    if (t.size() >= ancho) return t.right(ancho);
    return t.rightJustified(ancho, u' ');
}

QString Reemplazar(const QString& texto, const QString& buscar, const QString& reemplazo) {
    // An empty search text returns the text unchanged.
    if (buscar.isEmpty()) return texto;
    QString r = texto;
    return r.replace(buscar, reemplazo);
}

QString QuitarCaracteres(const QString& texto, const QString& caracteres) {
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto)
        if (!caracteres.contains(c)) r += c;
    return r;
}

QString CortarTexto(const QString& texto, int maximo) {
    return texto.left(std::max(0, maximo));
}

int ContarPalabras(const QString& texto) {
    return static_cast<int>(texto.split(u' ', Qt::SkipEmptyParts).size());
}

bool EnLista(const QString& texto, const QStringList& lista) {
    for (const QString& e : lista)
        if (e.compare(texto, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString ReemplazarNombre(const QString& sql, const QString& nombre, const QString& nuevo) {
    if (nombre.isEmpty()) return sql;
    // The look-behind also excludes @, # and $, so @CLIENTE and #CLIENTE are left alone. With the
    // name CLIENTE, "CLIENTES" and "X_CLIENTE" are not touched, but "dbo.CLIENTE" is.
    QRegularExpression re(
        QStringLiteral("(?<![A-Za-z0-9_@#$])%1(?![A-Za-z0-9_])").arg(QRegularExpression::escape(nombre)),
        QRegularExpression::CaseInsensitiveOption);
    QString r = sql;
    return r.replace(re, nuevo);
}

// The stored form only keeps a text from being read at a glance; it is no protection
// (connections never store the typed password).
static const QByteArray kClave = QByteArrayLiteral("Pradelo-VL-Quorix");
// Marks an encoded text; Decodificar returns any text without it unchanged.
static const QString kPrefijo = QStringLiteral("~1");

QString Codificar(const QString& texto) {
    QByteArray b = texto.toUtf8();
    for (qsizetype i = 0; i < b.size(); ++i)
        b[i] = static_cast<char>(b[i] ^ kClave[i % kClave.size()] ^ static_cast<char>(i * 7));
    return kPrefijo +
           QString::fromLatin1(b.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString Decodificar(const QString& texto) {
    if (!texto.startsWith(kPrefijo)) return texto;
    auto r = QByteArray::fromBase64Encoding(texto.mid(kPrefijo.size()).toLatin1(),
                                            QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals |
                                                QByteArray::AbortOnBase64DecodingErrors);
    // A prefixed text that is not valid base64url is returned as given.
    if (!r) return texto;
    QByteArray b = *r;
    for (qsizetype i = 0; i < b.size(); ++i)
        b[i] = static_cast<char>(b[i] ^ kClave[i % kClave.size()] ^ static_cast<char>(i * 7));
    return QString::fromUtf8(b);
}

QString DigitoVerificador(const QString& codigo) {
    const qsizetype n = codigo.size();
    if (n != 8 && n != 12 && n != 13) return QString();
    // For 8 digits only the first eight weights are read, starting with 1.
    const QString pesos = n == 13 ? QStringLiteral("3131313131313") : QStringLiteral("131313131313");
    int suma = 0;
    for (qsizetype i = 0; i < n; ++i)
        suma += codigo[i].digitValue() * pesos[i].digitValue();
    const int ultimo = suma % 10;
    // Example, 12345670: 1+6+3+12+5+18+7+0 = 52, remainder 2, digit 8; a remainder of 0 gives 0.
    return QString::number(ultimo == 0 ? 0 : 10 - ultimo);
}

Msg::Respuesta MostrarError(const ErrorVB& error, const QString& titulo, const QString& rutina) {
    QString texto = QStringLiteral("Error %1: %2").arg(error.Number).arg(error.Description.trimmed());
    if (!rutina.isEmpty()) texto += QStringLiteral("\r\n(%1)").arg(rutina);
    // without a title the dialog takes the caption of the window it is shown over
    const Msg::Respuesta r = OperadorActual().Mensaje(texto, Msg::CriticoAbortarReintentarIgnorar, titulo);
    // Any answer other than Retry or Ignore is reported as Abort.
    return r == Msg::Retry || r == Msg::Ignore ? r : Msg::Abort;
}

void PedirValor(QString& texto) {
    // Passes an empty message and title; only an answer that is given overwrites the text.
    if (auto v = OperadorActual().PedirTexto(QString(), QString(), texto)) texto = *v;
}

} // namespace UtilGeneral
