#include "RangoVales.h"

namespace {

using Entero = __int128;

// Floor division for a positive divisor.
Entero piso(Entero a, Entero b) {
    Entero q = a / b;
    if (a % b != 0 && a < 0) --q;
    return q;
}

} // namespace

RangoVales CalcularRangoVales(Moneda total, Moneda unitario, std::int64_t desde) {
    Entero v = total.diezmilesimos();
    Entero u = unitario.diezmilesimos() == 0 ? Moneda::Escala : unitario.diezmilesimos();
    if (u < 0) {
        u = -u;
        v = -v;
    }
    RangoVales r;
    // the quotient to the nearest integer, halves to the even neighbour
    Entero q = piso(v, u);
    const Entero fraccion = v - q * u;
    // only an exact quotient: a quotient that merely rounds to a whole number would issue vouchers
    // worth more or less than the total the entry posts
    r.entera = fraccion == 0;
    if (2 * fraccion > u || (2 * fraccion == u && q % 2 != 0)) ++q;
    r.hasta = static_cast<std::int64_t>(q + desde - 1);

    r.cocienteDoble =
        static_cast<double>(static_cast<std::int64_t>(v)) / static_cast<double>(static_cast<std::int64_t>(u));
    r.cantidad =
        fraccion == 0 ? QString::number(static_cast<qlonglong>(piso(v, u))) : TextoNumero(r.cocienteDoble);
    return r;
}

QString TextoNumero(double valor) {
    return QString::number(valor, 'g', 15);
}
