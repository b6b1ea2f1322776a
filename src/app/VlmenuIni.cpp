/*
 * Locates and reads the workstation's VLMENU.INI. Every read goes through LeerVlmenu, which
 * resolves the path again on each call. ParametrosDesdeVlmenu reads the workstation's database
 * section and builds a parameter string in the grammar ParametrosInicio reads. The
 * CredencialesChequeras functions supply the values that apply when the [Chequeras] section names
 * none.
 */
#include "VlmenuIni.h"

#include "Sesion.h"
#include "UtilGeneral.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
const QString kSeccion = QStringLiteral("Chequeras");
const QString kEstadisticas = QStringLiteral("VL_ESTADISTICAS");
} // namespace

QString RutaVlmenuIni() {
    QString enPrograma = SesionActual().CarpetaPrograma + QStringLiteral("VLMENU.INI");
    // The program-folder copy is considered only when CarpetaPrograma is set. With an empty
    // folder, "VLMENU.INI" would be tested relative to the working directory.
    if (!SesionActual().CarpetaPrograma.isEmpty() && QFileInfo(enPrograma).isFile()) return enPrograma;
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // When Qt reports no config folder, ~/.config in the home folder is used instead.
    if (carpeta.isEmpty()) carpeta = QDir::homePath() + QStringLiteral("/.config");
    return carpeta + QStringLiteral("/chequeras/VLMENU.INI");
}

QString LeerVlmenu(const QString& seccion, const QString& clave, const QString& defecto) {
    return LectorIni::LeerIni(RutaVlmenuIni(), seccion, clave, defecto);
}

QString ClaveDeEstacion(const QString& equipo, const QString& usuario) {
    QString clave = equipo.toUpper() + u'|' + usuario.toUpper();
    // The length test uses the trimmed key, but the untrimmed key is cut. For example, a
    // 30-character workstation name, "|" and a 25-character user make 56 characters, which are cut
    // to 50.
    if (clave.trimmed().size() > 50) clave = clave.left(50);
    return clave;
}

QString ParametrosDesdeVlmenu(const QString& claveEstacion) {
    using UtilGeneral::Decodificar;
    using UtilGeneral::QuitarCaracteres;
    const QString seccion = claveEstacion + QStringLiteral("BaseDeDatos");
    const QString barra = QStringLiteral("|");
    const QString servidor = QuitarCaracteres(LeerVlmenu(seccion, QStringLiteral("Servidor")), barra);
    const QString base = QuitarCaracteres(LeerVlmenu(seccion, QStringLiteral("DbName")), barra);
    // When the section stores no user or password, the [Chequeras] default is used. That default
    // is already encoded, so Decodificar applies to the stored value and to the default alike.
    const QString usuario =
        QuitarCaracteres(Decodificar(LeerVlmenu(seccion, QStringLiteral("Usuario"),
                                                CredencialesChequeras::UsuarioPorDefectoCodificado())),
                         barra);
    const QString password =
        QuitarCaracteres(Decodificar(LeerVlmenu(seccion, QStringLiteral("UserPassWord"),
                                                CredencialesChequeras::PasswordPorDefectoCodificado())),
                         barra);
    // The blanks after each "=" do no harm, because Valor trims every value and matches keys
    // ignoring case. So "@server" and "@dbname" read as "@Server" and "@DbName".
    return QStringLiteral("@server=") + servidor + QStringLiteral("; @dbname= ") + base +
           QStringLiteral("; @usuario= ") + usuario + QStringLiteral("; @Password= ") + password +
           QStringLiteral("; @ParametroAdicional=; @Caja=1;quor@");
}

namespace CredencialesChequeras {

Cuenta Estadisticas() {
    using UtilGeneral::Decodificar;
    // The password's default is the encoded form of the name, so Decodificar returns the name
    // itself.
    return {LeerVlmenu(kSeccion, QStringLiteral("EstadisticasBase"), kEstadisticas),
            Decodificar(LeerVlmenu(kSeccion, QStringLiteral("EstadisticasUsuario"), kEstadisticas)),
            Decodificar(LeerVlmenu(kSeccion, QStringLiteral("EstadisticasPassword"),
                                   UtilGeneral::Codificar(kEstadisticas)))};
}

QString UsuarioPorDefectoCodificado() {
    return LeerVlmenu(kSeccion, QStringLiteral("UsuarioPorDefecto"),
                      UtilGeneral::Codificar(QStringLiteral("Vorlane")));
}

QString PasswordPorDefectoCodificado() {
    return LeerVlmenu(kSeccion, QStringLiteral("PasswordPorDefecto"),
                      UtilGeneral::Codificar(QStringLiteral("pelusin")));
}

} // namespace CredencialesChequeras
