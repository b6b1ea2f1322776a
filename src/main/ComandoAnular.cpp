/*
 * Annuls one checkbook through the same checkbook editor the window uses. revisar checks the
 * number's format before anything opens; ejecutar then loads the editor, validates the number and
 * runs the delete, whose confirmation is answered by --si or asked in the terminal.
 */
#include "ComandoAnular.h"

#include "ComandosBase.h"
#include "Consola.h"
#include "EditorChequera.h"
#include "OperadorConsola.h"

#include <unistd.h>

namespace {

int anular(const QString& numero, bool si) {
    // The answer is preset only when the current operator is the console one: --si answers yes,
    // otherwise the terminal is asked.
    auto* consola = dynamic_cast<OperadorConsola*>(&OperadorActual());
    if (consola) {
        consola->respuestaSiNo = si ? Msg::Yes : Msg::No;
        consola->preguntarEnTerminal = !si;
    }
    // Without --si and without a terminal on standard input nobody could confirm, so it is refused
    // before the editor loads.
    if (!si && !isatty(STDIN_FILENO)) {
        SalidaErrores() << "Sin terminal para confirmar la anulación: agregue --si." << Qt::endl;
        return Salida::Rehusado;
    }
    EditorChequera e;
    e.Cargar();
    e.Texto(EditorChequera::cIDBONO) = numero;
    e.CampoValida(EditorChequera::cIDBONO);
    if (e.lError) return Salida::Rehusado;
    // Validation that did not put the editor into modification mode found no checkbook with that
    // number, so there is nothing to delete.
    if (!e.lEsModificacion) {
        SalidaErrores() << "No existe la Chequera Nro " << e.Texto(EditorChequera::cIDBONO) << "."
                        << Qt::endl;
        return Salida::Rehusado;
    }
    const QString nro = e.Texto(EditorChequera::cIDBONO);
    // A delete that fails or is declined ends as refused, with nothing printed on standard output.
    if (!e.Comando(AccionBarra::Borrar)) return Salida::Rehusado;
    SalidaEstandar() << "Chequera anulada: " << nro << Qt::endl;
    return Salida::Hecho;
}

} // namespace

QString ComandoAnular::descripcion() const {
    return QStringLiteral("anula la chequera (sin --si lo pregunta en la terminal)");
}

QList<QCommandLineOption> ComandoAnular::opciones() const {
    return {QCommandLineOption(
        QStringLiteral("si"),
        QStringLiteral("confirma la anulación sin preguntar (sin terminal es necesaria)"))};
}

std::optional<int> ComandoAnular::revisar(const QCommandLineParser& linea) {
    if (auto salida = RevisarPalabras(*this, linea, 1, QStringLiteral("el número de la chequera")))
        return salida;
    // a number read in part would annul another checkbook
    const QString malo =
        EditorChequera::ErrorDeFormato(EditorChequera::cIDBONO, linea.positionalArguments().constFirst());
    if (!malo.isEmpty()) return ValorRehusado(QStringLiteral("NUMERO"), malo);
    return std::nullopt;
}

int ComandoAnular::ejecutar(const QCommandLineParser& linea) {
    return anular(linea.positionalArguments().constFirst(), linea.isSet(QStringLiteral("si")));
}
