#pragma once

#include "GeneradorReportes.h"

// The desktop program's report engine: the report is shown in a print preview from which
// the operator prints it or saves it; the call returns when the preview is closed, and says
// whether the pages went to the printer (or its PDF file) or the preview was left unprinted.
class GeneradorReportesVista : public GeneradorReportes {
public:
    void CarpetaReportes(const QString& carpeta) override { carpeta_ = carpeta; }
    void FijarFormulas(const QStringList& formulas, int cantidad) override;
    bool ImprimirReporte(const QString& reporte, const QStringList& parametros, const QString& formula,
                         const QString& cadenaDsn, const QStringList& textos) override;

private:
    QString carpeta_;
    QStringList formulas_;
};
