#pragma once

#include "ErrorVB.h"
#include "Operador.h"

#include <QString>
#include <functional>

// The common body of the two error reports (the module's and the database
// class's): a stop dialog with Abort, Retry and Ignore and one line in VLERR.LOG.
namespace InformeError {

struct Destino {
    QString rutaLog;      // the whole path of the log file
    QString sufijoTitulo; // " Aviso al operador!!! - 2 " or " - 5 "
    bool abrirAntesDelDialogo = true;
};

// Shows the report and logs it; returns the answer (Ninguna when the error number is 0).
Msg::Respuesta Informar(const ErrorVB& error, Msg::Estilo botones, const QString& rutina,
                        const Destino& destino);

// The log line alone, for a failure the program tells the operator in its own words.
void Anotar(const ErrorVB& error, const QString& rutina, const QString& rutaLog, Msg::Respuesta respuesta);
// True while a report waits for the operator's answer (its log line follows the answer).
bool EnCurso();
// Run after every report has written its log line (the command line ends there on Abort).
void FijarTrasInforme(std::function<void()> trasInforme);

// The word the log writes for an answer.
QString PalabraRespuesta(Msg::Respuesta respuesta);

// The dialog's texts, as the operator sees them.
QString Mensaje(const ErrorVB& error);
QString Titulo(const ErrorVB& error, const QString& rutina, const QString& sufijo);

} // namespace InformeError
