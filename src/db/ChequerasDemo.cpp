/*
 * Fills the database with demo checkbooks and their vouchers. Cargar reads four settings and the
 * customers, then builds one INSERT per checkbook into V_MV_ZEDRA and one per voucher into
 * V_MV_ZEDRA_DETALLE. Everything is sent in one batch joined by carriage returns. Voucher numbers
 * run on from one checkbook to the next, so the ranges never overlap.
 */
#include "ChequerasDemo.h"

#include "DB_Dll.h"
#include "Recordset.h"
#include "Reloj.h"
#include "SentenciaInsercion.h"
#include "UtilGeneral.h"

#include <QPair>
#include <QStringList>

namespace ChequerasDemo {

namespace {

// What a demo checkbook holds beyond its number and range.
struct Chequera {
    QString cuenta, descripcion, fecha, debito, credito;
    int unitario = 0, dias = 0, anulada = 0, impresa = 0;
};

// Already a quoted literal, so it is passed through valor rather than cadena.
const QString TipoBono = QStringLiteral("'   1'");

QString filaChequera(int numero, int desde, int hasta, const Chequera& ch) {
    return SentenciaInsercion(QStringLiteral("V_MV_ZEDRA"))
        .numero(QStringLiteral("IDBONO"), numero)
        .valor(QStringLiteral("IDTIPOBONO"), TipoBono)
        .cadena(QStringLiteral("CUENTA"), ch.cuenta)
        .cadena(QStringLiteral("DESCRIPCIONCUENTA"), ch.descripcion)
        .numero(QStringLiteral("DESDE"), desde)
        .numero(QStringLiteral("HASTA"), hasta)
        .numero(QStringLiteral("UNITARIO"), ch.unitario)
        .numero(QStringLiteral("TOTAL"), qint64(ch.unitario) * (hasta - desde + 1))
        .cadena(QStringLiteral("FECHACARGA"), ch.fecha)
        .numero(QStringLiteral("DIASVENCIMIENTO"), ch.dias)
        .cadena(QStringLiteral("CUENTADEBITO"), ch.debito)
        .cadena(QStringLiteral("CUENTACREDITO"), ch.credito)
        .cadena(QStringLiteral("USUARIO"), QStringLiteral("ADMIN"))
        .numero(QStringLiteral("ANULADO"), ch.anulada)
        .numero(QStringLiteral("IMPRESO"), ch.impresa)
        .valor(QStringLiteral("TC"), QStringLiteral("Null"))
        .valor(QStringLiteral("IDCOMPROBANTE"), QStringLiteral("NULL"))
        .texto();
}

QString filaVale(int numero, int vale, int anulada) {
    // The voucher number is padded to 12 digits, so 37 becomes "000000000037". The check digit
    // appended below makes the EAN13 13 characters long.
    const QString codigo = QStringLiteral("%1").arg(vale, 12, 10, QLatin1Char('0'));
    return SentenciaInsercion(QStringLiteral("V_MV_ZEDRA_DETALLE"))
        .numero(QStringLiteral("IDBONO"), numero)
        .valor(QStringLiteral("IDTIPOBONO"), TipoBono)
        .numero(QStringLiteral("NUMERO"), vale)
        .valor(QStringLiteral("IMPRESO"), QStringLiteral("0"))
        .valor(QStringLiteral("FECHARECEPCION"), QStringLiteral("null"))
        .cadena(QStringLiteral("EAN13"), codigo + UtilGeneral::DigitoVerificador(codigo))
        .numero(QStringLiteral("ANULADO"), anulada)
        .texto();
}

QString ajuste(DB_Dll& c, const QString& clave, const QString& defecto) {
    const QString v = c.DatosTabla(QStringLiteral("TA_CONFIGURACION"), clave, QStringLiteral("Valor"),
                                   QStringLiteral("Clave"), 8, QString(), false, true);
    // A blank setting gives the default; any other is returned trimmed.
    return v.trimmed().isEmpty() ? defecto : v.trimmed();
}

} // namespace

void Cargar(DB_Dll& c, int cantidad) {
    // Customers whose code starts with this text are skipped; "~" is the default when the setting
    // is blank.
    const QString directo = ajuste(c, QStringLiteral("BONOSCuentaAsientoDirecto"), QStringLiteral("~"));
    const QString debito = ajuste(c, QStringLiteral("BONOSCuentaADebitar"), QString());
    const QString credito = ajuste(c, QStringLiteral("BONOSCuentaAAcreditar"), QString());
    const int dias = ajuste(c, QStringLiteral("DiasVencimientoBonos"), QStringLiteral("90")).toInt();

    QVector<QPair<QString, QString>> clientes;
    Recordset rs;
    QString s = QStringLiteral("SELECT CODIGO, RAZON_SOCIAL FROM VT_CLIENTES ORDER BY CODIGO");
    c.AbrirRecordset(s, rs);
    // The loop also ends when the recordset could not be opened, which leaves the customer list
    // empty.
    for (; rs.State() == Recordset::adStateOpen && !rs.Eof(); rs.MoveNext()) {
        const QString codigo = rs.Texto(QStringLiteral("CODIGO"));
        // customers that post an entry get their checkbooks from the program, with their entries
        if (!codigo.startsWith(directo, Qt::CaseInsensitive))
            clientes.push_back({codigo, rs.Texto(QStringLiteral("RAZON_SOCIAL"))});
    }
    c.CierraRecordset(rs);
    // Without customers nothing is inserted.
    if (clientes.isEmpty()) return;

    static const int unitarios[] = {100, 150, 200, 250, 500};
    const QDate hoy = Reloj::Hoy();
    QStringList lote;
    int desde = 1;
    for (int i = 1; i <= cantidad; ++i) {
        // Customers are taken in turn from index i % size, so with several customers checkbook 1
        // goes to the second one.
        const auto& cliente = clientes[i % clientes.size()];
        // Each checkbook holds 5 to 40 vouchers: i = 1 gives 12, i = 2 gives 19.
        const int vales = 5 + (i * 7) % 36;
        // Checkbook 1 covers 1 to 12 and checkbook 2 covers 13 to 31.
        const int hasta = desde + vales - 1;
        // Every ninth checkbook is voided, and its vouchers are written voided too.
        const int anulada = i % 9 == 0 ? 1 : 0;
        Chequera ch;
        ch.cuenta = cliente.first;
        ch.descripcion = cliente.second;
        // The load dates spread back in time: with cantidad 100, checkbook 1 is dated 49 days ago
        // (-99 / 2 truncates to -49), and the last checkbooks are dated today.
        ch.fecha = hoy.addDays(-(cantidad - i) / 2).toString(QStringLiteral("dd/MM/yyyy"));
        ch.debito = debito;
        ch.credito = credito;
        ch.unitario = unitarios[i % 5];
        ch.dias = dias;
        ch.anulada = anulada;
        // Checkbooks numbered from cantidad - 20 upward are left unprinted, 21 of them when
        // cantidad is at least 21.
        ch.impresa = i < cantidad - 20 ? 1 : 0;
        lote << filaChequera(i, desde, hasta, ch);
        for (int v = desde; v <= hasta; ++v)
            lote << filaVale(i, v, anulada);
        desde = hasta + 1;
    }
    // All rows, checkbooks and vouchers alike, go to the server in this one call.
    QString todo = lote.join(u'\r');
    qint32 n = 0;
    c.EjecutaConsultaSQL(todo, n);
}

} // namespace ChequerasDemo
