#include "SimboloEan13.h"

#include "ErrorVB.h"

#include "TextoPagina.h"

#include <QPainter>
#include <zint.h>

SimboloEan13::SimboloEan13() : simbolo_(ZBarcode_Create()) {}

SimboloEan13::~SimboloEan13() {
    ZBarcode_Delete(simbolo_);
}

void SimboloEan13::Codificar(const QString& codigo) {
    ZBarcode_Clear(simbolo_);
    // the stored code carries its check digit: zint verifies it instead of adding one
    simbolo_->symbology = BARCODE_EANX_CHK;
    simbolo_->show_hrt = 1;
    simbolo_->height = 35; // a truncated symbol fits the voucher; readers need no more
    simbolo_->output_options = BARCODE_QUIET_ZONES;
    const QByteArray datos = codigo.trimmed().toLatin1();
    const int r = ZBarcode_Encode(simbolo_, reinterpret_cast<const unsigned char*>(datos.constData()),
                                  static_cast<int>(datos.size()));
    if (r >= ZINT_ERROR || datos.size() != 13 || ZBarcode_Buffer_Vector(simbolo_, 0) >= ZINT_ERROR)
        throw ErrorVB(NumerosError::TipoIncompatible,
                      QStringLiteral("El código EAN-13 \"%1\" no es válido: %2")
                          .arg(codigo, datos.size() != 13 ? QStringLiteral("debe tener 13 dígitos")
                                                          : QString::fromLatin1(simbolo_->errtxt)),
                      QStringLiteral("GeneradorReportes"));
    const zint_vector* v = simbolo_->vector;
    ancho_ = v->width;
    alto_ = v->height;
    barras_.clear();
    for (const zint_vector_rect* r = v->rectangles; r; r = r->next)
        barras_.push_back(QRectF(r->x, r->y, r->width, r->height));
    textos_.clear();
    for (const zint_vector_string* s = v->strings; s; s = s->next)
        textos_.push_back({QPointF(s->x, s->y), s->halign, s->fsize,
                           QString::fromLatin1(reinterpret_cast<const char*>(s->text), s->length)});
}

void SimboloEan13::ubicar(const QRectF& destino, QPointF& origen, double& escala) const {
    escala = std::min(destino.width() / ancho_, destino.height() / alto_);
    origen = QPointF(destino.x() + (destino.width() - ancho_ * escala) / 2,
                     destino.y() + (destino.height() - alto_ * escala) / 2);
}

void SimboloEan13::dibujarBarras(QPainter& p, QPointF origen, double escala) const {
    // plain rectangles in zint's whole modules under one scale: the PDF gets one short
    // rectangle per bar instead of an outline in page units
    const QTransform previa = p.transform();
    p.setTransform(QTransform(escala, 0, 0, escala, origen.x(), origen.y()), true);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRects(barras_.constData(), static_cast<int>(barras_.size()));
    p.setTransform(previa);
}

void SimboloEan13::medirDigitos(QPainter& p, const QFont& fuente, const Texto& t, double escala) const {
    // zint's size is the digit's cell; the face's em is a little larger than its digits
    const int alto = std::max(1, qRound(t.tamano * escala * 0.9));
    if (alto != tamano_ || fuente.family() != fuente_.family()) {
        // the same size on every symbol of a report: measured once
        fuente_ = fuente;
        fuente_.setPixelSize(alto);
        tamano_ = alto;
        avanceDigito_ = QFontMetricsF(fuente_, p.device()).horizontalAdvance(u'0');
    }
}

double SimboloEan13::izquierda(const Texto& t, QPointF origen, double escala) const {
    // the digits are tabular, so a run of them is as wide as its count
    const double w = avanceDigito_ * static_cast<double>(t.digitos.size());
    double x = origen.x() + t.base.x() * escala;
    if (t.alineacion == 0)
        x -= w / 2;
    else if (t.alineacion == 2)
        x -= w;
    return x;
}

void SimboloEan13::Dibujar(QPainter& p, const QRectF& destino, const QFont& fuente) const {
    if (ancho_ <= 0 || alto_ <= 0) return;
    QPointF origen;
    double escala = 1;
    ubicar(destino, origen, escala);
    p.save();
    dibujarBarras(p, origen, escala);
    p.restore();
    // the digits in device units: a font scaled with the painter would be hinted at the wrong size
    p.save();
    p.setPen(Qt::black);
    for (const Texto& t : textos_) {
        medirDigitos(p, fuente, t, escala);
        p.setFont(fuente_);
        p.drawText(QPointF(izquierda(t, origen, escala), origen.y() + t.base.y() * escala), t.digitos);
    }
    p.restore();
}

void SimboloEan13::Dibujar(QPainter& p, const QRectF& destino, const QFont& fuente,
                           TextoPagina& texto) const {
    if (ancho_ <= 0 || alto_ <= 0) return;
    QPointF origen;
    double escala = 1;
    ubicar(destino, origen, escala);
    dibujarBarras(p, origen, escala);
    for (const Texto& t : textos_) {
        medirDigitos(p, fuente, t, escala);
        texto.Agregar(texto.Cara(fuente_), Qt::black,
                      QPointF(izquierda(t, origen, escala), origen.y() + t.base.y() * escala), t.digitos);
    }
}
