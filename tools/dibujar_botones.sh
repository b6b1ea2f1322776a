#!/bin/sh
# Builds and runs the drawing of the command toolbar's button strips.
set -e
raiz=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++20 -fPIC -o "$tmp/dibujar" "$raiz/tools/dibujar_botones.cpp" $(pkg-config --cflags --libs Qt6Gui)
mkdir -p "$raiz/resources/iconos/UtilVor"
QT_QPA_PLATFORM=offscreen "$tmp/dibujar" "$raiz/resources/iconos/UtilVor"
