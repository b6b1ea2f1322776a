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

TransaccionAcotada::~TransaccionAcotada() {
    if (!abierta_) return;
    // a destructor never throws: a rollback that fails leaves what the connection's close undoes
    try {
        ejecutar(conexion_, "ROLLBACK TRANSACTION");
    } catch (...) {
    }
}

void TransaccionAcotada::Confirmar() {
    ejecutar(conexion_, "COMMIT TRANSACTION");
    abierta_ = false;
}
