#pragma once

#include "CodigoVale.h"
#include "Moneda.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

class DB_Dll;

// Where a voucher stands. When several hold, the first of this order is the one told: a voucher
// that does not exist has nothing else; an annulled one is void whatever else happened to it;
// a received one was taken, which is the fact the counter needs; an unprinted one never left
// the office, so its expiry says nothing; then the expiry date decides.
enum class SituacionVale { Inexistente, Anulado, Recibido, NoImpreso, Vencido, Vigente };

// The status of one voucher and the facts of its checkbook, as the counter shows them.
struct EstadoVale {
    SituacionVale situacion = SituacionVale::Inexistente;
    qint64 numero = 0;
    QString ean13;
    qint64 chequera = 0;
    QString cuenta, nombreCuenta;
    Moneda valor;
    QDate emitido;
    std::optional<QDate> vence; // none when the checkbook has no days to expiry
    bool impreso = false;
    QDate recibido;
    QString receptor; // the user of the reception in force; empty when it has no row

    // A voucher is taken at the counter only when it is good.
    bool SePuedeRecibir() const { return situacion == SituacionVale::Vigente; }
    // "vigente", "anulado", "vencido", "recibido 13/12/2026 ANA", "no impreso", "inexistente".
    QString TextoEstado() const;
    // The fields in the order the counter shows them: Vale, EAN13, Chequera, Cuenta, Valor,
    // Emitido, Vence, Impreso, Estado (an unknown voucher has only Vale, EAN13 and Estado).
    QList<QPair<QString, QString>> Campos() const;
};

// The status of the voucher the code names, read on the connection. The voucher is good on its
// expiry day and expired from the next one, judged on `dia` (today by the program's clock when
// not given).
EstadoVale ConsultarVale(DB_Dll& conexion, const CodigoVale& codigo, std::optional<QDate> dia = std::nullopt);
