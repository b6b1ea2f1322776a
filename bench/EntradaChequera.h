#pragma once

// A new checkbook entered in the editor box by box, as the operator does, for the benchmarks that
// save through the program's own path.

#include "AccionBarra.h"
#include "EditorChequera.h"

#include <QPair>
#include <QString>

namespace ApoyoBench {

// A customer whose checkbooks post their entry.
inline const QString kCuentaChequera = QStringLiteral("1.1.2.02.0003");

// The editor ready for GRABAR with `vales` vouchers of 1 from `desde`; false with the box refused.
inline bool EntrarChequera(EditorChequera& ed, qint64 idBono, qint64 desde, int vales, QString& error) {
    ed.Cargar();
    ed.Comando(AccionBarra::Nuevo);
    const QPair<int, QString> cajas[] = {
        {EditorChequera::cIDBONO, QString::number(idBono)}, {EditorChequera::cCUENTA, kCuentaChequera},
        {EditorChequera::cUNITARIO, QStringLiteral("1")},   {EditorChequera::cTOTAL, QString::number(vales)},
        {EditorChequera::cDESDE, QString::number(desde)},
    };
    for (const auto& [caja, texto] : cajas) {
        ed.Texto(caja) = texto;
        ed.CampoValida(caja);
        if (ed.lError) {
            error = QStringLiteral("caja %1 rehusada: %2").arg(caja).arg(ed.UltimoMensaje);
            return false;
        }
    }
    return true;
}

} // namespace ApoyoBench
