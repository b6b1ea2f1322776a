#pragma once

#include "Moneda.h"

#include <QString>
#include <cstdint>

// The quantity and the last voucher of a checkbook from its total, unit value
// and first voucher. The quotient is exact (ten-thousandths on both sides), so
// no binary rounding decides whether it is whole.
struct RangoVales {
    bool entera = false;    // the quotient is whole: vouchers x unit value = total
    QString cantidad;       // the quotient as text ("4", "10.004")
    std::int64_t hasta = 0; // quotient + first voucher - 1, halves to the even neighbour
    double cocienteDoble = 0;
};

// A unit value of 0 counts as 1.
RangoVales CalcularRangoVales(Moneda total, Moneda unitario, std::int64_t desde);

// A number in the form the refusal messages show it (up to 15 significant digits).
QString TextoNumero(double valor);
