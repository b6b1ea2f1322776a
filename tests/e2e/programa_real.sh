#!/usr/bin/env bash
# The real program driven as a person would: an X server of its own (Xvfb), real key
# events (xdotool), a fresh SQLite database; the database is checked afterwards and a
# screenshot of every step is kept in the build folder.
#
#   programa_real.sh V_MV_ZEDRA chequeras captura_pantalla CARPETA_CAPTURAS
set -euo pipefail

programa=$1 cli=$2 captura=$3 capturas=$4
for herramienta in Xvfb xdotool sqlite3 python3; do
  command -v "$herramienta" >/dev/null || { echo "falta $herramienta" >&2; exit 1; }
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/chequeras-real.XXXXXX")
pid_x= pid_programa=
terminar() {
  [[ -n "$pid_programa" ]] && kill "$pid_programa" 2>/dev/null || true
  [[ -n "$pid_x" ]] && kill "$pid_x" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap terminar EXIT

export HOME=$tmp XDG_DATA_HOME=$tmp/datos XDG_CONFIG_HOME=$tmp/config TZ=${TZ:-America/Argentina/Buenos_Aires}
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
mkdir -p "$capturas"
rm -f "$capturas"/real_*.png

base=$tmp/real.sqlite
conexion="@Server=sqlite:; @DbName=$base; @Usuario=ANA; @Password=demo;"
"$cli" crear-base --demo --conexion "$conexion" >/dev/null
# the list as JSON is one a standard parser reads, with a row per checkbook
"$cli" listar --formato json --conexion "$conexion" >"$tmp/lista.json"
python3 -m json.tool "$tmp/lista.json" >/dev/null
filas=$(python3 -c 'import json, sys; print(len(json.load(open(sys.argv[1]))))' "$tmp/lista.json")
[[ "$filas" == "$(sqlite3 "$base" "SELECT COUNT(*) FROM V_MV_ZEDRA WHERE ANULADO = 0")" ]] ||
  { echo "listar --formato json: $filas filas" >&2; exit 1; }

# an X server on the first free display number
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$tmp/pantalla" 2>"$tmp/xvfb.log" &
pid_x=$!
# every wait below is for an event (a window, a file, the program's end) and bounded by a generous
# number of looks, never by a tight time: a busy machine only makes the outcome come later
esperas=3000
for _ in $(seq $esperas); do [[ -s "$tmp/pantalla" ]] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$tmp/pantalla")"

paso=0
capturar() {
  paso=$((paso + 1))
  sleep 0.7
  "$captura" "$capturas/real_$(printf %02d $paso)_$1.png"
}
# with no window manager the focus follows the pointer: keep it on the window and give it the focus
ventana="Pradelo"
teclas() {
  local w
  w=$(xdotool search --sync --onlyvisible --name "$ventana" | tail -1)
  xdotool mousemove --window "$w" 200 120 windowfocus --sync "$w" 2>/dev/null || true
  xdotool key --delay 120 "$@"
  sleep 0.4
}
escribir() {
  xdotool type --delay 60 "$1"
  xdotool key Return
  sleep 0.3
}
ventanas() { xdotool search --onlyvisible --name "Pradelo" 2>/dev/null | wc -l; }
esperar_ventanas() {
  for _ in $(seq $esperas); do [[ "$(ventanas)" == "$1" ]] && return 0; sleep 0.1; done
  echo "se esperaban $1 ventanas visibles y hay $(ventanas)" >&2
  cat "$tmp/programa.log" >&2
  return 1
}

pdf=$tmp/vales.pdf
CHEQUERAS_IMPRIMIR_PDF=$pdf "$programa" "$conexion" >"$tmp/programa.log" 2>&1 &
pid_programa=$!
esperar_ventanas 1
capturar lista

# F2 opens the edit window on the selected checkbook; F3 there starts a new one
teclas F2
esperar_ventanas 2
capturar chequera_mostrada
teclas F3
capturar chequera_nueva
numero=$(sqlite3 "$base" "SELECT MAX(IDBONO) + 1 FROM V_MV_ZEDRA")
escribir ""            # the proposed number, accepted
escribir "1.1.2.02.0003"
escribir "25"
escribir "100"
escribir "990001"
capturar chequera_cargada
teclas F2
capturar chequera_grabada
teclas Escape
esperar_ventanas 1
capturar lista_recargada

fila=$(sqlite3 "$base" "SELECT IDBONO, CUENTA, DESDE, HASTA, CAST(TOTAL AS INTEGER), ANULADO FROM V_MV_ZEDRA WHERE IDBONO = $numero")
esperada="$numero|1.1.2.02.0003|990001|990004|100|0"
if [[ "$fila" != "$esperada" ]]; then
  echo "chequera guardada: '$fila', esperada: '$esperada'" >&2
  cat "$tmp/programa.log" >&2
  exit 1
fi
vales=$(sqlite3 "$base" "SELECT COUNT(*) FROM V_MV_ZEDRA_DETALLE WHERE IDBONO = $numero")
[[ "$vales" == 4 ]] || { echo "vales: $vales, esperados 4" >&2; exit 1; }
lineas=$(sqlite3 "$base" "SELECT COUNT(*) FROM MV_ASIENTOS WHERE Detalle LIKE '%Nro $(printf %08d "$numero")'")
[[ "$lineas" == 2 ]] || { echo "lineas del asiento: $lineas, esperadas 2" >&2; exit 1; }

# F3 opens the printing window; the new checkbook's vouchers are printed and marked
teclas F3
ventana="Impresi"
xdotool search --sync --onlyvisible --name "$ventana" >/dev/null
capturar impresion
escribir "$numero"
xdotool type --delay 60 "$numero"
capturar impresion_rango
teclas F3
for _ in $(seq $esperas); do [[ -s "$pdf" ]] && break; sleep 0.1; done
capturar impresion_hecha
[[ -s "$pdf" ]] || { echo "no se escribió el PDF" >&2; cat "$tmp/programa.log" >&2; exit 1; }
impreso=$(sqlite3 "$base" "SELECT IMPRESO FROM V_MV_ZEDRA WHERE IDBONO = $numero")
[[ "$impreso" == 1 ]] || { echo "la chequera no quedó marcada como impresa" >&2; exit 1; }
if command -v zbarimg >/dev/null && command -v pdftoppm >/dev/null; then
  pdftoppm -r 200 -png "$pdf" "$tmp/pagina"
  leidos=$(zbarimg -q --raw "$tmp"/pagina*.png | sort | tr '\n' ' ')
  guardados=$(sqlite3 "$base" "SELECT EAN13 FROM V_MV_ZEDRA_DETALLE WHERE IDBONO = $numero ORDER BY EAN13" | tr '\n' ' ')
  [[ "$leidos" == "$guardados" ]] || { echo "códigos leídos: $leidos; guardados: $guardados" >&2; exit 1; }
  cp "$tmp/pagina-1.png" "$capturas/real_vales_impresos.png" 2>/dev/null || true
fi
teclas Escape
ventana="Pradelo"
esperar_ventanas 1

# Esc in the list ends the program
teclas Escape
for _ in $(seq $esperas); do kill -0 "$pid_programa" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid_programa" 2>/dev/null; then
  echo "el programa no terminó con Esc" >&2
  exit 1
fi
codigo=0
wait "$pid_programa" || codigo=$?
pid_programa=
if [[ "$codigo" != 0 ]]; then
  echo "el programa terminó con el código $codigo" >&2
  cat "$tmp/programa.log" >&2
  exit 1
fi
echo "programa real: chequera $numero emitida con teclas reales; capturas en $capturas"
