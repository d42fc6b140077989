// The agency's kit of return 390 (2004 to 2011), run as a fake kit: its
// arguments by year and request, its error elements read into the record,
// the cap of fifty errors, a missing kit, and a kit that hangs, keeps its
// busy flag or crashes, each a failure with its reason within the
// time-out.

#include "output/KitModelo390.h"
#include "output/Modelo390_2010.h"
#include "output/FicheroInformativo.h"
#include "output/tests/AyudaModelo390.h"
#include "platform/testsupport/Procesos.h"

#include <csignal>
#include <cstdlib>

#include <QElapsedTimer>

namespace {

using namespace pruebas;
using ModelosPDF_XML::RegistroModelo390;
using ModelosPDF_XML::InicializarRegistroModelo390_2010;
using ModelosPDF_XML::ErroresModelo390;
namespace M390 = ModelosPDF_XML;
using namespace ModelosPDF_XML;

TEST_F(Kit390, ArgumentsByYearAndRequest) {
    const QString xml = "/x/390_1.XML";
    const QString e = "/R:" + QDir::toNativeSeparators(FicheroErroresKit390());
    const QString p = "/P:" + QDir::toNativeSeparators(PDFKit390());
    const struct {
        int ano;
        M390::TiposdeProceso tipo;
        bool hoja;
        QStringList despues; // after the kit folder and /E:
    } casos[] = {
        {2004, M390::tpListado, true, {p, e, "/C:S"}},
        {2004, M390::tpInternet, false, {p, e}},
        {2005, M390::tpInternet, true, {p, e, "/C:S", "/S:S"}},
        {2008, M390::tpInternet, true, {e, "/V:S"}},
        {2010, M390::tpListado, true, {e, "/C:S", p}},
        {2011, M390::tpListado, false, {e, p}},
    };
    for (const auto& k : casos) {
        RegistroModelo390 r = Registro390(k.ano, k.tipo);
        r.HojaAdicional = k.hoja;
        const QStringList a = ArgumentosKit390(r, xml);
        ASSERT_GE(a.size(), 2) << k.ano;
        EXPECT_EQ(a[0], QDir::toNativeSeparators(CarpetaKitModelo390(k.ano))) << k.ano;
        EXPECT_EQ(a[1], "/E:" + QDir::toNativeSeparators(xml)) << k.ano;
        EXPECT_EQ(a.mid(2), k.despues) << k.ano << " " << int(k.tipo);
    }
    // The folder with or without its separator gives the same document.
    EXPECT_EQ(RutaXMLKit390("/f", "390_1"), RutaXMLKit390("/f/", "390_1"));
    EXPECT_EQ(RutaXMLKit390("/f/", "390_1"), "/f/390_1.XML");
}

TEST_F(Kit390, AKitWithoutErrorsLeavesItsPDFAndTheDocument) {
    ASSERT_NO_FATAL_FAILURE(Kit(2010, "bien"));
    QFile viejo(FicheroErroresKit390());
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("<Error Cod=\"9\">de otra vez</Error>\r\n");
    viejo.close();
    RegistroModelo390 r = Registro390(2010, M390::tpListado);
    const QString xml = Documento();
    EjecutarGeneracionPDF(r, xml);
    EXPECT_TRUE(r.Listado) << ErroresModelo390(r).join('\n').toStdString();
    EXPECT_EQ(r.NumeroErrores, 0);
    EXPECT_TRUE(QFile::exists(PDFKit390() + ".PDF"));
    EXPECT_TRUE(QFile::exists(xml));
    EXPECT_EQ(Argumentos().value(1), "/E:" + QDir::toNativeSeparators(xml));
}

TEST_F(Kit390, TheKitsErrorsAreListedAndTheDocumentDeleted) {
    ASSERT_NO_FATAL_FAILURE(Kit(2010, "bien"));
    RegistroModelo390 r = Registro390(2010, M390::tpListado);
    EjecutarGeneracionPDF(r, Documento());
    ASSERT_TRUE(QFile::exists(PDFKit390() + ".PDF"));
    ASSERT_NO_FATAL_FAILURE(Kit(2010, "errores"));
    r = Registro390(2010, M390::tpListado);
    const QString xml = Documento();
    EjecutarGeneracionPDF(r, xml);
    EXPECT_FALSE(r.Listado);
    EXPECT_EQ(ErroresModelo390(r),
              (QStringList{"NIF incorrecto", QString::fromUtf8("Casilla 86 errónea"), "", "", "Quinto"}));
    EXPECT_FALSE(QFile::exists(xml));
    // The PDF of the earlier run does not survive into this one.
    EXPECT_FALSE(QFile::exists(PDFKit390() + ".PDF"));
}

TEST_F(Kit390, FiftyOneErrorsKeepTheLastInEntryFifty) {
    ASSERT_NO_FATAL_FAILURE(Kit(2009, "muchos"));
    RegistroModelo390 r = Registro390(2009, M390::tpInternet);
    EjecutarGeneracionPDF(r, Documento());
    EXPECT_EQ(r.NumeroErrores, 50);
    EXPECT_EQ(r.Errores[49], "Error 49");
    EXPECT_EQ(r.Errores[50], "Error 51");
}

// A kit that hangs, keeps its flag or crashes fails with its reason, and
// the wait ends within the time-out.
TEST_F(Kit390, AKitThatHangsOrCrashesFailsWithItsReason) {
    const struct {
        const char* accion;
        const char* razon;
    } casos[] = {{"lento", "no ha terminado en 3 segundos"},
                 {"bandera", "sigue su fichero FLAG.TXT"},
                 {"muere", "ha terminado de forma anormal"}};
    for (const auto& k : casos) {
        ASSERT_NO_FATAL_FAILURE(Kit(2010, k.accion));
        QFile::remove(QDir(CarpetaKitModelo390(2010)).filePath("FLAG.TXT"));
        RegistroModelo390 r = Registro390(2010, M390::tpListado);
        const QString xml = Documento();
        QElapsedTimer reloj;
        reloj.start();
        EjecutarGeneracionPDF(r, xml);
        EXPECT_LT(reloj.elapsed(), 20000) << k.accion;
        EXPECT_FALSE(r.Listado) << k.accion;
        ASSERT_EQ(r.NumeroErrores, 1) << k.accion;
        EXPECT_TRUE(r.Errores[1].contains(QString::fromUtf8(k.razon))) << k.accion << ": " << r.Errores[1].toStdString();
        EXPECT_FALSE(QFile::exists(xml)) << k.accion;
        EXPECT_FALSE(QFile::exists(PDFKit390() + ".PDF")) << k.accion;
    }
}

TEST_F(Kit390, AMissingKitIsOfferedForDownloadOrEndsTheRun) {
    platform::DialogosGuion dialogos;
    RegistroModelo390 r = Registro390(2010, M390::tpListado);
    dialogos.responder({false});
    EXPECT_FALSE(ComprobarKitModelo390(r));
    EXPECT_EQ(ErroresModelo390(r), QStringList{QString::fromUtf8(
                                       "No se ha generado el modelo por no existir ficheros auxiliares de generación de modelos PDF")});
    EXPECT_EQ(dialogos.preguntas(),
              QStringList{QString::fromUtf8("No existe la carpeta para generar el documento PDF|¿Desea descargarla de Internet?")});
    // Downloaded: the run goes on.
    AjustesKitsAEAT().Descargar = [this](const QString& paquete, const QString&, QString&) {
        EXPECT_EQ(paquete, "3902010");
        Kit(2010, "bien");
        return true;
    };
    dialogos.responder({true});
    r = Registro390(2010, M390::tpListado);
    EXPECT_TRUE(ComprobarKitModelo390(r));
    EXPECT_EQ(r.NumeroErrores, 0);
}

} // namespace

namespace {

class Kit390DeathTest : public Kit390 {};

// The program is killed while the kit checks an agency file: the kit and
// what it started end with the program, and no document lies under the
// name the user presents (nor the one of an earlier run of that name). The
// death test's copy of this program (started anew, as the threadsafe style
// does) is the one killed, by the fake kit itself; it is handed the folders
// through its environment.
TEST_F(Kit390DeathTest, AProgramKilledDuringTheKitLeavesNeitherTheKitNorAnUncheckedDocument) {
    const QString base = CarpetaConLaCopia();
    AjustesKitsAEAT().Carpeta = base + "/VIRADI";
    const QString salida = base + "/salida/";
    RegistroModelo390 r = Registro390(2010, M390::tpInternet);
    r.RutaFichero = salida;
    r.NombreFichero = "390_12_2010";
    const QString presentado = RutaXMLKit390(salida, r.NombreFichero);
    {
        // An earlier run's file of that name.
        QFile viejo(presentado);
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        viejo.write("<AEATIVA2010></AEATIVA2010>\r\n");
    }
    ASSERT_NO_FATAL_FAILURE(Kit(2010, "mata"));
    KitConLaCopia(base);
    const QStringList argumentos = MuertaDuranteElKit(base, [&] { GenerarModelo390_2010(r); });
    // The kit was given a document of the working folder, not the one the
    // user presents.
    const QString xml = argumentos.value(1).mid(3);
    EXPECT_TRUE(xml.endsWith("/390_12_2010.XML")) << xml.toStdString();
    EXPECT_TRUE(xml.startsWith(QDir::toNativeSeparators(base + "/trabajo/"))) << xml.toStdString();
    EXPECT_FALSE(QFileInfo::exists(presentado));
    EXPECT_TRUE(QDir(salida).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// The document the kit passed takes the name the user presents; one it
// found errors in is not presented, and takes the earlier run's file of
// that name with it.
TEST_F(Kit390, OnlyADocumentTheKitPassedIsPresented) {
    RegistroModelo390 r = Registro390(2010, M390::tpInternet);
    r.RutaFichero = Salida();
    r.NombreFichero = "390_12_2010";
    const QString presentado = RutaXMLKit390(Salida(), r.NombreFichero);
    ASSERT_NO_FATAL_FAILURE(Kit(2010, "bien"));
    GenerarModelo390_2010(r);
    EXPECT_TRUE(r.Listado) << ErroresModelo390(r).join('\n').toStdString();
    const QByteArray bueno = LeerBytes(presentado);
    EXPECT_TRUE(bueno.contains("<AEATIVA2010>")) << bueno.constData();
    EXPECT_EQ(QDir(Salida()).entryList(QDir::Files | QDir::Hidden), QStringList{"390_12_2010.XML"});
    ASSERT_NO_FATAL_FAILURE(Kit(2010, "errores"));
    r = Registro390(2010, M390::tpInternet);
    r.RutaFichero = Salida();
    r.NombreFichero = "390_12_2010";
    GenerarModelo390_2010(r);
    EXPECT_FALSE(r.Listado);
    EXPECT_EQ(r.NumeroErrores, 5);
    EXPECT_FALSE(QFileInfo::exists(presentado));
    EXPECT_TRUE(QDir(Salida()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace
