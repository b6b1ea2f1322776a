#include "MotorSqlite.h"

#include "ClaveUsuario.h"
#include "DB_Dll.h"
#include "ErroresNativos.h"
#include "ManejadorNativo.h"
#include "SentenciaLista.h"
#include "TraductorSqlite.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlResult>
#include <limits>
#include <sqlite3.h>

namespace {

using namespace ErroresNativos;

// Maps an SQLite result code, plus its message, to the shared ErroresNativos numbers. Extended
// codes are checked first; when only a primary code or none came through, the English message text
// decides. Anything unrecognised keeps the numeric code, and 0 when the code was not a number.
qint32 nativoSqlite(const QString& codigo, const QString& mensaje) {
    const int c = codigo.toInt();
    switch (c) {
    case 2067: // SQLITE_CONSTRAINT_UNIQUE
    case 1555: // SQLITE_CONSTRAINT_PRIMARYKEY
        return ClaveDuplicada;
    case 787: // SQLITE_CONSTRAINT_FOREIGNKEY
    case 275: // SQLITE_CONSTRAINT_CHECK
        return ConflictoRestriccion;
    case 1299: // SQLITE_CONSTRAINT_NOTNULL
        return ValorNulo;
    default:
        break;
    }
    // without extended codes the message tells the kind
    if (mensaje.contains(QLatin1String("UNIQUE constraint failed"))) return ClaveDuplicada;
    if (mensaje.contains(QLatin1String("FOREIGN KEY constraint failed")) ||
        mensaje.contains(QLatin1String("CHECK constraint failed")))
        return ConflictoRestriccion;
    if (mensaje.contains(QLatin1String("NOT NULL constraint failed"))) return ValorNulo;
    if (mensaje.contains(QLatin1String("no such column"))) return ColumnaInvalida;
    if (mensaje.contains(QLatin1String("no such table"))) return ObjetoInvalido;
    if (mensaje.contains(QLatin1String("syntax error"))) return ErrorDeSintaxis;
    // For example, code 19 with "no such table: X" gives ObjetoInvalido, and code 1 with an
    // unknown message stays 1.
    return c;
}

// Reads a declared column type such as "VARCHAR(50)". The upper-cased base name before "(" picks
// the TipoAdo, here VarWChar, and the first number inside the parentheses becomes the size, here
// 50. For "DECIMAL(10,2)" the size is 10, the precision, and the type is Numeric.
int tipoDeclarado(const QString& declarado, int* tamano) {
    const QString d = declarado.trimmed().toUpper();
    const qsizetype abre = d.indexOf(u'(');
    const QString base = (abre < 0 ? d : d.left(abre)).trimmed();
    // tamano is left untouched when there are no parentheses, so a plain TEXT column keeps
    // whatever size the caller already held.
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
    // 0 means no declared type at all (an expression column), which TiposDeCampos turns into
    // "infer from the first value".
    if (base.isEmpty()) return 0;
    // Any other named type, such as VARCHAR or NVARCHAR, is read as variable-length text.
    return TipoAdo::VarWChar;
}

// SQLite stores dates as text. Only string values are converted; anything else, including null, is
// returned as is. Times are parsed as ISO. Date-times are tried first as "yyyy-MM-dd HH:mm:ss" on
// the first 19 characters, which drops any fraction of a second, then as ISO with a "T", and
// finally as a bare date at midnight.
QVariant fechaSqlite(const QVariant& v, int tipo) {
    if (v.isNull() || v.metaType().id() != QMetaType::QString) return v;
    const QString s = v.toString();
    if (tipo == TipoAdo::DBTime) return QTime::fromString(s, Qt::ISODate);
    QDateTime d = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid()) d = QDateTime::fromString(s.left(19), Qt::ISODate);
    if (!d.isValid()) d = QDateTime(QDate::fromString(s.left(10), Qt::ISODate), QTime(0, 0));
    // Text that fits none of the formats is kept as text rather than becoming an invalid date.
    if (!d.isValid()) return v;
    return tipo == TipoAdo::DBDate ? QVariant(d.date()) : QVariant(d);
}

} // namespace

// RutaSqlite resolves the BaseDatos value into the file path, which is passed through
// ValorConexion like the other engines' values.
QString MotorSqlite::CadenaConexion(const DatosConexion& d) const {
    return QStringLiteral("PROVIDER=SQLite;Data Source=") + DB_Dll::ValorConexion(RutaSqlite(d.BaseDatos)) +
           QStringLiteral(";") + d.Extendido;
}

void MotorSqlite::Configurar(QSqlDatabase& db, const QHash<QString, QString>& p, const QString& cadena,
                             int tiempoEspera, bool permitirCrearArchivo, QVector<ErrorAdo>& errores) const {
    Q_UNUSED(cadena);
    const QString archivo = p.value(QStringLiteral("DATA SOURCE"));
    // Parsed keys arrive upper-cased: "DATA SOURCE" is the path written into the connection string
    // by CadenaConexion.
    if (archivo.isEmpty())
        throw ErrorVB(NumerosError::E_FAIL, QStringLiteral("Falta el archivo de la base de datos"),
                      QStringLiteral("DB_Dll"));
    // ":memory:" is SQLite's in-memory database and has no file to check or create.
    if (archivo != u":memory:" && !QFileInfo::exists(archivo)) {
        if (!permitirCrearArchivo) {
            errores.push_back({NumerosError::E_FAIL, 0,
                               QStringLiteral("No existe la base de datos %1").arg(archivo), QString(),
                               QStringLiteral("SQLite")});
            throw ErrorVB(NumerosError::E_FAIL, errores.back().Description, QStringLiteral("DB_Dll"));
        }
        // When creation is allowed, the missing folders are created first, because SQLite creates
        // the file but not its directory.
        QDir().mkpath(QFileInfo(archivo).absolutePath());
    }
    db.setDatabaseName(archivo);
    // tiempoEspera is in seconds and the driver option takes milliseconds: 30 becomes
    // QSQLITE_BUSY_TIMEOUT=30000.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(tiempoEspera * 1000));
}

// An embedded database has no server to sign its users on: the user's row holds a salted
// hash of the password. A database still without users (being created) has nobody to check.
void MotorSqlite::VerificarIngreso(QSqlDatabase& db, const QString& usuario, const QString& clave,
                                   bool creador, QVector<ErrorAdo>& errores) const {
    // The first query only checks whether TA_USUARIOS exists, compared without case, so a freshly
    // created file with no tables lets anyone in.
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'TA_USUARIOS' "
                          "COLLATE NOCASE"));
    if (!q.next()) return;
    QString motivo;
    q.prepare(QStringLiteral("SELECT ClaveHash FROM TA_USUARIOS WHERE Nombre = ?"));
    q.addBindValue(usuario.trimmed());
    // exec fails when the ClaveHash column is missing, which sets the older-schema case apart from
    // a wrong password.
    if (!q.exec()) {
        // a database from before the passwords: only the schema's creator gets in, to upgrade it
        if (creador) return;
        motivo = QStringLiteral("La base de datos no guarda las contraseñas de sus usuarios "
                                "(TA_USUARIOS.ClaveHash): nadie puede ingresar hasta que se agreguen.");
    } else if (usuario.trimmed().isEmpty() || !q.next() ||
               !ClaveUsuario::Verificar(q.value(0).toString(), clave)) {
        motivo = QStringLiteral("El usuario o la contraseña no son correctos.");
    }
    // The query is finished before the connection is closed, so no statement is still active on
    // it.
    q.finish();
    if (motivo.isEmpty()) return;
    db.close();
    // the number and state SQL Server gives a refused login
    errores.push_back(
        {NumerosError::E_FAIL, IngresoRechazado, motivo, QStringLiteral("28000"), QStringLiteral("SQLite")});
    throw ErrorVB(NumerosError::E_FAIL, motivo, QStringLiteral("DB_Dll"), IngresoRechazado,
                  QStringLiteral("28000"));
}

// SQLite enforces foreign keys only when each connection turns them on. WAL lets readers keep
// working during a write, and NORMAL sync is enough for WAL not to corrupt the file.
QStringList MotorSqlite::SentenciasSesion() const {
    return {QStringLiteral("PRAGMA foreign_keys = ON"), QStringLiteral("PRAGMA journal_mode = WAL"),
            QStringLiteral("PRAGMA synchronous = NORMAL")};
}

QString MotorSqlite::SentenciaTiempoEspera(qint64 milisegundos) const {
    // how long a write waits for another workstation's; 0 would not wait at all
    return QStringLiteral("PRAGMA busy_timeout = %1")
        .arg(milisegundos == 0 ? std::numeric_limits<int>::max() : milisegundos);
}

QStringList MotorSqlite::SentenciasCierre() const {
    // the database is one file a user can copy: the write-ahead file is folded into it and
    // emptied; a workstation still reading only shortens the wait, its own close folds the rest
    return {QStringLiteral("PRAGMA busy_timeout = 2000"), QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")};
}

QString MotorSqlite::SentenciaComenzar() const {
    // the write lock is taken at once, so two workstations queue instead of failing at the first write
    return QStringLiteral("BEGIN IMMEDIATE");
}

// A single translator, built on first use, is shared by every MotorSqlite and lives until program
// exit.
const TraductorLexico* MotorSqlite::Traductor() const {
    static const TraductorSqlite traductor;
    return &traductor;
}

// Text parameters go through the translator's ValorDeLiteral, like literals written in the
// statement; integer and real values pass unchanged.
void MotorSqlite::AjustarValores(QVector<ValorParametro>& valores) const {
    for (ValorParametro& v : valores)
        if (v.tipo == ValorParametro::Tipo::Texto) v.texto = Traductor()->ValorDeLiteral(v.texto);
}

// Wraps the name in double quotes and doubles any quote it contains: a"b becomes "a""b".
QString MotorSqlite::NombreEscrito(const QString& nombre) const {
    return u'"' + QString(nombre).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Column types come from the table's declarations (SQLite keeps none per value); an
// expression's column takes the type of its first non-null value.
void MotorSqlite::TiposDeCampos(const QSqlQuery& q, std::vector<CampoRecordset>& campos,
                                std::vector<bool>& inferir) const {
    // The native statement is only used if Qt's handle really holds an sqlite3_stmt*; otherwise
    // every column gets type 0 and is inferred from data.
    sqlite3_stmt* st = nullptr;
    const QVariant h = q.result()->handle();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0)
        st = *static_cast<sqlite3_stmt* const*>(h.data());
    for (int i = 0; i < static_cast<int>(campos.size()); ++i) {
        // sqlite3_column_decltype gives null for computed columns, and also when the statement is
        // not available, so those columns are marked for inference.
        const char* decl = st ? sqlite3_column_decltype(st, i) : nullptr;
        campos[i].Type = decl ? tipoDeclarado(QString::fromUtf8(decl), &campos[i].DefinedSize) : 0;
        inferir[i] = campos[i].Type == 0;
    }
}

// The first non-null value of an inferred column fixes its type for every later row. The date
// conversion then runs on every value whose column type is a date, time or timestamp.
void MotorSqlite::AjustarLeido(QVariant& v, CampoRecordset& campo, bool& inferir) const {
    if (inferir && !v.isNull()) {
        campo.Type = TipoDeValor(v);
        inferir = false;
    }
    const int t = campo.Type;
    if (t == TipoAdo::DBTimeStamp || t == TipoAdo::DBDate || t == TipoAdo::DBTime) v = fechaSqlite(v, t);
}

void MotorSqlite::Nativo(const QString& codigo, const QString& mensaje, ErrorAdo& e) const {
    e.NativeError = nativoSqlite(codigo, mensaje);
    // SQLState carries the raw SQLite code as text, while NativeError holds the mapped number.
    e.SQLState = codigo;
    e.Source = QStringLiteral("SQLite");
}

bool MotorSqlite::EsTiempoAgotado(const QString& codigo, const QString& mensaje) const {
    // SQLITE_BUSY and its extended codes: the busy wait ran out
    bool ok = false;
    const int c = codigo.toInt(&ok);
    // The low byte of an extended SQLite code is its primary code, so SQLITE_BUSY_SNAPSHOT (517)
    // also counts as 5.
    return (ok && (c & 0xFF) == 5) || mensaje.contains(QLatin1String("database is locked"));
}

// Runs the statements one by one through sqlite3 and adds each one's changed rows to afectadas. It
// returns -1 when all ran, the index of the first failing statement, or nullopt when no native
// handle is available. Statements that ran before a failure are not undone here.
std::optional<int> MotorSqlite::EjecutarSeguidas(const QSqlDatabase& db, const QVector<SentenciaLista>& s,
                                                 qint32& afectadas, QVector<ErrorAdo>& errores) const {
    sqlite3* base = ManejadorNativo<sqlite3>(db, "sqlite3*", "sqlite3*");
    if (!base) return std::nullopt;
    // Insertion forms are prepared once per clave and reused for every row that shares it; the
    // scope guard finalizes them on every return path.
    QHash<QString, sqlite3_stmt*> preparadas;
    auto liberar = qScopeGuard([&] {
        for (sqlite3_stmt* st : std::as_const(preparadas))
            sqlite3_finalize(st);
    });
    // The code and message are read from the connection before the statement is finalized or
    // reset.
    auto fallo = [&](int i) {
        errores.push_back(
            Error(QString::number(sqlite3_extended_errcode(base)), QString::fromUtf8(sqlite3_errmsg(base))));
        return i;
    };
    auto preparar = [&](const QString& sql, sqlite3_stmt** st, unsigned int banderas) {
        const QByteArray texto = sql.toUtf8();
        return sqlite3_prepare_v3(base, texto.constData(), static_cast<int>(texto.size()), banderas, st,
                                  nullptr);
    };
    for (int i = 0; i < s.size(); ++i) {
        const SentenciaLista& x = s[i];
        // A plain statement is prepared, stepped through any rows it returns, and finalized each
        // time. An empty statement text prepares to null and counts as done.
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
        // SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be reused many times in this
        // batch. If preparing fails, the slot stays null and finalizing null does nothing.
        if (!st && preparar(FormaInsercion::ConMarcadores(x.sql, false), &st, SQLITE_PREPARE_PERSISTENT) !=
                       SQLITE_OK)
            return fallo(i);
        for (int k = 0; k < x.valores.size(); ++k) {
            const ValorParametro& v = x.valores[k];
            switch (v.tipo) {
            case ValorParametro::Tipo::Entero:
                // Parameter positions are 1-based, so values[0] binds to the first marker.
                sqlite3_bind_int64(st, k + 1, v.entero);
                break;
            case ValorParametro::Tipo::Real:
                sqlite3_bind_double(st, k + 1, v.real);
                break;
            case ValorParametro::Tipo::Texto: {
                const QByteArray texto = v.texto.toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the text, since the UTF-8 buffer is gone
                // after this case.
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
        // Resetting readies the cached statement for the next row with the same clave; the old
        // bindings are overwritten by the next loop.
        sqlite3_reset(st);
        afectadas += sqlite3_changes(base);
    }
    return -1;
}
