/*
 * Seeds ten checkbooks and a set of ledger lines, each placed relative to kFecha to hit one
 * outcome. Escribir writes them through ChequerasPrueba, so Preparar must run first. Calcular and
 * Saldo work out from the same data in memory the counts and balances the program should report,
 * so that a test can compare the two. Amounts are compared as ten-thousandths, as Moneda parses
 * them.
 */
#include "FixturaVales.h"

#include "ChequerasPrueba.h"
#include "FechaLiteral.h"
#include "Moneda.h"

namespace FixturaVales {

namespace {

// A document of 13 characters is split by Escribir into 4 for the branch, 8 for the number and 1
// for the letter.
struct LineaMayor {
    QString fecha, cuenta, lado, importe, documento; // documento: sucursal + numero + letra, or empty
};

// Ledger lines: two issues posted, a debit, one after the date, one annulled (zeroed), one of
// another account.
const QVector<LineaMayor>& lineas() {
    static const QVector<LineaMayor> l = {
        {"01/06/2026", kAcreditar, "H", "42", "000100000001X"},
        {"01/06/2026", kClub, "D", "42", "000100000001X"},
        {"01/01/2026", kAcreditar, "H", "1000", "000100000009X"},
        {"10/06/2026", kAcreditar, "D", "30.25", ""},
        {"20/06/2026", kAcreditar, "H", "999", "000100000077X"},
        {"02/06/2026", kAcreditar, "H", "0", "000100000006X"},
        {"03/06/2026", QStringLiteral("1.1.3.01"), "D", "500", ""},
    };
    return l;
}

// Quotes a date as 'dd/MM/yyyy', the form the seeded literals use.
QString fechaSql(const QDate& f) {
    return u'\'' + f.toString(QStringLiteral("dd/MM/yyyy")) + u'\'';
}

} // namespace

// Built on the first call; the reception dates are offsets from kFecha. In order, the fields are
// number, account, first and last voucher, unit value, load date, days to expiry, annulled,
// receptions and document.
const QVector<Chequera>& Chequeras() {
    const QDate f = kFecha;
    static const QVector<Chequera> c = {
        // later (76 days left); one voucher received before the date, one after
        {1,
         kClub,
         1,
         4,
         "10.5",
         "01/06/2026",
         90,
         false,
         {{1, f.addDays(-5)}, {2, f.addDays(5)}},
         "000100000001X"},
        // expired two weeks ago
        {2, kClub, 5, 7, "25", "01/05/2026", 30, false, {}, ""},
        // no days to expiry: later; a unit value that is no binary fraction
        {3, kClub, 8, 9, "0.1", "01/03/2026", std::nullopt, false, {}, ""},
        // expires in exactly 30 days, and in 31
        {4, kClub, 10, 11, "7", "16/05/2026", 60, false, {}, ""},
        {5, kClub, 12, 13, "7", "16/05/2026", 61, false, {}, ""},
        // annulled, one of its vouchers received before the annulment
        {6, kClub, 14, 16, "100", "01/06/2026", 90, true, {{15, f.addDays(-10)}}, "000100000006X"},
        // issued after the date
        {7, kClub, 17, 18, "50", "16/06/2026", 90, false, {}, ""},
        // loaded on the date itself (with a time), 0 days: expires today
        {8, kAlmacen, 19, 21, "3.33", "15/06/2026 15:30", 0, false, {}, ""},
        // expired but received before the date
        {9, kAlmacen, 22, 22, "1000", "01/01/2026", 100, false, {{22, QDate(2026, 4, 1)}}, "000100000009X"},
        // expired yesterday
        {10, kAlmacen, 23, 24, "2", "15/05/2026", 30, false, {}, ""},
    };
    return c;
}

// The total is the unit value times the voucher count, computed with Moneda; for example,
// checkbook 1 gives 10.5 × 4 = 42, which matches its two ledger lines. A checkbook with a document
// gets TC 'BONO' and the document as IDCOMPROBANTE; one without gets NULL in both.
void Escribir() {
    for (const Chequera& k : Chequeras()) {
        const qint64 cantidad = k.hasta - k.desde + 1;
        const Moneda total = Moneda::Leer(k.unitario)->por(cantidad);
        ChequerasPrueba::Ejecutar(
            QStringLiteral(
                "INSERT INTO V_MV_ZEDRA (IDBONO, IDTIPOBONO, CUENTA, DESCRIPCIONCUENTA, DESDE, HASTA, "
                "UNITARIO, TOTAL, FECHACARGA, DIASVENCIMIENTO, ANULADO, IMPRESO, TC, IDCOMPROBANTE) "
                "VALUES (%1, '   1', '%2', 'x', %3, %4, %5, %6, '%7', %8, %9, 0, %10, %11)")
                .arg(k.numero)
                .arg(k.cuenta)
                .arg(k.desde)
                .arg(k.hasta)
                .arg(k.unitario, total.texto(), k.carga,
                     k.dias ? QString::number(*k.dias) : QStringLiteral("NULL"))
                .arg(k.anulada ? 1 : 0)
                .arg(k.documento.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'BONO'"),
                     k.documento.isEmpty() ? QStringLiteral("NULL") : u'\'' + k.documento + u'\''));
        // Each voucher is unprinted, has no EAN-13 and carries the checkbook's annulled flag; its
        // reception date is present only when the checkbook lists one for it.
        for (qint64 v = k.desde; v <= k.hasta; ++v)
            ChequerasPrueba::Ejecutar(
                QStringLiteral("INSERT INTO V_MV_ZEDRA_DETALLE (IDBONO, IDTIPOBONO, NUMERO, IMPRESO, "
                               "FECHARECEPCION, EAN13, ANULADO) VALUES (%1, '   1', %2, 0, %3, NULL, %4)")
                    .arg(k.numero)
                    .arg(v)
                    .arg(k.recepcion.contains(v) ? fechaSql(k.recepcion[v]) : QStringLiteral("NULL"))
                    .arg(k.anulada ? 1 : 0));
    }
    int secuencia = 0;
    for (const LineaMayor& l : lineas()) {
        const bool conDocumento = !l.documento.isEmpty();
        ChequerasPrueba::Ejecutar(
            QStringLiteral(
                "INSERT INTO MV_ASIENTOS (Fecha, Cuenta, [Debe-Haber], Importe, TC, Sucursal, Numero, "
                "Letra, Secuencia) VALUES ('%1', '%2', '%3', %4, %5, %6, %7, %8, %9)")
                .arg(l.fecha, l.cuenta, l.lado, l.importe,
                     conDocumento ? QStringLiteral("'BONO'") : QStringLiteral("NULL"),
                     conDocumento ? u'\'' + l.documento.mid(0, 4) + u'\'' : QStringLiteral("NULL"),
                     conDocumento ? u'\'' + l.documento.mid(4, 8) + u'\'' : QStringLiteral("NULL"),
                     conDocumento ? u'\'' + l.documento.mid(12, 1) + u'\'' : QStringLiteral("NULL"))
                .arg(++secuencia));
    }
}

// Skips checkbooks loaded after fecha or, when cuenta is given, those of another account. The load
// date is taken without its time, so "15/06/2026 15:30" counts as 15/06. An annulment is checked
// before a reception, so checkbook 6's voucher 15, received earlier, still counts as annulled.
QMap<QString, Esperado> Calcular(const QDate& fecha, const QString& cuenta) {
    QMap<QString, Esperado> r;
    for (const Chequera& k : Chequeras()) {
        const QDate carga = FechaDeLiteral(k.carga)->date();
        if (carga > fecha || (!cuenta.isEmpty() && k.cuenta != cuenta)) continue;
        const qint64 u = Moneda::Leer(k.unitario)->diezmilesimos();
        Esperado& e = r[k.cuenta];
        for (qint64 v = k.desde; v <= k.hasta; ++v) {
            ++e.emitidos;
            e.vEmitidos += u;
            if (k.anulada) {
                ++e.anulados;
                e.vAnulados += u;
                continue;
            }
            // A reception counts only when it is dated on or before fecha; a later one leaves the
            // voucher pending.
            if (k.recepcion.contains(v) && k.recepcion[v] <= fecha) {
                ++e.recibidos;
                e.vRecibidos += u;
                continue;
            }
            ++e.pendientes;
            e.vPendientes += u;
            // With no days the voucher is posterior. With fecha 15/06/2026, a load on 16/05 with
            // 60 days expires on 15/07, which equals fecha + 30 and so is "por vencer", while 61
            // days gives 16/07, which is posterior. A voucher with 0 days loaded on fecha expires
            // on fecha itself, which is not before fecha, so it is "por vencer".
            const std::optional<QDate> vence = k.dias ? std::optional(carga.addDays(*k.dias)) : std::nullopt;
            if (vence && *vence < fecha) {
                ++e.vencidos;
                e.vVencidos += u;
            } else if (vence && *vence <= fecha.addDays(30)) {
                ++e.porVencer;
                e.vPorVencer += u;
            } else {
                ++e.posteriores;
                e.vPosteriores += u;
            }
        }
    }
    return r;
}

// Adds the kAcreditar lines up to fecha, with H added and D subtracted. Given a cuenta, it keeps
// only the lines whose document belongs to a checkbook of that account, which drops the lines
// without a document. For example, after 20/06 the total over all accounts is 42 + 1000 − 30.25 +
// 999 + 0 = 2010.75, while kAlmacen alone gets only checkbook 9's 1000.
qint64 Saldo(const QDate& fecha, const QString& cuenta) {
    qint64 saldo = 0;
    for (const LineaMayor& l : lineas()) {
        if (l.cuenta != kAcreditar || FechaDeLiteral(l.fecha)->date() > fecha) continue;
        if (!cuenta.isEmpty()) {
            bool propia = false;
            for (const Chequera& k : Chequeras())
                propia =
                    propia || (k.cuenta == cuenta && !l.documento.isEmpty() && k.documento == l.documento);
            if (!propia) continue;
        }
        const qint64 importe = Moneda::Leer(l.importe)->diezmilesimos();
        saldo += l.lado == u"H" ? importe : -importe;
    }
    return saldo;
}

} // namespace FixturaVales
