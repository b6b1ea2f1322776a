#!/usr/bin/env python3
"""Reads the built libraries' symbols and fails when a library calls one above it.

The heights below are the layering of the program: a library may use only the ones listed
before it. The edges are read from the objects themselves (`nm`), so an include path or a
link line that happens to allow more does not hide a call that goes the wrong way."""
import pathlib
import subprocess
import sys

ALTURAS = [
    "suite", "db", "common", "config", "lookup", "app", "numbering", "grid", "issuance",
    "toolbar", "export", "reports", "vouchers",
    "widgets_base", "widgets_toolbar", "widgets_export", "widgets_lookup", "widgets_grid",
    "widgets_issuance", "widgets_vouchers", "widgets_app", "main",
]


def simbolos(archivo, opcion):
    salida = subprocess.run(["nm", "-C", opcion, str(archivo)], check=True,
                            capture_output=True, text=True).stdout
    for linea in salida.splitlines():
        partes = linea.split(None, 2) if opcion == "--defined-only" else linea.split(None, 1)
        if opcion == "--defined-only" and len(partes) == 3 and partes[1] in "TDBR":
            yield partes[2]
        elif opcion == "-u" and len(partes) == 2 and partes[0] == "U":
            yield partes[1]


def main():
    archivos = {}
    for archivo in map(pathlib.Path, sys.argv[1:]):
        nombre = archivo.name[len("libch_"):-len(".a")]
        if nombre not in ALTURAS:
            print(f"{archivo}: la biblioteca ch_{nombre} no tiene altura asignada")
            return 1
        archivos[nombre] = archivo
    faltan = [n for n in ALTURAS if n not in archivos]
    if faltan:
        print("faltan bibliotecas compiladas: " + ", ".join(faltan))
        return 1

    dueno = {}
    for nombre, archivo in archivos.items():
        for simbolo in simbolos(archivo, "--defined-only"):
            dueno.setdefault(simbolo, nombre)

    fallas = 0
    for nombre, archivo in sorted(archivos.items(), key=lambda par: ALTURAS.index(par[0])):
        altura = ALTURAS.index(nombre)
        usadas = {}
        for simbolo in simbolos(archivo, "-u"):
            otra = dueno.get(simbolo)
            if otra and otra != nombre:
                usadas.setdefault(otra, simbolo)
        for otra, ejemplo in sorted(usadas.items()):
            if ALTURAS.index(otra) > altura:
                print(f"ch_{nombre} llama a ch_{otra}, que está más arriba: {ejemplo}")
                fallas += 1
        print(f"ch_{nombre} -> " + (", ".join(f"ch_{o}" for o in sorted(usadas)) or "(nada)"))
    return 1 if fallas else 0


if __name__ == "__main__":
    sys.exit(main())
