#pragma once

#include <QString>
#include <optional>

// The bounds of what a checkbook may hold, and the reading of the whole numbers typed for it.
namespace LimitesChequera {

// Checkbook numbers are shown with eight digits.
inline constexpr qint64 NumeroMaximo = 99999999;
// Voucher numbers live in integer columns.
inline constexpr qint64 ValeMaximo = 2147483647;
// The vouchers of one checkbook when the setting BONOSMaximoVales is empty or missing.
inline constexpr qint64 MaximoValesPorDefecto = 100000;

// A whole number written with digits only (blanks around it trimmed) within [minimo, maximo];
// nothing for signs, separators, letters or a value out of range.
std::optional<qint64> EnteroEntre(const QString& texto, qint64 minimo, qint64 maximo);

// The vouchers one checkbook may hold, from the setting's text: the default when it is empty,
// nothing when it is not a positive whole number.
std::optional<qint64> MaximoVales(const QString& ajuste);

} // namespace LimitesChequera
