/*
 * Reports the outstanding vouchers per account at a date. revisar validates every option into
 * fecha_, cuenta_, formato_ and libro_, so ejecutar reads only those fields. ejecutar resolves the
 * account, has Pendientes::Calcular build the report, and then either writes it to a workbook or
 * turns Pendientes's rows into a TablaSalida printed in the chosen format. An ErrorVB thrown
 * anywhere on that path ends the command with its description and Salida::Rehusado.
 */
#include "ComandoPendientes.h"

#include "ComandosBase.h"
#include "Consola.h"
#include "DB_Dll.h"
#include "ErrorVB.h"
#include "Pendientes.h"
#include "PendientesSalida.h"
#include "Reloj.h"

#include <QRegularExpression>
#include <QTextStream>

namespace {

// Every option error in this command exits with Salida::Uso, with the message prefixed by the
// option's name.
int rehusar(const QString& opcion, const QString& mensaje) {
    SalidaErrores() << opcion << ": " << mensaje << Qt::endl;
    return Salida::Uso;
}

// Maps a Pendientes cell to an output cell and keeps its type, so json gets numbers for counts and
// amounts; an empty cell gives an empty Celda.
Celda celda(const CeldaPendientes& c) {
    switch (c.tipo) {
    case CeldaPendientes::Tipo::Texto:
        return Celda(c.texto);
    case CeldaPendientes::Tipo::Cantidad:
        return Celda(c.cantidad);
    case CeldaPendientes::Tipo::Importe:
        return Celda(c.importe);
    case CeldaPendientes::Tipo::Vacia:
        break;
    }
    return Celda();
}

} // namespace

QString ComandoPendientes::descripcion() const {
    return QStringLiteral("vales pendientes por cuenta a una fecha, con la conciliación contable");
}

QList<QCommandLineOption> ComandoPendientes::opciones() const {
    return {
        QCommandLineOption(QStringLiteral("al"), QStringLiteral("la fecha del informe (sin ella, la de hoy)"),
                           QStringLiteral("DD/MM/AAAA")),
        QCommandLineOption(QStringLiteral("cuenta"),
                           QStringLiteral("sólo esa cuenta de cliente, por su código o su alias"),
                           QStringLiteral("CODIGO")),
        OpcionFormato(),
        QCommandLineOption(QStringLiteral("xlsx"), QStringLiteral("escribe el informe en un libro de Excel"),
                           QStringLiteral("ARCHIVO"))};
}

std::optional<int> ComandoPendientes::revisar(const QCommandLineParser& linea) {
    if (!linea.positionalArguments().isEmpty())
        return rehusar(QStringLiteral("pendientes"),
                       QStringLiteral("sobra: ") + linea.positionalArguments().join(u' '));
    // Defaults to today; a valid --al replaces it.
    fecha_ = Reloj::Hoy();
    if (linea.isSet(QStringLiteral("al"))) {
        const QString t = linea.value(QStringLiteral("al")).trimmed();
        // Qt's dd and MM expect two digits, so a day or month written with one digit is refused.
        fecha_ = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
        if (!fecha_.isValid())
            return rehusar(QStringLiteral("--al"),
                           QStringLiteral("\"%1\" no es una fecha DD/MM/AAAA.").arg(t));
    }
    if (linea.isSet(QStringLiteral("cuenta"))) {
        cuenta_ = linea.value(QStringLiteral("cuenta")).trimmed();
        // an account code: letters, digits, points and dashes, as long as the column holds
        static const QRegularExpression codigo(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]{0,24}$"));
        if (!codigo.match(cuenta_).hasMatch())
            return rehusar(
                QStringLiteral("--cuenta"),
                QStringLiteral("\"%1\" no es un código de cuenta (letras, números, puntos y guiones, "
                               "hasta 25).")
                    .arg(cuenta_));
    }
    // The format is validated even when --xlsx is given, although the workbook path never uses it.
    const std::optional<FormatoSalida> formato = LeerFormatoSalida(linea.value(QStringLiteral("formato")));
    if (!formato)
        return rehusar(
            QStringLiteral("--formato"),
            QStringLiteral("\"%1\" no es tsv, csv ni json.").arg(linea.value(QStringLiteral("formato"))));
    formato_ = *formato;
    if (linea.isSet(QStringLiteral("xlsx"))) {
        libro_ = linea.value(QStringLiteral("xlsx")).trimmed();
        // A blank --xlsx is a usage error; without the option libro_ stays empty and the table
        // goes to standard output.
        if (libro_.isEmpty()) return rehusar(QStringLiteral("--xlsx"), QStringLiteral("falta el archivo."));
    }
    return std::nullopt;
}

int ComandoPendientes::ejecutar(const QCommandLineParser& linea) {
    Q_UNUSED(linea);
    DB_Dll& c = ConexionPrincipal();
    try {
        QString cuenta;
        if (!cuenta_.isEmpty()) {
            // cuenta_ may be a code or an alias, and CuentaCliente resolves it to the code;
            // without --cuenta an empty string goes to Calcular.
            const std::optional<QString> codigo = Pendientes::CuentaCliente(c, cuenta_);
            if (!codigo) {
                SalidaErrores() << "La cuenta " << cuenta_ << " no existe." << Qt::endl;
                return Salida::Rehusado;
            }
            cuenta = *codigo;
        }
        const InformePendientes informe = Pendientes::Calcular(c, fecha_, cuenta);
        // The report is still produced without the ledger account; only a warning is printed.
        if (informe.conciliacion.cuentaContable.isEmpty())
            SalidaErrores() << "Falta el ajuste BONOSCuentaAAcreditar: el informe sale sin el saldo contable."
                            << Qt::endl;
        // The workbook replaces the standard-output table, and the command ends here with
        // Salida::Hecho.
        if (!libro_.isEmpty()) {
            Pendientes::EscribirLibro(libro_, informe);
            SalidaErrores() << "Vales pendientes al " << fecha_.toString(QStringLiteral("dd/MM/yyyy"))
                            << " escritos en " << libro_ << Qt::endl;
            return Salida::Hecho;
        }
        TablaSalida tabla;
        tabla.columnas = Pendientes::Columnas();
        // Cells are copied in order, so Pendientes::Columnas and Filas must agree column by
        // column.
        for (const QVector<CeldaPendientes>& fila : Pendientes::Filas(informe)) {
            QList<Celda> celdas;
            for (const CeldaPendientes& x : fila)
                celdas << celda(x);
            tabla.filas << celdas;
        }
        EscribirTabla(SalidaEstandar(), tabla, formato_);
        return Salida::Hecho;
    } catch (const ErrorVB& e) {
        SalidaErrores() << e.Description << Qt::endl;
        return Salida::Rehusado;
    }
}
