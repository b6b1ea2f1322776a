#include "UtilGeneral.h"

#include <QFile>
#include <QStringDecoder>
#include <ini.h>

namespace {

// inih keeps section names to 50 bytes, lines to 200 and cuts a value at " ;"; the suite's
// files have longer workstation sections and values with ";" in them. So long section names
// and every value that could be cut are handed to inih as short aliases and looked up here.
struct Busqueda {
    QString seccion;
    QString clave;
    QString valor;
    bool hallado = false;
    QList<QByteArray> secciones; // the real names behind "[@sN]"
    QList<QByteArray> valores;   // the real values behind "@vN"
};

QString decodificar(const QByteArray& b) {
    // The suite writes its INI files in the workstation's 8-bit code page; accept UTF-8 too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(b);
    if (utf8.hasError()) s = QString::fromLatin1(b);
    return s;
}

QByteArray real(const char* texto, const QList<QByteArray>& alias, const char* prefijo) {
    QByteArray t(texto);
    if (t.startsWith(prefijo)) {
        bool ok = false;
        const int n = t.mid(2).toInt(&ok);
        if (ok && n >= 0 && n < alias.size()) return alias[n];
    }
    return t;
}

int alLeer(void* usuario, const char* seccion, const char* clave, const char* valor) {
    auto* b = static_cast<Busqueda*>(usuario);
    if (b->hallado) return 1;
    if (decodificar(real(seccion, b->secciones, "@s")).trimmed().compare(b->seccion, Qt::CaseInsensitive) ==
            0 &&
        decodificar(QByteArray(clave)).trimmed().compare(b->clave, Qt::CaseInsensitive) == 0) {
        b->valor = decodificar(real(valor, b->valores, "@v")).trimmed();
        b->hallado = true;
    }
    return 1;
}

// Each line trimmed on the left (an indented key is a key, not a continuation), long
// section names and values that inih would cut replaced by aliases.
QByteArray preparar(QByteArray contenido, Busqueda& b) {
    contenido.replace('\0', ' ');
    QList<QByteArray> lineas = contenido.split('\n');
    for (QByteArray& l : lineas) {
        qsizetype i = 0;
        while (i < l.size() && (l[i] == ' ' || l[i] == '\t'))
            ++i;
        l.remove(0, i);
        const QByteArray t = l.trimmed();
        if (t.startsWith('[') && t.endsWith(']')) {
            if (t.size() > 40) {
                b.secciones << t.mid(1, t.size() - 2);
                l = "[@s" + QByteArray::number(b.secciones.size() - 1) + "]";
            }
            continue;
        }
        if (t.startsWith(';') || t.startsWith('#')) continue;
        const qsizetype igual = l.indexOf('=');
        if (igual <= 0) continue;
        const QByteArray valor = l.mid(igual + 1);
        if (valor.contains(';') || valor.contains('#') || l.size() > 150) {
            b.valores << valor;
            l = l.left(igual + 1) + "@v" + QByteArray::number(b.valores.size() - 1);
        }
    }
    return lineas.join('\n');
}

} // namespace

namespace LectorIni {

QString LeerIni(const QString& archivo, const QString& seccion, const QString& clave,
                const QString& defecto) {
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) return defecto;
    Busqueda b{seccion.trimmed(), clave.trimmed(), {}, false, {}, {}};
    const QByteArray contenido = preparar(f.readAll(), b);
    ini_parse_string(contenido.constData(), alLeer, &b);
    return b.hallado ? b.valor : defecto;
}

} // namespace LectorIni
