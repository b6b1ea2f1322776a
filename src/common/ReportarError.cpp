/*
 * Reports and records errors. ReportarError and AnotarError both pass the error to InformeError
 * with the path from RutaLogReportarError; the first shows a dialog, the second only writes the
 * log line. GrabaAuxErr appends a row to AUX_ERR through a recordset opened on one row of the
 * table.
 */
#include "ReportarError.h"

#include "DB_Dll.h"
#include "EjecutorPasos.h"
#include "InformeError.h"
#include "Reloj.h"
#include "Sentencias.h"
#include "Sesion.h"
#include "UtilGeneral.h"

QString RutaLogReportarError() {
    // the per-user temporary folder; the workstation's folder when none is known
    QString carpeta;
    // The first of TMPDIR, TMP and TEMP that is set and not blank is used, checked in that order.
    for (const char* variable : {"TMPDIR", "TMP", "TEMP"}) {
        carpeta = qEnvironmentVariable(variable).trimmed();
        if (!carpeta.isEmpty()) break;
    }
    if (carpeta.isEmpty()) carpeta = InfoEquipo::CarpetaEquipo();
    carpeta = UtilGeneral::CarpetaConBarra(carpeta);
    // The separator is appended if it is still missing, so VLERR.LOG is never joined straight onto
    // the folder name.
    if (!carpeta.endsWith(UtilGeneral::Separador)) carpeta += UtilGeneral::Separador;
    return carpeta + QStringLiteral("VLERR.LOG");
}

Msg::Respuesta ReportarError(const ErrorVB& error, Msg::Estilo botones, const QString& rutina) {
    return InformeError::Informar(
        error, botones, rutina, {RutaLogReportarError(), QStringLiteral(" Aviso al operador!!! - 2 "), true});
}

void AnotarError(const ErrorVB& error, const QString& rutina) {
    InformeError::Anotar(error, rutina, RutaLogReportarError(), Msg::Ok);
}

void GrabaAuxErr(const QString& script, qint32 nativo, const QString& textoError) {
    DB_Dll& c = ConexionPrincipal();
    Recordset rs;
    // One row is enough, because the recordset is used only to append a new row.
    QString sentencia = QStringLiteral("select  top 1 * from AUX_ERR  with(nolock) ");
    // Each field is its own step, so a field that cannot be set is left out while the other
    // fields, Update and the close still run.
    EjecutorPasos::Ignorando({
        [&] { c.AbrirRecordset(sentencia, rs, nullptr, 2, 3, -1, true); },
        [&] { rs.AddNew(); },
        [&] { rs.Fijar(QStringLiteral("Proceso"), SesionActual().NombreEjecutable); },
        [&] { rs.Fijar(QStringLiteral("Fecha"), Reloj::Ahora().toString(FormatoFechaHora())); },
        [&] { rs.Fijar(QStringLiteral("Error"), nativo); },
        [&] { rs.Fijar(QStringLiteral("Descripcion"), UtilGeneral::CortarTexto(textoError, 250)); },
        [&] { rs.Fijar(QStringLiteral("SQL"), script); },
        [&] { rs.Fijar(QStringLiteral("pc"), InfoEquipo::NombreEquipo()); },
        [&] { rs.Fijar(QStringLiteral("Usuario"), c.gUsuario); },
        [&] { rs.Update(); },
        [&] { c.CierraRecordset(rs); },
    });
}
