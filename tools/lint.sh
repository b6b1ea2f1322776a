#!/usr/bin/env bash
# Fails when a tracked C++ file is not clang-formatted, or when clang-tidy (the repo's .clang-tidy)
# finds anything in the C++ files a change touches: those differing from origin/main when that ref
# exists, else those of the last commit plus what is not committed yet. clang-tidy reads the compile
# commands of build/ (tools/compilar.sh writes them), so it runs after a build.
set -euo pipefail

# the compile commands name files by their real path
raiz=$(cd "$(dirname "$0")/.." && pwd -P)
cd "$raiz"

if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "lint: no es una copia de git, no se revisa" >&2
  exit 0
fi

herramienta() {
  if command -v "$1-14" >/dev/null; then echo "$1-14"; else echo "$1"; fi
}
formato=$(herramienta clang-format)
tidy=$(herramienta clang-tidy)

# 1. Every tracked C++ file as clang-format leaves it.
git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r "$formato" --dry-run --Werror || {
  echo "lint: formatee los archivos de arriba con '$formato -i'" >&2
  exit 1
}

# 2. clang-tidy on the files of the change.
if git rev-parse --verify -q origin/main >/dev/null; then
  base=$(git merge-base origin/main HEAD)
  cambiados=$(git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h')
elif git rev-parse --verify -q 'HEAD^1' >/dev/null; then
  cambiados=$(git diff --name-only --diff-filter=d 'HEAD^1' -- '*.cpp' '*.h')
else
  # the first commit (or the only one a shallow clone holds): every file is new
  cambiados=$(git ls-files -- '*.cpp' '*.h')
fi
cambiados=$( (echo "$cambiados"; git ls-files --others --exclude-standard -- '*.cpp' '*.h') | sed '/^$/d' | sort -u)
[[ -n "$cambiados" ]] || exit 0

compilacion=build/compile_commands.json
if [[ ! -f "$compilacion" ]]; then
  echo "lint: falta $compilacion (compile primero con tools/compilar.sh)" >&2
  exit 1
fi

# A changed header is read through the source file beside it; only the changed files' findings count.
unidades=()
encabezados=()
while IFS= read -r archivo; do
  fuente=$archivo
  if [[ "$archivo" == *.h ]]; then
    # shellcheck disable=SC2016 # a regular expression, nothing to expand
    encabezados+=("$(printf '%s' "$archivo" | sed 's/[.[\*^$()+?{|]/\\&/g')")
    fuente=${archivo%.h}.cpp
  fi
  if grep -qF "\"file\": \"$raiz/$fuente\"" "$compilacion"; then unidades+=("$fuente"); fi
done <<<"$cambiados"
[[ ${#unidades[@]} -gt 0 ]] || exit 0
mapfile -t unidades < <(printf '%s\n' "${unidades[@]}" | sort -u)

filtro='^$' # no header at all
if [[ ${#encabezados[@]} -gt 0 ]]; then
  filtro="/($(IFS='|'; echo "${encabezados[*]}"))\$"
fi

echo "lint: clang-tidy en ${#unidades[@]} archivo(s)" >&2
printf '%s\0' "${unidades[@]}" |
  xargs -0 -r -n 1 -P "$(nproc)" "$tidy" -p build --quiet "--header-filter=$filtro" \
    2> >(grep -v ' warnings\? generated\.$' >&2) || {
  echo "lint: clang-tidy encontró problemas en los archivos cambiados" >&2
  exit 1
}
