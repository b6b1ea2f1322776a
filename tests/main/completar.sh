#!/usr/bin/env bash
# The bash completion of chequeras, sourced as bash-completion would and asked as a TAB would ask:
#
#   completar.sh CHEQUERAS ARCHIVO_DE_COMPLETADO
set -euo pipefail

programa=$(realpath "$1")
# shellcheck disable=SC1090 # the file under test
source "$(realpath "$2")"

carpeta=$(mktemp -d "${TMPDIR:-/tmp}/chequeras-completar.XXXXXX")
trap 'rm -rf "$carpeta"' EXIT
cd "$carpeta"
touch libro.xlsx lista.csv

# The completions of the words given (the last one being completed), sorted, on one line.
completar() {
    COMP_WORDS=("$programa" "$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _chequeras
    printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | tr '\n' ' ' | sed 's/ $//'
}

fallas=0
esperar() { # what the completion gives, what it should give, the words
    if [[ "$1" != "$2" ]]; then
        echo "chequeras ${*:3}<TAB>: '$1', se esperaba '$2'" >&2
        fallas=$((fallas + 1))
    fi
}
contiene() { # the completions hold each of the words after --
    local dado=" $1 " falta=
    shift
    local palabra
    for palabra in "$@"; do [[ "$dado" == *" $palabra "* ]] || falta+=" $palabra"; done
    if [[ -n "$falta" ]]; then
        echo "falta$falta en '$dado'" >&2
        fallas=$((fallas + 1))
    fi
}

contiene "$(completar "")" resumen crear-base listar emitir anular exportar traducir imprimir copia-seguridad
esperar "$(completar li)" "listar" li
esperar "$(completar --conexion "@Server=sqlite:;" cop)" "copia-seguridad" --conexion ... cop
esperar "$(completar listar --formato "")" "csv json tsv" listar --formato
esperar "$(completar listar --formato j)" "json" listar --formato j
esperar "$(completar traducir --motor p)" "postgresql" traducir --motor p
esperar "$(completar listar --f)" "--formato" listar --f
contiene "$(completar emitir --)" --cuenta --unitario --total --numero --desde --fecha --dias --debito \
    --credito --conexion --help
esperar "$(completar exportar --xlsx li)" "libro.xlsx lista.csv" exportar --xlsx li
esperar "$(completar imprimir --desde 1 --hasta 2 --pdf l)" "libro.xlsx lista.csv" imprimir ... --pdf l
esperar "$(completar copia-seguridad li)" "libro.xlsx lista.csv" copia-seguridad li
# a value nobody can guess is left to the user
esperar "$(completar emitir --cuenta "")" "" emitir --cuenta
esperar "$(completar volar --)" "" volar --

[[ $fallas == 0 ]] && echo "completado de bash: bien"
exit $((fallas > 0))
