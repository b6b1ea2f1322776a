#include "LoteSql.h"

#include "LexicoSql.h"

#include <QSet>

namespace {

using Tipo = TokenSql::Tipo;

const QSet<QString>& comienzos() {
    static const QSet<QString> s = {"INSERT", "DELETE", "UPDATE", "CREATE", "DROP", "ALTER", "GRANT"};
    return s;
}

// After these a statement keyword is part of the statement (ON DELETE CASCADE, GRANT INSERT, ...).
const QSet<QString>& noCortanDespues() {
    static const QSet<QString> s = {"ON", "FOR", "AFTER", "OF", "INSTEAD", "GRANT", "REVOKE", ",", "TRIGGER"};
    return s;
}

} // namespace

namespace LoteSql {

QVector<PiezaLote> Dividir(const QString& texto) {
    const QVector<TokenSql> t = LexicoSql::Analizar(texto);
    QVector<PiezaLote> piezas;
    const int n = static_cast<int>(t.size());

    auto sig = [&](int i) {
        while (i < n && !t[i].esSignificativo())
            ++i;
        return i;
    };
    auto mayus = [&](int i) { return i < n ? t[i].texto.toUpper() : QString(); };
    auto soloEnSuLinea = [&](int i) {
        auto saltoEn = [&](int k) {
            return k < 0 || k >= n || (t[k].tipo == Tipo::Espacio && t[k].texto.contains(u'\n')) ||
                   (t[k].tipo == Tipo::Espacio && t[k].texto.contains(u'\r'));
        };
        return saltoEn(i - 1) && (i + 1 >= n || saltoEn(i + 1));
    };

    int abierta = -1; // first token of the statement being collected
    auto cerrar = [&](int hasta) {
        if (abierta < 0) return;
        const qsizetype desde = t[abierta].inicio;
        const qsizetype fin = hasta < n ? t[hasta].inicio : texto.size();
        piezas.push_back({PiezaLote::Clase::Sentencia, texto.mid(desde, fin - desde).trimmed(), desde});
        abierta = -1;
    };
    auto transaccion = [&](PiezaLote::Clase clase, int desde, int ultimo) {
        const qsizetype ini = t[desde].inicio;
        const qsizetype fin = t[ultimo].inicio + t[ultimo].texto.size();
        piezas.push_back({clase, texto.mid(ini, fin - ini), ini});
    };

    int profundidad = 0;
    QString previo;
    for (int i = 0; i < n; ++i) {
        const TokenSql& tok = t[i];
        if (!tok.esSignificativo()) continue;
        if (tok.esSimbolo(u"(")) {
            ++profundidad;
            previo = QStringLiteral("(");
            continue;
        }
        if (tok.esSimbolo(u")")) {
            profundidad = std::max(0, profundidad - 1);
            previo = QStringLiteral(")");
            continue;
        }
        if (profundidad > 0) {
            previo = mayus(i);
            continue;
        }
        const QString u = tok.tipo == Tipo::Nombre ? mayus(i) : tok.texto;
        if (tok.esSimbolo(u";")) {
            cerrar(i);
            previo.clear();
            continue;
        }
        if (tok.tipo == Tipo::Nombre) {
            if (u == u"GO" && soloEnSuLinea(i)) {
                cerrar(i);
                previo.clear();
                continue;
            }
            const int s1 = sig(i + 1);
            const QString u1 = mayus(s1);
            if (u == u"SET" && u1 == u"NOCOUNT") {
                const int s2 = sig(s1 + 1);
                if (mayus(s2) == u"ON" || mayus(s2) == u"OFF") {
                    cerrar(i);
                    i = s2;
                    previo.clear();
                    continue;
                }
            }
            const bool esTran = u1 == u"TRAN" || u1 == u"TRANSACTION";
            if ((u == u"BEGIN" && esTran) ||
                (u == u"SET" && u1 == u"TRANSACTION" && mayus(sig(s1 + 1)) != u"ISOLATION")) {
                cerrar(i);
                transaccion(PiezaLote::Clase::Comenzar, i, s1);
                i = s1;
                previo.clear();
                continue;
            }
            if (u == u"COMMIT" || u == u"ROLLBACK") {
                cerrar(i);
                const bool conPalabra = esTran || u1 == u"WORK";
                transaccion(u == u"COMMIT" ? PiezaLote::Clase::Confirmar : PiezaLote::Clase::Deshacer, i,
                            conPalabra ? s1 : i);
                if (conPalabra) i = s1;
                previo.clear();
                continue;
            }
            const bool esIf =
                u == u"IF" && (u1 == u"EXISTS" || (u1 == u"NOT" && mayus(sig(s1 + 1)) == u"EXISTS"));
            if (esIf || (comienzos().contains(u) && !noCortanDespues().contains(previo))) {
                cerrar(i);
                abierta = i;
            }
        }
        previo = u;
    }
    cerrar(n);
    return piezas;
}

} // namespace LoteSql
