/*
 * Keeps the process-wide operator and implements the console operator, which prints each message
 * to standard error and answers from preset values. Yes/No questions read the terminal only when
 * asking is enabled and stdin is a terminal. Abort/Retry/Ignore returns the preset error answer
 * and may end the command; while an error report still owes its log line, that ending is deferred
 * to TrasInforme. Connection parameters are completed only with a password, which is cached per
 * upper-cased user.
 */
#include "OperadorConsola.h"

#include "InformeError.h"

#include <QTextStream>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {
Operador* gOperador = nullptr;

// Turns CRLF and lone CR into LF so that a message prints as ordinary lines on the terminal.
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

Msg::Respuesta OperadorConsola::Mensaje(const QString& texto, Msg::Estilo estilo, const QString& titulo) {
    QTextStream err(stderr);
    if (!titulo.trimmed().isEmpty()) err << titulo.trimmed() << ": ";
    err << sinRetornos(texto).trimmed() << Qt::endl;
    const Msg::Estilo botones = Msg::botones(estilo);
    if (botones == Msg::OkOnly) return Msg::Ok;
    if (botones == Msg::YesNo || botones == Msg::YesNoCancel) {
        if (preguntarEnTerminal && isatty(STDIN_FILENO)) {
            err << "(s/n) " << Qt::flush;
            QTextStream in(stdin);
            const QString r = in.readLine().trimmed().toLower();
            // Any answer starting with s or y counts as Yes; anything else, including an empty
            // line, is No.
            return r.startsWith(u's') || r.startsWith(u'y') ? Msg::Yes : Msg::No;
        }
        return respuestaSiNo;
    }
    if (botones == Msg::AbortRetryIgnore) {
        if (respuestaError == Msg::Abort && abandonar) {
            // a report writes its log line after the answer: the command ends right after it
            if (InformeError::EnCurso())
                abandonoPendiente_ = true;
            else
                abandonar();
        }
        return respuestaError;
    }
    // OkCancel reuses the Yes/No preset, Yes giving Ok; any other button set, such as RetryCancel,
    // gets Cancel.
    if (botones == Msg::OkCancel) return respuestaSiNo == Msg::Yes ? Msg::Ok : Msg::Cancel;
    return Msg::Cancel;
}

void OperadorConsola::TrasInforme() {
    // The flag is cleared before abandonar runs, so the deferred ending happens once and a second
    // call does nothing.
    if (!abandonoPendiente_) return;
    abandonoPendiente_ = false;
    if (abandonar) abandonar();
}

std::optional<QString> OperadorConsola::PedirTexto(const QString&, const QString&, const QString&) {
    return std::nullopt;
}

std::optional<QString> OperadorConsola::ElegirArchivo(const QString&, const QString&, bool, const QString&) {
    return std::nullopt;
}

bool OperadorConsola::PedirParametrosConexion(ParametrosConexion& parametros) {
    // only a missing password is asked for, on the terminal and without echo; everything
    // else comes from the options
    if (parametros.Servidor.trimmed().isEmpty() || parametros.Usuario.trimmed().isEmpty() ||
        !parametros.Password.isEmpty())
        return false;
    // The cache key is the trimmed, upper-cased user name, so the same user typed in a different
    // case finds the stored password.
    const QString usuario = parametros.Usuario.trimmed().toUpper();
    if (claveDe_.contains(usuario)) {
        parametros.Password = claveDe_.value(usuario);
        return true;
    }
    if (!isatty(STDIN_FILENO)) return false;
    QTextStream err(stderr);
    err << "Contraseña de " << parametros.Usuario.trimmed() << ": " << Qt::flush;
    termios antes{};
    // Echo is switched off only when the current terminal settings could be read, and it is
    // restored from that same copy after the line is read.
    const bool sinEco = tcgetattr(STDIN_FILENO, &antes) == 0;
    if (sinEco) {
        termios ahora = antes;
        ahora.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &ahora);
    }
    QTextStream in(stdin);
    const QString clave = in.readLine();
    if (sinEco) tcsetattr(STDIN_FILENO, TCSAFLUSH, &antes);
    err << Qt::endl;
    // An empty password counts as a cancel and is not cached.
    if (clave.isEmpty()) return false;
    // the start-up opens the connection again: the same answer, without asking twice
    claveDe_.insert(usuario, clave);
    parametros.Password = clave;
    return true;
}
