#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// A date written the way the program writes dates in statements: dd/mm/yyyy or
// dd/mm/yy, optionally followed by hh:mm or hh:mm:ss. Two-digit years below 50
// are of this century, as on the server.
std::optional<QDateTime> FechaDeLiteral(const QString& texto);
