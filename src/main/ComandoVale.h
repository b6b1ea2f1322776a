#pragma once

#include "CodigoVale.h"
#include "Comando.h"
#include "SalidaTabla.h"

// `chequeras vale CODIGO [--formato tsv|csv|json]`: the status of a voucher by its bar code or its
// number, one field a line ("Campo: valor"), a two-column table (tsv, csv) or one JSON object.
// Exits 0 when the voucher can be taken at the counter, 1 when not, 2 on a usage error.
class ComandoVale : public Comando {
public:
    QString nombre() const override { return QStringLiteral("vale"); }
    QString descripcion() const override;
    QString argumentos() const override { return QStringLiteral("CODIGO"); }
    QList<QCommandLineOption> opciones() const override { return {OpcionFormato()}; }
    QString ayuda() const override {
        return QStringLiteral("Sale con 0 si el vale se puede recibir (vigente) y con 1 si no.");
    }
    std::optional<int> revisar(const QCommandLineParser& linea) override;
    int ejecutar(const QCommandLineParser& linea) override;

private:
    CodigoVale codigo_;
    std::optional<FormatoSalida> formato_; // none: "Campo: valor" lines
};
