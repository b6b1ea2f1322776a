/*
 * Builds the report as a table of typed cells, which the workbook writer reads. Columnas gives the
 * 18 titles. Filas gives one row per account, then the total, then a reconciliation row, each 18
 * cells long so every row lines up with the titles. TextoCelda turns one cell into text.
 */
#include "Pendientes.h"

namespace {

// Each helper sets the cell's kind together with its one value.
CeldaPendientes textoDe(const QString& t) {
    CeldaPendientes c;
    c.tipo = CeldaPendientes::Tipo::Texto;
    c.texto = t;
    return c;
}

CeldaPendientes cantidadDe(qint64 n) {
    CeldaPendientes c;
    c.tipo = CeldaPendientes::Tipo::Cantidad;
    c.cantidad = n;
    return c;
}

CeldaPendientes importeDe(Moneda m) {
    CeldaPendientes c;
    c.tipo = CeldaPendientes::Tipo::Importe;
    c.importe = m;
    return c;
}

// Two text cells, then a count and a value for each of the seven groups, then two default cells
// under the balance and difference titles: 2 + 14 + 2 = 18.
QVector<CeldaPendientes> fila(const FilaPendientes& f) {
    QVector<CeldaPendientes> r{textoDe(f.cuenta), textoDe(f.descripcion)};
    for (const ValesYValor* g :
         {&f.emitidos, &f.anulados, &f.recibidos, &f.pendientes, &f.vencidos, &f.porVencer, &f.posteriores})
        r << cantidadDe(g->cantidad) << importeDe(g->valor);
    r << CeldaPendientes() << CeldaPendientes();
    return r;
}

} // namespace

namespace Pendientes {

// The table, the workbook and the reconciliation row all index these titles by position, so their
// order must stay as it is.
QStringList Columnas() {
    return {QStringLiteral("Cuenta"),
            QStringLiteral("Descripción"),
            QStringLiteral("Emitidos"),
            QStringLiteral("Valor emitido"),
            QStringLiteral("Anulados"),
            QStringLiteral("Valor anulado"),
            QStringLiteral("Recibidos"),
            QStringLiteral("Valor recibido"),
            QStringLiteral("Pendientes"),
            QStringLiteral("Valor pendiente"),
            QStringLiteral("Vencidos"),
            QStringLiteral("Valor vencido"),
            QStringLiteral("Vencen en %1 días").arg(DiasPorVencer),
            QStringLiteral("Valor por vencer"),
            QStringLiteral("Posteriores"),
            QStringLiteral("Valor posterior"),
            QStringLiteral("Saldo contable"),
            QStringLiteral("Diferencia")};
}

QVector<QVector<CeldaPendientes>> Filas(const InformePendientes& informe) {
    QVector<QVector<CeldaPendientes>> filas;
    for (const FilaPendientes& f : informe.filas)
        filas << fila(f);
    // The total is a copy, relabelled with the report's date, for example "Total al 31/03/2024".
    FilaPendientes total = informe.total;
    total.descripcion =
        QStringLiteral("Total al %1").arg(informe.fecha.toString(QStringLiteral("dd/MM/yyyy")));
    filas << fila(total);
    // the reconciliation: the ledger balance beside the outstanding value, and their difference
    const ConciliacionPendientes& k = informe.conciliacion;
    // Sized from the titles. Indices 9, 16 and 17 are Valor pendiente, Saldo contable and
    // Diferencia; the other cells stay default.
    QVector<CeldaPendientes> conciliacion(Columnas().size());
    conciliacion[0] = textoDe(k.cuentaContable);
    conciliacion[1] = textoDe(k.cuentaContable.isEmpty()
                                  ? QStringLiteral("Conciliación: falta el ajuste BONOSCuentaAAcreditar")
                                  : QStringLiteral("Conciliación con la cuenta contable"));
    conciliacion[9] = importeDe(k.pendiente);
    // Without a ledger account, the balance and difference cells stay default.
    if (!k.cuentaContable.isEmpty()) {
        conciliacion[16] = importeDe(k.saldoContable);
        conciliacion[17] = importeDe(k.diferencia());
    }
    filas << conciliacion;
    return filas;
}

QString TextoCelda(const CeldaPendientes& celda) {
    switch (celda.tipo) {
    case CeldaPendientes::Tipo::Texto:
        return celda.texto;
    case CeldaPendientes::Tipo::Cantidad:
        return QString::number(celda.cantidad);
    case CeldaPendientes::Tipo::Importe:
        return celda.importe.texto(2);
    // An empty cell gives an empty string.
    case CeldaPendientes::Tipo::Vacia:
        break;
    }
    return QString();
}

} // namespace Pendientes
