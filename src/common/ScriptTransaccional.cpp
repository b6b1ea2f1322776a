#include "ScriptTransaccional.h"

#include "DB_Dll.h"
#include "EjecutorPasos.h"
#include "ErroresNativos.h"
#include "Operador.h"
#include "ReportarError.h"

std::function<void()> AntesDeConfirmar;

namespace {

// The parts follow inside the transaction the batch opened; a failed one is what the error table records.
void enviarPartes(DB_Dll& c, const std::function<bool(QStringList&)>& siguientes, QString& enviado) {
    const QChar cr = u'\r';
    qint32 afectadas = 0;
    QStringList parte;
    while (siguientes && c.Errors().isEmpty() && siguientes(parte)) {
        QString texto;
        for (const QString& s : parte)
            if (!s.trimmed().isEmpty()) texto += cr + s;
        parte.clear();
        if (texto.isEmpty()) continue;
        try {
            c.EjecutaConsultaSQL(texto, afectadas);
        } catch (const ErrorVB&) {
        }
        if (!c.Errors().isEmpty()) enviado = texto;
    }
}

// Rolls back a failed script (logging it and, when asked, showing its errors) or commits it.
void terminar(DB_Dll& c, bool hayError, const QString& enviado, qint32 nativo, const QString& texto,
              bool mostrarError) {
    if (hayError) {
        EjecutorPasos::Ignorando({[&] {
            QString deshacer = QStringLiteral("ROLLBACK TRANSACTION");
            qint32 n = 0;
            c.EjecutaConsultaSQL(deshacer, n);
        }});
        GrabaAuxErr(enviado, nativo, texto);
        if (!texto.trimmed().isEmpty() && mostrarError)
            OperadorActual().Mensaje(texto, Msg::OkOnly | Msg::Critical,
                                     QStringLiteral("Aviso al Operador!"));
    } else {
        if (AntesDeConfirmar) AntesDeConfirmar();
        QString confirmar = QStringLiteral("COMMIT TRANSACTION");
        qint32 n = 0;
        c.EjecutaConsultaSQL(confirmar, n);
    }
}

} // namespace

void GActualizarDatoScript(const QStringList& sentencias, bool& hayError, qint32& errorNativo,
                           bool duplicadoEsPropio, bool restriccionEsPropia, QString& script,
                           QString& textoError, bool mostrarError) {
    GActualizarDatoScript(sentencias, nullptr, hayError, errorNativo, duplicadoEsPropio, restriccionEsPropia,
                          script, textoError, mostrarError);
}

void GActualizarDatoScript(const QStringList& sentencias, const std::function<bool(QStringList&)>& siguientes,
                           bool& hayError, qint32& errorNativo, bool duplicadoEsPropio,
                           bool restriccionEsPropia, QString& script, QString& textoError,
                           bool mostrarError) {
    DB_Dll& c = ConexionPrincipal();
    const QChar cr = u'\r';
    QString cuerpo, enviado, texto;
    qint32 nativo = 0;
    bool vacio = false;
    auto informe = [](const ErrorVB& e) {
        return ReportarError(e, Msg::CriticoAbortarReintentarIgnorar,
                             QStringLiteral("GActualizarDatoScript"));
    };
    EjecutorPasos::Ejecutar(
        {
            [&] { hayError = false; },
            [&] {
                for (const QString& s : sentencias)
                    if (!s.trimmed().isEmpty()) cuerpo += cr + s;
                vacio = cuerpo.isEmpty();
            },
            [&] {
                if (vacio) return;
                enviado = QStringLiteral("BEGIN TRANSACTION ") + cr + cr + cuerpo + cr;
                script = enviado;
            },
            [&] {
                if (vacio) return;
                // the outcome is read from the connection's errors, not from the call
                qint32 afectadas = 0;
                try {
                    c.EjecutaConsultaSQL(enviado, afectadas);
                } catch (const ErrorVB&) {
                }
                enviarPartes(c, siguientes, enviado);
            },
            [&] {
                if (vacio || c.Errors().isEmpty()) return;
                const auto& errores = c.Errors();
                nativo = errores.front().NativeError;
                hayError = true;
                const int hasta = errores.size() == 1 ? 1 : static_cast<int>(errores.size()) - 1;
                for (int i = 0; i < hasta; ++i)
                    texto += QString::number(errores[i].NativeError) + QStringLiteral(" : ") +
                             errores[i].Description + QStringLiteral("\r\n");
                textoError = texto;
                if ((duplicadoEsPropio && nativo == ErroresNativos::ClaveDuplicada) ||
                    (restriccionEsPropia && nativo == ErroresNativos::ConflictoRestriccion)) {
                    textoError = errores.front().Description;
                    texto.clear();
                }
                c.Errors().clear();
            },
            [&] {
                if (!vacio) terminar(c, hayError, enviado, nativo, texto, mostrarError);
            },
            [&] {
                if (!vacio) errorNativo = nativo;
            },
        },
        informe);
}
