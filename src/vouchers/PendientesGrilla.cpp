#include "Pendientes.h"

#include "DB_Dll.h"
#include "ErrorVB.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// The figures' columns, in the report's order: each group's count, then its value. The names differ
// from the report's titles, which the grid shows as the columns' aliases.
const char* const kGrupos[] = {"EMITIDOS", "ANULADOS",   "RECIBIDOS",  "PENDIENTES",
                               "VENCIDOS", "POR_VENCER", "POSTERIORES"};

QString columnaCantidad(const char* grupo) {
    return QStringLiteral("CANTIDAD_") + QLatin1String(grupo);
}

QString columnaValor(const char* grupo) {
    return QStringLiteral("VALOR_") + QLatin1String(grupo);
}

[[noreturn]] void fallar() {
    throw ErrorVB(NumerosError::E_FAIL,
                  QStringLiteral("No se pudo preparar la grilla de los vales pendientes."),
                  QStringLiteral("Pendientes"));
}

void ejecutar(QSqlQuery& q, const QString& sentencia) {
    if (!q.exec(sentencia)) fallar();
}

// The table lives as long as the connection and is seen by it alone, so two workstations never
// share one; each engine spells a temporary table its own way, outside the translated dialect.
QString crearTabla(Motor motor, const QString& nombre) {
    QString columnas = QStringLiteral("ID INT NOT NULL PRIMARY KEY, CODIGO_CUENTA VARCHAR(25) NOT NULL, "
                                      "NOMBRE_CUENTA VARCHAR(100) NULL");
    for (const char* g : kGrupos)
        columnas += QStringLiteral(", ") + columnaCantidad(g) + QStringLiteral(" BIGINT NOT NULL, ") +
                    columnaValor(g) + QStringLiteral(" DECIMAL(19,4) NOT NULL");
    if (motor == Motor::SqlServer)
        return QStringLiteral("IF OBJECT_ID('tempdb..%1') IS NULL CREATE TABLE %1 (%2)")
            .arg(nombre, columnas);
    return QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (%2)").arg(nombre, columnas);
}

// PostgreSQL answers "IF NOT EXISTS" on an existing table with a notice on the console; the
// connection's own temporary table is looked for first instead.
bool existeTabla(QSqlQuery& q, Motor motor) {
    if (motor != Motor::PostgreSQL) return false;
    ejecutar(q, QStringLiteral("SELECT 1 FROM pg_class WHERE relname = 'vales_pendientes' "
                               "AND relpersistence = 't' AND pg_table_is_visible(oid)"));
    return q.next();
}

} // namespace

namespace Pendientes {

QString TablaGrilla(Motor motor) {
    return motor == Motor::SqlServer ? QStringLiteral("#VALES_PENDIENTES")
                                     : QStringLiteral("VALES_PENDIENTES");
}

QString EscribirGrilla(DB_Dll& c, const InformePendientes& informe) {
    const QString tabla = TablaGrilla(c.motor());
    QSqlQuery q(c.Base());
    if (!existeTabla(q, c.motor())) ejecutar(q, crearTabla(c.motor(), tabla));
    ejecutar(q, QStringLiteral("DELETE FROM ") + tabla);
    QString columnas = QStringLiteral("ID, CODIGO_CUENTA, NOMBRE_CUENTA");
    QString marcas = QStringLiteral("?, ?, ?");
    for (const char* g : kGrupos) {
        columnas += QStringLiteral(", ") + columnaCantidad(g) + QStringLiteral(", ") + columnaValor(g);
        marcas += QStringLiteral(", ?, ?");
    }
    if (!q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabla, columnas, marcas))) fallar();
    int id = 0;
    for (const FilaPendientes& f : informe.filas) {
        q.addBindValue(++id);
        q.addBindValue(f.cuenta);
        q.addBindValue(f.descripcion);
        for (const ValesYValor* g : {&f.emitidos, &f.anulados, &f.recibidos, &f.pendientes, &f.vencidos,
                                     &f.porVencer, &f.posteriores}) {
            q.addBindValue(g->cantidad);
            // the amount as its exact decimal text: the column keeps it as written
            q.addBindValue(g->valor.texto());
        }
        if (!q.exec()) fallar();
    }
    // the grid reads the rows under the report's titles, in the accounts' order
    const QStringList titulos = Columnas();
    QString sentencia =
        QStringLiteral("SELECT CODIGO_CUENTA AS [%1], NOMBRE_CUENTA AS [%2]").arg(titulos[0], titulos[1]);
    int k = 2;
    for (const char* g : kGrupos) {
        sentencia += QStringLiteral(", %1 AS [%2], %3 AS [%4]")
                         .arg(columnaCantidad(g), titulos[k], columnaValor(g), titulos[k + 1]);
        k += 2;
    }
    return sentencia + QStringLiteral(" FROM ") + tabla + QStringLiteral(" ORDER BY ID");
}

} // namespace Pendientes
