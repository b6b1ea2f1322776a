/*
 * Maps a SQL Server native error number to the ADO error number the program tests, with the same
 * table as ErroresMotor, and supplies the operator's text for a statement that ran out of time.
 */
#include "ErroresNativos.h"

#include "ErrorVB.h"

namespace ErroresNativos {

qint32 NumeroAdo(qint32 nativo) {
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

QString TextoTiempoAgotado() {
    return QStringLiteral(
        "La base de datos no respondió a tiempo (otra estación puede estar usando los mismos "
        "datos) y la operación se canceló sin grabar cambios. Intente nuevamente.");
}

} // namespace ErroresNativos
