#include "opening/BloqueoFichero.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

class BloqueoFichero : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString fichero() const { return dir.path() + "/BLOQUEO_001.LCK"; }
    QTemporaryDir dir;
};

TEST_F(BloqueoFichero, OneHolderAtATime) {
    TBloqueoFichero a(fichero()), b(fichero());
    ASSERT_TRUE(a.Tomar());
    EXPECT_TRUE(a.Tomado());
    EXPECT_TRUE(QFile::exists(fichero()));
    // The file names its holder for a person looking at the folder.
    QFile f(fichero());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readLine().trimmed(), QByteArray::number(QCoreApplication::applicationPid()));
    f.close();
    EXPECT_FALSE(b.Tomar());
    EXPECT_FALSE(b.Tomado());
    a.Soltar();
    // The file stays for the next holder; only the lock has gone.
    EXPECT_TRUE(QFile::exists(fichero()));
    ASSERT_TRUE(b.Tomar());
    EXPECT_FALSE(a.Tomar());
    b.Soltar();
    // Let go when it goes out of scope.
    {
        TBloqueoFichero c(fichero());
        ASSERT_TRUE(c.Tomar());
        EXPECT_FALSE(a.Tomar());
    }
    EXPECT_TRUE(a.Tomar());
}

TEST_F(BloqueoFichero, TheLockOfAProgramThatDiedIsFreeAgain) {
    // Another program holds the lock; killed, it leaves its file behind.
    QProcess otro;
    otro.start("flock", {"--exclusive", "--no-fork", fichero(), "sleep", "60"});
    ASSERT_TRUE(otro.waitForStarted());
    TBloqueoFichero b(fichero());
    // Waits for the other program's lock with a bare probe.
    const QByteArray ruta = QFile::encodeName(fichero());
    bool tomado = true;
    for (int i = 0; i < 500 && tomado; ++i) {
        const int fd = ::open(ruta.constData(), O_RDONLY | O_CLOEXEC);
        tomado = fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (fd >= 0)
            ::close(fd);
        if (tomado)
            QThread::msleep(10);
    }
    ASSERT_FALSE(tomado) << "the other program never took the lock";
    EXPECT_FALSE(b.Tomar());
    otro.kill();
    ASSERT_TRUE(otro.waitForFinished());
    ASSERT_TRUE(QFile::exists(fichero()));
    // A crashed holder is not asked for: its lock has gone with it.
    EXPECT_TRUE(b.Tomar());
}

TEST_F(BloqueoFichero, ALeftOverFileIsTakenAndAFolderThatIsNotThereIsNot) {
    {
        QFile f(fichero());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("4242\nqbximp\notro-puesto\n");
    }
    TBloqueoFichero a(fichero());
    ASSERT_TRUE(a.Tomar());
    // Its text names the new holder alone, the longer old text cut.
    QFile f(fichero());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray texto = f.readAll();
    EXPECT_TRUE(texto.startsWith(QByteArray::number(QCoreApplication::applicationPid()) + "\n"));
    EXPECT_FALSE(texto.contains("otro-puesto"));
    EXPECT_EQ(texto.count('\n'), 2);
    TBloqueoFichero b(dir.path() + "/NOEXISTE/BLOQUEO_001.LCK");
    EXPECT_FALSE(b.Tomar());
}

} // namespace
