#pragma once

#include "MotorSqlServer.h"

// Oracle through ODBC: the same driver and transactions as SQL Server, its dialect
// rewritten by text rules.
class MotorOracle : public MotorSqlServer {
public:
    Motor Tipo() const override { return Motor::Oracle; }
    int Plataforma() const override { return 1; }
    QString CadenaConexion(const DatosConexion& d) const override;
    QString SentenciaTiempoEspera(qint64 milisegundos) const override;
    bool LecturaSinBloqueo() const override { return false; }
    bool DialectoDeTexto() const override { return true; }
    QString ConsultaIndice() const override {
        return QStringLiteral("SELECT COUNT(*) FROM user_indexes WHERE index_name = UPPER(?)");
    }
    bool TraduceLectura(bool convertir, const QString& cadena) const override;
};
