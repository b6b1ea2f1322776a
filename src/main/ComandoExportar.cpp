/*
 * Writes the checkbook list to an Excel workbook. revisar requires an --xlsx path and no
 * positional words, and ejecutar runs ListaChequeras's query through
 * ModExportarExcel::ExportarConsulta and reports the outcome on standard error.
 */
#include "ComandoExportar.h"

#include "ComandosBase.h"
#include "ListaChequeras.h"
#include "ModExportarExcel.h"

#include <QTextStream>

QString ComandoExportar::descripcion() const {
    return QStringLiteral("escribe la lista de chequeras en un libro de Excel");
}

QList<QCommandLineOption> ComandoExportar::opciones() const {
    return {QCommandLineOption(QStringLiteral("xlsx"),
                               QStringLiteral("el libro que se escribe (lo reemplaza)"),
                               QStringLiteral("ARCHIVO")),
            QCommandLineOption(QStringLiteral("anuladas"), QStringLiteral("también las anuladas"))};
}

std::optional<int> ComandoExportar::revisar(const QCommandLineParser& linea) {
    if (auto sobra = RevisarPalabras(*this, linea, 0)) return sobra;
    if (linea.value(QStringLiteral("xlsx")).trimmed().isEmpty())
        return UsoIncorrecto(*this, QStringLiteral("falta --xlsx"));
    return std::nullopt;
}

int ComandoExportar::ejecutar(const QCommandLineParser& linea) {
    const QString archivo = linea.value(QStringLiteral("xlsx"));
    QTextStream err(stderr);
    // --anuladas picks the query that includes annulled checkbooks; the remaining arguments are
    // fixed for every run of this command.
    const ModExportarExcel::Resultado r =
        ModExportarExcel::ExportarConsulta(ListaChequeras::Sentencia(linea.isSet(QStringLiteral("anuladas"))),
                                           false, QString(), QString(), archivo, nullptr, QString());
    if (r.presentado) {
        err << r.registros << " chequeras exportadas a " << archivo << Qt::endl;
        return Salida::Hecho;
    }
    // No file, no records and no cancellation is taken to mean an empty list: the command exits
    // with Salida::Hecho even though no workbook was written.
    if (r.archivo.isEmpty() && r.registros == 0 && !r.cancelado) {
        err << "No hay chequeras para exportar: no se escribió el libro." << Qt::endl;
        return Salida::Hecho;
    }
    err << "No se pudo exportar la lista de chequeras." << Qt::endl;
    return Salida::Rehusado;
}
