/*
 * Builds a fixed set of test checkbooks, inserts each one as a row of V_MV_ZEDRA through a DB_Dll
 * connection, and predicts from the same vector which checkbook numbers a filter should yield.
 * Tests seed the database with Sembrar and compare the grid's output with Numeros over the same
 * Chequeras result.
 */
#pragma once

// Checkbooks for the grid's tests: ID order differs from checkbook-number order,
// some are annulled, one description holds a quote and one total passes 100,000,000.

#include "DB_Dll.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <algorithm>

namespace SiembraGrilla {

struct Chequera {
    int id = 0; // insertion order
    int idbono = 0;
    QString cuenta;
    QString descripcion;
    qint64 total = 0;
    QDate fecha;
    bool anulado = false;
};

inline QVector<Chequera> Chequeras(int n) {
    QVector<Chequera> r;
    for (int i = 1; i <= n; ++i) {
        Chequera c;
        c.id = i;
        // For n = 61, i = 1 gives 1037 and i = 61 gives 1000, so number order differs from id
        // order.
        c.idbono = 1000 + (i * 37) % n; // a permutation while n is no multiple of 37
        c.cuenta = i % 3 == 0 ? QStringLiteral("1.1.2.01.0001") : QStringLiteral("1.1.2.02.000%1").arg(i % 3);
        c.descripcion = i % 5 == 0 ? QStringLiteral("ALMACEN O'BRIEN") : QStringLiteral("CLIENTE %1").arg(i);
        // Every total is a multiple of 25, for example i = 39 gives 1000 and i = 40 gives 25.
        c.total = i == 3 ? 250000000 : 25 * (i % 40 + 1);
        c.fecha = QDate(2024, 7, 1).addDays(i % 20);
        c.anulado = i % 7 == 0;
        r.push_back(c);
    }
    return r;
}

inline void Sembrar(DB_Dll& c, const QVector<Chequera>& chequeras) {
    for (const Chequera& q : chequeras) {
        // DESDE is idbono*100 and HASTA adds total/25 - 1, so 1037 with total 50 spans 103700 to
        // 103701. Quotes are doubled, and the two-argument arg fills %2 and %3 at once, so the
        // inserted text is never rescanned for markers.
        QString s =
            QStringLiteral("INSERT INTO V_MV_ZEDRA (IDBONO,IDTIPOBONO,CUENTA,DESCRIPCIONCUENTA,DESDE,HASTA,"
                           "UNITARIO,TOTAL,FECHACARGA,DIASVENCIMIENTO,CUENTADEBITO,CUENTACREDITO,USUARIO,"
                           "ANULADO,IMPRESO) VALUES (%1,'   1','%2','%3',%4,%5,25,%6,'%7',90,'1.1.3.01',"
                           "'2.1.3.01','ANA',%8,0)")
                .arg(q.idbono)
                .arg(q.cuenta, QString(q.descripcion).replace(u'\'', QStringLiteral("''")))
                .arg(static_cast<qint64>(q.idbono) * 100)
                .arg(static_cast<qint64>(q.idbono) * 100 + q.total / 25 - 1)
                .arg(q.total)
                .arg(q.fecha.toString(QStringLiteral("dd/MM/yyyy")))
                .arg(q.anulado ? 1 : 0);
        qint32 n = 0;
        c.EjecutaConsultaSQL(s, n);
    }
}

// The checkbook numbers of the rows that pass, in checkbook-number order.
template <class Filtro> QStringList Numeros(const QVector<Chequera>& chequeras, Filtro pasa) {
    QVector<Chequera> v;
    for (const Chequera& q : chequeras)
        if (pasa(q)) v.push_back(q);
    // Number order, as the grid's pages are compared against it.
    std::sort(v.begin(), v.end(), [](const Chequera& a, const Chequera& b) { return a.idbono < b.idbono; });
    QStringList r;
    for (const Chequera& q : v)
        r << QString::number(q.idbono);
    return r;
}

} // namespace SiembraGrilla
