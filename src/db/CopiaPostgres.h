#pragma once

#include <QByteArray>
#include <QVector>
#include <optional>

struct SentenciaLista;

// Rows of one INSERT shape as PostgreSQL's COPY takes them: the server writes the rows of a COPY
// in about half the time it takes for the same rows as multi-row INSERTs, and a checkbook's save
// is thousands of rows of one shape. Only a shape that names its columns and whose every value is
// bound or NULL qualifies.
namespace CopiaPostgres {

struct Forma {
    QByteArray copia;     // "COPY table (columns) FROM STDIN"
    QVector<int> valores; // per column, the row's value it takes, or -1 for NULL
};

// The COPY of the statements, or nothing when they are not all rows of one such shape.
std::optional<Forma> De(const QVector<SentenciaLista>& s);
// The rows in COPY's text format: values separated by tabs, NULL as \N, a line each.
QByteArray Datos(const QVector<SentenciaLista>& s, const Forma& f);

} // namespace CopiaPostgres
