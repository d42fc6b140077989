#include "common/Ficheros.h"

#include "platform/Rutas.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

void Escribir(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

QByteArray Leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Ficheros, CopiarEntreCarpetas) {
    QTemporaryDir dir;
    const QString a = dir.filePath("A"), b = dir.filePath("B");
    QDir().mkpath(a);
    QDir().mkpath(b);
    Escribir(a + "/datos.txt", "uno");
    Escribir(b + "/copia.txt", "viejo contenido mas largo");
    EXPECT_EQ(CopiarFichero(a, "datos.txt", b + "/", true, "copia.txt"), kCopiaHecha);
    EXPECT_EQ(Leer(b + "/copia.txt"), "uno");
    EXPECT_TRUE(QFile::exists(a + "/datos.txt"));
    // Different folders always copy, whatever `copiar` says.
    EXPECT_EQ(CopiarFichero(a, "datos.txt", b, false, "otra.txt"), kCopiaHecha);
    EXPECT_TRUE(QFile::exists(a + "/datos.txt"));
    EXPECT_EQ(Leer(b + "/otra.txt"), "uno");
}

TEST(Ficheros, MismaCarpeta) {
    QTemporaryDir dir;
    Escribir(dir.filePath("a.txt"), "x");
    EXPECT_EQ(CopiarFichero(dir.path(), "a.txt", dir.path(), true, "b.txt"), kCopiaHecha);
    EXPECT_TRUE(QFile::exists(dir.filePath("a.txt")));
    EXPECT_EQ(Leer(dir.filePath("b.txt")), "x");
    EXPECT_EQ(CopiarFichero(dir.path(), "a.txt", dir.path(), false, "c.txt"), kCopiaHecha);
    EXPECT_FALSE(QFile::exists(dir.filePath("a.txt")));
    EXPECT_EQ(Leer(dir.filePath("c.txt")), "x");
    // A rename onto an existing name fails and leaves both files.
    EXPECT_EQ(CopiarFichero(dir.path(), "b.txt", dir.path(), false, "c.txt"), kCopiaFallida);
    EXPECT_TRUE(QFile::exists(dir.filePath("b.txt")));
}

TEST(Ficheros, CarpetasDeFormaWindows) {
    QTemporaryDir dir;
    platform::setRootOverride(dir.path());
    QDir().mkpath(dir.filePath("QBXIMP/DATOS"));
    QDir().mkpath(dir.filePath("QBXUTIL/FICHEROS"));
    Escribir(dir.filePath("QBXIMP/DATOS/M303.TXT"), "303");
    EXPECT_EQ(
        CopiarFichero("C:\\QBXIMP\\DATOS", "M303.TXT", "C:\\QBXUTIL\\FICHEROS\\", true, "M303.TXT"),
        kCopiaHecha);
    EXPECT_EQ(Leer(dir.filePath("QBXUTIL/FICHEROS/M303.TXT")), "303");
    platform::setRootOverride(QString());
}

TEST(Ficheros, Errores) {
    QTemporaryDir dir;
    Escribir(dir.filePath("a.txt"), "x");
    const QString no = dir.filePath("no");
    EXPECT_EQ(CopiarFichero(no, "a.txt", dir.path(), true, "b.txt"), kCopiaSinCarpetaOrigen);
    EXPECT_EQ(CopiarFichero(dir.path(), "a.txt", no, true, "b.txt"), kCopiaSinCarpetaDestino);
    EXPECT_EQ(CopiarFichero(no, "z.txt", no, true, "b.txt"), kCopiaSinCarpetaOrigen);
    EXPECT_EQ(CopiarFichero(dir.path(), "z.txt", dir.path(), true, "b.txt"),
              kCopiaSinFicheroOrigen);
    EXPECT_EQ(CopiarFichero(dir.path(), "../a.txt", dir.path(), true, "b.txt"),
              kCopiaSinFicheroOrigen);
    EXPECT_EQ(CopiarFichero(dir.path(), "a.txt", dir.path(), true, "../b.txt"), kCopiaFallida);
    EXPECT_FALSE(QFile::exists(dir.filePath("b.txt")));
}

TEST(Ficheros, EsperarDejaCorrerLosEventos) {
    bool disparado = false;
    QTimer::singleShot(10, [&] { disparado = true; });
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_EQ(Esperar(0.1), 0);
    EXPECT_GT(reloj.elapsed(), 100);
    EXPECT_TRUE(disparado);
}
