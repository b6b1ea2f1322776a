#pragma once

#include "ErrorVB.h"
#include "Operador.h"

#include <QString>

// The module's error report: a stop dialog with Abort, Retry and Ignore whose
// answer the caller acts on, and one line in VLERR.LOG in the per-user temporary folder.
Msg::Respuesta ReportarError(const ErrorVB& error, Msg::Estilo botones = Msg::CriticoAbortarReintentarIgnorar,
                             const QString& rutina = QString());

// The line ReportarError would log, without its dialog: for a failure the caller tells the
// operator in its own words (answered with OK).
void AnotarError(const ErrorVB& error, const QString& rutina);

// Where ReportarError writes its log.
QString RutaLogReportarError();

// Records a failed transactional script as one row of AUX_ERR; never raises.
void GrabaAuxErr(const QString& script, qint32 nativo, const QString& textoError);
