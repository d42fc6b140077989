#include "opening/BloqueoFichero.h"

#include "app/Aplicacion.h"
#include "opening/ConexionBaseDatos.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QSysInfo>
#include <QThread>
#include <QDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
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

// The marks a set's open programs keep in its data folder, asked by a user
// who cannot open them (another user's mark, made for its owner alone): a
// mark of this workstation whose process has ended does not count as an
// open program; one of another workstation cannot be told and counts.
TEST(MarcasDelConjunto, UnaMarcaQueNoSePuedeAbrirSoloCuentaSiSuProgramaPuedeSeguir) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7755));
    const QString datos = dir.path() + "/001";
    ASSERT_TRUE(QDir().mkpath(datos));
    QFile::setPermissions(datos, QFileDevice::Permissions(0x7777));
    QString puesto = QSysInfo::machineHostName();
    for (QChar& c : puesto)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != '-')
            c = '-';
    const pid_t terminado = ::fork();
    if (terminado == 0)
        ::_exit(0);
    ASSERT_GT(terminado, 0);
    ASSERT_EQ(::waitpid(terminado, nullptr, 0), terminado);
    struct Caso {
        QString puesto;
        bool cuenta;
    } casos[] = {{puesto, false}, {"OTRO-PUESTO", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.puesto.toStdString());
        const QString marca = datos + "/.ABIERTA_001_" + c.puesto + "_" + QString::number(terminado) + ".LCK";
        {
            QFile f(marca);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray::number(terminado) + "\nqbximp\n");
        }
        // Its owner's alone; the one asking is somebody else (or, not
        // being the administrator, cannot read it either).
        QFile::setPermissions(marca, geteuid() == 0 ? QFileDevice::Permissions(0x6000) : QFileDevice::Permissions());
        TAplicacion a;
        a.FBDatos = "001";
        a.RutaDatos = datos;
        const pid_t hijo = ::fork();
        if (hijo == 0) {
            if (geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                ::_exit(3);
            const QString otro = OtroProgramaConConjunto(a);
            ::_exit(otro.isEmpty() ? 0 : otro.contains("El puesto " + c.puesto) ? 1 : 2);
        }
        ASSERT_GT(hijo, 0);
        int estado = 0;
        ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
        ASSERT_TRUE(WIFEXITED(estado));
        EXPECT_EQ(WEXITSTATUS(estado), c.cuenta ? 1 : 0);
        QFile::setPermissions(marca, QFileDevice::Permissions(0x6600));
        QFile::remove(marca);
    }
}
