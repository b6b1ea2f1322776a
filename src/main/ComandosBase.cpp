/*
 * Shared plumbing for the subcommands. It provides one stream each on stdout and stderr, picks the
 * connection string, and opens either the bare main connection (Conectar) or a full session
 * (IniciarSesionConsola). It also makes an Abort answer end the process. IniciarSesionConsola
 * connects once just to read the schema version and then closes. Only after that does it run
 * IniciarSesion, with sinConexion set as the termination handler, so a session that fails to open
 * ends the process with Salida::SinConexion.
 */
#include "ComandosBase.h"

#include "ActualizacionesEsquema.h"
#include "Consola.h"
#include "CreadorBase.h"
#include "DB_Dll.h"
#include "EditorChequera.h"
#include "InformeError.h"
#include "IniciarSesion.h"
#include "Moneda.h"
#include "OperadorConsola.h"
#include "OracleDicc.h"
#include "ParametrosInicio.h"
#include "Recordset.h"
#include "ScriptTransaccional.h"
#include "Sesion.h"
#include "TraductorPostgres.h"
#include "TraductorSqlite.h"
#include "UtilGeneral.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTextStream>
#include <QThread>
#include <cstdlib>
#include <unistd.h>

QTextStream& SalidaErrores() {
    // A function-local static is built on first use and then shared by every caller, so all writes
    // to one stream go through the same buffer and keep their order.
    static QTextStream s(stderr);
    return s;
}

QTextStream& SalidaEstandar() {
    static QTextStream s(stdout);
    return s;
}

namespace {
// the demo's administrator; its password comes from @Password= or the terminal
const QString kDemo = QStringLiteral("@Server=sqlite:; @DbName=chequeras_demo.sqlite; @Usuario=ADMIN;");
} // namespace

QString ParametrosDeConexion(const QString& opcion) {
    // The explicit option comes first, then the environment variable, then the demo string; an
    // environment variable set to empty counts as unset.
    if (!opcion.isEmpty()) return opcion;
    const QString entorno = qEnvironmentVariable("CHEQUERAS_CONEXION");
    return entorno.isEmpty() ? kDemo : entorno;
}

namespace {

// What the access window would ask for; false (with the reason) when something is missing.
// A new embedded database has no users yet: creating one needs no user.
bool parametrosCompletos(const ParametrosInicio& p, bool crearArchivo) {
    const bool archivo = CrearMotor(p.Servidor)->EsArchivo();
    // A new file on an embedded engine (crearArchivo with an engine whose EsArchivo is true)
    // passes without a user; every other case needs both a server and a user.
    if (p.Servidor.isEmpty() || (p.Usuario.isEmpty() && !(crearArchivo && archivo))) {
        SalidaErrores() << "Faltan el servidor o el usuario de la conexión." << Qt::endl;
        return false;
    }
    if (archivo && p.BaseDatos.isEmpty()) {
        SalidaErrores() << "Falta el archivo de la base de datos (@DbName)." << Qt::endl;
        return false;
    }
    // ProblemaCaja returns empty text when the Caja value is acceptable; any other text is the
    // reason for refusing it.
    if (const QString problema = ParametrosInicio::ProblemaCaja(p.Caja); !problema.isEmpty()) {
        SalidaErrores() << problema << Qt::endl;
        return false;
    }
    return true;
}

void sinConexion(int codigo) {
    // The code argument is ignored: this handler always writes the reason and ends the process
    // with Salida::SinConexion through std::exit.
    Q_UNUSED(codigo);
    DB_Dll& c = ConexionPrincipal();
    SalidaErrores() << "No se pudo conectar con la base de datos";
    if (!c.Errors().isEmpty()) SalidaErrores() << ": " << c.Errors().front().Description;
    SalidaErrores() << Qt::endl;
    std::exit(Salida::SinConexion);
}

} // namespace

int IniciarSesionConsola(const QString& parametros) {
    // a database without the schema gets one clear message instead of the start-up's reports
    if (!Conectar(parametros, false)) return Salida::SinConexion;
    DB_Dll& c = ConexionPrincipal();
    const int version = CreadorBase::VersionEsquema(c);
    // The connection is closed and its flag cleared so that IniciarSesion opens it from scratch,
    // and the gOpenFlag check after that call reflects only IniciarSesion's own attempt.
    c.Cerrar();
    c.gOpenFlag = false;
    // A version of 0 is treated as a database with no schema at all.
    if (version == 0) {
        SalidaErrores()
            << "La base de datos no tiene el esquema del sistema; créelo con: chequeras crear-base --demo"
            << Qt::endl;
        return Salida::Rehusado;
    }
    if (const QString aviso = ActualizacionesEsquema::AvisoDeVersion(version); !aviso.isEmpty()) {
        SalidaErrores() << aviso << Qt::endl;
        return Salida::Rehusado;
    }
    // The exiting handler is set only after the schema checks, so the failures above still return
    // an exit code instead of ending the process.
    FijarTerminacion(sinConexion);
    QString cadena;
    IniciarSesion(false, parametros, cadena, 3);
    // If IniciarSesion returns without opening the connection, sinConexion ends the process, so
    // Salida::Hecho is returned only when the connection is open.
    if (!c.gOpenFlag) sinConexion(Salida::SinConexion);
    return Salida::Hecho;
}

bool Conectar(const QString& parametros, bool crearArchivo) {
    const ParametrosInicio p = ParametrosInicio::Leer(parametros);
    DB_Dll& c = ConexionPrincipal();
    // The parameters are stored on the connection before the completeness check, so the connection
    // holds them even when the check refuses the line.
    c.gServidor = p.Servidor;
    c.gDBName = p.BaseDatos;
    c.gUsuario = p.Usuario;
    c.gUserPassWord = p.Password;
    if (!parametrosCompletos(p, crearArchivo)) return false;
    // The password is asked for only on an engine with its own login, when none was given and no
    // new file is being created; with no terminal to ask from, the connection is refused.
    if (CrearMotor(p.Servidor)->IngresoConClavePropia() && p.Password.isEmpty() && !crearArchivo) {
        ParametrosConexion pedidos{p.Servidor, p.BaseDatos, p.Usuario, QString(), 3};
        if (!OperadorActual().PedirParametrosConexion(pedidos)) {
            SalidaErrores() << "Falta la contraseña de " << p.Usuario
                            << " (@Password=) y no hay terminal para pedirla." << Qt::endl;
            return false;
        }
        c.gUserPassWord = pedidos.Password;
    }
    c.PermitirCrearArchivo = crearArchivo;
    c.OpenServerADODB(false, 3, QString(), true, false);
    if (!c.gOpenFlag) {
        SalidaErrores() << "No se pudo conectar con la base de datos";
        if (!c.Errors().isEmpty()) SalidaErrores() << ": " << c.Errors().front().Description;
        SalidaErrores() << Qt::endl;
        return false;
    }
    return true;
}

void AbandonarAnteFallos() {
    // Only a console operator is changed; with any other operator, failures keep being handled as
    // before.
    auto* consola = dynamic_cast<OperadorConsola*>(&OperadorActual());
    if (!consola) return;
    consola->respuestaError = Msg::Abort;
    consola->abandonar = [] {
        SalidaErrores() << "Se abandonó la operación por el error anterior." << Qt::endl;
        // what was not confirmed is rolled back as the connection closes
        CerrarConexiones();
        std::exit(Salida::Rehusado);
    };
    InformeError::FijarTrasInforme([consola] { consola->TrasInforme(); });
}
