/*
 * Shared helpers for the fuzz targets. Raw bytes become text, or a list of NUL-separated pieces.
 * Files go into one temporary folder per process. Any broken expectation ends in an abort.
 * ComprobarTraduccion re-lexes a translator's output to check that literals and names keep their
 * bounds.
 */
#include "ApoyoFuzz.h"

#include "ErrorVB.h"
#include "LexicoSql.h"
#include "TraductorLexico.h"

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
    // QByteArray::split keeps empty pieces, so input without NUL gives one piece and a trailing
    // NUL adds an empty one.
    for (const QByteArray& p : b.split('\0'))
        r << QString::fromUtf8(p);
    return r;
}

QString Carpeta() {
    // Static, so every call returns the same folder, which is deleted when the process exits.
    static QTemporaryDir dir;
    if (!dir.isValid()) Falla("no temporary folder");
    return dir.path() + u'/';
}

QString Escribir(const QString& nombre, const uint8_t* datos, size_t largo) {
    QString ruta = Carpeta() + nombre;
    QFile f(ruta);
    // A failed open or a short write aborts rather than fuzzing a truncated file.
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

void ComprobarTraduccion(const TraductorLexico& traductor, const QString& sentencia) {
    QString traducida;
    try {
        traducida = traductor.Traducir(sentencia);
    } catch (const ErrorVB&) {
        // A refusal by ErrorVB is accepted; only accepted statements are checked further.
        return;
    }
    QVector<TokenSql> tokens;
    try {
        tokens = LexicoSql::Analizar(traducida);
    } catch (const ErrorVB&) {
        // The lexer throwing on the output means translation left a literal or quoted name
        // unclosed.
        ApoyoFuzz::Falla("translation leaves a literal open", sentencia + QStringLiteral(" -> ") + traducida);
    }
    // a word touching a literal is read by the engine as its prefix (E'...' ends elsewhere)
    // and a name starting with "$" opens a dollar-quoted literal (PostgreSQL) or a parameter (SQLite)
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        // For example, a Nombre token "E" directly before a Texto token.
        if (i > 0 && tokens[i].tipo == TokenSql::Tipo::Texto && tokens[i - 1].tipo == TokenSql::Tipo::Nombre)
            ApoyoFuzz::Falla("word touching a literal", sentencia + QStringLiteral(" -> ") + traducida);
        if (tokens[i].tipo == TokenSql::Tipo::Nombre && tokens[i].texto.startsWith(u'$'))
            ApoyoFuzz::Falla("name starting with $", sentencia + QStringLiteral(" -> ") + traducida);
    }
    // Its result is discarded; the call only exercises it on a statement the translator accepted.
    traductor.ValorDeLiteral(sentencia);
}

} // namespace ApoyoFuzz
