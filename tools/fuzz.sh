#!/usr/bin/env bash
# Builds the fuzz targets with the "fuzz" preset (clang, libFuzzer, ASan+UBSan,
# build-fuzz/) and runs one for the given seconds, starting from its committed
# corpus. New inputs go to build-fuzz/corpus/TARGET, crashes to build-fuzz/hallazgos/TARGET.
#
#   tools/fuzz.sh TARGET SECONDS [libFuzzer options...]
#   tools/fuzz.sh todos SECONDS      every target, one after the other
#   tools/fuzz.sh minimizar TARGET   replaces fuzz/corpus/TARGET by the smallest set of its
#                                    inputs and the runs' ones that keeps their coverage
#   tools/fuzz.sh lista              the targets (one line each in fuzz/CMakeLists.txt)
#
# It runs under "nice -n 19": the machine is shared with other builds.
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"

objetivos() { sed -n 's/^chequeras_fuzz(\([a-z0-9_]*\).*/\1/p' fuzz/CMakeLists.txt; }
# The dictionary a target's line names, if any.
diccionario() { sed -n "s/^chequeras_fuzz($1 \([a-z0-9_]*\)).*/\1/p" fuzz/CMakeLists.txt; }

uso() {
  echo "uso: tools/fuzz.sh TARGET|todos SECONDS [opciones de libFuzzer] | minimizar TARGET | lista" >&2
  echo "targets: $(objetivos | tr '\n' ' ')" >&2
  exit 2
}

compilar() {
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$raiz}"
  [[ -f build-fuzz/build.ninja ]] || nice -n 19 cmake --preset fuzz >/dev/null
  local t=()
  for o in "$@"; do t+=(--target "fuzz_$o"); done
  nice -n 19 cmake --build build-fuzz -j2 "${t[@]}"
}

es_objetivo() { objetivos | grep -qx "$1" || { echo "no such target: $1" >&2; uso; }; }

# Static caches of Qt live until exit and are not leaks of one input.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

correr() {
  local o=$1 segundos=$2
  shift 2
  local trabajo="build-fuzz/corpus/$o" hallazgos="build-fuzz/hallazgos/$o/"
  mkdir -p "$trabajo" "$hallazgos" "fuzz/corpus/$o"
  local dic=()
  local d
  d=$(diccionario "$o")
  [[ -n "$d" ]] && dic=(-dict="fuzz/$d.dict")
  echo "== fuzz_$o: $segundos s" >&2
  nice -n 19 "build-fuzz/fuzz/fuzz_$o" -max_total_time="$segundos" -timeout=10 -rss_limit_mb=2048 \
    -max_len=4096 -print_final_stats=1 -artifact_prefix="$hallazgos" "${dic[@]}" "$@" \
    "$trabajo" "fuzz/corpus/$o"
}

case "${1:-}" in
lista) objetivos ;;
minimizar)
  [[ $# -eq 2 ]] || uso
  es_objetivo "$2"
  compilar "$2"
  nuevo=$(mktemp -d)
  mkdir -p "build-fuzz/corpus/$2"
  # the fewest inputs that still reach every edge (hit counts ignored), to keep the committed corpus small
  nice -n 19 "build-fuzz/fuzz/fuzz_$2" -set_cover_merge=1 -use_counters=0 -max_len=4096 \
    "$nuevo" "fuzz/corpus/$2" "build-fuzz/corpus/$2"
  rm -rf "fuzz/corpus/$2"
  mkdir -p "fuzz/corpus/$2"
  if grep -q 'ApoyoFuzz::Piezas' "fuzz/fuzz_$2.cpp"; then
    # the target takes NUL-separated pieces: pack them into few files within -max_len
    python3 tools/empaquetar_corpus.py "$nuevo" "fuzz/corpus/$2"
  else
    cp "$nuevo"/* "fuzz/corpus/$2/"
  fi
  rm -rf "$nuevo"
  echo "fuzz/corpus/$2: $(find "fuzz/corpus/$2" -type f | wc -l) files" >&2
  ;;
todos)
  [[ $# -ge 2 ]] || uso
  segundos=$2
  shift 2
  mapfile -t lista < <(objetivos)
  compilar "${lista[@]}"
  for o in "${lista[@]}"; do correr "$o" "$segundos" "$@"; done
  ;;
"" | -h | --help) uso ;;
*)
  [[ $# -ge 2 ]] || uso
  es_objetivo "$1"
  o=$1 segundos=$2
  shift 2
  compilar "$o"
  correr "$o" "$segundos" "$@"
  ;;
esac
