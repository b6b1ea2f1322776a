#include "ScriptTransaccional.h"

#include "DB_Dll.h"
#include "EjecutorPasos.h"
#include "ErroresNativos.h"
#include "Operador.h"
#include "ReportarError.h"
#include "TransaccionAcotada.h"

#include <algorithm>

std::function<void()> AntesDeConfirmar;

namespace {

constexpr QChar Cr = u'\r';

// On an engine that takes statements ahead, a long list goes in parts of up to this many: each
// part is made ready while the server runs the one before, instead of the whole list before the
// first. The first is short, so the server starts early, and each part after it half as long
// again as the last, so that making it never takes longer than the server's run of the last.
constexpr qsizetype kPrimeraParte = 400;
constexpr qsizetype kPorParte = 4000;

// The non-blank statements, each after a carriage return.
QString unir(const QStringList& sentencias) {
    QString texto;
    for (const QString& s : sentencias)
        if (!s.trimmed().isEmpty()) texto += Cr + s;
    return texto;
}

// The connection's errors as the result tells them; `texto` receives what AUX_ERR and the operator get.
void leerErrores(DB_Dll& c, const OpcionesScript& opciones, ResultadoScript& r, QString& texto) {
    if (c.Errors().isEmpty()) return;
    const auto& errores = c.Errors();
    r.errorNativo = errores.front().NativeError;
    r.hayError = true;
    const int hasta = errores.size() == 1 ? 1 : static_cast<int>(errores.size()) - 1;
    for (int i = 0; i < hasta; ++i)
        texto += QString::number(errores[i].NativeError) + QStringLiteral(" : ") + errores[i].Description +
                 QStringLiteral("\r\n");
    r.textoError = texto;
    if ((opciones.duplicadoEsPropio && r.errorNativo == ErroresNativos::ClaveDuplicada) ||
        (opciones.restriccionEsPropia && r.errorNativo == ErroresNativos::ConflictoRestriccion)) {
        r.textoError = errores.front().Description;
        texto.clear();
    }
    c.Errors().clear();
}

// Rolls back a failed script (logging it and, when asked, showing its errors) or commits it.
void terminar(TransaccionAcotada& transaccion, const ResultadoScript& r, const QString& enviado,
              const QString& texto, bool mostrarError) {
    if (r.hayError) {
        // undone before AUX_ERR is written, so the record of the failure stays
        EjecutorPasos::Ignorando({[&] { transaccion.Deshacer(); }});
        GrabaAuxErr(enviado, r.errorNativo, texto);
        if (!texto.trimmed().isEmpty() && mostrarError)
            OperadorActual().Mensaje(texto, Msg::OkOnly | Msg::Critical,
                                     QStringLiteral("Aviso al Operador!"));
    } else {
        if (AntesDeConfirmar) AntesDeConfirmar();
        transaccion.Confirmar();
    }
}

} // namespace

ResultadoScript GActualizarDatoScript(const QStringList& sentencias, const OpcionesScript& pedidas) {
    ResultadoScript r;
    DB_Dll& c = ConexionPrincipal();
    const qsizetype primera =
        c.motorDatos().EnviaSeguidas() && sentencias.size() > kPorParte ? kPrimeraParte : sentencias.size();
    const QString cuerpo = unir(sentencias.mid(0, primera));
    if (cuerpo.isEmpty() && std::all_of(sentencias.begin() + primera, sentencias.end(),
                                        [](const QString& s) { return s.trimmed().isEmpty(); }))
        return r;
    OpcionesScript opciones = pedidas;
    qsizetype dadas = primera;
    qsizetype largo = primera;
    if (primera < sentencias.size()) {
        // the rest of the list, then whatever parts the caller has
        opciones.siguientes = [&sentencias, &dadas, &largo, &pedidas](QStringList& parte) {
            if (dadas < sentencias.size()) {
                largo = std::min(kPorParte, largo + largo / 2);
                parte = sentencias.mid(dadas, largo);
                dadas += parte.size();
                return true;
            }
            return pedidas.siguientes && pedidas.siguientes(parte);
        };
        opciones.partesSinLecturas = !pedidas.siguientes || pedidas.partesSinLecturas;
    }
    // the transaction word travels at the head of the batch: the connection handles the batch as a
    // transaction
    QString enviado = QStringLiteral("BEGIN TRANSACTION ") + Cr + Cr + cuerpo + Cr;
    r.script = enviado;
    QString texto;
    // a step that raises and is left on the operator's answer leaves nothing half written
    TransaccionAcotada transaccion(c, TransaccionAcotada::ComenzadaPorElLote{});
    auto informe = [](const ErrorVB& e) {
        return ReportarError(e, Msg::CriticoAbortarReintentarIgnorar,
                             QStringLiteral("GActualizarDatoScript"));
    };
    EjecutorPasos::Ejecutar({
                                [&] {
                                    // the outcome is read from the connection's errors, not from the call
                                    qint32 afectadas = 0;
                                    dadas = largo = primera;
                                    try {
                                        c.EjecutaConsultaSQL(enviado, afectadas);
                                    } catch (const ErrorVB&) {
                                    }
                                    // the parts follow inside the transaction the batch opened;
                                    // a failed one is what the error table records
                                    if (opciones.siguientes && c.Errors().isEmpty())
                                        c.EjecutaPartes(opciones.siguientes, opciones.partesSinLecturas,
                                                        enviado);
                                },
                                [&] { leerErrores(c, opciones, r, texto); },
                                [&] { terminar(transaccion, r, enviado, texto, opciones.mostrarError); },
                            },
                            informe);
    return r;
}
