// The PDF viewer: which buttons a record shows, where a file goes, and the
// window over a real PDF.

#include "reports/VisorPDF.h"

#include "app/Aplicacion.h"
#include "platform/Dialogos.h"
#include "platform/paginas/Paginas.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString PdfDePaginas(const QTemporaryDir& dir, int n) {
    const QString ruta = dir.filePath(QString("doc%1.pdf").arg(n));
    platform::SalidaPdf pdf(ruta);
    pdf.Empezar("Prueba");
    for (int i = 1; i <= n; ++i) {
        platform::Pagina p;
        p.Texto(QRectF(20, 20, 150, 10), QString("Página de prueba %1").arg(i), platform::Fuente{"Arial", 20});
        pdf.AnadirPagina(p);
    }
    EXPECT_TRUE(pdf.Terminar());
    return ruta;
}

} // namespace

TEST(VisorPDF, BotonesPorTipo) {
    TDatosVisorPDF d;
    InicializarDatosVisorPDF(d);
    TBotonesVisor b = BotonesVisor(d);
    EXPECT_TRUE(b.imprimir);
    EXPECT_FALSE(b.grabar || b.mail || b.acrobat);
    d.TipoPreview = 3;
    b = BotonesVisor(d);
    EXPECT_TRUE(b.grabar && b.imprimir && b.mail && b.acrobat);
    d.TipoPreview = 9;
    b = BotonesVisor(d);
    EXPECT_FALSE(b.grabar || b.imprimir || b.mail || b.acrobat);
    EXPECT_EQ(TituloVisor(d), "Visualización de Documento PDF");
    d.TipoPreview = 1;
    EXPECT_EQ(TituloVisor(d), "Visualización de Documento");
}

TEST(VisorPDF, LectorExternoSegunElPuesto) {
    TAplicacion app;
    TDatosVisorPDF d;
    EXPECT_FALSE(UsaVisorExterno(d));
    app.PDFReader = true;
    EXPECT_TRUE(UsaVisorExterno(d));
    d.TipoPreview = 9;
    EXPECT_FALSE(UsaVisorExterno(d));
    d.VisorExterno = true;
    EXPECT_TRUE(UsaVisorExterno(d));
    app.VersionPrograma = 14999;
    EXPECT_FALSE(EsVersion2015());
    app.VersionPrograma = 15000;
    EXPECT_TRUE(EsVersion2015());
}

TEST(VisorPDF, VentanaSobreUnPdf) {
    QTemporaryDir dir;
    TDatosVisorPDF d;
    d.FicheroPDF = PdfDePaginas(dir, 3);
    TVentanaVisorFicherosPDF v(d);
    ASSERT_TRUE(v.Cargar());
    EXPECT_EQ(v.Paginas(), 3);
    EXPECT_EQ(v.TextoPagina(), "Página: 1/3");
    EXPECT_EQ(v.TextoZoom(), "Zoom:91 %");
    EXPECT_FALSE(v.Boton("BotonPrimeraPagina")->isEnabled());
    EXPECT_TRUE(v.Boton("BotonUltimaPagina")->isEnabled());
    EXPECT_FALSE(v.Boton("BotonGrabar")->isVisibleTo(&v));
    QKeyEvent fin(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(&v, &fin);
    EXPECT_EQ(v.Pagina(), 3);
    EXPECT_FALSE(v.Boton("BotonUltimaPagina")->isEnabled());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&v, &enter);
    EXPECT_TRUE(v.ZoomA100());
    EXPECT_EQ(v.TextoZoom(), "Zoom:100 %");
    QApplication::sendEvent(&v, &enter);
    EXPECT_FALSE(v.ZoomA100());
    v.IrAPagina(1);
    v.resize(900, 700);
    v.show();
    QTest::qWait(800); // the pages are rendered in the background
    const QString carpeta = QDir::temp().filePath("qbx_listados");
    QDir().mkpath(carpeta);
    v.grab().save(QDir(carpeta).filePath("visor_pdf.png"));
}

TEST(VisorPDF, UnDocumentoQueNoSeLeeSeAvisa) {
    QTemporaryDir dir;
    platform::DialogosGuion dialogos;
    platform::ServicioDialogos* anterior = platform::instalarDialogos(&dialogos);
    TDatosVisorPDF d;
    d.FicheroPDF = dir.filePath("roto.pdf");
    QFile f(d.FicheroPDF);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no es un pdf");
    f.close();
    TVentanaVisorFicherosPDF v(d);
    EXPECT_FALSE(v.Cargar());
    EXPECT_EQ(dialogos.avisos(), QStringList{"Error al cargar el documento"});
    platform::instalarDialogos(anterior);
}
