#pragma once

#include "Comando.h"

// `chequeras imprimir --desde N --hasta M [--certificados] --pdf ARCHIVO`: the printing window's
// command with the report written to a PDF file. Drawing the reports needs fonts, so this command
// runs in a (windowless) GUI application.
class ComandoImprimir : public Comando {
public:
    QString nombre() const override { return QStringLiteral("imprimir"); }
    QString descripcion() const override;
    QList<QCommandLineOption> opciones() const override;
    QString ayuda() const override;
    bool necesitaGui() const override { return true; }
    std::optional<int> revisar(const QCommandLineParser& linea) override;
    int ejecutar(const QCommandLineParser& linea) override;
};
