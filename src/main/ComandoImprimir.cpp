#include "ComandoImprimir.h"

#include "ComandosBase.h"
#include "GeneradorReportesPdf.h"
#include "ImpresionChequeras.h"
#include "Sesion.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>
#include <cstring>
#include <optional>

namespace {

const char* kUsoImprimir =
    "Uso: chequeras [--conexion \"...\"] imprimir --desde N --hasta M [--certificados] --pdf ARCHIVO\n"
    "  imprime los vales de las chequeras N a M (y las marca impresas; las anuladas no se\n"
    "  imprimen) o, con --certificados, las constancias de las chequeras impresas del rango,\n"
    "  en el archivo PDF indicado. Sin nada que imprimir termina con 1 y no escribe el archivo.\n";

} // namespace

bool PideImprimir(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--conexion") == 0) {
            ++i;
            continue;
        }
        return std::strcmp(argv[i], "imprimir") == 0;
    }
    return false;
}

int MainImprimir(int argc, char** argv) {
    // no display is needed to write a PDF
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("chequeras"));
    SesionActual().NombreEjecutable = QStringLiteral("V_MV_ZEDRA");

    const QStringList args = app.arguments().mid(1);
    QString conexion, pdf;
    std::optional<QString> desde, hasta;
    bool certificados = false;
    // one line naming what is wrong, then the usage
    auto uso = [](const QString& problema) {
        QTextStream(stderr) << problema << '\n' << kUsoImprimir;
        return Salida::Uso;
    };
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"imprimir") continue;
        if (a == u"--certificados") {
            certificados = true;
            continue;
        }
        if (a != u"--conexion" && a != u"--desde" && a != u"--hasta" && a != u"--pdf")
            return uso(
                (a.startsWith(u'-') ? QStringLiteral("opción desconocida: ") : QStringLiteral("sobra: ")) +
                a);
        if (i + 1 >= args.size()) return uso(QStringLiteral("falta el valor de ") + a);
        const QString& v = args[++i];
        if (a == u"--conexion")
            conexion = v;
        else if (a == u"--desde")
            desde = v;
        else if (a == u"--hasta")
            hasta = v;
        else
            pdf = v;
    }
    // the vouchers need the whole range; certificates may leave a bound open
    if (pdf.isEmpty()) return uso(QStringLiteral("falta --pdf"));
    if (!certificados && !desde) return uso(QStringLiteral("falta --desde"));
    if (!certificados && !hasta) return uso(QStringLiteral("falta --hasta"));

    if (const int inicio = IniciarSesionConsola(ParametrosDeConexion(conexion)); inicio != Salida::Hecho)
        return inicio;
    GeneradorReportesPdf motor(QFileInfo(pdf).absoluteFilePath());
    FijarGeneradorReportes(&motor);
    ImpresionChequeras impresion;
    impresion.Desde = desde.value_or(QString());
    impresion.Hasta = hasta.value_or(QString());
    impresion.Certificados = certificados;
    const bool hecho = impresion.Reporte();
    FijarGeneradorReportes(nullptr);
    if (!hecho || motor.Impresiones.isEmpty()) return Salida::Rehusado;
    QTextStream(stdout) << motor.Archivo << '\t' << motor.Impresiones.back().paginas << Qt::endl;
    return Salida::Hecho;
}
