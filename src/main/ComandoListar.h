#pragma once

#include "Comando.h"
#include "SalidaTabla.h"

// `chequeras listar [--anuladas] [--formato tsv|csv|json]`: the main window's checkbook list, one row
// per checkbook.
class ComandoListar : public Comando {
public:
    QString nombre() const override { return QStringLiteral("listar"); }
    QString descripcion() const override;
    QList<QCommandLineOption> opciones() const override;
    QString ayuda() const override;
    std::optional<int> revisar(const QCommandLineParser& linea) override;
    int ejecutar(const QCommandLineParser& linea) override;

private:
    FormatoSalida formato_ = FormatoSalida::Tsv;
};
