#pragma once

#include "Operador.h"

#include <QHash>
#include <QStringList>
#include <functional>

// The operator of the command line: messages go to standard error, questions are
// answered from the options the command was given (or from the terminal when allowed).
class OperadorConsola : public Operador {
public:
    // Answer given to a Yes/No question when there is no terminal to ask.
    Msg::Respuesta respuestaSiNo = Msg::No;
    // Answer given to Abort/Retry/Ignore reports.
    Msg::Respuesta respuestaError = Msg::Abort;
    bool preguntarEnTerminal = false;
    // When set, a failure answered Abort ends the command here (once its report is logged),
    // so no later step, and no save, runs after it.
    std::function<void()> abandonar;
    // Called when a report has been logged: ends the command if its answer was Abort.
    void TrasInforme();

    Msg::Respuesta Mensaje(const QString& texto, Msg::Estilo estilo, const QString& titulo) override;
    std::optional<QString> PedirTexto(const QString& mensaje, const QString& titulo,
                                      const QString& defecto) override;
    std::optional<QString> ElegirArchivo(const QString& titulo, const QString& filtro, bool abrir,
                                         const QString& propuesto = QString()) override;
    // Asks for a missing password on the terminal, without echo (no terminal: false).
    bool PedirParametrosConexion(ParametrosConexion& parametros) override;

private:
    bool abandonoPendiente_ = false;
    QHash<QString, QString> claveDe_; // the password typed for each user, for the second open
};
