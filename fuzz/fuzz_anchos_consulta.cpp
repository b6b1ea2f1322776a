// CONSULTASLEN.VLN: the lookups' saved column widths, read from a file of any
// content; saving one source's widths keeps the file readable and gives them back.
#include "AnchosConsulta.h"
#include "ApoyoFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QString carpeta = ApoyoFuzz::Carpeta();
    ApoyoFuzz::Escribir(QStringLiteral("CONSULTASLEN.VLN"), datos, largo);
    AnchosConsulta::Leer(carpeta, QStringLiteral("Stk_ma_articulos"));
    AnchosConsulta::Leer(carpeta, QStringLiteral("V_MA_CLIENTES"));

    const QVector<int> anchos{2500, 1200, 0};
    const QString origen = QStringLiteral("V_TA_DEPOSITO");
    if (!AnchosConsulta::Grabar(carpeta, origen, anchos)) ApoyoFuzz::Falla("widths not saved");
    const auto leidos = AnchosConsulta::Leer(carpeta, origen);
    QVector<Moneda> esperados;
    for (int a : anchos)
        esperados << Moneda::DesdeEntero(a);
    if (!leidos || *leidos != esperados) ApoyoFuzz::Falla("saved widths do not read back");
    return 0;
}
