#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <QVector>

class QPaintDevice;
class QPainter;

// The text of one page, gathered by face and colour and drawn as one glyph run each. A sheet
// of ten vouchers holds some two hundred lines: drawn one by one, each would be shaped again
// and open a text object of its own in the PDF. Lines are laid out once per face and text.
class TextoPagina {
public:
    explicit TextoPagina(QPaintDevice* dispositivo) : dispositivo_(dispositivo) {}

    // The face's slot (registered on first use).
    int Cara(const QFont& fuente);
    const QFontMetricsF& Metricas(int cara) const { return caras_[cara].metricas; }
    // The line's width in device units, as it is drawn.
    double Ancho(int cara, const QString& texto);

    // Adds a line with its baseline starting at `base` (device units); drawn by Dibujar.
    void Agregar(int cara, const QColor& color, QPointF base, const QString& texto);

    // Draws what was added, with no transform on the painter, and empties the page.
    void Dibujar(QPainter& p);

private:
    struct Forma {
        QVector<quint32> glifos;
        QVector<QPointF> posiciones; // from the start of the baseline
        double ancho = 0;
        bool completa = true; // false when the face lacks a glyph: drawn as plain text
    };
    struct CaraTexto {
        QFont fuente;
        QRawFont cruda;
        QFontMetricsF metricas;
        quint32 espacio = 0; // the space's glyph, left out of the runs
        QHash<QString, Forma> formas;
    };
    struct Lote {
        int cara = 0;
        QRgb color = 0;
        QVector<quint32> glifos;
        QVector<QPointF> posiciones;
    };
    struct Suelta { // a line the face cannot draw alone, left to the painter's own fallback
        int cara = 0;
        QRgb color = 0;
        QPointF base;
        QString texto;
    };

    const Forma& forma(int cara, const QString& texto);

    QPaintDevice* dispositivo_;
    QVector<CaraTexto> caras_;
    QVector<Lote> lotes_;
    QVector<Suelta> sueltas_;
    Forma numero_; // the last number laid out
};
