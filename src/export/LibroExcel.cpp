/*
 * Writes a one-sheet workbook in the library's constant-memory mode, so the library takes rows in
 * ascending order. The constructor builds every format up front: for each number format a plain
 * and a shaded data format plus a column format, then the title, header and total formats. Each
 * writer turns the 1-based row and column into 0-based ones and passes the library's return code
 * to comprobar, which raises ErrorVB. Column settings are only collected until Cerrar applies them
 * and closes the file. A workbook never closed is closed and its file removed by the destructor.
 */
#include "LibroExcel.h"

#include "ErrorVB.h"

#include <QFile>
#include <xlsxwriter.h>

namespace {

// The standard palette's colours the export uses, by index.
constexpr lxw_color_t kGris15 = 0xC0C0C0;
constexpr lxw_color_t kAzul5 = 0x0000FF;
constexpr lxw_color_t kRojo = 0xFF0000;   // the suite's colour 255
constexpr lxw_color_t kBlanco = 0xFFFFFF; // the suite's colour 16777215

// The spreadsheet's "application-defined error".
constexpr qint32 kErrorLibro = 1004;

// The entries are indexed by Formato and must follow its order. A null entry (fGeneral) keeps the
// library's default number format.
const char* const kNumeros[LibroExcel::kFormatos] = {nullptr, "#,##0.00", "@", "dd/mm/yyyy", "hh:mm:ss"};

lxw_datetime fechaHora(const QDateTime& d, bool soloHora) {
    const QTime t = d.time();
    // A time-only value gets a zero date, so the cell holds just a time of day. Milliseconds are
    // dropped. The date branch drops the time.
    if (soloHora) return {0, 0, 0, t.hour(), t.minute(), double(t.second())};
    const QDate f = d.date();
    return {f.year(), f.month(), f.day(), 0, 0, 0};
}

} // namespace

LibroExcel::LibroExcel(const QString& ruta) : ruta_(ruta) {
    lxw_workbook_options opciones = {};
    opciones.constant_memory = LXW_TRUE;
    const QByteArray r = QFile::encodeName(ruta);
    libro_ = workbook_new_opt(r.constData(), &opciones);
    if (!libro_) throw ErrorVB(kErrorLibro, QStringLiteral("No se pudo crear el libro ") + ruta);
    hoja_ = workbook_add_worksheet(libro_, nullptr);
    // Data formats sit at f*2 (plain) and f*2+1 (shaded), for example fFecha (3) at 6 and 7. The
    // column format only carries the number format, with no font size or shading.
    for (int f = 0; f < kFormatos; ++f) {
        for (int sombra = 0; sombra < 2; ++sombra) {
            lxw_format* x = workbook_add_format(libro_);
            format_set_font_size(x, 11);
            if (kNumeros[f]) format_set_num_format(x, kNumeros[f]);
            if (sombra) {
                format_set_pattern(x, LXW_PATTERN_SOLID);
                format_set_bg_color(x, kGris15);
            }
            datos_[f * 2 + sombra] = x;
        }
        lxw_format* c = workbook_add_format(libro_);
        if (kNumeros[f]) format_set_num_format(c, kNumeros[f]);
        columnaFormato_[f] = c;
    }
    titulo_ = workbook_add_format(libro_);
    format_set_font_size(titulo_, 11);
    format_set_font_color(titulo_, kRojo);
    format_set_bold(titulo_);
    encabezado_ = workbook_add_format(libro_);
    format_set_font_size(encabezado_, 11);
    format_set_border(encabezado_, LXW_BORDER_THIN);
    format_set_pattern(encabezado_, LXW_PATTERN_SOLID);
    format_set_bg_color(encabezado_, kAzul5);
    format_set_font_color(encabezado_, kBlanco);
    format_set_bold(encabezado_);
    total_ = workbook_add_format(libro_);
    format_set_font_size(total_, 11);
    format_set_bold(total_);
}

// Cerrar clears libro_, so only a workbook that was never closed gets here. Closing flushes it to
// disk, and the file is then deleted.
LibroExcel::~LibroExcel() {
    if (!libro_) return;
    workbook_close(libro_);
    QFile::remove(ruta_);
}

// The library's error code becomes its message text, tagged with the export module's name.
void LibroExcel::comprobar(int error) const {
    if (error != LXW_NO_ERROR)
        throw ErrorVB(kErrorLibro, QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(error))),
                      QStringLiteral("ModExportarExcel"));
}

void LibroExcel::Numero(int fila, int columna, double valor, Formato f, bool sombra) {
    // Rows and columns arrive 1-based and the library counts from 0, so row 1, column 1 is cell
    // (0, 0).
    comprobar(worksheet_write_number(hoja_, fila - 1, columna - 1, valor, formato(f, sombra)));
}

void LibroExcel::Texto(int fila, int columna, const QString& valor, Formato f, bool sombra) {
    const QByteArray t = valor.toUtf8();
    comprobar(worksheet_write_string(hoja_, fila - 1, columna - 1, t.constData(), formato(f, sombra)));
}

void LibroExcel::FechaHora(int fila, int columna, const QDateTime& valor, bool soloHora, bool sombra) {
    lxw_datetime d = fechaHora(valor, soloHora);
    comprobar(worksheet_write_datetime(hoja_, fila - 1, columna - 1, &d,
                                       formato(soloHora ? fHora : fFecha, sombra)));
}

void LibroExcel::Booleano(int fila, int columna, bool valor, bool sombra) {
    comprobar(worksheet_write_boolean(hoja_, fila - 1, columna - 1, valor, formato(fGeneral, sombra)));
}

void LibroExcel::Vacia(int fila, int columna, bool sombra) {
    // a blank without a format is not stored at all: only a shaded one is written
    if (sombra) comprobar(worksheet_write_blank(hoja_, fila - 1, columna - 1, formato(fGeneral, true)));
}

void LibroExcel::Titulo(int fila, int columna, const QString& valor) {
    const QByteArray t = valor.toUtf8();
    comprobar(worksheet_write_string(hoja_, fila - 1, columna - 1, t.constData(), titulo_));
}

void LibroExcel::Encabezado(int fila, int columna, const QString& valor) {
    const QByteArray t = valor.toUtf8();
    comprobar(worksheet_write_string(hoja_, fila - 1, columna - 1, t.constData(), encabezado_));
}

void LibroExcel::Total(int fila, int columna, const QString& formula, double resultado) {
    const QByteArray t = formula.toUtf8();
    // The computed result is stored with the formula, so a reader shows the total without
    // recalculating.
    comprobar(worksheet_write_formula_num(hoja_, fila - 1, columna - 1, t.constData(), total_, resultado));
}

void LibroExcel::Columna(int columna, double ancho, Formato f) {
    // The vector grows to hold the column, with new entries unset (width -1, fGeneral). A negative
    // width or fGeneral leaves that setting as it was, so separate calls can set width and format.
    if (columna < 1) return;
    if (columnas_.size() < columna) columnas_.resize(columna);
    Col& c = columnas_[columna - 1];
    if (ancho >= 0) c.ancho = ancho;
    if (f != fGeneral) c.formato = f;
}

void LibroExcel::Cerrar() {
    for (int i = 0; i < columnas_.size(); ++i) {
        const Col& c = columnas_[i];
        // Columns with nothing set are skipped. A format-only column gets the default width, and a
        // width-only column gets no format.
        if (c.ancho < 0 && c.formato == fGeneral) continue;
        comprobar(worksheet_set_column(hoja_, i, i, c.ancho < 0 ? LXW_DEF_COL_WIDTH : c.ancho,
                                       c.formato == fGeneral ? nullptr : columnaFormato_[c.formato]));
    }
    // libro_ is cleared before closing, so if comprobar throws, the destructor does not close the
    // workbook a second time.
    lxw_workbook* libro = libro_;
    libro_ = nullptr;
    comprobar(workbook_close(libro));
}
