#pragma once

#include <QString>

// The session values the start-up sets and every layer reads.
struct Sesion {
    QString CarpetaPrograma; // with its closing separator
    QString ArchivoAyuda;
    QString NombreEjecutable = QStringLiteral("V_MV_ZEDRA");
    QString ClaveEstacion; // at most 50 characters
    QString UsuarioSesion;
    QString CajaSesion;
    int TimeOutSesion = 0;
    QString CadenaDSN;
    bool BarrasPlanas = false;
    // settings kept in memory
    bool ConfidencialidadActiva = false;
    bool UsaFechaDelDia = false;
    QString UnidadNegocioSesion = QStringLiteral("   1");
};

Sesion& SesionActual();

// Ends the program at once (the operator chose to close it); tests replace it.
void TerminarPrograma(int codigo);
void FijarTerminacion(void (*terminar)(int));
