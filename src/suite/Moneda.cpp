/*
 * Converts between text, doubles and the fixed-point count of ten-thousandths that Moneda keeps.
 * NormalizarNumero first turns typed text into a plain signed decimal string. Leer splits that
 * string into whole and fractional digits and builds the count exactly, rounding anything past
 * four decimals. The two texto methods format the count back into text.
 */
#include "Moneda.h"

#include <algorithm>
#include <cmath>

Moneda Moneda::DesdeDoble(double v) {
    const double escalado = v * Escala;
    // nearbyint honours the default rounding mode: halves to even, as the currency conversion does
    return DesdeDiezmilesimos(static_cast<std::int64_t>(std::nearbyint(escalado)));
}

std::optional<QString> NormalizarNumero(const QString& textoOriginal) {
    QString t = textoOriginal.trimmed();
    if (t.isEmpty()) return std::nullopt;
    QString signo;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        if (t.startsWith(u'-')) signo = QStringLiteral("-");
        t = t.mid(1).trimmed();
    }
    // Example: in "1.234,56" the last comma comes after the last point, so ',' is the decimal
    // separator and '.' groups, giving "1234.56"; "1.234.567" has only points and more than one of
    // them, so all of them group.
    const qsizetype coma = t.lastIndexOf(u','), punto = t.lastIndexOf(u'.');
    QChar decimal, miles;
    if (coma >= 0 && punto >= 0) {
        decimal = coma > punto ? u',' : u'.';
        miles = coma > punto ? u'.' : u',';
    } else if (coma >= 0 || punto >= 0) {
        decimal = coma >= 0 ? u',' : u'.';
        if (t.count(decimal) > 1) { // "1.234.567": only grouping
            miles = decimal;
            decimal = QChar();
        }
    }
    if (!miles.isNull()) t.remove(miles);
    // A decimal separator still repeated after grouping is removed makes the text invalid:
    // "1.2,3,4" becomes "12,3,4", which is rejected.
    if (!decimal.isNull() && t.count(decimal) > 1) return std::nullopt;
    if (!decimal.isNull()) t.replace(decimal, u'.');
    bool alguno = false;
    for (QChar c : t) {
        if (c == u'.') continue;
        if (c.unicode() < '0' || c.unicode() > '9') return std::nullopt;
        alguno = true;
    }
    if (!alguno) return std::nullopt;
    return signo + t;
}

std::optional<Moneda> Moneda::Leer(const QString& textoOriginal) {
    const auto n = NormalizarNumero(textoOriginal);
    if (!n) return std::nullopt;
    QString t = *n;
    const bool negativo = t.startsWith(u'-');
    if (negativo) t = t.mid(1);
    const qsizetype p = t.indexOf(u'.');
    const QString entera = p < 0 ? t : t.left(p);
    const QString fraccion = p < 0 ? QString() : t.mid(p + 1);
    // At most 14 whole digits, so multiplying by Escala stays below 10^18, within int64.
    if (entera.size() > 14) return std::nullopt;
    std::int64_t valor = (entera.isEmpty() ? 0 : entera.toLongLong()) * Escala;
    std::int64_t frac = 0;
    for (int i = 0; i < 4; ++i)
        frac = frac * 10 + (i < fraccion.size() ? fraccion[i].digitValue() : 0);
    valor += frac;
    // four decimals kept; the rest decides, halves to even
    if (fraccion.size() > 4) {
        const int siguiente = fraccion[4].digitValue();
        bool restoMayor = false;
        for (qsizetype i = 5; i < fraccion.size(); ++i)
            restoMayor = restoMayor || fraccion[i] != u'0';
        // Example: "0.00025" keeps 2 ten-thousandths, and the next digit 5 with nothing after it
        // and an even 2 leaves it at 2; "0.00035" keeps 3, which is odd, so it rounds up to 4.
        if (siguiente > 5 || (siguiente == 5 && (restoMayor || (valor % 2) != 0))) ++valor;
    }
    return DesdeDiezmilesimos(negativo ? -valor : valor);
}

QString Moneda::texto() const {
    const std::int64_t a = d_ < 0 ? -d_ : d_;
    QString s = QString::number(a / Escala);
    std::int64_t f = a % Escala;
    if (f != 0) {
        QString fr = QString::number(f).rightJustified(4, u'0');
        while (fr.endsWith(u'0'))
            fr.chop(1);
        s += u'.' + fr;
    }
    return d_ < 0 ? u'-' + s : s;
}

QString Moneda::texto(int decimales) const {
    decimales = std::clamp(decimales, 0, 4);
    std::int64_t divisor = 1;
    for (int i = decimales; i < 4; ++i)
        divisor *= 10;
    std::int64_t a = d_ < 0 ? -d_ : d_;
    // Rounds the magnitude half away from zero: 12350 (1.2350) at 2 decimals gives (12350+50)/100
    // = 124, printed as "1.24".
    a = (a + divisor / 2) / divisor;
    std::int64_t unidad = 1;
    for (int i = 0; i < decimales; ++i)
        unidad *= 10;
    QString s = QString::number(a / unidad);
    if (decimales > 0) s += u'.' + QString::number(a % unidad).rightJustified(decimales, u'0');
    // A negative amount that rounds to zero is printed without a minus sign.
    return d_ < 0 && a != 0 ? u'-' + s : s;
}
