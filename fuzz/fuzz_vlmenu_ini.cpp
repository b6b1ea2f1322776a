// VLMENU.INI as the program reads it: the INI reader over a file of any content,
// the start-up's fallback parameter string and the credentials of [Chequeras].
#include "ApoyoFuzz.h"
#include "ParametrosInicio.h"
#include "Sesion.h"
#include "UtilGeneral.h"
#include "VlmenuIni.h"

namespace {

// The first "[section]" of the file and the first key under it, so lookups also
// hit whatever the fuzzer wrote, not only the program's own names.
std::pair<QString, QString> primeraClave(const QString& texto) {
    QString seccion;
    for (const QString& l : texto.split(u'\n')) {
        const QString t = l.trimmed();
        if (t.startsWith(u'[') && t.endsWith(u']')) {
            if (!seccion.isNull()) break;
            seccion = t.mid(1, t.size() - 2);
        } else if (!seccion.isNull() && t.indexOf(u'=') > 0) {
            return {seccion, t.left(t.indexOf(u'='))};
        }
    }
    return {seccion, QStringLiteral("Servidor")};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    SesionActual().CarpetaPrograma = ApoyoFuzz::Carpeta();
    const QString ruta = ApoyoFuzz::Escribir(QStringLiteral("VLMENU.INI"), datos, largo);
    if (RutaVlmenuIni() != ruta) ApoyoFuzz::Falla("INI not in the program folder", RutaVlmenuIni());

    const auto [seccion, clave] = primeraClave(
        QString::fromLatin1(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo)));
    LectorIni::LeerIni(ruta, seccion, clave, QStringLiteral("?"));

    // the workstation of the program's own sections, and the start-up string built from it
    const QString estacion = ClaveDeEstacion(QStringLiteral("EQUIPO-01"), QStringLiteral("operador"));
    const QString parametros = ParametrosDesdeVlmenu(estacion);
    ParametrosInicio::Leer(parametros);
    if (!seccion.isNull()) ParametrosDesdeVlmenu(seccion.left(seccion.size() - 11));
    CredencialesChequeras::Estadisticas();
    return 0;
}
