#pragma once

#include <QString>
#include <QStringList>

// The report engine the suite's library hands out. The start-up gives it the
// program folder; printing sets its formulas and prints through it. Until an
// engine is installed every call does nothing.
class GeneradorReportes {
public:
    virtual ~GeneradorReportes() = default;

    // The folder the report files are looked for in.
    virtual void CarpetaReportes(const QString& carpeta) { Q_UNUSED(carpeta); }
    virtual void FijarFormulas(const QStringList& formulas, int cantidad) {
        Q_UNUSED(formulas);
        Q_UNUSED(cantidad);
    }
    // Prints the report, through a preview where the engine has one. True when its pages
    // were sent to a printer or written to the file; false when the operator left without
    // printing. A failure raises ErrorVB. The caller marks nothing printed on false: a
    // closed preview is not a printed voucher.
    virtual bool ImprimirReporte(const QString& reporte, const QStringList& parametros,
                                 const QString& formula, const QString& cadenaDsn,
                                 const QStringList& textos) {
        Q_UNUSED(reporte);
        Q_UNUSED(parametros);
        Q_UNUSED(formula);
        Q_UNUSED(cadenaDsn);
        Q_UNUSED(textos);
        return false;
    }
};

// The engine of the process; a do-nothing one until another is installed.
GeneradorReportes& GeneradorReportesActual();
// nullptr puts the do-nothing engine back.
void FijarGeneradorReportes(GeneradorReportes* motor);
