#include "DB_Dll.h"

#include "EjecutorPasos.h"
#include "InformeError.h"
#include "Operador.h"
#include "Sesion.h"
#include "UtilGeneral.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdlib>

namespace {

QAtomicInt gContador;

// KEY=value; pairs of a connection text; keys trimmed and compared without case. A value
// in double or single quotes runs to its closing quote (a doubled quote is one quote), so it
// may hold ";" and "=".
QHash<QString, QString> pares(const QString& cadena) {
    QHash<QString, QString> r;
    const qsizetype n = cadena.size();
    for (qsizetype i = 0; i < n;) {
        const qsizetype igual = cadena.indexOf(u'=', i);
        const qsizetype puntoYComa = cadena.indexOf(u';', i);
        if (igual < 0) break;
        if (puntoYComa >= 0 && puntoYComa < igual) { // an item without "="
            i = puntoYComa + 1;
            continue;
        }
        const QString clave = cadena.mid(i, igual - i).trimmed().toUpper();
        qsizetype j = igual + 1;
        while (j < n && cadena[j] == u' ')
            ++j;
        QString valor;
        if (j < n && (cadena[j] == u'"' || cadena[j] == u'\'')) {
            const QChar comilla = cadena[j++];
            for (; j < n; ++j) {
                if (cadena[j] == comilla) {
                    if (j + 1 < n && cadena[j + 1] == comilla) {
                        valor += comilla;
                        ++j;
                        continue;
                    }
                    ++j;
                    break;
                }
                valor += cadena[j];
            }
            const qsizetype fin = cadena.indexOf(u';', j);
            i = fin < 0 ? n : fin + 1;
        } else {
            const qsizetype fin = cadena.indexOf(u';', j);
            valor = cadena.mid(j, (fin < 0 ? n : fin) - j).trimmed();
            i = fin < 0 ? n : fin + 1;
        }
        if (!r.contains(clave)) r.insert(clave, valor);
    }
    return r;
}

// An ODBC attribute value: braced, with "}" doubled, when it holds a character the driver
// reads as syntax, so a password or a database name cannot add attributes.
QString valorOdbc(const QString& v) {
    const bool especial =
        v.contains(u';') || v.contains(u'{') || v.contains(u'}') || v.contains(u'=') || v != v.trimmed();
    if (!especial) return v;
    return u'{' + QString(v).replace(QStringLiteral("}"), QStringLiteral("}}")) + u'}';
}

} // namespace

// Until a connection text names one, the connection is SQL Server's, as the suite's default.
DB_Dll::DB_Dll()
    : nombreConexion_(QStringLiteral("DB_Dll_%1").arg(gContador.fetchAndAddRelaxed(1))),
      motor_(CrearMotorDeProveedor(QString())) {}

DB_Dll::~DB_Dll() {
    if (db_.isValid()) {
        Cerrar();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(nombreConexion_);
    }
}

QString DB_Dll::ValorConexion(const QString& valor) {
    const bool especial =
        valor.contains(u';') || valor.contains(u'"') || valor.contains(u'\'') || valor != valor.trimmed();
    if (!especial) return valor;
    return u'"' + QString(valor).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

QString DB_Dll::ArmarCadenaConexion() const {
    return CrearMotor(gServidor)->CadenaConexion(parametros_);
}

QString DB_Dll::CadenaOdbc(const QString& conexion) {
    const auto p = pares(conexion);
    if (p.value(QStringLiteral("PROVIDER")).contains(QLatin1String("oracle"), Qt::CaseInsensitive))
        return QStringLiteral("DRIVER={Oracle};DBQ=%1;UID=%2;PWD=%3;")
            .arg(valorOdbc(p.value(QStringLiteral("DATA SOURCE"))),
                 valorOdbc(p.value(QStringLiteral("USER ID"))),
                 valorOdbc(p.value(QStringLiteral("PASSWORD"))));
    // "host\instance" or "host,port" as the suite writes server names
    QString servidor = p.value(QStringLiteral("SERVER")), puerto = QStringLiteral("1433"), instancia;
    if (servidor.contains(u',')) {
        puerto = servidor.section(u',', 1).trimmed();
        servidor = servidor.section(u',', 0, 0).trimmed();
    }
    if (servidor.contains(u'\\')) {
        instancia = servidor.section(u'\\', 1);
        servidor = servidor.section(u'\\', 0, 0);
    }
    QString odbc =
        QStringLiteral("DRIVER={FreeTDS};SERVER=%1;DATABASE=%2;UID=%3;PWD=%4;TDS_Version=7.4;"
                       "ClientCharset=UTF-8;")
            .arg(valorOdbc(servidor), valorOdbc(p.value(QStringLiteral("DATABASE"))),
                 valorOdbc(p.value(QStringLiteral("UID"))), valorOdbc(p.value(QStringLiteral("PWD"))));
    odbc += instancia.isEmpty() ? QStringLiteral("PORT=%1;").arg(valorOdbc(puerto))
                                : QStringLiteral("INSTANCE=%1;").arg(valorOdbc(instancia));
    return odbc;
}

void DB_Dll::Cerrar() {
    if (db_.isValid() && db_.isOpen()) {
        QSqlQuery q(db_);
        // what was not confirmed is not kept, whoever closes
        if (enTransaccion_) db_.rollback();
        for (const QString& s : motor_->SentenciasCierre())
            q.exec(s);
        q.finish();
        q = QSqlQuery();
        db_.close();
    }
    enTransaccion_ = false;
}

void CerrarConexiones() {
    ConexionPrincipal().Cerrar();
    ConexionEstadisticas().Cerrar();
}

// Opens the Qt connection the connection text describes.
void DB_Dll::abrirConexion() {
    if (db_.isValid() && db_.isOpen())
        throw ErrorVB(NumerosError::ObjetoAbierto,
                      QStringLiteral("Operation is not allowed when the object is open."),
                      QStringLiteral("ADODB.Connection"));
    const auto p = pares(gConnString);
    motor_ = CrearMotorDeProveedor(p.value(QStringLiteral("PROVIDER")));
    const QString driver = motor_->Controlador();
    if (db_.isValid() && db_.driverName() != driver) {
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(nombreConexion_);
    }
    if (!db_.isValid()) db_ = QSqlDatabase::addDatabase(driver, nombreConexion_);
    // the session's connections live for the whole process: they are closed (and the embedded
    // database folded into its file) on every way out while the drivers are still loaded: as the
    // application object goes, or at exit() when it never went
    static const bool alSalir = [] {
        qAddPostRoutine(CerrarConexiones);
        return std::atexit([] {
                   if (QCoreApplication::instance()) CerrarConexiones();
               }) == 0;
    }();
    Q_UNUSED(alSalir);
    if (!db_.isValid())
        throw ErrorVB(NumerosError::E_FAIL,
                      QStringLiteral("No está instalado el controlador de base de datos %1").arg(driver),
                      QStringLiteral("DB_Dll"));
    errores_.clear();
    plantillas_.clear();
    motor_->Configurar(db_, p, gConnString, CommandTimeout, PermitirCrearArchivo, errores_);
    if (!db_.open()) {
        ErrorAdo e = motor_->Error(db_.lastError());
        e.Number = NumerosError::E_FAIL;
        if (e.SQLState.isEmpty()) e.SQLState = QStringLiteral("08001");
        errores_.push_back(e);
        throw ErrorVB(e.Number, e.Description, QStringLiteral("DB_Dll"), e.NativeError, e.SQLState);
    }
    enTransaccion_ = false;
    prepararSesion();
    motor_->VerificarIngreso(db_, gUsuario, gUserPassWord, PermitirCrearArchivo, errores_);
}

// What every new session of the program needs before its first statement.
void DB_Dll::prepararSesion() {
    QSqlQuery q(db_);
    for (const QString& s : motor_->SentenciasSesion())
        q.exec(s);
    tiempoAplicado_ = -1;
    aplicarTiempoEspera();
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
                abrirConexion();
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
    if (!errores_.isEmpty()) {
        const int r = OperadorActual().Mensaje(textoFalloApertura(), Msg::YesNo | Msg::Critical,
                                               QStringLiteral(" Error de Conexion a Base de Datos"));
        if (r == Msg::Yes) {
            errores_.clear();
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
    const ErrorAdo& x = errores_.front();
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

void DB_Dll::ReintentaConectar() {
    // the short time-out is for getting the connection back; the session's own one returns with it,
    // or every statement after a reconnection (a large save among them) would be cut at 5 seconds
    const int tiempoSesion = CommandTimeout;
    EjecutorPasos::Ejecutar(
        {
            [this] {
                gOpenFlag = false;
                CommandTimeout = 5;
            },
            [this] {
                if (!db_.isValid() || !db_.isOpen())
                    throw ErrorVB(NumerosError::ObjetoCerrado,
                                  QStringLiteral("Operation is not allowed when the object is closed."),
                                  QStringLiteral("ADODB.Connection"));
                Cerrar();
            },
            [this] {
                // the session's user and password, as the suite's reconnection passes them
                const QString usuario = ConexionPrincipal().gUsuario,
                              clave = ConexionPrincipal().gUserPassWord;
                if (db_.isValid() && !motor_->EsArchivo() && !usuario.isEmpty()) {
                    db_.setUserName(usuario);
                    db_.setPassword(clave);
                }
                if (!db_.isValid()) {
                    abrirConexion();
                } else if (!db_.open()) {
                    ErrorAdo e = motor_->Error(db_.lastError());
                    e.Number = NumerosError::E_FAIL;
                    errores_.push_back(e);
                    throw ErrorVB(e.Number, e.Description, QStringLiteral("DB_Dll"), e.NativeError,
                                  e.SQLState);
                } else {
                    enTransaccion_ = false;
                    prepararSesion();
                }
            },
            [this, tiempoSesion] {
                CommandTimeout = tiempoSesion;
                gOpenFlag = true;
            },
        },
        [this](const ErrorVB& e) {
            if (e.Number == NumerosError::ObjetoCerrado) return Msg::Ignore;
            if (e.Number == NumerosError::E_FAIL) return Msg::Abort;
            return TratamientoErrores(e, InformeError::BotonesPorDefecto, QStringLiteral("AbrirRecordset"));
        });
}

int DB_Dll::TratamientoErrores(const ErrorVB& CodErr, int Botones, const QString& Rutina) {
    QString ruta = gLogErr_;
    if (ruta.isEmpty()) {
        QString carpeta =
            QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
        ruta = UtilGeneral::CarpetaConBarra(carpeta) + QStringLiteral("VLERR.LOG");
    }
    return InformeError::Informar(CodErr, Botones, Rutina,
                                  {ruta, QStringLiteral(" Aviso al operador!!! - 5 "), false});
}

DB_Dll& ConexionPrincipal() {
    static DB_Dll* c = new DB_Dll; // lives for the whole process
    return *c;
}

DB_Dll& ConexionEstadisticas() {
    static DB_Dll* c = new DB_Dll;
    return *c;
}
