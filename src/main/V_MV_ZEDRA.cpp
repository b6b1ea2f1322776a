#include "Arranque.h"
#include "FrmBONOSGrid.h"
#include "MedicionArranque.h"
#include "MotorReportesVista.h"
#include "Sesion.h"
#include "VentanasConsultaQt.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("V_MV_ZEDRA"));
    SesionActual().NombreEjecutable = QStringLiteral("V_MV_ZEDRA");
    InstalarVentanasConsulta();
    // reports open in a print preview
    MotorReportesVista reportes;
    FijarMotorReportes(&reportes);
    // the parameter string is the command line; bare, the access window asks for it
    ArrancarSesion();
    FrmBONOSGrid ventana;
    AnunciarPrimeraPintura(ventana);
    ventana.show();
    return app.exec();
}
