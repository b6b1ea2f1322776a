/*
 * Installs itself as the program's operator for as long as it exists. Each dialog is first
 * recorded in mostrados and then answered from its own queue. An empty queue fails the running
 * test and returns a refusal: Abort, nullopt or false. Messages with only an OK button get Ok
 * without taking anything from respuestas.
 */
#include "OperadorGuion.h"

#include <QTest>

OperadorGuion::OperadorGuion() {
    FijarOperador(this);
}

OperadorGuion::~OperadorGuion() {
    FijarOperador(nullptr);
}

Msg::Respuesta OperadorGuion::Mensaje(const QString& texto, Msg::Estilo estilo, const QString& titulo) {
    mostrados.push_back({texto, estilo, titulo});
    if (Msg::botones(estilo) == Msg::OkOnly) return Msg::Ok;
    if (respuestas.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("Diálogo no previsto: %1 / %2").arg(titulo, texto)), __FILE__,
                     __LINE__);
        return Msg::Abort;
    }
    return respuestas.dequeue();
}

std::optional<QString> OperadorGuion::PedirTexto(const QString& mensaje, const QString& titulo,
                                                 const QString&) {
    mostrados.push_back({mensaje, PedidoDeTexto, titulo});
    if (textos.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("Pedido de texto no previsto: %1").arg(mensaje)), __FILE__,
                     __LINE__);
        return std::nullopt;
    }
    return textos.dequeue();
}

std::optional<QString> OperadorGuion::ElegirArchivo(const QString& titulo, const QString&, bool,
                                                    const QString& propuesto) {
    mostrados.push_back({propuesto, EleccionDeArchivo, titulo});
    if (archivos.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("Diálogo de archivo no previsto: %1").arg(titulo)), __FILE__,
                     __LINE__);
        return std::nullopt;
    }
    return archivos.dequeue();
}

// The parameters are recorded as they were asked for, before any answer. A queued nullopt acts as
// a cancel: it returns false and leaves parametros unchanged.
bool OperadorGuion::PedirParametrosConexion(ParametrosConexion& parametros) {
    conexionesPedidas.push_back(parametros);
    if (conexiones.isEmpty()) {
        QTest::qFail("Ventana de acceso no prevista", __FILE__, __LINE__);
        return false;
    }
    const auto r = conexiones.dequeue();
    if (!r) return false;
    parametros = *r;
    return true;
}
