/*
 * Turns an engine's error report into an ErrorAdo carrying SQL Server native numbers and ADO error
 * numbers, whatever the engine. PostgreSQL SQLSTATEs and SQLite result codes are first mapped to
 * the native constants, numeroAdo then picks the ADO number from the native one, and a lost
 * connection or a time-out overrides that number last. The QSqlError overload chooses the message
 * text and feeds the string overload.
 */
#include "ErroresMotor.h"

namespace ErroresMotor {

namespace {

// Only the integrity, syntax, column and missing-object natives have their own ADO number;
// Truncado, IngresoRechazado and anything else report E_FAIL.
qint32 numeroAdo(qint32 nativo) {
    switch (nativo) {
    case ClaveDuplicada:
    case ConflictoRestriccion:
    case ValorNulo:
        return NumerosError::Integridad;
    case ColumnaInvalida:
    case ErrorDeSintaxis:
        return NumerosError::ErrorSintaxis;
    case ObjetoInvalido:
        return NumerosError::TablaInexistente;
    default:
        return NumerosError::E_FAIL;
    }
}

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
    // An unlisted all-digit state passes through as its number ("40001" gives 40001); one with
    // letters, such as "42P02", gives 0.
    return ok ? n : 0;
}

qint32 nativoSqlite(const QString& codigo, const QString& mensaje) {
    // A non-numeric code gives 0, which no case matches, so the message decides.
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
    // Nothing matched: the SQLite code itself becomes the native number.
    return c;
}

} // namespace

ErrorAdo Traducir(Motor motor, const QString& codigo, const QString& mensaje) {
    ErrorAdo e;
    e.Description = mensaje.trimmed();
    switch (motor) {
    case Motor::PostgreSQL:
        e.SQLState = codigo;
        e.NativeError = nativoPostgres(codigo);
        e.Source = QStringLiteral("PostgreSQL");
        break;
    case Motor::SQLite:
        e.NativeError = nativoSqlite(codigo, mensaje);
        e.SQLState = codigo;
        e.Source = QStringLiteral("SQLite");
        break;
    default:
        // The ODBC native code is taken as it stands; a non-numeric one gives 0.
        e.NativeError = codigo.toInt();
        e.Source = QStringLiteral("ODBC");
        break;
    }
    // A lost connection is E_FAIL whatever its native number; the time-out check runs last, so it
    // overrides both number and description.
    e.Number = EsConexionPerdida(motor, codigo) ? NumerosError::E_FAIL : numeroAdo(e.NativeError);
    if (EsTiempoAgotado(motor, codigo, mensaje)) {
        e.Number = NumerosError::TiempoAgotado;
        e.Description = TextoTiempoAgotado();
    }
    return e;
}

ErrorAdo Traducir(Motor motor, const QSqlError& error) {
    // The database's own text is preferred; the driver's is used only when that is empty.
    QString mensaje = error.databaseText();
    if (mensaje.isEmpty())
        mensaje = error.driverText();
    else if (!error.driverText().isEmpty() && motor != Motor::SQLite)
        mensaje = mensaje.trimmed();
    ErrorAdo e = Traducir(motor, error.nativeErrorCode(), mensaje);
    // Qt's SQLite driver reports a busy wait that ran out as a connection error: it stays a time-out
    if (error.type() == QSqlError::ConnectionError && e.Number != NumerosError::TiempoAgotado)
        e.Number = NumerosError::E_FAIL;
    return e;
}

bool EsTiempoAgotado(Motor motor, const QString& codigo, const QString& mensaje) {
    switch (motor) {
    case Motor::PostgreSQL:
        // statement_timeout cancels with 57014, lock_timeout with 55P03
        return codigo == u"57014" || codigo == u"55P03";
    case Motor::SQLite: {
        // SQLITE_BUSY and its extended codes: the busy wait ran out
        bool ok = false;
        const int c = codigo.toInt(&ok);
        // The low byte of an extended code is its primary code: 261 & 0xFF is 5. The message is
        // checked too, for when no code arrived.
        return (ok && (c & 0xFF) == 5) || mensaje.contains(QLatin1String("database is locked"));
    }
    default:
        // 1222: the lock request time-out; HYT00: the driver's query time-out
        return codigo == u"1222" || mensaje.contains(QLatin1String("HYT00"));
    }
}

QString TextoTiempoAgotado() {
    return QStringLiteral(
        "La base de datos no respondió a tiempo (otra estación puede estar usando los mismos "
        "datos) y la operación se canceló sin grabar cambios. Intente nuevamente.");
}

bool EsConexionPerdida(Motor motor, const QString& codigo) {
    // PostgreSQL counts connection-class 08 states and 57P01 to 57P03.
    if (motor == Motor::PostgreSQL)
        return codigo.startsWith(QLatin1String("08")) || codigo == u"57P01" || codigo == u"57P02" ||
               codigo == u"57P03";
    if (motor == Motor::SqlServer || motor == Motor::Oracle) return codigo.startsWith(QLatin1String("08"));
    // Any other engine, SQLite included, never reports a lost connection here.
    return false;
}

} // namespace ErroresMotor
