#pragma once

#include "Operador.h"

#include <QStringList>

// The operator of the command line: messages go to standard error, questions are
// answered from the options the command was given (or from the terminal when allowed).
class OperadorConsola : public Operador {
public:
    // Answer given to a Yes/No question when there is no terminal to ask.
    int respuestaSiNo = Msg::No;
    // Answer given to Abort/Retry/Ignore reports.
    int respuestaError = Msg::Abort;
    bool preguntarEnTerminal = false;

    int Mensaje(const QString& texto, int estilo, const QString& titulo) override;
    std::optional<QString> PedirTexto(const QString& mensaje, const QString& titulo,
                                      const QString& defecto) override;
    std::optional<QString> ElegirArchivo(const QString& titulo, const QString& filtro, bool abrir,
                                         const QString& propuesto = QString()) override;
    bool PedirParametrosConexion(ParametrosConexion& parametros) override;
};
