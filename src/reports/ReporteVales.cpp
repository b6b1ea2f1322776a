#include "DibujoReportes.h"
#include "EstiloReportes.h"
#include "SimboloEan13.h"
#include "TextoPagina.h"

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
// Their slots on the page's text, looked up once.
struct Caras {
    int empresa, marca, etiqueta, numero, valor, dato, datoNegrita, letraChica;
};

class DibujoVale {
public:
    DibujoVale(QPainter& p, double mm, const QString& empresa)
        : p_(p), mm_(mm), empresa_(empresa.isEmpty() ? QStringLiteral("VALE PREPAGO") : empresa),
          texto_(p.device()) {
        // the card and its heading band, once, in the card's own coordinates
        contorno_.addRoundedRect(r(2, 2, kAncho - 4, kAlto - 4), 2.5 * mm_, 2.5 * mm_);
        QPainterPath banda;
        banda.addRect(r(2, 2, kAncho - 4, 9));
        cabecera_ = contorno_.intersected(banda);
        c_ = {texto_.Cara(f_.empresa),     texto_.Cara(f_.marca),     texto_.Cara(f_.etiqueta),
              texto_.Cara(f_.numero),      texto_.Cara(f_.valor),     texto_.Cara(f_.dato),
              texto_.Cara(f_.datoNegrita), texto_.Cara(f_.letraChica)};
        empresa_ = texto_.Metricas(c_.empresa).elidedText(empresa_, Qt::ElideRight, 60 * mm_);
    }

    // Plain lines placed by hand: a 10,000-voucher report cannot afford a text layout per line.
    // The bar code is drawn at once; the card and its lines wait on the page (see Terminar).
    void Dibujar(const ValeReporte& v, double x, double y) {
        x_ = x;
        y_ = y;
        bandas_.addPath(cabecera_.translated(x * mm_, y * mm_));
        contornos_.addPath(contorno_.translated(x * mm_, y * mm_));

        // heading: the company and the kind of paper
        linea(5, 6.5, c_.empresa, Qt::white, empresa_);
        linea(kAncho - 5, 6.5, c_.marca, Qt::white, QStringLiteral("VALE PREPAGO"), true);

        // voucher number and value
        linea(5, 13, c_.etiqueta, kGris, QStringLiteral("VALE N°"));
        linea(kAncho - 5, 13, c_.etiqueta, kGris, QStringLiteral("VALOR"), true);
        if (v.Chequera != chequera_ || !hayChequera_) deLaChequera(v);
        linea(5, 18.5, c_.numero, kTinta, Numero8(v.Numero));
        linea(kAncho - 5, 19, c_.valor, kTinta, importe_, true);

        // checkbook and expiry
        linea(5, 24, c_.etiqueta, kGris, QStringLiteral("CHEQUERA"));
        linea(35, 24, c_.etiqueta, kGris, QStringLiteral("VENCE"));
        linea(5, 27.75, c_.dato, Qt::black, numeroChequera_);
        linea(35, 27.75, c_.datoNegrita, Qt::black, vence_);

        // the customer
        linea(5, 32, c_.etiqueta, kGris, QStringLiteral("CLIENTE"));
        linea(5, 35.75, c_.dato, Qt::black, clienteCorto_);

        // the bar code with its digits, and the small print beside it
        simbolo_.Codificar(v.Ean13);
        simbolo_.Dibujar(p_, r(x_ + 3.5, y_ + 39, 44, 13), f_.digitos, texto_);
        linea(50, 43, c_.letraChica, kGris, validoHasta_);
        linea(50, 45.5, c_.letraChica, kGris, QStringLiteral("Vale al portador, no canjeable"));
        linea(50, 48, c_.letraChica, kGris, QStringLiteral("por dinero."));
    }

    // The page's cards (all their bands in one fill, all their outlines in one stroke), then
    // their text over them; called before each new page and at the end.
    void Terminar() {
        p_.fillPath(bandas_, kTinta);
        p_.setPen(QPen(kTinta, 0.3 * mm_));
        p_.setBrush(Qt::NoBrush);
        p_.drawPath(contornos_);
        bandas_.clear();
        contornos_.clear();
        texto_.Dibujar(p_);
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
        x_ = y_ = 0;
        linea(kIzquierda + kColumnas * kAncho, 292, c_.letraChica, kGris,
              QStringLiteral("Página %1 de %2").arg(pagina).arg(paginas), true);
    }

private:
    // What every voucher of a checkbook shows alike, written once per checkbook.
    void deLaChequera(const ValeReporte& v) {
        chequera_ = v.Chequera;
        hayChequera_ = true;
        numeroChequera_ = Numero8(v.Chequera);
        importe_ = Importe(v.Unitario);
        vence_ = Fecha(v.Vencimiento);
        validoHasta_ = QStringLiteral("Válido hasta el %1.").arg(vence_);
        const QString cliente =
            v.Descripcion.isEmpty() ? v.Cuenta : v.Cuenta + QStringLiteral(" - ") + v.Descripcion;
        clienteCorto_ = texto_.Metricas(c_.dato).elidedText(cliente, Qt::ElideRight, (kAncho - 10) * mm_);
    }

    QRectF r(double x, double y, double w, double h) const { return {x * mm_, y * mm_, w * mm_, h * mm_}; }
    // One line centred vertically on y (mm from the card's corner), starting at x or, to the
    // right, ending there.
    void linea(double x, double y, int cara, const QColor& color, const QString& t, bool derecha = false) {
        const QFontMetricsF& m = texto_.Metricas(cara);
        double px = (x_ + x) * mm_;
        if (derecha) px -= texto_.Ancho(cara, t);
        texto_.Agregar(cara, color, QPointF(px, (y_ + y) * mm_ + (m.ascent() - m.descent()) / 2), t);
    }

    QPainter& p_;
    double mm_;
    QString empresa_;
    Fuentes f_;
    Caras c_{};
    TextoPagina texto_;
    double x_ = 0, y_ = 0; // the card being drawn, in mm
    QPainterPath contorno_, cabecera_;
    QPainterPath bandas_, contornos_; // the page's cards so far
    qint64 chequera_ = 0;
    bool hayChequera_ = false;
    QString numeroChequera_, importe_, vence_, validoHasta_, clienteCorto_;
    SimboloEan13 simbolo_;
};

} // namespace

namespace Reportes {

int DibujarVales(QPagedPaintDevice& d, QPainter& p, double mm, const DatosReporte& datos) {
    if (datos.Vales.Cantidad <= 0) {
        PaginaVacia(p, mm, QStringLiteral("No hay vales para la selección indicada."));
        return 1;
    }
    DibujoVale dibujo(p, mm, datos.Empresa);
    const int paginas = static_cast<int>((datos.Vales.Cantidad + kPorPagina - 1) / kPorPagina);
    // a chunk of vouchers at a time, each page finished before the next starts: what is held
    // is one chunk and one page, whatever the checkbook's size
    CursorVales cursor(datos.Vales);
    qint64 k = 0;
    for (QVector<ValeReporte> tanda = cursor.Siguientes(); !tanda.isEmpty(); tanda = cursor.Siguientes()) {
        for (const ValeReporte& v : tanda) {
            const int enPagina = static_cast<int>(k % kPorPagina);
            if (enPagina == 0) {
                if (k > 0) {
                    dibujo.Terminar();
                    d.newPage();
                }
                dibujo.Cortes();
                dibujo.Pie(static_cast<int>(k / kPorPagina) + 1, paginas);
            }
            // the voucher's place on the page: whole columns and rows
            const int columna = enPagina % kColumnas, fila = enPagina / kColumnas;
            dibujo.Dibujar(v, kIzquierda + columna * kAncho, kArriba + fila * kAlto);
            ++k;
        }
    }
    dibujo.Terminar();
    return paginas;
}

} // namespace Reportes
