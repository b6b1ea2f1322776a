#pragma once

#include "Moneda.h"

#include <QDate>
#include <QString>
#include <optional>

// The values of a checkbook as its boxes' checks read them: each box's text is read once, at its
// check (or where the editor itself writes the box), and the range, the credit check, the save,
// the entry and the annulment use these values, never the texts again.
struct DatosChequera {
    qint64 numero = 0; // 0: box 0 holds no checkbook number
    // Nothing while the box holds no amount (empty or not a number): no range is computed from it.
    std::optional<Moneda> unitario, total;
    // The first voucher; 0 while not given, nothing when the box holds no whole number.
    std::optional<qint64> desde = 0;
    qint64 hasta = 0; // the last voucher of the range shown beside the first one
    QDate fechaCarga; // invalid while the box is empty
    int diasVencimiento = 0;
    // The codes as the boxes hold them after their checks (an optional code replaced by the account's).
    QString cuentaDebito, cuentaCredito, cuenta;
};
