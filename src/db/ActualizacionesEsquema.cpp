#include "ActualizacionesEsquema.h"

#include "CreadorBase.h"
#include "SentenciaInsercion.h"
#include "TransaccionAcotada.h"

#include <iterator>

namespace ActualizacionesEsquema {

namespace {

// Statements in the program's own dialect: the connection translates them for its engine.
void ejecutar(DB_Dll& c, const QString& sentencia) {
    QString s = sentencia;
    qint32 n = 0;
    c.EjecutaConsultaSQL(s, n);
}

// One row, as the schema files leave it (the first creator wrote it twice).
void fijarVersion(DB_Dll& c, int version) {
    ejecutar(c, QStringLiteral("DELETE FROM TA_VERSION_ESQUEMA"));
    ejecutar(c, SentenciaInsercion(QStringLiteral("TA_VERSION_ESQUEMA"))
                    .numero(QStringLiteral("Version"), version)
                    .texto());
}

struct Paso {
    int version;
    void (*aplicar)(DB_Dll&);
};

// In version order; the last one is the program's version.
constexpr Paso kPasos[] = {
    {2, ActualizarAVersion2},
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
