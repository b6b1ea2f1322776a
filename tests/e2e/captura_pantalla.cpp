// Saves what the X display shows as a PNG: the end-to-end test keeps one per step.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Uso: captura_pantalla ARCHIVO.png\n");
        return 2;
    }
    QScreen* pantalla = QGuiApplication::primaryScreen();
    if (!pantalla || !pantalla->grabWindow(0).save(QString::fromLocal8Bit(argv[1]))) return 1;
    return 0;
}
