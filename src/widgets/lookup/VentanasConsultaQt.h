#pragma once

#include "PedidosConsulta.h"

// The lookup engine's windows: each lookup creates its list or tree window,
// shows it modally over the active window and destroys it.
class VentanasConsultaQt : public VentanasConsulta {
public:
    RespuestaConsulta Lista(const PedidoLista& pedido) override;
    RespuestaConsulta Arbol(const PedidoArbol& pedido) override;
    RespuestaConsulta Opciones(const PedidoOpciones& pedido) override;
};

// Hands the engine these windows (the desktop program does it at start).
void InstalarVentanasConsulta();
