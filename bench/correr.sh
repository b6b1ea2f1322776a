#!/usr/bin/env bash
# Compila y ejecuta los benchmarks con un PostgreSQL desechable.
#
#   bench/correr.sh [ARGUMENTOS...]
#
# Los argumentos van a cada benchmark, p. ej.:
#   bench/correr.sh --benchmark_filter=Guion
# Con CHEQUERAS_SIN_PG=1 sólo se mide SQLite.
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"

if [[ ! -f build/build.ninja ]]; then
  cmake --preset default
fi
cmake --build build --parallel "$(nproc)" --target bench_script bench_emision bench_traductor bench_grilla bench_exportacion

pg_dir=
detener_pg() {
  if [[ -n "${pg_dir:-}" ]]; then
    bash "$raiz/tools/postgres.sh" detener "$pg_dir" || true
    pg_dir=
  fi
}
trap detener_pg EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

if [[ "${CHEQUERAS_SIN_PG:-}" == 1 ]]; then
  unset CHEQUERAS_PG
else
  pg_dir=$(mktemp -d "${TMPDIR:-/tmp}/chequeras-bench-pg.XXXXXX")
  # PostgreSQL no corre como root: el servidor lo levanta la cuenta postgres, que tiene que poder escribir ahí.
  if [[ "$(id -u)" == 0 ]]; then
    chown postgres: "$pg_dir"
  fi
  bash tools/postgres.sh iniciar "$pg_dir"
  # shellcheck disable=SC1091
  source "$pg_dir/entorno.sh"
fi

export TZ="${TZ:-America/Argentina/Buenos_Aires}"

estado=0
for b in bench_script bench_emision bench_traductor bench_grilla bench_exportacion; do
  echo "=== $b"
  "build/bench/$b" "$@" || estado=$?
done

detener_pg
exit "$estado"
