/*
 * Writes the preset lookup queries into the shared query file: the path set on
 * ConsultasCompartidas, or consultas.vln in the program folder when that path is empty. One record
 * per entry of kPredeterminadas is added with ArchivoConsultas::Agregar, in table order. The first
 * refusal raises ErrorVB 75 and stops the loop, and the records already added stay in the file.
 */
#include "ArchivoConsultas.h"
#include "ErrorVB.h"
#include "IniciarSesion.h"
#include "Lib_ClsCons3.h"
#include "Sesion.h"

namespace {

struct Predeterminada {
    const char* titulo;
    const char* origen;
    const char* campos;
};

// In the order the lookups list them; "V_TA_Tareas  " keeps its blanks as the suite writes it.
constexpr Predeterminada kPredeterminadas[] = {
    {"ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|"},
    {"CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|"},
    {"PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|"},
    {"CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|"},
    {"VENDEDORES", "V_TA_VENDEDORES", "|NOMBRE|IDVENDEDOR|"},
    {"TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|"},
    {"MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|"},
    {"CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|"},
    {"TAREAS", "V_TA_Tareas  ", "|Descripcion|IdTarea| "},
    {"UnidadNegocio", "V_TA_UnidadNegocio", "|Descripcion|Codigo|"},
    {"DEPOSITO", "V_TA_DEPOSITO", "|Descripcion|IdDeposito|"},
};

} // namespace

void CrearConsultasPredeterminadas() {
    QString ruta = ConsultasCompartidas().gRutaMascaraConsultas;
    if (ruta.isEmpty()) ruta = SesionActual().CarpetaPrograma + QStringLiteral("consultas.vln");
    for (const Predeterminada& p : kPredeterminadas) {
        // The title and field list are trimmed, but the source is not, so "V_TA_Tareas  " keeps
        // its blanks while the trailing blank of its field list is dropped. The fourth value is
        // always empty.
        const RegistroConsulta r{QString::fromLatin1(p.titulo).trimmed(), QString::fromLatin1(p.origen),
                                 QString::fromLatin1(p.campos).trimmed(), QString()};
        if (!ArchivoConsultas::Agregar(ruta, r))
            throw ErrorVB(75, QStringLiteral("Path/File access error: %1").arg(ruta),
                          SesionActual().NombreEjecutable);
    }
}
