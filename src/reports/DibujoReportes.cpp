#include "DibujoReportes.h"

#include "ErrorVB.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace Reportes {

int Dibujar(QPagedPaintDevice& dispositivo, const DatosReporte& datos) {
    QPainter p;
    if (!p.begin(&dispositivo))
        throw ErrorVB(NumerosError::E_FAIL,
                      QStringLiteral("No se pudo iniciar la impresión del reporte ") + datos.Reporte,
                      QStringLiteral("GeneradorReportes"));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const double mm = dispositivo.logicalDpiX() / 25.4;
    const int paginas = datos.Reporte == kDetalles ? DibujarVales(dispositivo, p, mm, datos)
                                                   : DibujarConstancias(dispositivo, p, mm, datos);
    // a device that could not finish (a printer's spooler, a file) has not printed the report
    if (!p.end())
        throw ErrorVB(NumerosError::E_FAIL,
                      QStringLiteral("No se pudo completar la impresión del reporte ") + datos.Reporte,
                      QStringLiteral("GeneradorReportes"));
    return paginas;
}

int EscribirPdf(const QString& archivo, const DatosReporte& datos) {
    // The report is written beside the file and takes its place only when whole: a report
    // that fails midway leaves no partial file, and whatever was there stays as it was.
    QSaveFile destino(archivo);
    if (!destino.open(QIODevice::WriteOnly))
        throw ErrorVB(NumerosError::ArchivoNoEncontrado,
                      QStringLiteral("No se pudo escribir el archivo ") + archivo,
                      QStringLiteral("GeneradorReportes"));
    int paginas = 0;
    {
        QPdfWriter pdf(&destino);
        pdf.setCreator(QStringLiteral("Chequeras"));
        pdf.setTitle(datos.Reporte);
        pdf.setResolution(600);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        paginas = Dibujar(pdf, datos);
    }
    if (!destino.commit())
        throw ErrorVB(NumerosError::ArchivoNoEncontrado,
                      QStringLiteral("No se pudo escribir el archivo ") + archivo,
                      QStringLiteral("GeneradorReportes"));
    return paginas;
}

} // namespace Reportes
