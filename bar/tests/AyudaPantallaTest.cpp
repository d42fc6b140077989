// The screen help: the document of a window, the fresh download that
// replaces the kept copy, the earlier copy when the server fails, and the
// notices when there is none.

#include "bar/AyudaPantalla.h"

#include "platform/Dialogos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(AyudaPantalla, DocumentoDeCadaVentana) {
    const struct {
        const char *producto, *ventana;
        bool zavo;
        const char *carpeta, *fichero;
    } casos[] = {
        {"QBXIMP", "F05", false, "/AYUDAPROGRAMAS", "MODELO115.pdf"},
        {"QBXIMP", "fmod14", false, "/AYUDAPROGRAMAS", "MODELO130.pdf"},
        {"QBXIMP", "FIMP01", false, "/AYUDAPROGRAMAS/QBXIMP", "QBXFIMP01.PDF"},
        {"QBXIMP", "FIMP01", true, "/AYUDAPROGRAMAS/QBXIMP", "ZAVOFIMP01.PDF"},
        {"QBXCON", "F116", false, "/AYUDAPROGRAMAS", "MODELO115.pdf"},
        {"DIDIZO", "F270", false, "/AYUDAPROGRAMAS", "MODELO303.pdf"},
    };
    for (const auto& c : casos) {
        const TDocumentoAyuda d = DocumentoAyuda(c.producto, c.ventana, c.zavo);
        EXPECT_EQ(d.carpeta, QString(c.carpeta)) << c.ventana;
        EXPECT_EQ(d.fichero, QString(c.fichero)) << c.ventana;
    }
}

class Ayuda : public ::testing::Test {
protected:
    void SetUp() override {
        anterior = platform::instalarDialogos(&dialogos);
        ayuda.CarpetaAyuda = dir.filePath("QBXIMP/AYUDA");
        ayuda.MostrarPdf = [this](const QString& f) { mostrado = f; };
    }
    void TearDown() override { platform::instalarDialogos(anterior); }
    static int Escribir(const QString& destino, const QByteArray& datos) {
        QFile f(destino);
        return f.open(QIODevice::WriteOnly) && f.write(datos) == datos.size() ? 0 : 1001;
    }
    QTemporaryDir dir;
    platform::DialogosGuion dialogos;
    platform::ServicioDialogos* anterior = nullptr;
    TAyudaPantalla ayuda;
    QString mostrado;
};

TEST_F(Ayuda, DescargaNuevaYCopiaAnterior) {
    QString pedido;
    ayuda.Descargar = [&](const QString& carpeta, const QString& fichero, const QString& destino) {
        pedido = carpeta + "/" + fichero;
        return Escribir(destino, "%PDF-nuevo");
    };
    const QString copia = QDir(ayuda.CarpetaAyuda).filePath("MODELO115.pdf");
    EXPECT_EQ(ayuda.GenerarAyuda("F05"), copia);
    EXPECT_EQ(pedido, "/AYUDAPROGRAMAS/MODELO115.pdf");
    EXPECT_EQ(mostrado, copia);
    EXPECT_FALSE(QFileInfo::exists(QDir(ayuda.CarpetaAyuda).filePath("TMODELO115.pdf")));
    // The server fails: the earlier copy is shown without a notice.
    mostrado.clear();
    ayuda.Descargar = [](const QString&, const QString&, const QString&) { return 1001; };
    EXPECT_EQ(ayuda.GenerarAyuda("F05"), copia);
    EXPECT_EQ(mostrado, copia);
    EXPECT_TRUE(dialogos.llamadas().isEmpty());
}

TEST_F(Ayuda, SinCopiaAvisaSegunElFallo) {
    const struct {
        int codigo;
        const char* aviso;
    } casos[] = {{1, "Error de conexión con el servidor"},
                 {2, "Error de conexión con el servidor"},
                 {3, ""},
                 {1004, "Se ha producido un error en la descarga del fichero de ayuda"}};
    for (const auto& c : casos) {
        dialogos.limpiar();
        mostrado.clear();
        const int codigo = c.codigo;
        ayuda.Descargar = [codigo](const QString&, const QString&, const QString&) { return codigo; };
        EXPECT_EQ(ayuda.GenerarAyuda("FIMP01"), "") << c.codigo;
        EXPECT_TRUE(mostrado.isEmpty());
        QStringList avisos;
        for (const auto& l : dialogos.llamadas())
            avisos << l.linea1;
        EXPECT_EQ(avisos.join(""), QString::fromUtf8(c.aviso)) << c.codigo;
    }
    // No download server configured: nothing is asked, the user is told so.
    dialogos.limpiar();
    ayuda.SinServidor = true;
    bool pedida = false;
    ayuda.Descargar = [&pedida](const QString&, const QString&, const QString&) { pedida = true; return 1; };
    EXPECT_EQ(ayuda.GenerarAyuda("FIMP01"), "");
    EXPECT_FALSE(pedida);
    ASSERT_EQ(dialogos.llamadas().size(), 1);
    EXPECT_EQ(dialogos.llamadas().first().linea1,
              "Ayuda no disponible: no hay servidor de descargas configurado");
    ayuda.SinServidor = false;
    // A window name that is not a component name reaches no path.
    EXPECT_EQ(ayuda.GenerarAyuda("../F05"), "");
}

} // namespace

namespace {

// A help folder that cannot be made is said, naming it; nothing is fetched.
TEST_F(Ayuda, CarpetaDeAyudaQueNoSePuedeCrear) {
    ASSERT_EQ(Escribir(dir.filePath("QBXIMP"), "un fichero, no una carpeta"), 0);
    bool pedida = false;
    ayuda.Descargar = [&pedida](const QString&, const QString&, const QString&) {
        pedida = true;
        return 0;
    };
    EXPECT_EQ(ayuda.GenerarAyuda("F05"), "");
    EXPECT_FALSE(pedida);
    EXPECT_TRUE(mostrado.isEmpty());
    ASSERT_EQ(dialogos.llamadas().size(), 1);
    EXPECT_EQ(dialogos.llamadas().first().linea1, "No se puede crear la carpeta de la ayuda");
    EXPECT_EQ(dialogos.llamadas().first().linea2, ayuda.CarpetaAyuda);
}

} // namespace
