#pragma once

#include <QString>
#include <optional>

// A voucher's code as the counter types or scans it: the thirteen digits of its EAN-13 bar
// code, or its number (up to twelve digits).
struct CodigoVale {
    qint64 numero = 0;
    // The bar code when the code was one (its check digit already verified); empty for a number.
    QString ean13;
};

// What reading a code gave: the code, or why it was refused. `uso` marks a text that is no
// code at all (empty, a letter, too many digits); a bar code with a wrong check digit is not.
struct LecturaCodigoVale {
    std::optional<CodigoVale> codigo;
    QString error;
    bool uso = false;
};

// Reads the code without touching the database.
LecturaCodigoVale LeerCodigoVale(const QString& texto);

// A voucher number as the program shows it: eight digits, zeros on the left.
QString NumeroVale(qint64 numero);
// The EAN-13 bar code of a voucher number (twelve digits and the check digit).
QString Ean13DeVale(qint64 numero);
