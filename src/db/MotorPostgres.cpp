#include "MotorPostgres.h"

#include "CopiaPostgres.h"
#include "DB_Dll.h"
#include "ErroresNativos.h"
#include "ManejadorNativo.h"
#include "SentenciaLista.h"
#include "TraductorPostgres.h"
#include "TuberiaPostgres.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <libpq-fe.h>

namespace {

using namespace ErroresNativos;

qint32 nativoPostgres(const QString& estado) {
    if (estado == u"23505") return ClaveDuplicada;
    if (estado == u"23503" || estado == u"23514") return ConflictoRestriccion;
    if (estado == u"23502") return ValorNulo;
    if (estado == u"42703") return ColumnaInvalida;
    if (estado == u"42P01") return ObjetoInvalido;
    if (estado == u"22001") return Truncado;
    if (estado == u"42601") return ErrorDeSintaxis;
    bool ok = false;
    const int n = estado.toInt(&ok);
    return ok ? n : 0;
}

int tipoPostgres(int oid) {
    switch (oid) {
    case 16:
        return TipoAdo::Boolean;
    case 20:
        return TipoAdo::BigInt;
    case 21:
        return TipoAdo::SmallInt;
    case 23:
    case 26:
        return TipoAdo::Integer;
    case 700:
        return TipoAdo::Single;
    case 701:
        return TipoAdo::Double;
    case 790:
        return TipoAdo::Currency;
    case 1700:
        return TipoAdo::Numeric;
    case 1082:
        return TipoAdo::DBDate;
    case 1083:
        return TipoAdo::DBTime;
    case 1114:
    case 1184:
        return TipoAdo::DBTimeStamp;
    case 17:
        return TipoAdo::LongVarBinary;
    case 25:
        return TipoAdo::LongVarWChar;
    case 1042:
        return TipoAdo::WChar;
    default:
        return TipoAdo::VarWChar;
    }
}

} // namespace

QString MotorPostgres::CadenaConexion(const DatosConexion& d) const {
    const auto v = &DB_Dll::ValorConexion;
    const QUrl url(d.Servidor.trimmed());
    return QStringLiteral("PROVIDER=PostgreSQL;Server=") + v(url.host()) + QStringLiteral(";Port=") +
           QString::number(url.port(5432)) + QStringLiteral(";Database=") + v(d.BaseDatos) +
           QStringLiteral(";UId=") + v(d.Usuario) + QStringLiteral(";Pwd=") + v(d.Clave) +
           QStringLiteral(";") + d.Extendido;
}

void MotorPostgres::Configurar(QSqlDatabase& db, const QHash<QString, QString>& p, const QString& cadena,
                               int tiempoEspera, bool permitirCrearArchivo,
                               QVector<ErrorAdo>& errores) const {
    Q_UNUSED(cadena);
    Q_UNUSED(permitirCrearArchivo);
    Q_UNUSED(errores);
    db.setHostName(p.value(QStringLiteral("SERVER")));
    db.setPort(p.value(QStringLiteral("PORT"), QStringLiteral("5432")).toInt());
    db.setDatabaseName(p.value(QStringLiteral("DATABASE")));
    db.setUserName(p.value(QStringLiteral("UID")));
    db.setPassword(p.value(QStringLiteral("PWD")));
    db.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(std::max(2, tiempoEspera)));
}

QStringList MotorPostgres::SentenciasSesion() const {
    return {
        // dd/mm/yyyy literals read as the program writes them
        QStringLiteral("SET DateStyle = 'ISO, DMY'"),
        // a backslash in a literal is a character: with the server's old setting it would escape the
        // closing quote and the text after it would run as a statement
        QStringLiteral("SET standard_conforming_strings = on"),
    };
}

QString MotorPostgres::SentenciaTiempoEspera(qint64 milisegundos) const {
    return QStringLiteral("SET statement_timeout = %1").arg(milisegundos);
}

const TraductorLexico* MotorPostgres::Traductor() const {
    static const TraductorPostgres traductor;
    return &traductor;
}

QString MotorPostgres::NombreEscrito(const QString& nombre) const {
    const QString l = nombre.toLower();
    static const QRegularExpression simple(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    return simple.match(l).hasMatch() ? l : u'"' + l + u'"';
}

void MotorPostgres::TiposDeCampos(const QSqlQuery& q, std::vector<CampoRecordset>& campos,
                                  std::vector<bool>& inferir) const {
    Q_UNUSED(inferir);
    const QSqlRecord rec = q.record();
    for (int i = 0; i < static_cast<int>(campos.size()); ++i)
        campos[i].Type = tipoPostgres(rec.field(i).typeID());
}

void MotorPostgres::Nativo(const QString& codigo, const QString& mensaje, ErrorAdo& e) const {
    Q_UNUSED(mensaje);
    e.SQLState = codigo;
    e.NativeError = nativoPostgres(codigo);
    e.Source = QStringLiteral("PostgreSQL");
}

bool MotorPostgres::EsConexionPerdida(const QString& codigo) const {
    return codigo.startsWith(QLatin1String("08")) || codigo == u"57P01" || codigo == u"57P02" ||
           codigo == u"57P03";
}

bool MotorPostgres::EsTiempoAgotado(const QString& codigo, const QString& mensaje) const {
    Q_UNUSED(mensaje);
    // statement_timeout cancels with 57014, lock_timeout with 55P03
    return codigo == u"57014" || codigo == u"55P03";
}

bool MotorPostgres::ConexionCaida(const QSqlDatabase& db) const {
    const QVariant h = db.driver()->handle();
    if (h.isValid() && (qstrcmp(h.typeName(), "PGconn*") == 0 || qstrcmp(h.typeName(), "pg_conn*") == 0)) {
        PGconn* c = *static_cast<PGconn* const*>(h.data());
        return c == nullptr || PQstatus(c) == CONNECTION_BAD;
    }
    return false;
}

namespace {

const char* const kPuntoCopia = "SAVEPOINT chq_copia; ";
const char* const kVolverAntesDeCopia = "ROLLBACK TO SAVEPOINT chq_copia";
const char* const kSoltarPuntoCopia = "RELEASE SAVEPOINT chq_copia";

// Statements sent and not yet answered: rows of one shape as a COPY, anything else in pipeline
// mode. The connection is given back (out of pipeline mode, the COPY ended) by Terminar. A COPY's
// rows are written out when it is made, before anything is sent.
class EnvioPostgres : public EnvioSeguidas {
public:
    EnvioPostgres(PGconn* c, const MotorPostgres& motor, QVector<SentenciaLista> s)
        : c_(c), motor_(motor), s_(std::move(s)), forma_(CopiaPostgres::De(s_)) {
        if (forma_) datos_ = CopiaPostgres::Datos(s_, *forma_);
    }
    ~EnvioPostgres() override {
        // sent and left unread (a failure elsewhere): the connection is given back all the same
        if (enviado_ && !terminado_) {
            qint32 afectadas = 0;
            QVector<ErrorAdo> errores;
            Terminar(afectadas, errores);
        }
    }
    EnvioPostgres(const EnvioPostgres&) = delete;
    EnvioPostgres& operator=(const EnvioPostgres&) = delete;

    bool Enviar() override {
        if (forma_ && enviarCopia()) {
            copia_ = enviado_ = true;
            return true;
        }
        if (!PQenterPipelineMode(c_)) return false;
        tuberia_.emplace(c_, motor_, errores_, afectadas_);
        tuberia_->Enviar(s_);
        enviado_ = true;
        return true;
    }

    int Terminar(qint32& afectadas, QVector<ErrorAdo>& errores) override {
        terminado_ = true;
        int fallida = copia_ ? terminarCopia() : terminarTuberia();
        if (fallida < 0 && PQstatus(c_) == CONNECTION_BAD) {
            errores_.push_back(motor_.Error(QStringLiteral("08006"), QString::fromUtf8(PQerrorMessage(c_))));
            fallida = 0;
        }
        afectadas += afectadas_;
        errores += errores_;
        return fallida;
    }

private:
    PGconn* c_;
    const MotorPostgres& motor_;
    QVector<SentenciaLista> s_;
    QVector<ErrorAdo> errores_;
    qint32 afectadas_ = 0;
    std::optional<CopiaPostgres::Forma> forma_;
    QByteArray datos_;
    std::optional<TuberiaPostgres> tuberia_;
    bool copia_ = false;
    bool enviado_ = false;
    bool terminado_ = false;

    bool comando(const char* sentencia) {
        PGresult* r = PQexec(c_, sentencia);
        const bool bien = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        return bien;
    }

    // The rows go inside a savepoint, so a COPY the server refuses leaves nothing behind. The
    // savepoint and the COPY travel in one exchange.
    bool enviarCopia() {
        PGresult* r = PQexec(c_, (kPuntoCopia + forma_->copia).constData());
        const bool abierta = PQresultStatus(r) == PGRES_COPY_IN;
        PQclear(r);
        if (!abierta) {
            // the savepoint stands when it was the COPY that was refused
            if (comando(kVolverAntesDeCopia)) comando(kSoltarPuntoCopia);
            return false;
        }
        // a failure to send shows in the COPY's result
        if (PQputCopyData(c_, datos_.constData(), static_cast<int>(datos_.size())) == 1)
            PQputCopyEnd(c_, nullptr);
        else
            PQputCopyEnd(c_, "envio interrumpido");
        datos_ = QByteArray();
        return true;
    }

    int terminarTuberia() {
        const int fallida = tuberia_->Terminar();
        PQexitPipelineMode(c_);
        return fallida;
    }

    // A refused COPY does not tell which row failed, and the error must name that row's statement:
    // back to the savepoint, and the rows again as INSERTs, which find it.
    int terminarCopia() {
        PGresult* r = PQgetResult(c_);
        const bool bien = r && PQresultStatus(r) == PGRES_COMMAND_OK;
        QString codigo = QStringLiteral("08006");
        QString mensaje = QString::fromUtf8(PQerrorMessage(c_));
        if (bien) {
            afectadas_ += QByteArray(PQcmdTuples(r)).toInt();
        } else if (r) {
            const char* sqlstate = PQresultErrorField(r, PG_DIAG_SQLSTATE);
            const char* primario = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
            if (sqlstate) codigo = QString::fromLatin1(sqlstate);
            if (primario) mensaje = QString::fromUtf8(primario);
        }
        PQclear(r);
        while (PGresult* resto = PQgetResult(c_))
            PQclear(resto);
        if (bien) {
            if (comando(kSoltarPuntoCopia)) return -1;
            errores_.push_back(motor_.Error(QStringLiteral("08006"), QString::fromUtf8(PQerrorMessage(c_))));
            return 0;
        }
        // a time-out or a lost connection is no row's: it would only be waited for twice
        if (motor_.EsTiempoAgotado(codigo, mensaje) || motor_.EsConexionPerdida(codigo) ||
            !comando(kVolverAntesDeCopia)) {
            errores_.push_back(motor_.Error(codigo, mensaje));
            return 0;
        }
        if (!PQenterPipelineMode(c_)) {
            errores_.push_back(motor_.Error(QStringLiteral("08006"), QString::fromUtf8(PQerrorMessage(c_))));
            return 0;
        }
        tuberia_.emplace(c_, motor_, errores_, afectadas_);
        tuberia_->Enviar(s_);
        const int fallida = terminarTuberia();
        if (fallida < 0) comando(kSoltarPuntoCopia);
        return fallida;
    }
};

} // namespace

std::unique_ptr<EnvioSeguidas> MotorPostgres::PrepararSeguidas(const QSqlDatabase& db,
                                                               QVector<SentenciaLista> s) const {
    PGconn* c = ManejadorNativo<PGconn>(db, "PGconn*", "pg_conn*");
    if (!c) return nullptr;
    return std::make_unique<EnvioPostgres>(c, *this, std::move(s));
}

// Rows of one shape as a COPY; otherwise the statements in pipeline mode, runs of INSERT rows as
// multi-row INSERTs.
std::optional<int> MotorPostgres::EjecutarSeguidas(const QSqlDatabase& db, const QVector<SentenciaLista>& s,
                                                   qint32& afectadas, QVector<ErrorAdo>& errores) const {
    PGconn* c = ManejadorNativo<PGconn>(db, "PGconn*", "pg_conn*");
    if (!c) return std::nullopt;
    EnvioPostgres envio(c, *this, s);
    if (!envio.Enviar()) {
        errores.push_back(Error(QStringLiteral("08006"), QString::fromUtf8(PQerrorMessage(c))));
        return 0;
    }
    return envio.Terminar(afectadas, errores);
}
