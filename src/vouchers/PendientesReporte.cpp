/*
 * Draws the report page by page with QPainter, working in millimetres scaled to the device's
 * resolution, for a printer or a PDF file. DibujarReporte opens the painter and has
 * DibujoPendientes lay out the header, one row per account, the total and the reconciliation note,
 * starting new pages as rows run out. EscribirPdf sets up an A4 landscape PDF writer on a save
 * file and commits it only after the drawing has finished. Each voucher group takes an equal
 * column, with its count above its value.
 */
#include "DatosReporte.h"
#include "ErrorVB.h"
#include "EstiloReportes.h"
#include "PendientesSalida.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <iterator>

using namespace EstiloReportes;

namespace {

// All values are in millimetres. The width of 277 is A4 landscape's 297 less 10 at each side, rows
// are 10 high, and the table's header bar starts at 34.
constexpr double kMargen = 10, kAncho = 277, kAlto = 210, kFila = 10, kInicio = 34;
constexpr double kCuenta = 30, kDescripcion = 54;

// Each group of vouchers prints as its count over its value.
struct Grupo {
    const char* titulo;
    ValesYValor FilaPendientes::*campo;
};
const Grupo kGrupos[] = {
    {"Emitidos", &FilaPendientes::emitidos},       {"Anulados", &FilaPendientes::anulados},
    {"Recibidos", &FilaPendientes::recibidos},     {"Pendientes", &FilaPendientes::pendientes},
    {"Vencidos", &FilaPendientes::vencidos},       {"Vencen en 30 días", &FilaPendientes::porVencer},
    {"Posteriores", &FilaPendientes::posteriores},
};
// Each group's column width: (277 − 30 − 54) / 7 ≈ 27.6 mm.
constexpr double kGrupo = (kAncho - kCuenta - kDescripcion) / static_cast<double>(std::size(kGrupos));

class DibujoPendientes {
public:
    // mm is device units per millimetre. The painter must already be active on the device, and the
    // report is held by reference, so it must outlive the drawing.
    DibujoPendientes(QPagedPaintDevice& d, QPainter& p, double mm, const InformePendientes& i)
        : d_(d), p_(p), mm_(mm), i_(i) {}

    // Returns the page count. Rows start under the header bar at 44 mm and break to a new page
    // when the next one would pass 198 mm, which gives 15 rows a page (44 to 184). The total then
    // needs room for three rows: itself and the reconciliation below it.
    int Dibujar() {
        encabezado();
        double y = kInicio + kFila;
        for (int n = 0; n < i_.filas.size(); ++n) {
            if (y + kFila > kAlto - 12) y = nuevaPagina();
            fila(i_.filas[n], y, n % 2 == 1, false);
            y += kFila;
        }
        if (y + kFila * 3 > kAlto - 12) y = nuevaPagina();
        // This is a copy, so the report's own total keeps its description.
        FilaPendientes total = i_.total;
        total.descripcion = QStringLiteral("Total");
        fila(total, y, false, true);
        conciliacion(y + kFila + 4);
        return paginas_;
    }

private:
    // Converts a rectangle in millimetres to device units; at 300 dpi mm_ is about 11.81.
    QRectF r(double x, double y, double w, double h) const { return {x * mm_, y * mm_, w * mm_, h * mm_}; }

    // The counter rises before the header is drawn, so the new page shows its own number.
    double nuevaPagina() {
        d_.newPage();
        ++paginas_;
        encabezado();
        return kInicio + kFila;
    }

    void encabezado() {
        p_.setPen(kTinta);
        p_.setFont(Fuente(15, true));
        p_.drawText(r(kMargen, 10, kAncho, 9), Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("Vales pendientes al %1").arg(Fecha(i_.fecha)));
        p_.setPen(kGris);
        p_.setFont(Fuente(9));
        p_.drawText(r(kMargen, 19, kAncho, 6), Qt::AlignLeft | Qt::AlignVCenter,
                    (i_.cuenta.isEmpty() ? QStringLiteral("Todas las cuentas")
                                         : QStringLiteral("Cuenta ") + i_.cuenta) +
                        QStringLiteral(" — cantidad de vales y su valor — página %1").arg(paginas_));
        p_.fillRect(r(kMargen, kInicio, kAncho, kFila), kTinta);
        p_.setPen(Qt::white);
        p_.setFont(Fuente(8, true));
        p_.drawText(r(kMargen + 1, kInicio, kCuenta, kFila), Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("Cuenta"));
        p_.drawText(r(kMargen + kCuenta, kInicio, kDescripcion, kFila), Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("Descripción"));
        double x = kMargen + kCuenta + kDescripcion;
        for (const Grupo& g : kGrupos) {
            p_.drawText(r(x, kInicio, kGrupo - 1, kFila),
                        Qt::AlignRight | Qt::AlignVCenter | Qt::TextWordWrap, QString::fromUtf8(g.titulo));
            x += kGrupo;
        }
    }

    // Each group's cell is split into two half-rows: the count sits at the bottom of the upper
    // half and the value at the top of the lower half. The total row is bold and has a 0.4 mm rule
    // above it.
    void fila(const FilaPendientes& f, double y, bool sombra, bool total) {
        if (sombra) p_.fillRect(r(kMargen, y, kAncho, kFila), kFondo);
        if (total) {
            p_.setPen(QPen(kTinta, 0.4 * mm_));
            p_.drawLine(QPointF(kMargen * mm_, y * mm_), QPointF((kMargen + kAncho) * mm_, y * mm_));
        }
        p_.setPen(Qt::black);
        p_.setFont(Fuente(8, total));
        p_.drawText(r(kMargen + 1, y, kCuenta - 1, kFila), Qt::AlignLeft | Qt::AlignVCenter, f.cuenta);
        p_.drawText(r(kMargen + kCuenta, y, kDescripcion - 1, kFila),
                    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, f.descripcion);
        double x = kMargen + kCuenta + kDescripcion;
        for (const Grupo& g : kGrupos) {
            const ValesYValor& v = f.*(g.campo);
            p_.drawText(r(x, y, kGrupo - 1, kFila / 2), Qt::AlignRight | Qt::AlignBottom,
                        QString::number(v.cantidad));
            p_.drawText(r(x, y + kFila / 2, kGrupo - 1, kFila / 2), Qt::AlignRight | Qt::AlignTop,
                        Reportes::Importe(v.valor));
            x += kGrupo;
        }
    }

    // Without a ledger account, only the outstanding value is printed, with the missing-setting
    // note. Otherwise the balance, the outstanding value and their difference are printed. A small
    // footnote follows 14 mm below the heading.
    void conciliacion(double y) {
        const ConciliacionPendientes& k = i_.conciliacion;
        p_.setPen(kTinta);
        p_.setFont(Fuente(10, true));
        p_.drawText(r(kMargen, y, kAncho, 7), Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("Conciliación"));
        p_.setPen(Qt::black);
        p_.setFont(Fuente(9));
        const QString texto =
            k.cuentaContable.isEmpty()
                ? QStringLiteral(
                      "Falta el ajuste BONOSCuentaAAcreditar: no hay cuenta contable con qué conciliar "
                      "el valor pendiente de %1.")
                      .arg(Reportes::Importe(k.pendiente))
                : QStringLiteral("Saldo contable de la cuenta %1 al %2: %3.   Valor pendiente: %4.   "
                                 "Diferencia: %5.")
                      .arg(k.cuentaContable, Fecha(i_.fecha), Reportes::Importe(k.saldoContable),
                           Reportes::Importe(k.pendiente), Reportes::Importe(k.diferencia()));
        p_.drawText(r(kMargen, y + 7, kAncho, 7), Qt::AlignLeft | Qt::AlignVCenter, texto);
        p_.setPen(kGris);
        p_.setFont(Fuente(7));
        p_.drawText(r(kMargen, y + 14, kAncho, 10), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                    QStringLiteral("Las anulaciones no llevan fecha: un vale anulado figura como anulado a "
                                   "cualquier fecha del informe. Vencen en 30 días: los que vencen desde la "
                                   "fecha del informe hasta 30 días después."));
    }

    QPagedPaintDevice& d_;
    QPainter& p_;
    double mm_;
    const InformePendientes& i_;
    // Starts at 1 for the first page, which the device opens without newPage.
    int paginas_ = 1;
};

} // namespace

namespace Pendientes {

int DibujarReporte(QPagedPaintDevice& dispositivo, const InformePendientes& informe) {
    QPainter p;
    // Failing to start or finish the painter raises ErrorVB; the page count is returned only when
    // both succeed.
    if (!p.begin(&dispositivo))
        throw ErrorVB(NumerosError::E_FAIL,
                      QStringLiteral("No se pudo iniciar la impresión de los vales pendientes."),
                      QStringLiteral("Pendientes"));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // One scale, taken from the horizontal resolution, serves both axes.
    const int paginas = DibujoPendientes(dispositivo, p, dispositivo.logicalDpiX() / 25.4, informe).Dibujar();
    if (!p.end())
        throw ErrorVB(NumerosError::E_FAIL,
                      QStringLiteral("No se pudo completar la impresión de los vales pendientes."),
                      QStringLiteral("Pendientes"));
    return paginas;
}

int EscribirPdf(const QString& archivo, const InformePendientes& informe) {
    // written beside the file and moved into place only when whole
    QSaveFile destino(archivo);
    if (!destino.open(QIODevice::WriteOnly))
        throw ErrorVB(NumerosError::ArchivoNoEncontrado,
                      QStringLiteral("No se pudo escribir el archivo ") + archivo,
                      QStringLiteral("Pendientes"));
    int paginas = 0;
    {
        // The writer lives in this block, so it is destroyed before the file is committed.
        QPdfWriter pdf(&destino);
        pdf.setCreator(QStringLiteral("Chequeras"));
        pdf.setTitle(QStringLiteral("Vales pendientes"));
        // Zero margins: the drawing places everything itself from its own 10 mm margin.
        pdf.setResolution(300);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
        paginas = DibujarReporte(pdf, informe);
    }
    // A failed commit leaves the target file untouched and raises the same error as a failed open.
    if (!destino.commit())
        throw ErrorVB(NumerosError::ArchivoNoEncontrado,
                      QStringLiteral("No se pudo escribir el archivo ") + archivo,
                      QStringLiteral("Pendientes"));
    return paginas;
}

} // namespace Pendientes
