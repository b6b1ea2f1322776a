#include "ComandosBase.h"
#include "Sesion.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

const char* kUso =
    "Uso: chequeras [--conexion \"@Server=...; @DbName=...; @Usuario=...; @Password=...;\"] [COMANDO]\n"
    "  (sin comando)                 resumen de la base de datos\n"
    "  crear-base [--demo]           crea el esquema (y los datos de demostración)\n"
    "  listar [--anuladas]           lista las chequeras (con --anuladas también las anuladas),\n"
    "                                una línea por chequera con sus columnas separadas por tabuladores\n"
    "  traducir --motor sqlite|postgresql|oracle \"SENTENCIA\"\n"
    "La conexión se toma de --conexion, de CHEQUERAS_CONEXION o, si no, de la base de demostración.\n";

int uso() {
    QTextStream(stderr) << kUso;
    return Salida::Uso;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("chequeras"));
    SesionActual().NombreEjecutable = QStringLiteral("V_MV_ZEDRA");

    QStringList args = app.arguments().mid(1);
    QString conexion, motor, comando;
    bool demo = false, anuladas = false;
    QStringList resto;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--conexion" || a == u"--motor") {
            if (i + 1 >= args.size()) return uso();
            (a == u"--conexion" ? conexion : motor) = args[++i];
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
    if (!comando.isEmpty() && comando != u"crear-base" && comando != u"resumen" && comando != u"listar")
        return uso();
    if (!resto.isEmpty() || (demo && comando != u"crear-base") || (anuladas && comando != u"listar"))
        return uso();
    if (comando == u"crear-base") {
        // an empty database has no settings or access log yet: the connection alone
        if (!Conectar(ParametrosDeConexion(conexion), true)) return Salida::SinConexion;
        return ComandoCrearBase(demo);
    }
    if (const int inicio = IniciarSesionConsola(ParametrosDeConexion(conexion)); inicio != Salida::Hecho)
        return inicio;
    if (comando == u"listar") return ComandoListar(anuladas);
    return ComandoResumen();
}
