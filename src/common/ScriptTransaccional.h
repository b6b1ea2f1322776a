#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// How a script is run and its failure told.
struct OpcionesScript {
    // A duplicate key (or a constraint conflict) is the caller's to tell: the result's text is
    // the server's description alone and AUX_ERR records no description.
    bool duplicadoEsPropio = false;
    bool restriccionEsPropia = false;
    // The server's messages are shown to the operator.
    bool mostrarError = false;
    // For a list too long to hold as one text: after the batch it is asked for the next part
    // of the statements (it fills the list it is given and returns false when there is nothing
    // more) and each part is sent in the same transaction; the first failure rolls everything
    // back. The memory held is one part's, whatever the length.
    std::function<bool(QStringList&)> siguientes = nullptr;
    // `siguientes` never uses the connection: each part is made while the server runs the last.
    bool partesSinLecturas = false;
};

// What a script did. A list with nothing to run leaves every member as it starts.
struct ResultadoScript {
    bool hayError = false;
    qint32 errorNativo = 0; // the engine's number of the first error
    QString textoError;     // "number : description" lines, or the description alone when it is the caller's
    QString script;         // the batch as sent: "BEGIN TRANSACTION", then the statements (of a long
                            // list sent in parts, the first part's)
};

// Runs a list of statements as one transaction on the session's connection:
// the non-blank ones are sent as one batch after "BEGIN TRANSACTION" (a long list, on
// an engine that takes statements ahead, as that batch and parts after it), then the
// connection's errors decide between COMMIT and ROLLBACK. A failure is recorded
// in AUX_ERR and, when asked, shown to the operator. A step that raises and is
// left on the operator's answer rolls the transaction back too.
ResultadoScript GActualizarDatoScript(const QStringList& sentencias, const OpcionesScript& opciones = {});

// Run between the batch and COMMIT when set; the command line sets it only for its tests
// (CHEQUERAS_PAUSA_ANTES_DE_CONFIRMAR), so a test can stop a save with its transaction open.
extern std::function<void()> AntesDeConfirmar;
