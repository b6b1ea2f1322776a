#include "DB_Dll.h"
#include "EditorChequera.h"
#include "EjecutorPasos.h"
#include "ErroresNativos.h"
#include "Operador.h"
#include "ReportarError.h"
#include "SentenciaInsercion.h"
#include "UtilGeneral.h"

#include <algorithm>

// Numbers are read, not reserved: another workstation can save the proposed checkbook number, voucher
// range or document number between the proposal and this save. The schema's keys then refuse the save
// whole; here the operator learns what was taken and gets the next free values, every other box kept.

namespace {

// Whether the statement counts any row; a read that fails counts none.
bool hayFilas(const QString& sentencia) {
    bool hay = false;
    EjecutorPasos::Ignorando({[&] {
        Recordset rs;
        QString s = sentencia;
        ConexionPrincipal().AbrirRecordset(s, rs);
        hay = !rs.Eof() && UtilGeneral::AEntero(rs.Texto(QStringLiteral("n"))) > 0;
        rs.Close();
    }});
    return hay;
}

// The first voucher after the highest one issued, as the window proposes it.
qint64 primerValeLibre() {
    qint64 hasta = 0;
    EjecutorPasos::Ignorando({[&] {
        Recordset rs;
        QString s = QStringLiteral("SELECT MAX(HASTA) AS n FROM V_MV_ZEDRA WHERE IDTIPOBONO='   1'");
        ConexionPrincipal().AbrirRecordset(s, rs);
        if (!rs.Eof()) hasta = UtilGeneral::AEntero(rs.Texto(QStringLiteral("n")));
        rs.Close();
    }});
    return hasta + 1;
}

} // namespace

void EditorChequera::ProponerPrimerVale(qint64 minimo) {
    const bool error = lError;
    Datos.desde = std::max(primerValeLibre(), minimo);
    Texto(cDESDE) = QString::number(*Datos.desde);
    // the same quantity from the new first voucher; a refused save stays refused
    CalcularRango();
    lError = error;
}

void EditorChequera::informarColision(const QString& textoServidor) {
    // the failure stays on record as the server gave it (AUX_ERR already holds the script)
    AnotarError(
        ErrorVB(ErroresNativos::ClaveDuplicada, textoServidor.trimmed(), QStringLiteral("V_MV_ZEDRA")),
        QStringLiteral("ActualizarDatos"));
    const Grabacion& g = grabacion_;
    Colision c;
    c.numero =
        hayFilas(QStringLiteral("SELECT COUNT(*) AS n FROM V_MV_ZEDRA WHERE IDBONO = %1").arg(g.numero));
    c.vales =
        hayFilas(QStringLiteral("SELECT COUNT(*) AS n FROM V_MV_ZEDRA_DETALLE WHERE IDTIPOBONO = '   1' "
                                "AND NUMERO >= %1 AND NUMERO <= %2")
                     .arg(g.desde)
                     .arg(g.hasta));
    if (g.documento.size() == 13) {
        const QString tc = LiteralTexto(g.tc);
        const QString documento = QStringLiteral(" AND SUCURSAL = ") + LiteralTexto(g.documento.left(4)) +
                                  QStringLiteral(" AND NUMERO = ") + LiteralTexto(g.documento.mid(4, 8)) +
                                  QStringLiteral(" AND LETRA = ") + LiteralTexto(g.documento.mid(12, 1));
        c.documento =
            hayFilas(QStringLiteral("SELECT COUNT(*) AS n FROM MV_ASIENTOS WHERE TC = ") + tc + documento) ||
            hayFilas(QStringLiteral("SELECT COUNT(*) AS n FROM V_MV_CTROL_CPTE WHERE TC = ") + tc +
                     documento) ||
            hayFilas(QStringLiteral("SELECT COUNT(*) AS n FROM V_MV_ZEDRA WHERE TC = ") + tc +
                     QStringLiteral(" AND IDCOMPROBANTE = ") + LiteralTexto(g.documento));
    }

    QStringList lineas;
    if (c.numero) {
        lineas << QStringLiteral("La Chequera Nro %1 fue grabada por otro puesto.")
                      .arg(g.numero, 8, 10, QLatin1Char('0'));
        ProponerNumeroChequera();
    }
    if (c.vales) {
        lineas
            << QStringLiteral("Los Vales %1 a %2 fueron grabados por otro puesto.").arg(g.desde).arg(g.hasta);
        ProponerPrimerVale(g.hasta + 1);
    }
    // the document is taken anew at every save: telling it is enough
    if (c.documento)
        lineas << QStringLiteral("El Comprobante %1 %2-%3-%4 fue grabado por otro puesto.")
                      .arg(g.tc.trimmed(), g.documento.left(4), g.documento.mid(4, 8),
                           g.documento.mid(12, 1));
    if (lineas.isEmpty()) lineas << QStringLiteral("Otro puesto grabó al mismo tiempo los mismos números.");
    lineas << QStringLiteral("Se proponen los próximos números libres: revise los datos y vuelva a grabar.");
    UltimaColision = c;
    UltimoMensaje = lineas.join(QStringLiteral("\r\n"));
    OperadorActual().Mensaje(UltimoMensaje, Msg::OkOnly | Msg::Exclamation,
                             QStringLiteral("Aviso al Operador"));
    if (c.vales) enfocar(cDESDE);
}
