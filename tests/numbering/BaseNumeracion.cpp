#include "BaseNumeracion.h"

#include "BasePrueba.h"
#include "Configuracion.h"
#include "CreadorBase.h"
#include "DB_Dll.h"
#include "Recordset.h"
#include "UtilGeneral.h"

#include <QHash>
#include <QTest>

namespace BaseNumeracion {

namespace {
QHash<QString, QString>& bases() {
    static QHash<QString, QString> b;
    return b;
}
QString literal(const QString& t) {
    return u'\'' + QString(t).replace(u'\'', QStringLiteral("''")) + u'\'';
}
} // namespace

QTestData& Fila(const QString& motor, const char* nombre) {
    return QTest::newRow(qPrintable(motor + QStringLiteral(": ") + QLatin1String(nombre)));
}

void Preparar(const QString& motor) {
    if (!bases().contains(motor)) {
        const QString parametros = BasePrueba::NuevaBase(motor);
        BasePrueba::Conectar(ConexionPrincipal(), parametros);
        CreadorBase::Crear(ConexionPrincipal(), true);
        bases().insert(motor, parametros);
    }
    BasePrueba::Conectar(ConexionPrincipal(), bases()[motor]);
    TablaConfiguracion().clear();
    for (const char* t :
         {"V_TA_CPTE", "TA_Comprobantes", "V_MV_CTROL_CPTE", "MV_ASIENTOS", "MV_ASIENTOSCCOSTO", "MV_VIAJES",
          "V_MV_STOCK", "V_MV_CPTE", "C_MV_CPTE", "MV_EJERCICIOS"})
        Ejecutar(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    Ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE Clave IN ('NUM_CHQ', 'NUM_FC')"));
}

void Ejecutar(const QString& sentencia) {
    QString s = sentencia;
    qint32 n = 0;
    try {
        ConexionPrincipal().EjecutaConsultaSQL(s, n);
    } catch (const ErrorVB& e) {
        QFAIL(qPrintable(e.Description + QStringLiteral(": ") + sentencia));
    }
}

void EjecutarTodas(const QStringList& sentencias) {
    for (const QString& s : sentencias)
        Ejecutar(s);
}

QVariant Valor(const QString& sentencia) {
    const QStringList c = Columna(sentencia);
    return c.isEmpty() ? QVariant() : QVariant(c.front());
}

QStringList Columna(const QString& sentencia) {
    Recordset rs;
    QString s = sentencia;
    ConexionPrincipal().AbrirRecordset(s, rs);
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext())
        if (!rs.Valor(0).isNull()) r << rs.Valor(0).toString().trimmed();
    return r;
}

void Ajuste(const QString& clave, const QVariant& valor) {
    Ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE Clave = ") + literal(clave));
    if (!valor.isNull())
        Ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES (%1, %2)")
                     .arg(literal(clave), literal(valor.toString())));
}

QString Talonario(const QString& descripcion, const QString& tabla) {
    const QStringList p = descripcion.split(u' ', Qt::SkipEmptyParts);
    QStringList columnas{QStringLiteral("CODIGO"), QStringLiteral("TALONARIO"), QStringLiteral("Letras")};
    QStringList valores{literal(UtilGeneral::RellenarCodigo(p[0], 4)), p[1], literal(p[2])};
    bool sistema = false;
    for (int i = 3; i < p.size(); ++i) {
        const QStringList l = p[i].split(u':');
        if (l.size() == 5) {
            for (const char* c : {"_SUC_DEFAULT", "_NRO_DESDE", "_NRO_HASTA", "_ULTIMO_NRO"})
                columnas << l[0] + QLatin1String(c);
            valores << l[1] << l[2] << l[3] << l[4];
            continue;
        }
        const QString clave = p[i].section(u'=', 0, 0), valor = p[i].section(u'=', 1);
        sistema = sistema || clave.compare(QLatin1String("Sistema"), Qt::CaseInsensitive) == 0;
        columnas << (clave == u"MODIFICA" ? QStringLiteral("Modificanumeracion") : clave);
        valores << (clave == u"MODIFICA"
                        ? valor
                        : literal(clave == u"UNEGOCIO" ? UtilGeneral::RellenarCodigo(valor, 4) : valor));
    }
    if (!sistema) {
        columnas << QStringLiteral("Sistema");
        valores << QStringLiteral("'Contable'");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tabla, columnas.join(u','), valores.join(u','));
}

QString Asiento(const QString& tc, const QString& sucursal, const QString& numero, const QString& letra,
                int mes, int periodo, const QString& tipoReg, int asiento) {
    return QStringLiteral(
               "INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, "
               "[Debe-Haber], Importe, Periodo, TC, Sucursal, Numero, Letra, Tipo_Reg) VALUES "
               "('15/07/2024', %1, %2, '1.1.2.02.0001', 1, 'D', 100, %3, %4, %5, %6, %7, %8)")
        .arg(mes)
        .arg(asiento)
        .arg(periodo)
        .arg(literal(UtilGeneral::RellenarCodigo(tc, 4)), literal(sucursal), literal(numero), literal(letra),
             literal(tipoReg));
}

QString AsientoCosto(int mes, int periodo, const QString& tipoReg, int asiento) {
    return QStringLiteral(
               "INSERT INTO MV_ASIENTOSCCOSTO (Fecha, Mes_Operativo, [NUMERO ASIENTO], Tipo_Reg, "
               "Periodo, Cuenta, CCosto, [Debe-Haber], Importe) VALUES ('15/07/2024', %1, %2, %3, %4, "
               "'4.1.01', '0201', 'H', 100)")
        .arg(mes)
        .arg(asiento)
        .arg(literal(tipoReg))
        .arg(periodo);
}

} // namespace BaseNumeracion
