#pragma once

#include <QDate>
#include <QMap>
#include <QString>
#include <QVector>
#include <optional>

// A small set of checkbooks with one case each, written straight into the tables, and the
// figures the outstanding-vouchers report should give, worked out here with plain date and
// money arithmetic over the same rows.
namespace FixturaVales {

inline const QString kClub = QStringLiteral("1.1.2.02.0001");    // optional code CB0001
inline const QString kAlmacen = QStringLiteral("1.1.2.01.0001"); // optional code CL0001
inline const QString kAcreditar = QStringLiteral("2.1.3.01");    // BONOSCuentaAAcreditar
inline const QDate kFecha(2026, 6, 15);

struct Chequera {
    qint64 numero;
    QString cuenta;
    qint64 desde, hasta;
    QString unitario;
    QString carga; // dd/mm/yyyy [hh:mm]
    std::optional<int> dias;
    bool anulada;
    QMap<qint64, QDate> recepcion; // voucher -> reception date
    QString documento;             // IDCOMPROBANTE, or empty
};

const QVector<Chequera>& Chequeras();
// Writes the checkbooks, their vouchers and the ledger lines.
void Escribir();

struct Esperado {
    qint64 emitidos = 0, anulados = 0, recibidos = 0, pendientes = 0, vencidos = 0, porVencer = 0,
           posteriores = 0;
    // values in ten-thousandths
    qint64 vEmitidos = 0, vAnulados = 0, vRecibidos = 0, vPendientes = 0, vVencidos = 0, vPorVencer = 0,
           vPosteriores = 0;
};
// Per account (cuenta empty: every account), as of `fecha`.
QMap<QString, Esperado> Calcular(const QDate& fecha, const QString& cuenta = QString());
// The ledger balance (credit minus debit) of the account to credit as of `fecha`, in ten-thousandths;
// limited to a customer, only the lines of its checkbooks' documents.
qint64 Saldo(const QDate& fecha, const QString& cuenta = QString());

} // namespace FixturaVales
