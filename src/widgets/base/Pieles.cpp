/*
 * Chooses a skin by the style number saved for the workstation user and loads it into a window's
 * skin control, reached only by its object name and through Qt's meta-object calls. A missing
 * control or member raises ErrorVB 438 naming it.
 */
#include "Pieles.h"

#include "ErrorVB.h"
#include "Sesion.h"
#include "UtilGeneral.h"
#include "VlmenuIni.h"

#include <QMetaObject>
#include <QVariant>
#include <QWidget>

namespace {

const QString kControl = QStringLiteral("SkinFramework1");

// A late-bound member the skin control lacks: the caller's error, as with any control.
[[noreturn]] void sinMiembro(const QString& miembro) {
    throw ErrorVB(438, QStringLiteral("Object doesn't support this property or method: ") + miembro,
                  SesionActual().NombreEjecutable);
}

} // namespace

PielElegida PielDeEstilo(int estilo) {
    switch (estilo) {
    case 1:
        return {QStringLiteral("Styles/Vista.cjstyles"), QString()};
    case 2:
        return {QStringLiteral("Styles/WinXP.Luna.cjstyles"), QString()};
    case 3:
        return {QStringLiteral("Styles/WinXP.Royale.cjstyles"), QString()};
    case 4:
        return {QStringLiteral("Styles/iTunes"), QStringLiteral("Normalitunes.ini")};
    default:
        return {QStringLiteral("Styles/Office2007.cjstyles"), QString()};
    }
}

int EstiloElegido() {
    // The section is the upper-cased user name followed by "Styles"; a missing key reads as "1".
    const QString seccion = InfoEquipo::UsuarioEquipo().toUpper() + QStringLiteral("Styles");
    return UtilGeneral::AEntero(
        LectorIni::LeerIni(RutaVlmenuIni(), seccion, QStringLiteral("Styles"), QStringLiteral("1")));
}

void AplicarSkin(QWidget* ventana) {
    const PielElegida piel = PielDeEstilo(EstiloElegido());
    // The program folder gets a trailing separator before the relative skin path is appended.
    const QString ruta = UtilGeneral::CarpetaConBarra(SesionActual().CarpetaPrograma) + piel.ruta;

    QObject* control = ventana ? ventana->findChild<QObject*>(kControl) : nullptr;
    if (!control) sinMiembro(kControl);

    // invokeMethod fails only when the control lacks the method; the bool LoadSkin returns is not
    // read, so a skin that isn't found leaves the previous sheet in place without an error.
    if (!QMetaObject::invokeMethod(control, "LoadSkin", Qt::DirectConnection, Q_ARG(QString, ruta),
                                   Q_ARG(QString, piel.ini)))
        sinMiembro(QStringLiteral("LoadSkin"));
    if (!QMetaObject::invokeMethod(control, "ApplyWindow", Qt::DirectConnection, Q_ARG(QWidget*, ventana)))
        sinMiembro(QStringLiteral("ApplyWindow"));
    const QVariant opciones = control->property("ApplyOptions");
    // On a GestorPieles, bit 1 makes the sheet paint the window's own background too, and the
    // setter re-applies the sheet to every window the control holds.
    if (!opciones.isValid() || !control->setProperty("ApplyOptions", opciones.toInt() | 1))
        sinMiembro(QStringLiteral("ApplyOptions"));
}
