// Statements of the canonical dialect translated for the Postgres engine, one per
// NUL-separated piece, checked as ApoyoFuzz::ComprobarTraduccion says.
#include "ApoyoFuzz.h"
#include "TraductorPostgres.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    static const TraductorPostgres traductor;
    for (const QString& sentencia : ApoyoFuzz::Piezas(datos, largo))
        ApoyoFuzz::ComprobarTraduccion(traductor, sentencia);
    return 0;
}
