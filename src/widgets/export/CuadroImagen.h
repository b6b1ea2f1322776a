#pragma once

#include "DibujarProgreso.h"

#include <QWidget>

// A picture box: shows the drawing its owner (or DibujarProgreso) puts in its image,
// which keeps the box's size.
class CuadroImagen : public QWidget, public CajaImagen {
    Q_OBJECT

public:
    explicit CuadroImagen(QWidget* padre = nullptr);
    QImage& Imagen() override;
    void Refrescar() override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QImage imagen_;
};
