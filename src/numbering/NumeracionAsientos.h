#pragma once

#include <QString>

// Entry numbers count the accounting entries of an operating month, a fiscal
// period and a register type; the register type of a document type is the code
// of the sub-journal configured for it.

// The sub-journal of the document type, or four blanks when it has none or
// the sub-journal does not exist.
QString ObtieneTipoRegCont(const QString& TC);

// The next entry number for the month, period and register type (blank: the
// entries without register type), moved past the cost-centre entries when they
// already use it. Abandoned on a failure, it returns the number reached so far.
qint32 ValidaTCRegistraciones(int Mes, int Periodo, const QString& TipoReg = QString());
