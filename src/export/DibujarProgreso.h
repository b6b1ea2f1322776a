#pragma once

#include <QImage>
#include <QString>

// A picture box its owner shows: the drawing goes into its image (kept at the box's
// size), Refrescar shows it.
class CajaImagen {
public:
    virtual ~CajaImagen() = default;
    virtual QImage& Imagen() = 0;
    virtual void Refrescar() = 0;
};

// A percentage bar with a text on a picture: the bar covers `porcentaje` (0..100) of the
// width in `color` (the suite's colour value, 255 = red); the text, followed by the
// percentage, is centred and shows inverted where the bar covers it.
void DibujarProgreso(QImage& imagen, double porcentaje, quint32 color, const QString& texto);
void DibujarProgreso(CajaImagen& caja, double porcentaje, quint32 color, const QString& texto);
// The text drawn: the text, a blank, the rounded percentage ("" for 0) and "%".
QString TextoProgreso(double porcentaje, const QString& texto);
