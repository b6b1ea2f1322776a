/*
 * Builds the program's desktop shortcut. Crear gets the desktop folder from CarpetaEscritorio,
 * which creates it when missing, fills the entry from RutaEjecutable and RutaIcono through
 * Contenido, writes it in one piece with QSaveFile and then adds read and execute bits. Every
 * string value passes through valorTexto. The Exec value is first quoted by ValorExec and then
 * escaped again by valorTexto, so its backslashes end up doubled. A folder that cannot be created
 * or a file that cannot be written raises ErrorVB 75.
 */
#include "AccesoDirecto.h"

#include "ErrorVB.h"
#include "Sesion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace AccesoDirecto {

namespace {

// The escapes of a string value of a desktop entry.
QString valorTexto(const QString& texto) {
    QString r;
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case u'\\':
            r += QStringLiteral("\\\\");
            break;
        case u'\n':
            r += QStringLiteral("\\n");
            break;
        case u'\r':
            r += QStringLiteral("\\r");
            break;
        case u'\t':
            r += QStringLiteral("\\t");
            break;
        default:
            r += c;
        }
    }
    // Only a leading blank becomes \s; blanks further in stay as they are, so "  a" gives "\s a".
    if (r.startsWith(u' ')) r.replace(0, 1, QStringLiteral("\\s"));
    return r;
}

} // namespace

QString RutaEjecutable() {
    // With no application object, or when Qt reports an empty path, the path is built from the
    // session's program folder and executable name instead.
    if (QCoreApplication::instance()) {
        const QString ruta = QCoreApplication::applicationFilePath();
        if (!ruta.isEmpty()) return QFileInfo(ruta).absoluteFilePath();
    }
    return QFileInfo(SesionActual().CarpetaPrograma + SesionActual().NombreEjecutable).absoluteFilePath();
}

QString RutaIcono() {
    const QString carpeta = SesionActual().CarpetaPrograma;
    // The candidates are tried in this order and the first regular file wins; with none, the
    // executable's own path is used as the icon.
    for (const char* relativa : {"chequeras.png", "iconos/chequeras.png", "resources/iconos/chequeras.png"}) {
        const QFileInfo f(carpeta + QLatin1String(relativa));
        if (f.isFile()) return f.absoluteFilePath();
    }
    return RutaEjecutable();
}

QString CarpetaEscritorio() {
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // When Qt names no desktop location, ~/Desktop is used; mkpath succeeds on a folder that
    // already exists.
    if (carpeta.isEmpty()) carpeta = QDir::homePath() + QStringLiteral("/Desktop");
    if (!QDir().mkpath(carpeta))
        throw ErrorVB(75, QStringLiteral("No se pudo crear la carpeta del escritorio %1").arg(carpeta),
                      SesionActual().NombreEjecutable);
    return carpeta;
}

QString ValorExec(const QString& programa) {
    // inside the quotes ", `, $ and \ take a backslash; % is doubled
    QString citado;
    for (const QChar c : programa) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') citado += u'\\';
        if (c == u'%') citado += u'%';
        citado += c;
    }
    // Example: /opt/a b$ gives "/opt/a b\$" here, and valorTexto then doubles the backslash,
    // giving "/opt/a b\\$" in the file.
    return valorTexto(u'"' + citado + u'"');
}

QString Contenido(const QString& nombre, const QString& programa, const QString& icono) {
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=%1\n"
                          "Exec=%2\n"
                          "Icon=%3\n"
                          "Terminal=false\n")
        .arg(valorTexto(nombre), ValorExec(programa), valorTexto(icono));
}

QString Crear(const QString& nombre) {
    QString ruta = CarpetaEscritorio() + u'/' + nombre + QStringLiteral(".desktop");
    QSaveFile f(ruta);
    const QByteArray texto = Contenido(nombre, RutaEjecutable(), RutaIcono()).toUtf8();
    // An open failure, a short write or a failed commit each raise; until commit succeeds,
    // QSaveFile leaves any earlier file at that path untouched.
    if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size() || !f.commit())
        throw ErrorVB(
            75, QStringLiteral("No se pudo escribir el acceso directo %1: %2").arg(ruta, f.errorString()),
            SesionActual().NombreEjecutable);
    // The existing bits are kept, and owner read/write/execute plus group and other read/execute
    // are added; the result of setPermissions is not checked.
    QFile::setPermissions(ruta, QFile::permissions(ruta) | QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                    QFileDevice::ReadOther | QFileDevice::ExeOther);
    return ruta;
}

} // namespace AccesoDirecto
