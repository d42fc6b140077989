// The draft driver on a small layout of our own (tests/data/PRUEBA.json).

#include "reports/ComandosBorrador.h"

#include "app/Aplicacion.h"
#include "common/HerramientasPdf.h"
#include "platform/Dialogos.h"
#include "platform/testsupport/Pdf.h"
#include "platform/testsupport/ServidorSmtp.h"
#include "reports/VisorPDF.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the commands without a screen: scripted dialogs collect notices and questions, and a
// replacement viewer appends each record to mostrados instead of opening a window. Files go to
// TEMP inside a temporary folder that is removed with the fixture.
class Borrador : public ::testing::Test {
protected:
    void SetUp() override {
        app.RutaTemporalesC = dir.filePath("TEMP");
        QDir().mkpath(app.RutaTemporalesC);
        anteriorDialogos_ = platform::instalarDialogos(&dialogos);
        // The lambda holds this and the installed viewer is program-wide, so TearDown must put the
        // old one back before the fixture is destroyed.
        anteriorVisor_ = InstalarVisorPDF([this](const TDatosVisorPDF& d) { mostrados.append(d); });
        ASSERT_TRUE(CargarInformeRave("PRUEBA", QBX_TEST_DATA));
    }
    void TearDown() override {
        InstalarVisorPDF(anteriorVisor_);
        platform::instalarDialogos(anteriorDialogos_);
    }
    // Fills both pages. Command 0 is repeated with Pagina2 because the commands act on the open
    // page, and CasillaIngreso is on the second one.
    void Rellenar() {
        ComandoRave(0, "Modelo115", "");
        ComandoRave(1, "Casilla01", "3");
        ComandoRave(1, "Casilla02", "12.345,67");
        ComandoRave(11, "Observaciones", "Primera línea de observaciones que se parte en varias líneas del memo");
        ComandoRave(8, "Complementaria", "0");
        ComandoRave(0, "Modelo115", "Pagina2");
        ComandoRave(1, "CasillaIngreso", "2.469,13");
    }

    TAplicacion app;
    QTemporaryDir dir;
    platform::DialogosGuion dialogos;
    QList<TDatosVisorPDF> mostrados;

private:
    platform::ServicioDialogos* anteriorDialogos_ = nullptr;
    TVisorPDF anteriorVisor_;
};

} // namespace

// The last argument is split at semicolons. Its empty page list yields one page; the address, the
// caption and the file name, which gains .PDF, are checked in the record shown.
TEST_F(Borrador, PdfMostradoConCadaCasillaEnSuSitio) {
    Rellenar();
    ComandoRave(4, "Modelo115", ";cliente@example.com;Modelo 115;Borrador 115;Borrador115");
    ASSERT_EQ(mostrados.size(), 1);
    const TDatosVisorPDF& d = mostrados[0];
    EXPECT_EQ(d.TipoPreview, 3);
    EXPECT_EQ(d.DirMail, "cliente@example.com");
    EXPECT_EQ(d.TitVentana, "Borrador 115");
    EXPECT_EQ(QFileInfo(d.FicheroPDF).fileName(), "Borrador115.PDF");
    EXPECT_EQ(pruebas::PaginasPdf(d.FicheroPDF), 1); // only the page of the page list
    const QString t = pruebas::TextoPdf(d.FicheroPDF);
    EXPECT_TRUE(t.contains("Modelo 115. Retenciones e ingresos a cuenta"));
    EXPECT_TRUE(t.contains(QRegularExpression("Número de perceptores\\s+3")));
    EXPECT_TRUE(t.contains(QRegularExpression("Base de las retenciones\\s+12.345,67")));
    EXPECT_TRUE(t.contains("Primera línea"));
    EXPECT_FALSE(t.contains("Declaración complementaria")); // its section is hidden
    // Makes a picture of the page to look at; the result is not checked, so it cannot fail the
    // test.
    QProcess::execute("pdftoppm", {"-r", "60", "-png", d.FicheroPDF,
                                   QDir::temp().filePath("qbx_listados/borrador")});
}

// With no file name given the document is TPDF.PDF; when that name is taken an A is added, giving
// TPDFA.PDF.
TEST_F(Borrador, PaginasElegidasYNombreOcupado) {
    Rellenar();
    // The first name is taken (a folder stands there): the next one is used.
    QDir().mkpath(QDir(app.RutaTemporalesC).filePath("TPDF.PDF"));
    ComandoRave(9, "Modelo115", "Pagina1,Pagina2");
    ASSERT_EQ(mostrados.size(), 1);
    EXPECT_EQ(QFileInfo(mostrados[0].FicheroPDF).fileName(), "TPDFA.PDF");
    EXPECT_EQ(mostrados[0].TipoPreview, 9);
    EXPECT_EQ(pruebas::PaginasPdf(mostrados[0].FicheroPDF), 2);
    EXPECT_TRUE(pruebas::TextoPdf(mostrados[0].FicheroPDF).contains("2.469,13"));
}

// Folders take ten names, from TPDF.PDF to TPDF with nine A's. The search has to give up there
// with one notice, nothing shown and no last path.
TEST_F(Borrador, NingunNombreLibreNoMuestraNada) {
    QString nombre = "TPDF";
    for (int i = 0; i < 10; ++i, nombre += "A")
        QDir().mkpath(QDir(app.RutaTemporalesC).filePath(nombre + ".PDF"));
    ComandoRave(0, "Modelo115", "");
    ComandoRave(4, "Modelo115", "");
    EXPECT_TRUE(mostrados.isEmpty());
    EXPECT_EQ(dialogos.avisos(), QStringList{"No se ha podido generar el documento PDF"});
    EXPECT_TRUE(UltimoPdfRave().isEmpty());
}

// The five calls on wrong components leave exactly three notices, in this order, so an extra or
// repeated one fails the test.
TEST_F(Borrador, ComponentesQueNoExistenSeAvisan) {
    ComandoRave(0, "Modelo115", "");
    ComandoRave(1, "NoExiste", "x");
    ComandoRave(16, "NoExiste", "x");
    ComandoRave(11, "Casilla01", "x"); // a text, not a memo
    ComandoRave(8, "Ninguno", "1,1");
    ComandoRave(8, "Ninguno", "1");
    EXPECT_EQ(dialogos.avisos(), (QStringList{"Error en la etiqueta 'NoExiste'", "Error en el memo 'Casilla01'",
                                              "Error en el gráfico 'Ninguno'"}));
    // Command 35 answers whether the component is on the open page, here the one opened with an
    // empty page name.
    EXPECT_TRUE(ComandoRave(35, "Casilla02", ""));
    EXPECT_FALSE(ComandoRave(35, "CasillaIngreso", "")); // on the other page
    // Emptied so that the next comparison holds the loading notices alone.
    dialogos.limpiar();
    EXPECT_FALSE(CargarInformeRave("NOEXISTE", QBX_TEST_DATA));
    EXPECT_FALSE(CargarInformeRave("../data/PRUEBA", QBX_TEST_DATA));
    EXPECT_EQ(dialogos.avisos(), (QStringList{"No se encuentra el diseño del documento|NOEXISTE.json",
                                              "Nombre de diseño no válido|../data/PRUEBA"}));
    EXPECT_NE(ProyectoRave(), nullptr); // the project loaded before stays
}

// The fields are page list, folder, file name and password. The folder is not made beforehand, so
// the command has to create it.
TEST_F(Borrador, PdfEnCarpetaConClave) {
    Rellenar();
    const QString carpeta = dir.filePath("salida");
    ComandoRave(12, "Modelo115", ";" + carpeta + ";Certificado 115;B12345678");
    const QString ruta = QDir(carpeta).filePath("Certificado 115.PDF");
    ASSERT_TRUE(QFile::exists(ruta));
    EXPECT_EQ(pruebas::PaginasPdf(ruta), 0); // unreadable without its password
    EXPECT_TRUE(dialogos.preguntas().isEmpty());
}

// The order matters: 13 prepares the subfolder, 12 puts one unprotected PDF per letter in it, and
// 15 joins them into a single attachment, mails it and leaves the subfolder without files.
TEST_F(Borrador, UnirProtegerYEnviarLaSubcarpeta) {
    pruebas::ServidorSmtp servidor(QBX_SOURCE_DIR);
    ASSERT_NE(servidor.Puerto(), 0) << "python3-aiosmtpd is required (scripts/deps)";
    app.ServidorSMTP = "127.0.0.1";
    app.PuertoSMTP = servidor.Puerto();
    app.OrigenSMTP = "asesoria@example.com";
    ComandoRave(13, "CARTAS", "");
    const QString sub = QDir(app.RutaTemporalesC).filePath("CARTAS");
    for (const QString& n : {QString("1"), QString("2")}) {
        Rellenar();
        ComandoRave(12, "Modelo115", "Pagina1;" + sub + ";carta" + n + ";");
    }
    EXPECT_EQ(QDir(sub).entryList(QDir::Files).size(), 2);
    // False comes back although the message is delivered, so here it does not stand for a failure.
    EXPECT_FALSE(ComandoRave(15, "CARTAS", "cliente@example.com;Cartas del trimestre;clave;Adjuntamos las cartas"));
    const QJsonObject m = servidor.Mensaje(1);
    EXPECT_EQ(m["asunto"].toString(), "Cartas del trimestre");
    ASSERT_EQ(m["adjuntos"].toArray().size(), 1);
    // Named after the subject, with its spaces turned into underscores.
    EXPECT_EQ(m["adjuntos"].toArray()[0].toObject()["nombre"].toString(), "Cartas_del_trimestre.PDF");
    EXPECT_TRUE(QDir(sub).entryList(QDir::Files).isEmpty());
    // A name that climbs out of TEMP is refused: TEMP/../fuera would be a folder beside TEMP, and
    // it must not appear.
    EXPECT_FALSE(ComandoRave(13, "../fuera", ""));
    EXPECT_FALSE(QDir(dir.filePath("fuera")).exists());
}

TEST_F(Borrador, EnviarInformeProtegido) {
    pruebas::ServidorSmtp servidor(QBX_SOURCE_DIR);
    ASSERT_NE(servidor.Puerto(), 0) << "python3-aiosmtpd is required (scripts/deps)";
    app.ServidorSMTP = "127.0.0.1";
    app.PuertoSMTP = servidor.Puerto();
    app.OrigenSMTP = "asesoria@example.com";
    Rellenar();
    // Both pages go out as one protected attachment. As with command 15 the result is false
    // although the mail arrives, but this file name keeps its space.
    EXPECT_FALSE(EnviarInformeRave("Modelo115", "Pagina1,Pagina2", "Borrador 115", "cliente@example.com",
                                   "B12345678", "Borrador del modelo 115", "Adjunto", false));
    const QJsonObject m = servidor.Mensaje(1);
    ASSERT_EQ(m["adjuntos"].toArray().size(), 1);
    EXPECT_EQ(m["adjuntos"].toArray()[0].toObject()["nombre"].toString(), "Borrador 115.PDF");
    const QString ruta = QDir(app.RutaTemporalesC).filePath("Borrador 115.PDF");
    EXPECT_EQ(pruebas::PaginasPdf(ruta), 0); // protected: pdfinfo cannot read it without the password
}
