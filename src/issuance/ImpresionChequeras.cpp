#include "ImpresionChequeras.h"

#include "Configuracion.h"
#include "DB_Dll.h"
#include "EjecutorPasos.h"
#include "GeneradorReportes.h"
#include "Operador.h"
#include "Recordset.h"
#include "Sentencias.h"
#include "Sesion.h"
#include "UtilGeneral.h"

#include <QRegularExpression>
#include <QSet>

namespace {

const QString kTitulo = QStringLiteral("AVISO AL OPERADOR");

void avisar(const QString& texto) {
    OperadorActual().Mensaje(texto, Msg::Information, kTitulo);
}

// Opens a read of the checks before printing. A read that failed stops the printing: it
// must never pass for "nothing printed".
void leer(const QString& sentencia, Recordset& rs) {
    DB_Dll& c = ConexionPrincipal();
    QString s = sentencia;
    c.AbrirRecordset(s, rs);
    if (rs.State() != Recordset::adStateOpen) {
        const ErrorAdo e =
            c.Errors().isEmpty()
                ? ErrorAdo{NumerosError::E_FAIL, 0,
                           QStringLiteral("No se pudo verificar la marca de impresas"), QString(), QString()}
                : c.Errors().front();
        throw ErrorVB(e.Number, e.Description, e.Source, e.NativeError, e.SQLState);
    }
}

// The checkbooks of a range as the voucher report sees them: printed ones block the range,
// annulled ones are left out of it, the rest are printed.
struct Rango {
    QList<qint64> impresas, anuladas, porImprimir;
};

// Reads the range's checkbooks.
Rango leerRango(const QString& condicion) {
    Recordset rs;
    leer(QStringLiteral("SELECT IDBONO, IMPRESO, ANULADO FROM V_MV_ZEDRA WHERE ") + condicion +
             QStringLiteral(" ORDER BY IDBONO"),
         rs);
    Rango r;
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint64 n = rs.Valor(QStringLiteral("IDBONO")).toLongLong();
        if (ValorLogico(rs.Texto(QStringLiteral("IMPRESO")).trimmed(), false))
            r.impresas << n;
        else if (ValorLogico(rs.Texto(QStringLiteral("ANULADO")).trimmed(), false))
            r.anuladas << n;
        else
            r.porImprimir << n;
    }
    rs.Close();
    return r;
}

// Checkbook numbers as the windows show them; a long list ends with how many more there are.
QString numeros(const QList<qint64>& lista) {
    constexpr int kMostrados = 20;
    QStringList t;
    for (int i = 0; i < lista.size() && i < kMostrados; ++i)
        t << QStringLiteral("%1").arg(lista[i], 8, 10, QLatin1Char('0'));
    QString r = t.join(QStringLiteral(", "));
    if (lista.size() > kMostrados) r += QStringLiteral(" y %1 más").arg(lista.size() - kMostrados);
    return r;
}

// The range's check before its vouchers are printed: true when something is left to print.
// Vouchers of an annulled checkbook are never printed as valid paper, so those checkbooks are
// left out of the report (and of the printed mark) and the operator is told which.
bool rangoImprimible(const QString& condicion, QList<qint64>& porImprimir) {
    const Rango r = leerRango(condicion);
    porImprimir = r.porImprimir;
    if (!r.impresas.isEmpty()) {
        // the administrator is asked about these numbers: the refusal names them
        avisar(QStringLiteral(
                   "HAY CHEQUERAS CON LA MARCA IMPRESA, NO SE PUEDE REIMPRIMIR EL RANGO DE CHEQUERAS "
                   "SELECCIONADAS\r\nCONSULTE CON EL ADMINISTRADOR DE SISTEMAS\r\nChequeras impresas: ") +
               numeros(r.impresas) + u'.');
        return false;
    }
    QStringList texto;
    if (!r.anuladas.isEmpty())
        texto << QStringLiteral("Las chequeras anuladas no se imprimen: ") + numeros(r.anuladas) + u'.';
    if (r.porImprimir.isEmpty())
        texto << QStringLiteral("No hay chequeras para imprimir en el rango indicado.");
    if (!texto.isEmpty()) avisar(texto.join(QStringLiteral("\r\n")));
    return !r.porImprimir.isEmpty();
}

// Marks printed the checkbooks the report was printed for, and only those: one issued into
// the range while the preview was open is not on the paper. Nothing locks the range while the
// report is out, so one that another workstation printed or annulled meanwhile is named: its
// vouchers may be on paper twice, or void.
void marcarImpresas(const QString& condicion, const QList<qint64>& leidas) {
    const Rango ahora = leerRango(condicion);
    const QSet<qint64> siguen(ahora.porImprimir.begin(), ahora.porImprimir.end());
    QList<qint64> cambiadas;
    QStringList lista;
    for (qint64 n : leidas) {
        lista << QString::number(n);
        if (!siguen.contains(n)) cambiadas << n;
    }
    QString s = QStringLiteral("UPDATE V_MV_ZEDRA SET IMPRESO = 1 WHERE ANULADO = 0 AND IDBONO IN (") +
                lista.join(u',') + u')';
    qint32 afectadas = 0;
    ConexionPrincipal().EjecutaConsultaSQL(s, afectadas);
    if (!cambiadas.isEmpty())
        avisar(
            QStringLiteral("Mientras se imprimía el reporte otra estación imprimió o anuló las chequeras: ") +
            numeros(cambiadas) +
            QStringLiteral(".\r\nSus vales pueden estar impresos dos veces o no ser válidos: CONSULTE CON "
                           "EL ADMINISTRADOR DE SISTEMAS"));
}

// The vouchers stay printable when the report did not reach the printer or its file.
void avisarNoImpreso() {
    avisar(QStringLiteral("El reporte no se imprimió: las chequeras siguen sin la marca de impresas."));
}

// Certificates are printed for printed checkbooks only: true when the range holds one.
bool hayCertificados(const QString& desde, const QString& hasta) {
    QString s = QStringLiteral("SELECT COUNT(*) AS CANTIDAD FROM V_MV_ZEDRA WHERE IMPRESO = 1");
    if (!desde.isEmpty()) s += QStringLiteral(" AND IDBONO >= ") + desde;
    if (!hasta.isEmpty()) s += QStringLiteral(" AND IDBONO <= ") + hasta;
    Recordset rs;
    leer(s, rs);
    const bool hay = !rs.Eof() && rs.Valor(QStringLiteral("CANTIDAD")).toLongLong() > 0;
    rs.Close();
    if (!hay) avisar(QStringLiteral("No hay chequeras impresas en el rango indicado."));
    return hay;
}

// The connection's first error, as a plain message (what the update left behind).
void mostrarErrores() {
    DB_Dll& c = ConexionPrincipal();
    if (!c.Errors().isEmpty())
        OperadorActual().Mensaje(c.Errors().front().Description, Msg::OkOnly, QString());
}

} // namespace

bool ImpresionChequeras::EsNumero(const QString& texto) {
    static const QRegularExpression numero(QStringLiteral("^-?[0-9]{1,18}$"));
    const QString t = texto.trimmed();
    return t.isEmpty() || numero.match(t).hasMatch();
}

QString ImpresionChequeras::FormulaChequeras(const QString& desde, const QString& hasta) {
    QString f;
    if (!desde.isEmpty()) f += QStringLiteral(" {V_MV_ZEDRA.IDBONO} >=") + desde;
    if (!hasta.isEmpty())
        f += (f.trimmed().isEmpty() ? QString() : QStringLiteral(" AND ")) +
             QStringLiteral(" {V_MV_ZEDRA.IDBONO} <=") + hasta;
    return f;
}

QString ImpresionChequeras::FormulaCertificados(const QString& desde, const QString& hasta) {
    QString f = QStringLiteral("{V_MV_ZEDRA.impreso} = true ");
    if (!desde.isEmpty()) f += QStringLiteral(" AND {V_MV_ZEDRA.IDBONO} >=") + desde;
    if (!hasta.isEmpty()) f += QStringLiteral(" AND {V_MV_ZEDRA.IDBONO} <=") + hasta;
    return f;
}

QStringList ImpresionChequeras::TextosCertificado() {
    return {QStringLiteral("NombreEmpresa = '") + Cfg(QStringLiteral("NOMBRE")) + u'\'',
            QStringLiteral("Direccion = '") + Cfg(QStringLiteral("CALLE")) + u' ' +
                Cfg(QStringLiteral("NUMERO")) + u' ' + Cfg(QStringLiteral("PISO")) + u'\'',
            QStringLiteral("Localidad = '") + Cfg(QStringLiteral("LOCALIDAD")) + u'\'', QString()};
}

// The bounds go into statements and formulas as they stand, so they must be numbers. The
// vouchers also need both: an open bound would leave the reprint guard without its range.
bool ImpresionChequeras::rangoValido(const QString& d, const QString& h) {
    if (!EsNumero(d)) {
        avisar(QStringLiteral("La chequera Desde debe ser un número."));
        return false;
    }
    if (!EsNumero(h)) {
        avisar(QStringLiteral("La chequera Hasta debe ser un número."));
        return false;
    }
    if (!Certificados && (d.isEmpty() || h.isEmpty())) {
        avisar(QStringLiteral("Indique la chequera Desde y la chequera Hasta a imprimir."));
        return false;
    }
    return true;
}

bool ImpresionChequeras::Reporte() {
    const QString d = Desde.trimmed(), h = Hasta.trimmed();
    if (!rangoValido(d, h)) return false;
    bool parar = false, impreso = false;
    QString f;
    QList<qint64> porImprimir;
    auto paso = [&](const std::function<void()>& cuerpo) {
        return [&parar, cuerpo] {
            if (!parar) cuerpo();
        };
    };
    const auto informe = [](const ErrorVB& e) {
        return UtilGeneral::MostrarError(e, QString(), QStringLiteral("cmdReporte_Click"));
    };
    if (!Certificados) {
        const QString rango = QStringLiteral("IDBONO >= ") + d + QStringLiteral(" AND IDBONO <= ") + h;
        const std::vector<EjecutorPasos::Paso> pasos = {
            paso([&] {
                // skipping a guard that failed (Ignore) must not print the range unguarded
                parar = true;
                parar = !rangoImprimible(rango, porImprimir);
            }),
            paso([&] { f = FormulaChequeras(d, h); }),
            paso([&] { GeneradorReportesActual().FijarFormulas({}, 5); }),
            paso([&] {
                impreso = GeneradorReportesActual().ImprimirReporte(
                    QStringLiteral("V_MV_ZEDRA_DETALLES"), {}, f, SesionActual().CadenaDSN,
                    {QString(), QString(), QString(), QString()});
            }),
            // only what was printed is marked: a closed preview or a report skipped after a failure
            // stays printable
            paso([&] {
                if (impreso)
                    marcarImpresas(rango, porImprimir);
                else
                    avisarNoImpreso();
            }),
            paso([&] { mostrarErrores(); }),
        };
        EjecutorPasos::Ejecutar(pasos, informe);
        return impreso;
    }
    QStringList textos;
    EjecutorPasos::Ejecutar(
        {paso([&] {
             // as with the vouchers, a check that failed (Ignore) stops the printing
             parar = true;
             parar = !hayCertificados(d, h);
         }),
         paso([&] { textos = TextosCertificado(); }), paso([&] { f = FormulaCertificados(d, h); }),
         paso([&] { GeneradorReportesActual().FijarFormulas({}, 5); }), paso([&] {
             impreso = GeneradorReportesActual().ImprimirReporte(QStringLiteral("V_MV_ZEDRA_CONSTANCIA"), {},
                                                                 f, SesionActual().CadenaDSN, textos);
         })},
        informe);
    return impreso;
}

bool ImpresionChequeras::ReporteChequera(qint64 numero) {
    const QString n = QString::number(numero);
    const QString condicion = QStringLiteral("IDBONO = ") + n;
    QList<qint64> porImprimir;
    if (!rangoImprimible(condicion, porImprimir)) return false;
    if (!GeneradorReportesActual().ImprimirReporte(
            QStringLiteral("V_MV_ZEDRA_DETALLES"), {}, QStringLiteral("{V_MV_ZEDRA.idbono} =") + n,
            SesionActual().CadenaDSN, {QString(), QString(), QString(), QString()})) {
        avisarNoImpreso();
        return false;
    }
    try {
        marcarImpresas(condicion, porImprimir);
    } catch (const ErrorVB&) {
        // the collection keeps the error; it is shown below as the printing window shows it
    }
    mostrarErrores();
    return ConexionPrincipal().Errors().isEmpty();
}
