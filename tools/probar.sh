#!/usr/bin/env bash
# Compila y ejecuta las pruebas con un PostgreSQL desechable, y después las mismas
# pruebas bajo los sanitizadores (tools/probar_asan.sh).
# Los argumentos extra van a ctest, p. ej.: tools/probar.sh -R tst_lote
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"

bash tools/compilar.sh

pg_dir=$(mktemp -d "${TMPDIR:-/tmp}/chequeras-pg.XXXXXX")
detener_pg() {
  if [[ -n "${pg_dir:-}" ]]; then
    bash "$raiz/tools/postgres.sh" detener "$pg_dir" || true
    pg_dir=
  fi
}
trap detener_pg EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

bash tools/postgres.sh iniciar "$pg_dir"
# shellcheck disable=SC1091
source "$pg_dir/entorno.sh"

# Sin pantalla, Qt dibuja fuera de ella.
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
fi

estado=0
ctest --preset default --output-on-failure -j2 "$@" || estado=$?

detener_pg

# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer (its own build and
# server); CHEQUERAS_SIN_ASAN=1 leaves it out.
if [[ "${CHEQUERAS_SIN_ASAN:-}" != 1 ]]; then
  bash tools/probar_asan.sh "$@" || estado=$?
fi
exit "$estado"
