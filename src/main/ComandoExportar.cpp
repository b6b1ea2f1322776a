#include "ComandoExportar.h"

#include "ComandosBase.h"
#include "ListaChequeras.h"
#include "ModExportarExcel.h"

#include <QTextStream>

namespace {

// One line naming what is wrong, then the usage.
int uso(const QString& problema) {
    QTextStream(stderr) << problema << '\n'
                        << "Uso: chequeras [--conexion \"PARAMETROS\"] exportar --xlsx ARCHIVO [--anuladas]"
                        << Qt::endl;
    return Salida::Uso;
}

} // namespace

int ComandoExportar(const QStringList& args) {
    QString conexion, archivo, comando;
    QString malUso;
    bool anuladas = false, hayArchivo = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--conexion" || a == u"--xlsx") {
            if (i + 1 >= args.size()) {
                malUso = QStringLiteral("falta el valor de ") + a;
                break;
            }
            if (a == u"--xlsx") {
                archivo = args[++i];
                hayArchivo = true;
            } else {
                conexion = args[++i];
            }
        } else if (a == u"--anuladas") {
            anuladas = true;
        } else if (a.startsWith(u'-') && a.size() > 1) {
            if (malUso.isEmpty()) malUso = QStringLiteral("opción desconocida: ") + a;
        } else if (comando.isEmpty()) {
            comando = a;
        } else if (malUso.isEmpty()) {
            malUso = QStringLiteral("sobra: ") + a;
        }
    }
    if (comando != u"exportar") return -1;
    if (!malUso.isEmpty()) return uso(malUso);
    if (!hayArchivo || archivo.trimmed().isEmpty()) return uso(QStringLiteral("falta --xlsx"));
    if (const int inicio = IniciarSesionConsola(ParametrosDeConexion(conexion)); inicio != Salida::Hecho)
        return inicio;
    QTextStream err(stderr);
    const ModExportarExcel::Resultado r = ModExportarExcel::ExportarConsulta(
        ListaChequeras::Sentencia(anuladas), false, QString(), QString(), archivo, nullptr, QString());
    if (r.presentado) {
        err << r.registros << " chequeras exportadas a " << archivo << Qt::endl;
        return Salida::Hecho;
    }
    if (r.archivo.isEmpty() && r.registros == 0 && !r.cancelado) {
        err << "No hay chequeras para exportar: no se escribió el libro." << Qt::endl;
        return Salida::Hecho;
    }
    err << "No se pudo exportar la lista de chequeras." << Qt::endl;
    return Salida::Rehusado;
}
