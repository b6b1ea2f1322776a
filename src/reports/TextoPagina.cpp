#include "TextoPagina.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

// Distinct texts kept per face: the fixed labels and one checkbook's customer stay, the
// voucher numbers come and go.
constexpr int kFormasGuardadas = 4096;

// The face exactly as the painter resolves it on the device (size in device pixels included).
QRawFont caraDelDispositivo(const QFont& fuente, QPaintDevice* dispositivo) {
    QTextLayout l(QStringLiteral("0"), fuente, dispositivo);
    l.beginLayout();
    l.createLine();
    l.endLayout();
    const QList<QGlyphRun> corridas = l.glyphRuns();
    return corridas.isEmpty() ? QRawFont::fromFont(fuente) : corridas.front().rawFont();
}

} // namespace

int TextoPagina::Cara(const QFont& fuente) {
    for (int i = 0; i < caras_.size(); ++i)
        if (caras_[i].fuente == fuente) return i;
    const QRawFont cruda = caraDelDispositivo(fuente, dispositivo_);
    caras_.push_back({fuente,
                      cruda,
                      QFontMetricsF(fuente, dispositivo_),
                      cruda.glyphIndexesForString(QStringLiteral(" ")).value(0),
                      {}});
    return static_cast<int>(caras_.size() - 1);
}

const TextoPagina::Forma& TextoPagina::forma(int cara, const QString& texto) {
    CaraTexto& c = caras_[cara];
    auto it = c.formas.constFind(texto);
    if (it != c.formas.constEnd()) return *it;
    // numbers change from voucher to voucher: laid out each time, never kept
    const bool numero = std::all_of(texto.begin(), texto.end(), [](QChar k) { return k.isDigit(); });
    if (!numero && c.formas.size() >= kFormasGuardadas) c.formas.clear();
    Forma f;
    f.glifos = c.cruda.glyphIndexesForString(texto);
    for (quint32 g : f.glifos)
        if (g == 0) f.completa = false;
    const QVector<QPointF> avances = c.cruda.advancesForGlyphIndexes(f.glifos, QRawFont::KernedAdvances);
    f.posiciones.reserve(avances.size());
    QPointF x;
    for (const QPointF& a : avances) {
        f.posiciones.push_back(x);
        x += a;
    }
    f.ancho = f.completa ? x.x() : c.metricas.horizontalAdvance(texto);
    if (numero) {
        numero_ = std::move(f);
        return numero_;
    }
    return *c.formas.insert(texto, f);
}

double TextoPagina::Ancho(int cara, const QString& texto) {
    return forma(cara, texto).ancho;
}

void TextoPagina::Agregar(int cara, const QColor& color, QPointF base, const QString& texto) {
    const Forma& f = forma(cara, texto);
    const QRgb rgb = color.rgba();
    if (!f.completa) {
        sueltas_.push_back({cara, rgb, base, texto});
        return;
    }
    Lote* lote = nullptr;
    for (Lote& l : lotes_)
        if (l.cara == cara && l.color == rgb) lote = &l;
    if (!lote) {
        lotes_.push_back({cara, rgb, {}, {}});
        lote = &lotes_.back();
    }
    // whole device units (a 600th of an inch): the PDF then writes each glyph's step short;
    // a space marks nothing, and readers take the gap it leaves for one
    for (qsizetype i = 0; i < f.glifos.size(); ++i) {
        if (f.glifos[i] == caras_[cara].espacio) continue;
        lote->glifos.push_back(f.glifos[i]);
        lote->posiciones.push_back(
            QPointF(std::round(base.x() + f.posiciones[i].x()), std::round(base.y() + f.posiciones[i].y())));
    }
}

void TextoPagina::Dibujar(QPainter& p) {
    for (const Lote& l : lotes_) {
        QGlyphRun corrida;
        corrida.setRawFont(caras_[l.cara].cruda);
        corrida.setGlyphIndexes(l.glifos);
        corrida.setPositions(l.posiciones);
        p.setPen(QColor::fromRgba(l.color));
        p.drawGlyphRun(QPointF(), corrida);
    }
    for (const Suelta& s : sueltas_) {
        p.setPen(QColor::fromRgba(s.color));
        p.setFont(caras_[s.cara].fuente);
        p.drawText(s.base, s.texto);
    }
    // the batches keep their room for the next page
    for (Lote& l : lotes_) {
        l.glifos.clear();
        l.posiciones.clear();
    }
    sueltas_.clear();
}
