#include "LoteSql.h"

namespace {

using Tipo = TokenSql::Tipo;

bool esUna(const TokenSql& t, std::initializer_list<QStringView> palabras) {
    if (t.tipo != Tipo::Nombre) return false;
    for (QStringView p : palabras)
        if (t.texto.compare(p, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Walks the tokens once at parenthesis depth 0: a statement keyword, a ";" or a GO line closes the
// statement being collected; the transaction words are pieces of their own.
class Divisor {
public:
    explicit Divisor(LoteAnalizado& lote)
        : t(lote.tokens), piezas(lote.piezas), n(static_cast<int>(lote.tokens.size())) {}

    void recorrer() {
        for (int i = 0; i < n; ++i) {
            const TokenSql& tok = t[i];
            if (!tok.esSignificativo()) continue;
            if (tok.tipo == Tipo::Simbolo) {
                simbolo(i);
                continue;
            }
            if (profundidad > 0) continue;
            if (tok.tipo == Tipo::Nombre) {
                if (separador(i)) continue;
                quizaComienza(i);
            }
            previo = i;
        }
        cerrar(n);
    }

private:
    const QVector<TokenSql>& t;
    QVector<PiezaLote>& piezas;
    const int n;
    int abierta = -1; // first token of the statement being collected
    int profundidad = 0;
    int previo = -1; // the previous significant token at depth 0

    int sig(int i) const {
        while (i < n && !t[i].esSignificativo())
            ++i;
        return i;
    }
    bool palabra(int i, QStringView p) const { return i < n && t[i].esPalabra(p); }
    bool saltoEn(int k) const { return k < 0 || k >= n || (t[k].tipo == Tipo::Espacio && t[k].salto); }
    bool soloEnSuLinea(int i) const { return saltoEn(i - 1) && saltoEn(i + 1); }
    qsizetype finDe(int ultimo) const { return t[ultimo].inicio + t[ultimo].largo; }

    // the statement runs from its first token to the last significant one before `hasta`
    void cerrar(int hasta) {
        if (abierta < 0) return;
        int ultimo = hasta - 1;
        while (ultimo > abierta && !t[ultimo].esSignificativo())
            --ultimo;
        piezas.push_back(
            {PiezaLote::Clase::Sentencia, t[abierta].inicio, finDe(ultimo), abierta, ultimo + 1});
        abierta = -1;
    }

    // A transaction word from `desde` to `ultimo`; returns where the walk goes on.
    int transaccion(PiezaLote::Clase clase, int desde, int ultimo) {
        cerrar(desde);
        piezas.push_back({clase, t[desde].inicio, finDe(ultimo), desde, ultimo + 1});
        previo = -1;
        return ultimo;
    }

    void simbolo(int i) {
        const TokenSql& tok = t[i];
        if (tok.esSimbolo(u"(")) {
            ++profundidad;
        } else if (tok.esSimbolo(u")")) {
            profundidad = std::max(0, profundidad - 1);
        } else if (profundidad == 0 && tok.esSimbolo(u";")) {
            cerrar(i);
            previo = -1;
            return;
        }
        if (profundidad == 0 || tok.esSimbolo(u"(")) previo = i;
    }

    // GO, SET NOCOUNT and the transaction words: true when the name at `i` was one (`i` then stands on
    // its last token).
    bool separador(int& i) {
        const TokenSql& tok = t[i];
        const int s1 = sig(i + 1);
        if (tok.esPalabra(u"GO") && soloEnSuLinea(i)) {
            cerrar(i);
            previo = -1;
            return true;
        }
        if (tok.esPalabra(u"SET") && palabra(s1, u"NOCOUNT")) {
            const int s2 = sig(s1 + 1);
            if (palabra(s2, u"ON") || palabra(s2, u"OFF")) {
                cerrar(i);
                i = s2;
                previo = -1;
                return true;
            }
        }
        // the suite's scripts also write the short form "TRANS" (BEGIN TRANS, COMMIT TRANS)
        const bool esTran = palabra(s1, u"TRAN") || palabra(s1, u"TRANS") || palabra(s1, u"TRANSACTION");
        if ((tok.esPalabra(u"BEGIN") && esTran) ||
            (tok.esPalabra(u"SET") && palabra(s1, u"TRANSACTION") && !palabra(sig(s1 + 1), u"ISOLATION"))) {
            i = transaccion(PiezaLote::Clase::Comenzar, i, s1);
            return true;
        }
        if (tok.esPalabra(u"COMMIT") || tok.esPalabra(u"ROLLBACK")) {
            const bool conPalabra = esTran || palabra(s1, u"WORK");
            i = transaccion(tok.esPalabra(u"COMMIT") ? PiezaLote::Clase::Confirmar
                                                     : PiezaLote::Clase::Deshacer,
                            i, conPalabra ? s1 : i);
            return true;
        }
        return false;
    }

    // A statement keyword or IF [NOT] EXISTS opens a new statement.
    void quizaComienza(int i) {
        const TokenSql& tok = t[i];
        const int s1 = sig(i + 1);
        const bool esIf = tok.esPalabra(u"IF") && (palabra(s1, u"EXISTS") ||
                                                   (palabra(s1, u"NOT") && palabra(sig(s1 + 1), u"EXISTS")));
        const bool comienzo =
            esUna(tok, {u"INSERT", u"DELETE", u"UPDATE", u"CREATE", u"DROP", u"ALTER", u"GRANT"});
        // after these a statement keyword belongs to the statement (ON DELETE CASCADE, GRANT INSERT, ...)
        const bool ligada =
            previo >= 0 &&
            (t[previo].esSimbolo(u",") ||
             esUna(t[previo], {u"ON", u"FOR", u"AFTER", u"OF", u"INSTEAD", u"GRANT", u"REVOKE", u"TRIGGER"}));
        if (esIf || (comienzo && !ligada)) {
            cerrar(i);
            abierta = i;
        }
    }
};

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
    Divisor(lote).recorrer();
    return lote;
}

} // namespace LoteSql
