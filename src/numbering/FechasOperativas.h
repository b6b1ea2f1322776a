#pragma once

#include <QDateTime>
#include <QString>

// The operating window the administrators open in the settings, the fiscal
// period of a date and the server's clock.

// Whether the date (its time part counts) lies between FECHAOPERDESDE and
// FECHAOPERHASTA, both inclusive. A setting that is not a date is shown to the
// operator and bounds the window at 30/12/1899.
bool ValidaFechaOperativa(const QDateTime& fecha);

// The number of the MV_EJERCICIOS period that holds the date (dd/mm/yyyy text);
// 0 when none does. Failures reach the caller; a text that is not a date is one.
qint16 ObtienePeriodo(const QString& fecha);

// The server's date and time without fractions of a second. Without an answer
// from the server: FECHAOPERHASTA when the session works with the day's date and
// that setting is a date, otherwise the workstation's clock.
QDateTime FechaServidor();
