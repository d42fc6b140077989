/*
 * Turns a password into a salted PBKDF2 text and checks a typed password against it. The salt and
 * the iteration count travel inside the stored text, so a check repeats the derivation with that
 * hash's own values, whatever the current default is. Hashed and plain stored values both end in
 * the same constant-time compare.
 */
#include "opening/ClavesUsuario.h"

#include <QByteArray>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

constexpr int kLongitudSal = 16;
constexpr int kLongitudHash = 32;

QByteArray derivar(const QString& clave, const QByteArray& sal, int iteraciones, int longitud) {
    const QByteArray c = clave.toUtf8();
    QByteArray out(longitud, '\0');
    if (PKCS5_PBKDF2_HMAC(c.constData(), int(c.size()),
                          reinterpret_cast<const unsigned char*>(sal.constData()), int(sal.size()),
                          iteraciones, EVP_sha256(), longitud,
                          reinterpret_cast<unsigned char*>(out.data())) != 1)
        return {};
    return out;
}

bool igualesTiempoConstante(const QByteArray& a, const QByteArray& b) {
    // Two empty arrays do not match: a failed derivation returns an empty one and must not pass as
    // equal.
    if (a.size() != b.size() || a.isEmpty())
        return false;
    return CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

} // namespace

bool EsClaveCifrada(const QString& guardada) {
    const QStringList p = guardada.split('$');
    // Base64 has no '$', so a hash splits into exactly four parts; toInt gives 0 for text that is
    // no number, which is refused here.
    return p.size() == 4 && p[0] == "PBKDF2" && p[1].toInt() > 0;
}

QString CifrarClaveUsuario(const QString& clave, int iteraciones) {
    if (clave.isEmpty())
        return {};
    QByteArray sal(kLongitudSal, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(sal.data()), kLongitudSal) != 1)
        return {};
    const QByteArray h = derivar(clave, sal, iteraciones, kLongitudHash);
    if (h.isEmpty())
        return {};
    return QString("PBKDF2$%1$%2$%3")
        .arg(iteraciones)
        .arg(QString::fromLatin1(sal.toBase64()), QString::fromLatin1(h.toBase64()));
}

bool ComprobarClaveUsuario(const QString& clave, const QString& guardada) {
    if (guardada.isEmpty())
        return clave.isEmpty();
    if (!EsClaveCifrada(guardada))
        return igualesTiempoConstante(clave.toUtf8(), guardada.toUtf8());
    const QStringList p = guardada.split('$');
    const int iteraciones = p[1].toInt();
    const QByteArray sal = QByteArray::fromBase64(p[2].toLatin1());
    const QByteArray esperado = QByteArray::fromBase64(p[3].toLatin1());
    if (sal.isEmpty() || esperado.isEmpty())
        return false;
    // The derived length follows the stored hash, so old values stay checkable if kLongitudHash
    // changes.
    return igualesTiempoConstante(derivar(clave, sal, iteraciones, int(esperado.size())), esperado);
}
