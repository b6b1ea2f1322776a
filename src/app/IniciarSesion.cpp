#include "IniciarSesion.h"

#include "ActualizacionesEsquema.h"
#include "Configuracion.h"
#include "CreadorBase.h"
#include "DB_Dll.h"
#include "EjecutorPasos.h"
#include "GeneradorReportes.h"
#include "Lib_ClsCons3.h"
#include "Operador.h"
#include "ParametrosInicio.h"
#include "RegistrarAcceso.h"
#include "Sesion.h"
#include "UtilGeneral.h"
#include "VlmenuIni.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlQuery>
#include <cmath>

namespace {

constexpr qint32 ArgumentoInvalido = 5;
constexpr qint32 Desbordamiento = 6;

QString& carpetaFijada() {
    static QString c;
    return c;
}

QString carpetaDelPrograma() {
    if (!carpetaFijada().isEmpty()) return carpetaFijada();
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

// The Qt connection is opened on its database, so there is no default database
// to switch to afterwards; the step stays where the start-up takes it.
void fijarBaseActual(DB_Dll& c, const QString& base) {
    Q_UNUSED(c);
    Q_UNUSED(base);
}

// Read-uncommitted browsing, as the suite's programs read; only SQL Server has it.
void lecturaSinBloqueo(DB_Dll& c) {
    if (!c.motorDatos().LecturaSinBloqueo() || !c.Base().isOpen()) return;
    QSqlQuery q(c.Base());
    q.exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED"));
}

// A 16-bit whole number from the leading number of a text, as the time-out is kept.
qint16 entero16(const QString& texto) {
    const double v = std::nearbyint(UtilGeneral::ADoble(texto.trimmed()));
    if (v < -32768 || v > 32767)
        throw ErrorVB(Desbordamiento, QStringLiteral("Overflow"), QStringLiteral("V_MV_ZEDRA"));
    return static_cast<qint16>(v);
}

// Only the start-up's own text and conversion faults skip a step; anything else
// ends the routine without a word.
Msg::Respuesta soloArgumentoInvalido(const ErrorVB& e) {
    return e.Number == ArgumentoInvalido ? Msg::Ignore : Msg::Abort;
}

// What the start-up's steps share.
struct Arranque {
    Arranque(bool permitirIni, const QString& parametros, QString& connString, qint32 cursor)
        : PermitirIni(permitirIni), Parametros(parametros), ConnString(connString), lCursor(cursor) {}
    bool PermitirIni;
    const QString& Parametros;
    QString& ConnString;
    qint32 lCursor;
    Sesion& s = SesionActual();
    DB_Dll& c = ConexionPrincipal();
    QString texto, servidor, base, usuario, password;
    bool yaConectada = false;
    bool conectando() const { return !yaConectada; }
    bool conBase() const { return !c.gDBName.isEmpty(); }
};

using Pasos = std::vector<EjecutorPasos::Paso>;

void agregar(Pasos& pasos, std::initializer_list<EjecutorPasos::Paso> mas) {
    pasos.insert(pasos.end(), mas);
}

// The program's folder, the parameter text (given, the command line or VLMENU.INI) and the
// workstation's toolbar style.
void pasosParametros(Pasos& pasos, Arranque& a) {
    Sesion& s = a.s;
    agregar(pasos,
            {
                // 1
                [&] { s.CarpetaPrograma = UtilGeneral::CarpetaConBarra(carpetaDelPrograma()); },
                [&] { s.ArchivoAyuda = s.CarpetaPrograma + QStringLiteral("htmlhelp/dezezazuza.chm"); },
                // 2
                [&] {
                    a.texto = a.Parametros;
                    if (a.texto.isEmpty() && QCoreApplication::instance())
                        a.texto = QCoreApplication::arguments().mid(1).join(u' ');
                },
                // the workstation key names the INI fallback's section, so it comes first
                [&] {
                    s.ClaveEstacion =
                        ClaveDeEstacion(InfoEquipo::NombreEquipo(), InfoEquipo::UsuarioEquipo());
                },
                // 3
                [&] {
                    if (a.PermitirIni && a.texto.trimmed().isEmpty())
                        a.texto = ParametrosDesdeVlmenu(s.ClaveEstacion);
                },
                // 4
                [&] {
                    s.BarrasPlanas =
                        UtilGeneral::ADoble(LeerVlmenu(s.ClaveEstacion, QStringLiteral("FlatToolbars"),
                                                       QStringLiteral("1"))) != 0;
                },
                // 5
                [&] { a.yaConectada = a.c.gOpenFlag; },
            });
}

// The connection's values and the session's user and cash desk, from the parameter text.
void pasosLecturaConexion(Pasos& pasos, Arranque& a) {
    Sesion& s = a.s;
    auto valor = [&a](QString& destino, const char* clave) {
        return [&a, &destino, clave] {
            if (a.conectando()) destino = ParametrosInicio::Valor(a.texto, QString::fromLatin1(clave));
        };
    };
    agregar(pasos, {
                       // 6
                       valor(a.servidor, "@Server"),
                       valor(a.base, "@DbName"),
                       valor(a.usuario, "@Usuario"),
                       valor(a.password, "@Password"),
                       valor(s.UsuarioSesion, "@UsuarioLogeado"),
                       [&] {
                           if (!a.conectando()) return;
                           bool hay = false;
                           const QString caja =
                               ParametrosInicio::Valor(a.texto, QStringLiteral("@Caja"), &hay);
                           s.CajaSesion = hay ? caja : QStringLiteral("1");
                       },
                       [&] {
                           // refused here rather than by the first save that writes it
                           if (!a.conectando()) return;
                           const QString problema = ParametrosInicio::ProblemaCaja(s.CajaSesion);
                           if (problema.isEmpty()) return;
                           OperadorActual().Mensaje(problema, Msg::OkOnly | Msg::Critical,
                                                    QStringLiteral("AVISO AL OPERADOR"));
                           TerminarPrograma(SalidaSinConexion);
                       },
                   });
}

// 7: the main connection, asking in the access window for what is missing; none ends the program.
void conectar(Arranque& a) {
    if (!a.conectando()) return;
    DB_Dll& c = a.c;
    const QString& servidor = a.servidor;
    c.gUsuario = a.usuario;
    c.gDBName = a.base;
    c.gUserPassWord = a.password;
    c.gServidor = NormalizarServidor(servidor);
    // an embedded database signs its users on with a password: without one the access
    // window asks for it
    const bool faltan = servidor.trimmed().isEmpty() || a.usuario.trimmed().isEmpty() ||
                        (a.password.isEmpty() && CrearMotor(servidor)->IngresoConClavePropia());
    c.OpenServerADODB(faltan, a.lCursor, a.ConnString, true, true);
    if (!c.gOpenFlag) TerminarPrograma(SalidaSinConexion);
}

// A schema of another version is never worked on, nor changed here: upgrading is
// chequeras crear-base's, and a newer one needs a newer program.
void verificarVersion(Arranque& a) {
    if (!a.conectando()) return;
    const QString aviso = ActualizacionesEsquema::AvisoDeVersion(CreadorBase::VersionEsquema(a.c));
    if (aviso.isEmpty()) return;
    OperadorActual().Mensaje(aviso, Msg::OkOnly | Msg::Critical, QStringLiteral("AVISO AL OPERADOR"));
    TerminarPrograma(SalidaSinConexion);
}

// 8: the statistics connection, the signed-on user and the time-out.
void pasosSesionAbierta(Pasos& pasos, Arranque& a) {
    Sesion& s = a.s;
    DB_Dll& c = a.c;
    agregar(pasos, {
                       [&] {
                           if (a.conectando()) AbrirEstadisticas();
                       },
                       [&] {
                           if (a.conectando()) s.UsuarioSesion = c.gUsuario;
                       },
                       [&] {
                           if (!a.conectando()) return;
                           c.CommandTimeout = s.TimeOutSesion;
                           lecturaSinBloqueo(c);
                       },
                   });
}

// 9: what hangs on the database: the report engine, the lookup presets and the settings.
void pasosBase(Pasos& pasos, Arranque& a) {
    Sesion& s = a.s;
    DB_Dll& c = a.c;
    agregar(pasos,
            {
                [&] {
                    if (a.conBase())
                        s.CadenaDSN = QStringLiteral("DSN=") + c.gDBName + QStringLiteral("; UID=") +
                                      c.gUsuario + QStringLiteral("; PWD=") + c.gUserPassWord;
                },
                [&] {
                    if (a.conBase()) GeneradorReportesActual().CarpetaReportes(s.CarpetaPrograma);
                },
                [&] {
                    if (a.conBase()) fijarBaseActual(c, c.gDBName);
                },
                [&] {
                    if (!a.conBase()) return;
                    Lib_ClsCons3& consultas = ConsultasCompartidas();
                    consultas.gConnString = c.gConnString;
                    consultas.gUsarMascarasConsultas = true;
                    consultas.gRutaMascaraConsultas = s.CarpetaPrograma + QStringLiteral("consultas.vln");
                },
                [&] {
                    // a program folder that cannot be written (an installed program) only loses the
                    // presets; the settings and the access log still follow
                    if (a.conBase() && !QFileInfo(ConsultasCompartidas().gRutaMascaraConsultas).isFile())
                        EjecutorPasos::Ignorando({[] { CrearConsultasPredeterminadas(); }});
                },
                [&] {
                    if (!a.conBase()) return;
                    fijarBaseActual(c, c.gDBName);
                    CargarConfiguracion(s.CarpetaPrograma);
                },
            });
}

} // namespace

void FijarCarpetaDelPrograma(const QString& carpeta) {
    carpetaFijada() = carpeta;
}

QString NormalizarServidor(const QString& servidor) {
    if (CrearMotor(servidor)->ServidorEsUrl()) return servidor;
    QString s = servidor;
    const qsizetype barra = s.indexOf(u'/');
    if (barra >= 0) s = s.mid(barra + 1);
    const qsizetype dosPuntos = s.indexOf(u':');
    if (dosPuntos >= 0) s = s.left(dosPuntos);
    return s;
}

void AbrirEstadisticas() {
    Sesion& s = SesionActual();
    DB_Dll& e = ConexionEstadisticas();
    EjecutorPasos::Ignorando({
        [&] { s.TimeOutSesion = 360; },
        [&] {
            if (!e.gOpenFlag) return;
            e.Cerrar();
            e.gOpenFlag = false;
        },
        [&] {
            const CredencialesChequeras::Cuenta c = CredencialesChequeras::Estadisticas();
            e.gProveedor = DB_Dll::pSQLOLEDB();
            e.gServidor = ConexionPrincipal().gServidor;
            e.gDBName = c.Base;
            e.gUsuario = c.Usuario;
            e.gUserPassWord = c.Password;
        },
        [&] { e.OpenServerADODB(false, 3, QString(), true, false); },
        [&] {
            if (e.gOpenFlag) fijarBaseActual(e, e.gDBName);
        },
        [&] {
            if (e.gOpenFlag) s.TimeOutSesion = entero16(CfgVL(QStringLiteral("TimeOut")));
        },
        [&] {
            if (e.gOpenFlag && s.TimeOutSesion == 0)
                GrabaCfgVL(QStringLiteral("TimeOut"), 0, QString(), false, QStringLiteral("BaseDeDatos"),
                           true);
        },
        [&] {
            if (s.TimeOutSesion == 0) s.TimeOutSesion = 360;
        },
    });
}

void IniciarSesion(bool PermitirIni, const QString& Parametros, QString& ConnString, qint32 lCursor) {
    Arranque a{PermitirIni, Parametros, ConnString, lCursor};
    Pasos pasos;
    pasosParametros(pasos, a);
    pasosLecturaConexion(pasos, a);
    pasos.push_back([&] { conectar(a); });
    pasos.push_back([&] { verificarVersion(a); });
    pasosSesionAbierta(pasos, a);
    pasosBase(pasos, a);
    // 10
    pasos.push_back([] { RegistrarAcceso(QString()); });
    EjecutorPasos::Ejecutar(pasos, soloArgumentoInvalido);
}
