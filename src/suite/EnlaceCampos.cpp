/*
 * Finds a bound box by field name, trimming both names and ignoring case; the first match wins.
 */
#include "EnlaceCampos.h"

int EnlaceCampos::IndiceCampo(const QString& campo, const CajasEnlazadas& cajas) {
    const QString buscado = campo.trimmed();
    for (int i = 0; i < cajas.size(); ++i)
        if (cajas[i].DataField.trimmed().compare(buscado, Qt::CaseInsensitive) == 0) return i;
    return -1;
}
