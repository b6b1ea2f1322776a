// A record count the operator can stop while the server works: the grid's recount of a
// large list. SQLite asks a progress handler between steps; PostgreSQL gets the statement
// asynchronously and a cancel request; other engines wait for the answer.
#include "LecturasBase.h"
#include "ManejadorNativo.h"

#include <QScopeGuard>
#include <QSqlDriver>
#include <libpq-fe.h>
#include <poll.h>
#include <sqlite3.h>

namespace {

struct Seguimiento {
    const std::function<bool()>* seguir;
    bool detenida = false;
};

// Every few hundred steps of the statement: a false answer interrupts it.
int alProgresar(void* dato) {
    auto* s = static_cast<Seguimiento*>(dato);
    if (!s->detenida && !(*s->seguir)()) s->detenida = true;
    return s->detenida ? 1 : 0;
}

} // namespace

std::optional<qint64> LecturasBase::ContarInterrumpible(QString sentencia,
                                                        const std::function<bool()>& seguir) {
    conexion_.exigirAbierta();
    sentencia = conexion_.SS_TSinonimos(sentencia);
    Seguimiento s{&seguir};
    // the engine's own handle says which way: only a PostgreSQL connection holds a PGconn,
    // only an SQLite one an sqlite3
    if (PGconn* c = ManejadorNativo<PGconn>(conexion_.db_, "PGconn*", "pg_conn*")) {
        conexion_.errores_.clear();
        QString enviada;
        try {
            enviada = conexion_.Traducir(sentencia);
        } catch (const ErrorVB& e) {
            conexion_.fallarTraduccion(e);
        }
        auto fallo = [&](const char* sqlstate, const QString& mensaje) {
            ErrorAdo e = conexion_.motor_->Error(QString::fromLatin1(sqlstate ? sqlstate : "08006"), mensaje);
            conexion_.errores_.push_back(e);
            throw ErrorVB(e.Number, e.Description, QStringLiteral("DB_Dll"), e.NativeError, e.SQLState);
        };
        if (!PQsendQuery(c, enviada.toUtf8().constData()))
            fallo(nullptr, QString::fromUtf8(PQerrorMessage(c)));
        while (PQisBusy(c)) {
            if (!s.detenida && !seguir()) {
                s.detenida = true;
                if (PGcancel* k = PQgetCancel(c)) {
                    char motivo[256];
                    PQcancel(k, motivo, sizeof motivo);
                    PQfreeCancel(k);
                }
            }
            pollfd espera{PQsocket(c), POLLIN, 0};
            poll(&espera, 1, 5);
            if (!PQconsumeInput(c)) break;
        }
        std::optional<qint64> n;
        QString error;
        QByteArray estadoSql;
        while (PGresult* r = PQgetResult(c)) {
            if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 && PQnfields(r) > 0)
                n = QByteArray(PQgetvalue(r, 0, 0)).toLongLong();
            else if (PQresultStatus(r) == PGRES_FATAL_ERROR && error.isEmpty()) {
                const char* primario = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
                const char* codigo = PQresultErrorField(r, PG_DIAG_SQLSTATE);
                error = QString::fromUtf8(primario ? primario : PQerrorMessage(c));
                estadoSql = codigo ? QByteArray(codigo) : QByteArray();
            }
            PQclear(r);
        }
        // asked to stop: whatever the server answered meanwhile is not used
        if (s.detenida) return std::nullopt;
        if (!error.isEmpty()) fallo(estadoSql.isEmpty() ? nullptr : estadoSql.constData(), error);
        if (!n) fallo(nullptr, QString::fromUtf8(PQerrorMessage(c)));
        return n;
    }
    sqlite3* base = ManejadorNativo<sqlite3>(conexion_.db_, "sqlite3*", "sqlite3*");
    if (base) sqlite3_progress_handler(base, 200, alProgresar, &s);
    auto quitar = qScopeGuard([&] {
        if (base) sqlite3_progress_handler(base, 0, nullptr, nullptr);
    });
    Recordset rs;
    try {
        abrirRecordsetUnaVez(sentencia, rs, nullptr, true);
    } catch (const ErrorVB&) {
        if (s.detenida) {
            conexion_.errores_.clear();
            return std::nullopt;
        }
        throw;
    }
    std::optional<qint64> n;
    if (!rs.Eof()) n = rs.Valor(0).toLongLong();
    rs.Close();
    if (s.detenida) return std::nullopt;
    return n ? n : std::optional<qint64>(0);
}
