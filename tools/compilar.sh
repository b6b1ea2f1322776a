#!/usr/bin/env bash
# Compila el proyecto con el preset "default" (build/).
# Los argumentos extra van a "cmake --build", p. ej.: tools/compilar.sh --target chequeras
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"

bash tools/dependencias.sh

# ccache: rutas relativas a la raíz, para que otra copia del repositorio
# (p. ej. la de CI) aproveche la misma caché.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$raiz}"
if [[ "${CI:-}" == true ]]; then
  # En CI no importa el directorio de trabajo que queda en la info de depuración.
  export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
fi

# build.ninja sólo existe si la configuración terminó bien; después de eso
# ninja vuelve a ejecutar cmake por su cuenta cuando cambia un CMakeLists.txt.
if [[ ! -f build/build.ninja ]]; then
  cmake --preset default
fi

cmake --build --preset default --parallel "$(nproc)" "$@"
