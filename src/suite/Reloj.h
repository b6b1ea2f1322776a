#pragma once

#include <QDateTime>
#include <optional>

// The one clock of the program: today's date, the times in logs and rows are
// read through it, so tests can fix the moment.
class Reloj {
public:
    static QDateTime Ahora();
    static QDate Hoy() { return Ahora().date(); }
    static void Fijar(const QDateTime& momento);
    static void Liberar();

private:
    static std::optional<QDateTime>& fijado();
};
