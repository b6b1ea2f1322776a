#pragma once

#include "ErrorVB.h"
#include "Operador.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

// The one runner of the suite's error protocol: a procedure is its list of
// steps; a failing step is reported, Retry runs it again, Ignore goes on
// with the next step, any other answer leaves the procedure.
namespace EjecutorPasos {

using Paso = std::function<void()>;
// Reports the failure and returns the operator's answer.
using Informe = std::function<Msg::Respuesta(const ErrorVB&)>;

// Runs the steps; false when the procedure was left on an answer.
bool Ejecutar(const std::vector<Paso>& pasos, const Informe& informe);
inline bool Ejecutar(std::initializer_list<Paso> pasos, const Informe& informe) {
    return Ejecutar(std::vector<Paso>(pasos), informe);
}

// Continue-on-error mode: a failing step is skipped silently.
void Ignorando(const std::vector<Paso>& pasos);
inline void Ignorando(std::initializer_list<Paso> pasos) {
    Ignorando(std::vector<Paso>(pasos));
}

// Any exception as the error the protocol reports.
ErrorVB ComoErrorVB(std::exception_ptr e);

} // namespace EjecutorPasos
