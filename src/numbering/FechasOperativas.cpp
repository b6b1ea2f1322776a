/*
 * Reads dates from settings and from the server: the operating-window check, the fiscal period of
 * a date and the server's clock. All three parse text with comoFecha, which tries the program's
 * date literals first and then three ISO-style forms. ValidaFechaOperativa and FechaServidor run
 * their steps through EjecutorPasos::Ignorando and start from 30/12/1899 defaults. ObtienePeriodo
 * lets its failures reach the caller.
 */
#include "FechasOperativas.h"

#include "ApoyoNumeracion.h"
#include "Configuracion.h"
#include "EjecutorPasos.h"
#include "FechaLiteral.h"
#include "Operador.h"
#include "Reloj.h"
#include "Sesion.h"
#include "UtilGeneral.h"

#include <cmath>

using namespace ApoyoNumeracion;

namespace {

// The date value a conversion that failed leaves behind.
QDateTime fechaCero() {
    // 30/12/1899 at midnight is used for either bound of the window when its setting cannot be
    // read.
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

std::optional<QDateTime> comoFecha(const QString& texto) {
    const QString t = texto.trimmed();
    if (auto f = FechaDeLiteral(t)) return f;
    for (const char* formato : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd"}) {
        // Only the first 19 characters are matched, so a value with fractions after the seconds
        // still parses; a bare date is shorter and left() keeps it whole.
        const QDateTime f = QDateTime::fromString(t.left(19), QLatin1String(formato));
        if (f.isValid()) return f;
    }
    return std::nullopt;
}

} // namespace

bool ValidaFechaOperativa(const QDateTime& fecha) {
    QDateTime desde = fechaCero(), hasta = fechaCero();
    std::optional<QDateTime> leidaDesde, leidaHasta;
    auto avisar = [](const QString& texto) {
        OperadorActual().Mensaje(texto, Msg::OkOnly | Msg::Critical, QStringLiteral("AVISO AL OPERADOR"));
    };
    EjecutorPasos::Ignorando({
        [&] {
            leidaDesde = comoFecha(Cfg(QStringLiteral("FECHAOPERDESDE")));
            // A setting that is not a date warns the operator and leaves the bound empty; the
            // third step then substitutes 30/12/1899.
            if (!leidaDesde)
                avisar(
                    QStringLiteral("Verifique la configuración FECHA DESDE en Fechas Operativas Posibles"));
        },
        [&] {
            leidaHasta = comoFecha(Cfg(QStringLiteral("FECHAOPERHASTA")));
            if (!leidaHasta)
                avisar(
                    QStringLiteral("Verifique la configuración FECHA HASTA en Fechas Operativas Posibles"));
        },
        [&] {
            desde = leidaDesde.value_or(fechaCero());
            hasta = leidaHasta.value_or(fechaCero());
        },
    });
    // Both ends are inclusive and the time counts. With FECHAOPERHASTA unreadable the upper bound
    // is 30/12/1899 00:00, so every later date fails. With only FECHAOPERDESDE unreadable, just
    // the upper bound limits the window.
    return desde <= fecha && fecha <= hasta;
}

qint16 ObtienePeriodo(const QString& fecha) {
    const auto f = comoFecha(fecha);
    // the text becomes part of the statement: only a date may
    if (!f)
        throw ErrorVB(NumerosError::TipoIncompatible, QStringLiteral("Type mismatch"),
                      QStringLiteral("V_MV_ZEDRA"));
    // The statement gets dd/MM/yyyy text rebuilt from the parsed date, never the caller's string.
    const QString d = f->date().toString(QStringLiteral("dd/MM/yyyy"));
    Recordset rs;
    Abrir(QStringLiteral("Select * from MV_EJERCICIOS  with(nolock)  where [FECHA DESDE] <= '") + d +
              QStringLiteral("' and [FECHA HASTA] >= '") + d + u'\'',
          rs);
    qint16 periodo = 0;
    // No row means no period covers the date, giving 0; a null Periodo also reads 0 through
    // NumeroDe.
    if (!rs.Eof())
        periodo =
            static_cast<qint16>(UtilGeneral::AEntero(NumeroDe(rs.Valor(QStringLiteral("Periodo"))).texto()));
    Cerrar(rs);
    return periodo;
}

QDateTime FechaServidor() {
    QDateTime resultado = fechaCero();
    bool respondio = false;
    Recordset rs;
    EjecutorPasos::Ignorando({
        [&] { Abrir(QStringLiteral("select  getDate() as fecha"), rs); },
        [&] {
            if (rs.Eof()) return;
            const QVariant v = rs.Valor(QStringLiteral("Fecha"));
            // A native date-time is taken as it is; any other value is read as text with
            // comoFecha.
            const auto f = v.metaType().id() == QMetaType::QDateTime ? std::optional(v.toDateTime())
                                                                     : comoFecha(UtilGeneral::NuloAVacio(v));
            if (!f || !f->isValid()) return;
            // read through the program's clock, so a fixed clock moves the server's too
            const qint64 desfase = std::llround(static_cast<double>(Reloj::Ahora().toMSecsSinceEpoch() -
                                                                    QDateTime::currentMSecsSinceEpoch()) /
                                                1000.0);
            // For example, if Reloj::Ahora runs 3600000 ms ahead of the system clock, desfase is
            // 3600 and the server's time moves forward one hour. With an unfixed clock the
            // difference rounds to 0.
            QDateTime d = f->addSecs(desfase);
            // Rebuilding the time from hours, minutes and seconds drops the milliseconds.
            d.setTime(QTime(d.time().hour(), d.time().minute(), d.time().second()));
            resultado = d;
            respondio = true;
        },
        [&] {
            // The fallback runs only when the server gave no usable date.
            if (respondio) return;
            const auto hasta = comoFecha(Cfg(QStringLiteral("FECHAOPERHASTA")));
            resultado = SesionActual().UsaFechaDelDia && hasta ? *hasta : Reloj::Ahora();
        },
        [&] { Cerrar(rs); },
    });
    return resultado;
}
