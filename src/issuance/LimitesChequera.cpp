#include "LimitesChequera.h"

namespace LimitesChequera {

std::optional<qint64> EnteroEntre(const QString& texto, qint64 minimo, qint64 maximo) {
    const QString t = texto.trimmed();
    // eighteen digits still fit in 64 bits; anything longer is out of every range here
    if (t.isEmpty() || t.size() > 18) return std::nullopt;
    qint64 valor = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9') return std::nullopt;
        valor = valor * 10 + (c.unicode() - u'0');
    }
    if (valor < minimo || valor > maximo) return std::nullopt;
    return valor;
}

std::optional<qint64> MaximoVales(const QString& ajuste) {
    if (ajuste.trimmed().isEmpty()) return MaximoValesPorDefecto;
    return EnteroEntre(ajuste, 1, ValeMaximo);
}

} // namespace LimitesChequera
