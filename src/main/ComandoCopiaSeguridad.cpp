/*
 * Writes a consistent copy of the embedded SQLite database into a new file with VACUUM INTO, run
 * on the main connection. Before copying it refuses a server database, a target that already
 * exists and a missing folder, so no existing file is ever overwritten.
 */
#include "ComandoCopiaSeguridad.h"

#include "ComandosBase.h"
#include "Consola.h"
#include "DB_Dll.h"
#include "MotorBaseDatos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

QString ComandoCopiaSeguridad::descripcion() const {
    return QStringLiteral("copia la base SQLite en un archivo nuevo, también mientras otros trabajan");
}

std::optional<int> ComandoCopiaSeguridad::revisar(const QCommandLineParser& linea) {
    return RevisarPalabras(*this, linea, 1, QStringLiteral("el archivo de la copia"));
}

int ComandoCopiaSeguridad::ejecutar(const QCommandLineParser& linea) {
    const QString archivo = linea.positionalArguments().constFirst();
    DB_Dll& c = ConexionPrincipal();
    // Only a file database can be copied this way; a server database is refused with a pointer to
    // its own tools.
    if (!c.motorDatos().EsArchivo()) {
        SalidaErrores()
            << "La copia de seguridad de una base en un servidor se hace con las herramientas del servidor "
               "(pg_dump en PostgreSQL, BACKUP DATABASE en SQL Server)."
            << Qt::endl;
        return Salida::Rehusado;
    }
    // The path is made absolute once, so every message and the bound value name the same file.
    const QFileInfo destino(archivo);
    if (destino.exists()) {
        SalidaErrores() << "Ya existe el archivo " << destino.absoluteFilePath()
                        << ": la copia no lo reemplaza." << Qt::endl;
        return Salida::Rehusado;
    }
    if (!destino.absoluteDir().exists()) {
        SalidaErrores() << "No existe la carpeta " << destino.absolutePath() << "." << Qt::endl;
        return Salida::Rehusado;
    }
    // one read transaction: the copy is the database as it was when it began, whatever others
    // write meanwhile; the path is a bound value, never part of the statement
    QSqlQuery q(c.Base());
    q.prepare(QStringLiteral("VACUUM INTO ?"));
    q.addBindValue(destino.absoluteFilePath());
    if (!q.exec()) {
        SalidaErrores() << "No se pudo escribir la copia de seguridad en " << destino.absoluteFilePath()
                        << " (¿hay lugar y permiso de escritura?)." << Qt::endl;
        // A failed copy may leave a partial file; removing it keeps the next attempt from being
        // refused as an existing file.
        QFile::remove(destino.absoluteFilePath());
        return Salida::Rehusado;
    }
    SalidaEstandar() << "Copia de seguridad: " << destino.absoluteFilePath() << Qt::endl;
    return Salida::Hecho;
}
