#include "ApoyoNumeracion.h"
#include "DB_Dll.h"
#include "EjecutorPasos.h"
#include "NumeracionComprobantes.h"
#include "UtilGeneral.h"

using namespace ApoyoNumeracion;

namespace {

enum class Familia { Viajes, Stock, Asientos };

Familia familiaDe(const QString& tc) {
    if (EsTipo(tc, {"VJ"})) return Familia::Viajes;
    if (EsTipo(tc, {"AJP", "AJN", "VS", "IR"})) return Familia::Stock;
    return Familia::Asientos;
}

// The first column of the statement's first row; null when there is none.
QVariant primerValor(const QString& sentencia) {
    Recordset rs;
    Abrir(sentencia, rs);
    QVariant v = rs.Eof() ? QVariant() : rs.Valor(0);
    Cerrar(rs);
    return v;
}

// Characters 5 to 12 of a stored IDCOMPROBANTE: its number.
Moneda numeroDeId(const QVariant& id) {
    return UtilGeneral::AMoneda(UtilGeneral::NuloAVacio(id).mid(4, 8));
}

// A number of digits written in its stored width ("1" -> "0001"); anything else is left as it is.
QString enDigitos(const QString& texto, int ancho) {
    const QString t = texto.trimmed();
    for (QChar c : t)
        if (c < u'0' || c > u'9') return texto;
    return t.isEmpty() ? texto : Ceros(UtilGeneral::AMoneda(t), ancho);
}

QString siguiente(const QVariant& maximo) {
    return maximo.isNull() ? QStringLiteral("00000001") : Ceros(NumeroDe(maximo) + Moneda::DesdeEntero(1), 8);
}

// What the steps of one number's check share.
struct Verificacion {
    const QString& TC;
    QString& Sucursal;
    QString& Numero;
    QString& Letra;
    // the checks look at the documents of the type passed in, not of its numbering type
    const Familia familia = familiaDe(TC);
    const QString tablaId =
        familia == Familia::Viajes ? QStringLiteral("MV_VIAJES") : QStringLiteral("V_MV_STOCK");
    const QString tc = Literal(TC);
    bool existe = false;

    QString porSucursalYLetra(const QString& tabla) const {
        return QStringLiteral("SELECT MAX(idcomprobante) AS ULTIMO From ") + tabla +
               QStringLiteral(" WHERE TC = ") + tc + QStringLiteral(" AND SUBSTRING(IDCOMPROBANTE,1,4)= ") +
               Literal(Sucursal) + QStringLiteral(" AND SUBSTRING(IDCOMPROBANTE,13,1) = ") + Literal(Letra);
    }
};

// Whether a stored document of the type already holds the number.
void buscarDocumento(Verificacion& v) {
    if (v.familia == Familia::Asientos) {
        QString referencia;
        v.existe = ExisteAsiento(v.TC, v.Sucursal, v.Numero, v.Letra, referencia, QString(), true);
    } else {
        v.existe = HayFila(
            QStringLiteral("SELECT * From ") + v.tablaId + QStringLiteral("  with(nolock)  WHERE TC = ") +
            v.tc + QStringLiteral(" AND IDCOMPROBANTE = ") + Literal(v.Sucursal + v.Numero + v.Letra));
    }
}

// A number already held moves past the highest one stored.
void pasarAlSiguiente(Verificacion& v) {
    if (v.familia == Familia::Asientos) {
        // the entries the check found: the type as ExisteAsiento writes it
        v.Numero = siguiente(primerValor(
            QStringLiteral("SELECT MAX(NUMERO) AS ULTIMO From MV_ASIENTOS with(nolock) WHERE TC = ") +
            Literal(UtilGeneral::RellenarCodigo(v.TC, 4)) + QStringLiteral(" AND SUCURSAL= ") +
            Literal(v.Sucursal) + QStringLiteral(" AND LETRA = ") + Literal(v.Letra)));
        return;
    }
    const QVariant m = primerValor(v.porSucursalYLetra(v.tablaId));
    if (!m.isNull() && numeroDeId(m) >= UtilGeneral::AMoneda(v.Numero))
        v.Numero = Ceros(numeroDeId(m) + Moneda::DesdeEntero(1), 8);
}

// A free number: an order of purchase still moves past the stored orders; for the other types that
// keep no documents of their own the number's control row goes.
void liberarNumero(Verificacion& v) {
    const QString& TC = v.TC;
    if (EsTipo(TC, {"OPG", "PG", "FC", "NC", "ND", "NP", "GF", "PR", "RM", "TK", "TKFC", "FP", "VJ", "IR",
                    "VS", "SI", "AJP", "AJN", "TRP"}))
        return;
    if (EsTipo(TC, {"OC"})) {
        if (!HayFila(QStringLiteral("SELECT * From C_MV_CPTE  with(nolock)  WHERE TC = ") + v.tc +
                     QStringLiteral(" AND IDCOMPROBANTE = ") + Literal(v.Sucursal + v.Numero + v.Letra)))
            return;
        v.Numero = siguiente(primerValor(
            QStringLiteral("SELECT MAX(NUMERO) AS ULTIMO From C_MV_CPTE  with(nolock) WHERE TC = ") + v.tc +
            QStringLiteral(" AND SUCURSAL = ") + Literal(v.Sucursal) +
            QStringLiteral(" AND NUMERO < '99999999' AND LETRA = ") + Literal(v.Letra) + u' '));
        return;
    }
    // A number that is free again loses its control row, at once and outside any script. The
    // check above may be stale: another workstation can commit this very number (its entry and
    // its control row together) before this statement runs, and its control row must stay. So
    // the row goes only while no entry holds the number, judged by the statement itself.
    const QString documento = QStringLiteral(" AND SUCURSAL = ") + Literal(v.Sucursal) +
                              QStringLiteral(" AND NUMERO = ") + Literal(v.Numero) +
                              QStringLiteral(" AND LETRA = ") + Literal(v.Letra);
    QString borrar = QStringLiteral("DELETE V_MV_CTROL_CPTE WHERE TC = ") + v.tc + documento +
                     QStringLiteral(" AND NOT EXISTS (SELECT * FROM MV_ASIENTOS WHERE TC = ") +
                     Literal(UtilGeneral::RellenarCodigo(TC, 4)) + documento + u')';
    qint32 afectadas = 0;
    ConexionPrincipal().EjecutaConsultaSQL(borrar, afectadas);
}

} // namespace

bool ExisteAsiento(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra,
                   QString& Referencia, const QString& Cuenta, bool SinBloqueo) {
    if (EsTipo(TC, {"OC"})) return false;
    QString s = (SinBloqueo ? QStringLiteral("SELECT * FROM MV_ASIENTOS  with(nolock)  WHERE TC = ")
                            : QStringLiteral("SELECT * FROM MV_ASIENTOS WHERE TC = ")) +
                Literal(UtilGeneral::RellenarCodigo(TC, 4)) + QStringLiteral(" AND SUCURSAL = ") +
                Literal(Sucursal) + QStringLiteral(" AND NUMERO = ") + Literal(Numero) +
                QStringLiteral(" AND LETRA = ") + Literal(Letra);
    if (!Cuenta.isEmpty()) s += QStringLiteral(" AND CUENTA = ") + Literal(Cuenta);
    Recordset rs;
    Abrir(s, rs);
    const bool existe = !rs.Eof();
    if (existe) {
        auto forma = [](const QVariant& v, int ancho) {
            return UtilGeneral::NuloAVacio(v).isEmpty() ? QString() : Ceros(NumeroDe(v), ancho);
        };
        Referencia = forma(rs.Valor(QStringLiteral("Mes_Operativo")), 2) + QStringLiteral(" - ") +
                     forma(rs.Valor(QStringLiteral("numero asiento")), 6);
    }
    Cerrar(rs);
    return existe;
}

bool Obtener_Nro_Comprobante(const QString& TC, QString& Sucursal, QString& Numero, QString& Letra,
                             bool Verificar, const QString& UNegocio) {
    if (TC.trimmed().isEmpty()) return false;
    Verificacion v{TC, Sucursal, Numero, Letra};
    bool dado = false;
    const bool completo = EjecutorPasos::Ejecutar(
        {
            [&] {
                dado = Obtener_Nro_Comprobante_Contable(TCNumeracion(TC), Sucursal, Numero, Letra, UNegocio);
            },
            [&] {
                if (!Verificar || !dado) return;
                // without books the choice gives "1" and "1": the stored documents hold "0001" and
                // "00000001", and a check of the short form would hand out the same number every time
                Sucursal = enDigitos(Sucursal, 4);
                Numero = enDigitos(Numero, 8);
            },
            [&] {
                if (Verificar && dado) buscarDocumento(v);
            },
            [&] {
                if (Verificar && dado && v.existe) pasarAlSiguiente(v);
            },
            [&] {
                if (!Verificar || !dado || !v.existe || v.familia != Familia::Asientos ||
                    !EsTipo(TC, {"CBFP"}))
                    return;
                const QVariant m = primerValor(v.porSucursalYLetra(QStringLiteral("V_MV_CPTE")));
                if (!m.isNull() && numeroDeId(m) > UtilGeneral::AMoneda(Numero))
                    Numero = Ceros(numeroDeId(m) + Moneda::DesdeEntero(1), 8);
            },
            [&] {
                if (Verificar && dado && !v.existe && v.familia == Familia::Asientos) liberarNumero(v);
            },
        },
        Informe(QStringLiteral("Obtener_Nro_Comprobante")));
    return completo && dado;
}
