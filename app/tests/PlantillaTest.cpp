#include "app/Plantilla.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

void escribir(const QString& ruta, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList todo(const QString& carpeta) {
    QStringList out = QDir(carpeta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    out.sort();
    return out;
}

} // namespace

// A template file that cannot be laid down leaves no half installation: the
// root stays as it was (missing, or empty) and nothing is left beside it.
TEST(Plantilla, AFailingFileLeavesTheRootAsItWas) {
    QTemporaryDir dir;
    const QString origen = dir.path() + "/plantilla";
    escribir(origen + "/INSTALL.QBX", "TIPOBD=0\n");
    escribir(origen + "/QBXIMP/QBXIMP.QBX", "VERSION=1\n");
    escribir(origen + "/ZZZ/MALO.QBX", QString::fromUtf8("NOMBRE=αβ\n").toUtf8());
    const QString padre = dir.path() + "/disco";

    for (bool raizVacia : {false, true}) {
        SCOPED_TRACE(raizVacia);
        QDir(padre).removeRecursively();
        QDir().mkpath(padre);
        const QString raiz = padre + "/QBX";
        if (raizVacia)
            QDir().mkpath(raiz);
        const TResultadoPlantilla r = InstalarPlantilla(origen, raiz);
        EXPECT_FALSE(r.instalada);
        EXPECT_TRUE(r.error.contains("MALO.QBX")) << r.error.toStdString();
        EXPECT_EQ(todo(padre), raizVacia ? QStringList{"QBX"} : QStringList{});
        if (raizVacia) {
            EXPECT_TRUE(todo(raiz).isEmpty());
        }
    }

    // Mended, the same template lays down whole.
    escribir(origen + "/ZZZ/MALO.QBX", QString::fromUtf8("NOMBRE=año\n").toUtf8());
    QDir(padre).removeRecursively();
    const TResultadoPlantilla r = InstalarPlantilla(origen, padre + "/QBX");
    ASSERT_TRUE(r.instalada) << r.error.toStdString();
    EXPECT_EQ(r.ficheros, (QStringList{"INSTALL.QBX", "QBXIMP/QBXIMP.QBX", "ZZZ/MALO.QBX"}));
    EXPECT_EQ(todo(padre), QStringList{"QBX"});
    QFile f(padre + "/QBX/ZZZ/MALO.QBX");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("NOMBRE=a\xF1o\r\n"));
}

// A root this user cannot read is not taken for an empty one: the start
// says the folder cannot be read, and nothing is written there. (Run as
// the administrator, the check runs in a child that takes an ordinary
// user's identity, for whom the folder is closed.)
TEST(Plantilla, ARootThatCannotBeReadIsSaidSo) {
    QTemporaryDir dir;
    const QString origen = dir.path() + "/plantilla";
    escribir(origen + "/INSTALL.QBX", "TIPOBD=0\n");
    const QString raiz = dir.path() + "/QBX";
    ASSERT_TRUE(QDir().mkpath(raiz + "/QBXIMP"));
    QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7755));
    QFile::setPermissions(raiz, QFileDevice::Permissions(0x7000)); // owner alone
    auto comprobar = [&]() -> bool {
        const TResultadoPlantilla r = InstalarPlantilla(origen, raiz);
        return !r.instalada &&
               r.error == "No se puede leer la carpeta de la instalación " + raiz + " (permisos)";
    };
    if (geteuid() != 0) {
        QFile::setPermissions(raiz, QFileDevice::Permissions());
        EXPECT_TRUE(comprobar());
    } else {
        const pid_t hijo = fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            const bool bien = setgid(65534) == 0 && setuid(65534) == 0 && comprobar();
            _exit(bien ? 0 : 1);
        }
        int estado = 0;
        ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    }
    QFile::setPermissions(raiz, QFileDevice::Permissions(0x7700));
    EXPECT_EQ(todo(raiz), QStringList{"QBXIMP"});
}

// Two programs started together on a missing root: each prepares the
// installation apart; the one that comes second finds it in place and
// opens it, without an error.
TEST(Plantilla, DosProgramasALaVezSobreUnaRaizQueFalta) {
    QTemporaryDir dir;
    const QString origen = dir.path() + "/plantilla";
    for (int i = 0; i < 200; ++i)
        escribir(origen + QString("/QBXIMP/F%1.QBX").arg(i), "CLAVE=VALOR\n");
    for (int ronda = 0; ronda < 5; ++ronda) {
        SCOPED_TRACE(ronda);
        const QString raiz = dir.path() + QString("/disco%1/QBX").arg(ronda);
        TResultadoPlantilla a, b;
        std::thread primero([&] { a = InstalarPlantilla(origen, raiz); });
        std::thread segundo([&] { b = InstalarPlantilla(origen, raiz); });
        primero.join();
        segundo.join();
        EXPECT_TRUE(a.error.isEmpty()) << a.error.toStdString();
        EXPECT_TRUE(b.error.isEmpty()) << b.error.toStdString();
        EXPECT_TRUE(a.instalada || b.instalada);
        EXPECT_EQ(todo(raiz + "/QBXIMP").size(), 200);
        EXPECT_EQ(todo(QFileInfo(raiz).absolutePath()), QStringList{"QBX"});
    }
}
