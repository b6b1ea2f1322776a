// Statements of the canonical dialect translated for the Sqlite engine: a
// construct the translator does not know is refused by name (ErrorVB); anything
// else must come out as a statement whose literals and quoted names are closed.
#include "ApoyoFuzz.h"
#include "ErrorVB.h"
#include "LexicoSql.h"
#include "TraductorSqlite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    static const TraductorSqlite traductor;
    const QString sentencia = ApoyoFuzz::Texto(datos, largo);
    QString traducida;
    try {
        traducida = traductor.Traducir(sentencia);
    } catch (const ErrorVB&) {
        return 0;
    }
    try {
        LexicoSql::Analizar(traducida);
    } catch (const ErrorVB&) {
        ApoyoFuzz::Falla("translation leaves a literal open", sentencia + QStringLiteral(" -> ") + traducida);
    }
    traductor.ValorDeLiteral(sentencia);
    return 0;
}
