#include "ComandosBase.h"

#include "CreadorBase.h"
#include "DB_Dll.h"
#include "OracleDicc.h"
#include "ParametrosInicio.h"
#include "Recordset.h"
#include "TraductorPostgres.h"
#include "TraductorSqlite.h"

#include <QTextStream>

namespace {
QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}
QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}
const QString kDemo = QStringLiteral("@Server=sqlite:; @DbName=chequeras_demo.sqlite;");
} // namespace

QString ParametrosDeConexion(const QString& opcion) {
    if (!opcion.isEmpty()) return opcion;
    const QString entorno = qEnvironmentVariable("CHEQUERAS_CONEXION");
    return entorno.isEmpty() ? kDemo : entorno;
}

bool Conectar(const QString& parametros, bool crearArchivo) {
    const ParametrosInicio p = ParametrosInicio::Leer(parametros);
    DB_Dll& c = ConexionPrincipal();
    c.gServidor = p.Servidor;
    c.gDBName = p.BaseDatos;
    c.gUsuario = p.Usuario;
    c.gUserPassWord = p.Password;
    const Motor m = MotorDeServidor(p.Servidor);
    if (p.Servidor.isEmpty() || (m != Motor::SQLite && p.Usuario.isEmpty())) {
        err() << "Faltan el servidor o el usuario de la conexión." << Qt::endl;
        return false;
    }
    if (m == Motor::SQLite && p.BaseDatos.isEmpty()) {
        err() << "Falta el archivo de la base de datos (@DbName)." << Qt::endl;
        return false;
    }
    c.PermitirCrearArchivo = crearArchivo;
    c.OpenServerADODB(false, 3, QString(), true, false);
    if (!c.gOpenFlag) {
        err() << "No se pudo conectar con la base de datos";
        if (!c.Errors().isEmpty()) err() << ": " << c.Errors().front().Description;
        err() << Qt::endl;
        return false;
    }
    return true;
}

int ComandoResumen() {
    DB_Dll& c = ConexionPrincipal();
    if (CreadorBase::VersionEsquema(c) == 0) {
        err() << "La base de datos no tiene el esquema del sistema; créelo con: chequeras crear-base --demo"
              << Qt::endl;
        return Salida::Rehusado;
    }
    struct Cuenta {
        const char* titulo;
        const char* sentencia;
    };
    static const Cuenta cuentas[] = {
        {"Cuentas", "SELECT COUNT(*) AS n FROM MA_CUENTAS"},
        {"Clientes", "SELECT COUNT(*) AS n FROM VT_CLIENTES"},
        {"Talonarios", "SELECT COUNT(*) AS n FROM V_TA_CPTE"},
        {"Ejercicios", "SELECT COUNT(*) AS n FROM MV_EJERCICIOS"},
        {"Chequeras", "SELECT COUNT(*) AS n FROM V_MV_ZEDRA"},
    };
    out() << "Base de datos: " << c.gDBName << Qt::endl;
    for (const Cuenta& k : cuentas) {
        Recordset rs;
        QString s = QString::fromLatin1(k.sentencia);
        c.AbrirRecordset(s, rs);
        out() << k.titulo << ": "
              << (rs.State() == Recordset::adStateOpen && !rs.Eof() ? rs.Texto(QStringLiteral("n"))
                                                                    : QStringLiteral("?"))
              << Qt::endl;
        c.CierraRecordset(rs);
    }
    return Salida::Hecho;
}

int ComandoCrearBase(bool demo) {
    try {
        CreadorBase::Crear(ConexionPrincipal(), demo);
    } catch (const ErrorVB& e) {
        err() << e.Description << Qt::endl;
        return Salida::Rehusado;
    }
    out() << (demo ? "Base de datos creada con los datos de demostración." : "Base de datos creada.")
          << Qt::endl;
    return Salida::Hecho;
}

int ComandoTraducir(const QString& motor, const QString& sentencia) {
    try {
        QString r;
        if (motor == u"sqlite")
            r = TraductorSqlite().Traducir(sentencia);
        else if (motor == u"postgresql")
            r = TraductorPostgres().Traducir(sentencia);
        else if (motor == u"oracle")
            r = OracleDicc(sentencia);
        else {
            err() << "Motor desconocido: " << motor << " (sqlite, postgresql u oracle)" << Qt::endl;
            return Salida::Uso;
        }
        out() << r << Qt::endl;
        return Salida::Hecho;
    } catch (const ErrorVB& e) {
        err() << e.Description << Qt::endl;
        return Salida::Rehusado;
    }
}
