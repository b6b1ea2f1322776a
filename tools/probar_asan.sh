#!/usr/bin/env bash
# Builds the "asan" preset (build-asan/: AddressSanitizer and UndefinedBehaviorSanitizer,
# Debug) and runs the whole test suite under it with a throwaway PostgreSQL, as
# tools/probar.sh does for the normal build. Undefined behaviour fails the test
# that hits it; leaks of the libraries below the program are suppressed in
# tools/asan/lsan.supp. Extra arguments go to ctest, e.g. tools/probar_asan.sh -R tst_lote
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"

bash tools/dependencias.sh

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$raiz}"
if [[ "${CI:-}" == true ]]; then
  export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
fi
[[ -f build-asan/build.ninja ]] || cmake --preset asan
cmake --build --preset asan --parallel "$(nproc)"

# shellcheck source=tools/servidor_pruebas.sh
source tools/servidor_pruebas.sh
source tools/asan/entorno.sh

estado=0
# A test waits for outcomes, never against a clock; this limit only ends a hung run (a window
# waiting for an answer nobody gives) so that it fails instead of holding the whole command.
ctest --preset asan --output-on-failure -j2 --timeout 1500 "$@" || estado=$?

detener_pg
exit "$estado"
