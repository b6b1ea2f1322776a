#include "VlDbGrid.h"

#include "Lbf_CtrlDisplay.h"
#include "ModExportarExcel.h"

void VlDbGrid::ExportarExcel() {
    const QString columnas = motor_.CamposSel.isEmpty() ? motor_.Campos : motor_.CamposSel;
    const QString consulta =
        SentenciasGrilla::ConsultaEfectiva(motor_.SQL(), motor_.filtro, columnas, motor_.pares);
    InstalarCartelVentanas();
    // the rows come one at a time over the shared connection: the grid reads nothing meanwhile
    const bool habilitado = isEnabled();
    setEnabled(false);
    ModExportarExcel::ExportarConsulta(consulta, true, QString(), QString(), QString(), nullptr, QString(),
                                       &motor_.Conexion());
    setEnabled(habilitado);
}
