#pragma once

// The run's summary: every benchmark prints its headline figures as tagged lines,
// and bench/correr.sh gathers them into one table after all have run.

#include <cstdio>
#include <string>

namespace ResumenBench {

// 1 met, 0 not met, -1 not measured.
inline const char* Cumple(int cumple) {
    return cumple == 1 ? "si" : cumple == 0 ? "NO" : "sin cifra";
}

// A figure beside its baseline; the ratio is the figure's time over the baseline's
// (0 when it does not apply).
inline void Linea(const std::string& cifra, const std::string& valor, const std::string& referencia,
                  const std::string& valorReferencia, double razon, const std::string& objetivo, int cumple) {
    char r[32] = "-";
    if (razon > 0) std::snprintf(r, sizeof r, "%.2fx", razon);
    std::printf("@resumen\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", cifra.c_str(), valor.c_str(), referencia.c_str(),
                valorReferencia.c_str(), r, objetivo.c_str(), Cumple(cumple));
    std::fflush(stdout);
}

inline std::string Ms(double segundos) {
    if (segundos <= 0) return "-";
    char b[32];
    std::snprintf(b, sizeof b, "%.1f ms", segundos * 1e3);
    return b;
}

} // namespace ResumenBench
