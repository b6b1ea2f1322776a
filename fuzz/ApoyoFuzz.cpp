#include "ApoyoFuzz.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace ApoyoFuzz {

QString Texto(const uint8_t* datos, size_t largo) {
    return QString::fromUtf8(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));
}

QList<QString> Piezas(const uint8_t* datos, size_t largo) {
    QList<QString> r;
    const QByteArray b =
        QByteArray::fromRawData(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));
    for (const QByteArray& p : b.split('\0'))
        r << QString::fromUtf8(p);
    return r;
}

QString Carpeta() {
    static QTemporaryDir dir;
    if (!dir.isValid()) Falla("no temporary folder");
    return dir.path() + u'/';
}

QString Escribir(const QString& nombre, const uint8_t* datos, size_t largo) {
    const QString ruta = Carpeta() + nombre;
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(reinterpret_cast<const char*>(datos), static_cast<qint64>(largo)) !=
            static_cast<qint64>(largo))
        Falla("cannot write", ruta);
    return ruta;
}

void Falla(const char* que, const QString& detalle) {
    std::fprintf(stderr, "fuzz: %s %s\n", que, detalle.toUtf8().constData());
    std::abort();
}

} // namespace ApoyoFuzz
