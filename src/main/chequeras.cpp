#include "ComandosBase.h"
#include "Ejecutor.h"

int main(int argc, char** argv) {
    // no step goes on after a failure: the command line answers Abort and ends there
    AbandonarAnteFallos();
    return EjecutarLinea(argc, argv);
}
