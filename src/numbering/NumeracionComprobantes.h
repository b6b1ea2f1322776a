#pragma once

#include <QString>

// Document numbers (branch, number, letter) handed out from the voucher books
// of V_TA_CPTE, checked against the documents already stored, and the
// statements that record a number as used. Those statements are not run here:
// the caller puts them into its transactional script.

// The book chosen last (the book choice sets it, ConsultaComprobante reads it);
// it keeps its value for the whole run.
qint16& TalonarioActual();

// The type whose books number `TC`: the setting "NUM_" + TC when it is not
// blank, otherwise TC itself.
QString TCNumeracion(const QString& TC);

// The book choice: branch ("0000"), number ("00000000") and letter of the first
// usable book of the type. Branch and letter given with a leading "*" narrow
// the books; an empty branch of OT, FC, NC and ND takes the user's default.
// Without books: "1", "1", "X". With every book used up the operator is told,
// the three keep what they hold and the result is false (no number was given),
// as it is when the operator left the operation on an error report.
bool Obtener_Nro_Comprobante_Contable(const QString& TC, QString& Sucursal, QString& Numero, QString& Letra,
                                      const QString& UNegocio);

// The book choice for the numbering type of `TC` and, with `Verificar`, the
// number moved past the documents of `TC` already stored; the check reads the
// branch and number in their stored form ("0001", "00000001"), which they keep.
// A number free again loses its control row at once. False when no number was
// given (every book used up, the operation left): the caller must not post.
bool Obtener_Nro_Comprobante(const QString& TC, QString& Sucursal, QString& Numero, QString& Letra,
                             bool Verificar, const QString& UNegocio);

// Whether MV_ASIENTOS holds the document (and the account, when one is given);
// `Referencia` then becomes "MM - NNNNNN" (operating month, entry number).
bool ExisteAsiento(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra,
                   QString& Referencia, const QString& Cuenta = QString(), bool SinBloqueo = true);

// Makes the book whose range for the branch and letter holds the number the
// current book; external books and books the operator numbers are not searched.
void BuscaTalonario(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra);

// The statements that record the use of a number: the book's next number
// becomes `Numero` (the number used plus one, plain digits) and a control row
// records the number used. Empty when the branch is not the book's.
QString ConsultaComprobante(const QString& TC, const QString& Sistema, const QString& Sucursal,
                            const QString& Numero, const QString& Letra, bool ForzarControl = false,
                            bool NoActualizar = false);
