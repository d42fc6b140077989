// The agency's per-year kits as the started program fetches them: a missing
// 390 kit is offered for download, and on Yes its package comes from the
// download server into the kit's folder, so that the generation goes on.

#include "main/AjustesAEAT.h"

#include "app/Aplicacion.h"
#include "output/KitModelo390.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"
#include "platform/testsupport/ServidorHttpPrueba.h"
#include "services/tests/ZipPrueba.h"

#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class KitsAEAT : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        platform::setRootOverride(dir.path());
        platform::instalarDialogos(&dialogos);
        a.DiscoPrograma = dir.path();
        a.RutaRaiz = "";
        a.DiscoLocal = dir.path();
        a.RutaRaizLocal = "/LOCAL";
        a.FAplicacion = "QBXIMP";
        a.IPDescargas = http.base();
        CargarAjustesFicherosAEAT(a);
    }
    void TearDown() override {
        AjustesKitsAEAT() = TAjustesKitsAEAT{};
        platform::instalarDialogos(nullptr);
        platform::setRootOverride({});
    }
    QTemporaryDir dir;
    platform::DialogosGuion dialogos;
    ServidorHttpPrueba http;
    TAplicacion a;
};

TEST_F(KitsAEAT, UnKitQueFaltaSeDescargaEnSuCarpeta) {
    http.poner("/DOWNLOAD/descargas/3902009.zip",
               pruebas::zipCon({{"3902009.BAT", "@echo kit\r\n"}}));
    ModelosPDF_XML::RegistroModelo390 r;
    r.Ejercicio = 2009;
    dialogos.responder({true});
    EXPECT_TRUE(ComprobarKitModelo390(r));
    EXPECT_EQ(dialogos.preguntas(),
              QStringList{QString("No existe la carpeta para generar el documento PDF|") +
                          QString::fromUtf8("¿Desea descargarla de Internet?")});
    EXPECT_EQ(http.pedidas(), QStringList{"/DOWNLOAD/descargas/3902009.zip"});
    QFile kit(QDir(dir.path()).filePath("VIRADI/3902009/3902009.BAT"));
    ASSERT_TRUE(kit.open(QIODevice::ReadOnly));
    EXPECT_EQ(kit.readAll(), "@echo kit\r\n");
}

TEST_F(KitsAEAT, SinElPaqueteNiSeGeneraNiSeDaPorDescargado) {
    ModelosPDF_XML::RegistroModelo390 r;
    r.Ejercicio = 2010;
    dialogos.responder({true});
    EXPECT_FALSE(ComprobarKitModelo390(r));
    EXPECT_EQ(http.pedidas(), QStringList{"/DOWNLOAD/descargas/3902010.zip"});
    // The run says the kit is missing, and why its download failed (the
    // server has no such package).
    const QStringList errores = ModelosPDF_XML::ErroresModelo390(r);
    ASSERT_EQ(errores.size(), 2) << errores.join('\n').toStdString();
    EXPECT_EQ(errores[0], QString::fromUtf8("No se ha generado el modelo por no existir ficheros auxiliares de "
                                            "generación de modelos PDF"));
    EXPECT_TRUE(errores[1].startsWith("No se ha podido descargar el paquete 3902010: ")) << errores[1].toStdString();
    EXPECT_TRUE(errores[1].contains("404")) << errores[1].toStdString();
    // Declined: nothing is asked of the server, and no download error told.
    dialogos.responder({false});
    EXPECT_FALSE(ComprobarKitModelo390(r));
    EXPECT_EQ(http.pedidas().size(), 1);
    EXPECT_EQ(ModelosPDF_XML::ErroresModelo390(r).size(), 1);
}

} // namespace

namespace {

// The working folder the installation names (CARPETATRABAJOAEAT) is shared
// by every program of the machine: each running program works in a folder
// of its own below it, and those left by programs that ended are swept.
TEST_F(KitsAEAT, CadaProgramaTieneSuCarpetaDeTrabajo) {
    const QString comun = dir.filePath("AEATCOMUN");
    const QString muerta = QDir(comun).filePath("programa-999999999-abcdef");
    ASSERT_TRUE(QDir().mkpath(muerta));
    QFile e(QDir(muerta).filePath("E"));
    ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    e.write("error de otro programa\r\n");
    e.close();
    const QString claves = RutaFicheroClaves(a.DiscoPrograma, a.RutaRaiz, "INSTALL", false, false);
    ASSERT_FALSE(claves.isEmpty());
    QDir().mkpath(QFileInfo(claves).absolutePath());
    ASSERT_TRUE(EscribirFicheroClaves(claves, {TLineaClave{"CARPETATRABAJOAEAT", comun}}));
    CargarAjustesFicherosAEAT(a);
    const QString propia = AjustesFicherosAEAT().CarpetaTrabajo;
    EXPECT_TRUE(propia.startsWith(comun + "/programa-" + QString::number(QCoreApplication::applicationPid()) + "-"))
        << propia.toStdString();
    EXPECT_EQ(CarpetaTrabajoAEAT(), propia);
    EXPECT_FALSE(QFileInfo::exists(muerta));
    // Loaded again (another start of the settings), the folder is a new one
    // and the earlier one of this program goes.
    CargarAjustesFicherosAEAT(a);
    EXPECT_NE(AjustesFicherosAEAT().CarpetaTrabajo, propia);
    EXPECT_FALSE(QFileInfo::exists(propia));
    AjustesFicherosAEAT() = TAjustesFicherosAEAT{};
}

} // namespace
