/*
 * Runs a procedure as a list of steps under the suite's error protocol: any exception a step
 * throws becomes an ErrorVB through ComoErrorVB, and the report callback's answer decides whether
 * that step runs again, is skipped, or ends the run with false.
 */
#include "EjecutorPasos.h"

#include "Operador.h"

namespace EjecutorPasos {

ErrorVB ComoErrorVB(std::exception_ptr e) {
    try {
        std::rethrow_exception(std::move(e));
    } catch (const ErrorVB& v) {
        return v;
    } catch (const std::exception& x) {
        return ErrorVB(NumerosError::E_FAIL, QString::fromLocal8Bit(x.what()), QStringLiteral("V_MV_ZEDRA"));
    } catch (...) {
        return ErrorVB(NumerosError::E_FAIL, QStringLiteral("Error desconocido"),
                       QStringLiteral("V_MV_ZEDRA"));
    }
}

bool Ejecutar(const std::vector<Paso>& pasos, const Informe& informe) {
    for (std::size_t i = 0; i < pasos.size();) {
        try {
            pasos[i]();
            ++i;
        } catch (...) {
            const ErrorVB e = ComoErrorVB(std::current_exception());
            // With no report callback the answer is Ignore, which is how Ignorando skips failures
            // silently.
            const Msg::Respuesta r = informe ? informe(e) : Msg::Ignore;
            // Retry leaves i unchanged, so the same step runs again for as long as the answer
            // stays Retry.
            if (r == Msg::Retry) continue;
            if (r == Msg::Ignore) {
                ++i;
                continue;
            }
            return false;
        }
    }
    return true;
}

void Ignorando(const std::vector<Paso>& pasos) {
    Ejecutar(pasos, Informe());
}

} // namespace EjecutorPasos
