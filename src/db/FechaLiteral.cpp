/*
 * Parses a day-first date literal, with an optional time, into a QDateTime, or nothing when the
 * text does not fit or names no real date or time.
 */
#include "FechaLiteral.h"

#include <QRegularExpression>

std::optional<QDateTime> FechaDeLiteral(const QString& texto) {
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{2}|\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    const auto m = re.match(texto);
    if (!m.hasMatch()) return std::nullopt;
    int anio = m.captured(3).toInt();
    // "49" becomes 2049 and "50" becomes 1950.
    if (m.captured(3).size() == 2) anio += anio < 50 ? 2000 : 1900;
    const QDate d(anio, m.captured(2).toInt(), m.captured(1).toInt());
    // An impossible day, such as day 31 of month 2, gives nothing.
    if (!d.isValid()) return std::nullopt;
    QTime h(0, 0);
    if (!m.captured(4).isEmpty()) {
        h = QTime(m.captured(4).toInt(), m.captured(5).toInt(),
                  m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
        if (!h.isValid()) return std::nullopt;
    }
    return QDateTime(d, h);
}
