/*
 * Backs a flex-style grid with a table model. ModeloFlex stores one page as flat row-major vectors
 * of text, background and bold flags, with separate lists for the headers and the ordinals.
 * RejillaFlex turns flex coordinates into model and view positions: row 0 is the headers, column 0
 * the ordinals, and data counts from 1. Cargar replaces everything in one reset, while each setter
 * notifies only the cell or header it touches. Widths cross between the two at 15 twips per pixel.
 */
#include "RejillaFlex.h"

#include "ConsultaGrilla.h"

#include <QFont>
#include <QHeaderView>
#include <algorithm>

int ModeloFlex::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : filas_;
}

int ModeloFlex::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : columnas_;
}

QVariant ModeloFlex::data(const QModelIndex& i, int rol) const {
    if (!i.isValid()) return {};
    // Cells are stored row-major: with 3 columns, view cell (2, 1) is k = 2 * 3 + 1 = 7.
    const int k = i.row() * columnas_ + i.column();
    switch (rol) {
    case Qt::DisplayRole:
        return celdas_.value(k);
    case Qt::BackgroundRole:
        // A stored 0 means no colour was set, so the view draws its own background; every set
        // colour has its alpha bits on and is never 0.
        return fondos_.value(k) ? QVariant(QColor::fromRgb(fondos_[k])) : QVariant();
    case Qt::FontRole:
        if (negritas_.value(k)) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    default:
        return {};
    }
}

QVariant ModeloFlex::headerData(int s, Qt::Orientation o, int rol) const {
    // Vertical headers show only the ordinal texts; a row without one shows an empty header.
    if (o == Qt::Vertical) return rol == Qt::DisplayRole ? QVariant(ordinales_.value(s)) : QVariant();
    switch (rol) {
    case Qt::DisplayRole:
        return encabezados_.value(s);
    case Qt::BackgroundRole:
        return fondosEncabezado_.value(s) ? QVariant(QColor::fromRgb(fondosEncabezado_[s])) : QVariant();
    case Qt::FontRole:
        if (negritasEncabezado_.value(s)) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    default:
        return {};
    }
}

void ModeloFlex::Cargar(const QStringList& encabezados, int filas, QVector<QString> celdas) {
    beginResetModel();
    columnas_ = static_cast<int>(encabezados.size());
    filas_ = filas;
    celdas_ = std::move(celdas);
    // a page read whole already has its size: resizing it would copy it
    if (celdas_.size() != static_cast<qsizetype>(filas_) * columnas_)
        celdas_.resize(static_cast<qsizetype>(filas_) * columnas_);
    // Every load resets all colours and bold flags and drops the ordinals.
    fondos_.fill(0, celdas_.size());
    negritas_.fill(0, celdas_.size());
    encabezados_ = encabezados;
    fondosEncabezado_.fill(0, columnas_);
    negritasEncabezado_.fill(0, columnas_);
    ordinales_.clear();
    endResetModel();
}

void ModeloFlex::Limpiar() {
    // Clears the grid to no columns and no rows.
    Cargar({}, 0, {});
}

void ModeloFlex::FijarOrdinales(QStringList ordinales) {
    // The list is cut, or padded with empty texts, to exactly one entry per row.
    ordinales.resize(filas_);
    ordinales_ = std::move(ordinales);
    if (filas_ > 0) Q_EMIT headerDataChanged(Qt::Vertical, 0, filas_ - 1);
}

void ModeloFlex::FijarFondoFilas(int desde, int paso, const QColor& color) {
    // Alpha is forced to opaque so the stored value is never 0, the mark for an unset colour.
    const QRgb v = color.rgb() | 0xFF000000u;
    // Rows are flex rows from 1, and a start below 1 is taken as 1. Example: desde 2 and paso 2 on
    // 5 rows colour rows 2 and 4 and notify view rows 1 to 3.
    const int primera = std::max(desde, 1);
    // A step below 1 would never advance, so the method returns, as it does for a start past the
    // last row or a grid with no columns.
    if (paso < 1 || primera > filas_ || columnas_ == 0) return;
    int ultima = primera;
    for (int f = primera; f <= filas_; f += paso) {
        std::fill_n(fondos_.begin() + indice(f, 1), columnas_, v);
        ultima = f;
    }
    Q_EMIT dataChanged(index(primera - 1, 0), index(ultima - 1, columnas_ - 1), {Qt::BackgroundRole});
}

QString ModeloFlex::Texto(int f, int c) const {
    // The corner cell (0, 0) has no text.
    if (f == 0) return c == 0 ? QString() : encabezados_.value(c - 1);
    if (c == 0) return ordinales_.value(f - 1);
    // Coordinates out of range answer empty text instead of failing.
    if (f > filas_ || c > columnas_) return QString();
    return celdas_.value(indice(f, c));
}

void ModeloFlex::avisar(int f, int c) {
    if (f == 0 || c == 0) {
        // A header cell notifies only its own section: row 0 maps to horizontal section c - 1, and
        // column 0 to vertical section f - 1.
        Q_EMIT headerDataChanged(f == 0 ? Qt::Horizontal : Qt::Vertical, std::max(0, (f == 0 ? c : f) - 1),
                                 std::max(0, (f == 0 ? c : f) - 1));
        return;
    }
    const QModelIndex i = index(f - 1, c - 1);
    Q_EMIT dataChanged(i, i);
}

void ModeloFlex::FijarTexto(int f, int c, const QString& t) {
    if (f == 0 && c > 0 && c <= columnas_) {
        encabezados_[c - 1] = t;
    } else if (c == 0 && f > 0 && f <= filas_) {
        // After a load the ordinals list is empty, so it is padded to one entry per row before
        // writing.
        while (ordinales_.size() < filas_)
            ordinales_ << QString();
        ordinales_[f - 1] = t;
    } else if (f > 0 && c > 0 && f <= filas_ && c <= columnas_) {
        celdas_[indice(f, c)] = t;
    } else {
        return;
    }
    avisar(f, c);
}

QColor ModeloFlex::Fondo(int f, int c) const {
    QRgb v = 0;
    if (f == 0 && c > 0) v = fondosEncabezado_.value(c - 1);
    if (f > 0 && c > 0 && f <= filas_ && c <= columnas_) v = fondos_.value(indice(f, c));
    // A cell with no colour set answers white.
    return v ? QColor::fromRgb(v) : QColor(Qt::white);
}

void ModeloFlex::FijarFondo(int f, int c, const QColor& color) {
    const QRgb v = color.rgb() | 0xFF000000u;
    if (f == 0 && c > 0 && c <= columnas_)
        fondosEncabezado_[c - 1] = v;
    else if (f > 0 && c > 0 && f <= filas_ && c <= columnas_)
        fondos_[indice(f, c)] = v;
    else
        return;
    avisar(f, c);
}

bool ModeloFlex::Negrita(int f, int c) const {
    if (f == 0 && c > 0) return negritasEncabezado_.value(c - 1);
    if (f > 0 && c > 0 && f <= filas_ && c <= columnas_) return negritas_.value(indice(f, c));
    return false;
}

void ModeloFlex::FijarNegrita(int f, int c, bool n) {
    if (f == 0 && c > 0 && c <= columnas_)
        negritasEncabezado_[c - 1] = static_cast<char>(n);
    else if (f > 0 && c > 0 && f <= filas_ && c <= columnas_)
        negritas_[indice(f, c)] = static_cast<char>(n);
    else
        return;
    avisar(f, c);
}

RejillaFlex::RejillaFlex(QWidget* padre) : QTableView(padre), modelo_(new ModeloFlex(this)) {
    setObjectName(QStringLiteral("MSFlexGrid1"));
    setModel(modelo_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are fixed at the font height plus 4 pixels, and the user cannot resize them.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setHighlightSections(false);
    setWordWrap(false);
}

int RejillaFlex::Rows() const {
    // One more for the header row, which the model keeps apart from the data rows.
    return modelo_->rowCount() + 1;
}

int RejillaFlex::Cols() const {
    return modelo_->columnCount() + 1;
}

void RejillaFlex::Dimensionar(int columnas, int filas) {
    QStringList e;
    for (int c = 1; c < columnas; ++c)
        e << QString();
    // columnas counts the ordinal column and filas the header row, so Dimensionar(3, 10) makes 2
    // empty data columns and 9 empty data rows.
    modelo_->Cargar(e, std::max(0, filas - 1), {});
}

void RejillaFlex::Cargar(const PaginaGrilla& p) {
    modelo_->Cargar(p.encabezados, p.filas, p.celdas);
}

void RejillaFlex::Cargar(PaginaGrilla&& p) {
    // The cells move into the model, while the headers are still copied.
    modelo_->Cargar(p.encabezados, p.filas, std::move(p.celdas));
}

QString RejillaFlex::TextMatrix(int f, int c) const {
    return modelo_->Texto(f, c);
}

void RejillaFlex::setTextMatrix(int f, int c, const QString& t) {
    modelo_->FijarTexto(f, c, t);
}

QColor RejillaFlex::CellBackColor(int f, int c) const {
    return modelo_->Fondo(f, c);
}

void RejillaFlex::setCellBackColor(int f, int c, const QColor& color) {
    modelo_->FijarFondo(f, c, color);
}

bool RejillaFlex::CellFontBold(int f, int c) const {
    return modelo_->Negrita(f, c);
}

void RejillaFlex::setCellFontBold(int f, int c, bool n) {
    modelo_->FijarNegrita(f, c, n);
}

void RejillaFlex::setOrdinales(QStringList ordinales) {
    modelo_->FijarOrdinales(std::move(ordinales));
}

void RejillaFlex::setFondoFilas(int desde, int paso, const QColor& color) {
    modelo_->FijarFondoFilas(desde, paso, color);
}

bool RejillaFlex::SuspenderPintado(bool suspender) {
    // The answer comes from the viewport alone; the headers are switched along with it.
    const bool pintaba = viewport()->updatesEnabled();
    for (QWidget* w :
         {viewport(), static_cast<QWidget*>(horizontalHeader()), static_cast<QWidget*>(verticalHeader())})
        w->setUpdatesEnabled(!suspender);
    return pintaba;
}

int RejillaFlex::Row() const {
    const QModelIndex i = currentIndex();
    // With no current cell, Row answers the last row given to setRow, even one out of range.
    return i.isValid() ? i.row() + 1 : filaVacia_;
}

void RejillaFlex::setRow(int f) {
    filaVacia_ = f;
    // Only a row inside the data moves the current cell; it keeps the current column, or uses the
    // first when there is none.
    if (f >= 1 && f < Rows()) setCurrentIndex(modelo_->index(f - 1, std::max(Col(), 1) - 1));
}

int RejillaFlex::Col() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() + 1 : columnaVacia_;
}

void RejillaFlex::setCol(int c) {
    columnaVacia_ = c;
    if (c >= 1 && c < Cols()) setCurrentIndex(modelo_->index(std::max(Row(), 1) - 1, c - 1));
}

int RejillaFlex::ColWidth(int c) const {
    // Column 0 is the vertical header, measured by its width; when hidden it measures 0. For
    // example, 100 pixels give 1500 twips.
    if (c == 0) return verticalHeader()->isVisible() ? verticalHeader()->width() * kTwipsPorPixel : 0;
    if (isColumnHidden(c - 1)) return 0;
    return columnWidth(c - 1) * kTwipsPorPixel;
}

void RejillaFlex::setColWidth(int c, int twips) {
    // Twips are divided down to whole pixels, so 1000 twips give 66 pixels and the remainder is
    // lost.
    const int px = std::max(0, twips) / kTwipsPorPixel;
    if (c == 0) {
        // the header draws its numbers in bold, with a margin on each side
        verticalHeader()->setFixedWidth(px + px / 3 + 8);
        return;
    }
    // Columns past the last one are ignored.
    if (c >= Cols()) return;
    // A width of 0 hides the column rather than sizing it, and ColWidth then answers 0.
    setColumnHidden(c - 1, px == 0);
    if (px > 0) setColumnWidth(c - 1, px);
}
