// A batch of statements taken apart the way scripts are run: pieces in order
// and inside the text, each translated for SQLite and PostgreSQL from its tokens.
#include "ApoyoFuzz.h"
#include "ErrorVB.h"
#include "LoteSql.h"
#include "TraductorPostgres.h"
#include "TraductorSqlite.h"

namespace {

void analizar(const QString& lote) {
    static const TraductorSqlite sqlite;
    static const TraductorPostgres postgres;
    LoteAnalizado a;
    try {
        a = LoteSql::Analizar(lote);
    } catch (const ErrorVB&) {
        return;
    }
    qsizetype fin = 0;
    int token = 0;
    for (const PiezaLote& p : a.piezas) {
        if (p.inicio < fin || p.fin < p.inicio || p.fin > lote.size())
            ApoyoFuzz::Falla("piece outside the batch", lote);
        if (p.desdeToken < token || p.hastaToken < p.desdeToken || p.hastaToken > a.tokens.size())
            ApoyoFuzz::Falla("piece's tokens out of order", lote);
        fin = p.fin;
        token = p.hastaToken;
        a.Texto(lote, p);
        if (p.clase != PiezaLote::Clase::Sentencia || a.EsGuarda(p)) continue;
        for (const TraductorLexico* t :
             {static_cast<const TraductorLexico*>(&sqlite), static_cast<const TraductorLexico*>(&postgres)}) {
            try {
                t->Traducir(a.tokens, p.desdeToken, p.hastaToken);
            } catch (const ErrorVB&) {
            }
        }
    }
}

} // namespace

// One batch per NUL-separated piece.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    for (const QString& lote : ApoyoFuzz::Piezas(datos, largo))
        analizar(lote);
    return 0;
}
