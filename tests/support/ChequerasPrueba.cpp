/*
 * Shares one demo business per engine among all the tests of the process. The first Preparar for
 * an engine creates it with the schema and demo data and remembers its parameter string, and every
 * later call reconnects to it. Each call empties the checkbook, voucher, reception, entry and
 * control tables, resets the BONO counter, clears the settings cache and signs a user on. Emitir
 * drives EditorChequera field by field, as an operator would. Ejecutar, Columna and Filas all go
 * through ConexionPrincipal, so they need Preparar to have run first.
 */
#include "ChequerasPrueba.h"

#include "BasePrueba.h"
#include "Configuracion.h"
#include "CreadorBase.h"
#include "DB_Dll.h"
#include "EditorChequera.h"
#include "Recordset.h"
#include "Sesion.h"

#include <QHash>
#include <QTest>

namespace ChequerasPrueba {

// Maps each engine to its parameter string; the database is built only on the first call for that
// engine.
void Preparar(const QString& motor, const QString& usuario) {
    static QHash<QString, QString> bases;
    if (!bases.contains(motor)) {
        const QString p = BasePrueba::NuevaBase(motor);
        BasePrueba::Conectar(ConexionPrincipal(), p);
        CreadorBase::Crear(ConexionPrincipal(), true);
        bases.insert(motor, p);
    }
    // Reconnects even right after the database was created, so both paths leave the same open
    // connection.
    BasePrueba::Conectar(ConexionPrincipal(), bases[motor]);
    TablaConfiguracion().clear();
    for (const char* t :
         {"V_MV_ZEDRA_RECEPCION", "V_MV_ZEDRA_DETALLE", "V_MV_ZEDRA", "MV_ASIENTOS", "V_MV_CTROL_CPTE"})
        Ejecutar(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    // Sets the BONO numbering back to zero, so the numbers one test issues do not carry over into
    // the next.
    Ejecutar(QStringLiteral("UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 0 WHERE CODIGO = 'BONO'"));
    // signed on as the start-up leaves it: the session's user is the connection's (the edit
    // window's load runs the start-up again and takes it from there)
    ConexionPrincipal().gUsuario = usuario;
    SesionActual().UsuarioSesion = usuario;
    // The till and business-unit codes use the same space-padded form as the '   1' type codes in
    // the seeded rows.
    SesionActual().CajaSesion = QStringLiteral("   1");
    SesionActual().UnidadNegocioSesion = QStringLiteral("   1");
}

// The number is typed and validated first, with its error not checked. Then account, unit 25,
// total and first voucher follow in that order, and the first one that sets lError ends the call.
// For example, cantidad 4 gives a total of "100".
QString Emitir(qint64 numero, qint64 cantidad, qint64 desde, const QString& cuenta) {
    EditorChequera e;
    e.Cargar();
    e.Comando(AccionBarra::Nuevo);
    e.Texto(EditorChequera::cIDBONO) = QString::number(numero);
    e.CampoValida(EditorChequera::cIDBONO);
    const QPair<int, QString> cajas[] = {{EditorChequera::cCUENTA, cuenta},
                                         {EditorChequera::cUNITARIO, QStringLiteral("25")},
                                         {EditorChequera::cTOTAL, QString::number(25 * cantidad)},
                                         {EditorChequera::cDESDE, QString::number(desde)}};
    for (const auto& [caja, texto] : cajas) {
        e.Texto(caja) = texto;
        e.CampoValida(caja);
        if (e.lError) return e.UltimoMensaje.isEmpty() ? QStringLiteral("rehusada") : e.UltimoMensaje;
    }
    if (!e.Comando(AccionBarra::Grabar))
        return e.UltimoMensaje.isEmpty() ? QStringLiteral("no se grabó") : e.UltimoMensaje;
    return QString();
}

void Ejecutar(const QString& sentencia) {
    QString s = sentencia;
    qint32 n = 0;
    ConexionPrincipal().EjecutaConsultaSQL(s, n);
}

// Reads each row through the name of the first field; trimming turns a padded code such as "   1"
// into "1".
QStringList Columna(const QString& sentencia) {
    Recordset rs;
    QString s = sentencia;
    ConexionPrincipal().AbrirRecordset(s, rs);
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext())
        r << rs.Texto(rs.Field(0).Name).trimmed();
    return r;
}

// A row holding 412 and "   1" comes back as "412|1".
QStringList Filas(const QString& sentencia) {
    Recordset rs;
    QString s = sentencia;
    ConexionPrincipal().AbrirRecordset(s, rs);
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList fila;
        for (int i = 0; i < rs.FieldCount(); ++i)
            fila << rs.Texto(rs.Field(i).Name).trimmed();
        r << fila.join(u'|');
    }
    return r;
}

// Adds two rows per engine, so a run with PostgreSQL has four, named for example "sqlite: con
// asiento".
void FilasEmitir() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QString>("cuenta");
    QTest::addColumn<bool>("asiento");
    for (const QString& m : BasePrueba::Motores()) {
        QTest::newRow(qPrintable(m + QStringLiteral(": con asiento"))) << m << "1.1.2.02.0003" << true;
        QTest::newRow(qPrintable(m + QStringLiteral(": sin asiento"))) << m << "1.1.2.01.0001" << false;
    }
}

} // namespace ChequerasPrueba
