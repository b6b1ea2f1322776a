#pragma once

#include <QString>

// The passwords of the embedded database's users: kept as salted hashes (Argon2id, in
// the self-describing text form that carries its salt and cost), never in the clear.
namespace ClaveUsuario {

// A new hash of the password, with a fresh salt.
QString Resumen(const QString& clave);
// True when the password matches the stored hash; false for any other text.
bool Verificar(const QString& resumen, const QString& clave);

} // namespace ClaveUsuario
