#pragma once

#include "Comando.h"
#include "EmisionLote.h"

// `chequeras emitir --lote ARCHIVO.csv [--parcial]`: one checkbook per line of a CSV file, each
// entered through the checkbook editor as `emitir` enters one. `emitir` hands the command line over
// to it when --lote is given. Refused lines go to standard error as "línea N: <the editor's message>",
// with a progress line on long files; the summary goes to standard output.
// Exit: 0 every line saved, 1 a line refused, 2 no file or a bad header.
class ComandoEmitirLote : public Comando {
public:
    QString nombre() const override { return QStringLiteral("emitir"); }
    QString descripcion() const override;
    QString argumentos() const override { return {}; }
    QList<QCommandLineOption> opciones() const override;
    // Reads the file before anything is opened: a missing file or a bad header ends here.
    std::optional<int> revisar(const QCommandLineParser& linea) override;
    int ejecutar(const QCommandLineParser& linea) override;

    // Whether the command line asks for a bulk issue.
    static bool Pedido(const QCommandLineParser& linea);
    // --lote ARCHIVO and --parcial, for emitir's own list of options.
    static QList<QCommandLineOption> OpcionesLote();

private:
    ArchivoLote archivo_;
    bool parcial_ = false;
};
