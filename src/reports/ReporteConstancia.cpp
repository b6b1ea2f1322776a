/*
 * Draws the checkbook delivery receipts, one A4 page per checkbook, in millimetres scaled by the
 * caller's device units per millimetre. DibujarConstancias picks the page: a single
 * empty-selection page when there are no checkbooks, otherwise one receipt each. DibujoConstancia
 * holds the painter, that scale and the report data, and every page is built in the same order:
 * letterhead, title, paragraph, table, legal note, signatures, the cancelled stamp if any, footer.
 */
#include "DibujoReportes.h"
#include "EstiloReportes.h"

#include <QPagedPaintDevice>
#include <QPainter>

using namespace EstiloReportes;
using Reportes::Importe;

namespace {

// kMargen + kAncho ends at 190 mm, so with the 210 mm band drawn by membrete the content leaves 20
// mm on each side.
constexpr double kMargen = 20, kAncho = 170;

class DibujoConstancia {
public:
    DibujoConstancia(QPainter& p, double mm, const DatosReporte& d) : p_(p), mm_(mm), d_(d) {}

    void Dibujar(const ChequeraReporte& h) {
        membrete();
        p_.setPen(kTinta);
        p_.setFont(Fuente(16, true));
        p_.drawText(r(kMargen, 52, kAncho, 10), Qt::AlignCenter,
                    QStringLiteral("CONSTANCIA DE ENTREGA DE CHEQUERA"));
        p_.setPen(kGris);
        p_.setFont(Fuente(10));
        p_.drawText(r(kMargen, 61, kAncho, 6), Qt::AlignCenter,
                    QStringLiteral("Chequera N° ") + Numero8(h.Numero));

        // Both ends count: vouchers 1 to 50 give 50.
        const qint64 cantidad = h.Hasta - h.Desde + 1;
        // A checkbook without a description names its customer by account alone, here and in the
        // table's first row.
        const QString cliente = h.Descripcion.isEmpty() ? h.Cuenta : h.Descripcion;
        const QString quien = d_.Empresa.isEmpty() ? QStringLiteral("la empresa") : d_.Empresa;
        p_.setPen(Qt::black);
        p_.setFont(Fuente(11));
        p_.drawText(
            r(kMargen, 74, kAncho, 32), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
            QStringLiteral("Por la presente %1 deja constancia de que entrega a %2 (cuenta %3) la chequera "
                           "N° %4, compuesta por %5 vales prepagos numerados del %6 al %7, de %8 cada uno, "
                           "por un total de %9.")
                .arg(quien, cliente, h.Cuenta, Numero8(h.Numero), QString::number(cantidad), Numero8(h.Desde),
                     Numero8(h.Hasta), Importe(h.Unitario), Importe(h.Total)));

        const QList<QPair<QString, QString>> filas = {
            {QStringLiteral("Cliente"),
             h.Descripcion.isEmpty() ? h.Cuenta : h.Cuenta + QStringLiteral(" - ") + h.Descripcion},
            {QStringLiteral("Chequera N°"), Numero8(h.Numero)},
            {QStringLiteral("Vales"), QStringLiteral("del %1 al %2").arg(Numero8(h.Desde), Numero8(h.Hasta))},
            {QStringLiteral("Cantidad de vales"), QString::number(cantidad)},
            {QStringLiteral("Valor unitario"), Importe(h.Unitario)},
            {QStringLiteral("Total"), Importe(h.Total)},
            {QStringLiteral("Fecha de carga"), Fecha(h.Carga)},
            {QStringLiteral("Vencimiento"), Fecha(h.Vencimiento)},
        };
        // The table starts just below the paragraph box (74 + 32 = 106 mm would overlap, so the
        // paragraph must stay short). Eight rows of 9 mm end at 174 mm, where the closing line and
        // then the legal note at 180 mm go.
        double y = 102;
        p_.setPen(QPen(kTinta, 0.4 * mm_));
        p_.drawLine(QPointF(kMargen * mm_, y * mm_), QPointF((kMargen + kAncho) * mm_, y * mm_));
        for (int i = 0; i < filas.size(); ++i, y += 9) {
            // Every other row is shaded, starting with the first.
            if (i % 2 == 0) p_.fillRect(r(kMargen, y, kAncho, 9), kFondo);
            p_.setPen(kGris);
            p_.setFont(Fuente(10));
            p_.drawText(r(kMargen + 4, y, 55, 9), Qt::AlignLeft | Qt::AlignVCenter, filas[i].first);
            p_.setPen(Qt::black);
            // Row 5 is Total, the only one in bold, so reordering the rows moves the bold.
            p_.setFont(Fuente(10, i == 5));
            p_.drawText(r(kMargen + 60, y, kAncho - 64, 9), Qt::AlignLeft | Qt::AlignVCenter,
                        filas[i].second);
        }
        p_.setPen(QPen(kTinta, 0.4 * mm_));
        p_.drawLine(QPointF(kMargen * mm_, y * mm_), QPointF((kMargen + kAncho) * mm_, y * mm_));

        p_.setPen(Qt::black);
        p_.setFont(Fuente(9));
        p_.drawText(
            r(kMargen, y + 6, kAncho, 14), Qt::AlignLeft | Qt::TextWordWrap,
            QStringLiteral("El cliente declara recibir la chequera de conformidad. Los vales son válidos "
                           "hasta la fecha de vencimiento indicada y no son canjeables por dinero."));

        firma(kMargen + 5, 238, QStringLiteral("Firma del cliente"));
        firma(kMargen + kAncho - 70, 238, QStringLiteral("Aclaración y documento"));
        // (170 − 65) / 2 = 52.5, so this 65 mm line runs from 72.5 to 137.5 mm, centred under the
        // two above.
        firma(kMargen + (kAncho - 65) / 2, 262, QStringLiteral("Por ") + quien);
        // The stamp is drawn after the table and text, so it lies over them.
        if (h.Anulado) Sello(p_, r(kMargen, 100, kAncho, 90), QStringLiteral("CHEQUERA ANULADA"), 36);
        pie();
    }

    void Vacia() {
        membrete();
        PaginaVacia(p_, mm_, QStringLiteral("No hay chequeras impresas para la selección indicada."));
        pie();
    }

private:
    // Converts a rectangle in millimetres to device units. With mm_ = 23.6, r(20, 52, 170, 10)
    // starts at 472 and is 4012 units wide.
    QRectF r(double x, double y, double w, double h) const { return {x * mm_, y * mm_, w * mm_, h * mm_}; }

    // The company's letterhead: name, address and town as handed over.
    void membrete() {
        p_.fillRect(r(0, 0, 210, 6), kTinta);
        p_.setPen(kTinta);
        // a long name is set smaller rather than cut
        QFont nombre = Fuente(20, true);
        // Starts at 20 pt and steps down 1 pt while the name is wider than 170 mm. It stops at 10
        // pt even if the name still overflows.
        while (nombre.pointSizeF() > 10 &&
               QFontMetricsF(nombre, p_.device()).horizontalAdvance(d_.Empresa) > kAncho * mm_)
            nombre.setPointSizeF(nombre.pointSizeF() - 1);
        p_.setFont(nombre);
        p_.drawText(r(kMargen, 14, kAncho, 11), Qt::AlignLeft | Qt::AlignVCenter, d_.Empresa);
        p_.setPen(kGris);
        p_.setFont(Fuente(10));
        p_.drawText(r(kMargen, 26, kAncho, 5), Qt::AlignLeft | Qt::AlignVCenter, d_.Direccion);
        p_.drawText(r(kMargen, 31, kAncho, 5), Qt::AlignLeft | Qt::AlignVCenter, d_.Localidad);
        p_.setPen(QPen(kTinta, 0.6 * mm_));
        p_.drawLine(QPointF(kMargen * mm_, 40 * mm_), QPointF((kMargen + kAncho) * mm_, 40 * mm_));
        p_.setPen(kGris);
        p_.setFont(Fuente(8));
        p_.drawText(r(kMargen, 41.5, kAncho, 4), Qt::AlignRight | Qt::AlignVCenter,
                    QStringLiteral("Emitida el ") + Fecha(d_.Emision));
    }

    void firma(double x, double y, const QString& leyenda) {
        p_.setPen(QPen(Qt::black, 0.25 * mm_));
        p_.drawLine(QPointF(x * mm_, y * mm_), QPointF((x + 65) * mm_, y * mm_));
        p_.setPen(kGris);
        p_.setFont(Fuente(8));
        p_.drawText(r(x, y + 1, 65, 5), Qt::AlignHCenter | Qt::AlignTop, leyenda);
    }

    void pie() {
        p_.setPen(kGris);
        p_.setFont(Fuente(7));
        p_.drawText(r(kMargen, 284, kAncho, 5), Qt::AlignCenter,
                    QStringLiteral("Conserve esta constancia junto con la documentación de su cuenta."));
    }

    QPainter& p_;
    double mm_;
    const DatosReporte& d_;
};

} // namespace

namespace Reportes {

// Only the pages after the first are opened here, since the device already holds one. The return
// value is the page count: 1 for the empty page, otherwise the number of checkbooks.
int DibujarConstancias(QPagedPaintDevice& d, QPainter& p, double mm, const DatosReporte& datos) {
    DibujoConstancia dibujo(p, mm, datos);
    if (datos.Chequeras.isEmpty()) {
        dibujo.Vacia();
        return 1;
    }
    for (int k = 0; k < datos.Chequeras.size(); ++k) {
        if (k > 0) d.newPage();
        dibujo.Dibujar(datos.Chequeras[k]);
    }
    return static_cast<int>(datos.Chequeras.size());
}

} // namespace Reportes
