#pragma once

#include "Recordset.h"

#include <QString>
#include <QVariant>

// Whether the table has a row whose key field holds the value, or one that meets
// the condition when one is given (then the value is not used). `Tipo` is the
// value's variant type: 8 text (compared with the field trimmed), 7 date, 3
// number; any other writes a number as it is and anything else as text.
// With `Registro` the row stays open there for the caller. A failure is shown
// with Abort, Retry and Ignore; Abort returns what was found so far.
bool ExisteRegistro(const QString& Tabla, const QVariant& Valor, const QString& Campo,
                    Recordset* Registro = nullptr, int Tipo = 0, const QString& Condicion = QString(),
                    bool SoloLectura = true);

// The statement ExisteRegistro sends, before the synonyms.
QString SentenciaExisteRegistro(const QString& Tabla, const QVariant& Valor, const QString& Campo, int Tipo,
                                const QString& Condicion);
