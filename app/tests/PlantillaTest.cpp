#include "app/Plantilla.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
