#pragma once

#include <QString>

// The suite's start-up parameter string: ";"-separated items "@Server", "@DbName",
// "@Usuario", "@Password", "@UsuarioLogeado", "@Caja". Each key is read at its
// first occurrence (case ignored); its value runs to the next ";", every "=" in it
// is removed and it is trimmed. A key whose item has no closing ";" reads empty.
struct ParametrosInicio {
    QString Servidor;
    QString BaseDatos;
    QString Usuario;
    QString Password;
    QString UsuarioLogeado;
    QString Caja;
    bool hayCaja = false;

    static ParametrosInicio Leer(const QString& texto);
    // The value of one key, as the start-up reads it.
    static QString Valor(const QString& texto, const QString& clave, bool* presente = nullptr);
};
