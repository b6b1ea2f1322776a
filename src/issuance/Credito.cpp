/*
 * Checks a checkbook's total against the customer's credit limit and warns the operator without
 * refusing anything. CreditoExcedido finds the account by its code or its optional code, reads the
 * limit, and asks SaldoCuenta for the balance. A warning is shown once per account and total,
 * remembered in avisosCredito_ until Inicializa clears it.
 */
#include "ApoyoNumeracion.h"
#include "Configuracion.h"
#include "DB_Dll.h"
#include "EditorChequera.h"
#include "Operador.h"
#include "UtilGeneral.h"

// The credit warning: a warning only, it never refuses the field.
bool EditorChequera::CreditoExcedido(QString& cuenta) {
    DB_Dll& c = ConexionPrincipal();
    // the total box as it reads now: the account's check asks before the total's has run
    leerCaja(cTOTAL);
    // A total box with no amount counts as zero, so only the balance is compared with the limit.
    const Moneda total = Datos.total.value_or(Moneda());
    Recordset rs;
    QString s = QStringLiteral("SELECT * FROM vt_clientes  with (nolock)  WHERE CODIGO = ") +
                ApoyoNumeracion::Literal(cuenta.trimmed());
    c.AbrirRecordset(s, rs);
    if (rs.Eof()) {
        // No customer has this code: the optional code is tried next.
        rs.Close();
        s = QStringLiteral("SELECT * FROM vt_clientes with(nolock)   WHERE CODIGOOPCIONAL = ") +
            ApoyoNumeracion::Literal(cuenta.trimmed());
        c.AbrirRecordset(s, rs);
        // The caller's code is rewritten to the main code, so the box and the balance lookup use
        // the account's own code.
        if (!rs.Eof()) cuenta = rs.Texto(QStringLiteral("Codigo"));
    }
    if (rs.Eof()) {
        rs.Close();
        return false;
    }
    const Moneda limite = UtilGeneral::AMoneda(rs.Texto(QStringLiteral("LIMITE_CREDITO")));
    rs.Close();
    // A limit of zero or less means the account has no limit, so there is never a warning.
    if (limite <= Moneda()) return false;
    const Moneda saldo = SaldoCuenta(cuenta);
    // With a limit of 1000, a balance of 800 and a total of 300, the sum is 1100, which is past
    // the limit, so the warning follows.
    if (saldo + total <= limite) return false;
    // the account's check, the total's and the save's all ask: the operator is told once
    const QString aviso = cuenta.trimmed().toUpper() + u'|' + QString::number(total.diezmilesimos());
    // The same account with the same total was already warned about: true is returned with no
    // second message.
    if (avisosCredito_.contains(aviso)) return true;
    avisosCredito_.insert(aviso);
    OperadorActual().Mensaje(QStringLiteral("Credito Excedido, Limite establecido: ") + limite.texto() +
                                 QStringLiteral("\r Saldo Actual: ") + saldo.texto() +
                                 QStringLiteral("\r Total Bonos: ") + total.texto(),
                             Msg::Information, QStringLiteral("ATENCIóN!!!"));
    return true;
}

Moneda EditorChequera::SaldoCuenta(const QString& cuenta) {
    // The configured final-consumer account always has a balance of zero, and no query is made for
    // it.
    if (cuenta.trimmed().compare(Cfg(QStringLiteral("CuentaConsunmidorFinal")).trimmed(),
                                 Qt::CaseInsensitive) == 0)
        return Moneda();
    Recordset rs;
    QString s =
        QStringLiteral("Select * from Ve_SaldosCta where Cuenta = ") + ApoyoNumeracion::Literal(cuenta);
    ConexionPrincipal().AbrirRecordset(s, rs);
    Moneda saldo;
    if (!rs.Eof()) {
        const QVariant v = rs.Valor(QStringLiteral("Saldo"));
        if (!v.isNull()) {
            const std::optional<Moneda> m = Moneda::Leer(v.toString());
            // The balance text is read as a money value first; only a text that cannot be read
            // that way falls back to its double.
            saldo = m ? *m : Moneda::DesdeDoble(v.toDouble());
        }
    }
    rs.Close();
    return saldo;
}
