#!/usr/bin/env bash
# Abre el programa sobre la base de demostración (la crea la primera vez).
# Los argumentos extra se pasan al programa.
set -euo pipefail

base_demo="${XDG_DATA_HOME:-$HOME/.local/share}/chequeras/chequeras_demo.sqlite"

raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"

bash tools/compilar.sh

estado=0
build/src/main/chequeras crear-base --demo || estado=$?
if ((estado != 0)); then
  # 1 con la base ya presente: el esquema ya estaba creado (el programa lo avisa).
  if ((estado == 1)) && [[ -f "$base_demo" ]]; then
    :
  else
    echo "demo: no se pudo crear la base de demostración ($base_demo)" >&2
    exit "$estado"
  fi
fi

if [[ -x build/src/main/V_MV_ZEDRA ]]; then
  exec build/src/main/V_MV_ZEDRA "$@"
fi
exec build/src/main/chequeras "$@"
