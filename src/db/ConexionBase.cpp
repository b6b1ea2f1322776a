/*
 * Manages one Qt SQL connection through an engine object (`motor_`) chosen from the PROVIDER key
 * of the connection text. `abrirConexion` parses the KEY=value text, registers a QSqlDatabase
 * under this instance's own name, opens it, runs the engine's session statements and timeout, then
 * has the engine check the user's sign-in. Transactions use Qt's API when the engine's BEGIN text
 * is empty, and literal BEGIN/COMMIT/ROLLBACK text otherwise. `enTransaccion_` records whether one
 * is open and holds back timeout changes. Every failure is turned into an ErrorAdo, appended to
 * `errores_`, then thrown as ErrorVB; `ReintentaConectar` reopens the connection in steps under a
 * short timeout.
 */
#include "ConexionBase.h"

#include "DB_Dll.h"
#include "EjecutorPasos.h"
#include "ErroresNativos.h"
#include "InformeError.h"
#include "Operador.h"
#include "UtilGeneral.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdlib>

namespace {

// Numbers each instance's Qt connection name, since Qt keys its connections by name; being atomic,
// instances built on different threads still get distinct names.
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
        // With no "=" left, whatever remains is ignored.
        if (igual < 0) break;
        if (puntoYComa >= 0 && puntoYComa < igual) { // an item without "="
            i = puntoYComa + 1;
            continue;
        }
        // Keys are upper-cased, so every lookup must use the upper-case key, e.g. "Data Source"
        // becomes "DATA SOURCE".
        const QString clave = cadena.mid(i, igual - i).trimmed().toUpper();
        qsizetype j = igual + 1;
        while (j < n && cadena[j] == u' ')
            ++j;
        QString valor;
        // A quoted value is read up to its closing quote. For example, `Password='a;b''c';X=1`
        // gives PASSWORD = "a;b'c" and then X = "1".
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
            // Text between the closing quote and the next ";" is discarded.
            const qsizetype fin = cadena.indexOf(u';', j);
            i = fin < 0 ? n : fin + 1;
        } else {
            const qsizetype fin = cadena.indexOf(u';', j);
            valor = cadena.mid(j, (fin < 0 ? n : fin) - j).trimmed();
            i = fin < 0 ? n : fin + 1;
        }
        // The first occurrence of a key wins: "PWD=a;pwd=b" keeps "a".
        if (!r.contains(clave)) r.insert(clave, valor);
    }
    return r;
}

// An ODBC attribute value: braced, with "}" doubled, when it holds a character the driver
// reads as syntax, so a password or a database name cannot add attributes.
QString valorOdbc(const QString& v) {
    // Leading or trailing spaces also need braces, or the driver would trim them; for example
    // "p;w}" becomes "{p;w}}}".
    const bool especial =
        v.contains(u';') || v.contains(u'{') || v.contains(u'}') || v.contains(u'=') || v != v.trimmed();
    if (!especial) return v;
    return u'{' + QString(v).replace(QStringLiteral("}"), QStringLiteral("}}")) + u'}';
}

} // namespace

// Until a connection text names one, the connection is SQL Server's, as the suite's default.
ConexionBase::ConexionBase()
    : nombreConexion_(QStringLiteral("DB_Dll_%1").arg(gContador.fetchAndAddRelaxed(1))),
      motor_(CrearMotorDeProveedor(QString())) {}

ConexionBase::~ConexionBase() {
    if (db_.isValid()) {
        Cerrar();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(nombreConexion_);
    }
}

// Quotes a value for this suite's own connection text in the form `pares` reads back: a"b becomes
// "a""b", and a value with ";" or surrounding spaces is wrapped in double quotes.
QString ConexionBase::ValorConexion(const QString& valor) {
    const bool especial =
        valor.contains(u';') || valor.contains(u'"') || valor.contains(u'\'') || valor != valor.trimmed();
    if (!especial) return valor;
    return u'"' + QString(valor).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

QString ConexionBase::ArmarCadenaConexion() const {
    // The engine is picked here from the server name, not from PROVIDER, and it builds the text
    // itself.
    return CrearMotor(parametros.Servidor)->CadenaConexion(parametros);
}

QString ConexionBase::CadenaOdbc(const QString& conexion) {
    const auto p = pares(conexion);
    // Any PROVIDER containing "oracle" (in any case) gets the Oracle driver; every other provider
    // is sent to FreeTDS.
    if (p.value(QStringLiteral("PROVIDER")).contains(QLatin1String("oracle"), Qt::CaseInsensitive))
        return QStringLiteral("DRIVER={Oracle};DBQ=%1;UID=%2;PWD=%3;")
            .arg(valorOdbc(p.value(QStringLiteral("DATA SOURCE"))),
                 valorOdbc(p.value(QStringLiteral("USER ID"))),
                 valorOdbc(p.value(QStringLiteral("PASSWORD"))));
    // "host\instance" or "host,port" as the suite writes server names
    QString servidor = p.value(QStringLiteral("SERVER")), puerto = QStringLiteral("1433"), instancia;
    // "db\SQL2,1500" splits into port "1500" and then instance "SQL2" on host "db"; with no comma
    // the port stays 1433.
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
    // The driver is given either a port or an instance. An instance wins, so in the example above
    // port 1500 is dropped.
    odbc += instancia.isEmpty() ? QStringLiteral("PORT=%1;").arg(valorOdbc(puerto))
                                : QStringLiteral("INSTANCE=%1;").arg(valorOdbc(instancia));
    return odbc;
}

void ConexionBase::Cerrar() {
    // Only an open connection runs the closing statements; their results are not checked.
    if (db_.isValid() && db_.isOpen()) {
        QSqlQuery q(db_);
        // what was not confirmed is not kept, whoever closes
        if (enTransaccion_) db_.rollback();
        for (const QString& s : motor_->SentenciasCierre())
            q.exec(s);
        // The query is finished and released before `close()`, so no active statement is left on
        // the connection as it closes.
        q.finish();
        q = QSqlQuery();
        db_.close();
    }
    // Cleared even when nothing was open, so a later `comenzar` starts from no transaction.
    enTransaccion_ = false;
}

// Opens the Qt connection the connection text describes.
void ConexionBase::abrirConexion() {
    // Opening an open connection is refused with the ADO message.
    if (db_.isValid() && db_.isOpen())
        throw ErrorVB(NumerosError::ObjetoAbierto,
                      QStringLiteral("Operation is not allowed when the object is open."),
                      QStringLiteral("ADODB.Connection"));
    const auto p = pares(gConnString);
    // The engine is chosen again on every open, so the same object can move to another provider.
    motor_ = CrearMotorDeProveedor(p.value(QStringLiteral("PROVIDER")));
    const QString driver = motor_->Controlador();
    // A Qt connection's driver is fixed by addDatabase, so a different driver means removing the
    // old connection and adding it again under the same name.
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
    // The errors and cached INSERT templates belong to the previous session and engine.
    errores_.clear();
    plantillas_.clear();
    motor_->Configurar(db_, p, gConnString, CommandTimeout, PermitirCrearArchivo, errores_);
    if (!db_.open()) {
        ErrorAdo e = motor_->Error(db_.lastError());
        e.Number = NumerosError::E_FAIL;
        // 08001 is the SQLSTATE used when the driver reports none.
        if (e.SQLState.isEmpty()) e.SQLState = QStringLiteral("08001");
        errores_.push_back(e);
        throw ErrorVB(e.Number, e.Description, QStringLiteral("DB_Dll"), e.NativeError, e.SQLState);
    }
    enTransaccion_ = false;
    prepararSesion();
    // The engine checks the sign-in only after the session is prepared.
    motor_->VerificarIngreso(db_, parametros.Usuario, parametros.Clave, PermitirCrearArchivo, errores_);
}

// What every new session of the program needs before its first statement.
void ConexionBase::prepararSesion() {
    QSqlQuery q(db_);
    for (const QString& s : motor_->SentenciasSesion())
        q.exec(s);
    // Resetting to -1 makes `aplicarTiempoEspera` always send the timeout to the new session.
    tiempoAplicado_ = -1;
    aplicarTiempoEspera();
}

void ConexionBase::ReintentaConectar() {
    // the short time-out is for getting the connection back; the session's own one returns with it,
    // or every statement after a reconnection (a large save among them) would be cut at 5 seconds
    const int tiempoSesion = CommandTimeout;
    // The steps run in order. Once the old connection is closed, the handler below picks the
    // outcome: a closed connection gives Ignore, a failed reopen gives Abort, and any other error
    // goes to the operator with abort/retry/ignore.
    EjecutorPasos::Ejecutar(
        {
            [this] {
                // The connection counts as not open until the last step restores both the flag and
                // the timeout.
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
                // Credentials are set only for a server engine and only when the session has a
                // user; a file database keeps what it had.
                if (db_.isValid() && !motor_->EsArchivo() && !usuario.isEmpty()) {
                    db_.setUserName(usuario);
                    db_.setPassword(clave);
                }
                // A connection never registered goes through a full open; an existing one is
                // reopened in place and its session prepared again.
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
            return TratamientoErrores(e, Msg::CriticoAbortarReintentarIgnorar,
                                      QStringLiteral("AbrirRecordset"));
        });
}

Msg::Respuesta ConexionBase::TratamientoErrores(const ErrorVB& CodErr, Msg::Estilo Botones,
                                                const QString& Rutina) {
    // With no log path set, VLERR.LOG is written in the program's folder, or in the current folder
    // when there is no application object.
    QString ruta = archivoErrores;
    if (ruta.isEmpty()) {
        QString carpeta =
            QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
        ruta = UtilGeneral::CarpetaConBarra(carpeta) + QStringLiteral("VLERR.LOG");
    }
    return InformeError::Informar(CodErr, Botones, Rutina,
                                  {ruta, QStringLiteral(" Aviso al operador!!! - 5 "), false});
}

QString ConexionBase::Traducir(const QString& sentencia) const {
    // An engine with a text dialect goes through `ORACLE_Dicc` instead of its own translation.
    if (motor_->DialectoDeTexto()) return ORACLE_Dicc(sentencia);
    return motor_->Traducir(sentencia);
}

void ConexionBase::fallar(const QSqlError& error, const QString& sentencia) {
    ErrorAdo e = motor_->Error(error);
    // A dropped connection is reported as E_FAIL whatever number the driver gave.
    if (conexionPerdida()) e.Number = NumerosError::E_FAIL;
    errores_.push_back(e);
    Q_UNUSED(sentencia);
    throw ErrorVB(e.Number, e.Description, e.Source, e.NativeError, e.SQLState);
}

void ConexionBase::fallarTraduccion(const ErrorVB& x) {
    // A translation failure is recorded as a syntax error with SQLSTATE 42000 and rethrown
    // unchanged.
    errores_.push_back(
        {x.Number, ErroresNativos::ErrorDeSintaxis, x.Description, QStringLiteral("42000"), x.Source});
    throw x;
}

bool ConexionBase::conexionPerdida() const {
    // True when the connection is unregistered or closed, or when the engine reports it as
    // dropped.
    return !db_.isValid() || !db_.isOpen() || motor_->ConexionCaida(db_);
}

// A statement on a closed connection is refused the way the driver refuses it, and collected.
void ConexionBase::exigirAbierta() {
    if (!db_.isValid() || !db_.isOpen()) {
        errores_.push_back({NumerosError::ConexionCerrada, 0,
                            QStringLiteral("Operation is not allowed when the object is closed."), QString(),
                            QStringLiteral("ADODB.Connection")});
        throw ErrorVB(NumerosError::ConexionCerrada, errores_.back().Description, QStringLiteral("DB_Dll"));
    }
    // Each statement that passes also brings the session's timeout up to date.
    aplicarTiempoEspera();
}

void ConexionBase::aplicarTiempoEspera() {
    // a setting changed inside a transaction would be undone with it on PostgreSQL: it waits
    if (tiempoAplicado_ == CommandTimeout || enTransaccion_ || !db_.isValid() || !db_.isOpen()) return;
    // A negative CommandTimeout counts as 0; for example 30 becomes 30000 ms.
    const qint64 milisegundos = qint64(std::max(0, CommandTimeout)) * 1000;
    const QString sentencia = motor_->SentenciaTiempoEspera(milisegundos);
    // An engine with no timeout statement counts as done, so it is not asked again until
    // CommandTimeout changes.
    if (sentencia.isEmpty()) {
        tiempoAplicado_ = CommandTimeout;
        return;
    }
    QSqlQuery q(db_);
    // On failure `tiempoAplicado_` is unchanged, so the next statement tries again.
    if (q.exec(sentencia)) tiempoAplicado_ = CommandTimeout;
}

void ConexionBase::comenzar() {
    // The timeout goes first, because inside the transaction it would be held back.
    aplicarTiempoEspera();
    const QString comienzo = motor_->SentenciaComenzar();
    // An empty BEGIN text means Qt's own transaction API; `confirmar` and `deshacer` make the same
    // choice.
    if (comienzo.isEmpty()) {
        if (!db_.transaction()) fallar(db_.lastError(), QStringLiteral("BEGIN"));
    } else {
        QSqlQuery q(db_);
        if (!q.exec(comienzo)) fallar(q.lastError(), QStringLiteral("BEGIN"));
    }
    // Set only after BEGIN succeeded, since `fallar` throws.
    enTransaccion_ = true;
}

void ConexionBase::confirmar() {
    // COMMIT with no transaction is refused with native error 3902 and its message.
    if (!enTransaccion_) {
        errores_.push_back(
            {NumerosError::E_FAIL, 3902,
             QStringLiteral("The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION."),
             QStringLiteral("25000"), QStringLiteral("DB_Dll")});
        throw ErrorVB(NumerosError::E_FAIL, errores_.back().Description, QStringLiteral("DB_Dll"), 3902);
    }
    // The flag is cleared before committing, so a failed COMMIT also leaves no transaction
    // recorded.
    enTransaccion_ = false;
    if (motor_->SentenciaComenzar().isEmpty()) {
        if (!db_.commit()) fallar(db_.lastError(), QStringLiteral("COMMIT"));
        return;
    }
    QSqlQuery q(db_);
    if (!q.exec(QStringLiteral("COMMIT"))) fallar(q.lastError(), QStringLiteral("COMMIT"));
}

void ConexionBase::deshacer() {
    // ROLLBACK with no transaction gets native error 3903, and likewise clears the flag before
    // trying.
    if (!enTransaccion_) {
        errores_.push_back(
            {NumerosError::E_FAIL, 3903,
             QStringLiteral("The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION."),
             QStringLiteral("25000"), QStringLiteral("DB_Dll")});
        throw ErrorVB(NumerosError::E_FAIL, errores_.back().Description, QStringLiteral("DB_Dll"), 3903);
    }
    enTransaccion_ = false;
    if (motor_->SentenciaComenzar().isEmpty()) {
        if (!db_.rollback()) fallar(db_.lastError(), QStringLiteral("ROLLBACK"));
        return;
    }
    QSqlQuery q(db_);
    if (!q.exec(QStringLiteral("ROLLBACK"))) fallar(q.lastError(), QStringLiteral("ROLLBACK"));
}
