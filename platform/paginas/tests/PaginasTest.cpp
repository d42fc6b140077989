#include "platform/paginas/Paginas.h"
#include "platform/testsupport/Pdf.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

Pagina PaginaDePrueba(const QString& titulo, bool horizontal) {
    Pagina p;
    p.tamano = horizontal ? QSizeF(297, 210) : QSizeF(210, 297);
    Fuente f;
    f.puntos = 10;
    p.Texto(QRectF(10, 10, 100, 6), titulo, f);
    p.Texto(QRectF(10, 20, 80, 6), "1.234,56", f, Alineacion::Derecha);
    p.Rectangulo(QRectF(10, 30, 50, 5), QColor(0xE2, 0xE8, 0xFC), Qt::black);
    p.Linea(QPointF(10, 40), QPointF(200, 40));
    p.Casilla(QRectF(10, 45, 4, 4), true);
    p.Memo(QRectF(10, 55, 40, 30), "Texto largo que ocupa varias líneas en la caja", f);
    return p;
}

} // namespace

TEST(Paginas, PdfConSusTextosYPaginas) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath("doc.pdf");
    SalidaPdf pdf(ruta);
    ASSERT_TRUE(pdf.Empezar("Prueba"));
    ASSERT_TRUE(pdf.AnadirPagina(PaginaDePrueba("Primera página", false)));
    ASSERT_TRUE(pdf.AnadirPagina(PaginaDePrueba("Segunda página", true)));
    ASSERT_TRUE(pdf.Terminar()) << pdf.Error().toStdString();
    EXPECT_EQ(pruebas::PaginasPdf(ruta), 2);
    const QString t = pruebas::TextoPdf(ruta);
    EXPECT_TRUE(t.contains("Primera página"));
    EXPECT_TRUE(t.contains("Segunda página"));
    EXPECT_TRUE(t.contains("1.234,56"));
    EXPECT_TRUE(t.contains("varias"));
}

TEST(Paginas, UnPdfQueNoSePuedeEscribirSeInformaYNoDejaNada) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath("no/existe/doc.pdf");
    SalidaPdf pdf(ruta);
    EXPECT_FALSE(pdf.Empezar("Prueba") && pdf.AnadirPagina(PaginaDePrueba("x", false)) &&
                 pdf.Terminar());
    EXPECT_FALSE(pdf.Error().isEmpty());
    EXPECT_FALSE(QFile::exists(ruta));
}

TEST(Paginas, UnPdfInterrumpidoConservaElFicheroAnterior) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath("doc.pdf");
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    {
        SalidaPdf pdf(ruta);
        ASSERT_TRUE(pdf.Empezar("Prueba"));
        ASSERT_TRUE(pdf.AnadirPagina(PaginaDePrueba("x", false)));
        // destroyed without Terminar: the document was not finished
    }
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("anterior"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(Paginas, MedidasEnMilimetros) {
    Fuente f;
    f.puntos = 10;
    // 10 points are 3.53 mm; a line is a little taller than the size.
    EXPECT_GT(AltoLinea(f), 3.5);
    EXPECT_LT(AltoLinea(f), 6.0);
    EXPECT_GT(AnchoTexto(f, "MMMMMMMMMM"), AnchoTexto(f, "iiiiiiiiii"));
    EXPECT_GT(AltoMemo(f, 20, "uno dos tres cuatro cinco seis siete ocho"), 2 * AltoLinea(f) - 0.1);
}

TEST(Paginas, ImagenDeLaPagina) {
    const QImage img = ImagenPagina(PaginaDePrueba("Imagen", false), 4);
    EXPECT_EQ(img.width(), 840);
    EXPECT_EQ(img.height(), 1188);
    // the shaded rectangle at (10..60, 30..35) mm
    EXPECT_EQ(img.pixelColor(4 * 30, 4 * 32), QColor(0xE2, 0xE8, 0xFC));
}

TEST(Paginas, DispositivoPaginadoComoUnaImpresora) {
    // Any paged device serves (a printer in the program); a PDF writer here.
    QTemporaryDir dir;
    const QString ruta = dir.filePath("dispositivo.pdf");
    QPdfWriter escritor(ruta);
    escritor.setResolution(150);
    DocumentoPaginas doc;
    doc.titulo = "Documento";
    doc.paginas = {PaginaDePrueba("Vertical", false), PaginaDePrueba("Apaisada", true)};
    SalidaDispositivo salida(&escritor);
    ASSERT_TRUE(EnviarDocumento(doc, salida));
    EXPECT_EQ(pruebas::PaginasPdf(ruta), 2);
    EXPECT_TRUE(pruebas::TextoPdf(ruta).contains("Apaisada"));
}
