/*
 * Dresses a window through steps run in order by EjecutorPasos::Ignorando: the icon from
 * resources, else from vorlane.ico, a check for the FRMMDI class, the session's flat-bar setting
 * on three named toolbars, and an event pass. The later steps read the MDI flag through a shared
 * reference.
 */
#include "VestirVentana.h"

#include "EjecutorPasos.h"
#include "ErrorVB.h"
#include "Sesion.h"

#include <QCoreApplication>
#include <QDir>
#include <QMetaObject>
#include <QWidget>
#include <vector>

namespace {

[[noreturn]] void falla(const QString& que) {
    throw ErrorVB(NumerosError::E_FAIL, que);
}

bool tienePropiedad(const QObject* o, const char* nombre) {
    return o->metaObject()->indexOfProperty(nombre) >= 0 || o->dynamicPropertyNames().contains(nombre);
}

} // namespace

QIcon IconoRecurso(const QString& nombre) {
    QIcon icono;
    const QDir carpeta(QStringLiteral(":/") + nombre);
    // Each file in the resource folder, in name order, is added as one size of the icon; an empty
    // or missing folder gives a null icon.
    for (const QString& archivo : carpeta.entryList(QDir::Files, QDir::Name))
        icono.addFile(carpeta.filePath(archivo));
    return icono;
}

void VestirVentana(QWidget* ventana) {
    if (!ventana) return;
    bool esMarcoMdi = false;
    std::vector<EjecutorPasos::Paso> pasos{
        [&] {
            const QIcon icono = IconoRecurso(QStringLiteral("ICONVORLANE"));
            if (icono.isNull()) falla(QStringLiteral("ICONVORLANE"));
            ventana->setWindowIcon(icono);
        },
        [&] {
            if (!ventana->windowIcon().isNull()) return;
            const QIcon icono(QStringLiteral("vorlane.ico"));
            if (icono.pixmap(32, 32).isNull()) falla(QStringLiteral("vorlane.ico"));
            ventana->setWindowIcon(icono);
        },
        [&] {
            esMarcoMdi = QString::fromLatin1(ventana->metaObject()->className())
                             .compare(QStringLiteral("FRMMDI"), Qt::CaseInsensitive) == 0;
        },
    };
    for (const char* nombre : {"UtilVor1", "TBarRep1", "Util0011"})
        pasos.push_back([&, nombre] {
            if (esMarcoMdi) return;
            QObject* barra = ventana->findChild<QObject*>(QString::fromLatin1(nombre));
            // Set only when the property is declared or already dynamic, since setProperty on an
            // unknown name would add a new dynamic one.
            if (barra && tienePropiedad(barra, "StyleBar"))
                barra->setProperty("StyleBar", SesionActual().BarrasPlanas);
        });
    pasos.push_back([&] {
        if (!esMarcoMdi) QCoreApplication::processEvents();
    });
    EjecutorPasos::Ignorando(pasos);
}
