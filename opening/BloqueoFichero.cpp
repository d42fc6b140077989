#include "opening/BloqueoFichero.h"

#include <QCoreApplication>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

TBloqueoFichero::TBloqueoFichero(QString ruta) : ruta_(std::move(ruta)) {}

TBloqueoFichero::~TBloqueoFichero() { Soltar(); }

bool TBloqueoFichero::Tomar() {
    if (fd_ >= 0)
        return true;
    const QByteArray ruta = QFile::encodeName(ruta_);
    // The holder before this one removes the file and then lets go: a lock
    // taken on a file that is no longer the one at the path is let go and
    // taken again on the new file.
    for (int intento = 0; intento < 8; ++intento) {
        const int fd = ::open(ruta.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            return false;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return false;
        }
        struct stat abierto{}, enRuta{};
        if (::fstat(fd, &abierto) == 0 && ::stat(ruta.constData(), &enRuta) == 0 &&
            abierto.st_dev == enRuta.st_dev && abierto.st_ino == enRuta.st_ino) {
            const QByteArray quien = QByteArray::number(QCoreApplication::applicationPid()) + "\n" +
                                     QCoreApplication::applicationName().toUtf8() + "\n";
            if (::ftruncate(fd, 0) == 0) {
                const ssize_t escrito = ::write(fd, quien.constData(), size_t(quien.size()));
                Q_UNUSED(escrito); // the text is for people; the lock is the flock
            }
            fd_ = fd;
            return true;
        }
        ::close(fd);
    }
    return false;
}

void TBloqueoFichero::Soltar() {
    if (fd_ < 0)
        return;
    // Removed while still held, so that nobody takes a lock on a file that
    // is about to go.
    ::unlink(QFile::encodeName(ruta_).constData());
    ::close(fd_);
    fd_ = -1;
}
