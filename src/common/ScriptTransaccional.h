#pragma once

#include <QString>
#include <QStringList>

// Runs a list of statements as one transaction on the session's connection:
// the non-blank ones are sent as one batch after "BEGIN TRANSACTION", then the
// connection's errors decide between COMMIT and ROLLBACK. A failure is recorded
// in AUX_ERR and, when asked, shown to the operator.
void GActualizarDatoScript(const QStringList& sentencias, bool& hayError, qint32& errorNativo,
                           bool duplicadoEsPropio, bool restriccionEsPropia, QString& script,
                           QString& textoError, bool mostrarError);
