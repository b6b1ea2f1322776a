#include "Arranque.h"

#include "IniciarSesion.h"
#include "Operador.h"
#include "OperadorVentanas.h"

void ArrancarSesion(const QString& parametros) {
    static OperadorVentanas operador; // lives as long as the process
    FijarOperador(&operador);
    QString conexion;
    IniciarSesion(false, parametros, conexion, 3);
}
