#pragma once

#include "LexicoSql.h"

#include <QString>
#include <QVector>
#include <optional>

// A value of an INSERT statement, bound instead of parsed again for every row.
struct ValorParametro {
    enum class Tipo { Texto, Entero, Real };
    Tipo tipo = Tipo::Texto;
    QString texto; // as written (with its sign for numbers)
    qint64 entero = 0;
    double real = 0;
};

// "INSERT INTO t (a, b) VALUES ('x', 12)" seen as its shape and its values: the
// saves send thousands of these in a row, all of one shape, so the shape is
// translated and prepared once and each row only binds its values. Only plain
// literals (texts, numbers, NULL) in one VALUES list qualify.
struct FormaInsercion {
    QString cabeza; // INSERT INTO ... VALUES, as written
    QString clave;  // the shape: the head and the kind of each value ("?" a value, "N" NULL)
    QVector<ValorParametro> valores;

    static std::optional<FormaInsercion> De(const QString& lote, const QVector<TokenSql>& t, int desde,
                                            int hasta);
    // The statement with each value written as the name chq_pN (built only for a shape not seen yet).
    QString Plantilla() const;
    // The translated template with the values as the engine's placeholders ("?" or "$N").
    static QString ConMarcadores(const QString& traducida, bool numeradas);
    // The translated template with the values written back as literals.
    static QString ConLiterales(const QString& traducida, const QVector<ValorParametro>& valores);
};
