/*
 * Writes one Control_Acceso row recording a program start. RegistrarAcceso runs its steps under
 * EjecutorPasos::Ignorando, so a step that fails is passed over and the later steps use whatever
 * the earlier ones left. The rights query decides hayDerechos, which picks the task name. The
 * collected fields are then turned by ArmaSentencia into the statement in lista, which
 * GActualizarDatoScript runs as one transactional script.
 */
#include "RegistrarAcceso.h"

#include "DB_Dll.h"
#include "EjecutorPasos.h"
#include "Recordset.h"
#include "Reloj.h"
#include "ScriptTransaccional.h"
#include "Sentencias.h"
#include "Sesion.h"
#include "UtilGeneral.h"

namespace {

constexpr auto SinCaso = Qt::CaseInsensitive;

// The text inside a quoted literal: a quote in it is data.
QString dentroDeComillas(const QString& texto) {
    // Each quote is doubled so it stays data inside the literal. For example, a'b becomes a''b.
    return QString(texto).replace(u'\'', QStringLiteral("''"));
}

} // namespace

QString SentenciaDerechos(const QString& usuario, const QString& proceso) {
    // the blank after the user is the suite's; the server ignores trailing blanks
    return QStringLiteral("SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , TA_MENU.Nombre ") +
           QStringLiteral(
               " FROM TA_TAREAS  with(nolock) INNER JOIN TA_MENU ON TA_TAREAS.TAREA = TA_MENU.Clave ") +
           QStringLiteral(" WHERE (TA_TAREAS.USUARIO = '") + dentroDeComillas(usuario) +
           QStringLiteral(" ') AND (TA_MENU.Proceso LIKE '%") + dentroDeComillas(proceso) +
           QStringLiteral("%')");
}

void RegistrarAcceso(const QString& Proceso) {
    Sesion& s = SesionActual();
    DB_Dll& c = ConexionPrincipal();
    const QString ejecutable = s.NombreEjecutable;
    QString proceso, tarea, sentencia;
    Recordset rs;
    bool hayDerechos = false;
    // Starts as one empty entry. If ArmaSentencia fails, the list stays blank and
    // GActualizarDatoScript returns without sending anything.
    QStringList lista{QString()};
    EjecutorPasos::Ignorando({
        [&] { proceso = Proceso.isEmpty() ? ejecutable : Proceso; },
        [&] { s.UsuarioSesion = c.gUsuario; },
        [&] {
            sentencia = SentenciaDerechos(s.UsuarioSesion, proceso);
            c.AbrirRecordset(sentencia, rs, nullptr, 0, 1);
        },
        [&] { hayDerechos = rs.State() == Recordset::adStateOpen && !rs.Eof(); },
        [&] {
            // When there is no rights row and neither later case matches, tarea stays empty and
            // the row is written with an empty Tarea.
            if (hayDerechos) {
                tarea = rs.Texto(QStringLiteral("Nombre"));
            } else if (ejecutable.compare(QLatin1String("VLMENU"), SinCaso) == 0) {
                tarea = QStringLiteral("Menu Principal");
            } else if (s.UsuarioSesion.compare(c.gDBName, SinCaso) == 0 ||
                       s.UsuarioSesion.compare(QLatin1String("SUPERVISOR VORLANE MC"), SinCaso) == 0) {
                tarea = ejecutable;
            }
        },
        [&] { c.CierraRecordset(rs); },
        [&] {
            const QString apostrofo = QStringLiteral("'");
            QString v;
            // Maquina, Usuario, Formulario and Tarea are trimmed and upper-cased. NombreUsuario
            // keeps the user exactly as signed on.
            AgregaCampo(QStringLiteral("Maquina"), v = InfoEquipo::NombreEquipo().trimmed().toUpper(),
                        apostrofo, true);
            AgregaCampo(QStringLiteral("Usuario"), v = s.UsuarioSesion.trimmed().toUpper(), apostrofo, false);
            AgregaCampo(QStringLiteral("Formulario"), v = proceso.trimmed().toUpper(), apostrofo, false);
            AgregaCampo(QStringLiteral("Tarea"), v = tarea.trimmed().toUpper(), apostrofo, false);
            const QDateTime ahora = Reloj::Ahora();
            // Ingreso is the date, a blank, then the time, each in the session's configured
            // format.
            AgregaCampo(QStringLiteral("Ingreso"),
                        v = ahora.toString(FormatoFecha()) + u' ' + ahora.toString(FormatoHora()), apostrofo,
                        false);
            AgregaCampo(QStringLiteral("NombreUsuario"), v = s.UsuarioSesion, apostrofo, false);
            QString sinCondicion;
            ArmaSentencia(gListaCampos(), lista, QStringLiteral("Control_Acceso"), false, sinCondicion,
                          false);
        },
        [&] { GActualizarDatoScript(lista); },
    });
}
