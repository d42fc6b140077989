/*
 * Turns a text into a prefixed base64 value encrypted with AES-256-GCM and back, under either a
 * key of the current user or one kept in the root folder of an installation. The protecting
 * functions get the key first, making it when there is none, and then encrypt; the unprotecting
 * ones choose the key by the prefix and never make one. Both keys are made alike: random bytes are
 * synced to a temporary file, linked to the final name and read back from there, so the key used
 * is the one on disk. Nothing is cached: each call that needs a key reads its file again.
 */
#include "platform/ProteccionDatos.h"

#include "platform/Rutas.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Readers compare this mark before any decoding. Were it changed, values already stored would be
// taken for clear text.
constexpr char kPrefijo[] = "QBXP1:";
// Sizes in bytes. A text of 5 UTF-8 bytes becomes 12 + 5 + 16 = 33 bytes, which are 44 base64
// characters after the prefix.
constexpr int kClave = 32, kNonce = 12, kTag = 16;

QString carpetaClave() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        base = QDir::homePath() + "/.config";
    return base + "/qbx";
}

// This user's key, made on first use. Two programs making it at once end
// with the same key: the file is put in place by a link that fails when one
// is already there, and the loser reads the winner's.
bool claveUsuario(QByteArray* clave, QString* error, bool crear = true) {
    const QString carpeta = carpetaClave();
    // Only the parent folders are made here; the key's own folder is left to makePrivateFolder.
    if (crear)
        QDir().mkpath(QFileInfo(carpeta).absolutePath());
    if (crear && !makePrivateFolder(carpeta)) {
        if (error)
            *error = "No se puede preparar la carpeta " + carpeta;
        return false;
    }
    const QString ruta = carpeta + "/clave-datos";
    // Accepts the entry only as a regular file of this user, closed to group and others, with
    // exactly kClave bytes. lstat does not follow links, so a symbolic link fails the S_ISREG
    // test. Mode 0600 passes; 0640 leaves 0040 under the mask and is refused.
    auto leer = [&]() {
        QByteArray b;
        struct stat st {};
        const QByteArray r = QFile::encodeName(ruta);
        if (::lstat(r.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid() ||
            (st.st_mode & 0077) != 0)
            return false;
        if (readWholeFile(ruta, &b) != ReadResult::Ok || b.size() != kClave)
            return false;
        *clave = b;
        return true;
    };
    if (leer())
        return true;
    // A reader stops here with *error unset: a key made now could not open anything encrypted
    // earlier.
    if (!crear)
        return false;
    QByteArray nueva(kClave, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(nueva.data()), kClave) != 1) {
        if (error)
            *error = "No se puede generar la clave de protección";
        return false;
    }
    // The process id keeps two running programs from writing to the same temporary file, and
    // O_EXCL makes the open fail on a name that already exists.
    const QByteArray temporal = QFile::encodeName(ruta + ".nueva." + QString::number(::getpid()));
    const int fd = ::open(temporal.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    // A short write counts as a failure. The sync comes before the link, so that the final name is
    // not given to a key still on its way to the disk.
    bool escrita = fd >= 0 && ::write(fd, nueva.constData(), kClave) == kClave && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    // A rename here would replace a key that another program had just put in place, and the texts
    // encrypted under that one could no longer be read.
    if (escrita && ::link(temporal.constData(), QFile::encodeName(ruta).constData()) != 0 && errno != EEXIST)
        escrita = false;
    ::unlink(temporal.constData());
    // After EEXIST the bytes in `nueva` are dropped and the file's own are returned. A file
    // already there that `leer` refuses is not replaced: the call ends in the error below.
    if (escrita && leer())
        return true;
    if (error)
        *error = "No se puede guardar la clave de protección en " + ruta;
    return false;
}

struct TLiberar {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// `texto` encrypted under `clave` (AES-256-GCM): `prefijo` and the base64
// of the nonce, the encrypted text and its tag.
bool cifrar(const QByteArray& clave, const char* prefijo, const QString& texto, QString* protegido,
            QString* error) {
    const QByteArray claro = texto.toUtf8();
    // One buffer holds the three parts in their stored order: nonce at 0, encrypted text at 12,
    // tag right after it. GCM output is as long as its input, so no room for padding is needed.
    QByteArray salida(kNonce + claro.size() + kTag, '\0');
    auto* u = reinterpret_cast<unsigned char*>(salida.data());
    std::unique_ptr<EVP_CIPHER_CTX, TLiberar> ctx(EVP_CIPHER_CTX_new());
    int n = 0, fin = 0;
    // The chain stops at the first step that fails. Each text gets a fresh nonce, because GCM
    // loses its protection when a nonce is used twice under one key. The nonce length has to be
    // set before the second Init, which takes key and nonce, and the tag can be asked for only
    // after Final.
    const bool ok =
        ctx && RAND_bytes(u, kNonce) == 1 &&
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) == 1 &&
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(clave.constData()),
                           u) == 1 &&
        EVP_EncryptUpdate(ctx.get(), u + kNonce, &n, reinterpret_cast<const unsigned char*>(claro.constData()),
                          int(claro.size())) == 1 &&
        EVP_EncryptFinal_ex(ctx.get(), u + kNonce + n, &fin) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTag, u + kNonce + n + fin) == 1;
    if (!ok) {
        if (error)
            *error = "No se puede proteger el texto";
        return false;
    }
    *protegido = QString::fromLatin1(prefijo) + QString::fromLatin1(salida.toBase64());
    return true;
}

// The text of a value `prefijo` + base64 under `clave`; false when it is
// damaged or of another key.
bool descifrar(const QByteArray& clave, const char* prefijo, const QString& guardado, QString* texto) {
    // The prefix is cut by length alone, so callers must have matched it already. A character
    // outside base64 gives an empty array, which the size test then refuses.
    const QByteArray datos = QByteArray::fromBase64(guardado.mid(int(qstrlen(prefijo))).toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
    // 28 bytes, a nonce and a tag around an empty text, is the least that can be valid; below that
    // `largo` would be negative.
    if (datos.size() < kNonce + kTag)
        return false;
    const auto* u = reinterpret_cast<const unsigned char*>(datos.constData());
    const int largo = int(datos.size()) - kNonce - kTag;
    QByteArray claro(largo, '\0');
    std::unique_ptr<EVP_CIPHER_CTX, TLiberar> ctx(EVP_CIPHER_CTX_new());
    int n = 0, fin = 0;
    QByteArray tag(reinterpret_cast<const char*>(u + kNonce + largo), kTag);
    // Final compares the tag, so the tag must be set before it. Update has by then already filled
    // `claro` with unverified bytes, which is why *texto is written only after the whole chain has
    // succeeded.
    const bool ok =
        ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) == 1 &&
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(clave.constData()),
                           u) == 1 &&
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(claro.data()), &n, u + kNonce, largo) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTag, tag.data()) == 1 &&
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(claro.data()) + n, &fin) == 1;
    if (!ok)
        return false;
    claro.resize(n + fin);
    *texto = QString::fromUtf8(claro);
    return true;
}

constexpr char kPrefijoInstalacion[] = "QBXI1:";

// The installation's key: 32 random bytes in <root>/INSTALL.KEY, made on
// first use. It is readable by the group of the root folder when that
// folder is open to its group (the installation's users), never by others:
// a key that others may read, a link or a file of another size is refused.
bool claveInstalacion(const QString& raiz, QByteArray* clave, QString* error, bool crear) {
    const QString ruta = QDir(raiz).filePath("INSTALL.KEY");
    const QByteArray r = QFile::encodeName(ruta);
    // `motivo` is set only when an entry exists but cannot be accepted; a missing file leaves it
    // untouched. The owner is not checked and group bits are allowed, since other users of the
    // installation read this key: 0640 passes, 0644 leaves 0004 under the mask and is refused.
    auto leer = [&](QString* motivo) {
        struct stat st {};
        if (::lstat(r.constData(), &st) != 0)
            return false;
        QByteArray b;
        if (!S_ISREG(st.st_mode) || (st.st_mode & 0007) != 0 ||
            readWholeFile(ruta, &b) != ReadResult::Ok || b.size() != kClave) {
            if (motivo)
                *motivo = "La clave de la instalación " + ruta +
                          " no es válida o la pueden leer usuarios ajenos a la instalación";
            return false;
        }
        *clave = b;
        return true;
    };
    QString motivo;
    if (leer(&motivo))
        return true;
    struct stat st {};
    // Tells an unusable key from a missing one. One that exists is not replaced even with `crear`,
    // as texts encrypted under it would become unreadable.
    const bool existe = ::lstat(r.constData(), &st) == 0;
    if (existe || !crear) {
        if (error)
            *error = existe ? motivo : "No existe la clave de la instalación " + ruta;
        return false;
    }
    struct stat carpeta {};
    if (::stat(QFile::encodeName(raiz).constData(), &carpeta) != 0 || !S_ISDIR(carpeta.st_mode)) {
        if (error)
            *error = "No se puede acceder a la carpeta de la instalación " + raiz;
        return false;
    }
    QByteArray nueva(kClave, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(nueva.data()), kClave) != 1) {
        if (error)
            *error = "No se puede generar la clave de protección";
        return false;
    }
    // Reading and entering must both be allowed for the folder to count as open to its group: 0750
    // does, 0710 does not.
    const bool grupo = (carpeta.st_mode & (S_IRGRP | S_IXGRP)) == (S_IRGRP | S_IXGRP);
    const QByteArray temporal = QFile::encodeName(ruta + ".nueva." + QString::number(::getpid()));
    const int fd = ::open(temporal.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    bool escrita = fd >= 0 && ::write(fd, nueva.constData(), kClave) == kClave && ::fsync(fd) == 0;
    if (fd >= 0) {
        // The root folder's group reads it (when this user may hand it
        // that group; otherwise it stays this user's own).
        if (escrita && grupo && ::fchown(fd, uid_t(-1), carpeta.st_gid) == 0)
            escrita = ::fchmod(fd, 0640) == 0;
        ::close(fd);
    }
    // Two programs making it at once end with the same key: the link fails
    // when one is already there, and the loser reads the winner's.
    if (escrita && ::link(temporal.constData(), r.constData()) != 0 && errno != EEXIST)
        escrita = false;
    ::unlink(temporal.constData());
    if (escrita && leer(&motivo))
        return true;
    if (error)
        *error = escrita ? motivo : "No se puede guardar la clave de la instalación en " + ruta;
    return false;
}

} // namespace

// The output is cleared first, so a failure leaves it empty and not with an earlier value. An
// empty text returns before the key is touched and creates no key file.
bool protegerTexto(const QString& texto, QString* protegido, QString* error) {
    protegido->clear();
    if (texto.isEmpty())
        return true;
    QByteArray clave;
    if (!claveUsuario(&clave, error))
        return false;
    return cifrar(clave, kPrefijo, texto, protegido, error);
}

QString desprotegerTexto(const QString& guardado) {
    if (!guardado.startsWith(QLatin1String(kPrefijo)))
        return guardado;
    QByteArray clave;
    QString texto;
    if (!claveUsuario(&clave, nullptr, false) || !descifrar(clave, kPrefijo, guardado, &texto))
        return guardado;
    return texto;
}

bool protegerTextoInstalacion(const QString& raiz, const QString& texto, QString* protegido, QString* error) {
    protegido->clear();
    if (texto.isEmpty())
        return true;
    QByteArray clave;
    if (!claveInstalacion(raiz, &clave, error, true))
        return false;
    return cifrar(clave, kPrefijoInstalacion, texto, protegido, error);
}

// *texto stays empty on failure because `descifrar` writes it only once the tag has matched.
// Unlike desprotegerTexto, this reports an unreadable value instead of handing it back.
bool desprotegerTextoInstalacion(const QString& raiz, const QString& guardado, QString* texto) {
    texto->clear();
    if (guardado.startsWith(QLatin1String(kPrefijoInstalacion))) {
        QByteArray clave;
        return claveInstalacion(raiz, &clave, nullptr, false) &&
               descifrar(clave, kPrefijoInstalacion, guardado, texto);
    }
    if (guardado.startsWith(QLatin1String(kPrefijo))) {
        QByteArray clave;
        return claveUsuario(&clave, nullptr, false) && descifrar(clave, kPrefijo, guardado, texto);
    }
    *texto = guardado;
    return true;
}

} // namespace platform
