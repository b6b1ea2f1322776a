#include "Pendientes.h"

#include "Configuracion.h"
#include "DB_Dll.h"
#include "ErrorVB.h"
#include "Recordset.h"
#include "SentenciaInsercion.h"

#include <QMap>

namespace {

QString fecha(const QDate& f) {
    return u'\'' + f.toString(QStringLiteral("dd/MM/yyyy")) + u'\'';
}

// Opens the read or raises: a report with a missing part would misstate the figures.
void abrir(DB_Dll& c, QString sentencia, Recordset& rs, const QString& que) {
    c.AbrirRecordset(sentencia, rs);
    if (rs.State() != Recordset::adStateOpen)
        throw ErrorVB(NumerosError::E_FAIL,
                      QStringLiteral("No se pudo leer %1 de los vales pendientes.").arg(que),
                      QStringLiteral("Pendientes"));
}

qint64 entero(const Recordset& rs, const QString& campo) {
    const QVariant v = rs.Valor(campo);
    return v.isNull() ? 0 : v.toLongLong();
}

Moneda importe(const Recordset& rs, const QString& campo) {
    const QVariant v = rs.Valor(campo);
    if (v.isNull()) return Moneda();
    const std::optional<Moneda> m = Moneda::Leer(v.toString());
    return m ? *m : Moneda::DesdeDoble(v.toDouble());
}

// Vouchers of the checkbooks loaded up to the date, per account and unit value: the values are the
// counts times the unit value, exact on every engine. Received counts a voucher not annulled whose
// reception date is on or before the date; the outstanding ones are classed by their checkbook's
// expiry, days counted from its load date to the report's date.
//
// Two shapes of the same sums, each the one its engine runs best. SQLite runs one statement on one
// thread and joins by nested loops: it walks the checkbooks in their order and reads each one's
// vouchers from the book's key (type and number) within the checkbook's range, where the save writes
// them, so the vouchers are counted per checkbook with no sort of their rows, and the expiry is worked
// out once per checkbook. A server hashes the join and splits it among its workers when the statement is
// a single aggregate over the vouchers joined to their checkbook (by IDBONO, the key annulment and the
// counter use): a GROUP BY per checkbook would make it sort the whole join first.
QString sentenciaVales(const QDate& al, const QString& cuenta, bool porChequera) {
    const QString hasta = fecha(al.addDays(1)); // dates may carry a time of day
    const QString limite =
        QStringLiteral(" WHERE z.FECHACARGA < ") + hasta +
        (cuenta.isEmpty() ? QString() : QStringLiteral(" AND z.CUENTA = ") + LiteralTexto(cuenta));
    const QString recibido = QStringLiteral("d.ANULADO = 0 AND d.FECHARECEPCION < ") + hasta;
    const auto vencido = [&](const QString& z) {
        return z + QStringLiteral(".DIASVENCIMIENTO IS NOT NULL AND DATEDIFF(day, ") + z +
               QStringLiteral(".FECHACARGA, ") + fecha(al) + QStringLiteral(") > ") + z +
               QStringLiteral(".DIASVENCIMIENTO");
    };
    const auto porVencer = [&](const QString& z) {
        return z + QStringLiteral(".DIASVENCIMIENTO IS NOT NULL AND DATEDIFF(day, ") + z +
               QStringLiteral(".FECHACARGA, ") + fecha(al) + QStringLiteral(") BETWEEN ") + z +
               QStringLiteral(".DIASVENCIMIENTO - %1 AND ").arg(Pendientes::DiasPorVencer) + z +
               QStringLiteral(".DIASVENCIMIENTO");
    };
    const QString emitidosAnuladosRecibidos =
        QStringLiteral("COUNT(*) AS EMITIDOS, SUM(CASE WHEN d.ANULADO = 1 THEN 1 ELSE 0 END) AS ANULADOS, "
                       "SUM(CASE WHEN ") +
        recibido + QStringLiteral(" THEN 1 ELSE 0 END) AS RECIBIDOS");
    if (!porChequera) {
        // an outstanding voucher is one neither annulled nor received
        const QString fuera = QStringLiteral("d.ANULADO = 1 OR d.FECHARECEPCION < ") + hasta;
        return QStringLiteral("SELECT z.CUENTA AS CUENTA, z.UNITARIO AS UNITARIO, ") +
               emitidosAnuladosRecibidos + QStringLiteral(", SUM(CASE WHEN ") + fuera +
               QStringLiteral(" THEN 0 WHEN ") + vencido(QStringLiteral("z")) +
               QStringLiteral(" THEN 1 ELSE 0 END) AS VENCIDOS, SUM(CASE WHEN ") + fuera +
               QStringLiteral(" THEN 0 WHEN ") + porVencer(QStringLiteral("z")) +
               QStringLiteral(" THEN 1 ELSE 0 END) AS POR_VENCER FROM V_MV_ZEDRA z INNER JOIN "
                              "V_MV_ZEDRA_DETALLE d ON d.IDBONO = z.IDBONO") +
               limite + QStringLiteral(" GROUP BY z.CUENTA, z.UNITARIO ORDER BY z.CUENTA, z.UNITARIO");
    }
    const QString chequeras =
        QStringLiteral("SELECT z.ID, z.CUENTA, z.UNITARIO, z.FECHACARGA, z.DIASVENCIMIENTO, ") +
        emitidosAnuladosRecibidos +
        QStringLiteral(" FROM V_MV_ZEDRA z INNER JOIN V_MV_ZEDRA_DETALLE d ON d.IDTIPOBONO = z.IDTIPOBONO "
                       "AND d.NUMERO >= z.DESDE AND d.NUMERO <= z.HASTA AND d.IDBONO = z.IDBONO") +
        limite + QStringLiteral(" GROUP BY z.ID, z.CUENTA, z.UNITARIO, z.FECHACARGA, z.DIASVENCIMIENTO");
    const QString pendientes = QStringLiteral("c.EMITIDOS - c.ANULADOS - c.RECIBIDOS");
    return QStringLiteral("SELECT c.CUENTA AS CUENTA, c.UNITARIO AS UNITARIO, SUM(c.EMITIDOS) AS EMITIDOS, "
                          "SUM(c.ANULADOS) AS ANULADOS, SUM(c.RECIBIDOS) AS RECIBIDOS, SUM(CASE WHEN ") +
           vencido(QStringLiteral("c")) + QStringLiteral(" THEN ") + pendientes +
           QStringLiteral(" ELSE 0 END) AS VENCIDOS, SUM(CASE WHEN ") + porVencer(QStringLiteral("c")) +
           QStringLiteral(" THEN ") + pendientes + QStringLiteral(" ELSE 0 END) AS POR_VENCER FROM (") +
           chequeras + QStringLiteral(") c GROUP BY c.CUENTA, c.UNITARIO ORDER BY c.CUENTA, c.UNITARIO");
}

// Credit minus debit of the ledger account up to the date, in ten-thousandths so the sum is exact
// on every engine (annulled entries were zeroed when their checkbook was annulled). Limited to one
// customer, only the entries of that customer's checkbooks count.
QString sentenciaSaldo(const QString& cuentaContable, const QDate& al, const QString& cuenta) {
    const QString diezmilesimos = QStringLiteral("CONVERT(BIGINT, ROUND(a.Importe * 10000, 0))");
    QString s = QStringLiteral("SELECT SUM(CASE WHEN a.[Debe-Haber] = 'H' THEN ") + diezmilesimos +
                QStringLiteral(" ELSE -") + diezmilesimos +
                QStringLiteral(" END) AS SALDO FROM MV_ASIENTOS a WHERE a.Cuenta = ") +
                LiteralTexto(cuentaContable) + QStringLiteral(" AND a.Fecha < ") + fecha(al.addDays(1));
    if (!cuenta.isEmpty())
        s += QStringLiteral(" AND EXISTS (SELECT 1 FROM V_MV_ZEDRA z WHERE z.CUENTA = ") +
             LiteralTexto(cuenta) +
             QStringLiteral(" AND z.TC = a.TC AND SUBSTRING(z.IDCOMPROBANTE, 1, 4) = a.Sucursal "
                            "AND SUBSTRING(z.IDCOMPROBANTE, 5, 8) = a.Numero "
                            "AND SUBSTRING(z.IDCOMPROBANTE, 13, 1) = a.Letra)");
    return s;
}

void leerVales(DB_Dll& c, InformePendientes& informe) {
    Recordset rs;
    abrir(c, sentenciaVales(informe.fecha, informe.cuenta, c.motor() == Motor::SQLite), rs,
          QStringLiteral("los vales"));
    QMap<QString, FilaPendientes> porCuenta;
    for (; !rs.Eof(); rs.MoveNext()) {
        const Moneda unitario = importe(rs, QStringLiteral("UNITARIO"));
        const auto grupo = [&](qint64 n) { return ValesYValor{n, unitario.por(n)}; };
        const qint64 emitidos = entero(rs, QStringLiteral("EMITIDOS"));
        const qint64 anulados = entero(rs, QStringLiteral("ANULADOS"));
        const qint64 recibidos = entero(rs, QStringLiteral("RECIBIDOS"));
        const qint64 vencidos = entero(rs, QStringLiteral("VENCIDOS"));
        const qint64 porVencer = entero(rs, QStringLiteral("POR_VENCER"));
        const qint64 pendientes = emitidos - anulados - recibidos;
        FilaPendientes f;
        f.cuenta = rs.Texto(QStringLiteral("CUENTA")).trimmed();
        f.emitidos = grupo(emitidos);
        f.anulados = grupo(anulados);
        f.recibidos = grupo(recibidos);
        f.pendientes = grupo(pendientes);
        f.vencidos = grupo(vencidos);
        f.porVencer = grupo(porVencer);
        f.posteriores = grupo(pendientes - vencidos - porVencer);
        FilaPendientes& destino = porCuenta[f.cuenta];
        destino.cuenta = f.cuenta;
        destino += f;
    }
    c.CierraRecordset(rs);
    for (const FilaPendientes& f : porCuenta)
        informe.filas.push_back(f);
}

void leerDescripciones(DB_Dll& c, InformePendientes& informe) {
    if (informe.filas.isEmpty()) return;
    QStringList codigos;
    for (const FilaPendientes& f : informe.filas)
        codigos << LiteralTexto(f.cuenta);
    QMap<QString, QString> descripcion;
    // a few hundred codes at a time keep the statement small
    for (qsizetype i = 0; i < codigos.size(); i += 500) {
        Recordset rs;
        abrir(c,
              QStringLiteral("SELECT Codigo, Descripcion FROM MA_CUENTAS WHERE Codigo IN (") +
                  codigos.mid(i, 500).join(u',') + u')',
              rs, QStringLiteral("las cuentas"));
        for (; !rs.Eof(); rs.MoveNext())
            descripcion.insert(rs.Texto(QStringLiteral("Codigo")).trimmed(),
                               rs.Texto(QStringLiteral("Descripcion")).trimmed());
        c.CierraRecordset(rs);
    }
    for (FilaPendientes& f : informe.filas)
        f.descripcion = descripcion.value(f.cuenta);
}

} // namespace

FilaPendientes& FilaPendientes::operator+=(const FilaPendientes& o) {
    emitidos += o.emitidos;
    anulados += o.anulados;
    recibidos += o.recibidos;
    pendientes += o.pendientes;
    vencidos += o.vencidos;
    porVencer += o.porVencer;
    posteriores += o.posteriores;
    return *this;
}

namespace Pendientes {

std::optional<QString> CuentaCliente(DB_Dll& c, const QString& textoCuenta) {
    const QString t = textoCuenta.trimmed();
    if (t.isEmpty()) return std::nullopt;
    Recordset rs;
    abrir(c,
          QStringLiteral("SELECT Codigo FROM MA_CUENTAS WHERE Codigo = ") + LiteralTexto(t) +
              QStringLiteral(" OR CodigoOpcional = ") + LiteralTexto(t) + QStringLiteral(" ORDER BY Codigo"),
          rs, QStringLiteral("la cuenta"));
    std::optional<QString> codigo;
    // the code itself wins over another account's optional code
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString leido = rs.Texto(QStringLiteral("Codigo")).trimmed();
        if (!codigo || leido == t) codigo = leido;
    }
    c.CierraRecordset(rs);
    return codigo;
}

InformePendientes Calcular(DB_Dll& c, const QDate& fecha, const QString& cuenta) {
    if (!fecha.isValid())
        throw ErrorVB(NumerosError::TipoIncompatible, QStringLiteral("La fecha del informe no es válida."),
                      QStringLiteral("Pendientes"));
    InformePendientes informe;
    informe.fecha = fecha;
    informe.cuenta = cuenta.trimmed();
    informe.total.cuenta = QStringLiteral("TOTAL");
    leerVales(c, informe);
    leerDescripciones(c, informe);
    for (const FilaPendientes& f : informe.filas)
        informe.total += f;
    ConciliacionPendientes& k = informe.conciliacion;
    k.pendiente = informe.total.pendientes.valor;
    k.cuentaContable = Cfg(QStringLiteral("BONOSCuentaAAcreditar")).trimmed();
    if (!k.cuentaContable.isEmpty()) {
        Recordset rs;
        abrir(c, sentenciaSaldo(k.cuentaContable, fecha, informe.cuenta), rs,
              QStringLiteral("el saldo contable"));
        if (!rs.Eof()) k.saldoContable = Moneda::DesdeDiezmilesimos(entero(rs, QStringLiteral("SALDO")));
        c.CierraRecordset(rs);
    }
    return informe;
}

} // namespace Pendientes
