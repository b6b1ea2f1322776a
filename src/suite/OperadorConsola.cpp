#include "OperadorConsola.h"

#include <QTextStream>
#include <cstdio>
#include <unistd.h>

namespace {
Operador* gOperador = nullptr;

QString sinRetornos(QString t) {
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t;
}
} // namespace

Operador& OperadorActual() {
    static OperadorConsola consola;
    return gOperador ? *gOperador : consola;
}

void FijarOperador(Operador* operador) {
    gOperador = operador;
}

int OperadorConsola::Mensaje(const QString& texto, int estilo, const QString& titulo) {
    QTextStream err(stderr);
    if (!titulo.trimmed().isEmpty()) err << titulo.trimmed() << ": ";
    err << sinRetornos(texto).trimmed() << Qt::endl;
    const int botones = Msg::botones(estilo);
    if (botones == Msg::OkOnly) return Msg::Ok;
    if (botones == Msg::YesNo || botones == Msg::YesNoCancel) {
        if (preguntarEnTerminal && isatty(STDIN_FILENO)) {
            err << "(s/n) " << Qt::flush;
            QTextStream in(stdin);
            const QString r = in.readLine().trimmed().toLower();
            return r.startsWith(u's') || r.startsWith(u'y') ? Msg::Yes : Msg::No;
        }
        return respuestaSiNo;
    }
    if (botones == Msg::AbortRetryIgnore) return respuestaError;
    if (botones == Msg::OkCancel) return respuestaSiNo == Msg::Yes ? Msg::Ok : Msg::Cancel;
    return Msg::Cancel;
}

std::optional<QString> OperadorConsola::PedirTexto(const QString&, const QString&, const QString&) {
    return std::nullopt;
}

std::optional<QString> OperadorConsola::ElegirArchivo(const QString&, const QString&, bool, const QString&) {
    return std::nullopt;
}

bool OperadorConsola::PedirParametrosConexion(ParametrosConexion&) {
    return false;
}
