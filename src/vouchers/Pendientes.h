#pragma once

#include "Moneda.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class DB_Dll;
enum class Motor;

// A count of vouchers and what they are worth.
struct ValesYValor {
    qint64 cantidad = 0;
    Moneda valor;
    ValesYValor& operator+=(const ValesYValor& o) {
        cantidad += o.cantidad;
        valor += o.valor;
        return *this;
    }
};

// One customer account's vouchers as of the report's date. The groups split the issued vouchers:
// emitidos = anulados + recibidos + pendientes, and pendientes = vencidos + porVencer + posteriores.
struct FilaPendientes {
    QString cuenta, descripcion;
    ValesYValor emitidos, anulados, recibidos, pendientes, vencidos, porVencer, posteriores;
    FilaPendientes& operator+=(const FilaPendientes& o);
};

// The ledger balance of the account the issue credits beside the outstanding value.
struct ConciliacionPendientes {
    QString cuentaContable; // the setting BONOSCuentaAAcreditar; empty when it is not set
    Moneda saldoContable;   // credit minus debit of its entries up to the date
    Moneda pendiente;
    Moneda diferencia() const { return saldoContable - pendiente; }
};

struct InformePendientes {
    QDate fecha;
    QString cuenta; // the account the report was limited to; empty: all of them
    QVector<FilaPendientes> filas;
    FilaPendientes total;
    ConciliacionPendientes conciliacion;
};

// One cell of the report as a table: a text, a voucher count or an amount; empty cells are null.
struct CeldaPendientes {
    enum class Tipo { Vacia, Texto, Cantidad, Importe };
    Tipo tipo = Tipo::Vacia;
    QString texto;
    qint64 cantidad = 0;
    Moneda importe;
};

// The outstanding vouchers at a date, per customer account.
//
// A voucher counts as issued when its checkbook's load date is on or before the date, as
// received when its reception date is. Annulment carries no date: an annulled voucher is
// counted as annulled whatever the report's date (annulled as of now), also when it had been
// received. Outstanding vouchers are split by their checkbook's expiry (load date plus days to
// expiry): expired when it is before the date, expiring when it falls within the next
// DiasPorVencer days (the date itself included), later otherwise or when the checkbook has no
// days to expiry. Everything is counted by the server with aggregate statements; the amounts are
// exact (counts times unit values, the ledger summed in ten-thousandths).
namespace Pendientes {

inline constexpr int DiasPorVencer = 30;

// The account code a text names (its code or its optional code), or nothing when no account has it.
std::optional<QString> CuentaCliente(DB_Dll& c, const QString& texto);
// Raises ErrorVB with a message for the operator when a read fails.
InformePendientes Calcular(DB_Dll& c, const QDate& fecha, const QString& cuenta = QString());

// The report as a table: the column titles, one row per account, the total line and the
// reconciliation line.
QStringList Columnas();
QVector<QVector<CeldaPendientes>> Filas(const InformePendientes& informe);
// Amounts, dates and counts as the windows and the printed report show them.
QString TextoCelda(const CeldaPendientes& celda);

// The account rows of the report written to a temporary table of the connection (emptied first),
// and the statement the paged grid reads them with: one row per account under the report's column
// titles, in the accounts' order, keyed by the table's ID. Raises ErrorVB with a message for the
// operator when the table cannot be written.
QString EscribirGrilla(DB_Dll& c, const InformePendientes& informe);
// The temporary table's name on the engine.
QString TablaGrilla(Motor motor);
// The key column the grid pages the rows by.
inline const QString kClaveGrilla = QStringLiteral("ID");

} // namespace Pendientes
