#pragma once

#include <QString>

// The suite's start-up parameter string: ";"-separated items "@Server", "@DbName",
// "@Usuario", "@Password", "@UsuarioLogeado", "@Caja". A key is read where an item
// starts, at its first such item (case ignored); its value runs to the next ";",
// trimmed, after one optional "=" (other "=" are part of the value). A key whose
// item has no closing ";" reads empty.
struct ParametrosInicio {
    QString Servidor;
    QString BaseDatos;
    QString Usuario;
    QString Password;
    QString UsuarioLogeado;
    QString Caja;
    bool hayCaja = false;

    // The entries keep the cash box in a column of this many characters.
    static constexpr int LargoMaximoCaja = 4;

    static ParametrosInicio Leer(const QString& texto);
    // Why the cash box cannot be used (the operator's message); empty when it can.
    static QString ProblemaCaja(const QString& caja);
    // The value of one key, as the start-up reads it.
    static QString Valor(const QString& texto, const QString& clave, bool* presente = nullptr);
};
