#include "ClaveUsuario.h"

#include "ErrorVB.h"

#include <QByteArray>
#include <QMutex>
#include <QSet>
#include <sodium.h>

namespace ClaveUsuario {

namespace {

void iniciar() {
    static const int estado = sodium_init();
    if (estado < 0)
        throw ErrorVB(NumerosError::E_FAIL, QStringLiteral("No se pudo iniciar la biblioteca de contraseñas"),
                      QStringLiteral("DB_Dll"));
}

} // namespace

QString Resumen(const QString& clave) {
    iniciar();
    const QByteArray texto = clave.toUtf8();
    char resumen[crypto_pwhash_STRBYTES];
    // the interactive cost: a sign-on stays quick and a stolen file still resists guessing
    if (crypto_pwhash_str(resumen, texto.constData(), static_cast<unsigned long long>(texto.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw ErrorVB(NumerosError::E_FAIL, QStringLiteral("No hay memoria para calcular la contraseña"),
                      QStringLiteral("DB_Dll"));
    return QString::fromLatin1(resumen);
}

namespace {

// A password this process has already checked against a hash is not hashed again (each
// check costs the full hash): its keyed digest, under a key that lives only in this process.
QByteArray huella(const QByteArray& resumen, const QByteArray& clave) {
    static const QByteArray llave = [] {
        QByteArray k(crypto_generichash_KEYBYTES, '\0');
        randombytes_buf(k.data(), static_cast<size_t>(k.size()));
        return k;
    }();
    const QByteArray texto = resumen + '\0' + clave;
    QByteArray h(crypto_generichash_BYTES, '\0');
    crypto_generichash(reinterpret_cast<unsigned char*>(h.data()), static_cast<size_t>(h.size()),
                       reinterpret_cast<const unsigned char*>(texto.constData()),
                       static_cast<unsigned long long>(texto.size()),
                       reinterpret_cast<const unsigned char*>(llave.constData()),
                       static_cast<size_t>(llave.size()));
    return h;
}

QMutex gMutex;
QSet<QByteArray> gVerificadas;

} // namespace

bool Verificar(const QString& resumen, const QString& clave) {
    iniciar();
    const QByteArray guardado = resumen.trimmed().toLatin1();
    if (guardado.isEmpty() || guardado.size() >= crypto_pwhash_STRBYTES) return false;
    const QByteArray texto = clave.toUtf8();
    const QByteArray h = huella(guardado, texto);
    {
        const QMutexLocker bloqueo(&gMutex);
        if (gVerificadas.contains(h)) return true;
    }
    if (crypto_pwhash_str_verify(guardado.constData(), texto.constData(),
                                 static_cast<unsigned long long>(texto.size())) != 0)
        return false;
    const QMutexLocker bloqueo(&gMutex);
    gVerificadas.insert(h);
    return true;
}

} // namespace ClaveUsuario
