#include "ComandoRecibir.h"

#include "CodigoVale.h"
#include "ComandosBase.h"
#include "DB_Dll.h"
#include "RecepcionVale.h"

#include <QTextStream>

namespace {

QCommandLineOption opcionFecha() {
    return {QStringLiteral("fecha"), QStringLiteral("Fecha de recepción (hoy si no se da)."),
            QStringLiteral("DD/MM/AAAA")};
}

QCommandLineOption opcionRevertir() {
    return {QStringLiteral("revertir"),
            QStringLiteral("Revierte la recepción del vale (derecho AnulaBonos).")};
}

} // namespace

QString ComandoRecibir::descripcion() const {
    return QStringLiteral("recibe un vale vigente en el mostrador (--revertir deshace la recepción)");
}

QList<QCommandLineOption> ComandoRecibir::opciones() const {
    return {opcionFecha(), opcionRevertir()};
}

std::optional<int> ComandoRecibir::revisar(const QCommandLineParser& linea) {
    QTextStream err(stderr);
    const QStringList palabras = linea.positionalArguments();
    if (palabras.size() != 1) {
        err << (palabras.isEmpty() ? "Falta el código del vale." : "Se espera un solo código de vale.")
            << Qt::endl;
        return Salida::Uso;
    }
    revertir_ = linea.isSet(opcionRevertir());
    if (linea.isSet(opcionFecha())) {
        if (revertir_) {
            err << "--fecha no va con --revertir: la reversión queda con la fecha y hora de hoy." << Qt::endl;
            return Salida::Uso;
        }
        const QString texto = linea.value(opcionFecha()).trimmed();
        const QDate fecha = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
        if (!fecha.isValid()) {
            err << "--fecha: \"" << texto << "\" no es una fecha; se escribe DD/MM/AAAA." << Qt::endl;
            return Salida::Uso;
        }
        fecha_ = fecha;
    }
    const LecturaCodigoVale lectura = LeerCodigoVale(palabras[0]);
    if (!lectura.codigo) {
        err << lectura.error << Qt::endl;
        return lectura.uso ? Salida::Uso : Salida::Rehusado;
    }
    codigo_ = palabras[0];
    return std::nullopt;
}

int ComandoRecibir::ejecutar(const QCommandLineParser&) {
    const OpcionesRecepcion opciones = OpcionesRecepcion::DeLaSesion();
    const ResultadoRecepcion r = revertir_
                                     ? RecepcionVale::Revertir(ConexionPrincipal(), codigo_, opciones)
                                     : RecepcionVale::Recibir(ConexionPrincipal(), codigo_, opciones, fecha_);
    if (r.hecho) {
        QTextStream(stdout) << r.mensaje << Qt::endl;
        return Salida::Hecho;
    }
    QTextStream(stderr) << r.mensaje << Qt::endl;
    return r.uso ? Salida::Uso : Salida::Rehusado;
}
