#pragma once

#include "Moneda.h"

#include <QString>
#include <QStringList>

// The INSERT of one row, built column by column: each value is made its SQL literal here, the one
// place statements get their literals. Nothing is shared between two statements.
//   SentenciaInsercion(tabla).numero(columnaA, 1).cadena(columnaB, "x").texto()
//   gives "INSERT INTO tabla (columnaA,columnaB) VALUES (1,'x')"
class SentenciaInsercion {
public:
    explicit SentenciaInsercion(QString tabla);

    // A number, written as DB_Dll::SQLValue writes it (a decimal point, 0 for a text that is no number).
    SentenciaInsercion& numero(const QString& columna, const QString& valor);
    SentenciaInsercion& numero(const QString& columna, qint64 valor);
    SentenciaInsercion& numero(const QString& columna, const Moneda& valor);
    // A text between quotes, its own quotes doubled: it never changes the statement around it.
    SentenciaInsercion& cadena(const QString& columna, const QString& valor);
    // A value already written as SQL: a constant of the program ("0", "'   1'", "Null"), never
    // something typed.
    SentenciaInsercion& valor(const QString& columna, const QString& literal);

    // "INSERT INTO table (columns) VALUES (literals)".
    QString texto() const;

private:
    QString tabla_;
    QStringList columnas_, valores_;
};

// The literals the builder writes, for the conditions of an UPDATE or a SELECT.
QString LiteralNumero(const QString& valor);
QString LiteralTexto(const QString& valor);
