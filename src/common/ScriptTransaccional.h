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

// The same, for a list too long to hold as one text: after the batch, `siguientes` is asked
// for the next part of the statements (it fills the list it is given and returns false when
// there is nothing more) and each part is sent in the same transaction; the first failure
// rolls everything back. The memory held is one part's, whatever the length.
void GActualizarDatoScript(const QStringList& sentencias, const std::function<bool(QStringList&)>& siguientes,
                           bool& hayError, qint32& errorNativo, bool duplicadoEsPropio,
                           bool restriccionEsPropia, QString& script, QString& textoError, bool mostrarError);

// Run between the batch and COMMIT when set; the command line sets it only for its tests
// (CHEQUERAS_PAUSA_ANTES_DE_CONFIRMAR), so a test can stop a save with its transaction open.
extern std::function<void()> AntesDeConfirmar;
