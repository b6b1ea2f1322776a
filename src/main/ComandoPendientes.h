#pragma once

#include "Comando.h"
#include "SalidaTabla.h"

#include <QDate>

// `chequeras pendientes [--al DD/MM/AAAA] [--cuenta CODIGO] [--formato tsv|csv|json] [--xlsx ARCHIVO]`:
// the outstanding vouchers per customer account at a date (today by default), with the total and
// the reconciliation with the ledger; the table on standard output, or in a workbook.
class ComandoPendientes : public Comando {
public:
    QString nombre() const override { return QStringLiteral("pendientes"); }
    QString descripcion() const override;
    QList<QCommandLineOption> opciones() const override;
    std::optional<int> revisar(const QCommandLineParser& linea) override;
    int ejecutar(const QCommandLineParser& linea) override;

private:
    QDate fecha_;
    QString cuenta_, libro_;
    FormatoSalida formato_ = FormatoSalida::Tsv;
};
