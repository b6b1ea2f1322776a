#pragma once

#include "TipoLiteral.h"

#include <QString>
#include <QStringList>
#include <QVector>

// One column of the statement being built: the column name, written into the
// statement as it stands, and its value already made an SQL literal (or the word
// "Null").
struct CampoValor {
    QString Campo;
    QString Valor;
};

// The pairs of the statement under construction, shared by the whole program.
// One statement is built at a time.
QVector<CampoValor>& gListaCampos();

// Adds a column to gListaCampos: `reiniciar` starts a new statement (the list
// becomes this one pair), otherwise the pair is appended. A value "NULL" in any
// case is stored as the word "Null", any other becomes the literal that
// DB_Dll::SQLValue makes of it with `tipo` (a text keeps its quotes, doubled).
// `valor` is left as the caller gave it.
void AgregaCampo(const QString& campo, QString& valor, TipoLiteral tipo, bool reiniciar);

// Builds the INSERT (or UPDATE, with `condicion`, which gets " WHERE " in front
// when it has no WHERE) of the pairs and appends it to the statement list, which
// always ends with an empty free slot: the statement goes into a new element and
// another empty slot follows it. Unless `conservarPares`, the pairs are reset to
// one empty pair. Raises ErrorVB when the list has no elements, or there are no
// pairs or more than 32767 of them.
void ArmaSentencia(QVector<CampoValor>& pares, QStringList& lista, const QString& tabla, bool esUpdate,
                   QString& condicion, bool conservarPares);

// A yes/no word as a Boolean. With `defecto` true only FALSE, FALSO, 0, NO and N
// are false; with `defecto` false only TRUE, VERDADERO, 1, SI and S are true.
// Case is ignored; blanks are not.
bool ValorLogico(const QString& palabra, bool defecto);

// The date and time patterns of the error table, numbering and the access log,
// written for QDate/QTime/QDateTime::toString: day, month, two-digit year,
// 24-hour hours and minutes. In the suite's own notation they read
// "dd/mm/yy hh:mm", "dd/mm/yy" and "hh:mm".
QString FormatoFechaHora(); // "dd/MM/yy HH:mm"
QString FormatoFecha();     // "dd/MM/yy"
QString FormatoHora();      // "HH:mm"

// Whether the file can be opened for reading; double quotes around or inside the
// path are ignored. A folder, or a file that cannot be read, counts as missing.
bool ExisteArchivo(const QString& ruta);

// For an Oracle main connection, "SELECT TOP n * rest" becomes
// "SELECT * rest WHERE ROWNUM <= n" (blanks kept) and the word LEN becomes
// LENGTH; any other connection gets the text unchanged. Only for statements that
// select every column of the first n rows and have no condition of their own.
// Raises ErrorVB when a TOP has no "*" after it.
QString TopOracle(const QString& texto);
