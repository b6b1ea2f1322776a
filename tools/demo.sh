#!/usr/bin/env bash
# Abre el programa sobre la base de demostración (la crea la primera vez, actualiza una anterior).
# Los argumentos extra se pasan al programa.
set -euo pipefail

base_demo="${XDG_DATA_HOME:-$HOME/.local/share}/chequeras/chequeras_demo.sqlite"

raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"

bash tools/compilar.sh

demo="@Server=sqlite:; @DbName=chequeras_demo.sqlite; @Usuario=ADMIN; @Password=demo;"

# La base se crea la primera vez; una existente de una versión anterior del esquema se
# actualiza (sus datos quedan) y una al día queda como está.
if [[ ! -f "$base_demo" ]]; then
  build/src/main/chequeras crear-base --demo
elif ! salida=$(build/src/main/chequeras crear-base --conexion "$demo" 2>&1); then
  if [[ "$salida" != *"ya tiene el esquema"* ]]; then
    echo "$salida" >&2
    exit 1
  fi
else
  echo "$salida"
fi

if [[ -x build/src/main/V_MV_ZEDRA ]]; then
  # Sin argumentos, la ventana abre la base de demostración como ADMIN (contraseña "demo").
  if (($# == 0)); then
    set -- "$demo"
  fi
  exec build/src/main/V_MV_ZEDRA "$@"
fi
exec build/src/main/chequeras "$@"
