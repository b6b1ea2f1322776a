#pragma once

#include <QString>
#include <QStringList>

// A demo business with checkbooks issued through the real editor, for the tests that
// print them.
namespace ChequerasPrueba {

// Connects the session to a demo business on the engine (made once per process and engine)
// with no checkbooks, the settings cache cleared and a user signed on.
void Preparar(const QString& motor, const QString& usuario = QStringLiteral("ANA"));
// Issues checkbook `numero` of `cantidad` vouchers of 25 from voucher `desde` through the
// editor; the editor's last message when it refused, an empty text when it was saved.
QString Emitir(qint64 numero, qint64 cantidad, qint64 desde,
               const QString& cuenta = QStringLiteral("1.1.2.01.0002"));
void Ejecutar(const QString& sentencia);
// The first column of every row, trimmed.
QStringList Columna(const QString& sentencia);
// Every row as its trimmed columns joined by "|".
QStringList Filas(const QString& sentencia);

// The issue cases the editor's tests and the edit window's tests share, on every engine: columns
// motor, cuenta and asiento (an account whose issue makes an entry, and one that makes none).
void FilasEmitir();

} // namespace ChequerasPrueba
