/*
 * Receives a voucher by its code, or reverses its reception. revisar checks the single positional
 * code, the --fecha and --revertir combination and the code's form, storing codigo_, fecha_ and
 * revertir_. ejecutar passes those to RecepcionVale along with the session's options. The result's
 * message goes to standard output on success and to standard error otherwise.
 */
#include "ComandoRecibir.h"

#include "CodigoVale.h"
#include "ComandosBase.h"
#include "Consola.h"
#include "DB_Dll.h"
#include "RecepcionVale.h"

namespace {

QCommandLineOption opcionFecha() {
    return {QStringLiteral("fecha"), QStringLiteral("el día en que se recibió (hoy si no se da)"),
            QStringLiteral("DD/MM/AAAA")};
}

QCommandLineOption opcionRevertir() {
    return {QStringLiteral("revertir"), QStringLiteral("deshace la recepción del vale (derecho AnulaBonos)")};
}

} // namespace

QString ComandoRecibir::descripcion() const {
    return QStringLiteral("recibe un vale vigente en el mostrador (--revertir deshace la recepción)");
}

QList<QCommandLineOption> ComandoRecibir::opciones() const {
    return {opcionFecha(), opcionRevertir()};
}

std::optional<int> ComandoRecibir::revisar(const QCommandLineParser& linea) {
    if (auto fin = RevisarPalabras(*this, linea, 1, QStringLiteral("el código del vale"))) return fin;
    revertir_ = linea.isSet(QStringLiteral("revertir"));
    if (linea.isSet(QStringLiteral("fecha"))) {
        // A reversal always takes today's date and time, so --fecha with it is refused rather than
        // ignored.
        if (revertir_)
            return UsoIncorrecto(*this,
                                 QStringLiteral("--fecha no va con --revertir: la reversión queda con la "
                                                "fecha y hora de hoy"));
        const QString texto = linea.value(QStringLiteral("fecha")).trimmed();
        const QDate fecha = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
        if (!fecha.isValid())
            return ValorRehusado(QStringLiteral("--fecha"),
                                 QStringLiteral("\"%1\" no es una fecha; se escribe DD/MM/AAAA.").arg(texto));
        // Without --fecha, fecha_ stays empty and Recibir gets nullopt, which the option's help
        // text gives as today.
        fecha_ = fecha;
    }
    codigo_ = linea.positionalArguments().value(0);
    // The code's form is checked here, before any database work; lectura.uso separates a usage
    // error (Salida::Uso) from a refusal (Salida::Rehusado).
    const LecturaCodigoVale lectura = LeerCodigoVale(codigo_);
    if (!lectura.codigo) {
        if (lectura.uso) return ValorRehusado(QStringLiteral("CODIGO"), lectura.error);
        SalidaErrores() << lectura.error << Qt::endl;
        return Salida::Rehusado;
    }
    return std::nullopt;
}

int ComandoRecibir::ejecutar(const QCommandLineParser&) {
    const OpcionesRecepcion opciones = OpcionesRecepcion::DeLaSesion();
    const ResultadoRecepcion r = revertir_
                                     ? RecepcionVale::Revertir(ConexionPrincipal(), codigo_, opciones)
                                     : RecepcionVale::Recibir(ConexionPrincipal(), codigo_, opciones, fecha_);
    if (r.hecho) {
        SalidaEstandar() << r.mensaje << Qt::endl;
        return Salida::Hecho;
    }
    SalidaErrores() << r.mensaje << Qt::endl;
    // RecepcionVale can also flag a usage error, which then exits with Salida::Uso instead of
    // Rehusado.
    return r.uso ? Salida::Uso : Salida::Rehusado;
}
