#pragma once

#include "Operador.h"

#include <QQueue>
#include <QVector>

// The scripted operator of the tests: answers from queues and fails the running
// test on a dialog nobody scripted. Plain messages (OK only) are answered by themselves.
class OperadorGuion : public Operador {
public:
    struct Dialogo {
        QString texto;
        Msg::Estilo estilo;
        QString titulo;
    };
    // The style a text request and a file dialog are recorded with.
    static constexpr Msg::Estilo PedidoDeTexto = Msg::Estilo(-1);
    static constexpr Msg::Estilo EleccionDeArchivo = Msg::Estilo(-2);
    OperadorGuion();
    ~OperadorGuion() override;

    QVector<Dialogo> mostrados;
    QQueue<Msg::Respuesta> respuestas;
    QQueue<std::optional<ParametrosConexion>> conexiones;
    QVector<ParametrosConexion> conexionesPedidas;
    QQueue<std::optional<QString>> textos;
    QQueue<std::optional<QString>> archivos;

    Msg::Respuesta Mensaje(const QString& texto, Msg::Estilo estilo, const QString& titulo) override;
    std::optional<QString> PedirTexto(const QString& mensaje, const QString& titulo,
                                      const QString& defecto) override;
    // The dialog is recorded with style EleccionDeArchivo and the proposed name as its text.
    std::optional<QString> ElegirArchivo(const QString& titulo, const QString& filtro, bool abrir,
                                         const QString& propuesto = QString()) override;
    bool PedirParametrosConexion(ParametrosConexion& parametros) override;

private:
    Operador* anterior_ = nullptr;
};
