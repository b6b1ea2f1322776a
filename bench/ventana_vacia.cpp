// The start-up baseline: a bare Qt main window, shown and painted once.
#include "MedicionArranque.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow ventana;
    ventana.resize(800, 600);
    AnunciarPrimeraPintura(ventana);
    ventana.show();
    return app.exec();
}
