/*
 * Finds the register type of a document type through two tables, and the next free entry number
 * for a month, period and register type. ObtieneTipoRegCont reads the sub-journal assigned to the
 * type and keeps it only if MA_SUBDIARIOS has that code. ValidaTCRegistraciones takes one past the
 * highest number among the entries. If the cost-centre entries already use that number, it takes
 * one past their highest instead. Both run as EjecutorPasos steps reported under their own names,
 * and both close their recordsets again after an abandoned run, since the closing step may not
 * have been reached.
 */
#include "NumeracionAsientos.h"

#include "ApoyoNumeracion.h"
#include "EjecutorPasos.h"
#include "UtilGeneral.h"

using namespace ApoyoNumeracion;

QString ObtieneTipoRegCont(const QString& TC) {
    // Four blanks are the result both when the type has no sub-journal row and when its
    // sub-journal code does not exist.
    const QString sinRegistro = QStringLiteral("    ");
    QString tipo = sinRegistro, subdiario;
    Recordset rs, rsSubdiario;
    bool tieneSubdiario = false;
    const bool completo = EjecutorPasos::Ejecutar(
        {
            [&] {
                Abrir(QStringLiteral("SELECT * FROM MA_SUBDIARIOSCOMPROBANTES  with(nolock)  WHERE TC = ") +
                          Literal(UtilGeneral::RellenarCodigo(TC.trimmed())),
                      rs);
                // Only the first row is read; a type with several rows takes whichever one the
                // server returns first.
                tieneSubdiario = !rs.Eof();
                if (tieneSubdiario) subdiario = rs.Texto(QStringLiteral("Subdiario"));
            },
            [&] {
                if (!tieneSubdiario) return;
                Abrir(QStringLiteral("SELECT * FROM MA_SUBDIARIOS  with(nolock)  WHERE CODIGO = ") +
                          Literal(subdiario),
                      rsSubdiario);
                tipo = rsSubdiario.Eof() ? sinRegistro : subdiario;
            },
            [&] {
                Cerrar(rs);
                Cerrar(rsSubdiario);
            },
        },
        Informe(QStringLiteral("ObtieneTipoRegCont$")));
    // The closing step may have been skipped when the operator left the operation, so both sets
    // are closed here too.
    if (!completo) {
        Cerrar(rs);
        Cerrar(rsSubdiario);
    }
    return tipo;
}

qint32 ValidaTCRegistraciones(int Mes, int Periodo, const QString& TipoReg) {
    const QString registro = TipoReg.trimmed();
    const QString periodo = QString::number(Periodo);
    // without register type: the entries with none, and those of the type made of character 255 and "RS"
    const QString condicion = registro.isEmpty()
                                  ? QStringLiteral(" AND (TIPO_REG = ") +
                                        Literal(QChar(0xFF) + QStringLiteral("RS")) +
                                        QStringLiteral(" OR TIPO_REG = '') AND PERIODO = ") + periodo
                                  : QStringLiteral(" AND TIPO_REG = ") + Literal(registro) +
                                        QStringLiteral(" AND PERIODO = ") + periodo;
    // Both queries share this clause. For example, Mes 3, Periodo 2 and TipoReg "VT" give "
    // WITH(NOLOCK) WHERE MES_OPERATIVO = 3 AND TIPO_REG = 'VT' AND PERIODO = 2".
    const QString mes =
        QStringLiteral(" WITH(NOLOCK) WHERE MES_OPERATIVO = ") + QString::number(Mes) + condicion;
    qint32 numero = 0;
    Recordset rs, rsCosto;
    bool ocupado = false;
    // An empty result or a null maximum (no entries yet) gives the default; otherwise the result
    // is the stored number plus one, so a maximum of 41 gives 42.
    auto siguiente = [](const Recordset& r, qint32 defecto) {
        if (r.Eof()) return defecto;
        const QVariant v = r.Valor(QStringLiteral("Nro_Asiento"));
        return v.isNull() ? defecto : UtilGeneral::AEntero(NumeroDe(v).texto()) + 1;
    };
    const bool completo = EjecutorPasos::Ejecutar(
        {
            [&] {
                Abrir(
                    QStringLiteral("SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM @ADMIN_MV_ASIENTOS") +
                        mes,
                    rs);
                // The first entry of a month with no entries is number 1.
                numero = siguiente(rs, 1);
                Cerrar(rs);
            },
            [&] {
                Abrir(
                    QStringLiteral("SELECT [NUMERO ASIENTO] AS [NRO_ASIENTO] FROM @ADMIN_MV_ASIENTOSCCOSTO") +
                        mes + QStringLiteral(" AND [NUMERO ASIENTO] = ") + QString::number(numero),
                    rsCosto);
                // Only an exact match on the candidate counts as taken, and a null column counts
                // as free.
                ocupado = !rsCosto.Eof() && !rsCosto.Valor(QStringLiteral("Nro_Asiento")).isNull();
            },
            [&] {
                if (!ocupado) return;
                Abrir(QStringLiteral(
                          "SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM @ADMIN_MV_ASIENTOSCCOSTO") +
                          mes,
                      rs);
                // A null cost-centre maximum keeps the candidate. For example, a main maximum of
                // 41 gives 42; if the cost centres already hold 42 and go up to 45, the result is
                // 46.
                numero = siguiente(rs, numero);
            },
            [&] {
                Cerrar(rs);
                Cerrar(rsCosto);
            },
        },
        Informe(QStringLiteral("ValidaTCRegistraciones")));
    if (!completo) {
        Cerrar(rs);
        Cerrar(rsCosto);
    }
    return numero;
}
