#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// The workbook the export writes: one sheet, written row after row (constant memory, so
// a list of any length needs a few megabytes), with the formats the export uses built
// once. Rows and columns count from 1. Refused cells and files raise ErrorVB.
class LibroExcel {
public:
    // Number formats of data cells.
    enum Formato { fGeneral, fMoneda, fTexto, fFecha, fHora, kFormatos };

    explicit LibroExcel(const QString& ruta);
    ~LibroExcel(); // a workbook not closed is written and removed
    LibroExcel(const LibroExcel&) = delete;
    LibroExcel& operator=(const LibroExcel&) = delete;

    // Data cells, with the alternate shading (colour index 15) when `sombra`.
    void Numero(int fila, int columna, double valor, Formato f, bool sombra);
    void Texto(int fila, int columna, const QString& valor, Formato f, bool sombra);
    void FechaHora(int fila, int columna, const QDateTime& valor, bool soloHora, bool sombra);
    void Booleano(int fila, int columna, bool valor, bool sombra);
    void Vacia(int fila, int columna, bool sombra);
    // Heading rows: red bold text.
    void Titulo(int fila, int columna, const QString& valor);
    // Header cells: continuous border, colour index 5, white bold font.
    void Encabezado(int fila, int columna, const QString& valor);
    // A bold formula with its computed result.
    void Total(int fila, int columna, const QString& formula, double resultado);
    // Width (in characters) and the number format of a whole column; applied when closing.
    void Columna(int columna, double ancho, Formato f = fGeneral);

    // Writes the file.
    void Cerrar();
    QString Ruta() const { return ruta_; }

private:
    void comprobar(int error) const;
    lxw_format* formato(Formato f, bool sombra) const { return datos_[f * 2 + (sombra ? 1 : 0)]; }

    QString ruta_;
    lxw_workbook* libro_ = nullptr;
    lxw_worksheet* hoja_ = nullptr;
    lxw_format* datos_[kFormatos * 2] = {};
    lxw_format* titulo_ = nullptr;
    lxw_format* encabezado_ = nullptr;
    lxw_format* total_ = nullptr;
    lxw_format* columnaFormato_[kFormatos] = {};
    struct Col {
        double ancho = -1;
        Formato formato = fGeneral;
    };
    QVector<Col> columnas_;
};
