/*
 * Loads a style sheet from a skin file, or from a folder whose INI names the sheet, falling back
 * to a copy under the ":/Styles/" resources, and applies it to every window registered with it.
 * Windows are held as QPointer so destroyed ones are skipped; each new sheet or change of options
 * is re-applied to all live ones.
 */
#include "GestorPieles.h"

#include "UtilGeneral.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

namespace {

QString leerTexto(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

// The sheet of a skin at one place: the file itself, or the sheet the folder's INI names.
QString hojaEn(const QString& ruta, const QString& ini) {
    // A sheet that reads as empty counts the same as a missing one, which makes LeerHoja go on to
    // the built-in copy.
    if (ini.isEmpty()) return QFileInfo(ruta).isFile() ? leerTexto(ruta) : QString();
    const QDir carpeta(ruta);
    const QString rutaIni = carpeta.filePath(ini);
    if (!QFileInfo(rutaIni).isFile()) return QString();
    const QString hoja = LectorIni::LeerIni(rutaIni, QStringLiteral("Piel"), QStringLiteral("Hoja"));
    return hoja.isEmpty() ? QString() : leerTexto(carpeta.filePath(hoja));
}

// The built-in copy of a skin path: the part from its last "Styles/" on.
QString incorporada(const QString& ruta) {
    const QString ancla = QStringLiteral("Styles/");
    const QString normal = QString(ruta).replace(u'\\', u'/');
    // Backslashes become slashes and the match is case-insensitive from the last occurrence:
    // "C:\App\styles\X.cjstyles" gives ":/Styles/X.cjstyles"; a path without Styles/ gives empty,
    // so no fallback is tried.
    const qsizetype i = normal.lastIndexOf(ancla, -1, Qt::CaseInsensitive);
    return i < 0 ? QString() : QStringLiteral(":/Styles/") + normal.mid(i + ancla.size());
}

} // namespace

GestorPieles::GestorPieles(QObject* padre) : QObject(padre) {
    // The name lets findChild locate the control, as AplicarSkin does.
    setObjectName(QStringLiteral("SkinFramework1"));
}

QString GestorPieles::LeerHoja(const QString& ruta, const QString& ini) {
    QString hoja = hojaEn(ruta, ini);
    if (hoja.isEmpty()) {
        const QString copia = incorporada(ruta);
        if (!copia.isEmpty()) hoja = hojaEn(copia, ini);
    }
    return hoja;
}

bool GestorPieles::LoadSkin(const QString& ruta, const QString& ini) {
    const QString hoja = LeerHoja(ruta, ini);
    if (hoja.isEmpty()) return false;
    hoja_ = hoja;
    for (const QPointer<QWidget>& v : std::as_const(ventanas_))
        if (v) aplicar(v);
    return true;
}

void GestorPieles::ApplyWindow(QWidget* ventana) {
    if (!ventana) return;
    if (!ventanas_.contains(ventana)) ventanas_.append(ventana);
    aplicar(ventana);
}

void GestorPieles::setApplyOptions(int opciones) {
    opciones_ = opciones;
    for (const QPointer<QWidget>& v : std::as_const(ventanas_))
        if (v) aplicar(v);
}

void GestorPieles::aplicar(QWidget* ventana) const {
    ventana->setAttribute(Qt::WA_StyledBackground, (opciones_ & AplicarMarco) != 0);
    ventana->setStyleSheet(hoja_);
}
