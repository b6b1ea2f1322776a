#pragma once

#include <QDate>
#include <QString>

// Checkbooks and vouchers of every status for the counter's tests, on the demo business of
// ChequerasPrueba, with the program's clock fixed on kHoy.
namespace ValesPrueba {

inline const QDate kHoy(2026, 12, 13);

// 412 printed, issued 01/12 for 12 days (good through kHoy): 9231-9234, 9232 received by ANA on
// 10/12; 413 not printed: 9301-9302; 414 annulled: 9401-9402; 415 printed, expired on 01/12:
// 9501-9502; 416 printed, no expiry: 9601; 417 not printed but its voucher 9701 printed on its own.
void sembrar(const QString& motor);

} // namespace ValesPrueba
