#include "ApoyoNumeracion.h"
#include "BusquedaRegistros.h"
#include "Configuracion.h"
#include "EjecutorPasos.h"
#include "NumeracionComprobantes.h"
#include "Operador.h"
#include "Sesion.h"
#include "UtilGeneral.h"

using namespace ApoyoNumeracion;

qint16& TalonarioActual() {
    static qint16 talonario = 0;
    return talonario;
}

QString TCNumeracion(const QString& TC) {
    const QString v = Cfg(QStringLiteral("NUM_") + TC.trimmed()).trimmed();
    return v.isEmpty() ? TC : v;
}

namespace {

// The user's default branch and letter for the documents of a point of sale.
void valoresDelUsuario(QString& sucursal, QString& letra) {
    Recordset ru;
    if (ExisteRegistro(QStringLiteral("TA_Usuarios"), SesionActual().UsuarioSesion, QStringLiteral("Nombre"),
                       &ru, 8)) {
        const QString sucot = ru.Texto(QStringLiteral("sucot"));
        if (!sucot.isEmpty() && sucot != u"0000") {
            sucursal = u'*' + sucot;
            const QString letot = ru.Texto(QStringLiteral("letot"));
            if (!letot.trimmed().isEmpty()) letra = letot;
        }
    }
    Cerrar(ru);
}

// What the steps of one book choice share.
struct Eleccion {
    Eleccion(const QString& tc, QString& sucursal, QString& numero, QString& letra, const QString& unegocio)
        : TC(tc), Sucursal(sucursal), Numero(numero), Letra(letra), UNegocio(unegocio) {}
    const QString& TC;
    QString& Sucursal;
    QString& Numero;
    QString& Letra;
    const QString& UNegocio;
    const QString T = UtilGeneral::RellenarCodigo(TC.trimmed(), 4);
    QString filtro;
    Recordset rs;
    bool sinTalonarios = false, tomado = false, utilizados = false;
};

// A letter given with a leading "*" narrows the books to those that have it.
void filtrarPorLetra(Eleccion& e) {
    if (e.Letra.size() > 1 && e.Letra.startsWith(u'*')) {
        e.Letra.remove(0, 1);
        e.filtro =
            QStringLiteral(" AND (LETRAs LIKE(") + Literal(u'%' + e.Letra + u'%') + QStringLiteral(")) ");
    }
}

// A branch given with a leading "*" narrows the books to that branch, when any book has it.
void filtrarPorSucursal(Eleccion& e) {
    if (e.Sucursal.size() <= 1 || !e.Sucursal.startsWith(u'*')) return;
    e.Sucursal.remove(0, 1);
    // the branch filter always names letter A's columns
    e.filtro = QStringLiteral(" AND A_SUC_DEFAULT = ") + Literal(e.Sucursal);
    if (!HayFila(QStringLiteral("SELECT * FROM V_TA_CPTE  WHERE CODIGO = ") + Literal(e.T) + u' ' + e.filtro))
        e.filtro.clear();
}

// The type's books, those of the business unit (or of none) first when one is given.
void abrirTalonarios(Eleccion& e) {
    const QString unidad = UtilGeneral::RellenarCodigo(e.UNegocio.trimmed(), 4);
    if (e.UNegocio.trimmed().isEmpty()) {
        Abrir(QStringLiteral("SELECT * FROM V_TA_CPTE   WHERE CODIGO = ") + Literal(e.T) + e.filtro +
                  QStringLiteral(" ORDER BY TALONARIO"),
              e.rs);
        return;
    }
    Abrir(QStringLiteral("SELECT * FROM V_TA_CPTE WHERE  CODIGO = ") + Literal(e.T) +
              QStringLiteral(" AND (UNEGOCIO = ") + Literal(unidad) +
              QStringLiteral(" OR (UNEGOCIO = '' OR UNEGOCIO is null) ) ") + e.filtro +
              QStringLiteral("  ORDER BY TALONARIO"),
          e.rs);
    if (e.rs.Eof())
        Abrir(QStringLiteral("SELECT * FROM V_TA_CPTE  WHERE CODIGO = ") + Literal(e.T) +
                  QStringLiteral(" ORDER BY TALONARIO"),
              e.rs);
}

// The first book that is not used up and serves the branch asked for.
void tomarTalonario(Eleccion& e) {
    Recordset& rs = e.rs;
    for (; !e.sinTalonarios && !rs.Eof(); rs.MoveNext()) {
        const QString letras = rs.Texto(QStringLiteral("Letras"));
        if (!letras.contains(e.Letra, Qt::CaseInsensitive) && !EsTipo(e.TC, {"OT"})) e.Letra = letras.left(1);
        if (e.Letra.isEmpty()) e.Letra = QStringLiteral("X");
        const QVariant ultimo = rs.Valor(e.Letra + QStringLiteral("_ULTIMO_NRO"));
        const QVariant hasta = rs.Valor(e.Letra + QStringLiteral("_NRO_HASTA"));
        // a book whose next number has reached its last one is used up
        if (!ultimo.isNull() && !hasta.isNull() && NumeroDe(ultimo) >= NumeroDe(hasta)) {
            e.utilizados = true;
            continue;
        }
        const Moneda suc = NumeroDe(rs.Valor(e.Letra + QStringLiteral("_SUC_DEFAULT")));
        if (EsTipo(e.TC, {"FC", "OT", "PR"}) && !e.Sucursal.trimmed().isEmpty() &&
            UtilGeneral::AMoneda(e.Sucursal) != suc)
            continue;
        e.Sucursal = Ceros(suc, 4);
        e.Numero = NumeroDe(ultimo) == Moneda() ? QStringLiteral("00000001") : Ceros(NumeroDe(ultimo), 8);
        TalonarioActual() = static_cast<qint16>(rs.Valor(QStringLiteral("TALONARIO")).toInt());
        e.utilizados = false;
        e.tomado = true;
        break;
    }
}

// Tells the operator why no book gave a number.
void avisarSinTalonario(Eleccion& e) {
    if (e.sinTalonarios) return;
    e.Letra = e.Letra.trimmed();
    const QString& TC = e.TC;
    if (!e.tomado && e.utilizados)
        OperadorActual().Mensaje(QStringLiteral("Todos los talonarios del comprobante ") + TC +
                                     QStringLiteral(" se encuentran utilizados, debe dar de alta un "
                                                    "nuevo talonario para el comprobante ") +
                                     TC,
                                 Msg::OkOnly, QString());
    else if (!e.tomado)
        // no book of the type serves the branch asked for: nothing would number the document
        OperadorActual().Mensaje(QStringLiteral("No hay un talonario del comprobante ") + TC +
                                     QStringLiteral(" para la sucursal ") + e.Sucursal.trimmed(),
                                 Msg::OkOnly, QString());
}

} // namespace

bool Obtener_Nro_Comprobante_Contable(const QString& TC, QString& Sucursal, QString& Numero, QString& Letra,
                                      const QString& UNegocio) {
    Eleccion e{TC, Sucursal, Numero, Letra, UNegocio};
    const bool completo = EjecutorPasos::Ejecutar(
        {
            [&] {
                if (EsTipo(TC, {"OT", "FC", "NC", "ND"}) && Sucursal.trimmed().isEmpty())
                    valoresDelUsuario(Sucursal, Letra);
            },
            [&] {
                if (Letra.trimmed().isEmpty()) Letra = QStringLiteral("X");
            },
            [&] { filtrarPorLetra(e); },
            [&] { filtrarPorSucursal(e); },
            [&] { abrirTalonarios(e); },
            [&] {
                if (!e.rs.Eof()) return;
                Sucursal = QStringLiteral("1");
                Numero = QStringLiteral("1");
                Letra = QStringLiteral("X");
                e.sinTalonarios = true;
            },
            [&] { tomarTalonario(e); },
            [&] { avisarSinTalonario(e); },
            [&] { Cerrar(e.rs); },
        },
        Informe(QStringLiteral("Obtener_Nro_Comprobante_Contable")));
    if (!completo) Cerrar(e.rs);
    return completo && (e.sinTalonarios || e.tomado);
}
