/*
 * Seeds the shared demo business with six checkbooks and their vouchers, then marks one voucher as
 * received. The clock is fixed at kHoy 10:30 so that expiry is judged against a fixed day. Each
 * checkbook's TOTAL is 25.5 times its voucher count; for example, 412 with 9231 to 9234 gives 4 ×
 * 25.5 = 102. Each voucher row copies its checkbook's annulled flag, takes its EAN-13 from
 * Ean13DeVale, and has IMPRESO set to 1 only for 9701.
 */
#include "ValesPrueba.h"

#include "ChequerasPrueba.h"
#include "CodigoVale.h"
#include "Reloj.h"

namespace ValesPrueba {

void sembrar(const QString& motor) {
    ChequerasPrueba::Preparar(motor);
    Reloj::Fijar(QDateTime(kHoy, QTime(10, 30)));
    // The days are kept as SQL text so that "NULL" goes into the statement unquoted, while the
    // load date is quoted.
    struct Chequera {
        int numero, desde, hasta, anulado, impreso;
        const char* carga;
        const char* dias;
    };
    const Chequera chequeras[] = {
        {412, 9231, 9234, 0, 1, "01/12/2026", "12"},   {413, 9301, 9302, 0, 0, "01/12/2026", "30"},
        {414, 9401, 9402, 1, 1, "01/12/2026", "30"},   {415, 9501, 9502, 0, 1, "01/11/2026", "30"},
        {416, 9601, 9601, 0, 1, "01/12/2026", "NULL"}, {417, 9701, 9701, 0, 0, "01/12/2026", "0"}};
    for (const Chequera& c : chequeras) {
        ChequerasPrueba::Ejecutar(
            QStringLiteral(
                "INSERT INTO V_MV_ZEDRA (IDBONO, IDTIPOBONO, CUENTA, DESCRIPCIONCUENTA, DESDE, HASTA, "
                "UNITARIO, TOTAL, FECHACARGA, DIASVENCIMIENTO, ANULADO, IMPRESO) VALUES (%1, '   1', "
                "'1.1.2.01.0002', 'CLIENTE DE PRUEBA', %2, %3, 25.5, %4, '%5', %6, %7, %8)")
                .arg(c.numero)
                .arg(c.desde)
                .arg(c.hasta)
                .arg(25.5 * (c.hasta - c.desde + 1))
                .arg(QLatin1String(c.carga), QLatin1String(c.dias))
                .arg(c.anulado)
                .arg(c.impreso));
        // One detail row per voucher, from desde to hasta inclusive; 416 and 417 have one voucher
        // each.
        for (int v = c.desde; v <= c.hasta; ++v)
            ChequerasPrueba::Ejecutar(
                QStringLiteral("INSERT INTO V_MV_ZEDRA_DETALLE (IDBONO, IDTIPOBONO, NUMERO, "
                               "IMPRESO, EAN13, ANULADO) VALUES (%1, '   1', %2, %3, '%4', %5)")
                    .arg(c.numero)
                    .arg(v)
                    .arg(v == 9701 ? 1 : 0)
                    .arg(Ean13DeVale(v))
                    .arg(c.anulado));
    }
    // The reception is written twice, as a date on the voucher row and as a record in the
    // reception table, both for 9232 of checkbook 412.
    ChequerasPrueba::Ejecutar(
        QStringLiteral("UPDATE V_MV_ZEDRA_DETALLE SET FECHARECEPCION = '10/12/2026' WHERE NUMERO = 9232"));
    ChequerasPrueba::Ejecutar(QStringLiteral(
        "INSERT INTO V_MV_ZEDRA_RECEPCION (IDTIPOBONO, NUMERO, IDBONO, FECHARECEPCION, USUARIO, "
        "ESTACION, FECHAHORA, REVERTIDO) VALUES ('   1', 9232, 412, '10/12/2026', 'ANA', 'CAJA1', "
        "'10/12/2026 09:15:00', 0)"));
}

} // namespace ValesPrueba
