// Statements of the canonical dialect translated for the Sqlite engine: a
// construct the translator does not know is refused by name (ErrorVB); anything
// else must come out as a statement whose literals and quoted names are closed.
#include "ApoyoFuzz.h"
#include "ErrorVB.h"
#include "LexicoSql.h"
#include "TraductorSqlite.h"

namespace {

void traducir(const QString& sentencia) {
    static const TraductorSqlite traductor;
    QString traducida;
    try {
        traducida = traductor.Traducir(sentencia);
    } catch (const ErrorVB&) {
        return;
    }
    try {
        LexicoSql::Analizar(traducida);
    } catch (const ErrorVB&) {
        ApoyoFuzz::Falla("translation leaves a literal open", sentencia + QStringLiteral(" -> ") + traducida);
    }
    traductor.ValorDeLiteral(sentencia);
}

} // namespace

// One statement per NUL-separated piece.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    for (const QString& sentencia : ApoyoFuzz::Piezas(datos, largo))
        traducir(sentencia);
    return 0;
}
