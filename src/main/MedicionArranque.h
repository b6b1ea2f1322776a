#pragma once

class QWidget;

// For the start-up benchmark: with CHEQUERAS_SALIR_AL_PINTAR=1 in the environment the
// program prints "pintada" on standard output once the window has painted for the
// first time, and quits.
void AnunciarPrimeraPintura(QWidget& ventana);
