#!/usr/bin/env bash
# Instala los paquetes de Debian que faltan para compilar y probar el proyecto.
# Idempotente: si ya está todo instalado no toca apt.
set -euo pipefail

paquetes=(
  cmake
  ninja-build
  g++
  ccache
  pkg-config
  qt6-base-dev
  qt6-base-dev-tools
  qt6-translations-l10n
  libqt6sql6-sqlite
  libqt6sql6-psql
  libqt6sql6-odbc
  libgl-dev
  libsqlite3-dev
  libpq-dev
  libinih-dev
  libsodium-dev
  libbenchmark-dev
  unixodbc-dev
  tdsodbc
  postgresql
  sqlite3
  clang-format
  clang-tidy
  bsdextrautils
  fonts-dejavu-core
  libxlsxwriter-dev
  libzint-dev
  poppler-utils
  zbar-tools
  python3-openpyxl
  xvfb
  xdotool
  x11-apps
  clang
  libclang-rt-14-dev
)

export DEBIAN_FRONTEND=noninteractive

faltan=()
for p in "${paquetes[@]}"; do
  estado=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  if [[ "$estado" != "install ok installed" ]]; then
    faltan+=("$p")
  fi
done

if ((${#faltan[@]} == 0)); then
  exit 0
fi

if [[ "$(id -u)" != 0 ]]; then
  echo "dependencias: faltan paquetes; instálelos como root con:" >&2
  echo "  apt-get update && apt-get install -y --no-install-recommends ${faltan[*]}" >&2
  exit 1
fi

echo "dependencias: instalando ${faltan[*]}" >&2
apt-get update
apt-get install -y --no-install-recommends "${faltan[@]}"
