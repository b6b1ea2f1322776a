#include "TuberiaPostgres.h"

#include "FormaInsercion.h"
#include "InsercionMultiple.h"
#include "MotorBaseDatos.h"
#include "SentenciaLista.h"

namespace {

// A round ends after this many commands: its results are read at its sync point. The server runs
// each command as it arrives while the next ones are built, and the results of one round (a line
// each) fit the connection's buffers, so neither side waits on the other to read.
constexpr int kComandosPorRonda = 500;

const char* const kPunto = "SAVEPOINT chq_filas";
const char* const kVolverAlPunto = "ROLLBACK TO SAVEPOINT chq_filas";
const char* const kSoltarPunto = "RELEASE SAVEPOINT chq_filas";

} // namespace

TuberiaPostgres::TuberiaPostgres(PGconn* conexion, const MotorBaseDatos& motor, QVector<ErrorAdo>& errores,
                                 qint32& afectadas)
    : c_(conexion), motor_(motor), errores_(errores), afectadas_(afectadas) {}

bool TuberiaPostgres::enviarPunto(const char* sentencia, int indice) {
    preparada_.clear(); // the unnamed statement is replaced
    if (!PQsendQueryParams(c_, sentencia, 0, nullptr, nullptr, nullptr, nullptr, 0)) return false;
    enviados_.push_back({false, indice, indice + 1});
    return true;
}

bool TuberiaPostgres::enviarPreparada(const QByteArray& texto, const ValoresEnviados& valores, int desde,
                                      int hasta) {
    const int cuantos = static_cast<int>(valores.inicios.size());
    if (texto != preparada_) {
        if (!PQsendPrepare(c_, "", texto.constData(), cuantos, nullptr)) return false;
        enviados_.push_back({false, desde, hasta});
        preparada_ = texto;
    }
    const QVector<const char*> punteros = valores.Punteros();
    if (!PQsendQueryPrepared(c_, "", cuantos, punteros.constData(), nullptr, nullptr, 0)) return false;
    enviados_.push_back({true, desde, hasta});
    return true;
}

bool TuberiaPostgres::enviarFila(const SentenciaLista& x, int indice) {
    if (x.forma) {
        ValoresEnviados valores;
        for (const ValorParametro& v : x.valores)
            valores.Agregar(v.texto);
        return enviarPreparada(FormaInsercion::ConMarcadores(x.sql, true).toUtf8(), valores, indice,
                               indice + 1);
    }
    preparada_.clear();
    if (!PQsendQueryParams(c_, x.sql.toUtf8().constData(), 0, nullptr, nullptr, nullptr, nullptr, 0))
        return false;
    enviados_.push_back({true, indice, indice + 1});
    return true;
}

// The results of everything sent, up to and including the sync point. After the first failure
// the server skips the rest of the round, so only that one tells anything.
TuberiaPostgres::Lectura TuberiaPostgres::cerrarRonda() {
    Lectura r;
    if (!PQpipelineSync(c_)) {
        enviados_.clear();
        r.bien = false;
        return r;
    }
    for (const Comando& comando : std::as_const(enviados_)) {
        PGresult* resultado = PQgetResult(c_);
        if (!resultado) {
            r.bien = false;
            break;
        }
        const ExecStatusType estado = PQresultStatus(resultado);
        if (estado == PGRES_FATAL_ERROR && r.fallida < 0 && r.grupoDesde < 0) {
            const char* sqlstate = PQresultErrorField(resultado, PG_DIAG_SQLSTATE);
            const char* primario = PQresultErrorField(resultado, PG_DIAG_MESSAGE_PRIMARY);
            const QString codigo = QString::fromLatin1(sqlstate ? sqlstate : "08006");
            const QString mensaje = QString::fromUtf8(primario ? primario : PQerrorMessage(c_));
            // a row of a multi-row INSERT is found by sending it again, unless the failure is no
            // row's (a time-out or a lost connection would only be waited for twice)
            if (comando.hasta - comando.desde > 1 && !motor_.EsTiempoAgotado(codigo, mensaje) &&
                !motor_.EsConexionPerdida(codigo)) {
                r.grupoDesde = comando.desde;
            } else {
                errores_.push_back(motor_.Error(codigo, mensaje));
                r.fallida = comando.desde;
            }
        } else if (estado == PGRES_COMMAND_OK && comando.sentencia) {
            r.filas += QByteArray(PQcmdTuples(resultado)).toInt();
        }
        PQclear(resultado);
        while (PGresult* resto = PQgetResult(c_)) // the end of this command's results
            PQclear(resto);
    }
    enviados_.clear();
    if (r.bien) {
        PGresult* sync = PQgetResult(c_);
        r.bien = sync && PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
        PQclear(sync);
    }
    return r;
}

int TuberiaPostgres::conexionPerdida(int indice) {
    errores_.push_back(motor_.Error(QStringLiteral("08006"), QString::fromUtf8(PQerrorMessage(c_))));
    return indice;
}

int TuberiaPostgres::Ejecutar(const QVector<SentenciaLista>& s) {
    // the runs first: only a batch with a multi-row INSERT needs the savepoint
    InsercionMultiple grupos(s);
    QVector<std::pair<int, int>> partes;
    bool conGrupos = false;
    for (int i = 0; i < s.size();) {
        const int fin = grupos.Fin(i);
        partes.push_back({i, fin});
        conGrupos = conGrupos || fin - i > 1;
        i = fin;
    }
    const qint32 afectadasAntes = afectadas_;
    bool enviado = !conGrupos || enviarPunto(kPunto, 0);
    // after a failed multi-row INSERT, that one goes row by row; after a second, every one does
    int unoPorUno = -1;
    bool todasUnaPorUna = false;
    int p = 0;
    while (p < partes.size()) {
        const int inicio = partes[p].first;
        int comandos = 0;
        for (; enviado && p < partes.size() && comandos < kComandosPorRonda; ++p) {
            const auto [desde, hasta] = partes[p];
            if (hasta - desde > 1 && !todasUnaPorUna && desde != unoPorUno) {
                ValoresEnviados valores;
                const QByteArray texto = grupos.Texto(desde, hasta, valores);
                enviado = enviarPreparada(texto, valores, desde, hasta);
                ++comandos;
            } else {
                for (int k = desde; enviado && k < hasta; ++k, ++comandos)
                    enviado = enviarFila(s[k], k);
            }
        }
        if (enviado && conGrupos && p == partes.size())
            enviado = enviarPunto(kSoltarPunto, static_cast<int>(s.size()) - 1);
        const Lectura r = cerrarRonda();
        afectadas_ += r.filas;
        if (r.fallida >= 0) return r.fallida;
        if (!enviado || !r.bien) return conexionPerdida(inicio);
        if (r.grupoDesde < 0) continue;
        // back to the savepoint, and the batch again with the failed INSERT row by row
        todasUnaPorUna = unoPorUno >= 0;
        unoPorUno = r.grupoDesde;
        afectadas_ = afectadasAntes;
        enviado = enviarPunto(kVolverAlPunto, r.grupoDesde);
        p = 0;
    }
    return -1;
}
