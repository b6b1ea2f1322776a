#include "UtilGeneral.h"

#include <QFile>
#include <QStringDecoder>
#include <ini.h>

namespace {

struct Busqueda {
    QString seccion;
    QString clave;
    QString valor;
    bool hallado = false;
};

QString decodificar(const char* texto) {
    // The suite writes its INI files in the workstation's 8-bit code page; accept UTF-8 too.
    const QByteArray b(texto);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(b);
    if (utf8.hasError()) s = QString::fromLatin1(b);
    return s;
}

int alLeer(void* usuario, const char* seccion, const char* clave, const char* valor) {
    auto* b = static_cast<Busqueda*>(usuario);
    if (b->hallado) return 1;
    if (decodificar(seccion).trimmed().compare(b->seccion, Qt::CaseInsensitive) == 0 &&
        decodificar(clave).trimmed().compare(b->clave, Qt::CaseInsensitive) == 0) {
        b->valor = decodificar(valor).trimmed();
        b->hallado = true;
    }
    return 1;
}

} // namespace

namespace LectorIni {

QString LeerIni(const QString& archivo, const QString& seccion, const QString& clave,
                const QString& defecto) {
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) return defecto;
    QByteArray contenido = f.readAll();
    contenido.replace('\0', ' ');
    // an indented key is a key of its own here, not the continuation of the previous value
    QList<QByteArray> lineas = contenido.split('\n');
    for (QByteArray& l : lineas) {
        qsizetype i = 0;
        while (i < l.size() && (l[i] == ' ' || l[i] == '\t'))
            ++i;
        l.remove(0, i);
    }
    contenido = lineas.join('\n');
    Busqueda b{seccion.trimmed(), clave.trimmed(), {}, false};
    ini_parse_string(contenido.constData(), alLeer, &b);
    return b.hallado ? b.valor : defecto;
}

} // namespace LectorIni
