#!/usr/bin/env bash
# Compila y ejecuta las pruebas con un PostgreSQL desechable, y después las mismas
# pruebas bajo los sanitizadores (tools/probar_asan.sh).
# Los argumentos extra van a ctest, p. ej.: tools/probar.sh -R tst_lote
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"

bash tools/compilar.sh
# formatting and clang-tidy on the change, before any test runs
bash tools/lint.sh

# shellcheck source=tools/servidor_pruebas.sh
source tools/servidor_pruebas.sh

estado=0
# A test waits for outcomes, never against a clock; this limit only ends a hung run (a window
# waiting for an answer nobody gives) so that it fails instead of holding the whole command.
ctest --preset default --output-on-failure -j2 --timeout 1500 "$@" || estado=$?

detener_pg

# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer (its own build and
# server); CHEQUERAS_SIN_ASAN=1 leaves it out.
if [[ "${CHEQUERAS_SIN_ASAN:-}" != 1 ]]; then
  bash tools/probar_asan.sh "$@" || estado=$?
fi
exit "$estado"
