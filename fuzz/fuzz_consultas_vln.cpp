// consultas.vln: fixed records of lookup presets, taken apart and, when the
// checks let them through, turned into the lookup's statement and translated.
#include "ApoyoFuzz.h"
#include "ArchivoConsultas.h"
#include "ArmadoConsulta.h"
#include "ErrorVB.h"
#include "TraductorSqlite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QByteArray bytes(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));
    static const TraductorSqlite sqlite;
    const int largoDatos = ArchivoConsultas::LargoRegistro - 2;
    for (qsizetype desde = 0; desde < bytes.size(); desde += ArchivoConsultas::LargoRegistro) {
        const QByteArray b = bytes.mid(desde, ArchivoConsultas::LargoRegistro);
        const RegistroConsulta r = ArchivoConsultas::Decodificar(b);
        // a whole record writes back byte for byte
        if (b.size() >= largoDatos && ArchivoConsultas::Codificar(r).left(largoDatos) != b.left(largoDatos))
            ApoyoFuzz::Falla("record does not write back");
        if (!ArmadoConsulta::DefectoPreset(r).isEmpty()) continue;
        for (const QString& where : {QString(), QStringLiteral("Activo = 1")}) {
            QString campo;
            const ArmadoConsulta::Preset p = ArmadoConsulta::SentenciaPreset(r, 1000, campo, where);
            if (p.resultado != ArmadoConsulta::Preset::Resultado::Sentencia) continue;
            try {
                sqlite.Traducir(p.sentencia);
            } catch (const ErrorVB&) {
                // a construct the translator does not know is refused by name
            }
        }
    }
    return 0;
}
