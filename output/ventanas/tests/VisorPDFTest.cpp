/*
 * Tests the PDF viewer with real files made in a temporary folder: which buttons each preview type
 * shows, navigation and zoom, unreadable files, the choice of an external reader, saving and
 * mailing. The fixture installs the viewer as the program's PDF shower and puts the previous one
 * back at the end. Modal steps are answered by a timer or a replaced hook, and notices are read
 * from the scripted dialogs. Page counts serve as fingerprints: they tell which of two documents a
 * window or a saved file holds.
 */
#include "output/ventanas/VisorPDF.h"
#include "app/Aplicacion.h"
#include "app/Inicio.h"
#include "output/CorreoPDF.h"
#include "output/InformeRave.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"
#include "platform/paginas/Paginas.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPdfView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Writes a PDF with a frame and the text "Hoja n" on each page, and returns the same path so that
// the call can be used inside an assignment. It uses EXPECT because ASSERT cannot be used in a
// function that returns a value.
QString HacerPdf(const QString& ruta, int paginas) {
    platform::DocumentoPaginas doc;
    doc.Empezar("prueba");
    for (int i = 1; i <= paginas; ++i) {
        platform::Pagina p;
        p.Rectangulo(QRectF(10, 10, 190, 277), QColor(), Qt::black, 0.5);
        p.Texto(QRectF(20, 20, 150, 12), QString("Hoja %1").arg(i), platform::Fuente{"Arial", 20});
        doc.AnadirPagina(p);
    }
    platform::SalidaPdf pdf(ruta, 150);
    EXPECT_TRUE(platform::EnviarDocumento(doc, pdf));
    return ruta;
}

// isHidden tells whether the button itself was hidden, so it also works on a window that was never
// shown; isVisible would be false for every button there.
bool Visible(TVentanaVisorFicherosPDF& v, const char* boton) {
    return !v.Boton(boton)->isHidden();
}

class Visor : public ::testing::Test {
protected:
    // The shower the program installs at start.
    void SetUp() override {
        app_ = std::make_unique<TAplicacion>();
        // The shower is global to the process, so the previous one is kept for TearDown.
        anterior_ = InstalarMostrarPDF(MostrarPDFEnVisor);
    }
    void TearDown() override { InstalarMostrarPDF(anterior_); }
    TMostrarPDF anterior_;
    // The folder and the files in it are deleted with the fixture, after each test.
    QTemporaryDir dir_;
    std::unique_ptr<TAplicacion> app_;
    platform::DialogosGuion dialogos_;
};

} // namespace

// Types 0 and 1 offer printing alone, type 9 neither saving, printing nor the external reader, and
// type 3 all three. The spreadsheet button stays hidden in the four cases.
TEST_F(Visor, BotonesPorTipoDeVista) {
    const QString f = HacerPdf(dir_.filePath("a.PDF"), 1);
    TDatosVisorPDF d;
    InicializarDatosVisorPDF(d);
    d.FicheroPDF = f;
    struct {
        int tipo;
        bool grabar, imprimir, acrobat;
    } casos[] = {{0, false, true, false}, {1, false, true, false}, {9, false, false, false}, {3, true, true, true}};
    // The buttons are settled by the constructor, so each type needs a new window but neither
    // showing it nor loading the file.
    for (const auto& c : casos) {
        d.TipoPreview = c.tipo;
        TVentanaVisorFicherosPDF v(d);
        EXPECT_EQ(Visible(v, "BotonGrabar"), c.grabar) << c.tipo;
        EXPECT_EQ(Visible(v, "BotonImprimir"), c.imprimir) << c.tipo;
        EXPECT_EQ(Visible(v, "BotonAdobe"), c.acrobat) << c.tipo;
        EXPECT_FALSE(Visible(v, "BotonExcel"));
    }
    d.TipoPreview = 1;
    EXPECT_EQ(TVentanaVisorFicherosPDF(d).windowTitle(), "Visualización de Documento");
    d.TipoPreview = 3;
    EXPECT_EQ(TVentanaVisorFicherosPDF(d).windowTitle(), "Visualización de Documento PDF");
    // A title of its own takes precedence over the one that follows from the preview type, which
    // is still 3 here.
    d.TitVentana = "Modelo 115";
    EXPECT_EQ(TVentanaVisorFicherosPDF(d).windowTitle(), "Modelo 115");
}

// The top bar's buttons are pictures of 30 x 30 pixels, each with its hint.
TEST_F(Visor, LosBotonesSonDibujosDeTreintaPixeles) {
    TDatosVisorPDF d;
    InicializarDatosVisorPDF(d);
    d.FicheroPDF = HacerPdf(dir_.filePath("uno.PDF"), 1);
    d.TipoPreview = 3;
    TVentanaVisorFicherosPDF v(d);
    v.resize(900, 700);
    v.show();
    // ASSERT stops the test at once: the checks that follow have no meaning without a document.
    ASSERT_TRUE(v.CargarDocumento());
    for (const char* n : {"BotonZoomMenos", "BotonZoomMas", "botonZoomFit", "BotonZoom100", "BotonPrimeraPagina",
                          "BotonPaginaAnterior", "BotonPaginaSiguiente", "BotonUltimaPagina", "BotonGrabar",
                          "BotonImprimir", "BotonAdobe"}) {
        // Adds the button's name to the failures of this turn of the loop, which would otherwise
        // look alike.
        SCOPED_TRACE(n);
        QToolButton* b = v.Boton(n);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->size(), QSize(30, 30));
        EXPECT_FALSE(b->icon().isNull());
        EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonIconOnly);
        EXPECT_FALSE(b->toolTip().isEmpty());
    }
    if (qEnvironmentVariableIsSet("QBX_CAPTURAS")) {
        // Lets the window paint itself before it is captured.
        QApplication::processEvents();
        v.grab().save(QDir::temp().filePath("qbx_visor_botones.png"));
    }
}

// The keys go to the window itself and the result is read both from the labels and from Estado(),
// so that the two are seen to agree.
TEST_F(Visor, NavegacionZoomYTeclas) {
    TDatosVisorPDF d;
    InicializarDatosVisorPDF(d);
    d.FicheroPDF = HacerPdf(dir_.filePath("tres.PDF"), 3);
    d.TipoPreview = 3;
    TVentanaVisorFicherosPDF v(d);
    v.resize(900, 700);
    v.show();
    ASSERT_TRUE(v.CargarDocumento());
    auto etiqueta = [&](const char* n) { return v.findChild<QLabel*>(n)->text(); };
    EXPECT_EQ(etiqueta("NumeroPagina"), "Página: 1/3");
    // The opening label has a space after the colon; once a zoom action has been taken the label
    // reads "Zoom:100 %", without it.
    EXPECT_EQ(etiqueta("Zoom"), "Zoom: 91 %");
    EXPECT_FALSE(v.Boton("BotonPrimeraPagina")->isEnabled());
    EXPECT_TRUE(v.Boton("BotonUltimaPagina")->isEnabled());
    // End goes from page 1 to 3, where only the backward buttons stay enabled; Page Up then leaves
    // page 2.
    QTest::keyClick(&v, Qt::Key_End);
    EXPECT_EQ(etiqueta("NumeroPagina"), "Página: 3/3");
    EXPECT_TRUE(v.Boton("BotonPaginaAnterior")->isEnabled());
    EXPECT_FALSE(v.Boton("BotonPaginaSiguiente")->isEnabled());
    QTest::keyClick(&v, Qt::Key_PageUp);
    EXPECT_EQ(v.Estado().Pagina, 2);
    // Enter switches between 100 % and fit page: the first press sets ZoomA100 and the second
    // clears it.
    QTest::keyClick(&v, Qt::Key_Return);
    EXPECT_EQ(etiqueta("Zoom"), "Zoom:100 %");
    EXPECT_TRUE(v.Estado().ZoomA100);
    QTest::keyClick(&v, Qt::Key_Return);
    EXPECT_FALSE(v.Estado().ZoomA100);
    v.Boton("BotonZoom100")->click();
    EXPECT_EQ(etiqueta("Zoom"), "Zoom:100 %");
    if (qEnvironmentVariableIsSet("QBX_CAPTURAS")) {
        v.Boton("botonZoomFit")->click();
        // Thirty turns of 50 ms give the rendering about a second and a half; this is only spent
        // when captures are asked for.
        for (int i = 0; i < 30; ++i) { // the pages are rendered in the background
            QApplication::processEvents();
            QTest::qWait(50);
        }
        v.grab().save(QDir(qEnvironmentVariable("QBX_CAPTURAS")).filePath("visor.png"));
    }
    // While the window lives, its file is listed as in use under its absolute path, which is what
    // keeps a new report from being written over it.
    EXPECT_TRUE(FicherosPDFEnUso().contains(QFileInfo(d.FicheroPDF).absoluteFilePath()));
}

TEST_F(Visor, UnaPaginaSinNavegacionYFicheroRoto) {
    TDatosVisorPDF d;
    InicializarDatosVisorPDF(d);
    d.FicheroPDF = HacerPdf(dir_.filePath("una.PDF"), 1);
    {
        // The inner block destroys this window before the broken file is tried.
        TVentanaVisorFicherosPDF v(d);
        ASSERT_TRUE(v.CargarDocumento());
        // With a single page the first is also the last, so there is nowhere to go in either
        // direction.
        for (const char* b : {"BotonPrimeraPagina", "BotonPaginaAnterior", "BotonPaginaSiguiente", "BotonUltimaPagina"})
            EXPECT_FALSE(v.Boton(b)->isEnabled()) << b;
    }
    QFile roto(dir_.filePath("roto.PDF"));
    ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
    roto.write("basura");
    // Closing flushes the text to disk, so the viewer reads the whole broken file and not an empty
    // one.
    roto.close();
    d.FicheroPDF = roto.fileName();
    TVentanaVisorFicherosPDF v(d);
    EXPECT_FALSE(v.CargarDocumento());
    EXPECT_EQ(dialogos_.avisos(), QStringList{"Error al cargar el documento"});
    v.Boton("BotonPaginaSiguiente")->click(); // nothing loaded: nothing happens
    EXPECT_EQ(v.Estado().Pagina, 1);
}

// The settings are changed one at a time to show their precedence: the workstation's reader is
// used for type 0, type 9 rules it out, and an explicit VisorExterno wins even over type 9.
TEST_F(Visor, LectorExternoSegunElPuesto) {
    TDatosVisorPDF d;
    InicializarDatosVisorPDF(d);
    EXPECT_EQ(d.TipoPreview, 0);
    EXPECT_TRUE(d.Impresora);
    EXPECT_FALSE(UsaVisorExterno(d));
    app_->PDFReader = true;
    EXPECT_TRUE(UsaVisorExterno(d));
    d.TipoPreview = 9;
    EXPECT_FALSE(UsaVisorExterno(d));
    d.VisorExterno = true;
    EXPECT_TRUE(UsaVisorExterno(d));
    // The limit is strict: exactly 220 mm does not count as portrait, 220.1 does.
    EXPECT_EQ(TEstadoVisorPDF::Vertical(220.0), false);
    EXPECT_EQ(TEstadoVisorPDF::Vertical(220.1), true);
    // Without the external reader a missing file shows nothing.
    app_->PDFReader = false;
    d.VisorExterno = false;
    d.FicheroPDF = dir_.filePath("no.PDF");
    EXPECT_EQ(VisualizarPDF(d), 0);
}

// The report is sent to the very folder and name that an open viewer is showing, and must pick
// another name instead of overwriting it.
TEST_F(Visor, ElPdfQueSeEstaViendoNoSeSobrescribe) {
    app_->RutaTemporalesC = dir_.filePath("TMP");
    QDir().mkpath(app_->RutaTemporalesC);
    const QString visto = HacerPdf(QDir(app_->RutaTemporalesC).filePath("TPDF.PDF"), 3);
    TDatosVisorPDF d;
    InicializarDatosVisorPDF(d);
    d.FicheroPDF = visto;
    TVentanaVisorFicherosPDF v(d); // still open on TPDF.PDF
    ASSERT_TRUE(v.CargarDocumento());
    QList<TDatosVisorPDF> mostrados;
    // A recorder replaces the viewer so that no second modal window opens. It refers to the local
    // list, so it must be uninstalled before the test ends.
    const TMostrarPDF anterior = InstalarMostrarPDF([&](const TDatosVisorPDF& x) {
        mostrados.append(x);
        return 2;
    });
    ASSERT_TRUE(CargarInformeRave("PRUEBA", QBX_SOURCE_DIR "/output/tests/data"));
    ComandoRave(0, "Prueba", "");
    EXPECT_TRUE(ComandoRave(5, "Prueba", "Pagina1"));
    InstalarMostrarPDF(anterior);
    ASSERT_EQ(mostrados.size(), 1);
    // TPDF.PDF is taken by the open viewer, so the report goes to the same name with an A added.
    EXPECT_TRUE(mostrados[0].FicheroPDF.endsWith("TPDFA.PDF"));
    EXPECT_EQ(v.Estado().Paginas, 3); // the open viewer keeps its own document
}

// Another program of the same user writes its draft under the same name
// while this viewer shows its own: "Guardar" saves the document on screen,
// answered through the file dialog itself.
TEST_F(Visor, GuardarDaElDocumentoQueSeVeAunqueSuFicheroCambie) {
    const QString visto = HacerPdf(dir_.filePath("TPDF.PDF"), 3);
    TDatosVisorPDF d;
    InicializarDatosVisorPDF(d);
    d.TipoPreview = 3;
    d.FicheroPDF = visto;
    const QString destino = dir_.filePath("guardado.PDF");
    // A full path is given, but the dialog shows only its file name, which is checked below.
    d.NombreDocumentoGrabar = destino;
    TVentanaVisorFicherosPDF v(d);
    v.show();
    ASSERT_TRUE(v.CargarDocumento());
    // The new file has one page and the one on screen three, so the page count of the saved copy
    // tells which was written.
    QFile::remove(visto);
    HacerPdf(visto, 1); // the other program's draft
    bool respondido = false;
    // The click on save does not return until the file dialog closes, so the answer has to be
    // scheduled beforehand. The function tries again every 20 ms until a file dialog is the active
    // modal window; it is a std::function because it has to name itself.
    std::function<void()> responder = [&] {
        auto* f = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!f) {
            QTimer::singleShot(20, responder);
            return;
        }
        // The name the program proposes, taken as it stands.
        auto* nombre = f->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(nombre, nullptr);
        EXPECT_EQ(nombre->text(), "guardado.PDF");
        auto* botones = f->findChild<QDialogButtonBox*>("buttonBox");
        ASSERT_NE(botones, nullptr);
        QTest::mouseClick(botones->button(QDialogButtonBox::Save), Qt::LeftButton);
        respondido = true;
    };
    QTimer::singleShot(20, responder);
    QTest::mouseClick(v.Boton("BotonGrabar"), Qt::LeftButton);
    // Proves that the dialog really appeared and was answered; without this the later checks could
    // fail for an unclear reason.
    ASSERT_TRUE(respondido);
    EXPECT_EQ(dialogos_.avisos(), QStringList{"Documento PDF guardado correctamente"});
    QPdfDocument guardado;
    ASSERT_EQ(guardado.load(destino), QPdfDocument::Error::None);
    EXPECT_EQ(guardado.pageCount(), 3);
}

// A return the agency's module printed, for a company without an address:
// the display's mail prompt proposes the workstation's default recipient,
// read at the start from its key, and the return as the subject.
TEST_F(Visor, ElCorreoProponeElDestinatarioDelPuesto) {
    // A small program folder with its own configuration file is built, so the default recipient
    // travels the same way as in a real start.
    const QString raiz = dir_.filePath("QBX");
    ASSERT_TRUE(QDir().mkpath(raiz + "/QBXIMP/CONFIG"));
    QFile config(raiz + "/CONFIG.QBX");
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("ORIGENSMTP=asesoria@example.es\r\nEMAILENVIODEFECTO=gestoria@example.es\r\n");
    config.close();
    platform::setRootOverride(raiz);
    // Inicializar returns true on failure. The root override is withdrawn straight after it and
    // before the assertion, so a failed start does not leave it set for other tests.
    const bool fallo = app_->Inicializar(TEntornoInicio{});
    platform::setRootOverride(QString());
    ASSERT_FALSE(fallo) << dialogos_.avisos().join('\n').toStdString();

    QString preguntado;
    // PreguntaCorreoPDF() gives access to the hook itself, so it can be copied, replaced and, at
    // the end, put back.
    const TPreguntaCorreoPDF anterior = PreguntaCorreoPDF();
    // Records what the prompt would propose and answers false, so the test sends no mail.
    PreguntaCorreoPDF() = [&](QString& direccion, QString& asunto, QString&) {
        preguntado = direccion + "|" + asunto;
        return false; // not sent
    };
    TDatosVisorPDF d;
    InicializarDatosVisorPDF(d);
    d.FicheroPDF = HacerPdf(dir_.filePath("A.PDF"), 1);
    d.Mail = d.Acrobat = d.VisorExterno = true;
    d.TitVentana = d.Asunto = "Modelo 130";
    // Opens a new window for each question, so that a change made to the data between two calls
    // takes effect.
    auto preguntar = [&] {
        preguntado.clear();
        TVentanaVisorFicherosPDF v(d);
        v.show();
        EXPECT_TRUE(v.CargarDocumento());
        EXPECT_FALSE(v.Boton("BotonMail")->isHidden());
        QTest::mouseClick(v.Boton("BotonMail"), Qt::LeftButton);
        return preguntado;
    };
    // The data carry no address yet, so the workstation's default is proposed.
    EXPECT_EQ(preguntar(), "gestoria@example.es|Modelo 130");
    // The company's own address goes first.
    d.DirMail = "cliente@example.es";
    EXPECT_EQ(preguntar(), "cliente@example.es|Modelo 130");
    PreguntaCorreoPDF() = anterior;
}
