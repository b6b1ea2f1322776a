#pragma once

#include "ErrorVB.h"
#include "Moneda.h"
#include "Operador.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The suite's general utilities: text and number helpers shared by every module.
namespace UtilGeneral {

// The folder separator of this platform; the suite's folders always end in it.
inline constexpr QChar Separador = u'/';

QString CarpetaConBarra(const QString& carpeta);
QString NuloAVacio(const QVariant& valor);
Moneda AMoneda(const QString& texto); // 0 when it is not a number
qint32 AEntero(const QString& texto); // rounded half to even; 0 when not a number or out of range
double ADoble(const QString& texto);  // 0 when it is not a number
// Right-aligned in that width with blanks on the left; longer texts keep their last characters.
QString RellenarCodigo(const QString& texto, int ancho = 4);
QString Reemplazar(const QString& texto, const QString& buscar, const QString& reemplazo);
QString QuitarCaracteres(const QString& texto, const QString& caracteres);
QString CortarTexto(const QString& texto, int maximo);
int ContarPalabras(const QString& texto);
bool EnLista(const QString& texto, const QStringList& lista);
// Replaces a table or column name used as a whole word (case ignored).
QString ReemplazarNombre(const QString& sql, const QString& nombre, const QString& nuevo);
QString Codificar(const QString& texto);
QString Decodificar(const QString& texto);
// The check digit of a code of 8, 12 or 13 digits (weights 1 and 3 from the left, 3 and 1
// for 13 digits; GS1 modulo 10); empty for any other length. For a twelve-digit voucher
// code it completes the EAN-13 bar code.
QString DigitoVerificador(const QString& codigo);
// Shows the error with Abort, Retry and Ignore; 4 retry, 5 ignore, else abort.
Msg::Respuesta MostrarError(const ErrorVB& error, const QString& titulo, const QString& rutina);
// Asks the operator for a value; the text keeps its value when cancelled.
void PedirValor(QString& texto);

} // namespace UtilGeneral

// Facts about the workstation.
namespace InfoEquipo {
QString NombreEquipo();
QString UsuarioEquipo();
QString CarpetaEquipo();
} // namespace InfoEquipo

// Reads the suite's INI files (Windows line ends, sections with "|", names compared without case).
namespace LectorIni {
QString LeerIni(const QString& archivo, const QString& seccion, const QString& clave,
                const QString& defecto = QString());
}
