#include "Ejecutor.h"

#include "AyudaComandos.h"
#include "ComandosBase.h"
#include "ListaComandos.h"
#include "Sesion.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSet>
#include <QTextStream>
#include <algorithm>

namespace {

using Comandos = std::vector<std::unique_ptr<Comando>>;

// The name an option word gives ("--total=5" and "-total" name "total").
QString nombreOpcion(const QString& palabra) {
    return palabra.mid(palabra.startsWith(u"--") ? 2 : 1).section(u'=', 0, 0);
}

bool esOpcion(const QString& palabra) {
    return palabra.size() > 1 && palabra.startsWith(u'-');
}

// The names of every option that takes a value, whichever command it belongs to.
QSet<QString> opcionesConValor(const Comandos& comandos) {
    QSet<QString> nombres;
    auto agregar = [&](const QList<QCommandLineOption>& opciones) {
        for (const QCommandLineOption& o : opciones)
            if (!o.valueName().isEmpty())
                for (const QString& n : o.names())
                    nombres.insert(n);
    };
    agregar(OpcionesGenerales());
    for (const auto& c : comandos)
        agregar(c->opciones());
    return nombres;
}

// Where the command's name is: the first word that is neither an option nor an option's value; -1: none.
qsizetype palabraDelComando(const QStringList& args, const QSet<QString>& conValor) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--") return i + 1 < args.size() ? i + 1 : -1;
        if (!esOpcion(a)) return i;
        if (!a.contains(u'=') && conValor.contains(nombreOpcion(a))) ++i;
    }
    return -1;
}

Comando* buscar(const Comandos& comandos, const QString& nombre) {
    for (const auto& c : comandos)
        if (c->nombre() == nombre) return c.get();
    return nullptr;
}

// The commands that take an option this one does not: "--demo va con crear-base".
QString otrosDuenos(const Comandos& comandos, const QString& nombre) {
    QStringList duenos;
    for (const auto& c : comandos)
        for (const QCommandLineOption& o : c->opciones())
            if (o.names().contains(nombre)) duenos << c->nombre();
    if (duenos.isEmpty()) return {};
    const QString ultimo = duenos.takeLast();
    return duenos.isEmpty() ? ultimo : duenos.join(QStringLiteral(", ")) + QStringLiteral(" o ") + ultimo;
}

// What the parser refused, in the command line's own words: the first option it does not take,
// a value missing or one given to an option that takes none.
QString problemaDeOpciones(const QStringList& args, const QList<QCommandLineOption>& validas,
                           const Comandos& comandos) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--") break;
        if (!esOpcion(a)) continue;
        const QString nombre = nombreOpcion(a);
        const QString escrita = a.section(u'=', 0, 0);
        const auto o = std::find_if(validas.begin(), validas.end(),
                                    [&](const QCommandLineOption& v) { return v.names().contains(nombre); });
        if (o == validas.end()) {
            const QString duenos = otrosDuenos(comandos, nombre);
            return duenos.isEmpty() ? QStringLiteral("opción desconocida: ") + escrita
                                    : escrita + QStringLiteral(" va con ") + duenos;
        }
        if (o->valueName().isEmpty() && a.contains(u'=')) return escrita + QStringLiteral(" no lleva valor");
        if (!o->valueName().isEmpty() && !a.contains(u'=')) {
            if (i + 1 >= args.size()) return QStringLiteral("falta el valor de ") + escrita;
            ++i;
        }
    }
    return {};
}

// Opens what the command needs; Salida::Hecho when it is open.
int abrir(Apertura apertura, const QString& conexion) {
    const QString parametros = ParametrosDeConexion(conexion);
    switch (apertura) {
    case Apertura::Ninguna:
        return Salida::Hecho;
    case Apertura::Conexion:
    case Apertura::ConexionNueva:
        return Conectar(parametros, apertura == Apertura::ConexionNueva) ? Salida::Hecho
                                                                         : Salida::SinConexion;
    case Apertura::Sesion:
        return IniciarSesionConsola(parametros);
    }
    return Salida::Hecho;
}

int correr(Comando& comando, const QStringList& args, const Comandos& comandos) {
    QCommandLineParser linea;
    linea.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QList<QCommandLineOption> opciones = OpcionesGenerales() + comando.opciones();
    linea.addOptions(opciones);
    // the parser skips its first word as the program's name
    if (!linea.parse(QStringList{QStringLiteral("chequeras")} + args)) {
        QString problema = problemaDeOpciones(args, opciones, comandos);
        return UsoIncorrecto(comando, problema.isEmpty() ? linea.errorText() : problema);
    }
    if (linea.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << AyudaDelComando(comando);
        return Salida::Hecho;
    }
    if (linea.isSet(QStringLiteral("version"))) {
        QTextStream(stdout) << TextoVersion();
        return Salida::Hecho;
    }
    if (const std::optional<int> salida = comando.revisar(linea)) return *salida;
    if (const int abierto = abrir(comando.apertura(), linea.value(QStringLiteral("conexion")));
        abierto != Salida::Hecho)
        return abierto;
    return comando.ejecutar(linea);
}

// Drawing reports needs fonts, which a GUI application brings; no display is needed for a file.
std::unique_ptr<QCoreApplication> crearAplicacion(bool gui, int& argc, char** argv) {
    std::unique_ptr<QCoreApplication> app;
    if (gui) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("chequeras"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CHEQUERAS_VERSION));
    SesionActual().NombreEjecutable = QStringLiteral("V_MV_ZEDRA");
    return app;
}

} // namespace

int EjecutarLinea(int& argc, char** argv) {
    const Comandos comandos = CrearComandos();
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const qsizetype k = palabraDelComando(args, opcionesConValor(comandos));
    Comando* comando = buscar(comandos, k < 0 ? QStringLiteral("resumen") : args[k]);
    const auto app = crearAplicacion(comando && comando->necesitaGui(), argc, argv);
    if (!comando) {
        QTextStream(stderr) << "comando desconocido: " << args[k] << '\n' << LineaDeUso(nullptr) << '\n';
        return Salida::Uso;
    }
    // without a command word, --help is the program's
    if (k < 0 && (args.contains(u"--help") || args.contains(u"-h") || args.contains(u"--ayuda"))) {
        QTextStream(stdout) << AyudaGeneral(comandos);
        return Salida::Hecho;
    }
    if (k >= 0) args.removeAt(k);
    return correr(*comando, args, comandos);
}
