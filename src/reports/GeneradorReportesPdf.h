#pragma once

#include "GeneradorReportes.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The report engine that writes each report to a PDF file: the command line and the
// tests print through it. It reads the report's rows through the session's connection
// (the connection text it is handed names the same database).
class GeneradorReportesPdf : public GeneradorReportes {
public:
    explicit GeneradorReportesPdf(QString archivo = QString()) : Archivo(std::move(archivo)) {}

    // The file every report is written to (the last one is kept).
    QString Archivo;

    // What was printed, in order.
    struct Impresion {
        QString reporte;
        QString formula;
        QStringList textos;
        QStringList formulas; // as FijarFormulas left them
        int paginas = 0;
    };
    QVector<Impresion> Impresiones;
    QString Carpeta;

    void CarpetaReportes(const QString& carpeta) override { Carpeta = carpeta; }
    void FijarFormulas(const QStringList& formulas, int cantidad) override;
    // Writes the report to the file; true once it is written. The pages go beside the file
    // first, so a report that fails midway leaves whatever was at the path untouched.
    bool ImprimirReporte(const QString& reporte, const QStringList& parametros, const QString& formula,
                         const QString& cadenaDsn, const QStringList& textos) override;

private:
    QStringList formulas_;
};
