/*
 * Prints a report by loading its rows through the main connection and writing them to the PDF at
 * Archivo, then records each print. The formula slots last set by FijarFormulas go with every
 * later print.
 */
#include "GeneradorReportesPdf.h"

#include "DB_Dll.h"
#include "DatosReporte.h"
#include "DibujoReportes.h"
#include "ErrorVB.h"

void GeneradorReportesPdf::FijarFormulas(const QStringList& formulas, int cantidad) {
    // the suite hands an empty list and the count of formula slots to clear
    formulas_ = formulas;
    // Pads with empty strings up to cantidad. A longer list is kept whole, and a zero or negative
    // count adds nothing.
    while (formulas_.size() < cantidad)
        formulas_ << QString();
}

bool GeneradorReportesPdf::ImprimirReporte(const QString& reporte, const QStringList& parametros,
                                           const QString& formula, const QString& cadenaDsn,
                                           const QStringList& textos) {
    Q_UNUSED(parametros);
    Q_UNUSED(cadenaDsn);
    if (Archivo.isEmpty())
        throw ErrorVB(NumerosError::ArchivoNoEncontrado,
                      QStringLiteral("No se indicó el archivo PDF del reporte ") + reporte,
                      QStringLiteral("GeneradorReportes"));
    const DatosReporte datos = Reportes::Cargar(ConexionPrincipal(), reporte, formula, textos);
    const int paginas = Reportes::EscribirPdf(Archivo, datos);
    Impresiones.push_back({reporte, formula, textos, formulas_, paginas});
    return true;
}
