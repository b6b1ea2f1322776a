/*
 * Declares the SQL Server engine, reached through Qt's QODBC driver. It overrides only the
 * connection string, driver setup, lock time-out, non-blocking reads and schema file, and leaves
 * every dialect decision to MotorBaseDatos.
 */
#pragma once

#include "MotorBaseDatos.h"

// SQL Server through ODBC (FreeTDS): the canonical dialect as it stands.
class MotorSqlServer : public MotorBaseDatos {
public:
    Motor Tipo() const override { return Motor::SqlServer; }
    int Plataforma() const override { return 0; }
    QString CadenaConexion(const DatosConexion& d) const override;
    QString Controlador() const override { return QStringLiteral("QODBC"); }
    void Configurar(QSqlDatabase& db, const QHash<QString, QString>& pares, const QString& cadena,
                    int tiempoEspera, bool permitirCrearArchivo, QVector<ErrorAdo>& errores) const override;
    QString SentenciaTiempoEspera(qint64 milisegundos) const override;
    bool LecturaSinBloqueo() const override { return true; }
    QString ArchivoEsquema() const override { return QStringLiteral("esquema_sqlserver.sql"); }
};
