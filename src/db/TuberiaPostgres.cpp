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

TuberiaPostgres::~TuberiaPostgres() = default;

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
TuberiaPostgres::Lectura TuberiaPostgres::leerRonda() {
    Lectura r;
    if (!sincronizado_) {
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

void TuberiaPostgres::Enviar(const QVector<SentenciaLista>& s) {
    s_ = &s;
    // the runs first: only a batch with a multi-row INSERT needs the savepoint
    grupos_ = std::make_unique<InsercionMultiple>(s);
    partes_.clear();
    conGrupos_ = false;
    for (int i = 0; i < s.size();) {
        const int fin = grupos_->Fin(i);
        partes_.push_back({i, fin});
        conGrupos_ = conGrupos_ || fin - i > 1;
        i = fin;
    }
    afectadasAntes_ = afectadas_;
    enviado_ = !conGrupos_ || enviarPunto(kPunto, 0);
    unoPorUno_ = -1;
    todasUnaPorUna_ = false;
    p_ = 0;
    if (!partes_.isEmpty()) enviarRonda();
}

// Up to kComandosPorRonda commands from run p_ on, then the sync point.
void TuberiaPostgres::enviarRonda() {
    const QVector<SentenciaLista>& s = *s_;
    inicio_ = partes_[p_].first;
    int comandos = 0;
    for (; enviado_ && p_ < partes_.size() && comandos < kComandosPorRonda; ++p_) {
        const auto [desde, hasta] = partes_[p_];
        if (hasta - desde > 1 && !todasUnaPorUna_ && desde != unoPorUno_) {
            ValoresEnviados valores;
            const QByteArray texto = grupos_->Texto(desde, hasta, valores);
            enviado_ = enviarPreparada(texto, valores, desde, hasta);
            ++comandos;
        } else {
            for (int k = desde; enviado_ && k < hasta; ++k, ++comandos)
                enviado_ = enviarFila(s[k], k);
        }
    }
    if (enviado_ && conGrupos_ && p_ == partes_.size())
        enviado_ = enviarPunto(kSoltarPunto, static_cast<int>(s.size()) - 1);
    sincronizado_ = PQpipelineSync(c_) != 0;
}

int TuberiaPostgres::Terminar() {
    if (partes_.isEmpty()) return -1;
    for (;;) {
        const Lectura r = leerRonda();
        sincronizado_ = false;
        afectadas_ += r.filas;
        if (r.fallida >= 0) return r.fallida;
        if (!enviado_ || !r.bien) return conexionPerdida(inicio_);
        if (r.grupoDesde < 0) {
            if (p_ == partes_.size()) return -1;
        } else {
            // back to the savepoint, and the batch again with the failed INSERT row by row
            todasUnaPorUna_ = unoPorUno_ >= 0;
            unoPorUno_ = r.grupoDesde;
            afectadas_ = afectadasAntes_;
            enviado_ = enviarPunto(kVolverAlPunto, r.grupoDesde);
            p_ = 0;
        }
        enviarRonda();
    }
}
