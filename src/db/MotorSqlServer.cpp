/*
 * Builds the OLE DB style connection string for SQL Server and turns it into the ODBC form that
 * Qt's QODBC driver is given.
 */
#include "MotorSqlServer.h"

#include "DB_Dll.h"

// Server, database, user and password each go through DB_Dll::ValorConexion; Extendido is appended
// unchanged after the last semicolon.
QString MotorSqlServer::CadenaConexion(const DatosConexion& d) const {
    const auto v = &DB_Dll::ValorConexion;
    return QStringLiteral("PROVIDER=") + DB_Dll::pSQLOLEDB() + QStringLiteral(";") +
           QStringLiteral("Server=") + v(d.Servidor) + QStringLiteral(";") + QStringLiteral("Database =") +
           v(d.BaseDatos) + QStringLiteral(";") + QStringLiteral("UId=") + v(d.Usuario) +
           QStringLiteral(";") + QStringLiteral("Pwd=") + v(d.Clave) + QStringLiteral(";") + d.Extendido;
}

void MotorSqlServer::Configurar(QSqlDatabase& db, const QHash<QString, QString>& pares, const QString& cadena,
                                int tiempoEspera, bool permitirCrearArchivo,
                                QVector<ErrorAdo>& errores) const {
    // Only the finished string matters here: the parsed pairs, the time-out and the file-creation
    // flag have no meaning for a server reached through ODBC.
    Q_UNUSED(pares);
    Q_UNUSED(tiempoEspera);
    Q_UNUSED(permitirCrearArchivo);
    Q_UNUSED(errores);
    db.setDatabaseName(DB_Dll::CadenaOdbc(cadena));
}

// For 5000 the result is "SET LOCK_TIMEOUT 5000"; 0 becomes -1, which in SQL Server means waiting
// for a lock with no limit.
QString MotorSqlServer::SentenciaTiempoEspera(qint64 milisegundos) const {
    // Qt's ODBC driver offers no query time-out: the wait for other sessions' locks is bounded
    return QStringLiteral("SET LOCK_TIMEOUT %1").arg(milisegundos == 0 ? -1 : milisegundos);
}
