#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <QVector>

class QPainter;
class TextoPagina;
struct zint_symbol;

// An EAN-13 symbol as zint lays it out (vector output): its bars and the human-readable
// digits, in zint's units. One object encodes many codes in turn.
class SimboloEan13 {
public:
    struct Texto {
        QPointF base;       // baseline point, as zint aligns it
        int alineacion = 0; // 0 centre, 1 left, 2 right
        double tamano = 0;  // font size in zint's units
        QString digitos;
    };

    SimboloEan13();
    ~SimboloEan13();
    SimboloEan13(const SimboloEan13&) = delete;
    SimboloEan13& operator=(const SimboloEan13&) = delete;

    // Lays out the code (13 digits, the last its check digit); raises ErrorVB when zint refuses it.
    void Codificar(const QString& codigo);

    double Ancho() const { return ancho_; }
    double Alto() const { return alto_; }
    const QVector<QRectF>& Barras() const { return barras_; }
    const QVector<Texto>& Textos() const { return textos_; }

    // Draws the last code into the rectangle (kept in proportion, centred), digits included.
    void Dibujar(QPainter& p, const QRectF& destino, const QFont& fuente) const;
    // The same, with the digits left on the page's text to be drawn with the rest of it (the
    // rectangle in device units, the painter without a transform).
    void Dibujar(QPainter& p, const QRectF& destino, const QFont& fuente, TextoPagina& texto) const;

private:
    zint_symbol* simbolo_ = nullptr;
    double ancho_ = 0, alto_ = 0;
    QVector<QRectF> barras_;
    QVector<Texto> textos_;
    // the digits' face at the size last drawn, and the advance of one digit
    mutable QFont fuente_;
    mutable int tamano_ = -1;
    mutable double avanceDigito_ = 0;

    // Where the symbol goes in the rectangle: its corner and zint's unit in device units.
    void ubicar(const QRectF& destino, QPointF& origen, double& escala) const;
    void dibujarBarras(QPainter& p, QPointF origen, double escala) const;
    // The digits' face for the scale (measured once per size) and a text's left end.
    void medirDigitos(QPainter& p, const QFont& fuente, const Texto& t, double escala) const;
    double izquierda(const Texto& t, QPointF origen, double escala) const;
};
