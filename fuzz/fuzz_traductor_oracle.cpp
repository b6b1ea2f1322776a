// Statements of the canonical dialect through the Oracle text rules: an open
// literal is refused by name (ErrorVB); nothing else may escape.
#include "ApoyoFuzz.h"
#include "ErrorVB.h"
#include "OracleDicc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    try {
        OracleDicc(ApoyoFuzz::Texto(datos, largo));
    } catch (const ErrorVB&) {
    }
    return 0;
}
