/*
 * Reads a typed or scanned voucher code and formats voucher numbers; both rest on the GS1 check
 * digit from UtilGeneral.
 */
#include "CodigoVale.h"

#include "UtilGeneral.h"

namespace {

// Only ASCII 0 to 9 count as digits, and an empty text does not pass.
bool soloDigitos(const QString& t) {
    for (const QChar c : t)
        if (c < u'0' || c > u'9') return false;
    return !t.isEmpty();
}

LecturaCodigoVale rehusado(const QString& error, bool uso) {
    LecturaCodigoVale r;
    r.error = error;
    r.uso = uso;
    return r;
}

} // namespace

LecturaCodigoVale LeerCodigoVale(const QString& texto) {
    const QString t = texto.trimmed();
    // The checks run in order: empty, non-digit, too long, then the check digit of a
    // thirteen-digit code; only that last refusal leaves uso false.
    if (t.isEmpty()) return rehusado(QStringLiteral("Falta el código del vale."), true);
    if (!soloDigitos(t))
        return rehusado(QStringLiteral("El código del vale lleva sólo dígitos: \"%1\" no es un código.")
                            .arg(UtilGeneral::CortarTexto(t, 40)),
                        true);
    if (t.size() > 13)
        return rehusado(
            QStringLiteral("El código del vale tiene %1 dígitos: se espera el código de barras de 13 o el "
                           "número del vale de hasta 12.")
                .arg(t.size()),
            true);
    LecturaCodigoVale r;
    if (t.size() == 13) {
        const QString digito = UtilGeneral::DigitoVerificador(t.left(12));
        // The number is the first twelve digits, and the last digit must equal the one computed
        // from them.
        if (t.right(1) != digito)
            return rehusado(
                QStringLiteral("Código EAN-13 inválido: el dígito verificador debe ser %1").arg(digito),
                false);
        r.codigo = CodigoVale{t.left(12).toLongLong(), t};
    } else {
        r.codigo = CodigoVale{t.toLongLong(), QString()};
    }
    return r;
}

QString NumeroVale(qint64 numero) {
    // The width is a minimum: 5 gives "00000005", and a nine-digit number keeps all nine digits.
    return QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0'));
}

QString Ean13DeVale(qint64 numero) {
    const QString codigo = QStringLiteral("%1").arg(numero, 12, 10, QLatin1Char('0'));
    // Example: 5 gives "000000000005" plus its check digit 5, so "0000000000055".
    return codigo + UtilGeneral::DigitoVerificador(codigo);
}
