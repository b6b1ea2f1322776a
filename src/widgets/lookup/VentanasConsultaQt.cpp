/*
 * Implements the lookup engine's three windows. Each call builds a dialog parented to the active
 * window, dresses it, loads it, runs it modally and returns its answer once it closes. Opciones
 * reuses the list window: it starts from an empty list request that carries only the CheckBoxes
 * setting, then loads the options into it.
 */
#include "VentanasConsultaQt.h"

#include "Lib_FrmCons3.h"
#include "Lib_FrmCons3Tree.h"
#include "VestirVentana.h"

#include <QApplication>

RespuestaConsulta VentanasConsultaQt::Lista(const PedidoLista& pedido) {
    Lib_FrmCons3 ventana(pedido, QApplication::activeWindow());
    VestirVentana(&ventana);
    ventana.Cargar();
    ventana.exec();
    return ventana.Respuesta();
}

RespuestaConsulta VentanasConsultaQt::Arbol(const PedidoArbol& pedido) {
    Lib_FrmCons3Tree ventana(pedido, QApplication::activeWindow());
    VestirVentana(&ventana);
    ventana.Cargar();
    ventana.exec();
    return ventana.Respuesta();
}

RespuestaConsulta VentanasConsultaQt::Opciones(const PedidoOpciones& pedido) {
    PedidoLista vacio;
    // Only CheckBoxes is copied from the options request, so the list window knows whether to show
    // check boxes before Cargar builds it.
    vacio.CheckBoxes = pedido.CheckBoxes;
    Lib_FrmCons3 ventana(vacio, QApplication::activeWindow());
    VestirVentana(&ventana);
    ventana.Cargar();
    ventana.CargarOpciones(pedido);
    ventana.exec();
    return ventana.Respuesta();
}

void InstalarVentanasConsulta() {
    // A function-local static, so the pointer handed to FijarVentanasConsulta stays valid after
    // this call returns.
    static VentanasConsultaQt ventanas; // lives as long as the process
    FijarVentanasConsulta(&ventanas);
}
