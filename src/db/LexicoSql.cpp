#include "LexicoSql.h"

#include "ErrorVB.h"

namespace {

bool inicioNombre(QChar c) {
    return c.isLetter() || c == u'_' || c == u'@' || c == u'#' || c == u'$';
}
bool parteNombre(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'$';
}

[[noreturn]] void sinCerrar(const QString& que, qsizetype pos) {
    throw ErrorVB(NumerosError::ErrorSintaxis,
                  QStringLiteral("%1 sin cerrar en la posición %2").arg(que).arg(pos + 1),
                  QStringLiteral("LexicoSql"));
}

} // namespace

QString TokenSql::valor() const {
    // the text between the delimiters, with doubled closing delimiters made single
    auto interior = [&](qsizetype abre, QStringView doble, QStringView simple) {
        QString v = texto.mid(abre, texto.size() - abre - 1).toString();
        return v.contains(doble) ? v.replace(doble.toString(), simple.toString()) : v;
    };
    switch (tipo) {
    case Tipo::Texto:
        return interior(unicode ? 2 : 1, u"''", u"'");
    case Tipo::Corchetes:
        return interior(1, u"]]", u"]");
    case Tipo::Comillas:
        return interior(1, u"\"\"", u"\"");
    default:
        return texto.toString();
    }
}

namespace LexicoSql {

QVector<TokenSql> Analizar(const QString& s) {
    QVector<TokenSql> r;
    r.reserve(s.size() / 2 + 4);
    const qsizetype n = s.size();
    qsizetype i = 0;
    auto agregar = [&](TokenSql::Tipo t, qsizetype desde, qsizetype hasta, bool uni = false) {
        // blanks are the most frequent token and nobody reads their text
        if (t == TokenSql::Tipo::Espacio) {
            bool salto = false;
            for (qsizetype k = desde; k < hasta && !salto; ++k)
                salto = s[k] == u'\n' || s[k] == u'\r';
            r.push_back(TokenSql{t, QStringView(), desde, false, salto, hasta - desde});
            return;
        }
        r.push_back(TokenSql{t, QStringView(s).mid(desde, hasta - desde), desde, uni, false, hasta - desde});
    };
    // a quoted run closed by `cierre`, where a doubled `cierre` is part of the text
    auto citado = [&](qsizetype desde, QChar cierre, const QString& que) {
        qsizetype j = desde;
        for (;;) {
            if (j >= n) sinCerrar(que, desde);
            if (s[j] == cierre) {
                if (j + 1 < n && s[j + 1] == cierre) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
    };
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            qsizetype j = i + 1;
            while (j < n && s[j].isSpace())
                ++j;
            agregar(TokenSql::Tipo::Espacio, i, j);
            i = j;
        } else if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            qsizetype j = i + 2;
            while (j < n && s[j] != u'\n' && s[j] != u'\r')
                ++j;
            agregar(TokenSql::Tipo::Comentario, i, j);
            i = j;
        } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            const qsizetype f = s.indexOf(QStringLiteral("*/"), i + 2);
            if (f < 0) sinCerrar(QStringLiteral("Comentario"), i);
            agregar(TokenSql::Tipo::Comentario, i, f + 2);
            i = f + 2;
        } else if (c == u'\'') {
            const qsizetype j = citado(i + 1, u'\'', QStringLiteral("Literal de texto"));
            agregar(TokenSql::Tipo::Texto, i, j);
            i = j;
        } else if ((c == u'N' || c == u'n') && i + 1 < n && s[i + 1] == u'\'') {
            const qsizetype j = citado(i + 2, u'\'', QStringLiteral("Literal de texto"));
            agregar(TokenSql::Tipo::Texto, i, j, true);
            i = j;
        } else if (c == u'[') {
            const qsizetype j = citado(i + 1, u']', QStringLiteral("Nombre entre corchetes"));
            agregar(TokenSql::Tipo::Corchetes, i, j);
            i = j;
        } else if (c == u'"') {
            const qsizetype j = citado(i + 1, u'"', QStringLiteral("Nombre entre comillas"));
            agregar(TokenSql::Tipo::Comillas, i, j);
            i = j;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit())) {
            qsizetype j = i;
            while (j < n && s[j].isDigit())
                ++j;
            if (j < n && s[j] == u'.') {
                ++j;
                while (j < n && s[j].isDigit())
                    ++j;
            }
            if (j < n && (s[j] == u'e' || s[j] == u'E')) {
                qsizetype k = j + 1;
                if (k < n && (s[k] == u'+' || s[k] == u'-')) ++k;
                if (k < n && s[k].isDigit()) {
                    while (k < n && s[k].isDigit())
                        ++k;
                    j = k;
                }
            }
            agregar(TokenSql::Tipo::Numero, i, j);
            i = j;
        } else if (inicioNombre(c)) {
            qsizetype j = i + 1;
            while (j < n && parteNombre(s[j]))
                ++j;
            agregar(TokenSql::Tipo::Nombre, i, j);
            i = j;
        } else {
            static const QStringList dobles = {QStringLiteral("<>"), QStringLiteral("!="),
                                               QStringLiteral(">="), QStringLiteral("<="),
                                               QStringLiteral("!<"), QStringLiteral("!>")};
            qsizetype largo = 1;
            for (const QString& d : dobles)
                if (QStringView(s).mid(i, 2) == d) largo = 2;
            agregar(TokenSql::Tipo::Simbolo, i, i + largo);
            i += largo;
        }
    }
    return r;
}

} // namespace LexicoSql
