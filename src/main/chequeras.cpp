#include "ComandoExportar.h"
#include "ComandoImprimir.h"
#include "ComandosBase.h"
#include "EditorChequera.h"
#include "Sesion.h"

#include <QCoreApplication>
#include <QTextStream>
#include <algorithm>
#include <optional>

namespace {

const char* kUso =
    "Uso: chequeras [--conexion \"@Server=...; @DbName=...; @Usuario=...; @Password=...;\"] [COMANDO]\n"
    "  (sin comando)                 resumen de la base de datos\n"
    "  crear-base [--demo]           crea el esquema (y los datos de demostración),\n"
    "                                o actualiza el de una base de una versión anterior\n"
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

// A command line that cannot run: one line naming what is wrong, then the usage.
int uso(const QString& problema) {
    QTextStream(stderr) << problema << '\n' << kUso;
    return Salida::Uso;
}

// An option whose text is no value for its box is refused before anything is opened.
int rehusarValor(const QString& opcion, const QString& mensaje) {
    QTextStream(stderr) << opcion << ": " << mensaje << '\n';
    return Salida::Uso;
}

// What the command line asks for.
struct Pedido {
    QString conexion, motor, comando;
    bool demo = false, anuladas = false, si = false;
    QStringList resto;
    DatosEmision emision;
    bool hayCampos = false;
    QString numeroAnular, archivoCopia;
};

// The options of emitir, by the editor's box they fill (-1: the checkbook's number).
const QList<QPair<QString, int>>& opcionesCaja() {
    static const QList<QPair<QString, int>> opciones = {{"--cuenta", EditorChequera::cCUENTA},
                                                        {"--unitario", EditorChequera::cUNITARIO},
                                                        {"--total", EditorChequera::cTOTAL},
                                                        {"--desde", EditorChequera::cDESDE},
                                                        {"--fecha", EditorChequera::cFECHACARGA},
                                                        {"--dias", EditorChequera::cDIASVENCIMIENTO},
                                                        {"--debito", EditorChequera::cCUENTADEBITO},
                                                        {"--credito", EditorChequera::cCUENTACREDITO},
                                                        {"--numero", -1}};
    return opciones;
}

// Reads the arguments into `p`; an exit code when the command line ends here (a usage error, the help).
std::optional<int> leerArgumentos(const QStringList& args, Pedido& p) {
    const auto& cajas = opcionesCaja();
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--conexion" || a == u"--motor") {
            if (i + 1 >= args.size()) return uso(QStringLiteral("falta el valor de ") + a);
            (a == u"--conexion" ? p.conexion : p.motor) = args[++i];
        } else if (auto it =
                       std::find_if(cajas.begin(), cajas.end(), [&](const auto& o) { return o.first == a; });
                   it != cajas.end()) {
            if (i + 1 >= args.size()) return uso(QStringLiteral("falta el valor de ") + a);
            p.hayCampos = true;
            const QString& valor = args[++i];
            const QString malo = EditorChequera::ErrorDeFormato(
                it->second < 0 ? int(EditorChequera::cIDBONO) : it->second, valor);
            if (!malo.isEmpty()) return rehusarValor(a, malo);
            if (it->second < 0)
                p.emision.numero = valor;
            else
                p.emision.campos.append({it->second, valor});
        } else if (a == u"--si") {
            p.si = true;
        } else if (a == u"--demo") {
            p.demo = true;
        } else if (a == u"--anuladas") {
            p.anuladas = true;
        } else if (a == u"--ayuda" || a == u"--help" || a == u"-h") {
            QTextStream(stdout) << kUso;
            return Salida::Hecho;
        } else if (a.startsWith(u'-') && a.size() > 1) {
            return uso(QStringLiteral("opción desconocida: ") + a);
        } else if (p.comando.isEmpty()) {
            p.comando = a;
        } else {
            p.resto << a;
        }
    }
    return std::nullopt;
}

// emitir takes no words and needs the account, the unit value and the total.
std::optional<int> revisarEmision(const Pedido& p) {
    const auto dada = [&](int caja) {
        return std::any_of(p.emision.campos.begin(), p.emision.campos.end(),
                           [&](const auto& c) { return c.first == caja; });
    };
    if (!p.resto.isEmpty()) return uso(QStringLiteral("sobra: ") + p.resto.join(u' '));
    const std::pair<int, const char*> obligatorias[] = {{EditorChequera::cCUENTA, "--cuenta"},
                                                        {EditorChequera::cUNITARIO, "--unitario"},
                                                        {EditorChequera::cTOTAL, "--total"}};
    for (const auto& [caja, opcion] : obligatorias)
        if (!dada(caja)) return uso(QStringLiteral("falta ") + QLatin1String(opcion));
    return std::nullopt;
}

// The one word a command takes (the number to annul, the copy's file) into `destino`.
std::optional<int> tomarArgumento(Pedido& p, const QString& falta, QString& destino) {
    if (p.resto.isEmpty()) return uso(falta);
    if (p.resto.size() > 1) return uso(QStringLiteral("sobra: ") + p.resto.mid(1).join(u' '));
    destino = p.resto.takeFirst();
    return std::nullopt;
}

// Refuses a command line whose command, words or options do not go together.
std::optional<int> revisarPedido(Pedido& p) {
    const QString& comando = p.comando;
    if (!comando.isEmpty() && comando != u"crear-base" && comando != u"resumen" && comando != u"listar" &&
        comando != u"emitir" && comando != u"anular" && comando != u"copia-seguridad")
        return uso(QStringLiteral("comando desconocido: ") + comando);
    if (p.hayCampos && comando != u"emitir")
        return uso(QStringLiteral("las opciones de la chequera van con emitir"));
    if (p.si && comando != u"anular") return uso(QStringLiteral("--si va con anular"));
    if (comando == u"emitir")
        if (auto salida = revisarEmision(p)) return salida;
    if (comando == u"anular") {
        if (auto salida = tomarArgumento(p, QStringLiteral("falta el número de la chequera"), p.numeroAnular))
            return salida;
        // a number read in part would annul another checkbook
        const QString malo = EditorChequera::ErrorDeFormato(EditorChequera::cIDBONO, p.numeroAnular);
        if (!malo.isEmpty()) return rehusarValor(QStringLiteral("NUMERO"), malo);
    }
    if (comando == u"copia-seguridad")
        if (auto salida = tomarArgumento(p, QStringLiteral("falta el archivo de la copia"), p.archivoCopia))
            return salida;
    if (!p.resto.isEmpty()) return uso(QStringLiteral("sobra: ") + p.resto.join(u' '));
    if (p.demo && comando != u"crear-base") return uso(QStringLiteral("--demo va con crear-base"));
    if (p.anuladas && comando != u"listar") return uso(QStringLiteral("--anuladas va con listar o exportar"));
    return std::nullopt;
}

int traducir(const Pedido& p) {
    if (p.motor.isEmpty()) return uso(QStringLiteral("falta --motor"));
    if (p.resto.isEmpty()) return uso(QStringLiteral("falta la sentencia"));
    if (p.resto.size() > 1) return uso(QStringLiteral("sobra: ") + p.resto.mid(1).join(u' '));
    return ComandoTraducir(p.motor, p.resto.first());
}

// Opens what the command needs and runs it.
int ejecutar(const Pedido& p) {
    const QString& comando = p.comando;
    if (comando == u"crear-base") {
        // an empty database has no settings or access log yet: the connection alone
        if (!Conectar(ParametrosDeConexion(p.conexion), true)) return Salida::SinConexion;
        return ComandoCrearBase(p.demo);
    }
    if (comando == u"copia-seguridad") {
        // the copy needs the signed-on connection only
        if (!Conectar(ParametrosDeConexion(p.conexion), false)) return Salida::SinConexion;
        return ComandoCopiaSeguridad(p.archivoCopia);
    }
    if (const int inicio = IniciarSesionConsola(ParametrosDeConexion(p.conexion)); inicio != Salida::Hecho)
        return inicio;
    if (comando == u"listar") return ComandoListar(p.anuladas);
    if (comando == u"emitir") return ComandoEmitir(p.emision);
    if (comando == u"anular") return ComandoAnular(p.numeroAnular, p.si);
    return ComandoResumen();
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
    Pedido p;
    if (auto salida = leerArgumentos(args, p)) return *salida;
    if (p.comando == u"traducir") return traducir(p);
    if (auto salida = revisarPedido(p)) return *salida;
    return ejecutar(p);
}
