#include "Arranque.h"
#include "FrmBONOSGrid.h"
#include "GeneradorReportesPdf.h"
#include "GeneradorReportesVista.h"
#include "MedicionArranque.h"
#include "Sesion.h"
#include "Traducciones.h"
#include "VentanasConsultaQt.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("V_MV_ZEDRA"));
    SesionActual().NombreEjecutable = QStringLiteral("V_MV_ZEDRA");
    InstalarTraducciones();
    InstalarVentanasConsulta();
    // reports open in a print preview; a workstation without a printer (or a test) may send them
    // to a PDF file instead
    GeneradorReportesVista vista;
    GeneradorReportesPdf pdf(qEnvironmentVariable("CHEQUERAS_IMPRIMIR_PDF"));
    FijarGeneradorReportes(pdf.Archivo.isEmpty() ? static_cast<GeneradorReportes*>(&vista) : &pdf);
    // the parameter string is the command line; bare, the access window asks for it
    ArrancarSesion();
    FrmBONOSGrid ventana;
    AnunciarPrimeraPintura(ventana);
    ventana.show();
    return app.exec();
}
