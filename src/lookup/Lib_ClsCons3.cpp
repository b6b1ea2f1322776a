#include "Lib_ClsCons3.h"

Lib_ClsCons3& ConsultasCompartidas() {
    static Lib_ClsCons3 motor;
    return motor;
}
