# shellcheck shell=bash
# Sourced by the test commands: a throwaway PostgreSQL cluster on a free loopback port, its
# environment exported for the tests (CHEQUERAS_PG...), stopped on exit or with detener_pg;
# and Qt drawing offscreen when there is no display.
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

bash "$raiz/tools/postgres.sh" iniciar "$pg_dir"
# shellcheck disable=SC1091
source "$pg_dir/entorno.sh"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
fi
