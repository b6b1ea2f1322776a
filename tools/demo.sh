#!/usr/bin/env bash
# Abre el programa sobre la base de demostración (la crea la primera vez).
# Los argumentos extra se pasan al programa.
set -euo pipefail

base_demo="${XDG_DATA_HOME:-$HOME/.local/share}/chequeras/chequeras_demo.sqlite"

raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"

bash tools/compilar.sh

# La base se crea sólo la primera vez; nunca se toca una existente.
if [[ ! -f "$base_demo" ]]; then
  build/src/main/chequeras crear-base --demo
fi

if [[ -x build/src/main/V_MV_ZEDRA ]]; then
  # Sin argumentos, la ventana abre la base de demostración como ADMIN (contraseña "demo").
  if (($# == 0)); then
    set -- "@Server=sqlite:; @DbName=chequeras_demo.sqlite; @Usuario=ADMIN; @Password=demo;"
  fi
  exec build/src/main/V_MV_ZEDRA "$@"
fi
exec build/src/main/chequeras "$@"
