// The start-up parameter string ("@Server=...; @DbName=...; ...") and the server
// text it names, read the way the start-up and the access window read them.
#include "ApoyoFuzz.h"
#include "ConexionesRegistradas.h"
#include "DB_Dll.h"
#include "ParametrosInicio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QString texto = ApoyoFuzz::Texto(datos, largo);
    const ParametrosInicio p = ParametrosInicio::Leer(texto);
    // a value runs to its ";" and is trimmed; an "=" inside it is the value's
    for (const QString& v : {p.Servidor, p.BaseDatos, p.Usuario, p.Password, p.UsuarioLogeado, p.Caja})
        if (v.contains(u';') || v != v.trimmed()) ApoyoFuzz::Falla("value not cut", v);
    if (!p.hayCaja && p.Caja != QStringLiteral("1")) ApoyoFuzz::Falla("default cash desk", p.Caja);

    CrearMotor(p.Servidor);
    const int plataforma = ConexionesRegistradas::PlataformaDeServidor(p.Servidor);
    if (plataforma < 0 || plataforma > 3) ApoyoFuzz::Falla("platform", p.Servidor);
    const auto sp = ConexionesRegistradas::SepararPuerto(p.Servidor);
    ConexionesRegistradas::HostDeServidor(p.Servidor);
    ConexionesRegistradas::NombreConexion(p.BaseDatos, p.Servidor);
    ConexionesRegistradas::ServidorParaPlataforma(
        plataforma, sp.Servidor, ConexionesRegistradas::PuertoParaPlataforma(plataforma, sp.Puerto));
    ConexionesRegistradas::ServidorConPuerto(plataforma, sp.Servidor, sp.Puerto);
    return 0;
}
