/*
 * Prints the vouchers of a range of checkbooks, or with --certificados their certificates, into a
 * PDF. revisar checks the options, and ejecutar installs a MotorReportesPdf as the report engine
 * only while ImpresionChequeras::Reporte runs. It then clears the engine and prints the file name
 * and the page count of the last recorded print job.
 */
#include "ComandoImprimir.h"

#include "ComandosBase.h"
#include "ImpresionChequeras.h"
#include "MotorReportesPdf.h"

#include <QFileInfo>
#include <QTextStream>

QString ComandoImprimir::descripcion() const {
    return QStringLiteral("imprime los vales (o las constancias) del rango en un PDF");
}

QList<QCommandLineOption> ComandoImprimir::opciones() const {
    return {QCommandLineOption(QStringLiteral("desde"), QStringLiteral("la primera chequera del rango"),
                               QStringLiteral("N")),
            QCommandLineOption(QStringLiteral("hasta"), QStringLiteral("la última chequera del rango"),
                               QStringLiteral("M")),
            QCommandLineOption(QStringLiteral("certificados"),
                               QStringLiteral("las constancias de las chequeras ya impresas, en lugar de los "
                                              "vales (el rango puede quedar abierto)")),
            QCommandLineOption(QStringLiteral("pdf"), QStringLiteral("el archivo PDF que se escribe"),
                               QStringLiteral("ARCHIVO"))};
}

QString ComandoImprimir::ayuda() const {
    return QStringLiteral(
        "Imprime los vales de las chequeras N a M (y las marca impresas; las anuladas no se\n"
        "imprimen) o, con --certificados, las constancias de las chequeras impresas del rango,\n"
        "en el archivo PDF indicado, y muestra ARCHIVO<TAB>PÁGINAS. Sin nada que imprimir termina\n"
        "con 1 y no escribe el archivo. No necesita pantalla.\n");
}

std::optional<int> ComandoImprimir::revisar(const QCommandLineParser& linea) {
    if (auto sobra = RevisarPalabras(*this, linea, 0)) return sobra;
    // the vouchers need the whole range; certificates may leave a bound open
    const bool certificados = linea.isSet(QStringLiteral("certificados"));
    // --pdf is checked before the range, so a missing file is reported first.
    if (linea.value(QStringLiteral("pdf")).isEmpty())
        return UsoIncorrecto(*this, QStringLiteral("falta --pdf"));
    if (!certificados && !linea.isSet(QStringLiteral("desde")))
        return UsoIncorrecto(*this, QStringLiteral("falta --desde"));
    if (!certificados && !linea.isSet(QStringLiteral("hasta")))
        return UsoIncorrecto(*this, QStringLiteral("falta --hasta"));
    return std::nullopt;
}

int ComandoImprimir::ejecutar(const QCommandLineParser& linea) {
    const QString pdf = linea.value(QStringLiteral("pdf"));
    // The path is made absolute before the engine gets it, so a relative --pdf is resolved against
    // the current directory at this point.
    MotorReportesPdf motor(QFileInfo(pdf).absoluteFilePath());
    // This registers the address of a local. It is reset to nullptr right after Reporte, before
    // motor is destroyed at the end of ejecutar.
    FijarMotorReportes(&motor);
    ImpresionChequeras impresion;
    // With --certificados a bound may be unset, and value then gives an empty string, which leaves
    // that end of the range open.
    impresion.Desde = linea.value(QStringLiteral("desde"));
    impresion.Hasta = linea.value(QStringLiteral("hasta"));
    impresion.Certificados = linea.isSet(QStringLiteral("certificados"));
    const bool hecho = impresion.Reporte();
    FijarMotorReportes(nullptr);
    // A print that records no job counts as nothing printed: exit 1, and no file name is shown.
    if (!hecho || motor.Impresiones.isEmpty()) return Salida::Rehusado;
    // Only the last recorded job's page count is printed.
    QTextStream(stdout) << motor.Archivo << '\t' << motor.Impresiones.back().paginas << Qt::endl;
    return Salida::Hecho;
}
