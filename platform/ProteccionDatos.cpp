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

constexpr char kPrefijo[] = "QBXP1:";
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
    if (crear)
        QDir().mkpath(QFileInfo(carpeta).absolutePath());
    if (crear && !makePrivateFolder(carpeta)) {
        if (error)
            *error = "No se puede preparar la carpeta " + carpeta;
        return false;
    }
    const QString ruta = carpeta + "/clave-datos";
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
    if (!crear)
        return false;
    QByteArray nueva(kClave, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(nueva.data()), kClave) != 1) {
        if (error)
            *error = "No se puede generar la clave de protección";
        return false;
    }
    const QByteArray temporal = QFile::encodeName(ruta + ".nueva." + QString::number(::getpid()));
    const int fd = ::open(temporal.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    bool escrita = fd >= 0 && ::write(fd, nueva.constData(), kClave) == kClave && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (escrita && ::link(temporal.constData(), QFile::encodeName(ruta).constData()) != 0 && errno != EEXIST)
        escrita = false;
    ::unlink(temporal.constData());
    if (escrita && leer())
        return true;
    if (error)
        *error = "No se puede guardar la clave de protección en " + ruta;
    return false;
}

struct TLiberar {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

} // namespace

bool protegerTexto(const QString& texto, QString* protegido, QString* error) {
    protegido->clear();
    if (texto.isEmpty())
        return true;
    QByteArray clave;
    if (!claveUsuario(&clave, error))
        return false;
    const QByteArray claro = texto.toUtf8();
    QByteArray salida(kNonce + claro.size() + kTag, '\0');
    auto* u = reinterpret_cast<unsigned char*>(salida.data());
    std::unique_ptr<EVP_CIPHER_CTX, TLiberar> ctx(EVP_CIPHER_CTX_new());
    int n = 0, fin = 0;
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
    *protegido = QString::fromLatin1(kPrefijo) + QString::fromLatin1(salida.toBase64());
    return true;
}

QString desprotegerTexto(const QString& guardado) {
    if (!guardado.startsWith(QLatin1String(kPrefijo)))
        return guardado;
    const QByteArray datos = QByteArray::fromBase64(guardado.mid(int(sizeof kPrefijo) - 1).toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
    if (datos.size() < kNonce + kTag)
        return guardado;
    QByteArray clave;
    if (!claveUsuario(&clave, nullptr, false))
        return guardado;
    const auto* u = reinterpret_cast<const unsigned char*>(datos.constData());
    const int largo = int(datos.size()) - kNonce - kTag;
    QByteArray claro(largo, '\0');
    std::unique_ptr<EVP_CIPHER_CTX, TLiberar> ctx(EVP_CIPHER_CTX_new());
    int n = 0, fin = 0;
    QByteArray tag(reinterpret_cast<const char*>(u + kNonce + largo), kTag);
    const bool ok =
        ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) == 1 &&
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(clave.constData()),
                           u) == 1 &&
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(claro.data()), &n, u + kNonce, largo) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTag, tag.data()) == 1 &&
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(claro.data()) + n, &fin) == 1;
    if (!ok)
        return guardado;
    claro.resize(n + fin);
    return QString::fromUtf8(claro);
}

} // namespace platform
