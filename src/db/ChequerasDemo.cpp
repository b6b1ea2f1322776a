#include "ChequerasDemo.h"

#include "DB_Dll.h"
#include "Recordset.h"
#include "Reloj.h"
#include "UtilGeneral.h"

#include <QPair>
#include <QStringList>

namespace ChequerasDemo {

namespace {

QString texto(const QString& v) {
    return u'\'' + QString(v).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// Every fourth printed checkbook that is still in force had its first two vouchers taken at the counter
// the day after it was issued (or the same day, for today's), so the counter shows received vouchers.
void recepciones(QStringList& lote, int chequera, int desde, const QDate& carga) {
    const QString dia = std::min(carga.addDays(1), Reloj::Hoy()).toString(QStringLiteral("dd/MM/yyyy"));
    for (int v = desde; v < desde + 2; ++v) {
        const QString usuario = v % 2 ? QStringLiteral("ANA") : QStringLiteral("CAJERO");
        lote
            << QStringLiteral(
                   " UPDATE V_MV_ZEDRA_DETALLE SET FECHARECEPCION = '%1' WHERE IDTIPOBONO = '   1' AND "
                   "NUMERO = %2")
                   .arg(dia)
                   .arg(v)
            << QStringLiteral(
                   " INSERT INTO V_MV_ZEDRA_RECEPCION (IDTIPOBONO,NUMERO,IDBONO,FECHARECEPCION,USUARIO,"
                   "ESTACION,FECHAHORA,REVERTIDO) VALUES ('   1' ,%1 ,%2 ,'%3' ,'%4' ,'CAJA1' ,'%3 10:15:00' "
                   ",0)")
                   .arg(v)
                   .arg(chequera)
                   .arg(dia, usuario);
    }
}

QString ajuste(DB_Dll& c, const QString& clave, const QString& defecto) {
    const QString v = c.DatosTabla(QStringLiteral("TA_CONFIGURACION"), clave, QStringLiteral("Valor"),
                                   QStringLiteral("Clave"), 8, QString(), false, true);
    return v.trimmed().isEmpty() ? defecto : v.trimmed();
}

} // namespace

void Cargar(DB_Dll& c, int cantidad) {
    const QString directo = ajuste(c, QStringLiteral("BONOSCuentaAsientoDirecto"), QStringLiteral("~"));
    const QString debito = ajuste(c, QStringLiteral("BONOSCuentaADebitar"), QString());
    const QString credito = ajuste(c, QStringLiteral("BONOSCuentaAAcreditar"), QString());
    const int dias = ajuste(c, QStringLiteral("DiasVencimientoBonos"), QStringLiteral("90")).toInt();

    QVector<QPair<QString, QString>> clientes;
    Recordset rs;
    QString s = QStringLiteral("SELECT CODIGO, RAZON_SOCIAL FROM VT_CLIENTES ORDER BY CODIGO");
    c.AbrirRecordset(s, rs);
    for (; rs.State() == Recordset::adStateOpen && !rs.Eof(); rs.MoveNext()) {
        const QString codigo = rs.Texto(QStringLiteral("CODIGO"));
        // customers that post an entry get their checkbooks from the program, with their entries
        if (!codigo.startsWith(directo, Qt::CaseInsensitive))
            clientes.push_back({codigo, rs.Texto(QStringLiteral("RAZON_SOCIAL"))});
    }
    c.CierraRecordset(rs);
    if (clientes.isEmpty()) return;

    static const int unitarios[] = {100, 150, 200, 250, 500};
    const QDate hoy = Reloj::Hoy();
    QStringList lote;
    int desde = 1;
    for (int i = 1; i <= cantidad; ++i) {
        const auto& cliente = clientes[i % clientes.size()];
        const int unitario = unitarios[i % 5];
        const int vales = 5 + (i * 7) % 36;
        const int hasta = desde + vales - 1;
        const int anulada = i % 9 == 0 ? 1 : 0;
        const QDate carga = hoy.addDays(-(cantidad - i) / 2);
        const QString fecha = carga.toString(QStringLiteral("dd/MM/yyyy"));
        const bool impresa = i < cantidad - 20;
        lote << QStringLiteral(
                    " INSERT INTO V_MV_ZEDRA "
                    " (IDBONO,IDTIPOBONO,CUENTA,DESCRIPCIONCUENTA,DESDE,HASTA,UNITARIO,TOTAL,FECHACARGA,"
                    "DIASVENCIMIENTO,CUENTADEBITO,CUENTACREDITO,USUARIO,ANULADO,IMPRESO,TC,IDCOMPROBANTE) "
                    " VALUES( %1 ,'   1' ,%2 ,%3 ,%4 ,%5 ,%6 ,%7 ,'%8' ,%9 ,%10 ,%11 ,'ADMIN' ,%12 ,%13 , "
                    "Null , "
                    "NULL)")
                    .arg(i)
                    .arg(texto(cliente.first), texto(cliente.second))
                    .arg(desde)
                    .arg(hasta)
                    .arg(unitario)
                    .arg(unitario * vales)
                    .arg(fecha)
                    .arg(dias)
                    .arg(texto(debito), texto(credito))
                    .arg(anulada)
                    .arg(impresa ? 1 : 0);
        for (int v = desde; v <= hasta; ++v) {
            const QString codigo = QStringLiteral("%1").arg(v, 12, 10, QLatin1Char('0'));
            lote << QStringLiteral(" INSERT INTO V_MV_ZEDRA_DETALLE "
                                   " (IDBONO,IDTIPOBONO,NUMERO,IMPRESO,FECHARECEPCION,EAN13,ANULADO) "
                                   " VALUES( %1 ,'   1' ,%2 ,0 ,null ,'%3' ,%4)")
                        .arg(i)
                        .arg(v)
                        .arg(codigo + UtilGeneral::DigitoVerificador(codigo))
                        .arg(anulada);
        }
        if (impresa && !anulada && i % 4 == 1 && carga.addDays(dias) >= hoy)
            recepciones(lote, i, desde, carga);
        desde = hasta + 1;
    }
    QString todo = lote.join(u'\r');
    qint32 n = 0;
    c.EjecutaConsultaSQL(todo, n);
}

} // namespace ChequerasDemo
