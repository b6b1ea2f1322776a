#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QTableView>
#include <QVector>

struct PaginaGrilla;

// The cells of the grid: the data rows of one page, the column headers (row 0 of
// the flex view) and the row ordinals (column 0), each with its colour and weight.
class ModeloFlex : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override;

    // A whole page at once (one reset): the grid fills in one step however many rows.
    void Cargar(const QStringList& encabezados, int filas, QVector<QString> celdas);
    void Limpiar();
    // The ordinal column's texts, row 1 on, in one step (one notice for the whole column).
    void FijarOrdinales(QStringList ordinales);
    // One colour on every data cell of the rows desde, desde + paso, ... in one step.
    void FijarFondoFilas(int desde, int paso, const QColor& color);

    // Flex coordinates: row 0 the headers, column 0 the ordinals.
    QString Texto(int fila, int columna) const;
    void FijarTexto(int fila, int columna, const QString& texto);
    QColor Fondo(int fila, int columna) const;
    void FijarFondo(int fila, int columna, const QColor& color);
    bool Negrita(int fila, int columna) const;
    void FijarNegrita(int fila, int columna, bool negrita);

private:
    int indice(int fila, int columna) const { return (fila - 1) * columnas_ + (columna - 1); }
    void avisar(int fila, int columna);

    int filas_ = 0, columnas_ = 0;
    QVector<QString> celdas_;
    QVector<QRgb> fondos_; // 0 = the view's own colour
    QVector<char> negritas_;
    QStringList encabezados_;
    QVector<QRgb> fondosEncabezado_;
    QVector<char> negritasEncabezado_;
    QStringList ordinales_;
};

// The grid as the hosts and the paging code read it, in the terms of a flex grid:
// Rows and Cols count the header row and the ordinal column, TextMatrix and
// CellBackColor address any cell, Row and Col are the current cell, widths in twips.
class RejillaFlex : public QTableView {
    Q_OBJECT

public:
    static constexpr int kTwipsPorPixel = 15;

    explicit RejillaFlex(QWidget* padre = nullptr);

    int Rows() const;
    int Cols() const;
    // Empties the grid to that many columns (with the ordinal column) and rows (with the header row).
    void Dimensionar(int columnas, int filas);
    void Cargar(const PaginaGrilla& pagina);
    // The page's cells move into the grid: nothing is copied.
    void Cargar(PaginaGrilla&& pagina);

    QString TextMatrix(int fila, int columna) const;
    void setTextMatrix(int fila, int columna, const QString& texto);
    QColor CellBackColor(int fila, int columna) const;
    void setCellBackColor(int fila, int columna, const QColor& color);
    bool CellFontBold(int fila, int columna) const;
    void setCellFontBold(int fila, int columna, bool negrita);
    // Column 0 of rows 1 on, and the colour of every data cell of every paso-th row from
    // desde: what setTextMatrix and setCellBackColor do cell by cell, in one step.
    void setOrdinales(QStringList ordinales);
    void setFondoFilas(int desde, int paso, const QColor& color);

    // Holds (true) or lets go (false) the painting of the cells and both headers: a page is
    // filled and then painted once (the scroll bars paint as they change). Answers whether
    // they were painting.
    bool SuspenderPintado(bool suspender);

    int Row() const;
    void setRow(int fila);
    int Col() const;
    void setCol(int columna);

    int ColWidth(int columna) const;
    void setColWidth(int columna, int twips);

    ModeloFlex* Modelo() const { return modelo_; }

private:
    ModeloFlex* modelo_;
    int filaVacia_ = 1; // the current cell when the view has none
    int columnaVacia_ = 1;
};
