#pragma once

#include "Comando.h"

// `chequeras exportar --xlsx ARCHIVO [--anuladas]`: the main window's checkbook list written to a
// workbook, its progress on standard error.
class ComandoExportar : public Comando {
public:
    QString nombre() const override { return QStringLiteral("exportar"); }
    QString descripcion() const override;
    QList<QCommandLineOption> opciones() const override;
    std::optional<int> revisar(const QCommandLineParser& linea) override;
    int ejecutar(const QCommandLineParser& linea) override;
};
