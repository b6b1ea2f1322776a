#include "VlDbGrid.h"

#include "Lbf_CtrlDisplay.h"
#include "ModExportarExcel.h"
#include "RejillaFlex.h"

void VlDbGrid::ExportarExcel() {
    const QString consulta = consulta_.SentenciaExportacion();
    // the workbook holds what the list shows: its visible columns, in their order, under their headers
    QStringList visibles;
    for (int c = 1; c < MsFlexGrid->Cols(); ++c)
        if (MsFlexGrid->ColWidth(c) != 0) visibles << MsFlexGrid->TextMatrix(0, c);
    InstalarCartelVentanas();
    // the rows come one at a time over the shared connection: the grid reads nothing meanwhile
    const bool habilitado = isEnabled();
    setEnabled(false);
    ModExportarExcel::ExportarLista(consulta, visibles, &consulta_.Conexion());
    setEnabled(habilitado);
}
