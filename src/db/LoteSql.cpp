#include "LoteSql.h"

namespace {

using Tipo = TokenSql::Tipo;

bool esUna(const TokenSql& t, std::initializer_list<QStringView> palabras) {
    if (t.tipo != Tipo::Nombre) return false;
    for (QStringView p : palabras)
        if (t.texto.compare(p, Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace

bool LoteAnalizado::EsGuarda(const PiezaLote& p) const {
    int i = p.desdeToken;
    auto sig = [&](int k) {
        while (k < p.hastaToken && !tokens[k].esSignificativo())
            ++k;
        return k;
    };
    i = sig(i);
    if (i >= p.hastaToken || !tokens[i].esPalabra(u"IF")) return false;
    i = sig(i + 1);
    return i < p.hastaToken && tokens[i].esPalabra(u"NOT");
}

namespace LoteSql {

LoteAnalizado Analizar(const QString& texto) {
    LoteAnalizado lote;
    lote.tokens = LexicoSql::Analizar(texto);
    const QVector<TokenSql>& t = lote.tokens;
    QVector<PiezaLote>& piezas = lote.piezas;
    const int n = static_cast<int>(t.size());

    auto sig = [&](int i) {
        while (i < n && !t[i].esSignificativo())
            ++i;
        return i;
    };
    auto palabra = [&](int i, QStringView p) { return i < n && t[i].esPalabra(p); };
    auto soloEnSuLinea = [&](int i) {
        auto saltoEn = [&](int k) { return k < 0 || k >= n || (t[k].tipo == Tipo::Espacio && t[k].salto); };
        return saltoEn(i - 1) && saltoEn(i + 1);
    };
    auto finDe = [&](int ultimo) { return t[ultimo].inicio + t[ultimo].largo; };

    int abierta = -1; // first token of the statement being collected
    // the statement runs from its first token to the last significant one before `hasta`
    auto cerrar = [&](int hasta) {
        if (abierta < 0) return;
        int ultimo = hasta - 1;
        while (ultimo > abierta && !t[ultimo].esSignificativo())
            --ultimo;
        piezas.push_back(
            {PiezaLote::Clase::Sentencia, t[abierta].inicio, finDe(ultimo), abierta, ultimo + 1});
        abierta = -1;
    };
    auto transaccion = [&](PiezaLote::Clase clase, int desde, int ultimo) {
        piezas.push_back({clase, t[desde].inicio, finDe(ultimo), desde, ultimo + 1});
    };

    int profundidad = 0;
    int previo = -1; // the previous significant token at depth 0
    for (int i = 0; i < n; ++i) {
        const TokenSql& tok = t[i];
        if (!tok.esSignificativo()) continue;
        if (tok.tipo == Tipo::Simbolo) {
            if (tok.esSimbolo(u"(")) {
                ++profundidad;
            } else if (tok.esSimbolo(u")")) {
                profundidad = std::max(0, profundidad - 1);
            } else if (profundidad == 0 && tok.esSimbolo(u";")) {
                cerrar(i);
                previo = -1;
                continue;
            }
            if (profundidad == 0 || tok.esSimbolo(u"(")) previo = i;
            continue;
        }
        if (profundidad > 0) continue;
        if (tok.tipo == Tipo::Nombre) {
            const int s1 = sig(i + 1);
            auto iniciar = [&](PiezaLote::Clase clase, int ultimo) {
                cerrar(i);
                transaccion(clase, i, ultimo);
                previo = -1;
                return ultimo;
            };
            if (tok.esPalabra(u"GO") && soloEnSuLinea(i)) {
                cerrar(i);
                previo = -1;
                continue;
            }
            if (tok.esPalabra(u"SET") && palabra(s1, u"NOCOUNT")) {
                const int s2 = sig(s1 + 1);
                if (palabra(s2, u"ON") || palabra(s2, u"OFF")) {
                    cerrar(i);
                    i = s2;
                    previo = -1;
                    continue;
                }
            }
            // the suite's scripts also write the short form "TRANS" (BEGIN TRANS, COMMIT TRANS)
            const bool esTran = palabra(s1, u"TRAN") || palabra(s1, u"TRANS") || palabra(s1, u"TRANSACTION");
            if ((tok.esPalabra(u"BEGIN") && esTran) ||
                (tok.esPalabra(u"SET") && palabra(s1, u"TRANSACTION") &&
                 !palabra(sig(s1 + 1), u"ISOLATION"))) {
                i = iniciar(PiezaLote::Clase::Comenzar, s1);
                continue;
            }
            if (tok.esPalabra(u"COMMIT") || tok.esPalabra(u"ROLLBACK")) {
                const bool conPalabra = esTran || palabra(s1, u"WORK");
                i = iniciar(tok.esPalabra(u"COMMIT") ? PiezaLote::Clase::Confirmar
                                                     : PiezaLote::Clase::Deshacer,
                            conPalabra ? s1 : i);
                continue;
            }
            const bool esIf =
                tok.esPalabra(u"IF") &&
                (palabra(s1, u"EXISTS") || (palabra(s1, u"NOT") && palabra(sig(s1 + 1), u"EXISTS")));
            const bool comienzo =
                esUna(tok, {u"INSERT", u"DELETE", u"UPDATE", u"CREATE", u"DROP", u"ALTER", u"GRANT"});
            // after these a statement keyword belongs to the statement (ON DELETE CASCADE, GRANT INSERT, ...)
            const bool ligada = previo >= 0 && (t[previo].esSimbolo(u",") ||
                                                esUna(t[previo], {u"ON", u"FOR", u"AFTER", u"OF", u"INSTEAD",
                                                                  u"GRANT", u"REVOKE", u"TRIGGER"}));
            if (esIf || (comienzo && !ligada)) {
                cerrar(i);
                abierta = i;
            }
        }
        previo = i;
    }
    cerrar(n);
    return lote;
}

} // namespace LoteSql
