#pragma once

#include "FormaInsercion.h"

#include <QString>
#include <QVector>

// One statement of a batch, ready for the engine: either its whole translated
// text, or a translated INSERT shape with the row's values to bind.
struct SentenciaLista {
    int pieza = 0;
    QString sql; // for a shape, its translated template (values named chq_pN)
    bool forma = false;
    QString clave;
    QVector<ValorParametro> valores;
    // the statement as text, for the engines and paths that send text
    QString Texto() const { return forma ? FormaInsercion::ConLiterales(sql, valores) : sql; }
};
