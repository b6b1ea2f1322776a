#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Runs a list of statements as one transaction on the session's connection:
// the non-blank ones are sent as one batch after "BEGIN TRANSACTION", then the
// connection's errors decide between COMMIT and ROLLBACK. A failure is recorded
// in AUX_ERR and, when asked, shown to the operator.
void GActualizarDatoScript(const QStringList& sentencias, bool& hayError, qint32& errorNativo,
                           bool duplicadoEsPropio, bool restriccionEsPropia, QString& script,
                           QString& textoError, bool mostrarError);

// Run between the batch and COMMIT when set; the command line sets it only for its tests
// (CHEQUERAS_PAUSA_ANTES_DE_CONFIRMAR), so a test can stop a save with its transaction open.
extern std::function<void()> AntesDeConfirmar;
