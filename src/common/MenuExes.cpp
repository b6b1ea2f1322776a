/*
 * Starts another program of the suite, handing it the session's connection and user. MenuExes runs
 * its steps under EjecutorPasos::Ejecutar. It cuts Parametro, builds the parameter string from
 * DatosHermano::DeLaSesion, chooses the executable with ArmarComando, and starts it detached. An
 * ErrorVB raised in a step goes to ReportarError with Abort, Retry and Ignore.
 */
#include "MenuExes.h"

#include "DB_Dll.h"
#include "EjecutorPasos.h"
#include "InformeError.h"
#include "Operador.h"
#include "ReportarError.h"
#include "Sesion.h"
#include "UtilGeneral.h"

#include <QFileInfo>
#include <QProcess>

DatosHermano DatosHermano::DeLaSesion() {
    const DB_Dll& c = ConexionPrincipal();
    const Sesion& s = SesionActual();
    return {c.gServidor, c.gDBName, c.gUsuario, c.gUserPassWord, s.UsuarioSesion, s.CajaSesion};
}

QString CadenaParametros(const DatosHermano& d, const QString& adicional) {
    return QStringLiteral(" ; @server=") + d.Servidor + QStringLiteral("; @dbname=") + d.BaseDatos +
           QStringLiteral("; @usuario=") + d.Usuario + QStringLiteral("; @Password=") + d.Password +
           QStringLiteral("; @ParametroAdicional=") + adicional +
           QStringLiteral("; quor@ ; @UsuarioLogeado = ") + d.UsuarioLogeado + QStringLiteral("; @Caja=") +
           d.Caja + QStringLiteral(";");
}

QStringList ComandoHermano::Argumentos() const {
    // For example, " ; @server=S;…" is passed as "; @server=S;…". Valor finds keys anywhere, so
    // the leading "; " is harmless.
    return {Parametros.startsWith(u' ') ? Parametros.mid(1) : Parametros};
}

ComandoHermano ArmarComando(const QString& Programa, const QString& parametros,
                            const QString& carpetaPrograma) {
    // The first six characters are dropped whatever they are. For example, "SHELL:C:\apps\x.exe"
    // gives "C:\apps\x.exe".
    if (Programa.contains(u'\\') || Programa.contains(u'/')) return {Programa.mid(6), parametros};
    const QString carpeta = UtilGeneral::CarpetaConBarra(carpetaPrograma);
    // With folder "/opt/s/", "SHELL:X" gives "/opt/s/X", and a plain "X" also gives "/opt/s/X".
    if (Programa.contains(QStringLiteral("SHELL"), Qt::CaseInsensitive))
        return {carpeta + Programa.mid(6), parametros};
    return {carpeta + Programa, parametros};
}

void MenuExes(const QString& Programa, QString& Parametro, qint64& Resultado) {
    QString parametros;
    ComandoHermano comando;
    EjecutorPasos::Ejecutar(
        {
            [&] {
                const qsizetype blanco = Parametro.indexOf(u' ');
                // For example, "ABC 12" becomes "12". A text with no blank is left whole.
                if (blanco >= 0) Parametro = Parametro.mid(blanco + 1);
            },
            [&] { parametros = CadenaParametros(DatosHermano::DeLaSesion(), Parametro); },
            [&] { comando = ArmarComando(Programa, parametros, SesionActual().CarpetaPrograma); },
            [&] {
                // no shell in between: the program and its one argument go as they are
                qint64 pid = 0;
                const QFileInfo programa(comando.Programa);
                // The started program's working directory is its own folder, taken from the chosen
                // path.
                if (!QProcess::startDetached(comando.Programa, comando.Argumentos(), programa.absolutePath(),
                                             &pid)) {
                    // Failed starts are told apart. A path that does not exist raises
                    // ArchivoNoEncontrado, and any other failure raises E_FAIL.
                    if (!programa.exists())
                        throw ErrorVB(NumerosError::ArchivoNoEncontrado,
                                      QStringLiteral("File not found: ") + comando.Programa,
                                      SesionActual().NombreEjecutable);
                    throw ErrorVB(NumerosError::E_FAIL,
                                  QStringLiteral("No se pudo iniciar el programa ") + comando.Programa,
                                  SesionActual().NombreEjecutable);
                }
                Resultado = pid;
            },
            [&] {
                // Resultado is written only by a successful start. In every other case it keeps
                // the value the caller passed in, and this message depends on that value.
                if (Resultado == 0)
                    OperadorActual().Mensaje(QStringLiteral("Opcion no Implementada!") + u'\r' +
                                                 QStringLiteral("Comuniquese con su proveedor de sistemas"),
                                             Msg::Critical, QStringLiteral("Atención"));
            },
        },
        [](const ErrorVB& e) {
            return ReportarError(e, Msg::CriticoAbortarReintentarIgnorar, QStringLiteral("MenuExes"));
        });
}
