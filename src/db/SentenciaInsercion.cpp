/*
 * Builds the text of a one-row INSERT. Each call appends a column name and its literal to two
 * parallel lists, so the order of calls is the order of the columns. Numbers and texts get their
 * literal from DB_Dll::SQLValue, marked "@" for a number and "'" for a text.
 */
#include "SentenciaInsercion.h"

#include "DB_Dll.h"

#include <utility>

QString LiteralNumero(const QString& valor) {
    return DB_Dll::SQLValue(valor, QStringLiteral("@")).toString();
}

QString LiteralTexto(const QString& valor) {
    return DB_Dll::SQLValue(valor, QStringLiteral("'")).toString();
}

SentenciaInsercion::SentenciaInsercion(QString tabla) : tabla_(std::move(tabla)) {}

SentenciaInsercion& SentenciaInsercion::numero(const QString& columna, const QString& valor) {
    return this->valor(columna, LiteralNumero(valor));
}

SentenciaInsercion& SentenciaInsercion::numero(const QString& columna, qint64 valor) {
    // a whole number is its own literal (an amount's reading would stop at fourteen digits)
    return this->valor(columna, QString::number(valor));
}

// The amount goes through its own text and then the "@" number reading.
SentenciaInsercion& SentenciaInsercion::numero(const QString& columna, const Moneda& valor) {
    return numero(columna, valor.texto());
}

SentenciaInsercion& SentenciaInsercion::cadena(const QString& columna, const QString& valor) {
    return this->valor(columna, LiteralTexto(valor));
}

// Duplicate columns are not checked; each call adds one more pair.
SentenciaInsercion& SentenciaInsercion::valor(const QString& columna, const QString& literal) {
    columnas_ << columna;
    valores_ << literal;
    return *this;
}

// With no values added this gives "INSERT INTO t () VALUES ()".
QString SentenciaInsercion::texto() const {
    return QStringLiteral("INSERT INTO ") + tabla_ + QStringLiteral(" (") + columnas_.join(u',') +
           QStringLiteral(") VALUES (") + valores_.join(u',') + u')';
}
