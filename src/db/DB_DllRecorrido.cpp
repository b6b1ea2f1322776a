#include "DB_Dll.h"

#include <QSqlError>
#include <QSqlQuery>

// A forward-only read whose rows are handed over one at a time: a list of a hundred
// thousand rows is written out without ever being held whole (SQLite steps its
// statement, PostgreSQL sends single rows).
void DB_Dll::RecorrerRecordset(QString& SentenciaSQL, Recordset& Lrcs, const std::function<bool()>& porFila) {
    CierraRecordset(Lrcs);
    errores_.clear();
    SentenciaSQL = SS_TSinonimos(SentenciaSQL);
    QString enviada = SentenciaSQL;
    if (motor_->DialectoDeTexto()) {
        if (motor_->TraduceLectura(true, gConnString)) enviada = ORACLE_Dicc(SentenciaSQL);
    } else if (motor_->Traductor()) {
        try {
            enviada = Traducir(SentenciaSQL);
        } catch (const ErrorVB& e) {
            fallarTraduccion(e);
        }
    }
    exigirAbierta();
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.exec(enviada)) fallar(q.lastError(), enviada);
    Lrcs.conexion_ = this;
    Lrcs.Source = enviada;
    if (!q.isSelect()) return;
    llenar(q, Lrcs, &porFila);
}
