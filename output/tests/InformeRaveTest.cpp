#include "app/Aplicacion.h"
#include "output/InformeRave.h"
#include "output/ProteccionPDF.h"
#include "common/MostrarPDF.h"
#include "platform/Dialogos.h"
#include "platform/pdf/HerramientasPdf.h"
#include "platform/testsupport/Pdf.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using platform::ComponenteMaqueta;

namespace {

class Rave : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = std::make_unique<TAplicacion>();
        app_->RutaTemporalesC = dir_.filePath("TMP");
        app_->IGrafica = "Impresora grafica";
        anteriorVisor_ = InstalarMostrarPDF([this](const TDatosVisorPDF& d) {
            mostrados_.append(d);
            // What the user would see: the file as it is now.
            textos_.append(pruebas::TextoPdf(d.FicheroPDF));
            return 2;
        });
        anteriorImpresion_ = InstalarImpresionRave([this](const TTrabajoImpresion& t, QString*) {
            trabajos_.append(t);
            return true;
        });
        ASSERT_TRUE(CargarInformeRave("PRUEBA", QBX_TEST_DATA)) << ErrorRave().toStdString();
    }
    void TearDown() override {
        InstalarMostrarPDF(anteriorVisor_);
        InstalarImpresionRave(anteriorImpresion_);
    }
    const ComponenteMaqueta* C(const QString& pagina, const QString& nombre) {
        auto& p = const_cast<platform::ProyectoMaqueta&>(ProyectoRave());
        return p.BuscarInforme("Prueba")->BuscarPagina(pagina)->Buscar(nombre);
    }
    QString Temporal(const QString& n) { return QDir(dir_.filePath("TMP")).filePath(n); }

    QTemporaryDir dir_;
    std::unique_ptr<TAplicacion> app_;
    platform::DialogosGuion dialogos_;
    TMostrarPDF anteriorVisor_;
    TImprimirRave anteriorImpresion_;
    QList<TDatosVisorPDF> mostrados_;
    QStringList textos_;
    QList<TTrabajoImpresion> trabajos_;
};

} // namespace

TEST_F(Rave, AbrirSinPaginaEmpiezaDeCeroYPoneLaImpresora) {
    ComandoRave(0, "Prueba", "");
    ComandoRave(1, "EtiUno", "cambiado");
    EXPECT_EQ(C("Pagina1", "EtiUno")->texto, "cambiado");
    ComandoRave(0, "Prueba", "Pagina2"); // the project stays open
    ComandoRave(1, "EtiUno", "hoja dos");
    EXPECT_EQ(C("Pagina1", "EtiUno")->texto, "cambiado");
    EXPECT_EQ(C("Pagina2", "EtiUno")->texto, "hoja dos");
    ComandoRave(0, "Prueba", ""); // reopened: the design's texts again
    EXPECT_EQ(C("Pagina1", "EtiUno")->texto, "inicial");
    EXPECT_EQ(const_cast<platform::ProyectoMaqueta&>(ProyectoRave()).BuscarInforme("Prueba")->impresora,
              "Impresora grafica");
    EXPECT_TRUE(dialogos_.avisos().isEmpty());
}

TEST_F(Rave, AvisosDeComponentes) {
    ComandoRave(0, "Prueba", "");
    ComandoRave(1, "NoEsta", "x");
    ComandoRave(11, "EtiUno", "x"); // a text, not a memo
    ComandoRave(16, "NoEsta", "x");
    ComandoRave(21, "NoEsta", "x");
    ComandoRave(8, "NoEsta", "1");
    ComandoRave(8, "NoEsta", "0,1");
    ComandoRave(2, "Fondo", "/no/existe/imagen.bmp"); // a JPEG component given a bitmap
    ComandoRave(22, "Fondo", "/no/existe/imagen.bmp");
    EXPECT_EQ(dialogos_.avisos(), QStringList({"Error en la etiqueta 'NoEsta'", "Error en el memo 'EtiUno'",
                                               "Error en el gráfico 'NoEsta'",
                                               "Error al cargar el gráfico 'Fondo'|/no/existe/imagen.bmp"}));
    ComandoRave(0, "Prueba", "NoHayTal"); // a missing page: no current page, no notice
    EXPECT_EQ(dialogos_.avisos().size(), 4);
    EXPECT_FALSE(ComandoRave(35, "EtiUno", ""));
}

TEST_F(Rave, GraficosImagenesYTextosPorPrefijo) {
    ComandoRave(0, "Prueba", "");
    ComandoRave(8, "Marco", "0");
    EXPECT_FALSE(C("Pagina1", "Marco")->visible);
    ComandoRave(8, "Raya", "1");
    EXPECT_TRUE(C("Pagina1", "Raya")->visible);
    // A missing picture file shrinks the component, silently.
    ComandoRave(2, "Fondo", dir_.filePath("I115.jpg"));
    EXPECT_EQ(C("Pagina1", "Fondo")->caja, QRectF(0, 0, 0, 0));
    QImage img(40, 40, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(dir_.filePath("logo.bmp")));
    ComandoRave(2, "Logo", dir_.filePath("logo.bmp"));
    EXPECT_FALSE(C("Pagina1", "Logo")->imagen.isNull());
    ComandoRave(7, "Eti", "igual");
    EXPECT_EQ(C("Pagina1", "EtiUno")->texto, "igual");
    EXPECT_EQ(C("Pagina1", "EtiPie")->texto, "igual");
    ComandoRave(7, "", "");
    EXPECT_TRUE(C("Pagina1", "EtiDos")->texto.isEmpty());
    EXPECT_TRUE(ComandoRave(35, "EtiUno", ""));
    EXPECT_TRUE(dialogos_.avisos().isEmpty());
}

TEST_F(Rave, PdfMostradoConNombreLibreYNuncaViejo) {
    QDir().mkpath(Temporal(""));
    // TPDF.PDF cannot be written (a folder has the name); TPDFA.PDF holds an
    // old document that must be replaced, not shown.
    ASSERT_TRUE(QDir().mkpath(Temporal("TPDF.PDF")));
    QFile viejo(Temporal("TPDFA.PDF"));
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("viejo");
    viejo.close();
    ComandoRave(0, "Prueba", "");
    ComandoRave(1, "EtiUno", "Documento nuevo");
    EXPECT_TRUE(ComandoRave(4, "Prueba", ""));
    ASSERT_EQ(mostrados_.size(), 1);
    EXPECT_EQ(mostrados_[0].FicheroPDF, Temporal("TPDFA.PDF"));
    EXPECT_EQ(mostrados_[0].TipoPreview, 3);
    EXPECT_TRUE(textos_[0].contains("Documento nuevo"));
    EXPECT_TRUE(textos_[0].contains("Segunda hoja")); // every page without a list
    EXPECT_EQ(pruebas::PaginasPdf(Temporal("TPDFA.PDF")), 2);
}

TEST_F(Rave, DiezNombresOcupadosSeAvisanSinMostrar) {
    QString base = "TPDF";
    for (int i = 0; i < 10; ++i, base += "A")
        ASSERT_TRUE(QDir().mkpath(Temporal(base + ".PDF")));
    ComandoRave(0, "Prueba", "");
    EXPECT_FALSE(ComandoRave(5, "Prueba", ""));
    EXPECT_TRUE(mostrados_.isEmpty());
    ASSERT_EQ(dialogos_.avisos().size(), 1);
    EXPECT_TRUE(dialogos_.avisos()[0].startsWith("No se ha podido generar el documento PDF"));
}

TEST_F(Rave, ListaDePaginasYDatosDelVisor) {
    ComandoRave(0, "Prueba", "");
    ComandoRave(9, "Prueba", "Pagina2;a@b.es;Asunto;Título;Guardado");
    ASSERT_EQ(mostrados_.size(), 1);
    const TDatosVisorPDF& d = mostrados_[0];
    EXPECT_EQ(d.FicheroPDF, Temporal("Guardado.PDF"));
    EXPECT_EQ(d.TipoPreview, 9);
    EXPECT_EQ(d.DirMail, "a@b.es");
    EXPECT_EQ(d.Asunto, "Asunto");
    EXPECT_EQ(d.TitVentana, "Título");
    EXPECT_EQ(pruebas::PaginasPdf(d.FicheroPDF), 1);
    EXPECT_TRUE(textos_[0].contains("Segunda hoja"));
    EXPECT_FALSE(textos_[0].contains("Cabecera de prueba"));
    // A name for saving that is a path is refused.
    ComandoRave(0, "Prueba", "");
    EXPECT_FALSE(ComandoRave(4, "Prueba", ";;;;../fuera"));
    EXPECT_EQ(mostrados_.size(), 1);
}

TEST_F(Rave, ImpresionConPaginasCopiasYBandaOculta) {
    ComandoRave(0, "Prueba", "");
    ComandoRave(20, "Prueba", "3");
    ComandoRave(17, "Prueba", "Otra");
    ComandoRave(10, "Prueba", "");
    ComandoRave(23, "Pie", "");
    EXPECT_TRUE(ComandoRave(3, "Prueba", "Pagina2,Pagina1"));
    ASSERT_EQ(trabajos_.size(), 1);
    const TTrabajoImpresion& t = trabajos_[0];
    EXPECT_EQ(t.impresora, "Otra");
    EXPECT_EQ(t.copias, 3);
    EXPECT_TRUE(t.duplex);
    ASSERT_EQ(t.documento.paginas.size(), 2);
    auto textos = [](const platform::Pagina& p) {
        QStringList r;
        for (const auto& e : p.elementos)
            r << e.texto;
        return r;
    };
    EXPECT_TRUE(textos(t.documento.paginas[0]).contains("Segunda hoja"));
    EXPECT_TRUE(textos(t.documento.paginas[1]).contains("Cabecera de prueba"));
    EXPECT_FALSE(textos(t.documento.paginas[1]).contains("pie")); // inside the hidden band
}

TEST_F(Rave, PdfEnCarpetaProtegido) {
    ComandoRave(0, "Prueba", "");
    ComandoRave(1, "EtiUno", "Confidencial");
    const QString carpeta = dir_.filePath("salida con blancos");
    QDir().mkpath(carpeta);
    EXPECT_TRUE(ComandoRave(12, "Prueba", ";" + carpeta + ";Borrador 115;cl@ve secreta"));
    const QString f = QDir(carpeta).filePath("Borrador 115.PDF");
    EXPECT_EQ(platform::PaginasPdfClave(f, "cl@ve secreta"), 2);
    EXPECT_EQ(platform::PaginasPdfClave(f, ""), -1);
    EXPECT_EQ(platform::PaginasPdfClave(f, "otra"), -1);
    // A folder that does not exist: reported, nothing written.
    ComandoRave(0, "Prueba", "");
    EXPECT_FALSE(ComandoRave(12, "Prueba", ";" + dir_.filePath("no") + ";X;"));
    EXPECT_EQ(dialogos_.avisos().size(), 1);
    EXPECT_FALSE(QFile::exists(dir_.filePath("no/X.PDF")));
}

TEST_F(Rave, UnirLaSubcarpeta) {
    ComandoRave(13, "LOTE", "");
    for (const QString& n : {QString("B"), QString("A"), QString("C")}) {
        ComandoRave(0, "Prueba", "");
        ComandoRave(1, "EtiUno", "Parte " + n);
        ComandoRave(12, "Prueba", "Pagina1;" + Temporal("LOTE") + ";" + n);
    }
    EXPECT_TRUE(ComandoRave(24, "LOTE", "Todo"));
    const QString unido = Temporal("LOTE/Todo.PDF");
    EXPECT_EQ(pruebas::PaginasPdf(unido), 3);
    const QString texto = pruebas::TextoPdf(unido, false);
    EXPECT_LT(texto.indexOf("Parte A"), texto.indexOf("Parte B"));
    EXPECT_LT(texto.indexOf("Parte B"), texto.indexOf("Parte C"));
    // Joining again replaces the output, never joins it into itself.
    EXPECT_TRUE(ComandoRave(24, "LOTE", "Todo"));
    EXPECT_EQ(pruebas::PaginasPdf(unido), 3);
    ComandoRave(13, "LOTE", ""); // emptied
    EXPECT_TRUE(QDir(Temporal("LOTE")).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(ComandoRave(24, "LOTE", "")); // nothing to join
    EXPECT_FALSE(ComandoRave(24, "../LOTE", ""));
}

TEST_F(Rave, CargarSinFormato) {
    EXPECT_FALSE(CargarInformeRave("NOEXISTE", dir_.path()));
    EXPECT_TRUE(ErrorRave().contains("NOEXISTE.MAQ"));
    EXPECT_FALSE(CargarInformeRave("../PRUEBA", QBX_TEST_DATA));
    // The project loaded before stays.
    ComandoRave(0, "Prueba", "");
    EXPECT_TRUE(ComandoRave(35, "EtiUno", ""));
}

TEST_F(Rave, EncriptarFalladoPreguntaYDejaElFichero) {
    QFile f(dir_.filePath("roto.PDF"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no es un pdf");
    f.close();
    dialogos_.responder({false});
    EXPECT_FALSE(EncriptarPDF(f.fileName(), "clave"));
    EXPECT_EQ(dialogos_.preguntas().size(), 1);
    EXPECT_TRUE(QFile::exists(f.fileName()));
    dialogos_.responder({true});
    EXPECT_TRUE(EncriptarPDF(f.fileName(), "clave"));
}

TEST_F(Rave, UnirSinCoincidenciasNoHaceNada) {
    ProgresoUnionPDF = true;
    EXPECT_FALSE(UnirFicherosPDF(dir_.filePath("vacia/*.PDF"), dir_.filePath("x.PDF")));
    ProgresoUnionPDF = false;
    EXPECT_TRUE(dialogos_.llamadas().isEmpty());
}
