/*
 * Builds a lookup statement for a key value or a condition, runs it on the main connection and
 * reports whether a row came back. SentenciaExisteRegistro writes the value according to its type.
 * ExisteRegistro passes the statement through the connection's synonyms, then opens it either with
 * ApoyoNumeracion::Abrir or with the connection's executor. The recordset stays open only when the
 * caller supplied one. The four steps run under EjecutorPasos, and a failure is shown as an
 * Abort/Retry/Ignore dialog built from the error's description.
 */
#include "BusquedaRegistros.h"

#include "ApoyoNumeracion.h"
#include "DB_Dll.h"
#include "EjecutorPasos.h"
#include "FechaLiteral.h"
#include "Operador.h"
#include "UtilGeneral.h"

using ApoyoNumeracion::Literal;

QString SentenciaExisteRegistro(const QString& Tabla, const QVariant& Valor, const QString& Campo, int Tipo,
                                const QString& Condicion) {
    // A condition replaces the key comparison entirely. When it already carries " WHERE " (any
    // case) only a blank is inserted; otherwise WHERE is added, so Condicion "CODIGO = 1" yields
    // "... with(nolock)  WHERE CODIGO = 1".
    if (!Condicion.isEmpty())
        return QStringLiteral("SELECT * FROM ") + Tabla + QStringLiteral(" with(nolock)  ") +
               (Condicion.contains(QLatin1String(" WHERE "), Qt::CaseInsensitive)
                    ? QStringLiteral(" ")
                    : QStringLiteral(" WHERE ")) +
               Condicion;
    const QString cabeza =
        QStringLiteral("SELECT * FROM ") + Tabla + QStringLiteral("  with(nolock)  WHERE ");
    const QString v = UtilGeneral::NuloAVacio(Valor);
    switch (Tipo) {
    case 8:
        // The field is trimmed on both sides and the value is not, so a stored " ABC " matches the
        // value "ABC".
        return cabeza + QStringLiteral("LTRIM(RTRIM(") + Campo + QStringLiteral(")) =") + Literal(v);
    case 7:
        // a date is written, as a date literal, only when it is one
        if (!FechaDeLiteral(v.trimmed()))
            throw ErrorVB(NumerosError::TipoIncompatible, QStringLiteral("Type mismatch"),
                          QStringLiteral("V_MV_ZEDRA"));
        // The trimmed text itself becomes the literal, not the parsed date, so the date reaches
        // the server in the form it was written.
        return cabeza + Campo + QStringLiteral(" = ") + Literal(v.trimmed()) + u' ';
    case 3:
        // The value is converted with AMoneda and written unquoted in Moneda's text form.
        return cabeza + Campo + QStringLiteral(" = ") + UtilGeneral::AMoneda(v).texto() + u' ';
    default: {
        // a value that is no number is compared as text, never written into the statement as it is
        const auto n = NormalizarNumero(v);
        return cabeza + Campo + QStringLiteral(" = ") + (n ? *n : Literal(v));
    }
    }
}

bool ExisteRegistro(const QString& Tabla, const QVariant& Valor, const QString& Campo, Recordset* Registro,
                    int Tipo, const QString& Condicion, bool SoloLectura) {
    DB_Dll& c = ConexionPrincipal();
    bool existe = false;
    QString sentencia;
    Recordset propio;
    // Without Registro the local recordset is used and closed at the end; with one, the caller's
    // recordset receives the row and stays open.
    Recordset& rs = Registro ? *Registro : propio;
    EjecutorPasos::Ejecutar(
        {
            [&] { sentencia = SentenciaExisteRegistro(Tabla, Valor, Campo, Tipo, Condicion); },
            [&] { sentencia = c.SS_TSinonimos(sentencia); },
            [&] {
                // A recordset the caller reuses may still be open from an earlier read, so it is
                // closed before the cursor settings and the new open.
                if (rs.State() != Recordset::adStateClosed) rs.Close();
                // A forward-only, read-only cursor is used whenever the row will not be edited
                // through the caller's recordset.
                if (!Registro || SoloLectura) {
                    rs.CursorType = 0;
                    rs.LockType = 1;
                }
                qint32 afectadas = 0;
                // the failure must reach this operation's own dialog; only Oracle's executor hands back no
                // rows
                QString s = sentencia;
                if (c.motorDatos().DialectoDeTexto())
                    ApoyoNumeracion::Abrir(s, rs);
                else
                    c.EjecutaConsultaSQL(s, afectadas, &rs);
                // On a freshly opened set, Bof is true only when nothing came back, so its
                // negation means a row exists.
                existe = !rs.Bof();
            },
            [&] {
                if (!Registro && rs.State() != Recordset::adStateClosed) rs.Close();
            },
        },
        [](const ErrorVB& e) {
            return OperadorActual().Mensaje(e.Description, Msg::AbortRetryIgnore | Msg::Critical,
                                            QStringLiteral("Aviso al Operador"));
        });
    // The close is repeated after the steps because an abandoned run may never reach the closing
    // step.
    if (!Registro && propio.State() != Recordset::adStateClosed) propio.Close();
    return existe;
}
