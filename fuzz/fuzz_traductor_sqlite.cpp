// Statements of the canonical dialect translated for the Sqlite engine: a
// construct the translator does not know is refused by name (ErrorVB); anything
// else must come out as a statement whose literals and quoted names are closed and
// keep their bounds on the engine.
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
    QVector<TokenSql> tokens;
    try {
        tokens = LexicoSql::Analizar(traducida);
    } catch (const ErrorVB&) {
        ApoyoFuzz::Falla("translation leaves a literal open", sentencia + QStringLiteral(" -> ") + traducida);
    }
    // a word touching a literal is read by the engine as its prefix (E'...' ends elsewhere)
    // and a name starting with "$" opens a dollar-quoted literal (PostgreSQL) or a parameter (SQLite)
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (i > 0 && tokens[i].tipo == TokenSql::Tipo::Texto && tokens[i - 1].tipo == TokenSql::Tipo::Nombre)
            ApoyoFuzz::Falla("word touching a literal", sentencia + QStringLiteral(" -> ") + traducida);
        if (tokens[i].tipo == TokenSql::Tipo::Nombre && tokens[i].texto.startsWith(u'$'))
            ApoyoFuzz::Falla("name starting with $", sentencia + QStringLiteral(" -> ") + traducida);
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
