/*
 * Implements the `vale` subcommand. revisar reads --formato into formato_ and the voucher code
 * into codigo_ before anything opens. ejecutar then queries the voucher's state over the main
 * connection and writes its Campos() in one of three forms: "Campo: valor" lines, a two-column
 * table, or one JSON object. In the JSON object the values come from celdas, so they keep their
 * types. The exit code depends only on whether the voucher can be received.
 */
#include "ComandoVale.h"

#include "ComandosBase.h"
#include "Consola.h"
#include "DB_Dll.h"
#include "EstadoVale.h"

namespace {

// The fields with their types, for json; tsv and csv show them as the counter does.
QList<Celda> celdas(const EstadoVale& e) {
    // escribirJson pairs these cells with Campos() by position, so their order and count must
    // follow Campos() both for a voucher that exists and for one that does not.
    const bool existe = e.situacion != SituacionVale::Inexistente;
    QList<Celda> c{Celda(NumeroVale(e.numero)), Celda(e.ean13)};
    if (existe)
        c << Celda(NumeroVale(e.chequera)) << Celda((e.cuenta + u' ' + e.nombreCuenta).trimmed())
          << Celda(e.valor) << Celda(e.emitido) << (e.vence ? Celda(*e.vence) : Celda()) << Celda(e.impreso);
    c << Celda(e.TextoEstado());
    return c;
}

void escribirJson(QTextStream& salida, const EstadoVale& e) {
    const auto campos = e.Campos();
    const QList<Celda> valores = celdas(e);
    QStringList pares;
    for (int i = 0; i < campos.size(); ++i)
        pares << Celda(campos[i].first).json() + QStringLiteral(": ") + valores[i].json();
    salida << u'{' << pares.join(QStringLiteral(", ")) << u'}' << Qt::endl;
}

} // namespace

QString ComandoVale::descripcion() const {
    return QStringLiteral("el estado de un vale por su código de barras (13 dígitos) o su número");
}

std::optional<int> ComandoVale::revisar(const QCommandLineParser& linea) {
    if (auto fin = RevisarPalabras(*this, linea, 1, QStringLiteral("el código del vale"))) return fin;
    // isSet is false when the option is left out, so OpcionFormato's "tsv" default never applies
    // here, and formato_ stays empty to select the "Campo: valor" lines.
    if (linea.isSet(QStringLiteral("formato"))) {
        formato_ = LeerFormatoSalida(linea.value(QStringLiteral("formato")));
        if (!formato_)
            return ValorRehusado(QStringLiteral("--formato"),
                                 QStringLiteral("El formato debe ser tsv, csv o json."));
    }
    const LecturaCodigoVale lectura = LeerCodigoVale(linea.positionalArguments().value(0));
    if (!lectura.codigo) {
        // lectura.uso marks an argument that is not a well-formed code; it is refused as a usage
        // error that names CODIGO.
        if (lectura.uso) return ValorRehusado(QStringLiteral("CODIGO"), lectura.error);
        // a scanned code with a wrong check digit is a refusal, not a misuse of the command
        SalidaErrores() << lectura.error << Qt::endl;
        return Salida::Rehusado;
    }
    codigo_ = *lectura.codigo;
    return std::nullopt;
}

int ComandoVale::ejecutar(const QCommandLineParser&) {
    const EstadoVale e = ConsultarVale(ConexionPrincipal(), codigo_);
    QTextStream& salida = SalidaEstandar();
    if (!formato_) {
        for (const auto& [campo, valor] : e.Campos())
            salida << campo << ": " << valor << '\n';
    } else if (*formato_ == FormatoSalida::Json) {
        escribirJson(salida, e);
    } else {
        TablaSalida tabla{{QStringLiteral("Campo"), QStringLiteral("Valor")}, {}};
        for (const auto& [campo, valor] : e.Campos())
            tabla.filas << QList<Celda>{Celda(campo), Celda(valor)};
        EscribirTabla(salida, tabla, *formato_);
    }
    salida.flush();
    // The exit status follows SePuedeRecibir in every format: 0 when the voucher can be taken, 1
    // otherwise, even though the query itself succeeded.
    return e.SePuedeRecibir() ? Salida::Hecho : Salida::Rehusado;
}
