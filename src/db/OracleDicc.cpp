#include "OracleDicc.h"

#include "ErrorVB.h"
#include "FechaLiteral.h"
#include "UtilGeneral.h"

#include <QVector>

namespace {

constexpr auto SinCaso = Qt::CaseInsensitive;

[[noreturn]] void comillaSinCerrar(qsizetype pos) {
    throw ErrorVB(NumerosError::ErrorSintaxis,
                  QStringLiteral("Comilla sin cerrar en la posición %1 de la sentencia").arg(pos + 1),
                  QStringLiteral("ORACLE_Dicc"));
}

// The position of the quote that closes the literal opened at `inicio`, or -1.
// Two quotes in a row inside a literal stand for one quote of its text, so a
// value quoted with its quotes doubled is read as one literal.
qsizetype cierreLiteral(const QString& s, qsizetype inicio) {
    qsizetype i = inicio + 1;
    for (;;) {
        const qsizetype q = s.indexOf(u'\'', i);
        if (q < 0) return -1;
        if (q + 1 < s.size() && s[q + 1] == u'\'') {
            i = q + 2;
            continue;
        }
        return q;
    }
}

// For each character, whether it belongs to a quoted literal (its quotes
// included). A literal left open runs to the end of the statement.
QVector<bool> enLiteral(const QString& s) {
    QVector<bool> dentro(s.size(), false);
    qsizetype i = 0;
    while ((i = s.indexOf(u'\'', i)) >= 0) {
        qsizetype c = cierreLiteral(s, i);
        if (c < 0) c = s.size() - 1;
        for (qsizetype k = i; k <= c; ++k)
            dentro[k] = true;
        i = c + 1;
    }
    return dentro;
}

// The first occurrence of `patron` (case ignored) that does not start inside a literal.
qsizetype buscarFuera(const QString& s, const QVector<bool>& dentro, const QString& patron) {
    qsizetype i = s.indexOf(patron, 0, SinCaso);
    while (i >= 0 && dentro[i])
        i = s.indexOf(patron, i + 1, SinCaso);
    return i;
}

// SELECT TOP n ... becomes a ROWNUM condition placed in front of the GROUP BY or
// ORDER BY tail. The keywords are only looked for outside literals, so a value
// that contains "top" or "order by" is never cut.
QString limiteDeFilas(const QString& s) {
    const QVector<bool> dentro = enLiteral(s);
    if (buscarFuera(s, dentro, QStringLiteral("top ")) < 0) return s;
    const qsizetype pos = buscarFuera(s, dentro, QStringLiteral("top"));
    const QString cabeza = s.left(pos);
    qsizetype desde = pos + 3;
    while (desde < s.size() && s[desde].isSpace())
        ++desde;
    qsizetype hasta = desde;
    while (hasta < s.size() && !s[hasta].isSpace())
        ++hasta;
    const QString numero = s.mid(desde, hasta - desde);
    QString resto = s.mid(hasta);

    QString agrupar, ordenar;
    if (const qsizetype g = buscarFuera(s, dentro, QStringLiteral(" GROUP BY ")); g >= 0)
        agrupar = s.mid(g);
    else if (const qsizetype o = buscarFuera(s, dentro, QStringLiteral("ORDER BY ")); o >= 0)
        ordenar = s.mid(o);
    const QString cola = agrupar + ordenar;
    if (!cola.isEmpty()) resto.replace(cola, QStringLiteral(" "), SinCaso);

    const QString limite =
        (buscarFuera(s, dentro, QStringLiteral(" WHERE ")) >= 0 ? QStringLiteral(" AND ROWNUM <= ")
                                                                : QStringLiteral(" WHERE ROWNUM <= ")) +
        numero;
    return cabeza + u' ' + resto + u' ' + limite + u' ' + agrupar + u' ' + ordenar;
}

// Every quoted literal that reads as a date becomes TO_DATE('dd/mm/yyyy','DD/MM/YYYY');
// a date that was already wrapped is unwrapped again.
QString fechas(QString s) {
    qsizetype i = 0;
    while ((i = s.indexOf(u'\'', i)) >= 0) {
        const qsizetype c = cierreLiteral(s, i);
        if (c < 0) comillaSinCerrar(i);
        if (const auto f = FechaDeLiteral(s.mid(i + 1, c - i - 1))) {
            const QString nuevo = QStringLiteral("TO_DATE('") +
                                  f->date().toString(QStringLiteral("dd/MM/yyyy")) +
                                  QStringLiteral("','DD/MM/YYYY')");
            s.replace(i, c - i + 1, nuevo);
            i += nuevo.size();
        } else {
            i = c + 1;
        }
    }
    while (s.contains(QStringLiteral("TO_DATE(TO_DATE("), SinCaso)) {
        s.replace(QStringLiteral("TO_DATE(TO_DATE("), QStringLiteral("TO_DATE("), SinCaso);
        s.replace(QStringLiteral("'DD/MM/YYYY'),'DD/MM/YYYY')"), QStringLiteral("'DD/MM/YYYY')"), SinCaso);
    }
    return s;
}

// Whether position `pos` lies inside a quoted literal (its quotes included).
bool dentroDeLiteral(const QString& s, qsizetype pos) {
    qsizetype i = 0;
    while ((i = s.indexOf(u'\'', i)) >= 0 && i <= pos) {
        const qsizetype c = cierreLiteral(s, i);
        if (c < 0 || pos <= c) return true;
        i = c + 1;
    }
    return false;
}

// From the first WHERE on, a comparison with the empty text is a test for null.
// Only a real empty literal counts: a text that begins with a (doubled) quote
// is a value, not an empty text.
QString vaciosANulos(QString s) {
    const qsizetype w = s.indexOf(QStringLiteral("WHERE "), 0, SinCaso);
    if (w < 0) return s;
    static const QString nulo = QStringLiteral(" IS NULL ");
    for (const QString& patron : {QStringLiteral("= ''"), QStringLiteral("=''")}) {
        qsizetype i = w;
        while ((i = s.indexOf(patron, i)) >= 0) {
            const qsizetype comilla = i + patron.size() - 2;
            const bool vacio = (comilla + 2 >= s.size() || s[comilla + 2] != u'\'') && !dentroDeLiteral(s, i);
            if (vacio) {
                s.replace(i, patron.size(), nulo);
                i += nulo.size();
            } else {
                ++i;
            }
        }
    }
    return s;
}

// The style argument 103 of a former CONVERT(NVARCHAR, x, 103): a 103 whose
// nearest opening parenthesis belongs to TO_CHAR( becomes the date mask. A 103
// inside a quoted value is data and stays.
QString estilo103(QString s) {
    static const QString mascara = QStringLiteral("'DD/MM/YYYY'");
    qsizetype i = 0;
    while ((i = s.indexOf(QStringLiteral("103"), i)) >= 0) {
        const qsizetype parentesis = i > 0 ? s.lastIndexOf(u'(', i - 1) : -1;
        if (parentesis >= 7 && s.mid(parentesis - 7, 8).compare(QStringLiteral("TO_CHAR("), SinCaso) == 0 &&
            !dentroDeLiteral(s, i)) {
            s.replace(i, 3, mascara);
            i += mascara.size();
        } else {
            i += 3;
        }
    }
    return s;
}

} // namespace

QString OracleDicc(const QString& sentencia) {
    if (UtilGeneral::ContarPalabras(sentencia) < 2)
        return sentencia.compare(QStringLiteral("LEN"), SinCaso) == 0 ? QStringLiteral("LENGTH") : sentencia;

    QString s = limiteDeFilas(sentencia);

    for (const QString& len : {QStringLiteral(" LEN("), QStringLiteral(" LEN ("), QStringLiteral(" LEN  ("),
                               QStringLiteral(" LEN   ("), QStringLiteral(" LEN    (")})
        s.replace(len, QStringLiteral(" LENGTH("), SinCaso);

    s.replace(u'[', u'"');
    s.replace(u']', u'"');

    s = fechas(s);

    s.replace(QStringLiteral("Charindex"), QStringLiteral("InStr"), SinCaso);

    s.replace(QStringLiteral("CONVERT(NVARCHAR,"), QStringLiteral("TO_CHAR("), SinCaso);
    s.replace(QStringLiteral("CONVERT(INT,"), QStringLiteral("TO_NUMBER("), SinCaso);

    s = vaciosANulos(s);

    s = estilo103(s);

    s.replace(QStringLiteral("SUBSTRING("), QStringLiteral("SUBSTR("), SinCaso);
    s.replace(QStringLiteral("ISNULL("), QStringLiteral("NVL("), SinCaso);
    return s;
}
