#pragma once

#include <QString>

// A checkbook number as the window shows and the entry's detail writes it: eight digits, zeros first.
inline QString OchoCifras(qint64 numero) {
    return QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0'));
}
