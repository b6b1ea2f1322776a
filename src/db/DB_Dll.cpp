#include "DB_Dll.h"

#include "Operador.h"
#include "Sesion.h"
#include "UtilGeneral.h"

// The open sequence lives here: it asks the operator and, last, reads the users table, so
// it needs the connection and its reads together.

DB_Dll::DB_Dll() = default;

DB_Dll::~DB_Dll() = default;

void CerrarConexiones() {
    ConexionPrincipal().Cerrar();
    ConexionEstadisticas().Cerrar();
}

void DB_Dll::OpenServerADODB(bool PideParametrosSQL, int lCursor, const QString& ConnString, bool ValidaAdmin,
                             bool MuestraError) {
    Q_UNUSED(lCursor); // every cursor of this program is a client-side one
    bool cerradoPor3705 = false;
    int paso = 1;
    for (;;) {
        try {
            if (paso == 1) {
                gOpenFlag = true;
                if (gProveedor.isEmpty()) gProveedor = QStringLiteral("SQLOLEDB");
                paso = 2;
            }
            if (paso == 2) {
                gConnString = ConnString.trimmed().isEmpty() ? ArmarCadenaConexion() : ConnString;
                paso = 3;
            }
            if (paso == 3) {
                if (PideParametrosSQL) {
                    if (!pedirParametros()) return;
                    gConnString = ArmarCadenaConexion();
                }
                paso = 4;
            }
            if (paso == 4) {
                conexion_.abrirConexion();
                paso = 5;
            }
            validarAdministrador(ValidaAdmin, MuestraError);
            return;
        } catch (const ErrorVB& e) {
            if (e.Number == NumerosError::ObjetoAbierto && !cerradoPor3705) {
                cerradoPor3705 = true;
                Cerrar();
                continue;
            }
            if (!reintentarApertura(e, MuestraError, paso)) return;
        }
    }
}

// The access window's parameters replace the connection's; false (and no connection) when cancelled.
bool DB_Dll::pedirParametros() {
    ParametrosConexion par{gServidor, gDBName, gUsuario, gUserPassWord, 0};
    par.Plataforma = 0;
    if (!OperadorActual().PedirParametrosConexion(par)) {
        gOpenFlag = false;
        return false;
    }
    gDBName = par.BaseDatos;
    gServidor = par.Servidor;
    gUsuario = par.Usuario;
    gUserPassWord = par.Password;
    if (par.Plataforma == 1) {
        gProveedor = QStringLiteral("OraOLEDB.Oracle.1");
        if (!gServidor.contains(u'#')) gServidor += u'#';
    } else {
        gProveedor = pSQLOLEDB();
    }
    return true;
}

// The last step of the open: whether the user administers the program.
void DB_Dll::validarAdministrador(bool ValidaAdmin, bool MuestraError) {
    if (!ValidaAdmin) {
        gEsAdmin = true;
        return;
    }
    if (!gDBName.trimmed().isEmpty() && ConexionPrincipal().ExisteTablaDB(QStringLiteral("TA_USUARIOS"))) {
        if (!MuestraError) {
            gEsAdmin = true;
        } else {
            const QString v =
                DatosTabla(QStringLiteral("ta_usuarios"), gUsuario, QStringLiteral("Administrador"),
                           QStringLiteral("nombre"), 8, QString(), true);
            gEsAdmin = UtilGeneral::ADoble(v) == 1.0;
        }
    }
}

// A failed open: the operator may correct the parameters and try the failed step again
// (true), or the open ends here (false).
bool DB_Dll::reintentarApertura(const ErrorVB& e, bool MuestraError, int paso) {
    if (!MuestraError) {
        gOpenFlag = false;
        return false;
    }
    if (!conexion_.errores_.isEmpty()) {
        const Msg::Respuesta r =
            OperadorActual().Mensaje(textoFalloApertura(), Msg::YesNo | Msg::Critical,
                                     QStringLiteral(" Error de Conexion a Base de Datos"));
        if (r == Msg::Yes) {
            conexion_.errores_.clear();
            if (!pedirParametros()) return false;
            gConnString = ArmarCadenaConexion();
            return true;
        }
        gOpenFlag = false;
        return false;
    }
    OperadorActual().Mensaje(e.Description, Msg::OkOnly, QString());
    // a failure before the connection opened (no database file named, no driver installed)
    // leaves no connection: going on would run the session on nothing
    if (paso <= 4) gOpenFlag = false;
    return false;
}

QString DB_Dll::textoFalloApertura() const {
    const ErrorAdo& x = conexion_.errores_.front();
    const QString cr = QStringLiteral("\r"), crlf = QStringLiteral("\r\n");
    return QStringLiteral(" Estado de Sql: ") + x.SQLState + cr + QStringLiteral("Numero de Error: ") +
           QString::number(x.Number) + cr + QStringLiteral("Descripcion: ") + x.Description + cr +
           QStringLiteral("Codigo Nativo: ") + QString::number(x.NativeError) + cr + crlf +
           QStringLiteral("Nombre de Proceso: ") + SesionActual().NombreEjecutable + cr + crlf + crlf +
           QStringLiteral("1. Verifique el Usuario, contraseña y base de datos") + crlf +
           QStringLiteral("2. Verifique el nombre del servidor, quizas necesite agregarle el nombre de la "
                          "instancia, por ejemplo : ") +
           ConexionPrincipal().gServidor + QStringLiteral("\\QUORIX") + crlf +
           QStringLiteral("3. Verifique si el inicio de sesion para el usuario ") +
           ConexionPrincipal().gUsuario + QStringLiteral(" existe") + crlf + crlf + crlf +
           QStringLiteral(" - Desea Intentarlo Nuevamente??? ");
}

DB_Dll& ConexionPrincipal() {
    static DB_Dll* c = new DB_Dll; // lives for the whole process
    return *c;
}

DB_Dll& ConexionEstadisticas() {
    static DB_Dll* c = new DB_Dll;
    return *c;
}
