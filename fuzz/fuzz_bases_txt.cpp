// BASES.TXT: the registered connections of the access window, read from a file
// of any content, and what the window does with each line.
#include "ApoyoFuzz.h"
#include "ConexionesRegistradas.h"
#include "ErrorVB.h"
#include "Sesion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    SesionActual().CarpetaPrograma = ApoyoFuzz::Carpeta();
    ApoyoFuzz::Escribir(QStringLiteral("BASES.TXT"), datos, largo);
    QVector<ConexionRegistrada> conexiones;
    try {
        conexiones = ConexionesRegistradas::Leer();
    } catch (const ErrorVB&) {
        return 0; // a file that cannot be read is reported to the operator
    }
    for (const ConexionRegistrada& c : conexiones) {
        if (c.Nombre.isEmpty()) ApoyoFuzz::Falla("line without a name");
        const auto sp = ConexionesRegistradas::SepararPuerto(c.Servidor);
        const int plataforma = ConexionesRegistradas::PlataformaDeServidor(c.Servidor);
        ConexionesRegistradas::HostDeServidor(c.Servidor);
        ConexionesRegistradas::NombreConexion(c.BaseDatos, c.Servidor);
        ConexionesRegistradas::ServidorParaPlataforma(
            plataforma, sp.Servidor, ConexionesRegistradas::PuertoParaPlataforma(plataforma, sp.Puerto));
        // a line the program writes (trimmed fields) reads back as the same fields
        const QStringList campos{c.Nombre, c.BaseDatos.trimmed(), c.Usuario.trimmed(), c.Servidor.trimmed()};
        const QStringList leidos =
            ConexionesRegistradas::CamposDeLinea(ConexionesRegistradas::LineaDeCampos(campos));
        if (leidos != campos) ApoyoFuzz::Falla("line does not read back", campos.join(u'|'));
    }
    return 0;
}
