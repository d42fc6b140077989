// The document driver over the letter template CARTA.MAQ: page copies with
// their own names, components by the current copy, documents prepared in
// several passes, and the PDF, printer and mail outputs.
#include "app/Aplicacion.h"
#include "common/MostrarPDF.h"
#include "output/ExportacionPaginas.h"
#include "output/InformeFastReport.h"
#include "common/tests/LectorXlsx.h"
#include "platform/RtfTexto.h"
#include "platform/Dialogos.h"
#include "platform/testsupport/Pdf.h"
#include "platform/testsupport/ServidorSmtp.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using platform::ComponenteMaqueta;

namespace {

const QString kPlantilla = QDir(QBX_TEST_DATA).filePath("CARTA.MAQ");

class FastReport : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = std::make_unique<TAplicacion>();
        app_->RutaTemporalesC = dir_.filePath("TMP");
        app_->DiscoLocal = dir_.path();
        app_->RutaRaiz = "/LOCAL";
        app_->IGrafica = "Impresora grafica";
        anteriorVisor_ = InstalarMostrarPDF([this](const TDatosVisorPDF& d) {
            mostrados_.append(d);
            textos_.append(pruebas::TextoPdf(d.FicheroPDF));
            return 2;
        });
        anteriorImpresion_ = InstalarImpresionRave([this](const TTrabajoImpresion& t, QString*) {
            trabajos_.append(t);
            return true;
        });
        ComandoFastReport(0, "", ""); // an empty document
    }
    void TearDown() override {
        InstalarMostrarPDF(anteriorVisor_);
        InstalarImpresionRave(anteriorImpresion_);
    }
    // One letter: its page copied from the template, made current, filled.
    void Carta(int n, const QString& nombre) {
        ASSERT_TRUE(ComandoFastReport(27, "Pagina1", kPlantilla));
        ComandoFastReport(0, "", "Pagina" + QString::number(n));
        ComandoFastReport(7, "Eti", "");
        ComandoFastReport(1, "EtiNombre", nombre);
    }
    const ComponenteMaqueta* C(const QString& pagina, const QString& nombre) {
        auto& doc = const_cast<platform::InformeMaqueta&>(DocumentoFastReport());
        platform::PaginaMaqueta* p = doc.BuscarPagina(pagina);
        return p ? p->Buscar(nombre) : nullptr;
    }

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

TEST_F(FastReport, CopiasDePaginaConNombresPropios) {
    Carta(1, "Ana");
    Carta(2, "Luis");
    ASSERT_EQ(PlanFastReport().size(), 2);
    EXPECT_EQ(PlanFastReport()[1].Pagina, "Pagina2");
    EXPECT_EQ(PlanFastReport()[1].NPagina, 2);
    EXPECT_TRUE(PlanFastReport()[1].EsCopia);
    EXPECT_EQ(PlanFastReport()[1].Prefijo, "P2_");
    EXPECT_TRUE(PlanFastReport()[1].CopiaDe.isEmpty());
    EXPECT_EQ(C("Pagina1", "P1_EtiNombre")->texto, "Ana");
    EXPECT_EQ(C("Pagina2", "P2_EtiNombre")->texto, "Luis");
    EXPECT_TRUE(C("Pagina2", "P2_EtiPie")->texto.isEmpty()); // command 7 on the copy only
    EXPECT_EQ(C("Pagina1", "P1_EtiPie")->texto, "");
    // A copy of a page of the plan, without a template file.
    EXPECT_TRUE(ComandoFastReport(27, "Pagina2", ""));
    EXPECT_EQ(PlanFastReport()[2].CopiaDe, "Pagina2");
    EXPECT_EQ(C("Pagina3", "P3_P2_EtiNombre")->texto, "Luis");
    // A page the template does not have, a template that does not exist, a
    // plan page that does not exist: nothing added.
    EXPECT_FALSE(ComandoFastReport(27, "NoHay", kPlantilla));
    EXPECT_FALSE(ComandoFastReport(27, "Pagina1", dir_.filePath("NOESTA.MAQ")));
    EXPECT_FALSE(ComandoFastReport(27, "NoHay", ""));
    EXPECT_EQ(PlanFastReport().size(), 3);
    EXPECT_EQ(DocumentoFastReport().paginas.size(), 3);
    EXPECT_TRUE(dialogos_.avisos().isEmpty());
}

TEST_F(FastReport, AbrirPaginaYAvisos) {
    ASSERT_TRUE(CargarInformeFastReport("CARTA", QBX_TEST_DATA));
    ComandoFastReport(0, "Carta", ""); // Pagina1 opened, the printer set
    EXPECT_EQ(PaginaActualFastReport(), "Pagina1");
    ASSERT_EQ(PlanFastReport().size(), 1);
    EXPECT_FALSE(PlanFastReport()[0].EsCopia);
    EXPECT_EQ(DocumentoFastReport().impresora, "Impresora grafica");
    ComandoFastReport(0, "", "Anexo");
    EXPECT_EQ(PlanFastReport()[1].NPagina, 2);
    ComandoFastReport(1, "EtiAnexo", "dos");
    EXPECT_EQ(C("Anexo", "EtiAnexo")->texto, "dos");
    ComandoFastReport(0, "", "NoHay"); // no current page, no notice
    EXPECT_TRUE(PaginaActualFastReport().isEmpty());
    EXPECT_EQ(PlanFastReport().size(), 2);
    ComandoFastReport(0, "", "Pagina1");
    ComandoFastReport(1, "NoEsta", "x");
    EXPECT_FALSE(ComandoFastReport(16, "NoEsta", "x"));
    EXPECT_TRUE(ComandoFastReport(16, "EtiNombre", "silencio"));
    ComandoFastReport(2, "Marco", "/no/existe.bmp"); // not a picture
    ComandoFastReport(22, "Marco", "/no/existe.bmp");
    ComandoFastReport(18, "", "");
    EXPECT_EQ(dialogos_.avisos(), QStringList({"Error en la etiqueta 'NoEsta'",
                                               "Error al cargar el gráfico 'Marco'|/no/existe.bmp",
                                               "Pendiente modificar funcion FastReport"}));
    // A picture file that is missing shrinks the picture, silently.
    ComandoFastReport(2, "Logo", dir_.filePath("logo.bmp"));
    EXPECT_EQ(C("Pagina1", "Logo")->caja, QRectF(0, 0, 0, 0));
    EXPECT_FALSE(CargarInformeFastReport("NOESTA", QBX_TEST_DATA));
    EXPECT_FALSE(ErrorFastReport().isEmpty());
    EXPECT_EQ(C("Pagina1", "EtiNombre")->texto, "silencio"); // a failed load changes nothing
}

TEST_F(FastReport, GraficosGruposCasillasYObjetos) {
    Carta(1, "Ana");
    Carta(2, "Luis");
    ComandoFastReport(8, "Marco", "0");
    ComandoFastReport(8, "Raya", "0");
    ComandoFastReport(30, "", "0"); // every component of copy 2 has an empty-prefix group
    ComandoFastReport(0, "", "Pagina1");
    ComandoFastReport(30, "pie", "0");
    ComandoFastReport(31, "Sel", "*");
    EXPECT_TRUE(C("Pagina1", "P1_Marco")->visible);
    EXPECT_FALSE(C("Pagina2", "P2_Marco")->visible);
    EXPECT_FALSE(C("Pagina2", "P2_Raya")->visible);
    EXPECT_FALSE(C("Pagina2", "P2_EtiNombre")->visible);
    EXPECT_FALSE(C("Pagina1", "P1_EtiPie")->visible);
    EXPECT_TRUE(C("Pagina1", "P1_EtiNombre")->visible);
    EXPECT_TRUE(C("Pagina1", "P1_SelUno")->marcada);
    EXPECT_FALSE(C("Pagina2", "P2_SelUno")->marcada);
    ComandoFastReport(31, "SelD", "");
    EXPECT_FALSE(C("Pagina1", "P1_SelDos")->marcada);
    EXPECT_TRUE(C("Pagina2", "P2_SelDos")->marcada);
    // 35 and 23 take the name as it is.
    EXPECT_TRUE(ComandoFastReport(35, "P2_EtiImporte", ""));
    EXPECT_FALSE(ComandoFastReport(35, "EtiImporte", ""));
    ComandoFastReport(23, "P1_Raya", "");
    EXPECT_FALSE(C("Pagina1", "P1_Raya")->visible);
    ComandoFastReport(29, "Notas", "nota uno");
    EXPECT_EQ(C("Pagina1", "P1_Notas")->texto, "nota uno");
    QFile rtf(dir_.filePath("nota.rtf"));
    ASSERT_TRUE(rtf.open(QIODevice::WriteOnly));
    rtf.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Texto \\b rico\\b0\\par}");
    rtf.close();
    ComandoFastReport(28, "Notas", rtf.fileName());
    EXPECT_EQ(C("Pagina1", "P1_Notas")->texto.trimmed(), "Texto rico");
    EXPECT_TRUE(dialogos_.avisos().isEmpty());
}

TEST_F(FastReport, DocumentoPreparadoEnVariasPasadasAUnPdf) {
    // The certificate run: each letter starts from an empty document, the
    // first is prepared afresh and the others are added to it.
    const QStringList nombres{"Ana", "Luis", "Marta"};
    for (int i = 0; i < nombres.size(); ++i) {
        ComandoFastReport(0, "", "");
        Carta(1, nombres[i]);
        EXPECT_TRUE(ComandoFastReport(33, "", i == 0 ? "Pagina1;" : "Pagina1;*"));
    }
    ASSERT_EQ(PreparadoFastReport().size(), 3);
    EXPECT_TRUE(PlanFastReport().isEmpty());
    const QString carpeta = dir_.filePath("salida/nueva");
    ASSERT_TRUE(ComandoFastReport(12, "", ";" + carpeta + ";TODAS;;;*"));
    const QString pdf = QDir(carpeta).filePath("TODAS.PDF");
    EXPECT_EQ(pruebas::PaginasPdf(pdf), 3);
    const QString texto = pruebas::TextoPdf(pdf);
    EXPECT_LT(texto.indexOf("Ana"), texto.indexOf("Luis"));
    EXPECT_LT(texto.indexOf("Luis"), texto.indexOf("Marta"));
    EXPECT_EQ(texto.count("Carta de prueba"), 3);
    // 32 replaces a file that is there; the prepared document stays.
    ASSERT_TRUE(ComandoFastReport(32, "", ";" + carpeta + ";TODAS"));
    EXPECT_EQ(pruebas::PaginasPdf(pdf), 3);
    EXPECT_EQ(PreparadoFastReport().size(), 3);
}

TEST_F(FastReport, PdfMostradoPreparadoOPreparadoDeNuevo) {
    Carta(1, "Ana");
    Carta(2, "Luis");
    ASSERT_TRUE(ComandoFastReport(33, "", "Pagina1,Pagina2;"));
    // Copies beyond the first: the output empties the document.
    EXPECT_TRUE(DocumentoFastReport().paginas.isEmpty());
    const struct {
        QString valor;
        int paginas;
    } casos[] = {
        {";;;Cartas;;;*", 2}, // the prepared document as it is
    };
    for (const auto& c : casos) {
        mostrados_.clear();
        textos_.clear();
        ASSERT_TRUE(ComandoFastReport(4, "", c.valor));
        ASSERT_EQ(mostrados_.size(), 1);
        EXPECT_EQ(pruebas::PaginasPdf(mostrados_[0].FicheroPDF), c.paginas);
        EXPECT_EQ(mostrados_[0].TipoPreview, 3);
        EXPECT_EQ(mostrados_[0].TitVentana, "Cartas");
        EXPECT_EQ(QFileInfo(mostrados_[0].FicheroPDF).fileName(), "TPDF.PDF");
    }
    // Without the prepared flag the document is prepared again: one letter
    // in a fresh document gives one page, or three added to the two before.
    Carta(1, "Marta");
    ASSERT_TRUE(ComandoFastReport(9, "", ";;;;;*"));
    EXPECT_EQ(pruebas::PaginasPdf(mostrados_.last().FicheroPDF), 3);
    EXPECT_EQ(mostrados_.last().TipoPreview, 9);
    Carta(1, "Pedro");
    ASSERT_TRUE(ComandoFastReport(5, "", ""));
    EXPECT_EQ(pruebas::PaginasPdf(mostrados_.last().FicheroPDF), 1);
    EXPECT_TRUE(textos_.last().contains("Pedro"));
    EXPECT_FALSE(textos_.last().contains("Marta"));
    // An empty document is never shown.
    ComandoFastReport(0, "", "");
    const int antes = int(mostrados_.size());
    EXPECT_FALSE(ComandoFastReport(4, "", ""));
    EXPECT_EQ(mostrados_.size(), antes);
    EXPECT_EQ(dialogos_.avisos().last().section('|', 0, 0), "No se ha podido generar el documento PDF");
}

TEST_F(FastReport, ImprimeEnLaImpresoraGraficaLasPaginasElegidas) {
    ASSERT_TRUE(CargarInformeFastReport("CARTA", QBX_TEST_DATA));
    ComandoFastReport(0, "Carta", "");
    ComandoFastReport(1, "EtiNombre", "Ana");
    ComandoFastReport(17, "", "Otra impresora");
    ComandoFastReport(20, "", "2");
    ASSERT_TRUE(ComandoFastReport(3, "", "Anexo"));
    ASSERT_EQ(trabajos_.size(), 1);
    EXPECT_EQ(trabajos_[0].impresora, "Impresora grafica");
    EXPECT_EQ(trabajos_[0].copias, 2);
    ASSERT_EQ(trabajos_[0].documento.paginas.size(), 1); // the page chosen only
    bool anexo = false;
    for (const auto& e : trabajos_[0].documento.paginas[0].elementos)
        anexo = anexo || e.texto == "anexo";
    EXPECT_TRUE(anexo);
    // One plain page in the plan: the document stays for another output.
    EXPECT_EQ(DocumentoFastReport().paginas.size(), 2);
}

TEST_F(FastReport, CorreoConElPdfYNadaEnviadoSiNoSePuedeEscribir) {
    pruebas::ServidorSmtp servidor(QBX_SOURCE_DIR);
    ASSERT_NE(servidor.Puerto(), 0) << "python3-aiosmtpd is required (scripts/deps)";
    app_->ServidorSMTP = "127.0.0.1";
    app_->PuertoSMTP = servidor.Puerto();
    app_->OrigenSMTP = "asesoria@example.com";
    app_->FAplicacion = "QBXIMP";
    Carta(1, "Ana");
    EXPECT_FALSE(EnviarInformeFastReport("", "", "CertificadoRetenciones", "ana@example.com", "", "Su carta",
                                         "Adjunta", false, true, false));
    const QJsonObject m = servidor.Mensaje(1);
    EXPECT_EQ(m["asunto"].toString(), "Su carta");
    EXPECT_EQ(m["para"].toArray().at(0).toString(), "ana@example.com");
    ASSERT_EQ(m["adjuntos"].toArray().size(), 1);
    EXPECT_EQ(m["adjuntos"].toArray().at(0).toObject()["nombre"].toString(), "CertificadoRetenciones.PDF");
    const QString pdf = QDir(dir_.filePath("LOCAL/QBXIMP/TEMP")).filePath("CertificadoRetenciones.PDF");
    EXPECT_TRUE(pruebas::TextoPdf(pdf).contains("Ana"));
    // An empty document cannot be written: the mail is reported as not sent
    // and nothing reaches the server.
    ComandoFastReport(0, "", "");
    EXPECT_TRUE(EnviarInformeFastReport("", "", "CertificadoRetenciones", "ana@example.com", "", "Otra", "",
                                        false, true, false));
    EXPECT_EQ(servidor.Recibidos(), 1);
}

// Commands 25 and 26: the prepared letters exported to RTF and to a
// spreadsheet in the program's TEMP folder, then opened; when nothing can
// open them the user is told where the file is.
TEST_F(FastReport, ExportaARtfYAHojaDeCalculo) {
    app_->FAplicacion = "QBXIMP";
    QStringList abiertos;
    bool abre = true;
    const TAbrirExportacion anterior = AbrirExportacion();
    AbrirExportacion() = [&](const QString& ruta, QString* error) {
        abiertos << ruta;
        if (!abre)
            *error = "No hay ningún programa en este puesto para abrir el fichero";
        return abre;
    };
    const QString temp = dir_.filePath("LOCAL/QBXIMP/TEMP");
    Carta(1, "Ana Núñez");
    Carta(2, "Luis");
    EXPECT_TRUE(ComandoFastReport(25, "", ""));
    ASSERT_EQ(abiertos, QStringList{QDir(temp).filePath("TRTF.RTF")});
    QFile rtf(abiertos[0]);
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    const QString texto = platform::RtfATexto(QString::fromLatin1(rtf.readAll()));
    EXPECT_TRUE(texto.contains("Ana Núñez")) << texto.toStdString();
    EXPECT_LT(texto.indexOf("Ana"), texto.indexOf("Luis"));

    Carta(1, "Marta");
    EXPECT_TRUE(ComandoFastReport(26, "", ""));
    ASSERT_EQ(abiertos.size(), 2);
    EXPECT_EQ(abiertos[1], QDir(temp).filePath("TEXCEL.XLSX"));
    QStringList celdas;
    for (const pruebas::CeldaXlsx& c : pruebas::LeerHojaXlsx(abiertos[1]))
        celdas << c.valor;
    EXPECT_TRUE(celdas.contains("Marta")) << celdas.join("|").toStdString();

    abre = false;
    Carta(1, "Eva");
    EXPECT_FALSE(ComandoFastReport(25, "", ""));
    ASSERT_FALSE(dialogos_.avisos().isEmpty());
    EXPECT_TRUE(dialogos_.avisos().last().startsWith("Se ha generado el fichero " + QDir(temp).filePath("TRTF.RTF")))
        << dialogos_.avisos().last().toStdString();
    AbrirExportacion() = anterior;
}
