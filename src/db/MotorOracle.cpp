/*
 * Oracle's OLE DB connection text from database, user and password; no time-out statement; reads
 * are translated only when asked and the connection text names Oracle.
 */
#include "MotorOracle.h"

#include "DB_Dll.h"

QString MotorOracle::CadenaConexion(const DatosConexion& d) const {
    const auto v = &DB_Dll::ValorConexion;
    return QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") + v(d.BaseDatos) +
           QStringLiteral(";User Id=") + v(d.Usuario) + QStringLiteral(";Password=") + v(d.Clave) +
           QStringLiteral(";");
}

QString MotorOracle::SentenciaTiempoEspera(qint64 milisegundos) const {
    Q_UNUSED(milisegundos);
    return QString();
}

bool MotorOracle::TraduceLectura(bool convertir, const QString& cadena) const {
    // Needs "oracle" past the first character.
    return convertir && cadena.indexOf(QLatin1String("oracle"), 0, Qt::CaseInsensitive) > 0;
}
