#include "ComandosBase.h"

#include "ActualizacionesEsquema.h"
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

namespace {
QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}
QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}
// the demo's administrator; its password comes from @Password= or the terminal
const QString kDemo = QStringLiteral("@Server=sqlite:; @DbName=chequeras_demo.sqlite; @Usuario=ADMIN;");
} // namespace

QString ParametrosDeConexion(const QString& opcion) {
    if (!opcion.isEmpty()) return opcion;
    const QString entorno = qEnvironmentVariable("CHEQUERAS_CONEXION");
    return entorno.isEmpty() ? kDemo : entorno;
}

namespace {

// What the access window would ask for; false (with the reason) when something is missing.
// A new embedded database has no users yet: creating one needs no user.
bool parametrosCompletos(const ParametrosInicio& p, bool crearArchivo) {
    const bool archivo = CrearMotor(p.Servidor)->EsArchivo();
    if (p.Servidor.isEmpty() || (p.Usuario.isEmpty() && !(crearArchivo && archivo))) {
        err() << "Faltan el servidor o el usuario de la conexión." << Qt::endl;
        return false;
    }
    if (archivo && p.BaseDatos.isEmpty()) {
        err() << "Falta el archivo de la base de datos (@DbName)." << Qt::endl;
        return false;
    }
    if (const QString problema = ParametrosInicio::ProblemaCaja(p.Caja); !problema.isEmpty()) {
        err() << problema << Qt::endl;
        return false;
    }
    return true;
}

void sinConexion(int codigo) {
    Q_UNUSED(codigo);
    DB_Dll& c = ConexionPrincipal();
    err() << "No se pudo conectar con la base de datos";
    if (!c.Errors().isEmpty()) err() << ": " << c.Errors().front().Description;
    err() << Qt::endl;
    std::exit(Salida::SinConexion);
}

} // namespace

int IniciarSesionConsola(const QString& parametros) {
    // a database without the schema gets one clear message instead of the start-up's reports
    if (!Conectar(parametros, false)) return Salida::SinConexion;
    DB_Dll& c = ConexionPrincipal();
    const int version = CreadorBase::VersionEsquema(c);
    c.Cerrar();
    c.gOpenFlag = false;
    if (version == 0) {
        err() << "La base de datos no tiene el esquema del sistema; créelo con: chequeras crear-base --demo"
              << Qt::endl;
        return Salida::Rehusado;
    }
    if (const QString aviso = ActualizacionesEsquema::AvisoDeVersion(version); !aviso.isEmpty()) {
        err() << aviso << Qt::endl;
        return Salida::Rehusado;
    }
    FijarTerminacion(sinConexion);
    QString cadena;
    IniciarSesion(false, parametros, cadena, 3);
    if (!c.gOpenFlag) sinConexion(Salida::SinConexion);
    return Salida::Hecho;
}

bool Conectar(const QString& parametros, bool crearArchivo) {
    const ParametrosInicio p = ParametrosInicio::Leer(parametros);
    DB_Dll& c = ConexionPrincipal();
    c.gServidor = p.Servidor;
    c.gDBName = p.BaseDatos;
    c.gUsuario = p.Usuario;
    c.gUserPassWord = p.Password;
    if (!parametrosCompletos(p, crearArchivo)) return false;
    if (CrearMotor(p.Servidor)->IngresoConClavePropia() && p.Password.isEmpty() && !crearArchivo) {
        ParametrosConexion pedidos{p.Servidor, p.BaseDatos, p.Usuario, QString(), 3};
        if (!OperadorActual().PedirParametrosConexion(pedidos)) {
            err() << "Falta la contraseña de " << p.Usuario << " (@Password=) y no hay terminal para pedirla."
                  << Qt::endl;
            return false;
        }
        c.gUserPassWord = pedidos.Password;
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

namespace {

// One value as the list prints it: dates dd/mm/yyyy, amounts with two decimals, null empty.
QString celda(const CampoRecordset& campo, const QVariant& v) {
    if (v.isNull()) return QString();
    if (DB_Dll::adodate(campo.Type) || v.metaType().id() == QMetaType::QDateTime ||
        v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (DB_Dll::ADOCurrency(campo.Type) || campo.Type == TipoAdo::Numeric || campo.Type == TipoAdo::Double ||
        campo.Type == TipoAdo::Single) {
        const std::optional<Moneda> m = Moneda::Leer(v.toString());
        return (m ? *m : Moneda::DesdeDoble(v.toDouble())).texto(2);
    }
    if (DB_Dll::ADOBoolean(campo.Type)) return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    QString t = UtilGeneral::NuloAVacio(v);
    // one line per checkbook, one column per tab
    t.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
    return t;
}

} // namespace

int ComandoListar(bool anuladas) {
    DB_Dll& c = ConexionPrincipal();
    QString sentencia =
        anuladas
            ? QStringLiteral("SELECT IDBONO AS [Nro Chequera],Cuenta,DescripcionCuenta as "
                             "Descripcion,DESDE,HASTA,UNITARIO,TOTAL, FECHACARGA,DIASVENCIMIENTO, ANULADO "
                             "FROM v_mv_zedra order by idbono")
            : QStringLiteral("SELECT IDBONO AS [Nro Chequera],Cuenta,DescripcionCuenta as "
                             "Descripcion,DESDE,HASTA,UNITARIO,TOTAL, (FECHACARGA)as "
                             "FECHACARGA,DIASVENCIMIENTO FROM v_mv_zedra where anulado=0  order by idbono");
    QStringList cabecera{
        QStringLiteral("Nro Chequera"), QStringLiteral("Cuenta"),     QStringLiteral("Descripcion"),
        QStringLiteral("DESDE"),        QStringLiteral("HASTA"),      QStringLiteral("UNITARIO"),
        QStringLiteral("TOTAL"),        QStringLiteral("FECHACARGA"), QStringLiteral("DIASVENCIMIENTO")};
    if (anuladas) cabecera << QStringLiteral("ANULADO");
    Recordset rs;
    c.AbrirRecordset(sentencia, rs, nullptr, 0, 1);
    if (rs.State() != Recordset::adStateOpen) {
        err() << "No se pudo leer la lista de chequeras." << Qt::endl;
        return Salida::Rehusado;
    }
    out() << cabecera.join(u'\t') << Qt::endl;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList linea;
        for (int i = 0; i < rs.FieldCount(); ++i)
            linea << celda(rs.Field(i), rs.Valor(i));
        out() << linea.join(u'\t') << Qt::endl;
    }
    c.CierraRecordset(rs);
    return Salida::Hecho;
}

int ComandoResumen() {
    DB_Dll& c = ConexionPrincipal();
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
    int anterior = 0;
    try {
        anterior = CreadorBase::Crear(ConexionPrincipal(), demo, demo);
    } catch (const ErrorVB& e) {
        err() << e.Description << Qt::endl;
        return Salida::Rehusado;
    }
    if (anterior > 0)
        out() << "Base actualizada de la versión " << anterior << " a la " << CreadorBase::VersionPrograma
              << "." << Qt::endl;
    else
        out() << (demo ? "Base de datos creada con los datos de demostración." : "Base de datos creada.")
              << Qt::endl;
    return Salida::Hecho;
}

int ComandoCopiaSeguridad(const QString& archivo) {
    DB_Dll& c = ConexionPrincipal();
    if (!c.motorDatos().EsArchivo()) {
        err() << "La copia de seguridad de una base en un servidor se hace con las herramientas del servidor "
                 "(pg_dump en PostgreSQL, BACKUP DATABASE en SQL Server)."
              << Qt::endl;
        return Salida::Rehusado;
    }
    const QFileInfo destino(archivo);
    if (destino.exists()) {
        err() << "Ya existe el archivo " << destino.absoluteFilePath() << ": la copia no lo reemplaza."
              << Qt::endl;
        return Salida::Rehusado;
    }
    if (!destino.absoluteDir().exists()) {
        err() << "No existe la carpeta " << destino.absolutePath() << "." << Qt::endl;
        return Salida::Rehusado;
    }
    // one read transaction: the copy is the database as it was when it began, whatever others
    // write meanwhile; the path is a bound value, never part of the statement
    QSqlQuery q(c.Base());
    q.prepare(QStringLiteral("VACUUM INTO ?"));
    q.addBindValue(destino.absoluteFilePath());
    if (!q.exec()) {
        err() << "No se pudo escribir la copia de seguridad en " << destino.absoluteFilePath()
              << " (¿hay lugar y permiso de escritura?)." << Qt::endl;
        QFile::remove(destino.absoluteFilePath());
        return Salida::Rehusado;
    }
    out() << "Copia de seguridad: " << destino.absoluteFilePath() << Qt::endl;
    return Salida::Hecho;
}

void AbandonarAnteFallos() {
    auto* consola = dynamic_cast<OperadorConsola*>(&OperadorActual());
    if (!consola) return;
    consola->respuestaError = Msg::Abort;
    consola->abandonar = [] {
        err() << "Se abandonó la operación por el error anterior." << Qt::endl;
        // what was not confirmed is rolled back as the connection closes
        CerrarConexiones();
        std::exit(Salida::Rehusado);
    };
    InformeError::FijarTrasInforme([consola] { consola->TrasInforme(); });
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

namespace {

QString documentoDe(qint64 numero) {
    Recordset rs;
    QString s =
        QStringLiteral("SELECT TC, IDCOMPROBANTE FROM V_MV_ZEDRA WHERE IDBONO=") + QString::number(numero);
    ConexionPrincipal().AbrirRecordset(s, rs);
    QString r;
    if (!rs.Eof() && !rs.Texto(QStringLiteral("IDCOMPROBANTE")).trimmed().isEmpty())
        r = rs.Texto(QStringLiteral("TC")).trimmed() + u' ' +
            rs.Texto(QStringLiteral("IDCOMPROBANTE")).trimmed();
    rs.Close();
    return r;
}

} // namespace

int ComandoEmitir(const DatosEmision& datos) {
    EditorChequera e;
    e.RangoFechasEnMensaje = true;
    e.Cargar();
    e.Comando(AccionBarra::Nuevo);
    if (!datos.numero.isEmpty()) e.Texto(EditorChequera::cIDBONO) = datos.numero;
    e.CampoValida(EditorChequera::cIDBONO);
    if (e.lError) return Salida::Rehusado;
    if (!e.lEsNuevo) {
        err() << "La Chequera Nro " << e.Texto(EditorChequera::cIDBONO)
              << " ya existe; una chequera no se modifica." << Qt::endl;
        return Salida::Rehusado;
    }
    for (int caja : EditorChequera::OrdenTabulacion()) {
        for (const auto& [indice, texto] : datos.campos) {
            if (indice != caja) continue;
            if ((caja == EditorChequera::cCUENTADEBITO || caja == EditorChequera::cCUENTACREDITO) &&
                !e.frmCuentasEnabled) {
                err() << "Las cuentas a debitar y a acreditar no se pueden cambiar (PermiteCambiarCuentas)."
                      << Qt::endl;
                return Salida::Rehusado;
            }
            e.Texto(caja) = texto;
            e.CampoValida(caja);
            if (e.lError) return Salida::Rehusado;
        }
    }
    // Test hook: with CHEQUERAS_PAUSA_ANTES_DE_CONFIRMAR=ms the save announces itself on stderr and waits
    // that long between its batch and COMMIT.
    // With CHEQUERAS_CONFIRMAR_CON=FILE it waits instead until that file exists, so a test decides when.
    if (const int pausa = qEnvironmentVariableIntValue("CHEQUERAS_PAUSA_ANTES_DE_CONFIRMAR"); pausa > 0) {
        AntesDeConfirmar = [pausa] {
            err() << "Pausa antes de confirmar" << Qt::endl;
            QThread::msleep(pausa);
        };
    } else if (const QString senal = qEnvironmentVariable("CHEQUERAS_CONFIRMAR_CON"); !senal.isEmpty()) {
        AntesDeConfirmar = [senal] {
            err() << "Pausa antes de confirmar" << Qt::endl;
            while (!QFile::exists(senal))
                QThread::msleep(20);
        };
    }
    // Another workstation may save the proposed numbers first: the editor then proposes the next free
    // ones and the save is tried again, but never over a number or range the options fixed.
    bool desdeDado = false;
    for (const auto& [indice, texto] : datos.campos)
        desdeDado = desdeDado || indice == EditorChequera::cDESDE;
    const bool numeroDado = !datos.numero.isEmpty();
    constexpr int kIntentos = 5;
    bool grabada = false;
    QString numero, desde, hasta;
    for (int intento = 1; !grabada && intento <= kIntentos; ++intento) {
        // the save goes back to a new proposal once it went through: what it saved is read before
        numero = e.Texto(EditorChequera::cIDBONO);
        desde = e.Texto(EditorChequera::cDESDE).trimmed();
        hasta = e.lblHasta.trimmed();
        e.UltimaColision.reset();
        e.UltimoMensaje.clear();
        grabada = e.Comando(AccionBarra::Grabar);
        if (grabada) break;
        if (!e.UltimaColision) {
            // the check of the range found a checkbook saved since the proposal: the next free range
            if (desdeDado ||
                !e.UltimoMensaje.startsWith(QStringLiteral("El rango de numeración se superpone")))
                break;
            e.ProponerPrimerVale();
            continue;
        }
        const EditorChequera::Colision& c = *e.UltimaColision;
        const bool conocida = c.numero || c.vales || c.documento;
        if ((c.numero && numeroDado) || (c.vales && desdeDado) || (!conocida && (numeroDado || desdeDado)))
            break;
    }
    AntesDeConfirmar = nullptr;
    if (!grabada) return Salida::Rehusado;
    out() << "Chequera: " << numero << Qt::endl;
    out() << "Vales: " << desde << " a " << hasta << Qt::endl;
    const QString documento = documentoDe(UtilGeneral::AEntero(numero));
    if (!documento.isEmpty()) out() << "Comprobante: " << documento << Qt::endl;
    return Salida::Hecho;
}

int ComandoAnular(const QString& numero, bool si) {
    auto* consola = dynamic_cast<OperadorConsola*>(&OperadorActual());
    if (consola) {
        consola->respuestaSiNo = si ? Msg::Yes : Msg::No;
        consola->preguntarEnTerminal = !si;
    }
    if (!si && !isatty(STDIN_FILENO)) {
        err() << "Sin terminal para confirmar la anulación: agregue --si." << Qt::endl;
        return Salida::Rehusado;
    }
    EditorChequera e;
    e.Cargar();
    e.Texto(EditorChequera::cIDBONO) = numero;
    e.CampoValida(EditorChequera::cIDBONO);
    if (e.lError) return Salida::Rehusado;
    if (!e.lEsModificacion) {
        err() << "No existe la Chequera Nro " << e.Texto(EditorChequera::cIDBONO) << "." << Qt::endl;
        return Salida::Rehusado;
    }
    const QString nro = e.Texto(EditorChequera::cIDBONO);
    if (!e.Comando(AccionBarra::Borrar)) return Salida::Rehusado;
    out() << "Chequera anulada: " << nro << Qt::endl;
    return Salida::Hecho;
}
