#include "DibujoReportes.h"
#include "EstiloReportes.h"
#include "SimboloEan13.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>

using namespace EstiloReportes;
using Reportes::Importe;

namespace {

// A4 holds two columns of five vouchers of 95 x 55 mm, cut along the dashed lines.
constexpr int kColumnas = 2, kFilas = 5, kPorPagina = kColumnas * kFilas;
constexpr double kAncho = 95, kAlto = 55, kIzquierda = 10, kArriba = 11;

// The fonts and their measures, made once per report: a 10,000-voucher report draws them all.
struct Fuentes {
    QFont empresa = Fuente(8.5, true), marca = Fuente(6), etiqueta = Fuente(5.5), numero = Fuente(11, true),
          valor = Fuente(16, true), dato = Fuente(8.5), datoNegrita = Fuente(8.5, true),
          letraChica = Fuente(5.5), digitos = Fuente(8);
};

class DibujoVale {
public:
    DibujoVale(QPainter& p, double mm, const QString& empresa)
        : p_(p), mm_(mm), empresa_(empresa.isEmpty() ? QStringLiteral("VALE PREPAGO") : empresa),
          mEmpresa_(f_.empresa, p.device()), mDato_(f_.dato, p.device()) {}

    void Dibujar(const ValeReporte& v, double x, double y) {
        const QRectF tarjeta = r(x + 2, y + 2, kAncho - 4, kAlto - 4);
        QPainterPath contorno;
        contorno.addRoundedRect(tarjeta, 2.5 * mm_, 2.5 * mm_);
        p_.save();
        p_.setClipPath(contorno);
        p_.fillRect(r(x + 2, y + 2, kAncho - 4, 9), kTinta);
        p_.restore();
        p_.setPen(QPen(kTinta, 0.3 * mm_));
        p_.setBrush(Qt::NoBrush);
        p_.drawPath(contorno);

        // heading: the company and the kind of paper
        p_.setPen(Qt::white);
        p_.setFont(f_.empresa);
        p_.drawText(r(x + 5, y + 2, 60, 9), Qt::AlignVCenter | Qt::AlignLeft,
                    mEmpresa_.elidedText(empresa_, Qt::ElideRight, 60 * mm_));
        p_.setFont(f_.marca);
        p_.drawText(r(x + 60, y + 2, kAncho - 65, 9), Qt::AlignVCenter | Qt::AlignRight,
                    QStringLiteral("VALE PREPAGO"));

        // voucher number and value
        etiqueta(x + 5, y + 13, QStringLiteral("VALE N°"));
        p_.setPen(kTinta);
        p_.setFont(f_.numero);
        p_.drawText(r(x + 5, y + 15.5, 45, 6), Qt::AlignLeft | Qt::AlignVCenter, Numero8(v.Numero));
        etiqueta(x + 45, y + 13, QStringLiteral("VALOR"), kAncho - 50, Qt::AlignRight);
        p_.setPen(kTinta);
        p_.setFont(f_.valor);
        p_.drawText(r(x + 40, y + 15, kAncho - 45, 8), Qt::AlignRight | Qt::AlignVCenter,
                    Importe(v.Unitario));

        // checkbook and expiry
        etiqueta(x + 5, y + 24, QStringLiteral("CHEQUERA"));
        etiqueta(x + 35, y + 24, QStringLiteral("VENCE"));
        p_.setPen(Qt::black);
        p_.setFont(f_.dato);
        p_.drawText(r(x + 5, y + 25.5, 28, 4.5), Qt::AlignLeft | Qt::AlignVCenter, Numero8(v.Chequera));
        p_.setFont(f_.datoNegrita);
        p_.drawText(r(x + 35, y + 25.5, 30, 4.5), Qt::AlignLeft | Qt::AlignVCenter, Fecha(v.Vencimiento));

        // the customer
        etiqueta(x + 5, y + 32, QStringLiteral("CLIENTE"));
        p_.setPen(Qt::black);
        p_.setFont(f_.dato);
        const QString cliente =
            v.Descripcion.isEmpty() ? v.Cuenta : v.Cuenta + QStringLiteral(" - ") + v.Descripcion;
        p_.drawText(r(x + 5, y + 33.5, kAncho - 10, 4.5), Qt::AlignLeft | Qt::AlignVCenter,
                    mDato_.elidedText(cliente, Qt::ElideRight, (kAncho - 10) * mm_));

        // the bar code with its digits, and the small print beside it
        simbolo_.Codificar(v.Ean13);
        simbolo_.Dibujar(p_, r(x + 3.5, y + 39, 44, 13), f_.digitos);
        p_.setPen(kGris);
        p_.setFont(f_.letraChica);
        p_.drawText(r(x + 50, y + 39, kAncho - 55, 12), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                    QStringLiteral("Válido hasta el %1.\nVale al portador, no canjeable por dinero.")
                        .arg(Fecha(v.Vencimiento)));
        if (v.Anulado) Sello(p_, tarjeta, QStringLiteral("ANULADO"), 20);
    }

    // The dashed lines along which the sheet is cut.
    void Cortes() {
        p_.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 0.15 * mm_, Qt::DashLine));
        for (int c = 0; c <= kColumnas; ++c)
            p_.drawLine(QPointF((kIzquierda + c * kAncho) * mm_, (kArriba - 4) * mm_),
                        QPointF((kIzquierda + c * kAncho) * mm_, (kArriba + kFilas * kAlto + 4) * mm_));
        for (int f = 0; f <= kFilas; ++f)
            p_.drawLine(QPointF((kIzquierda - 4) * mm_, (kArriba + f * kAlto) * mm_),
                        QPointF((kIzquierda + kColumnas * kAncho + 4) * mm_, (kArriba + f * kAlto) * mm_));
    }

    void Pie(int pagina, int paginas) {
        p_.setPen(kGris);
        p_.setFont(f_.letraChica);
        p_.drawText(r(kIzquierda, 289, kColumnas * kAncho, 4), Qt::AlignRight | Qt::AlignVCenter,
                    QStringLiteral("Página %1 de %2").arg(pagina).arg(paginas));
    }

private:
    QRectF r(double x, double y, double w, double h) const { return {x * mm_, y * mm_, w * mm_, h * mm_}; }
    void etiqueta(double x, double y, const QString& t, double ancho = 40, Qt::Alignment a = Qt::AlignLeft) {
        p_.setPen(kGris);
        p_.setFont(f_.etiqueta);
        p_.drawText(r(x, y - 1.5, ancho, 3), a | Qt::AlignVCenter, t);
    }

    QPainter& p_;
    double mm_;
    QString empresa_;
    Fuentes f_;
    QFontMetricsF mEmpresa_, mDato_;
    SimboloEan13 simbolo_;
};

} // namespace

namespace Reportes {

int DibujarVales(QPagedPaintDevice& d, QPainter& p, double mm, const DatosReporte& datos) {
    if (datos.Vales.isEmpty()) {
        PaginaVacia(p, mm, QStringLiteral("No hay vales para la selección indicada."));
        return 1;
    }
    DibujoVale dibujo(p, mm, datos.Empresa);
    const int paginas = static_cast<int>((datos.Vales.size() + kPorPagina - 1) / kPorPagina);
    for (int k = 0; k < datos.Vales.size(); ++k) {
        const int enPagina = k % kPorPagina;
        if (enPagina == 0) {
            if (k > 0) d.newPage();
            dibujo.Cortes();
            dibujo.Pie(k / kPorPagina + 1, paginas);
        }
        dibujo.Dibujar(datos.Vales[k], kIzquierda + (enPagina % kColumnas) * kAncho,
                       kArriba + (enPagina / kColumnas) * kAlto);
    }
    return paginas;
}

} // namespace Reportes
