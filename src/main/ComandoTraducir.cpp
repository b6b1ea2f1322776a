/*
 * Implements the `traducir` subcommand, which needs no connection. revisar refuses a line without
 * --motor and leaves the check of the statement word to RevisarPalabras. ejecutar then chooses a
 * translator by the exact --motor text and prints what that translator returns for the statement.
 */
#include "ComandoTraducir.h"

#include "ComandosBase.h"
#include "Consola.h"
#include "ErrorVB.h"
#include "OracleDicc.h"
#include "TraductorPostgres.h"
#include "TraductorSqlite.h"

QString ComandoTraducir::descripcion() const {
    return QStringLiteral("muestra la sentencia como la recibe ese motor; no necesita base de datos");
}

QList<QCommandLineOption> ComandoTraducir::opciones() const {
    return {QCommandLineOption(QStringLiteral("motor"), QStringLiteral("el motor que recibe la sentencia"),
                               QStringLiteral("sqlite|postgresql|oracle"))};
}

std::optional<int> ComandoTraducir::revisar(const QCommandLineParser& linea) {
    // The option has no default value, so ejecutar can only read an engine if this check has
    // passed; leaving it out is a usage error through UsoIncorrecto.
    if (!linea.isSet(QStringLiteral("motor"))) return UsoIncorrecto(*this, QStringLiteral("falta --motor"));
    return RevisarPalabras(*this, linea, 1, QStringLiteral("la sentencia"));
}

int ComandoTraducir::ejecutar(const QCommandLineParser& linea) {
    const QString motor = linea.value(QStringLiteral("motor"));
    // ejecutar runs only when revisar returned nothing, so reading the first word here depends on
    // RevisarPalabras having checked that the statement word is present.
    const QString sentencia = linea.positionalArguments().constFirst();
    try {
        QString r;
        // The comparisons are exact and case-sensitive: "SQLite" falls to the unknown-engine
        // branch and exits with Salida::Uso (2).
        if (motor == u"sqlite")
            r = TraductorSqlite().Traducir(sentencia);
        else if (motor == u"postgresql")
            r = TraductorPostgres().Traducir(sentencia);
        else if (motor == u"oracle")
            r = OracleDicc(sentencia);
        else {
            SalidaErrores() << "Motor desconocido: " << motor << " (sqlite, postgresql u oracle)" << Qt::endl;
            return Salida::Uso;
        }
        SalidaEstandar() << r << Qt::endl;
        return Salida::Hecho;
    } catch (const ErrorVB& e) {
        SalidaErrores() << e.Description << Qt::endl;
        return Salida::Rehusado;
    }
}
