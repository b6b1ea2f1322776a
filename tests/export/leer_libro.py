#!/usr/bin/env python3
"""Reads a workbook back with openpyxl (a reader that did not write it) and prints
what a test checks as JSON: every cell's value, type, number format, fill, font and
border, the column widths and the sheet's extent."""
import datetime
import json
import sys

import openpyxl


def valor(v):
    if isinstance(v, (datetime.datetime, datetime.date, datetime.time)):
        return v.isoformat()
    return v


def color(c):
    if c is None or c.type != "rgb" or c.rgb is None:
        return None
    return str(c.rgb)[-6:].upper()


def main():
    libro = openpyxl.load_workbook(sys.argv[1])
    hoja = libro.worksheets[0]
    celdas = {}
    for fila in hoja.iter_rows():
        for c in fila:
            relleno = color(c.fill.fgColor) if c.fill is not None and c.fill.fill_type == "solid" else None
            if c.value is None and relleno is None:
                continue
            celdas[c.coordinate] = {
                "v": valor(c.value),
                "t": type(c.value).__name__,
                "fmt": c.number_format,
                "fill": relleno,
                "bold": bool(c.font.b),
                "color": color(c.font.color) if c.font.color is not None else None,
                "borde": c.border.left.style if c.border is not None else None,
            }
    anchos = {}
    for letra, dim in hoja.column_dimensions.items():
        if dim.width is not None and dim.customWidth:
            anchos[letra] = dim.width
    print(json.dumps({"celdas": celdas, "anchos": anchos, "hojas": len(libro.worksheets),
                      "filas": hoja.max_row, "columnas": hoja.max_column}))


if __name__ == "__main__":
    main()
