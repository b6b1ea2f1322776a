#include "DB_Dll.h"

#include "ClaveUsuario.h"
#include "EjecutorPasos.h"
#include "ErroresMotor.h"
#include "InformeError.h"
#include "Operador.h"
#include "Sesion.h"
#include "UtilGeneral.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUrl>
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

QString carpetaDatos() {
    QString d = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (d.isEmpty()) d = QDir::homePath() + QStringLiteral("/.local/share");
    return d + QStringLiteral("/chequeras");
}

} // namespace

Motor MotorDeServidor(const QString& servidor) {
    const QString s = servidor.trimmed();
    if (s.contains(u'#')) return Motor::Oracle;
    if (s.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)) return Motor::PostgreSQL;
    if (s.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive)) return Motor::SQLite;
    return Motor::SqlServer;
}

QString RutaSqlite(const QString& archivo) {
    if (archivo.isEmpty() || QDir::isAbsolutePath(archivo) || archivo == u":memory:") return archivo;
    return carpetaDatos() + u'/' + archivo;
}

DB_Dll::DB_Dll() : nombreConexion_(QStringLiteral("DB_Dll_%1").arg(gContador.fetchAndAddRelaxed(1))) {}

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
    const auto v = &DB_Dll::ValorConexion;
    switch (MotorDeServidor(gServidor)) {
    case Motor::Oracle:
        return QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") + v(gDBName) +
               QStringLiteral(";User Id=") + v(gUsuario) + QStringLiteral(";Password=") + v(gUserPassWord) +
               QStringLiteral(";");
    case Motor::PostgreSQL: {
        const QUrl url(gServidor.trimmed());
        return QStringLiteral("PROVIDER=PostgreSQL;Server=") + v(url.host()) + QStringLiteral(";Port=") +
               QString::number(url.port(5432)) + QStringLiteral(";Database=") + v(gDBName) +
               QStringLiteral(";UId=") + v(gUsuario) + QStringLiteral(";Pwd=") + v(gUserPassWord) +
               QStringLiteral(";") + gExtended;
    }
    case Motor::SQLite:
        return QStringLiteral("PROVIDER=SQLite;Data Source=") + v(RutaSqlite(gDBName)) + QStringLiteral(";") +
               gExtended;
    case Motor::SqlServer:
        break;
    }
    return QStringLiteral("PROVIDER=") + pSQLOLEDB() + QStringLiteral(";") + QStringLiteral("Server=") +
           v(gServidor) + QStringLiteral(";") + QStringLiteral("Database =") + v(gDBName) +
           QStringLiteral(";") + QStringLiteral("UId=") + v(gUsuario) + QStringLiteral(";") +
           QStringLiteral("Pwd=") + v(gUserPassWord) + QStringLiteral(";") + gExtended;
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
        if (motor_ == Motor::SQLite) {
            // the database is one file a user can copy: the write-ahead file is folded into it and
            // emptied; a workstation still reading only shortens the wait, its own close folds the rest
            q.exec(QStringLiteral("PRAGMA busy_timeout = 2000"));
            q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        }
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
    const QString proveedor = p.value(QStringLiteral("PROVIDER"));
    QString driver;
    if (proveedor.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0) {
        motor_ = Motor::PostgreSQL;
        driver = QStringLiteral("QPSQL");
    } else if (proveedor.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0) {
        motor_ = Motor::SQLite;
        driver = QStringLiteral("QSQLITE");
    } else {
        // the provider names Oracle; a password that holds the word does not
        motor_ = proveedor.contains(QLatin1String("oracle"), Qt::CaseInsensitive) ? Motor::Oracle
                                                                                  : Motor::SqlServer;
        driver = QStringLiteral("QODBC");
    }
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
    switch (motor_) {
    case Motor::SQLite: {
        const QString archivo = p.value(QStringLiteral("DATA SOURCE"));
        if (archivo.isEmpty())
            throw ErrorVB(NumerosError::E_FAIL, QStringLiteral("Falta el archivo de la base de datos"),
                          QStringLiteral("DB_Dll"));
        if (archivo != u":memory:" && !QFileInfo::exists(archivo)) {
            if (!PermitirCrearArchivo) {
                errores_.push_back({NumerosError::E_FAIL, 0,
                                    QStringLiteral("No existe la base de datos %1").arg(archivo), QString(),
                                    QStringLiteral("SQLite")});
                throw ErrorVB(NumerosError::E_FAIL, errores_.back().Description, QStringLiteral("DB_Dll"));
            }
            QDir().mkpath(QFileInfo(archivo).absolutePath());
        }
        db_.setDatabaseName(archivo);
        db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(CommandTimeout * 1000));
        break;
    }
    case Motor::PostgreSQL:
        db_.setHostName(p.value(QStringLiteral("SERVER")));
        db_.setPort(p.value(QStringLiteral("PORT"), QStringLiteral("5432")).toInt());
        db_.setDatabaseName(p.value(QStringLiteral("DATABASE")));
        db_.setUserName(p.value(QStringLiteral("UID")));
        db_.setPassword(p.value(QStringLiteral("PWD")));
        db_.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(std::max(2, CommandTimeout)));
        break;
    case Motor::Oracle:
    case Motor::SqlServer:
        db_.setDatabaseName(CadenaOdbc(gConnString));
        break;
    }
    if (!db_.open()) {
        ErrorAdo e = ErroresMotor::Traducir(motor_, db_.lastError());
        e.Number = NumerosError::E_FAIL;
        if (e.SQLState.isEmpty()) e.SQLState = QStringLiteral("08001");
        errores_.push_back(e);
        throw ErrorVB(e.Number, e.Description, QStringLiteral("DB_Dll"), e.NativeError, e.SQLState);
    }
    enTransaccion_ = false;
    prepararSesion();
    if (motor_ == Motor::SQLite) verificarUsuarioSqlite();
}

// An embedded database has no server to sign its users on: the user's row holds a salted
// hash of the password. A database still without users (being created) has nobody to check.
void DB_Dll::verificarUsuarioSqlite() {
    QSqlQuery q(db_);
    q.exec(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'TA_USUARIOS' "
                          "COLLATE NOCASE"));
    if (!q.next()) return;
    QString motivo;
    q.prepare(QStringLiteral("SELECT ClaveHash FROM TA_USUARIOS WHERE Nombre = ?"));
    q.addBindValue(gUsuario.trimmed());
    if (!q.exec()) {
        // a database from before the passwords: only the schema's creator gets in, to upgrade it
        if (PermitirCrearArchivo) return;
        motivo = QStringLiteral("La base de datos no guarda las contraseñas de sus usuarios "
                                "(TA_USUARIOS.ClaveHash): nadie puede ingresar hasta que se agreguen.");
    } else if (gUsuario.trimmed().isEmpty() || !q.next() ||
               !ClaveUsuario::Verificar(q.value(0).toString(), gUserPassWord)) {
        motivo = QStringLiteral("El usuario o la contraseña no son correctos.");
    }
    q.finish();
    if (motivo.isEmpty()) return;
    db_.close();
    // the number and state SQL Server gives a refused login
    errores_.push_back({NumerosError::E_FAIL, ErroresMotor::IngresoRechazado, motivo, QStringLiteral("28000"),
                        QStringLiteral("SQLite")});
    throw ErrorVB(NumerosError::E_FAIL, motivo, QStringLiteral("DB_Dll"), ErroresMotor::IngresoRechazado,
                  QStringLiteral("28000"));
}

// What every new session of the program needs before its first statement.
void DB_Dll::prepararSesion() {
    QSqlQuery q(db_);
    if (motor_ == Motor::PostgreSQL) {
        // dd/mm/yyyy literals read as the program writes them
        q.exec(QStringLiteral("SET DateStyle = 'ISO, DMY'"));
        // a backslash in a literal is a character: with the server's old setting it would escape the
        // closing quote and the text after it would run as a statement
        q.exec(QStringLiteral("SET standard_conforming_strings = on"));
    } else if (motor_ == Motor::SQLite) {
        q.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        q.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    }
    tiempoAplicado_ = -1;
    aplicarTiempoEspera();
}

void DB_Dll::OpenServerADODB(bool PideParametrosSQL, int lCursor, const QString& ConnString, bool ValidaAdmin,
                             bool MuestraError) {
    Q_UNUSED(lCursor); // every cursor of this program is a client-side one
    bool cerradoPor3705 = false;
    int paso = 1;
    auto pedirParametros = [&]() -> bool {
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
    };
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
            if (paso == 5) {
                if (!ValidaAdmin) {
                    gEsAdmin = true;
                    return;
                }
                if (!gDBName.trimmed().isEmpty() &&
                    ConexionPrincipal().ExisteTablaDB(QStringLiteral("TA_USUARIOS"))) {
                    if (!MuestraError) {
                        gEsAdmin = true;
                    } else {
                        const QString v = DatosTabla(QStringLiteral("ta_usuarios"), gUsuario,
                                                     QStringLiteral("Administrador"),
                                                     QStringLiteral("nombre"), 8, QString(), true);
                        gEsAdmin = UtilGeneral::ADoble(v) == 1.0;
                    }
                }
                return;
            }
        } catch (const ErrorVB& e) {
            if (e.Number == NumerosError::ObjetoAbierto && !cerradoPor3705) {
                cerradoPor3705 = true;
                Cerrar();
                continue;
            }
            if (!MuestraError) {
                gOpenFlag = false;
                return;
            }
            if (!errores_.isEmpty()) {
                const ErrorAdo& x = errores_.front();
                const QString cr = QStringLiteral("\r"), crlf = QStringLiteral("\r\n");
                const QString texto =
                    QStringLiteral(" Estado de Sql: ") + x.SQLState + cr +
                    QStringLiteral("Numero de Error: ") + QString::number(x.Number) + cr +
                    QStringLiteral("Descripcion: ") + x.Description + cr + QStringLiteral("Codigo Nativo: ") +
                    QString::number(x.NativeError) + cr + crlf + QStringLiteral("Nombre de Proceso: ") +
                    SesionActual().NombreEjecutable + cr + crlf + crlf +
                    QStringLiteral("1. Verifique el Usuario, contraseña y base de datos") + crlf +
                    QStringLiteral(
                        "2. Verifique el nombre del servidor, quizas necesite agregarle el nombre de la "
                        "instancia, por ejemplo : ") +
                    ConexionPrincipal().gServidor + QStringLiteral("\\QUORIX") + crlf +
                    QStringLiteral("3. Verifique si el inicio de sesion para el usuario ") +
                    ConexionPrincipal().gUsuario + QStringLiteral(" existe") + crlf + crlf + crlf +
                    QStringLiteral(" - Desea Intentarlo Nuevamente??? ");
                const int r = OperadorActual().Mensaje(texto, Msg::YesNo | Msg::Critical,
                                                       QStringLiteral(" Error de Conexion a Base de Datos"));
                if (r == Msg::Yes) {
                    errores_.clear();
                    if (!pedirParametros()) return;
                    gConnString = ArmarCadenaConexion();
                    continue; // the failed step again
                }
                gOpenFlag = false;
                return;
            }
            OperadorActual().Mensaje(e.Description, Msg::OkOnly, QString());
            // a failure before the connection opened (no database file named, no driver installed)
            // leaves no connection: going on would run the session on nothing
            if (paso <= 4) gOpenFlag = false;
            return;
        }
    }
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
                if (db_.isValid() && motor_ != Motor::SQLite && !usuario.isEmpty()) {
                    db_.setUserName(usuario);
                    db_.setPassword(clave);
                }
                if (!db_.isValid()) {
                    abrirConexion();
                } else if (!db_.open()) {
                    ErrorAdo e = ErroresMotor::Traducir(motor_, db_.lastError());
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
