/*
 * Installs Qt's own qtbase translation for a locale, or Spanish when none loads, replacing the one
 * a previous call installed.
 */
#include "Traducciones.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QString InstalarTraducciones(const QLocale& local) {
    static QTranslator* instalado = nullptr;
    const QString carpeta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* traductor = new QTranslator(QCoreApplication::instance());
    // "C" and "POSIX" name no language: they would load nothing
    bool cargado = local.language() != QLocale::C &&
                   traductor->load(local, QStringLiteral("qtbase"), QStringLiteral("_"), carpeta);
    if (!cargado)
        cargado = traductor->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                                  carpeta);
    // On failure nothing changes: the earlier translator stays installed.
    if (!cargado) {
        delete traductor;
        return QString();
    }
    // The previous translator is removed before it is deleted; the new one stays installed until
    // the next successful call.
    if (instalado) {
        QCoreApplication::removeTranslator(instalado);
        delete instalado;
    }
    QCoreApplication::installTranslator(traductor);
    instalado = traductor;
    return traductor->language();
}
