// Statements of the canonical dialect through the Oracle text rules: an open
// literal is refused by name (ErrorVB); nothing else may escape.
#include "ApoyoFuzz.h"
#include "ErrorVB.h"
#include "OracleDicc.h"

// One statement per NUL-separated piece.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    for (const QString& sentencia : ApoyoFuzz::Piezas(datos, largo)) {
        try {
            OracleDicc(sentencia);
        } catch (const ErrorVB&) {
        }
    }
    return 0;
}
