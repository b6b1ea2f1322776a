#include "MotorReportesVista.h"

#include "DB_Dll.h"
#include "DatosReporte.h"
#include "DibujoReportes.h"
#include "EjecutorPasos.h"

#include <QApplication>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>

void MotorReportesVista::FijarFormulas(const QStringList& formulas, int cantidad) {
    formulas_ = formulas;
    while (formulas_.size() < cantidad)
        formulas_ << QString();
}

void MotorReportesVista::ImprimirReporte(const QString& reporte, const QStringList& parametros,
                                         const QString& formula, const QString& cadenaDsn,
                                         const QStringList& textos) {
    Q_UNUSED(parametros);
    Q_UNUSED(cadenaDsn);
    // read before anything is shown: a refused formula or a failed read never opens the preview
    const DatosReporte datos = Reportes::Cargar(ConexionPrincipal(), reporte, formula, textos);
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setDocName(datos.Reporte);
    impresora.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    impresora.setFullPage(true);
    QPrintPreviewDialog vista(&impresora, QApplication::activeWindow());
    vista.setWindowTitle(datos.Reporte);
    // a failure while drawing must not cross the preview's event loop: it is raised after it
    std::exception_ptr fallo;
    QObject::connect(&vista, &QPrintPreviewDialog::paintRequested, &vista, [&](QPrinter* p) {
        try {
            Reportes::Dibujar(*p, datos);
        } catch (...) {
            fallo = std::current_exception();
        }
    });
    vista.exec();
    if (fallo) throw EjecutorPasos::ComoErrorVB(fallo);
}
