#!/bin/sh
# Builds and runs the drawing of the program's icon and the skins' small pictures.
set -e
raiz=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++20 -fPIC -o "$tmp/dibujar" "$raiz/tools/dibujar_iconos.cpp" $(pkg-config --cflags --libs Qt6Gui)
mkdir -p "$raiz/resources/iconos" "$raiz/resources/Styles/imagenes"
QT_QPA_PLATFORM=offscreen "$tmp/dibujar" "$raiz/resources"
