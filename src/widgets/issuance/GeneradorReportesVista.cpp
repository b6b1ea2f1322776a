#include "GeneradorReportesVista.h"

#include "DB_Dll.h"
#include "DatosReporte.h"
#include "DibujoReportes.h"
#include "EjecutorPasos.h"

#include <QApplication>
#include <QFile>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>

void GeneradorReportesVista::FijarFormulas(const QStringList& formulas, int cantidad) {
    formulas_ = formulas;
    while (formulas_.size() < cantidad)
        formulas_ << QString();
}

bool GeneradorReportesVista::ImprimirReporte(const QString& reporte, const QStringList& parametros,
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
    // The preview draws the pages as often as it needs them; the printing is the last drawing,
    // made only when the operator accepted the printer. A failure must not cross the preview's
    // event loop: the last drawing's is raised after it.
    std::exception_ptr fallo;
    QObject::connect(&vista, &QPrintPreviewDialog::paintRequested, &vista, [&](QPrinter* p) {
        fallo = nullptr;
        try {
            Reportes::Dibujar(*p, datos);
        } catch (...) {
            fallo = std::current_exception();
        }
    });
    const bool enviado = vista.exec() == QDialog::Accepted;
    if (fallo) {
        // a file the printing dialog was writing holds only part of the pages
        if (enviado && impresora.outputFormat() == QPrinter::PdfFormat &&
            !impresora.outputFileName().isEmpty())
            QFile::remove(impresora.outputFileName());
        throw EjecutorPasos::ComoErrorVB(fallo);
    }
    if (!enviado) return false;
    if (impresora.printerState() == QPrinter::Error || impresora.printerState() == QPrinter::Aborted)
        throw ErrorVB(NumerosError::E_FAIL,
                      QStringLiteral("La impresora no completó el reporte ") + datos.Reporte,
                      QStringLiteral("GeneradorReportes"));
    return true;
}
