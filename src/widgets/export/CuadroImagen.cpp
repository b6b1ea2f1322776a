/*
 * Keeps a white RGB32 image the size of the widget. Others draw into it through Imagen, and
 * paintEvent copies it to the screen.
 */
#include "CuadroImagen.h"

#include <QPainter>

CuadroImagen::CuadroImagen(QWidget* padre) : QWidget(padre) {}

QImage& CuadroImagen::Imagen() {
    if (imagen_.size() != size()) {
        imagen_ = QImage(size(), QImage::Format_RGB32);
        imagen_.fill(Qt::white);
    }
    return imagen_;
}

void CuadroImagen::Refrescar() {
    repaint();
}

void CuadroImagen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, Imagen());
}
