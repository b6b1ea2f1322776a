/*
 * Creates the schema on an empty database, or upgrades an older one, through CreadorBase::Crear on
 * the main connection, and reports which of the two happened.
 */
#include "ComandoCrearBase.h"

#include "ComandosBase.h"
#include "Consola.h"
#include "CreadorBase.h"
#include "DB_Dll.h"
#include "ErrorVB.h"

QString ComandoCrearBase::descripcion() const {
    return QStringLiteral("crea el esquema (y los datos de demostración) o actualiza uno anterior");
}

QList<QCommandLineOption> ComandoCrearBase::opciones() const {
    return {QCommandLineOption(QStringLiteral("demo"),
                               QStringLiteral("agrega la empresa de demostración con sus chequeras"))};
}

std::optional<int> ComandoCrearBase::revisar(const QCommandLineParser& linea) {
    return RevisarPalabras(*this, linea, 0);
}

int ComandoCrearBase::ejecutar(const QCommandLineParser& linea) {
    const bool demo = linea.isSet(QStringLiteral("demo"));
    int anterior = 0;
    try {
        // --demo is passed for both demo arguments; a result above 0 is the schema version found
        // before, reported as an upgrade.
        anterior = CreadorBase::Crear(ConexionPrincipal(), demo, demo);
    } catch (const ErrorVB& e) {
        SalidaErrores() << e.Description << Qt::endl;
        return Salida::Rehusado;
    }
    if (anterior > 0)
        SalidaEstandar() << "Base actualizada de la versión " << anterior << " a la "
                         << CreadorBase::VersionPrograma << "." << Qt::endl;
    else
        SalidaEstandar() << (demo ? "Base de datos creada con los datos de demostración."
                                  : "Base de datos creada.")
                         << Qt::endl;
    return Salida::Hecho;
}
