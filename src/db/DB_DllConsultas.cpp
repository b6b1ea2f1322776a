#include "DB_Dll.h"

#include "EjecutorPasos.h"
#include "ErroresMotor.h"
#include "FormaInsercion.h"
#include "InformeError.h"
#include "LoteSql.h"
#include "Operador.h"
#include "Sesion.h"
#include "TraductorPostgres.h"
#include "TraductorSqlite.h"
#include "UtilGeneral.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

int tipoDeclarado(const QString& declarado, int* tamano) {
    const QString d = declarado.trimmed().toUpper();
    const qsizetype abre = d.indexOf(u'(');
    const QString base = (abre < 0 ? d : d.left(abre)).trimmed();
    if (abre >= 0 && tamano) *tamano = d.mid(abre + 1).section(u',', 0, 0).remove(u')').trimmed().toInt();
    if (base == u"INT" || base == u"INTEGER") return TipoAdo::Integer;
    if (base == u"SMALLINT") return TipoAdo::SmallInt;
    if (base == u"TINYINT") return TipoAdo::UnsignedTinyInt;
    if (base == u"BIGINT") return TipoAdo::BigInt;
    if (base == u"BIT" || base == u"BOOLEAN") return TipoAdo::Boolean;
    if (base == u"REAL" || base == u"FLOAT" || base == u"DOUBLE" || base == u"DOUBLE PRECISION")
        return TipoAdo::Double;
    if (base == u"MONEY" || base == u"SMALLMONEY") return TipoAdo::Currency;
    if (base == u"DECIMAL" || base == u"NUMERIC") return TipoAdo::Numeric;
    if (base == u"DATETIME" || base == u"SMALLDATETIME" || base == u"TIMESTAMP" || base == u"DATETIME2")
        return TipoAdo::DBTimeStamp;
    if (base == u"DATE") return TipoAdo::DBDate;
    if (base == u"TIME") return TipoAdo::DBTime;
    if (base == u"CHAR" || base == u"NCHAR") return TipoAdo::WChar;
    if (base == u"TEXT" || base == u"NTEXT" || base == u"CLOB") return TipoAdo::LongVarWChar;
    if (base == u"BLOB" || base == u"IMAGE" || base == u"VARBINARY" || base == u"BINARY")
        return TipoAdo::LongVarBinary;
    if (base.isEmpty()) return 0;
    return TipoAdo::VarWChar;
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

int tipoDeValor(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
        return TipoAdo::Integer;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return TipoAdo::BigInt;
    case QMetaType::Double:
        return TipoAdo::Double;
    case QMetaType::Bool:
        return TipoAdo::Boolean;
    case QMetaType::QDate:
        return TipoAdo::DBDate;
    case QMetaType::QDateTime:
        return TipoAdo::DBTimeStamp;
    case QMetaType::QTime:
        return TipoAdo::DBTime;
    case QMetaType::QByteArray:
        return TipoAdo::LongVarBinary;
    default:
        return TipoAdo::VarWChar;
    }
}

QVariant fechaSqlite(const QVariant& v, int tipo) {
    if (v.isNull() || v.metaType().id() != QMetaType::QString) return v;
    const QString s = v.toString();
    if (tipo == TipoAdo::DBTime) return QTime::fromString(s, Qt::ISODate);
    QDateTime d = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid()) d = QDateTime::fromString(s.left(19), Qt::ISODate);
    if (!d.isValid()) d = QDateTime(QDate::fromString(s.left(10), Qt::ISODate), QTime(0, 0));
    if (!d.isValid()) return v;
    return tipo == TipoAdo::DBDate ? QVariant(d.date()) : QVariant(d);
}

// VB's Val: the number at the start of the text ("12abc" is 12, "abc" is 0).
QString valNumerico(const QVariant& valor) {
    const QString t = UtilGeneral::NuloAVacio(valor).trimmed();
    qsizetype i = 0;
    QString r;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) r += t[i++];
    bool punto = false, digito = false;
    for (; i < t.size(); ++i) {
        if (t[i].isDigit() && t[i].unicode() < 128) {
            r += t[i];
            digito = true;
        } else if (t[i] == u'.' && !punto) {
            r += t[i];
            punto = true;
        } else {
            break;
        }
    }
    if (!digito) return QStringLiteral("0");
    bool ok = false;
    const double d = r.toDouble(&ok);
    return ok ? QString::number(d, 'g', 15) : QStringLiteral("0");
}

QString literalTexto(const QString& v) {
    QString e = v;
    return u'\'' + e.replace(u'\'', QStringLiteral("''")) + u'\'';
}

bool pareceNumero(const QString& t) {
    bool ok = false;
    t.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

const TraductorLexico* DB_Dll::traductor() const {
    static const TraductorSqlite sqlite;
    static const TraductorPostgres postgres;
    if (motor_ == Motor::SQLite) return &sqlite;
    if (motor_ == Motor::PostgreSQL) return &postgres;
    return nullptr;
}

QString DB_Dll::Traducir(const QString& sentencia) const {
    if (const TraductorLexico* t = traductor()) return t->Traducir(sentencia);
    if (motor_ == Motor::Oracle) return ORACLE_Dicc(sentencia);
    return sentencia;
}

void DB_Dll::fallar(const QSqlError& error, const QString& sentencia) {
    ErrorAdo e = ErroresMotor::Traducir(motor_, error);
    if (conexionPerdida()) e.Number = NumerosError::E_FAIL;
    errores_.push_back(e);
    Q_UNUSED(sentencia);
    throw ErrorVB(e.Number, e.Description, e.Source, e.NativeError, e.SQLState);
}

void DB_Dll::fallarTraduccion(const ErrorVB& x) {
    errores_.push_back(
        {x.Number, ErroresMotor::ErrorDeSintaxis, x.Description, QStringLiteral("42000"), x.Source});
    throw x;
}

bool DB_Dll::conexionPerdida() const {
    if (!db_.isValid() || !db_.isOpen()) return true;
    if (motor_ == Motor::PostgreSQL) {
        const QVariant h = db_.driver()->handle();
        if (h.isValid() &&
            (qstrcmp(h.typeName(), "PGconn*") == 0 || qstrcmp(h.typeName(), "pg_conn*") == 0)) {
            PGconn* c = *static_cast<PGconn* const*>(h.data());
            return c == nullptr || PQstatus(c) == CONNECTION_BAD;
        }
    }
    return false;
}

void DB_Dll::llenar(QSqlQuery& q, Recordset& rs) {
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    rs.campos_.assign(n, CampoRecordset());
    sqlite3_stmt* st = nullptr;
    if (motor_ == Motor::SQLite) {
        const QVariant h = q.result()->handle();
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0)
            st = *static_cast<sqlite3_stmt* const*>(h.data());
    }
    std::vector<bool> inferir(n, false);
    for (int i = 0; i < n; ++i) {
        const QSqlField f = rec.field(i);
        CampoRecordset& c = rs.campos_[i];
        c.Name = f.name();
        int tamano = f.length() > 0 ? f.length() : 0;
        if (motor_ == Motor::SQLite) {
            const char* decl = st ? sqlite3_column_decltype(st, i) : nullptr;
            c.Type = decl ? tipoDeclarado(QString::fromUtf8(decl), &tamano) : 0;
            inferir[i] = c.Type == 0;
        } else if (motor_ == Motor::PostgreSQL) {
            c.Type = tipoPostgres(f.typeID());
        } else {
            c.Type = tipoDeValor(QVariant(f.metaType()));
        }
        c.DefinedSize = tamano;
    }
    rs.filas_.clear();
    while (q.next()) {
        QVector<QVariant> fila(n);
        for (int i = 0; i < n; ++i) {
            QVariant v = q.value(i);
            if (motor_ == Motor::SQLite) {
                if (inferir[i] && !v.isNull()) {
                    rs.campos_[i].Type = tipoDeValor(v);
                    inferir[i] = false;
                }
                const int t = rs.campos_[i].Type;
                if (t == TipoAdo::DBTimeStamp || t == TipoAdo::DBDate || t == TipoAdo::DBTime)
                    v = fechaSqlite(v, t);
            }
            fila[i] = v;
        }
        rs.filas_.push_back(std::move(fila));
    }
    for (int i = 0; i < n; ++i)
        if (inferir[i]) rs.campos_[i].Type = TipoAdo::VarWChar;
    rs.pos_ = 0;
    rs.abierto_ = true;
}

qint32 DB_Dll::ejecutarTraducida(const QString& traducida, Recordset* rs) {
    if (!db_.isValid() || !db_.isOpen()) {
        errores_.push_back({NumerosError::ConexionCerrada, 0,
                            QStringLiteral("Operation is not allowed when the object is closed."), QString(),
                            QStringLiteral("ADODB.Connection")});
        throw ErrorVB(NumerosError::ConexionCerrada, errores_.back().Description, QStringLiteral("DB_Dll"));
    }
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.exec(traducida)) fallar(q.lastError(), traducida);
    const qint32 afectadas = q.isSelect() ? 0 : std::max(0, q.numRowsAffected());
    if (rs) {
        rs->conexion_ = this;
        rs->Source = traducida;
        if (q.isSelect())
            llenar(q, *rs);
        else {
            rs->campos_.clear();
            rs->filas_.clear();
            rs->abierto_ = false;
        }
    }
    return afectadas;
}

void DB_Dll::comenzar() {
    if (motor_ == Motor::SqlServer || motor_ == Motor::Oracle) {
        if (!db_.transaction()) fallar(db_.lastError(), QStringLiteral("BEGIN"));
    } else {
        QSqlQuery q(db_);
        // SQLite takes the write lock at once, so two workstations queue instead of failing at the first
        // write
        if (!q.exec(motor_ == Motor::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN")))
            fallar(q.lastError(), QStringLiteral("BEGIN"));
    }
    enTransaccion_ = true;
}

void DB_Dll::confirmar() {
    if (!enTransaccion_) {
        errores_.push_back(
            {NumerosError::E_FAIL, 3902,
             QStringLiteral("The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION."),
             QStringLiteral("25000"), QStringLiteral("DB_Dll")});
        throw ErrorVB(NumerosError::E_FAIL, errores_.back().Description, QStringLiteral("DB_Dll"), 3902);
    }
    enTransaccion_ = false;
    if (motor_ == Motor::SqlServer || motor_ == Motor::Oracle) {
        if (!db_.commit()) fallar(db_.lastError(), QStringLiteral("COMMIT"));
        return;
    }
    QSqlQuery q(db_);
    if (!q.exec(QStringLiteral("COMMIT"))) fallar(q.lastError(), QStringLiteral("COMMIT"));
}

void DB_Dll::deshacer() {
    if (!enTransaccion_) {
        errores_.push_back(
            {NumerosError::E_FAIL, 3903,
             QStringLiteral("The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION."),
             QStringLiteral("25000"), QStringLiteral("DB_Dll")});
        throw ErrorVB(NumerosError::E_FAIL, errores_.back().Description, QStringLiteral("DB_Dll"), 3903);
    }
    enTransaccion_ = false;
    if (motor_ == Motor::SqlServer || motor_ == Motor::Oracle) {
        if (!db_.rollback()) fallar(db_.lastError(), QStringLiteral("ROLLBACK"));
        return;
    }
    QSqlQuery q(db_);
    if (!q.exec(QStringLiteral("ROLLBACK"))) fallar(q.lastError(), QStringLiteral("ROLLBACK"));
}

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

namespace {

template <typename T> T* manejador(const QSqlDatabase& db, const char* nombre1, const char* nombre2) {
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || (qstrcmp(h.typeName(), nombre1) != 0 && qstrcmp(h.typeName(), nombre2) != 0))
        return nullptr;
    return *static_cast<T* const*>(h.data());
}

} // namespace

int DB_Dll::ejecutarSeguidasSqlite(const QVector<SentenciaLista>& s, qint32& afectadas) {
    sqlite3* base = manejador<sqlite3>(db_, "sqlite3*", "sqlite3*");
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
    PGconn* c = manejador<PGconn>(db_, "PGconn*", "pg_conn*");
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
    if (motor_ == Motor::SQLite && manejador<sqlite3>(db_, "sqlite3*", "sqlite3*"))
        return ejecutarSeguidasSqlite(s, afectadas);
    if (motor_ == Motor::PostgreSQL && manejador<PGconn>(db_, "PGconn*", "pg_conn*"))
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

void DB_Dll::EjecutaConsultaSQL(QString& SentenciaSQL, qint32& RecordsAffected, Recordset* Lrcs) {
    errores_.clear();
    auto contiene = [&](QLatin1String palabra) {
        return SentenciaSQL.contains(palabra, Qt::CaseInsensitive);
    };
    if (contiene(QLatin1String("DROP")) && contiene(QLatin1String("CREATE")) &&
        !contiene(QLatin1String("DELETE")) && !contiene(QLatin1String("@ADMIN_")))
        SentenciaSQL = SS_TSinonimos(SentenciaSQL);
    else
        SentenciaSQL.remove(QStringLiteral("@Admin_"), Qt::CaseInsensitive);
    const bool trans = contiene(QLatin1String("TRANS"));
    auto borrar8152 = [&] {
        // a truncation warning on its own leaves nothing behind
        if (!errores_.isEmpty() && errores_.size() < 3 && !trans &&
            errores_.front().NativeError == ErroresMotor::Truncado)
            errores_.clear();
    };
    try {
        if (motor_ == Motor::Oracle) {
            EjecutaScript(SentenciaSQL, RecordsAffected);
        } else if (motor_ == Motor::SqlServer) {
            RecordsAffected = ejecutarTraducida(SentenciaSQL, Lrcs);
        } else if (Lrcs) {
            QString t;
            try {
                t = Traducir(SentenciaSQL);
            } catch (const ErrorVB& e) {
                fallarTraduccion(e);
            }
            RecordsAffected = ejecutarTraducida(t, Lrcs);
        } else {
            const QString original = SentenciaSQL;
            qint32 afectadas = 0;
            if (!ejecutarLote(SentenciaSQL, afectadas, false) && !original.trimmed().isEmpty()) {
                // a statement that is no batch keyword (a SELECT, a WITH) is still run, never dropped
                QString t;
                try {
                    t = Traducir(original);
                } catch (const ErrorVB& e) {
                    fallarTraduccion(e);
                }
                afectadas = ejecutarTraducida(t, nullptr);
            }
            RecordsAffected = afectadas;
        }
    } catch (const ErrorVB&) {
        borrar8152();
        throw;
    }
    borrar8152();
}

void DB_Dll::abrirRecordsetUnaVez(const QString& sentencia, Recordset& rs, DB_Dll* otra, bool convOracle) {
    DB_Dll& c = otra ? *otra : *this;
    c.errores_.clear();
    QString enviada = sentencia;
    if (c.motor_ == Motor::Oracle) {
        if (convOracle && c.gConnString.indexOf(QLatin1String("oracle"), 0, Qt::CaseInsensitive) > 0)
            enviada = c.ORACLE_Dicc(sentencia);
    } else if (c.traductor()) {
        try {
            enviada = c.Traducir(sentencia);
        } catch (const ErrorVB& e) {
            c.fallarTraduccion(e);
        }
    }
    c.ejecutarTraducida(enviada, &rs);
    rs.conexion_ = &c;
    // an updatable recordset writes back to the table it reads
    if (rs.LockType != 1) {
        const QVector<TokenSql> t = LexicoSql::Analizar(sentencia);
        for (int i = 0; i < t.size(); ++i) {
            if (t[i].esPalabra(u"FROM")) {
                int k = i + 1;
                while (k < t.size() && !t[k].esSignificativo())
                    ++k;
                if (k < t.size() && t[k].esNombre()) {
                    rs.tabla_ = t[k].valor();
                    if (k + 2 < t.size() && t[k + 1].esSimbolo(u".") && t[k + 2].esNombre())
                        rs.tabla_ = t[k + 2].valor();
                }
                break;
            }
        }
    }
}

void DB_Dll::AbrirRecordset(QString& SentenciaSQL, Recordset& Lrcs, DB_Dll* Conexionactiva, int CursorType,
                            int LockType, int Options, bool ConvOracle) {
    Q_UNUSED(Options);
    int reconexiones = 0;
    EjecutorPasos::Ejecutar(
        {
            [&] { CierraRecordset(Lrcs); },
            [&] { SentenciaSQL = SS_TSinonimos(SentenciaSQL); },
            [&] {
                Lrcs.CursorType = CursorType;
                Lrcs.LockType = LockType;
                abrirRecordsetUnaVez(SentenciaSQL, Lrcs, Conexionactiva, ConvOracle);
            },
        },
        [&](const ErrorVB& e) {
            DB_Dll& c = Conexionactiva ? *Conexionactiva : *this;
            const bool perdida =
                (e.Number == NumerosError::E_FAIL || e.Number == NumerosError::ConexionCerrada) &&
                !c.errores_.isEmpty() && c.conexionPerdida();
            if (perdida && reconexiones == 0) {
                ++reconexiones;
                c.ReintentaConectar();
                while (!c.gOpenFlag) {
                    const QString crlf = QStringLiteral("\r\n");
                    const QString texto =
                        crlf + crlf + crlf + QStringLiteral("Se perdio la conexion con la base de datos ") +
                        ConexionPrincipal().gDBName + crlf + QStringLiteral(" Servidor ") +
                        ConexionPrincipal().gServidor + crlf + crlf +
                        QStringLiteral("Elija SI para reintentar conectarse") + crlf +
                        QStringLiteral("Elija NO para cerrar la aplicacion") + crlf + crlf + crlf;
                    if (OperadorActual().Mensaje(texto, Msg::YesNo | Msg::Critical,
                                                 QStringLiteral("AVISO AL OPERADOR")) == Msg::No) {
                        TerminarPrograma(1);
                        return Msg::Abort;
                    }
                    c.ReintentaConectar();
                }
                return Msg::Retry;
            }
            return TratamientoErrores(e, InformeError::BotonesPorDefecto, QStringLiteral("AbrirRecordset"));
        });
}

void DB_Dll::CierraRecordset(Recordset& LrcsTemp) {
    EjecutorPasos::Ejecutar({[&] {
                                if (LrcsTemp.State() != Recordset::adStateClosed) LrcsTemp.Close();
                            }},
                            [&](const ErrorVB& e) {
                                if (e.Number == NumerosError::EdicionPendiente) {
                                    LrcsTemp.CancelUpdate();
                                    try {
                                        if (LrcsTemp.State() != Recordset::adStateClosed) LrcsTemp.Close();
                                    } catch (...) {
                                    }
                                    return Msg::Abort;
                                }
                                return TratamientoErrores(e, InformeError::BotonesPorDefecto,
                                                          QStringLiteral("CierraRecordset"));
                            });
}

QString DB_Dll::SentenciaDatosTabla(const QString& Tabla, const QVariant& ValorBuscado, const QString& Campo,
                                    int Tipodato, const QString& Condicion, bool UsaTrim) {
    const QString valor = UtilGeneral::NuloAVacio(ValorBuscado);
    QString s = QStringLiteral("SELECT TOP 1 * FROM ") + Tabla;
    switch (Tipodato) {
    case 8:
        if (UsaTrim)
            s += QStringLiteral(" with(nolock)  WHERE LTRIM(RTRIM(") + Campo + QStringLiteral(")) =") +
                 literalTexto(valor.trimmed()) + u' ';
        else
            s += QStringLiteral(" with(nolock)  WHERE ") + Campo + QStringLiteral(" =") +
                 literalTexto(valor) + u' ';
        break;
    case 7: {
        // a date is written only when it is one
        if (!QDate::fromString(valor.trimmed(), QStringLiteral("d/M/yyyy")).isValid() &&
            !QDateTime::fromString(valor.trimmed(), Qt::ISODate).isValid())
            throw ErrorVB(NumerosError::TipoIncompatible, QStringLiteral("Type mismatch"),
                          QStringLiteral("DB_Dll"));
        s += QStringLiteral(" with(nolock)  WHERE ") + Campo + QStringLiteral(" = #") + valor.trimmed() +
             QStringLiteral("# ");
        break;
    }
    case 3:
    case 5:
    case 4:
        s += QStringLiteral(" with(nolock)  WHERE ") + Campo + QStringLiteral(" = ") +
             valNumerico(ValorBuscado);
        break;
    default:
        // a value of no declared type is written as it is only when it is a number
        s += QStringLiteral(" with(nolock)  WHERE ") + Campo + QStringLiteral(" = ") +
             (pareceNumero(valor) ? valor.trimmed() : literalTexto(valor));
        break;
    }
    if (!Condicion.trimmed().isEmpty()) s += QStringLiteral(" AND ") + Condicion;
    return s;
}

QString DB_Dll::SentenciaExisteEnTabla(const QString& Tabla, const QVariant& ValorBuscado,
                                       const QString& Campo, int Tipodato, const QString& Condicion,
                                       bool top) {
    const QString cabeza = top ? QStringLiteral("SELECT TOP 1 ") : QStringLiteral("SELECT ");
    if (!Condicion.isEmpty())
        return cabeza + QStringLiteral("* FROM ") + Tabla + QStringLiteral(" with(nolock) ") +
               (Condicion.contains(QLatin1String(" WHERE "), Qt::CaseInsensitive)
                    ? QStringLiteral(" ")
                    : QStringLiteral(" WHERE ")) +
               Condicion;
    const QString valor = UtilGeneral::NuloAVacio(ValorBuscado);
    switch (Tipodato) {
    case 8:
        return cabeza + QStringLiteral(" * FROM ") + Tabla +
               QStringLiteral(" with(nolock)  WHERE LTRIM(RTRIM(") + Campo + QStringLiteral(")) =") +
               literalTexto(valor.trimmed());
    case 7:
        if (!QDate::fromString(valor.trimmed(), QStringLiteral("d/M/yyyy")).isValid())
            throw ErrorVB(NumerosError::TipoIncompatible, QStringLiteral("Type mismatch"),
                          QStringLiteral("DB_Dll"));
        return cabeza + QStringLiteral("* FROM ") + Tabla + QStringLiteral(" with(nolock)  WHERE ") + Campo +
               QStringLiteral(" = ") + literalTexto(valor.trimmed()) + u' ';
    case 3:
    case 5:
    case 4:
        return cabeza + QStringLiteral("* FROM ") + Tabla + QStringLiteral(" with(nolock)  WHERE ") + Campo +
               QStringLiteral(" = ") + valNumerico(ValorBuscado);
    default:
        return cabeza + QStringLiteral("* FROM ") + Tabla + QStringLiteral(" with(nolock)  WHERE ") + Campo +
               QStringLiteral(" = ") + (pareceNumero(valor) ? valor.trimmed() : literalTexto(valor));
    }
}

QString DB_Dll::DatosTabla(const QString& Tabla, const QVariant& ValorBuscado, const QString& CampoDevuelto,
                           const QString& Campo, int Tipodato, const QString& Condicion, bool UsaTrim,
                           bool IgnoraError) {
    QString resultado;
    Recordset rs;
    QString sentencia;
    const bool completo = EjecutorPasos::Ejecutar(
        {
            [&] {
                sentencia = SentenciaDatosTabla(Tabla, ValorBuscado, Campo, Tipodato, Condicion, UsaTrim);
            },
            [&] { AbrirRecordset(sentencia, rs, nullptr, 0, 1, -1, true); },
            [&] {
                if (!gOpenFlag || rs.State() == Recordset::adStateClosed) return;
                if (!rs.Eof()) resultado = rs.Texto(CampoDevuelto);
            },
            [&] { CierraRecordset(rs); },
        },
        [&](const ErrorVB& e) {
            if (IgnoraError) return Msg::Abort;
            return OperadorActual().Mensaje(e.Description, Msg::AbortRetryIgnore | Msg::Critical,
                                            QStringLiteral("Aviso al Operador"));
        });
    if (!completo) {
        if (IgnoraError) resultado.clear();
        CierraRecordset(rs);
    }
    return resultado;
}

// ExisteEnTabla and ExisteEnTablaST differ only in the TOP 1 of their statement.
static bool existeEnTabla(DB_Dll& c, const QString& Tabla, const QVariant& ValorBuscado, const QString& Campo,
                          Recordset* Lrcs, int Tipodato, const QString& Condicion, bool SoloLectura, bool top,
                          const std::function<void(const QString&, Recordset&)>& abrir) {
    bool existe = false;
    QString sentencia;
    Recordset propio;
    EjecutorPasos::Ejecutar({
                                [&] {
                                    sentencia = DB_Dll::SentenciaExisteEnTabla(Tabla, ValorBuscado, Campo,
                                                                               Tipodato, Condicion, top);
                                },
                                [&] { sentencia = c.SS_TSinonimos(sentencia); },
                                [&] {
                                    Recordset& rs = Lrcs ? *Lrcs : propio;
                                    if (rs.State() != Recordset::adStateClosed) rs.Close();
                                    if (!SoloLectura && Lrcs) rs.LockType = std::max(rs.LockType, 3);
                                    abrir(sentencia, rs);
                                    existe = rs.RecordCount() > 0;
                                    if (!Lrcs) rs.Close();
                                },
                            },
                            [&](const ErrorVB& e) {
                                return OperadorActual().Mensaje(e.Description,
                                                                Msg::AbortRetryIgnore | Msg::Critical,
                                                                QStringLiteral("Aviso al Operador"));
                            });
    return existe;
}

bool DB_Dll::ExisteEnTabla(const QString& Tabla, const QVariant& ValorBuscado, const QString& Campo,
                           Recordset* Lrcs, int Tipodato, const QString& Condicion, bool SoloLectura) {
    return existeEnTabla(
        *this, Tabla, ValorBuscado, Campo, Lrcs, Tipodato, Condicion, SoloLectura, true,
        [this](const QString& s, Recordset& rs) { abrirRecordsetUnaVez(s, rs, nullptr, true); });
}

bool DB_Dll::ExisteEnTablaST(const QString& Tabla, const QVariant& ValorBuscado, const QString& Campo,
                             Recordset* Lrcs, int Tipodato, const QString& Condicion, bool SoloLectura) {
    return existeEnTabla(
        *this, Tabla, ValorBuscado, Campo, Lrcs, Tipodato, Condicion, SoloLectura, false,
        [this](const QString& s, Recordset& rs) { abrirRecordsetUnaVez(s, rs, nullptr, true); });
}

static QString extremo(DB_Dll& c, const QString& funcion, const QString& alias, const QString& tabla,
                       const QString& campo, const QString& condicion) {
    QString s = QStringLiteral("SELECT ") + funcion + u'(' + campo + QStringLiteral(") AS ") + alias +
                QStringLiteral(" FROM ") + tabla;
    QString cond = condicion.trimmed();
    if (tabla.compare(QLatin1String("V_MA_ARTICULOS"), Qt::CaseInsensitive) == 0)
        cond = cond.isEmpty() ? QStringLiteral(" substring(ltrim(idarticulo),1,1)<>'0'")
                              : cond + QStringLiteral(" and ") +
                                    QStringLiteral(" substring(ltrim(idarticulo),1,1)<>'0'");
    if (!cond.isEmpty()) s += QStringLiteral(" WHERE ") + cond;
    Recordset rs;
    c.AbrirRecordset(s, rs);
    QString r = QStringLiteral("0");
    if (rs.State() == Recordset::adStateOpen && !rs.Eof()) r = rs.Texto(alias);
    c.CierraRecordset(rs);
    return r;
}

QString DB_Dll::BuscaMaximo(const QString& QueTabla, const QString& QueCampo, int, const QString& Condicion) {
    return extremo(*this, QStringLiteral("MAX"), QStringLiteral("MAYOR"), QueTabla, QueCampo, Condicion);
}

QString DB_Dll::BuscaMinimo(const QString& QueTabla, const QString& QueCampo, int, const QString& Condicion) {
    return extremo(*this, QStringLiteral("MIN"), QStringLiteral("MENOR"), QueTabla, QueCampo, Condicion);
}

QString DB_Dll::BuscaUltimoCodigo(const QString& QueTabla, const QString& QueCampo, int Tipo,
                                  const QString& Condicion) {
    return BuscaMaximo(QueTabla, QueCampo, Tipo, Condicion);
}

// Writes a recordset's new or changed row with bound values: the values never become statement text.
void DB_Dll::escribirFila(Recordset& rs) {
    auto nombre = [&](const QString& n) {
        if (motor_ == Motor::PostgreSQL) {
            const QString l = n.toLower();
            static const QRegularExpression simple(QStringLiteral("^[a-z_][a-z0-9_]*$"));
            return simple.match(l).hasMatch() ? l : u'"' + l + u'"';
        }
        if (motor_ == Motor::SQLite) return u'"' + QString(n).replace(u'"', QStringLiteral("\"\"")) + u'"';
        return u'[' + n + u']';
    };
    auto valor = [](const QVariant& v) -> QVariant {
        // date-times travel as text so no driver shifts them by the zone offset
        if (v.metaType().id() == QMetaType::QDateTime)
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (v.metaType().id() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        return v;
    };
    QSqlQuery q(db_);
    QStringList columnas, marcas;
    QVariantList valores;
    if (rs.nuevo_) {
        for (int i = 0; i < rs.FieldCount(); ++i) {
            if (!rs.fijado_.value(i)) continue;
            columnas << nombre(rs.campos_[i].Name);
            marcas << QStringLiteral("?");
            valores << valor(rs.pendiente_[i]);
        }
        q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(nombre(rs.tabla_), columnas.join(QStringLiteral(", ")),
                           marcas.join(QStringLiteral(", "))));
    } else {
        QStringList condiciones;
        QVariantList claves;
        for (int i = 0; i < rs.FieldCount(); ++i) {
            if (rs.fijado_.value(i)) {
                columnas << nombre(rs.campos_[i].Name) + QStringLiteral(" = ?");
                valores << valor(rs.pendiente_[i]);
            }
            const QVariant original = rs.filas_[rs.pos_][i];
            if (original.isNull()) {
                condiciones << nombre(rs.campos_[i].Name) + QStringLiteral(" IS NULL");
            } else {
                condiciones << nombre(rs.campos_[i].Name) + QStringLiteral(" = ?");
                claves << valor(original);
            }
        }
        q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                      .arg(nombre(rs.tabla_), columnas.join(QStringLiteral(", ")),
                           condiciones.join(QStringLiteral(" AND "))));
        valores += claves;
    }
    for (const QVariant& v : valores)
        q.addBindValue(v);
    errores_.clear();
    if (!q.exec()) fallar(q.lastError(), q.lastQuery());
}
