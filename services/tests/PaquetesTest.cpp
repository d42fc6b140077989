#include "services/Paquetes.h"
#include "app/Aplicacion.h"
#include "platform/Dialogos.h"
#include "platform/testsupport/Ficheros.h"
#include "platform/testsupport/ServidorHttpPrueba.h"
#include "services/Descargas.h"
#include "services/tests/ZipPrueba.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using pruebas::zipCon;

QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<falta>");
}

// Rewrites a 4-byte field of the entry `nombre` in both its local header
// and its central directory record (offsets from each record's start).
void cambiarCampo(QByteArray& zip, const QByteArray& nombre, int enLocal, int enCentral, quint32 valor) {
    const auto poner = [&](qsizetype inicio, int campo) {
        for (int b = 0; b < 4; ++b)
            zip[inicio + campo + b] = char((valor >> (8 * b)) & 0xff);
    };
    for (qsizetype i = zip.indexOf("PK\x03\x04"); i >= 0; i = zip.indexOf("PK\x03\x04", i + 4))
        if (zip.mid(i + 30, nombre.size()) == nombre)
            poner(i, enLocal);
    for (qsizetype i = zip.indexOf("PK\x01\x02"); i >= 0; i = zip.indexOf("PK\x01\x02", i + 4))
        if (zip.mid(i + 46, nombre.size()) == nombre)
            poner(i, enCentral);
}
void declararTamano(QByteArray& zip, const QByteArray& nombre, quint32 tamano) {
    cambiarCampo(zip, nombre, 22, 24, tamano);
}
void estropearCrc(QByteArray& zip, const QByteArray& nombre) { cambiarCampo(zip, nombre, 14, 16, 0x12345678); }

void escribir(const QString& ruta, const QByteArray& datos) {
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

class PaquetesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        platform::instalarDialogos(&dialogos);
        a.DiscoPrograma = dir.path();
        a.RutaRaiz = "/RAIZ";
        a.DiscoLocal = dir.path();
        a.RutaRaizLocal = "/LOCAL";
        servidor.base = http.base();
        servidor.segundosTotal = 5;
    }
    void TearDown() override { platform::instalarDialogos(nullptr); }
    QString raiz() const { return dir.path() + "/RAIZ"; }
    void catalogo(const QString& texto) { pruebas::EscribirCp1252(raiz() + "/QBXUTIL/FICHEROS/FICN017.TXT", texto); }

    QTemporaryDir dir;
    platform::DialogosGuion dialogos;
    ServidorHttpPrueba http;
    TServidorDescargas servidor;
    TAplicacion a;
};

} // namespace

TEST_F(PaquetesTest, DescomprimirSoloDentroDeSuCarpeta) {
    const QString destino = dir.filePath("destino");
    struct Caso {
        QString nombre;
        bool valido;
    } casos[] = {
        {"pagina1.jpg", true}, {"sub/pagina2.jpg", true}, {"../fuera.txt", false}, {"/etc/fuera.txt", false},
        {"sub/../../fuera.txt", false}, {"C:/fuera.txt", false}, {"..\\fuera.txt", false}, {"@enlace", false},
    };
    for (const Caso& c : casos) {
        QFile zip(dir.filePath("p.zip"));
        ASSERT_TRUE(zip.open(QIODevice::WriteOnly));
        zip.write(zipCon({{"bueno.txt", "uno"}, {c.nombre, "dos"}}));
        zip.close();
        QDir(destino).removeRecursively();
        QString error;
        EXPECT_EQ(DescomprimirZip(zip.fileName(), destino, &error), c.valido) << c.nombre.toStdString();
        // A refused archive writes nothing at all.
        EXPECT_EQ(QFile::exists(destino + "/bueno.txt"), c.valido) << c.nombre.toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath("fuera.txt")));
    }
    EXPECT_EQ(leer(destino + "/sub/pagina2.jpg"), "<falta>");
    EXPECT_FALSE(DescomprimirZip(dir.filePath("no-existe.zip"), destino, nullptr));
    QFile basura(dir.filePath("basura.zip"));
    ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
    basura.write("esto no es un zip");
    basura.close();
    EXPECT_FALSE(DescomprimirZip(basura.fileName(), destino, nullptr));
}

TEST_F(PaquetesTest, ComponenteDelCatalogo) {
    catalogo("115_2,M115_2,QBXUTIL\\IMAGENES\\115,2,115_1.JPG,115_2.JPG\r\n"
             "PDFTK,PDFTK,$PROGRAMA,1,pdftk.bin\r\nNADA,NADA,QBXUTIL\\NADA,0\r\nMALO,MALO,..\\FUERA,1,x\r\n");
    http.poner("/DOWNLOAD/descargas/M115_2.zip", zipCon({{"115_1.JPG", "a"}, {"115_2.JPG", "b"}}));
    // Not in the catalogue: nothing is asked of the server.
    EXPECT_FALSE(ComprobarComponente(a, servidor, "999"));
    EXPECT_TRUE(http.pedidas().isEmpty());
    // N = 0: always present.
    EXPECT_TRUE(ComprobarComponente(a, servidor, "NADA"));
    // A folder outside the root is never used.
    EXPECT_FALSE(ComprobarComponente(a, servidor, "MALO"));
    EXPECT_TRUE(http.pedidas().isEmpty());
    // Missing files: downloaded into the folder, created level by level.
    EXPECT_TRUE(ComprobarComponente(a, servidor, "115_2"));
    EXPECT_EQ(leer(raiz() + "/QBXUTIL/IMAGENES/115/115_2.JPG"), "b");
    EXPECT_EQ(http.pedidas(), QStringList{"/DOWNLOAD/descargas/M115_2.zip"});
    EXPECT_FALSE(QFile::exists(dir.path() + "/LOCAL/QBXIMP/TEMP/M115_2.zip"));
    // Present: no download, unless forced.
    EXPECT_TRUE(ComprobarComponente(a, servidor, "115_2"));
    EXPECT_EQ(http.pedidas().size(), 1);
    EXPECT_TRUE(InstalarComponente(a, servidor, "115_2", true));
    EXPECT_EQ(http.pedidas().size(), 2);
    // Into the product's folder; a package the server does not have fails.
    EXPECT_FALSE(ComprobarComponente(a, servidor, "PDFTK"));
    EXPECT_FALSE(QDir(raiz() + "/QBXIMP").exists());
}

TEST_F(PaquetesTest, ErrorAlDescomprimirSeAvisa) {
    http.poner("/DOWNLOAD/descargas/ROTO.zip", "no es un zip");
    EXPECT_FALSE(DescargarFicheroZip(a, servidor, "ROTO", dir.filePath("d"), "A;B"));
    EXPECT_TRUE(QDir(raiz() + "/A/B").exists());
    ASSERT_EQ(dialogos.avisos().size(), 1);
    EXPECT_TRUE(dialogos.avisos()[0].startsWith("Se ha producido un error al descomprimir el fichero descargado"));
    dialogos.limpiar();
    EXPECT_FALSE(DescargarFicheroZip(a, servidor, "ROTO", dir.filePath("d"), "", true)); // silent
    EXPECT_TRUE(dialogos.avisos().isEmpty());
    EXPECT_TRUE(DescargarFicheroZip(a, servidor, "FALTA", dir.filePath("d"), ""));
}

TEST_F(PaquetesTest, CuentaLoQueDeVerdadSaleDelArchivo) {
    const QString destino = dir.filePath("destino");
    const QString zip = dir.filePath("p.zip");
    const QByteArray ceros(200000, '\0');
    const struct {
        const char* caso;
        QByteArray mentira; // entry that declares 10 bytes
        quint64 maximo;
        bool valido;
    } casos[] = {
        {"honrado", "", 1000000, true},
        {"honrado por encima del maximo", "", 1000, false},
        {"miente bajo un maximo pequeno", "ceros.bin", 1000, false},
        {"miente bajo el maximo de siempre", "ceros.bin", kMaximoDescomprimido, false},
    };
    for (const auto& c : casos) {
        QDir(destino).removeRecursively();
        escribir(destino + "/a.txt", "viejo");
        QByteArray bytes = zipCon({{"a.txt", QByteArray(600, 'a')}, {"ceros.bin", ceros}});
        ASSERT_LT(bytes.size(), 10000);
        if (!c.mentira.isEmpty())
            declararTamano(bytes, c.mentira, 10);
        escribir(zip, bytes);
        QString error;
        EXPECT_EQ(DescomprimirZip(zip, destino, &error, c.maximo), c.valido) << c.caso;
        if (c.valido) {
            EXPECT_EQ(leer(destino + "/ceros.bin"), ceros) << c.caso;
            continue;
        }
        EXPECT_FALSE(error.isEmpty()) << c.caso;
        // Refused whole: the old file stays, nothing new appears.
        EXPECT_EQ(leer(destino + "/a.txt"), "viejo") << c.caso;
        EXPECT_FALSE(QFile::exists(destino + "/ceros.bin")) << c.caso;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                  (QStringList{"destino", "p.zip"}))
            << c.caso;
    }
}

TEST_F(PaquetesTest, UnaExtraccionQueFallaDejaLosFicherosAnteriores) {
    const QString destino = dir.filePath("destino");
    escribir(destino + "/a.txt", "viejo a");
    escribir(destino + "/sub/b.txt", "viejo b");
    QByteArray bytes = zipCon({{"a.txt", "nuevo a"}, {"sub/b.txt", "nuevo b"}, {"c.txt", "nuevo c"}});
    estropearCrc(bytes, "sub/b.txt");
    escribir(dir.filePath("p.zip"), bytes);
    QString error;
    EXPECT_FALSE(DescomprimirZip(dir.filePath("p.zip"), destino, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(leer(destino + "/a.txt"), "viejo a");
    EXPECT_EQ(leer(destino + "/sub/b.txt"), "viejo b");
    EXPECT_FALSE(QFile::exists(destino + "/c.txt"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              (QStringList{"destino", "p.zip"}));
    // The same archive whole replaces them.
    escribir(dir.filePath("p.zip"), zipCon({{"a.txt", "nuevo a"}, {"sub/b.txt", "nuevo b"}}));
    ASSERT_TRUE(DescomprimirZip(dir.filePath("p.zip"), destino, &error)) << error.toStdString();
    EXPECT_EQ(leer(destino + "/a.txt"), "nuevo a");
    EXPECT_EQ(leer(destino + "/sub/b.txt"), "nuevo b");
}

TEST_F(PaquetesTest, ElPaqueteDelCatalogoEsUnNombreSinMas) {
    // Where the temporary zip of each package would be: one outside the
    // temporary folder is a backup that must stay.
    const QString copia = dir.filePath("COPIAS/001_copia.zip");
    escribir(copia, "copia de seguridad");
    http.poner("/DOWNLOAD/descargas/BUENO.zip", zipCon({{"f.txt", "f"}}));
    const char* malos[] = {"../../../COPIAS/001_copia", "COPIAS/001_copia", "..\\..\\..\\COPIAS\\001_copia",
                           "..", "C:001_copia", ""};
    for (const char* paquete : malos) {
        catalogo(QString("COPIA,%1,QBXUTIL\\X,1,f.txt\r\nBUENO,BUENO,QBXUTIL\\X,1,f.txt\r\n").arg(paquete));
        const QByteArray catalogoLeido = leer(raiz() + "/QBXUTIL/FICHEROS/FICN017.TXT");
        EXPECT_FALSE(BuscarComponente(catalogoLeido, "COPIA").has_value()) << paquete;
        EXPECT_FALSE(ComprobarComponente(a, servidor, "COPIA")) << paquete;
        EXPECT_FALSE(InstalarComponente(a, servidor, "COPIA", true)) << paquete;
        // A package name from a server is checked the same.
        EXPECT_TRUE(DescargarFicheroZip(a, servidor, paquete, dir.filePath("d"), "")) << paquete;
        EXPECT_TRUE(http.pedidas().isEmpty()) << paquete;
        EXPECT_EQ(leer(copia), "copia de seguridad") << paquete;
    }
    // The other lines still serve.
    EXPECT_TRUE(ComprobarComponente(a, servidor, "BUENO"));
    EXPECT_EQ(leer(raiz() + "/QBXUTIL/X/f.txt"), "f");
}

// A component is installed only when its package came and unpacked whole
// with every file the catalogue names: a refused archive, a package without
// those files or a failed transfer is no installation, and the user is told
// why. With the files already there (a forced reinstallation), a refused
// archive leaves them as they were and still says it did not install.
TEST_F(PaquetesTest, UnPaqueteRechazadoOQueNoLlegaNoInstalaElComponente) {
    catalogo("IMG,PIMG,QBXUTIL\\IMAGENES\\IMG,2,a.jpg,b.jpg\r\n");
    const QString carpeta = raiz() + "/QBXUTIL/IMAGENES/IMG";
    const QByteArray bueno = zipCon({{"a.jpg", "nuevo a"}, {"b.jpg", "nuevo b"}});
    QByteArray crc = bueno;
    estropearCrc(crc, "b.jpg");
    const struct {
        const char* caso;
        QByteArray estado; // of the server's answer
        QByteArray cuerpo;
        QString dice; // in the notice
    } casos[] = {
        {"nombre con ../", "200 OK", zipCon({{"a.jpg", "x"}, {"../b.jpg", "x"}}), "no se admite"},
        {"nombre absoluto", "200 OK", zipCon({{"a.jpg", "x"}, {"/tmp/b.jpg", "x"}}),
         "no se admite"},
        {"nombre con \\", "200 OK", zipCon({{"a.jpg", "x"}, {"..\\b.jpg", "x"}}), "no se admite"},
        {"cortado", "200 OK", bueno.left(bueno.size() / 2), "comprimido"},
        {"CRC erroneo", "200 OK", crc, QString::fromUtf8("dañado")},
        {"vacio", "200 OK", "", "PIMG.zip"},
        {"no es un zip", "200 OK", "esto no es un zip", "comprimido"},
        {"sin los ficheros", "200 OK", zipCon({{"otro.jpg", "x"}}), "no trae el fichero a.jpg"},
        {"sin uno de ellos", "200 OK", zipCon({{"a.jpg", "x"}}), "no trae el fichero b.jpg"},
        {"no esta (404)", "404 Not Found", "no", "no tiene ese fichero"},
        {"movido (301)", "301 Moved Permanently", "", "otra dirección"},
        {"error del servidor (500)", "500 Internal Server Error", "", "código 500"},
    };
    for (const bool habia : {false, true})
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.caso) + (habia ? " (forzado, con los ficheros)" : ""));
            QDir(carpeta).removeRecursively();
            if (habia) {
                escribir(carpeta + "/a.jpg", "viejo a");
                escribir(carpeta + "/b.jpg", "viejo b");
            }
            if (QByteArray(c.estado) == "200 OK" && c.cuerpo.isEmpty())
                http.responderCrudo(
                    "/DOWNLOAD/descargas/PIMG.zip",
                    "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            else
                http.responder("/DOWNLOAD/descargas/PIMG.zip", c.estado, c.cuerpo,
                               c.estado.startsWith("301") ? "Location: /DOWNLOAD/otra\r\n" : "");
            dialogos.limpiar();
            EXPECT_FALSE(InstalarComponente(a, servidor, "IMG", habia));
            ASSERT_EQ(dialogos.avisos().size(), 1) << dialogos.avisos().join(" / ").toStdString();
            EXPECT_TRUE(dialogos.avisos()[0].contains(c.dice))
                << dialogos.avisos()[0].toStdString();
            // A refused archive or transfer changes nothing (a whole one
            // that lacks a file has put the others in place).
            if (habia && !c.dice.startsWith("no trae")) {
                EXPECT_EQ(leer(carpeta + "/a.jpg"), "viejo a");
                EXPECT_EQ(leer(carpeta + "/b.jpg"), "viejo b");
            }
            EXPECT_FALSE(QFile::exists(raiz() + "/QBXUTIL/IMAGENES/b.jpg"));
        }
    // The whole package installs it, and says nothing.
    http.poner("/DOWNLOAD/descargas/PIMG.zip", bueno);
    dialogos.limpiar();
    EXPECT_TRUE(InstalarComponente(a, servidor, "IMG", true));
    EXPECT_EQ(leer(carpeta + "/b.jpg"), "nuevo b");
    EXPECT_TRUE(dialogos.avisos().isEmpty()) << dialogos.avisos().join(" / ").toStdString();
}
