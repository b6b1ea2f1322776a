#include "LecturasBase.h"

#include <QSqlError>
#include <QSqlQuery>

// A forward-only read whose rows are handed over one at a time: a list of a hundred
// thousand rows is written out without ever being held whole (SQLite steps its
// statement, PostgreSQL sends single rows).
void LecturasBase::RecorrerRecordset(QString& SentenciaSQL, Recordset& Lrcs,
                                     const std::function<bool()>& porFila) {
    CierraRecordset(Lrcs);
    conexion_.errores_.clear();
    SentenciaSQL = conexion_.SS_TSinonimos(SentenciaSQL);
    QString enviada = SentenciaSQL;
    if (conexion_.motor_->DialectoDeTexto()) {
        if (conexion_.motor_->TraduceLectura(true, conexion_.gConnString))
            enviada = conexion_.ORACLE_Dicc(SentenciaSQL);
    } else if (conexion_.motor_->Traductor()) {
        try {
            enviada = conexion_.Traducir(SentenciaSQL);
        } catch (const ErrorVB& e) {
            conexion_.fallarTraduccion(e);
        }
    }
    conexion_.exigirAbierta();
    QSqlQuery q(conexion_.db_);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.exec(enviada)) conexion_.fallar(q.lastError(), enviada);
    Lrcs.lecturas_ = this;
    Lrcs.Source = enviada;
    if (!q.isSelect()) return;
    llenar(q, Lrcs, &porFila);
}
