#include "TransaccionAcotada.h"

namespace {

// The transaction words go through the connection's own batch handling, as every script does.
void ejecutar(DB_Dll& c, const char* sentencia) {
    QString s = QString::fromLatin1(sentencia);
    qint32 n = 0;
    c.EjecutaConsultaSQL(s, n);
}

} // namespace

TransaccionAcotada::TransaccionAcotada(DB_Dll& conexion) : conexion_(conexion) {
    ejecutar(conexion_, "BEGIN TRANSACTION");
    abierta_ = true;
}

TransaccionAcotada::TransaccionAcotada(DB_Dll& conexion, ComenzadaPorElLote)
    : conexion_(conexion), abierta_(true) {}

TransaccionAcotada::~TransaccionAcotada() {
    if (!abierta_) return;
    // a destructor never throws: a rollback that fails leaves what the connection's close undoes
    try {
        ejecutar(conexion_, "ROLLBACK TRANSACTION");
    } catch (...) {
    }
}

void TransaccionAcotada::Confirmar() {
    // the connection counts the transaction closed once COMMIT is asked for, even when it fails
    abierta_ = false;
    ejecutar(conexion_, "COMMIT TRANSACTION");
}

void TransaccionAcotada::Deshacer() {
    abierta_ = false;
    ejecutar(conexion_, "ROLLBACK TRANSACTION");
}
