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

} // namespace

bool Obtener_Nro_Comprobante_Contable(const QString& TC, QString& Sucursal, QString& Numero, QString& Letra,
                                      const QString& UNegocio) {
    const QString T = UtilGeneral::RellenarCodigo(TC.trimmed(), 4);
    QString filtro;
    Recordset rs;
    bool sinTalonarios = false, tomado = false, utilizados = false;
    const bool completo = EjecutorPasos::Ejecutar(
        {
            [&] {
                if (EsTipo(TC, {"OT", "FC", "NC", "ND"}) && Sucursal.trimmed().isEmpty())
                    valoresDelUsuario(Sucursal, Letra);
            },
            [&] {
                if (Letra.trimmed().isEmpty()) Letra = QStringLiteral("X");
            },
            [&] {
                if (Letra.size() > 1 && Letra.startsWith(u'*')) {
                    Letra.remove(0, 1);
                    filtro = QStringLiteral(" AND (LETRAs LIKE(") + Literal(u'%' + Letra + u'%') +
                             QStringLiteral(")) ");
                }
            },
            [&] {
                if (Sucursal.size() <= 1 || !Sucursal.startsWith(u'*')) return;
                Sucursal.remove(0, 1);
                // the branch filter always names letter A's columns
                filtro = QStringLiteral(" AND A_SUC_DEFAULT = ") + Literal(Sucursal);
                if (!HayFila(QStringLiteral("SELECT * FROM V_TA_CPTE  WHERE CODIGO = ") + Literal(T) + u' ' +
                             filtro))
                    filtro.clear();
            },
            [&] {
                const QString unidad = UtilGeneral::RellenarCodigo(UNegocio.trimmed(), 4);
                if (UNegocio.trimmed().isEmpty()) {
                    Abrir(QStringLiteral("SELECT * FROM V_TA_CPTE   WHERE CODIGO = ") + Literal(T) + filtro +
                              QStringLiteral(" ORDER BY TALONARIO"),
                          rs);
                    return;
                }
                Abrir(QStringLiteral("SELECT * FROM V_TA_CPTE WHERE  CODIGO = ") + Literal(T) +
                          QStringLiteral(" AND (UNEGOCIO = ") + Literal(unidad) +
                          QStringLiteral(" OR (UNEGOCIO = '' OR UNEGOCIO is null) ) ") + filtro +
                          QStringLiteral("  ORDER BY TALONARIO"),
                      rs);
                if (rs.Eof())
                    Abrir(QStringLiteral("SELECT * FROM V_TA_CPTE  WHERE CODIGO = ") + Literal(T) +
                              QStringLiteral(" ORDER BY TALONARIO"),
                          rs);
            },
            [&] {
                if (!rs.Eof()) return;
                Sucursal = QStringLiteral("1");
                Numero = QStringLiteral("1");
                Letra = QStringLiteral("X");
                sinTalonarios = true;
            },
            [&] {
                for (; !sinTalonarios && !rs.Eof(); rs.MoveNext()) {
                    const QString letras = rs.Texto(QStringLiteral("Letras"));
                    if (!letras.contains(Letra, Qt::CaseInsensitive) && !EsTipo(TC, {"OT"}))
                        Letra = letras.left(1);
                    if (Letra.isEmpty()) Letra = QStringLiteral("X");
                    const QVariant ultimo = rs.Valor(Letra + QStringLiteral("_ULTIMO_NRO"));
                    const QVariant hasta = rs.Valor(Letra + QStringLiteral("_NRO_HASTA"));
                    // a book whose next number has reached its last one is used up
                    if (!ultimo.isNull() && !hasta.isNull() && NumeroDe(ultimo) >= NumeroDe(hasta)) {
                        utilizados = true;
                        continue;
                    }
                    const Moneda suc = NumeroDe(rs.Valor(Letra + QStringLiteral("_SUC_DEFAULT")));
                    if (EsTipo(TC, {"FC", "OT", "PR"}) && !Sucursal.trimmed().isEmpty() &&
                        UtilGeneral::AMoneda(Sucursal) != suc)
                        continue;
                    Sucursal = Ceros(suc, 4);
                    Numero = NumeroDe(ultimo) == Moneda() ? QStringLiteral("00000001")
                                                          : Ceros(NumeroDe(ultimo), 8);
                    TalonarioActual() = static_cast<qint16>(rs.Valor(QStringLiteral("TALONARIO")).toInt());
                    utilizados = false;
                    tomado = true;
                    break;
                }
            },
            [&] {
                if (sinTalonarios) return;
                Letra = Letra.trimmed();
                if (!tomado && utilizados)
                    OperadorActual().Mensaje(
                        QStringLiteral("Todos los talonarios del comprobante ") + TC +
                            QStringLiteral(" se encuentran utilizados, debe dar de alta un "
                                           "nuevo talonario para el comprobante ") +
                            TC,
                        Msg::OkOnly, QString());
                else if (!tomado)
                    // no book of the type serves the branch asked for: nothing would number the document
                    OperadorActual().Mensaje(QStringLiteral("No hay un talonario del comprobante ") + TC +
                                                 QStringLiteral(" para la sucursal ") + Sucursal.trimmed(),
                                             Msg::OkOnly, QString());
            },
            [&] { Cerrar(rs); },
        },
        Informe(QStringLiteral("Obtener_Nro_Comprobante_Contable")));
    if (!completo) Cerrar(rs);
    return completo && (sinTalonarios || tomado);
}
