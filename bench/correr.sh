#!/usr/bin/env bash
# Compila y ejecuta los benchmarks con un PostgreSQL desechable.
#
#   bench/correr.sh [ARGUMENTOS...]
#
# Los argumentos van a cada benchmark, p. ej.:
#   bench/correr.sh --benchmark_filter=Guion
# Con CHEQUERAS_SIN_PG=1 sólo se mide SQLite. Al final imprime una tabla con cada
# cifra, su referencia, la razón, el objetivo y si se cumple.
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"

if [[ ! -f build/build.ninja ]]; then
  cmake --preset default
fi
benchs=(bench_script bench_emision bench_traductor bench_grilla bench_consultas bench_impresion bench_impresion_memoria bench_exportacion bench_vales bench_pendientes bench_arranque)
cmake --build build --parallel "$(nproc)" --target "${benchs[@]}"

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

resumen=$(mktemp "${TMPDIR:-/tmp}/chequeras-bench-resumen.XXXXXX")
estado=0
for b in "${benchs[@]}"; do
  echo "=== $b"
  if [[ "$b" == bench_arranque ]]; then
    # no Google Benchmark here: it times whole processes
    "build/bench/$b" > >(tee -a "$resumen") || estado=$?
  else
    "build/bench/$b" "$@" > >(tee -a "$resumen") || estado=$?
  fi
done
sleep 0.2

echo
echo "=== Resumen"
{
  printf 'cifra\tvalor\treferencia\tvalor ref.\trazon\tobjetivo\tcumple\n'
  grep '^@resumen' "$resumen" | cut -f2-
} | column -t -s $'\t'
rm -f "$resumen"

detener_pg
exit "$estado"
