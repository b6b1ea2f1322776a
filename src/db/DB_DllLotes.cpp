#include "DB_Dll.h"

#include "ErroresMotor.h"
#include "FormaInsercion.h"
#include "LoteSql.h"
#include "ManejadorNativo.h"
#include "TraductorPostgres.h"
#include "TraductorSqlite.h"

#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <libpq-fe.h>
#include <sqlite3.h>

// One statement of a batch, ready for the engine: either its whole translated
// text, or a translated INSERT shape with the row's values to bind.
struct DB_Dll::SentenciaLista {
    int pieza = 0;
    QString sql; // for a shape, its translated template (values named chq_pN)
    bool forma = false;
    QString clave;
    QVector<ValorParametro> valores;
    // the statement as text, for the engines and paths that send text
    QString Texto() const { return forma ? FormaInsercion::ConLiterales(sql, valores) : sql; }
};

int DB_Dll::ejecutarSeguidasSqlite(const QVector<SentenciaLista>& s, qint32& afectadas) {
    sqlite3* base = ManejadorNativo<sqlite3>(db_, "sqlite3*", "sqlite3*");
    QHash<QString, sqlite3_stmt*> preparadas;
    auto liberar = qScopeGuard([&] {
        for (sqlite3_stmt* st : std::as_const(preparadas))
            sqlite3_finalize(st);
    });
    auto fallo = [&](int i) {
        errores_.push_back(ErroresMotor::Traducir(motor_, QString::number(sqlite3_extended_errcode(base)),
                                                  QString::fromUtf8(sqlite3_errmsg(base))));
        return i;
    };
    auto preparar = [&](const QString& sql, sqlite3_stmt** st, unsigned int banderas) {
        const QByteArray texto = sql.toUtf8();
        return sqlite3_prepare_v3(base, texto.constData(), static_cast<int>(texto.size()), banderas, st,
                                  nullptr);
    };
    for (int i = 0; i < s.size(); ++i) {
        const SentenciaLista& x = s[i];
        if (!x.forma) {
            sqlite3_stmt* st = nullptr;
            int rc = preparar(x.sql, &st, 0);
            if (rc == SQLITE_OK && st)
                while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                }
            if (rc != SQLITE_DONE && rc != SQLITE_OK) {
                fallo(i);
                sqlite3_finalize(st);
                return i;
            }
            sqlite3_finalize(st);
            afectadas += sqlite3_changes(base);
            continue;
        }
        sqlite3_stmt*& st = preparadas[x.clave];
        if (!st && preparar(FormaInsercion::ConMarcadores(x.sql, false), &st, SQLITE_PREPARE_PERSISTENT) !=
                       SQLITE_OK)
            return fallo(i);
        for (int k = 0; k < x.valores.size(); ++k) {
            const ValorParametro& v = x.valores[k];
            switch (v.tipo) {
            case ValorParametro::Tipo::Entero:
                sqlite3_bind_int64(st, k + 1, v.entero);
                break;
            case ValorParametro::Tipo::Real:
                sqlite3_bind_double(st, k + 1, v.real);
                break;
            case ValorParametro::Tipo::Texto: {
                const QByteArray texto = v.texto.toUtf8();
                sqlite3_bind_text(st, k + 1, texto.constData(), static_cast<int>(texto.size()),
                                  SQLITE_TRANSIENT);
                break;
            }
            }
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) {
            fallo(i);
            sqlite3_reset(st);
            return i;
        }
        sqlite3_reset(st);
        afectadas += sqlite3_changes(base);
    }
    return -1;
}

// PostgreSQL: the statements go in pipeline mode, each INSERT shape parsed once as the
// unnamed statement and every row bound to it; one result per statement tells which failed.
int DB_Dll::ejecutarSeguidasPostgres(const QVector<SentenciaLista>& s, qint32& afectadas) {
    PGconn* c = ManejadorNativo<PGconn>(db_, "PGconn*", "pg_conn*");
    if (!PQenterPipelineMode(c)) {
        errores_.push_back(
            ErroresMotor::Traducir(motor_, QStringLiteral("08006"), QString::fromUtf8(PQerrorMessage(c))));
        return 0;
    }
    auto salir = qScopeGuard([&] { PQexitPipelineMode(c); });
    int fallida = -1;
    QVector<int> enviados; // the statement each command answers for (-1 for a parse)
    auto leer = [&]() -> bool {
        // results of everything sent, up to and including the sync point
        for (int indice : std::as_const(enviados)) {
            PGresult* r = PQgetResult(c);
            if (!r) return false;
            const ExecStatusType estado = PQresultStatus(r);
            if (estado == PGRES_FATAL_ERROR && fallida < 0) {
                const char* sqlstate = PQresultErrorField(r, PG_DIAG_SQLSTATE);
                const char* primario = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
                errores_.push_back(
                    ErroresMotor::Traducir(motor_, QString::fromLatin1(sqlstate ? sqlstate : "08006"),
                                           QString::fromUtf8(primario ? primario : PQerrorMessage(c))));
                fallida = indice < 0 ? 0 : indice;
            } else if (estado == PGRES_COMMAND_OK && indice >= 0) {
                afectadas += QByteArray(PQcmdTuples(r)).toInt();
            }
            PQclear(r);
            while (PGresult* resto = PQgetResult(c)) // the end of this command's results
                PQclear(resto);
        }
        enviados.clear();
        PGresult* sync = PQgetResult(c);
        const bool ok = sync && PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
        PQclear(sync);
        return ok;
    };
    QString formaActual;
    constexpr int kTramo = 500;
    for (int i = 0; i < s.size() && fallida < 0; ++i) {
        const SentenciaLista& x = s[i];
        if (x.forma) {
            if (x.clave != formaActual) {
                const QByteArray plantilla = FormaInsercion::ConMarcadores(x.sql, true).toUtf8();
                if (!PQsendPrepare(c, "", plantilla.constData(), static_cast<int>(x.valores.size()), nullptr))
                    break;
                enviados.push_back(i);
                formaActual = x.clave;
            }
            QVector<QByteArray> textos;
            QVector<const char*> punteros;
            textos.reserve(x.valores.size());
            for (const ValorParametro& v : x.valores)
                textos.push_back(v.texto.toUtf8());
            for (const QByteArray& b : std::as_const(textos))
                punteros.push_back(b.constData());
            if (!PQsendQueryPrepared(c, "", static_cast<int>(punteros.size()), punteros.constData(), nullptr,
                                     nullptr, 0))
                break;
        } else {
            formaActual.clear(); // the unnamed statement is replaced
            if (!PQsendQueryParams(c, x.sql.toUtf8().constData(), 0, nullptr, nullptr, nullptr, nullptr, 0))
                break;
        }
        enviados.push_back(i);
        if (enviados.size() >= kTramo || i + 1 == s.size()) {
            if (!PQpipelineSync(c) || !leer()) break;
        }
    }
    if (!enviados.isEmpty() && PQpipelineSync(c)) leer();
    if (fallida < 0 && PQstatus(c) == CONNECTION_BAD) {
        errores_.push_back(
            ErroresMotor::Traducir(motor_, QStringLiteral("08006"), QString::fromUtf8(PQerrorMessage(c))));
        return 0;
    }
    return fallida;
}

int DB_Dll::ejecutarSeguidas(const QVector<SentenciaLista>& s, qint32& afectadas) {
    if (motor_ == Motor::SQLite && ManejadorNativo<sqlite3>(db_, "sqlite3*", "sqlite3*"))
        return ejecutarSeguidasSqlite(s, afectadas);
    if (motor_ == Motor::PostgreSQL && ManejadorNativo<PGconn>(db_, "PGconn*", "pg_conn*"))
        return ejecutarSeguidasPostgres(s, afectadas);
    for (int i = 0; i < s.size(); ++i) {
        try {
            afectadas += ejecutarTraducida(s[i].Texto(), nullptr);
        } catch (const ErrorVB&) {
            return i;
        }
    }
    return -1;
}

// A batch on SQLite and PostgreSQL (and Oracle): split by the lexer, every
// statement translated before anything is sent, transaction words run as
// transaction calls. On a failure the text keeps the failing statement and what follows.
bool DB_Dll::ejecutarLote(QString& texto, qint32& afectadas, bool oracle) {
    const LoteAnalizado lote = LoteSql::Analizar(texto);
    if (lote.piezas.isEmpty()) return false;
    const TraductorLexico* traductorMotor = oracle ? nullptr : traductor();
    QVector<SentenciaLista> listas(lote.piezas.size());
    for (int i = 0; i < lote.piezas.size(); ++i) {
        const PiezaLote& p = lote.piezas[i];
        SentenciaLista& x = listas[i];
        x.pieza = i;
        if (p.clase != PiezaLote::Clase::Sentencia || lote.EsGuarda(p)) continue;
        try {
            if (oracle) {
                QString s = lote.Texto(texto, p);
                FiltraSentencia(s);
                x.sql = s.trimmed().isEmpty() ? QString() : ORACLE_Dicc(s);
            } else if (auto forma = FormaInsercion::De(texto, lote.tokens, p.desdeToken, p.hastaToken)) {
                // one translation per INSERT shape; every row binds its values
                auto it = plantillas_.constFind(forma->clave);
                if (it == plantillas_.constEnd()) {
                    if (plantillas_.size() > 512) plantillas_.clear();
                    it = plantillas_.insert(forma->clave, traductorMotor->Traducir(forma->Plantilla()));
                }
                x.forma = true;
                x.clave = forma->clave;
                x.sql = it.value();
                x.valores = std::move(forma->valores);
                if (motor_ == Motor::SQLite)
                    for (ValorParametro& v : x.valores)
                        if (v.tipo == ValorParametro::Tipo::Texto)
                            v.texto = traductorMotor->ValorDeLiteral(v.texto);
            } else if (traductorMotor) {
                x.sql = traductorMotor->Traducir(lote.tokens, p.desdeToken, p.hastaToken);
            } else {
                x.sql = lote.Texto(texto, p);
            }
        } catch (const ErrorVB& e) {
            texto = texto.mid(p.inicio);
            fallarTraduccion(e);
        }
    }
    int i = 0;
    const int n = static_cast<int>(lote.piezas.size());
    while (i < n) {
        const PiezaLote& p = lote.piezas[i];
        try {
            switch (p.clase) {
            case PiezaLote::Clase::Comenzar:
                comenzar();
                ++i;
                continue;
            case PiezaLote::Clase::Confirmar:
                confirmar();
                ++i;
                continue;
            case PiezaLote::Clase::Deshacer:
                deshacer();
                ++i;
                continue;
            case PiezaLote::Clase::Sentencia:
                break;
            }
        } catch (const ErrorVB&) {
            texto = texto.mid(p.inicio);
            throw;
        }
        int j = i;
        QVector<SentenciaLista> seguidas;
        while (j < n && lote.piezas[j].clase == PiezaLote::Clase::Sentencia) {
            if (!listas[j].sql.isEmpty()) seguidas.push_back(std::move(listas[j]));
            ++j;
        }
        int fallida = -1;
        if (enTransaccion_ && seguidas.size() > 1 && !oracle) {
            fallida = ejecutarSeguidas(seguidas, afectadas);
        } else {
            for (int k = 0; k < seguidas.size() && fallida < 0; ++k) {
                try {
                    afectadas += ejecutarTraducida(seguidas[k].Texto(), nullptr);
                } catch (const ErrorVB&) {
                    fallida = k;
                }
            }
        }
        if (fallida >= 0) {
            texto = texto.mid(lote.piezas[seguidas[fallida].pieza].inicio);
            const ErrorAdo& e = errores_.back();
            throw ErrorVB(e.Number, e.Description, e.Source, e.NativeError, e.SQLState);
        }
        i = j;
    }
    texto.clear();
    return true;
}

void DB_Dll::EjecutaScript(QString& SentenciaSQL, qint32& RecordsAffected) {
    ejecutarLote(SentenciaSQL, RecordsAffected, motor_ == Motor::Oracle);
    if (errores_.size() == 1 && errores_.front().Number == 265929) errores_.clear();
}

QString DB_Dll::FiltraSentencia(QString& sentencia) {
    if (sentencia.contains(QLatin1String("SET NOCOUNT"), Qt::CaseInsensitive) ||
        sentencia.contains(QLatin1String("IF NOT EXIST"), Qt::CaseInsensitive))
        sentencia.clear();
    return sentencia;
}
