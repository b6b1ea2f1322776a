#include "ComandoExportar.h"
#include "ComandoImprimir.h"
#include "ComandosBase.h"
#include "EditorChequera.h"
#include "Sesion.h"

#include <QCoreApplication>
#include <QTextStream>
#include <algorithm>

namespace {

const char* kUso =
    "Uso: chequeras [--conexion \"@Server=...; @DbName=...; @Usuario=...; @Password=...;\"] [COMANDO]\n"
    "  (sin comando)                 resumen de la base de datos\n"
    "  crear-base [--demo]           crea el esquema (y los datos de demostración)\n"
    "  listar [--anuladas]           lista las chequeras (con --anuladas también las anuladas),\n"
    "                                una línea por chequera con sus columnas separadas por tabuladores\n"
    "  emitir --cuenta CODIGO --unitario U --total T [--numero N] [--desde D] [--fecha DD/MM/AAAA]\n"
    "         [--dias N] [--debito CODIGO] [--credito CODIGO]\n"
    "                                emite una chequera (y su asiento cuando corresponde)\n"
    "  anular NUMERO [--si]          anula la chequera (sin --si lo pregunta en la terminal)\n"
    "  exportar --xlsx ARCHIVO [--anuladas]\n"
    "                                escribe la lista de chequeras en un libro de Excel\n"
    "  traducir --motor sqlite|postgresql|oracle \"SENTENCIA\"\n"
    "  imprimir --desde N --hasta M [--certificados] --pdf ARCHIVO\n"
    "                                imprime los vales (o las constancias) del rango en un PDF\n"
    "  copia-seguridad ARCHIVO       copia la base SQLite en un archivo nuevo, también mientras otros "
    "trabajan\n"
    "La conexión se toma de --conexion, de CHEQUERAS_CONEXION o, si no, de la base de demostración\n"
    "(usuario ADMIN). En SQLite la contraseña es la de @Password= o se pide en la terminal.\n"
    "Salida: 0 hecho, 1 rehusado, 2 uso incorrecto, 3 sin conexión o ingreso rechazado.\n";

int uso() {
    QTextStream(stderr) << kUso;
    return Salida::Uso;
}

} // namespace

int main(int argc, char** argv) {
    // no step goes on after a failure: the command line answers Abort and ends there
    AbandonarAnteFallos();
    if (PideImprimir(argc, argv)) return MainImprimir(argc, argv);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("chequeras"));
    SesionActual().NombreEjecutable = QStringLiteral("V_MV_ZEDRA");

    QStringList args = app.arguments().mid(1);
    if (const int exportar = ComandoExportar(args); exportar >= 0) return exportar;
    QString conexion, motor, comando;
    bool demo = false, anuladas = false, si = false;
    QStringList resto;
    // the options of emitir, by the editor's box they fill
    const QList<QPair<QString, int>> opcionesCaja = {{"--cuenta", EditorChequera::cCUENTA},
                                                     {"--unitario", EditorChequera::cUNITARIO},
                                                     {"--total", EditorChequera::cTOTAL},
                                                     {"--desde", EditorChequera::cDESDE},
                                                     {"--fecha", EditorChequera::cFECHACARGA},
                                                     {"--dias", EditorChequera::cDIASVENCIMIENTO},
                                                     {"--debito", EditorChequera::cCUENTADEBITO},
                                                     {"--credito", EditorChequera::cCUENTACREDITO},
                                                     {"--numero", -1}};
    DatosEmision emision;
    bool hayCampos = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--conexion" || a == u"--motor") {
            if (i + 1 >= args.size()) return uso();
            (a == u"--conexion" ? conexion : motor) = args[++i];
        } else if (auto it = std::find_if(opcionesCaja.begin(), opcionesCaja.end(),
                                          [&](const auto& o) { return o.first == a; });
                   it != opcionesCaja.end()) {
            if (i + 1 >= args.size()) return uso();
            hayCampos = true;
            if (it->second < 0)
                emision.numero = args[++i];
            else
                emision.campos.append({it->second, args[++i]});
        } else if (a == u"--si") {
            si = true;
        } else if (a == u"--demo") {
            demo = true;
        } else if (a == u"--anuladas") {
            anuladas = true;
        } else if (a == u"--ayuda" || a == u"--help" || a == u"-h") {
            QTextStream(stdout) << kUso;
            return Salida::Hecho;
        } else if (a.startsWith(u'-') && a.size() > 1) {
            return uso();
        } else if (comando.isEmpty()) {
            comando = a;
        } else {
            resto << a;
        }
    }

    if (comando == u"traducir") {
        if (motor.isEmpty() || resto.size() != 1) return uso();
        return ComandoTraducir(motor, resto.first());
    }
    if (!comando.isEmpty() && comando != u"crear-base" && comando != u"resumen" && comando != u"listar" &&
        comando != u"emitir" && comando != u"anular" && comando != u"copia-seguridad")
        return uso();
    if ((hayCampos && comando != u"emitir") || (si && comando != u"anular")) return uso();
    if (comando == u"emitir") {
        const auto dada = [&](int caja) {
            return std::any_of(emision.campos.begin(), emision.campos.end(),
                               [&](const auto& c) { return c.first == caja; });
        };
        if (!resto.isEmpty() || !dada(EditorChequera::cCUENTA) || !dada(EditorChequera::cUNITARIO) ||
            !dada(EditorChequera::cTOTAL))
            return uso();
    }
    if ((comando == u"anular" || comando == u"copia-seguridad") && resto.size() != 1) return uso();
    const QString numeroAnular = comando == u"anular" ? resto.value(0) : QString();
    const QString archivoCopia = comando == u"copia-seguridad" ? resto.value(0) : QString();
    if (comando == u"anular" || comando == u"copia-seguridad") resto.clear();
    if (!resto.isEmpty() || (demo && comando != u"crear-base") || (anuladas && comando != u"listar"))
        return uso();
    if (comando == u"crear-base") {
        // an empty database has no settings or access log yet: the connection alone
        if (!Conectar(ParametrosDeConexion(conexion), true)) return Salida::SinConexion;
        return ComandoCrearBase(demo);
    }
    if (comando == u"copia-seguridad") {
        // the copy needs the signed-on connection only
        if (!Conectar(ParametrosDeConexion(conexion), false)) return Salida::SinConexion;
        return ComandoCopiaSeguridad(archivoCopia);
    }
    if (const int inicio = IniciarSesionConsola(ParametrosDeConexion(conexion)); inicio != Salida::Hecho)
        return inicio;
    if (comando == u"listar") return ComandoListar(anuladas);
    if (comando == u"emitir") return ComandoEmitir(emision);
    if (comando == u"anular") return ComandoAnular(numeroAnular, si);
    return ComandoResumen();
}
