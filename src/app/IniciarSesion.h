#pragma once

#include <QString>

// The start-up: turns the suite's parameter string (or the command line, or the
// workstation's VLMENU.INI) into the session's connection and values, opens the
// statistics connection, seeds the lookup presets, loads the settings and writes
// the access log. Run again on an open connection, only the steps after the
// connection repeat. When no connection opens the program ends (TerminarPrograma).
void IniciarSesion(bool PermitirIni, const QString& Parametros, QString& ConnString, qint32 lCursor);

// The exit code the program ends with when no connection opens.
inline constexpr int SalidaSinConexion = 3;

// "tcp/SRV01:1433" and "SRV01:1433" give SRV01; "SRV01\INST" stays as it is.
// The engine texts "postgresql://HOST[:PORT]" and "sqlite:..." are kept whole.
QString NormalizarServidor(const QString& servidor);

// Opens the statistics connection and sets the command time-out (360 unless
// the statistics database says otherwise). Never reports a failure.
void AbrirEstadisticas();

// Appends the eleven default lookup presets to the presets file.
void CrearConsultasPredeterminadas();

// The folder the start-up takes as the program's (the executable's folder
// unless set; tests point it elsewhere). An empty text restores the default.
void FijarCarpetaDelPrograma(const QString& carpeta);
