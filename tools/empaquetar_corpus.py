#!/usr/bin/env python3
"""Packs a fuzz target's NUL-separated pieces into few corpus files within -max_len.

    tools/empaquetar_corpus.py ORIGIN DESTINATION

Every distinct piece of the files in ORIGIN goes into DESTINATION, the longest first, each
file holding as many pieces as fit in 4096 bytes; a file is named after its SHA-1."""
import hashlib
import os
import sys

MAXIMO = 4096


def main():
    origen, destino = sys.argv[1:]
    piezas = []
    for n in sorted(os.listdir(origen)):
        with open(os.path.join(origen, n), 'rb') as f:
            for p in f.read().split(b'\0'):
                if p and p not in piezas and len(p) < MAXIMO:
                    piezas.append(p)
    paquetes = []
    for p in sorted(piezas, key=len, reverse=True):
        for i, q in enumerate(paquetes):
            if len(q) + 1 + len(p) <= MAXIMO:
                paquetes[i] = q + b'\0' + p
                break
        else:
            paquetes.append(p)
    for q in paquetes:
        with open(os.path.join(destino, hashlib.sha1(q).hexdigest()), 'wb') as f:
            f.write(q)


if __name__ == "__main__":
    main()
