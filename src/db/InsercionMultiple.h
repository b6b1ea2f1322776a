#pragma once

#include "LexicoSql.h"
#include "SentenciaLista.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <unordered_map>

// The values of one statement as the server receives them: UTF-8 texts, each ending in a NUL,
// one after another in one buffer.
struct ValoresEnviados {
    QByteArray datos;
    QVector<qsizetype> inicios;
    void Agregar(QStringView texto);
    // Pointers to each value (valid while `datos` is not changed).
    QVector<const char*> Punteros() const;
};

// Consecutive single-row INSERTs of a batch into one table with one column list, joined into one
// multi-row INSERT (VALUES (...), (...), ...) whose values are bound in order: a save sends
// thousands of rows of one shape, and the server parses, plans and runs one statement per run of
// rows instead of one per row. Statements of another kind or another head end a run, so the
// batch's order is kept.
class InsercionMultiple {
public:
    // Rows per statement: a few hundred keep the statement's parse cheap; more rows per statement
    // made the server slower, not faster.
    static constexpr int kFilas = 200;
    // Bound values per statement (the server takes at most 65,535).
    static constexpr int kValores = 32767;
    // Characters of bound values per statement, so a run of long texts is split sooner.
    static constexpr qsizetype kCaracteres = qsizetype(1) << 20;

    explicit InsercionMultiple(const QVector<SentenciaLista>& sentencias);

    // "chq_pN", the name a shape's template gives its N-th value: N - 1, or -1 for any other token.
    static int MarcaDe(const TokenSql& t);

    // One past the last statement of the run that starts at `desde`: desde + 1 when the statement
    // goes alone (not an INSERT shape, or no other row of its head follows).
    int Fin(int desde);
    // The run [desde, hasta) as one statement, its values as $1, $2, ... in order.
    QByteArray Texto(int desde, int hasta, ValoresEnviados& valores);

private:
    // A translated INSERT template taken apart by the lexer: the head up to VALUES, and the row
    // between markers (trozos has one more piece than marcas), in UTF-8.
    struct Forma {
        bool valida = false;
        QByteArray cabeza;
        QVector<QByteArray> trozos;
        QVector<int> marcas; // the value each marker names, from 0
    };
    const Forma& forma(const SentenciaLista& x);
    static Forma analizar(const QString& plantilla);

    const QVector<SentenciaLista>& s_;
    std::unordered_map<QString, Forma> formas_; // by translated template (nodes stay where they are)
    // the last template looked up: the rows of one shape share its text
    const QChar* ultimaPlantilla_ = nullptr;
    const Forma* ultima_ = nullptr;
};
