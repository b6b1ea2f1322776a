#include "ActualizacionesEsquema.h"

#include "CreadorBase.h"
#include "LexicoSql.h"
#include "SentenciaInsercion.h"
#include "TransaccionAcotada.h"

#include <QSqlError>
#include <QSqlQuery>
#include <iterator>

namespace ActualizacionesEsquema {

namespace {

// Statements in the program's own dialect: the connection translates them for its engine.
void ejecutar(DB_Dll& c, const QString& sentencia) {
    QString s = sentencia;
    qint32 n = 0;
    c.EjecutaConsultaSQL(s, n);
}

// One row, as the schema files leave it (the first creator wrote it twice). A step run again on a
// newer database leaves its version alone.
void fijarVersion(DB_Dll& c, int version) {
    if (CreadorBase::VersionEsquema(c) > version) return;
    ejecutar(c, QStringLiteral("DELETE FROM TA_VERSION_ESQUEMA"));
    ejecutar(c, SentenciaInsercion(QStringLiteral("TA_VERSION_ESQUEMA"))
                    .numero(QStringLiteral("Version"), version)
                    .texto());
}

// The objects a statement of a schema file creates: "TABLE"/"INDEX" and the name; empty otherwise.
std::pair<QString, QString> objetoCreado(const QString& sentencia) {
    QStringList palabras;
    for (const TokenSql& t : LexicoSql::Analizar(sentencia)) {
        if (!t.esSignificativo()) continue;
        palabras << t.valor().toUpper();
        if (palabras.size() == 4) break;
    }
    if (palabras.value(0) != u"CREATE") return {};
    if (palabras.value(1) == u"UNIQUE") palabras.removeAt(1);
    if (palabras.value(1) != u"TABLE" && palabras.value(1) != u"INDEX") return {};
    return {palabras.value(1), palabras.value(2)};
}

// Runs the statements of the engine's schema file that create the given tables and indexes,
// each unless the database has it already.
void crearDelEsquema(DB_Dll& c, const QStringList& tablas, const QStringList& indices) {
    QSqlQuery q(c.Base());
    for (const QString& s : CreadorBase::SentenciasDeRecurso(c.motorDatos().ArchivoEsquema())) {
        const auto [tipo, nombre] = objetoCreado(s);
        const bool falta =
            (tipo == u"TABLE" && tablas.contains(nombre, Qt::CaseInsensitive) && !c.ExisteTablaDB(nombre)) ||
            (tipo == u"INDEX" && indices.contains(nombre, Qt::CaseInsensitive) && !c.ExisteIndiceDB(nombre));
        if (falta && !q.exec(s))
            throw ErrorVB(
                NumerosError::E_FAIL,
                QStringLiteral("No se pudo actualizar el esquema: %1\n%2").arg(q.lastError().text(), s),
                QStringLiteral("chequeras"));
    }
}

struct Paso {
    int version;
    void (*aplicar)(DB_Dll&);
};

// In version order; the last one is the program's version.
constexpr Paso kPasos[] = {
    {2, ActualizarAVersion2},
    {3, ActualizarAVersion3},
    {4, ActualizarAVersion4},
};

static_assert(std::size(kPasos) > 0 && std::end(kPasos)[-1].version == CreadorBase::VersionPrograma,
              "the program's schema version is its last upgrade step");

} // namespace

void ActualizarAVersion2(DB_Dll& c) {
    TransaccionAcotada transaccion(c);
    const QString tabla = QStringLiteral("TA_USUARIOS");
    if (c.ExisteTablaDB(tabla) && !c.ExisteCampoDB(tabla, QStringLiteral("ClaveHash")))
        ejecutar(c, QStringLiteral("ALTER TABLE TA_USUARIOS ADD ClaveHash VARCHAR(128) NULL"));
    fijarVersion(c, 2);
    transaccion.Confirmar();
}

void ActualizarAVersion3(DB_Dll& c) {
    TransaccionAcotada transaccion(c);
    crearDelEsquema(
        c, {QStringLiteral("V_MV_ZEDRA_RECEPCION")},
        {QStringLiteral("IX_V_MV_ZEDRA_DETALLE_EAN13"), QStringLiteral("IX_V_MV_ZEDRA_DETALLE_NUMERO"),
         QStringLiteral("IX_V_MV_ZEDRA_DETALLE_IDBONO"), QStringLiteral("UX_V_MV_ZEDRA_RECEPCION_VIGENTE"),
         QStringLiteral("IX_V_MV_ZEDRA_RECEPCION_VALE")});
    fijarVersion(c, 3);
    transaccion.Confirmar();
}

QStringList IndicesDeLaLista() {
    QStringList r;
    for (const char* columna : {"IDBONO", "CUENTA", "DESCRIPCIONCUENTA", "DESDE", "HASTA", "UNITARIO",
                                "TOTAL", "FECHACARGA", "DIASVENCIMIENTO"})
        r << QStringLiteral("IX_V_MV_ZEDRA_") + QLatin1String(columna);
    // a descending sort breaks its ties by the checkbook number ascending: its own index
    for (const char* columna : {"CUENTA", "DESCRIPCIONCUENTA", "DESDE", "HASTA", "UNITARIO", "TOTAL",
                                "FECHACARGA", "DIASVENCIMIENTO"})
        r << QStringLiteral("IX_V_MV_ZEDRA_") + QLatin1String(columna) + QStringLiteral("_DESC");
    return r;
}

void ActualizarAVersion4(DB_Dll& c) {
    TransaccionAcotada transaccion(c);
    crearDelEsquema(c, {}, IndicesDeLaLista());
    fijarVersion(c, 4);
    transaccion.Confirmar();
}

int Actualizar(DB_Dll& c) {
    const int version = CreadorBase::VersionEsquema(c);
    if (version == 0) return version;
    for (const Paso& paso : kPasos)
        if (paso.version > version) paso.aplicar(c);
    return version;
}

QString AvisoDeVersion(int version) {
    using CreadorBase::VersionPrograma;
    if (version > VersionPrograma)
        return QStringLiteral("La base de datos tiene la versión %1 del esquema, más nueva que la de este "
                              "programa (%2); ábrala con una versión más nueva del programa.")
            .arg(version)
            .arg(VersionPrograma);
    if (version > 0 && version < VersionPrograma)
        return QStringLiteral(
                   "La base de datos tiene la versión %1 del esquema y este programa necesita la %2; "
                   "actualícela con: chequeras crear-base")
            .arg(version)
            .arg(VersionPrograma);
    return QString();
}

} // namespace ActualizacionesEsquema
