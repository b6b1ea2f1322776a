#pragma once

#include <QString>

// The lookup engine: one instance for the whole process. The start-up hands it
// the session's connection text and the presets file.
class Lib_ClsCons3 {
public:
    QString gConnString;
    bool gUsarMascarasConsultas = false;
    QString gRutaMascaraConsultas;
};

Lib_ClsCons3& ConsultasCompartidas();
