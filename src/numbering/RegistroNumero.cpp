/*
 * Finds which book a number belongs to and builds, without running it, the SQL that records the
 * number as used. BuscaTalonario sets the shared TalonarioActual from the type's books for a
 * branch and letter. ConsultaComprobante calls it first and then reads that book, so the book
 * found there decides which row the UPDATE targets. The book row comes from V_TA_CPTE, or from
 * TA_Comprobantes for the given system when V_TA_CPTE has none. A book is touched only when its
 * default branch for the letter equals the given branch.
 */
#include "ApoyoNumeracion.h"
#include "DB_Dll.h"
#include "EjecutorPasos.h"
#include "NumeracionComprobantes.h"
#include "Operador.h"
#include "SentenciaInsercion.h"
#include "Sentencias.h"
#include "UtilGeneral.h"

using namespace ApoyoNumeracion;

void BuscaTalonario(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra) {
    QString letra = Letra.trimmed();
    // the letter names the columns of the statement: only a book's letter may
    if (!letra.isEmpty() && !EsLetraDeTalonario(letra)) return;
    if (letra.isEmpty()) letra = QStringLiteral("X");
    const QString externo =
        ConexionPrincipal().DatosTabla(QStringLiteral("V_TA_CPTE"), TC, QStringLiteral("EXTERNO"),
                                       QStringLiteral("CODIGO"), 8, QString(), true);
    // Only a non-empty EXTERNO that ValorLogico reads as true stops the search before any book is
    // read.
    if (!externo.isEmpty() && ValorLogico(externo, true)) return;
    Recordset rs;
    // The branch is written as a number through AMoneda, so "0001" and "1" select the same books.
    Abrir(QStringLiteral("Select * from v_ta_cpte  with(nolock)  where codigo = ") +
              Literal(UtilGeneral::RellenarCodigo(TC.trimmed(), 4)) + QStringLiteral(" and ") + letra +
              QStringLiteral("_SUC_DEFAULT = ") + UtilGeneral::AMoneda(Sucursal).texto(),
          rs);
    const Moneda numero = UtilGeneral::AMoneda(Numero);
    // When no row holds the number, TalonarioActual keeps the value it had before the call.
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant ext = rs.Valor(QStringLiteral("Externo"));
        const Moneda desde = NumeroDe(rs.Valor(letra + QStringLiteral("_NRO_DESDE")));
        const Moneda hasta = NumeroDe(rs.Valor(letra + QStringLiteral("_NRO_HASTA")));
        // The loop stops at the first external book, or at a book the operator numbers with both
        // range ends 0; books after it are not considered.
        if (!ext.isNull() && ValorLogico(ext.toString(), true)) break;
        if (ValorLogico(UtilGeneral::NuloAVacio(rs.Valor(QStringLiteral("Modificanumeracion"))), false) &&
            desde == Moneda() && hasta == Moneda())
            break;
        // a later book that holds the number overrides an earlier one
        if (desde <= numero && numero <= hasta)
            TalonarioActual() = static_cast<qint16>(rs.Valor(QStringLiteral("Talonario")).toInt());
    }
    Cerrar(rs);
}

QString ConsultaComprobante(const QString& TC, const QString& Sistema, const QString& Sucursal,
                            const QString& Numero, const QString& Letra, bool ForzarControl,
                            bool NoActualizar) {
    // The numbering type, not TC, selects the book rows, so a TC mapped through NUM_ shares that
    // type's books.
    const QString TN = TCNumeracion(TC);
    const QString T = UtilGeneral::RellenarCodigo(TN.trimmed(), 4);
    const QString crlf = QStringLiteral("\r\n");
    QString sentencia, letra = Letra;
    Recordset rs;
    bool libro = false, enTabla = false;
    // This is read anew on each use because the first step may change TalonarioActual.
    auto talonario = [] { return QString::number(TalonarioActual()); };
    // the branch of the book, or nothing is produced
    auto esSuSucursal = [&] {
        // A blank letter becomes X here, and the change carries into the UPDATE's column name and
        // the control row.
        if (letra.isEmpty()) letra = QStringLiteral("X");
        return UtilGeneral::AMoneda(Sucursal) == NumeroDe(rs.Valor(letra + QStringLiteral("_SUC_DEFAULT")));
    };
    auto actualizar = [&] {
        // the number is written into the statement as a number: it must be one
        sentencia = QStringLiteral(" UPDATE V_TA_CPTE SET ") + letra + QStringLiteral("_ULTIMO_NRO = ") +
                    EnteroExigido(Numero).texto() + QStringLiteral(" WHERE CODIGO = ") + Literal(T);
    };
    const bool completo = EjecutorPasos::Ejecutar(
        {
            [&] { BuscaTalonario(TN, Sucursal, Numero, Letra); },
            [&] {
                Abrir(QStringLiteral("SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = ") + Literal(T) +
                          QStringLiteral(" AND TALONARIO =") + talonario(),
                      rs);
                // A row in V_TA_CPTE for this book means TA_Comprobantes is never read.
                enTabla = !rs.Eof();
            },
            [&] {
                if (!enTabla || !esSuSucursal()) return;
                libro = true;
                const QVariant ultimo = rs.Valor(letra + QStringLiteral("_ULTIMO_NRO"));
                // The book's next number only moves forward. With _ULTIMO_NRO 10, a Numero of 9 or
                // 10 gives no UPDATE, while 11 does, since 10 + 1 > 11 is false. A null
                // _ULTIMO_NRO is always updated.
                const bool adelanta =
                    ultimo.isNull() || !(NumeroDe(ultimo) + Moneda::DesdeEntero(1) > EnteroExigido(Numero));
                // NoActualizar suppresses only the UPDATE; libro stays set, so the control row can
                // still be added.
                if (adelanta && !NoActualizar) {
                    actualizar();
                    sentencia += QStringLiteral(" AND TALONARIO=") + talonario();
                }
            },
            [&] {
                if (enTabla) return;
                Abrir(QStringLiteral("SELECT * FROM TA_Comprobantes WHERE CODIGO = ") + Literal(T) +
                          QStringLiteral(" AND SISTEMA = ") + Literal(Sistema.trimmed()) +
                          QStringLiteral(" AND TALONARIO = ") + talonario(),
                      rs);
                if (!rs.Eof()) {
                    if (!esSuSucursal()) return;
                    libro = true;
                    // For a TA_Comprobantes book the update is written without the forward-only
                    // check used for V_TA_CPTE.
                    actualizar();
                    sentencia += QStringLiteral(" AND TALONARIO =") + talonario();
                    return;
                }
                // The operator is warned only when the type has no book at all in V_TA_CPTE. A
                // missing match for this book alone stays silent and leaves the statement empty.
                if (!HayFila(QStringLiteral("SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = ") +
                             Literal(T)))
                    OperadorActual().Mensaje(QStringLiteral("Error en grabación del Comprobante, no se ha "
                                                            "encontrado el comprobante configurado"),
                                             Msg::OkOnly | Msg::Critical, QStringLiteral("ATENCION"));
            },
            [&] {
                if (!libro) return;
                // Sistema is read from the book row found in the earlier step. The control row is
                // added for the Contable system, when forced, or for type OC.
                if (rs.Texto(QStringLiteral("Sistema"))
                            .compare(QLatin1String("Contable"), Qt::CaseInsensitive) != 0 &&
                    !ForzarControl && !EsTipo(TN, {"OC"}))
                    return;
                // The control row records the number used, one below Numero, zero-padded: Sucursal
                // "1" and Numero 11 give SUCURSAL "0001" and NUMERO "00000010".
                sentencia += crlf + u' ' +
                             SentenciaInsercion(QStringLiteral("V_MV_CTROL_CPTE"))
                                 .cadena(QStringLiteral("TC"), T)
                                 .cadena(QStringLiteral("SUCURSAL"), Ceros(UtilGeneral::AMoneda(Sucursal), 4))
                                 .cadena(QStringLiteral("NUMERO"),
                                         Ceros(EnteroExigido(Numero) - Moneda::DesdeEntero(1), 8))
                                 .cadena(QStringLiteral("LETRA"), letra)
                                 .texto() +
                             crlf;
            },
            [&] { Cerrar(rs); },
        },
        Informe(QStringLiteral("ConsultaComprobante")));
    if (!completo) Cerrar(rs);
    return sentencia;
}
