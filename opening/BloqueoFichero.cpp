#include "opening/BloqueoFichero.h"

#include <QCoreApplication>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

TBloqueoFichero::TBloqueoFichero(QString ruta, int modo) : ruta_(std::move(ruta)), modo_(modo) {}

TBloqueoFichero::~TBloqueoFichero() { Soltar(); }

bool TBloqueoFichero::Tomar() {
    if (fd_ >= 0)
        return true;
    const QByteArray ruta = QFile::encodeName(ruta_);
    // The file stays in the folder between holders: the lock is the flock on
    // it, never the file being there, so the next holder only opens it. A
    // holder that removes it on release (an older version of the program)
    // may leave us the lock of a file no longer at the path: that lock is
    // let go and taken again on the file that is there now.
    int fd = -1;
    for (int intento = 0; intento < 8 && fd < 0; ++intento) {
        fd = ::open(ruta.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, mode_t(modo_));
        if (fd < 0)
            return false;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return false;
        }
        struct stat abierto{}, enRuta{};
        if (::fstat(fd, &abierto) != 0 || ::stat(ruta.constData(), &enRuta) != 0 ||
            abierto.st_dev != enRuta.st_dev || abierto.st_ino != enRuta.st_ino) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0)
        return false;
    // Names the holder in place; an older, longer text is cut after it.
    const QByteArray quien = QByteArray::number(QCoreApplication::applicationPid()) + "\n" +
                             QCoreApplication::applicationName().toUtf8() + "\n";
    struct stat st{};
    const ssize_t escrito = ::pwrite(fd, quien.constData(), size_t(quien.size()), 0);
    if (escrito == quien.size() && ::fstat(fd, &st) == 0 && st.st_size > quien.size()) {
        const int cortado = ::ftruncate(fd, quien.size());
        Q_UNUSED(cortado); // the text is for people; the lock is the flock
    }
    fd_ = fd;
    return true;
}

void TBloqueoFichero::Soltar() {
    if (fd_ < 0)
        return;
    ::close(fd_);
    fd_ = -1;
}

std::optional<bool> TBloqueoFichero::EstaLibre(const QString& ruta) {
    const QByteArray r = QFile::encodeName(ruta);
    const int fd = ::open(r.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    // A shared lock is refused only while somebody holds the exclusive one.
    const bool libre = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
    ::close(fd); // lets the shared lock go with it
    return libre;
}
