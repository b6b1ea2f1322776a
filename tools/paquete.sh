#!/usr/bin/env bash
# Builds the Debian package of the two programs from the "default" build (build/):
# leaves chequeras_VERSION_ARCH.deb in build/paquete and prints its path.
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"

# cpack installs from a complete build (its install step builds "all" first)
bash tools/compilar.sh
(cd build && cpack -G DEB -B paquete >/dev/null)
ls -1 "$raiz"/build/paquete/*.deb
