#!/usr/bin/env bash
# Servidor PostgreSQL desechable para las pruebas.
#
#   tools/postgres.sh iniciar DIR   crea un cluster en DIR, lo arranca en
#                                   127.0.0.1 en un puerto libre e imprime
#                                   CHEQUERAS_PG=postgresql://127.0.0.1:PUERTO
#                                   (DIR/entorno.sh tiene los "export" completos)
#   tools/postgres.sh detener DIR   lo detiene y borra DIR
#
# Sin durabilidad (fsync=off...): sólo sirve para datos que se tiran.
set -euo pipefail

marca=.chequeras-postgres
usuario=chequeras
clave=chequeras
base=chequeras_prueba

uso() {
  echo "uso: $0 iniciar DIR | detener DIR" >&2
  exit 2
}

error() {
  echo "postgres: $*" >&2
  exit 1
}

# Directorio de binarios del servidor (no el de /usr/local/bin, que puede ser otra cosa).
dir_binarios() {
  local d
  if command -v pg_config >/dev/null 2>&1; then
    d=$(pg_config --bindir 2>/dev/null || true)
    if [[ -n "$d" && -x "$d/initdb" ]]; then
      echo "$d"
      return
    fi
  fi
  for d in $(printf '%s\n' /usr/lib/postgresql/*/bin | sort -V -r); do
    if [[ -x "$d/initdb" ]]; then
      echo "$d"
      return
    fi
  done
  error "no se encuentra initdb (¿falta el paquete postgresql?)"
}

# PostgreSQL no arranca como root: en ese caso se usa la cuenta postgres.
como_servidor() {
  if [[ "$(id -u)" == 0 ]]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

puerto_libre() {
  local p
  for _ in $(seq 1 100); do
    p=$((20000 + RANDOM % 40000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then
      echo "$p"
      return
    fi
  done
  error "no se encuentra un puerto libre"
}

iniciar() {
  local dir=$1 bin datos registro locale puerto listo

  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  if [[ -n "$(ls -A "$dir")" ]]; then
    error "$dir no está vacío"
  fi
  touch "$dir/$marca"
  bin=$(dir_binarios)
  datos="$dir/datos"
  registro="$dir/servidor.log"

  if [[ "$(id -u)" == 0 ]]; then
    id postgres >/dev/null 2>&1 || error "falta la cuenta de sistema postgres"
    chown postgres: "$dir"
    runuser -u postgres -- test -w "$dir" ||
      error "la cuenta postgres no puede escribir en $dir (elija un directorio en /tmp)"
  fi

  if locale -a 2>/dev/null | grep -qi '^c\.utf-\?8$'; then
    locale=C.UTF-8
  else
    locale=C
  fi

  cd "$dir"
  if ! como_servidor "$bin/initdb" -D "$datos" -A trust -U postgres -E UTF8 \
    --locale="$locale" --no-sync --no-instructions >"$dir/initdb.log" 2>&1; then
    cat "$dir/initdb.log" >&2
    error "falló initdb"
  fi

  como_servidor tee -a "$datos/postgresql.conf" >/dev/null <<CONF

# Servidor desechable de pruebas
listen_addresses = '127.0.0.1'
unix_socket_directories = '$dir'
max_connections = 100
fsync = off
full_page_writes = off
synchronous_commit = off
CONF

  # Otro proceso puede ocupar el puerto entre que se elige y se abre: reintentar.
  listo=no
  for _ in 1 2 3 4 5; do
    puerto=$(puerto_libre)
    echo "port = $puerto" | como_servidor tee -a "$datos/postgresql.conf" >/dev/null
    if como_servidor "$bin/pg_ctl" -D "$datos" -l "$registro" -w -t 60 start >/dev/null; then
      listo=si
      break
    fi
    if ! grep -q 'could not bind\|Address already in use\|could not create any TCP' "$registro" 2>/dev/null; then
      break
    fi
  done
  if [[ "$listo" != si ]]; then
    cat "$registro" >&2 2>/dev/null || true
    error "no arrancó el servidor"
  fi

  for _ in $(seq 1 100); do
    if "$bin/pg_isready" -q -h 127.0.0.1 -p "$puerto"; then
      break
    fi
    sleep 0.1
  done
  "$bin/pg_isready" -q -h 127.0.0.1 -p "$puerto" || error "el servidor no responde en el puerto $puerto"

  "$bin/psql" -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$puerto" -U postgres -d postgres <<SQL >/dev/null
CREATE ROLE $usuario SUPERUSER LOGIN PASSWORD '$clave';
CREATE DATABASE $base OWNER $usuario;
SQL

  como_servidor tee "$dir/entorno.sh" >/dev/null <<ENTORNO
export CHEQUERAS_PG=postgresql://127.0.0.1:$puerto
export CHEQUERAS_PG_USUARIO=$usuario
export CHEQUERAS_PG_PASSWORD=$clave
export CHEQUERAS_PG_BASE=$base
ENTORNO
  echo "CHEQUERAS_PG=postgresql://127.0.0.1:$puerto"
}

detener() {
  local dir=$1 bin
  [[ -d "$dir" ]] || return 0
  dir=$(cd "$dir" && pwd)
  # Sólo se borra un directorio creado por "iniciar".
  if [[ ! -e "$dir/$marca" ]]; then
    error "$dir no es un servidor creado con \"$0 iniciar\"; no se toca"
  fi
  if [[ -f "$dir/datos/postmaster.pid" ]]; then
    bin=$(dir_binarios)
    (cd "$dir" && como_servidor "$bin/pg_ctl" -D "$dir/datos" -m fast -w -t 60 stop >/dev/null) ||
      echo "postgres: no se pudo detener el servidor de $dir" >&2
  fi
  rm -rf "$dir"
}

# Que las variables del entorno no desvíen initdb, pg_ctl ni psql.
unset PGHOST PGHOSTADDR PGPORT PGUSER PGDATABASE PGDATA PGPASSWORD PGSERVICE PGOPTIONS

(($# == 2)) || uso
case "$1" in
  iniciar) iniciar "$2" ;;
  detener) detener "$2" ;;
  *) uso ;;
esac
