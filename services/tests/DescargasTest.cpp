/*
 * Runs the download code against a local HTTP server that each fixture test fills with answers,
 * and checks what reaches the disk and what the user is told. The rule behind most cases is that a
 * transfer is all or nothing: a failure leaves an earlier copy, or an empty place, as it was.
 * Single files are tried first, then the legislation set, which is installed only when complete,
 * and the help documents. Notices go to a scripted dialog service, so no window waits for an
 * answer.
 */
#include "services/Descargas.h"
#include "bar/AyudaPantalla.h"
#include "services/Legislacion.h"
#include "platform/Dialogos.h"
#include "platform/testsupport/ServidorHttpPrueba.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

// A file that can't be opened reads as "<falta>" and not as empty bytes, so a comparison tells a
// missing file from an empty one.
QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<falta>");
}

// Peak resident memory of the process, which Linux gives in kilobytes. The peak never goes down,
// so the difference of two readings is the growth above the earlier peak and not the memory now in
// use.
long picoMemoriaKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Gives each test its own folder, HTTP server and dialog script, so files, answers and notices do
// not carry over from one test to another.
class DescargasTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        platform::instalarDialogos(&dialogos);
        servidor.base = http.base();
        // Keeps a stuck transfer from holding up the run; tests that need another limit change it
        // before they download.
        servidor.segundosTotal = 2;
    }
    // The dialog script is a member of the fixture, so the global pointer to it has to be cleared
    // before the fixture is destroyed.
    void TearDown() override { platform::instalarDialogos(nullptr); }

    QTemporaryDir dir;
    platform::DialogosGuion dialogos;
    ServidorHttpPrueba http;
    TServidorDescargas servidor;
};

} // namespace

// An address counts as configured only with an http or https scheme and a real host; a name under
// the reserved .invalid domain stands for "not set up", the same as an empty address.
TEST(Descargas, ServidorConfigurado) {
    EXPECT_TRUE(ServidorDescargasConfigurado("https://descargas.ejemplo.es/DOWNLOAD"));
    EXPECT_TRUE(ServidorDescargasConfigurado("http://127.0.0.1:8080"));
    EXPECT_FALSE(ServidorDescargasConfigurado("https://descargas.servicios-qbx.invalid/DOWNLOAD"));
    EXPECT_FALSE(ServidorDescargasConfigurado(""));
    EXPECT_FALSE(ServidorDescargasConfigurado("ftp://descargas.ejemplo.es"));
    EXPECT_FALSE(ServidorDescargasConfigurado("file:///etc/passwd"));
}

TEST_F(DescargasTest, UnFicheroEnteroONada) {
    // The literal is split after \xff because a hexadecimal escape takes as many hex digits as
    // follow, and the "a" of "a,b" would become part of it.
    http.poner("/DOWNLOAD/datoslegislacion/IMPN000.TXT", "VERSION=105\xff" "a,b\r\n");
    const QString destino = dir.filePath("t/IMPN000.TXT");
    QString error;
    ASSERT_TRUE(DescargarFichero(servidor, "/datoslegislacion", "IMPN000.TXT", destino, &error))
        << error.toStdString();
    EXPECT_EQ(leer(destino), QByteArray("VERSION=105\xff" "a,b\r\n"));
    // A missing file leaves the earlier copy as it was.
    EXPECT_FALSE(DescargarFichero(servidor, "/datoslegislacion", "FALTA.TXT", destino, &error));
    EXPECT_FALSE(error.isEmpty());
    // The version still reads 105, so the failed request neither emptied nor replaced the file at
    // the same destination.
    EXPECT_EQ(VersionLegislacion(leer(destino)), 105);
    // No server configured: nothing is asked.
    TServidorDescargas sin{"https://descargas.servicios-qbx.invalid/DOWNLOAD"};
    EXPECT_FALSE(DescargarFichero(sin, "/datoslegislacion", "IMPN000.TXT", destino, &error));
    EXPECT_EQ(error, "No hay servidor de descargas configurado");
    // Three calls but two requests: the good file and the missing one. The third call stops at the
    // address check.
    EXPECT_EQ(http.pedidas().size(), 2);
}

// Every answer here is a refusal although some carry a body: saving that body would replace the
// legislation data with an HTML page. The good copy is installed first so that each case can show
// it survives.
TEST_F(DescargasTest, SoloUnaRespuestaCompletaConCuerpoEsElFichero) {
    const QString destino = dir.filePath("QBXUTIL/FICHEROS/IMPN000.TXT");
    const QByteArray bueno = "VERSION=105\xff" "a,b\r\n";
    http.poner("/DOWNLOAD/datoslegislacion/IMPN000.TXT", bueno);
    ASSERT_TRUE(DescargarFichero(servidor, "/datoslegislacion", "IMPN000.TXT", destino, nullptr));
    const struct {
        const char* estado;
        QByteArray cuerpo;
        QByteArray cabeceras;
    } casos[] = {
        {"302 Found", "<html>Se ha movido</html>", "Location: http://127.0.0.1:1/otra\r\n"},
        {"301 Moved Permanently", "", "Location: /DOWNLOAD/otra\r\n"},
        {"307 Temporary Redirect", "<html>temporal</html>", "Location: /DOWNLOAD/otra\r\n"},
        {"204 No Content", "", ""},
        {"203 Non-Authoritative Information", "<html>proxy</html>", ""},
        {"200 OK", "", ""}, // sent with no length: a connection cut short
    };
    for (const auto& c : casos) {
        // The 200 row is sent raw to leave out Content-Length. Without it the end of the
        // connection is the only end mark, so an empty body can't be told from a broken transfer.
        if (QByteArray(c.estado) == "200 OK")
            http.responderCrudo("/DOWNLOAD/datoslegislacion/IMPN000.TXT",
                                "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        else
            http.responder("/DOWNLOAD/datoslegislacion/IMPN000.TXT", c.estado, c.cuerpo, c.cabeceras);
        QString error;
        EXPECT_FALSE(DescargarFichero(servidor, "/datoslegislacion", "IMPN000.TXT", destino, &error)) << c.estado;
        EXPECT_FALSE(error.isEmpty()) << c.estado;
        EXPECT_EQ(leer(destino), bueno) << c.estado;
    }
    // A redirected legislation file installs nothing.
    const QString raiz = dir.filePath("raiz");
    // Every file gets a good answer first and IMPN000.TXT is then overridden, so the redirect is
    // the only reason for the set to fail. Setting it before the loop would lose it.
    for (const QString& f : FicherosLegislacion("QBXIMP"))
        http.poner("/DOWNLOAD/datoslegislacion/" + f, f.toLatin1());
    http.responder("/DOWNLOAD/datoslegislacion/IMPN000.TXT", "302 Found", "<html>Se ha movido</html>",
                   "Location: /DOWNLOAD/otra\r\n");
    EXPECT_FALSE(TraerDatosLegislacion(servidor, raiz, "QBXIMP", dir.filePath("tmp")));
    // Not even the root folder exists, so nothing was put in place before the whole set had
    // arrived.
    EXPECT_FALSE(QDir(raiz).exists());
}

// The server waits 4000 ms and the client may take 1 second. Ending in under 3000 ms shows that
// the client's own limit ended the call, not the late answer.
TEST_F(DescargasTest, ServidorLentoOCaidoNoBloquea) {
    http.poner("/DOWNLOAD/x/A.TXT", "a");
    http.esperaMs = 4000;
    servidor.segundosTotal = 1;
    QElapsedTimer t;
    t.start();
    QString error;
    EXPECT_FALSE(DescargarFichero(servidor, "x", "A.TXT", dir.filePath("A.TXT"), &error));
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_FALSE(QFile::exists(dir.filePath("A.TXT")));
    http.esperaMs = 0;
    // Nothing listens on the port any more.
    TServidorDescargas caido{"http://127.0.0.1:1/DOWNLOAD", 1, 1};
    EXPECT_FALSE(DescargarFichero(caido, "x", "A.TXT", dir.filePath("A.TXT"), &error));
}

// The set is tried twice against the same server, first with a file missing and then complete. The
// result is 1 for the failure and 0 for success.
TEST_F(DescargasTest, DatosDeLegislacionSoloCuandoLleganTodos) {
    const QString raiz = dir.filePath("raiz");
    const QStringList ficheros = FicherosLegislacion("QBXIMP");
    // The list has 11 names and IMPN000.TXT is the last, so the first ten leave out just that one.
    // Each body is the file's own name, which lets the later checks see that every file went to
    // its right folder.
    for (const QString& f : ficheros.mid(0, 10))
        http.poner("/DOWNLOAD/datoslegislacion/" + f, f.toLatin1());
    // One file missing: nothing installed, the notice.
    EXPECT_EQ(DescargarDatosLegislacion(servidor, raiz, "QBXIMP", dir.filePath("tmp")), 1);
    EXPECT_FALSE(QDir(raiz).exists());
    EXPECT_EQ(dialogos.avisos(),
              QStringList{QString::fromUtf8("No se puede realizar la instalación de los ficheros|Compruebe que "
                                            "ningún otro puesto de trabajo está realizando el mismo proceso")});
    http.poner("/DOWNLOAD/datoslegislacion/IMPN000.TXT", "VERSION=106\r\n");
    // Clears the notice of the failed attempt; otherwise the check for no notices after the good
    // one would fail.
    dialogos.limpiar();
    EXPECT_EQ(DescargarDatosLegislacion(servidor, raiz, "QBXIMP", dir.filePath("tmp")), 0);
    EXPECT_TRUE(dialogos.avisos().isEmpty());
    EXPECT_EQ(leer(raiz + "/QBXIMP/CONFIG/QBXIMP_A.QBX"), "QBXIMP_A.QBX");
    EXPECT_EQ(leer(raiz + "/QBXUTIL/FICHEROS/FICN008.TXT"), "FICN008.TXT");
    EXPECT_EQ(VersionLegislacion(leer(raiz + "/QBXUTIL/FICHEROS/IMPN000.TXT")), 106);
    // The product's own file goes to its CONFIG folder and must not turn up among the shared ones
    // as well.
    EXPECT_FALSE(QFile::exists(raiz + "/QBXUTIL/FICHEROS/QBXIMP_A.QBX"));
    // The staging folder is gone.
    EXPECT_TRUE(QDir(dir.filePath("tmp")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// GenerarAyuda gets its documents through the Descargar callback, so the test plugs in the server
// transfer. Screen F05 leads to MODELO115.pdf; an empty result means there is no document to show.
TEST_F(DescargasTest, AyudaDePantallaDesdeElServidor) {
    TAyudaPantalla ayuda;
    ayuda.CarpetaAyuda = dir.filePath("QBXIMP/AYUDA");
    QString mostrado;
    ayuda.MostrarPdf = [&](const QString& f) { mostrado = f; };
    http.poner("/DOWNLOAD/AYUDAPROGRAMAS/MODELO115.pdf", "%PDF-nuevo");
    ayuda.Descargar = DescargaDesdeServidor(servidor);
    const QString copia = QDir(ayuda.CarpetaAyuda).filePath("MODELO115.pdf");
    EXPECT_EQ(ayuda.GenerarAyuda("F05"), copia);
    EXPECT_EQ(leer(copia), "%PDF-nuevo");
    // A document the server lacks and no copy: the transfer's notice.
    EXPECT_EQ(ayuda.GenerarAyuda("F14"), "");
    ASSERT_EQ(dialogos.llamadas().size(), 1);
    EXPECT_EQ(dialogos.llamadas()[0].linea1, "Se ha producido un error en la descarga del fichero de ayuda");
    // No download server configured: a connection error.
    dialogos.limpiar();
    // Swapping the callback for one with an unusable address changes the notice from a failed
    // transfer to a connection error, so the user can tell the two apart.
    ayuda.Descargar = DescargaDesdeServidor(TServidorDescargas{"https://descargas.invalid"});
    EXPECT_EQ(ayuda.GenerarAyuda("F14"), "");
    ASSERT_EQ(dialogos.llamadas().size(), 1);
    EXPECT_EQ(dialogos.llamadas()[0].linea1, QString::fromUtf8("Error de conexión con el servidor"));
}

// The legislation files as the installation ships them, four of them empty:
// an empty file that the server announces as empty is whole, and the data
// are installed.
TEST_F(DescargasTest, LosFicherosVaciosDeLaLegislacionSeInstalan) {
    const QString raiz = dir.filePath("raiz");
    const QString instalacion = QString(QBX_SOURCE_DIR) + "/install";
    QStringList vacios;
    for (const QString& f : FicherosLegislacion("QBXIMP")) {
        const QString enInstalacion = QDir(instalacion).filePath(CarpetaFicheroLegislacion("QBXIMP", f) + "/" + f);
        // A file not found in the installation folder is served with its name as content. That
        // keeps it from being empty, so only files really shipped empty enter the list.
        const QByteArray contenido = QFile::exists(enInstalacion) ? leer(enInstalacion) : f.toLatin1();
        if (contenido.isEmpty())
            vacios << f;
        http.poner("/DOWNLOAD/datoslegislacion/" + f, contenido);
    }
    // Guards the premise of the test: if the shipped files changed and none were empty, the loop
    // below would check nothing and still pass.
    ASSERT_EQ(vacios, (QStringList{"FICN008.TXT", "FICN011.TXT", "FICN012.TXT", "FICN017.TXT"}));
    EXPECT_EQ(DescargarDatosLegislacion(servidor, raiz, "QBXIMP", dir.filePath("tmp")), 0);
    EXPECT_TRUE(dialogos.avisos().isEmpty()) << dialogos.avisos().join("/").toStdString();
    for (const QString& f : vacios) {
        const QFileInfo i(raiz + "/QBXUTIL/FICHEROS/" + f);
        // QFileInfo gives size 0 for a missing file too, so the size check means something only
        // once the file is known to exist.
        EXPECT_TRUE(i.isFile()) << f.toStdString();
        EXPECT_EQ(i.size(), 0) << f.toStdString();
    }
    EXPECT_EQ(leer(raiz + "/QBXIMP/CONFIG/QBXIMP_A.QBX"), leer(instalacion + "/QBXIMP/CONFIG/QBXIMP_A.QBX"));
}

// A large file goes to disk as it arrives: the download holds no copy of
// it; one over the cap is refused as soon as it passes it, announced or not,
// and leaves nothing.
TEST_F(DescargasTest, UnFicheroGrandeNoSeGuardaEnMemoria) {
    const qint64 tam = qint64(64) << 20;
    QByteArray cuerpo(tam, 'x');
    http.poner("/DOWNLOAD/descargas/GRANDE.zip", cuerpo);
    http.responderCrudo("/DOWNLOAD/descargas/SINLONGITUD.zip",
                        "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + cuerpo);
    cuerpo = QByteArray(); // the server keeps its own copy
    // The fixture's limit of 2 seconds could cut off 64 MiB on a slow machine, and the test would
    // then fail for the wrong reason.
    servidor.segundosTotal = 60;
    // Read after both bodies are in place, so that the server's own copies are already part of the
    // starting peak.
    const long antes = picoMemoriaKb();
    QString error;
    ASSERT_TRUE(DescargarFichero(servidor, "/descargas", "GRANDE.zip", dir.filePath("GRANDE.zip"), &error))
        << error.toStdString();
    EXPECT_EQ(QFileInfo(dir.filePath("GRANDE.zip")).size(), tam);
    // Growth may reach 24 MiB, well below the 64 MiB body, which leaves room for buffers but not
    // for a whole copy.
    EXPECT_LT(picoMemoriaKb() - antes, 24 * 1024);
    // 8 << 20 is 8,388,608 bytes, an eighth of the body, so both files pass the cap long before
    // their end.
    const qint64 tope = qint64(8) << 20;
    for (const QString& fichero : {QString("GRANDE.zip"), QString("SINLONGITUD.zip")}) {
        SCOPED_TRACE(fichero.toStdString());
        const QString destino = dir.filePath("tope/" + fichero);
        EXPECT_FALSE(DescargarFichero(servidor, "/descargas", fichero, destino, &error, {}, tope));
        EXPECT_TRUE(error.contains("es demasiado grande")) << error.toStdString();
        EXPECT_FALSE(QFile::exists(destino));
        // Hidden files are listed too, so a partial file left under a dotted temporary name would
        // also be found.
        EXPECT_TRUE(QDir(dir.filePath("tope")).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
    EXPECT_LT(picoMemoriaKb() - antes, 24 * 1024);
}
