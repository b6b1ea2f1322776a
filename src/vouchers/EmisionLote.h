#pragma once

#include "Moneda.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class EditorChequera;

// One checkbook of a bulk issue: the line of the file it came from and the editor's boxes it
// fills (by the editor's box index), or the reason the line could not be read.
struct LineaLote {
    int linea = 0;
    QList<QPair<int, QString>> campos;
    QString error;
};

// A bulk-issue file read: its lines, or the reason the whole file is refused (no file, a bad header).
struct ArchivoLote {
    QVector<LineaLote> lineas;
    QString error;
};

// What a bulk issue did.
struct ResumenLote {
    int grabadas = 0;
    int rehusadas = 0;
    // saved checkbooks whose range could not be read back: not in vales nor valor
    int sinLeer = 0;
    qint64 vales = 0;
    Moneda valor;
};

// Bulk issue of checkbooks through the checkbook editor, the same one the edit window and
// `chequeras emitir` drive: every line's boxes are entered in the window's tab order and checked as
// the editor's save checks them, a refused line reported with the editor's own message. Voucher ranges not
// given are proposed one after another.
//
// All or nothing (the default): every line is validated first (with the ranges the earlier lines
// would take) and nothing is saved when any line is refused. Partial: each line is saved when it
// is good and reported when not. Each checkbook is saved in its own transaction with its entry; a
// save that fails after the validation (another workstation took the numbers) is reported for its
// line, and what was saved before it stays saved.
class EmisionLote {
public:
    // The header's column names and the editor's box each fills; cuenta, unitario and total are required.
    static const QList<QPair<QString, int>>& Columnas();

    // Reads a CSV file (RFC 4180 quoting, UTF-8, ";" or "," as the header line uses, columns by name).
    static ArchivoLote Leer(const QString& ruta);
    // The same from the file's text.
    static ArchivoLote LeerTexto(const QString& texto);

    bool parcial = false;
    // A refused line, with the editor's message.
    std::function<void(int linea, const QString& mensaje)> alRehusar;
    // A warning the editor gave about a line it accepted (a credit limit exceeded).
    std::function<void(int linea, const QString& mensaje)> alAvisar;
    // Called after each line of each pass: lines done, lines in all, and whether the pass saves.
    std::function<void(int hechas, int total, bool grabando)> alAvanzar;

    ResumenLote Emitir(const QVector<LineaLote>& lineas);

private:
    struct Rango {
        int linea;
        qint64 desde, hasta;
    };
    // Validation: the line's boxes in a new checkbook, checked as the save checks them, and its range
    // against the earlier lines' (`siguiente`: the first voucher after theirs). `molde`: an editor
    // with the settings read.
    bool validar(const EditorChequera& molde, const LineaLote& l, qint64& siguiente, QVector<Rango>& rangos);
    bool grabar(const EditorChequera& molde, const LineaLote& l, ResumenLote& resumen);
    void rehusar(int linea, const QString& mensaje);
};
