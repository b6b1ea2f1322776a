/*
 * Reads and writes the key/value rows of the settings table, and loads the settings the session
 * keeps in memory. Cfg and CfgVL share one reader, on the main connection and the statistics
 * connection. The reader runs its query as steps through EjecutorPasos and asks the operator about
 * a failing step: Ignore goes on, any other answer stops. GrabaCfgVL and CargarConfiguracion skip
 * failing steps without asking. The table name is state shared by all of them: CargarConfiguracion
 * sets it first, so every later read uses "ta_configuracion".
 */
#include "Configuracion.h"

#include "DB_Dll.h"
#include "EjecutorPasos.h"
#include "Operador.h"
#include "Recordset.h"
#include "Reloj.h"
#include "ReportarError.h"
#include "Sesion.h"
#include "UtilGeneral.h"

#include <cstdlib>

namespace {

constexpr auto SinCaso = Qt::CaseInsensitive;

// A key or user name as a text literal: a quote in it is data, not the end of the literal.
QString literal(const QString& texto) {
    // Each quote is doubled, so O'Brien becomes 'O''Brien'.
    return u'\'' + QString(texto).replace(u'\'', QStringLiteral("''")) + u'\'';
}

bool esSi(const QString& valor) {
    // Blanks are trimmed and case is ignored, so " si " counts as yes.
    return valor.trimmed().compare(QLatin1String("SI"), SinCaso) == 0;
}

// Returns the value only when every step completed. On a stopped run it returns "" after closing
// the recordset again, and ValorAux may already have been changed.
QString leer(DB_Dll& c, const QString& Clave, QString& ValorAux, const QString& rutina) {
    Recordset rs;
    QString valor, sentencia;
    const QString clave = Clave.trimmed();
    const bool completo = EjecutorPasos::Ejecutar(
        {
            [&] {
                // Only an empty or blank name is filled, so the name CargarConfiguracion set is
                // kept.
                if (TablaConfiguracion().trimmed().isEmpty())
                    TablaConfiguracion() = QStringLiteral("TA_CONFIGURACION");
            },
            [&] {
                sentencia = QStringLiteral("SELECT VALOR, valoraux FROM ") + TablaConfiguracion() +
                            QStringLiteral(" with(nolock)  WHERE CLAVE = ") + literal(clave);
                // For these two keys the whole statement is uppercased, the key's literal
                // included, so the stored key must be in capitals to match.
                if (clave.compare(QLatin1String("[FECHA HASTA]"), SinCaso) == 0 ||
                    clave.compare(QLatin1String("[FECHA DESDE]"), SinCaso) == 0)
                    sentencia = sentencia.toUpper();
            },
            [&] { c.AbrirRecordset(sentencia, rs, nullptr, 0, 1); },
            [&] {
                // a statement that could not be opened is a failure, not a missing key
                if (rs.State() != Recordset::adStateOpen)
                    throw ErrorVB(NumerosError::ObjetoCerrado,
                                  QStringLiteral("Operation is not allowed when the object is closed."),
                                  QStringLiteral("ADODB.Recordset"));
                // A missing row reads as a single blank and clears ValorAux. This tells it apart
                // from the "" of a failed read.
                if (rs.Eof()) {
                    valor = QStringLiteral(" ");
                    ValorAux.clear();
                } else {
                    valor = rs.Texto(QStringLiteral("Valor"));
                    ValorAux = rs.Texto(QStringLiteral("ValorAux"));
                }
            },
            [&] { c.CierraRecordset(rs); },
            [&] {
                // A blank or missing THEME reads "1".
                if (clave.compare(QLatin1String("THEME"), SinCaso) == 0 && valor.trimmed().isEmpty())
                    valor = QStringLiteral("1");
            },
        },
        [&](const ErrorVB& e) {
            // Retry and Abort both end as Abort, which makes Ejecutar return false; only Ignore
            // lets the steps go on.
            return ReportarError(e, Msg::AbortRetryIgnore | Msg::Critical, rutina) == Msg::Ignore
                       ? Msg::Ignore
                       : Msg::Abort;
        });
    if (completo) return valor;
    c.CierraRecordset(rs);
    return QString();
}

} // namespace

QString& TablaConfiguracion() {
    static QString tabla;
    return tabla;
}

QString Cfg(const QString& Clave, QString& ValorAux) {
    DB_Dll& c = ConexionPrincipal();
    // No query is made on a closed connection, and ValorAux is left untouched.
    if (!c.gOpenFlag) return QString();
    return leer(c, Clave, ValorAux, QStringLiteral("Cfg"));
}

QString Cfg(const QString& Clave) {
    QString aux;
    return Cfg(Clave, aux);
}

QString CfgVL(const QString& Clave, QString& ValorAux) {
    // The statistics connection is not checked for being open; a failure there goes through the
    // operator's prompt.
    return leer(ConexionEstadisticas(), Clave, ValorAux, QStringLiteral("CfgVL"));
}

QString CfgVL(const QString& Clave) {
    QString aux;
    return CfgVL(Clave, aux);
}

void GrabaCfgVL(const QString& Clave, const QVariant& Valor, const QString& ValorAux, bool PoliticaNegocio,
                const QString& Grupo, bool RecortarValor) {
    DB_Dll& c = ConexionEstadisticas();
    Recordset rs;
    // The row is looked up by the key as given, but the Clave column is stored trimmed and
    // uppercased below. A key with blanks or small letters is therefore looked up under a
    // different text from the one written.
    QString sentencia = QStringLiteral("SELECT * FROM ") + TablaConfiguracion() +
                        QStringLiteral(" with(nolock)  WHERE CLAVE = ") + literal(Clave);
    const QString valor = UtilGeneral::NuloAVacio(Valor);
    EjecutorPasos::Ignorando({
        [&] { c.AbrirRecordset(sentencia, rs, nullptr, 2, 3); },
        [&] {
            // Without a row a new one is added; otherwise the found row is edited. This is how the
            // call inserts or updates.
            if (rs.Eof()) rs.AddNew();
        },
        [&] { rs.Fijar(QStringLiteral("Grupo"), Grupo); },
        [&] { rs.Fijar(QStringLiteral("Clave"), Clave.trimmed().toUpper()); },
        [&] { rs.Fijar(QStringLiteral("Valor"), RecortarValor ? valor.trimmed() : valor); },
        [&] { rs.Fijar(QStringLiteral("PoliticaNegocio"), PoliticaNegocio ? 1 : 0); },
        [&] {
            if (!ValorAux.isEmpty()) rs.Fijar(QStringLiteral("ValorAux"), ValorAux.trimmed());
        },
        [&] { rs.Update(); },
        [&] { c.CierraRecordset(rs); },
    });
}

void CargarConfiguracion(const QString& CarpetaPrograma) {
    Q_UNUSED(CarpetaPrograma);
    Sesion& s = SesionActual();
    DB_Dll& c = ConexionPrincipal();
    Recordset rs;
    QString sentencia;
    // `unidad` starts as the session's unit, so a failed user query keeps the unit the session
    // already had.
    QString unidad = s.UnidadNegocioSesion;
    EjecutorPasos::Ignorando({
        [&] { std::srand(static_cast<unsigned>(Reloj::Ahora().toMSecsSinceEpoch())); },
        [&] { TablaConfiguracion() = QStringLiteral("ta_configuracion"); },
        [&] { s.ConfidencialidadActiva = esSi(Cfg(QStringLiteral("SS_CONFIDENCIALIDAD"))); },
        [&] {
            sentencia = QStringLiteral("Select * from ta_usuarios  with(nolock)  where Nombre = ") +
                        literal(s.UsuarioSesion);
            c.AbrirRecordset(sentencia, rs);
        },
        [&] {
            if (rs.State() != Recordset::adStateOpen)
                throw ErrorVB(NumerosError::ObjetoCerrado,
                              QStringLiteral("Operation is not allowed when the object is closed."),
                              QStringLiteral("ADODB.Recordset"));
            // a user without a row works in the default business unit
            unidad = rs.Eof() ? QString() : rs.Texto(QStringLiteral("UNegocio"));
        },
        [&] { c.CierraRecordset(rs); },
        [&] { s.UnidadNegocioSesion = unidad.trimmed().isEmpty() ? QStringLiteral("   1") : unidad; },
        [&] { s.UsaFechaDelDia = esSi(Cfg(QStringLiteral("UTILIZARFECHADIA"))); },
    });
}
