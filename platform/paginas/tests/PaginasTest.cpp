#include "platform/paginas/Paginas.h"
#include "platform/testsupport/Pdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// A text in a box of its measured width shows its last letters on the
// screen's picture too, where glyphs come out a little wider than measured.
TEST(Paginas, EnLaImagenUnTextoQueCabeNoPierdeSusUltimasLetras) {
    Fuente f;
    f.familia = "Arial";
    f.puntos = 8;
    const QString texto = "Nombre fiscal";
    const double ancho = AnchoTexto(f, texto);
    // The rightmost inked column of the picture's text row.
    const auto tinta = [](const QImage& img) {
        int ultima = -1;
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (qGray(img.pixel(x, y)) < 160)
                    ultima = qMax(ultima, x);
        return ultima;
    };
    for (const double k : {3.0, 3.44, 4.0}) {
        SCOPED_TRACE(k);
        Pagina justa;
        justa.tamano = QSizeF(60, 10);
        Pagina libre = justa;
        justa.Texto(QRectF(2, 2, ancho, 5), texto, f);
        libre.Texto(QRectF(2, 2, 50, 5), texto, f);
        EXPECT_EQ(tinta(ImagenPagina(justa, k)), tinta(ImagenPagina(libre, k)));
    }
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

// The faces that layouts and lists name are drawn with their metric-
// compatible stand-ins, so text measures the same on every machine: ten
// digits of 10 points take 10 × the face's digit advance (Arial 0.556 em,
// Times New Roman 0.5 em, Courier New 0.6 em), in every style.
TEST(Paginas, LasFuentesDeWindowsMidenComoEnWindows) {
    const struct {
        const char* familia;
        const char* resuelta;
        double em;
    } casos[] = {
        {"Arial", "Liberation Sans", 0.556},
        {"Times New Roman", "Liberation Serif", 0.5},
        {"Courier New", "Liberation Mono", 0.6},
        {"courier", "Liberation Mono", 0.6},
    };
    EXPECT_TRUE(FuentesSinEquivalente().isEmpty())
        << "missing: " << FuentesSinEquivalente().join(", ").toStdString()
        << " (scripts/deps installs fonts-liberation2)";
    for (const auto& c : casos) {
        EXPECT_EQ(FamiliaEquivalente(c.familia), c.resuelta);
        EXPECT_EQ(FamiliaResuelta(c.familia), c.resuelta) << c.familia;
        for (bool negrita : {false, true})
            for (bool cursiva : {false, true}) {
                Fuente f;
                f.familia = c.familia;
                f.puntos = 10;
                f.negrita = negrita;
                f.cursiva = cursiva;
                EXPECT_NEAR(AnchoTexto(f, "0123456789"), 10 * c.em * 10 * 25.4 / 72, 0.25)
                    << c.familia << (negrita ? " bold" : "") << (cursiva ? " italic" : "");
            }
    }
    // A face of no stand-in is asked for as it is named.
    EXPECT_EQ(FamiliaEquivalente("DejaVu Sans"), "DejaVu Sans");
}

// Kept in a file, pages come back as they went in, any of them at any time
// (also while more are being added), and the file goes with its keeper.
TEST(Paginas, PaginasGuardadasEnUnFichero) {
    QTemporaryDir dir;
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(QColor(10, 20, 30));
    QString fichero;
    {
        ArchivoPaginas a(dir.path());
        ASSERT_TRUE(a.Empezar("Guardadas"));
        fichero = a.Fichero();
        EXPECT_TRUE(fichero.startsWith(dir.path()));
        for (int i = 0; i < 3; ++i) {
            Pagina p = PaginaDePrueba(QString("Página %1").arg(i + 1), i == 1);
            p.Imagen(QRectF(150, 10, 25, 15), logo);
            p.elementos.first().fondo = QColor(1, 2, 3);
            ASSERT_TRUE(a.AnadirPagina(p));
            if (i == 1) {
                const Pagina primera = a.Leer(0);
                ASSERT_FALSE(primera.elementos.isEmpty());
                EXPECT_EQ(primera.elementos.first().texto, "Página 1");
            }
        }
        ASSERT_TRUE(a.Terminar());
        EXPECT_EQ(a.Cuantas(), 3);
        EXPECT_EQ(a.Titulo(), "Guardadas");
        for (int i : {2, 0, 1}) {
            Pagina esperada = PaginaDePrueba(QString("Página %1").arg(i + 1), i == 1);
            esperada.Imagen(QRectF(150, 10, 25, 15), logo);
            esperada.elementos.first().fondo = QColor(1, 2, 3);
            const Pagina leida = a.Leer(i);
            EXPECT_EQ(leida.tamano, esperada.tamano);
            ASSERT_EQ(leida.elementos.size(), esperada.elementos.size());
            for (int k = 0; k < leida.elementos.size(); ++k) {
                const ElementoPagina &l = leida.elementos[k], &e = esperada.elementos[k];
                EXPECT_EQ(l.tipo, e.tipo);
                EXPECT_EQ(l.caja, e.caja);
                EXPECT_EQ(l.texto, e.texto);
                EXPECT_EQ(l.fuente, e.fuente);
                EXPECT_EQ(l.alineacion, e.alineacion);
                EXPECT_EQ(l.color, e.color);
                EXPECT_EQ(l.fondo, e.fondo);
                EXPECT_EQ(l.grosor, e.grosor);
                EXPECT_EQ(l.marcada, e.marcada);
                EXPECT_EQ(l.imagen, e.imagen);
            }
        }
        EXPECT_TRUE(a.Leer(3).elementos.isEmpty());
        // The kept pages make the same PDF.
        SalidaPdf pdf(dir.filePath("guardadas.pdf"));
        ASSERT_TRUE(EnviarDocumento(a, pdf, 2, 3));
        EXPECT_EQ(pruebas::PaginasPdf(dir.filePath("guardadas.pdf")), 2);
        EXPECT_FALSE(pruebas::TextoPdf(dir.filePath("guardadas.pdf")).contains("Página 1"));
    }
    EXPECT_FALSE(QFileInfo::exists(fichero));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(fichero).absolutePath()));
}

// The linked item under a point: a text sized to itself (no width) is found
// over the text it prints, not only at its left edge; an item without a
// link is never found; the topmost linked item wins.
TEST(Paginas, EnlaceBajoUnPunto) {
    Pagina p;
    p.tamano = QSizeF(210, 297);
    Fuente f;
    f.puntos = 10;
    ElementoPagina& codigo = p.Texto(QRectF(10, 20, 0, 5), "12345", f);
    codigo.enlaceOpcion = 1;
    codigo.enlaceClaves = {"12345"};
    p.Texto(QRectF(40, 20, 30, 5), "Sin enlace", f);
    ElementoPagina& caja = p.Texto(QRectF(80, 20, 30, 5), "Caja", f);
    caja.enlaceOpcion = 2;
    const double ancho = AnchoTexto(f, "12345");
    ASSERT_GT(ancho, 2);
    const struct {
        QPointF punto;
        int opcion; // 0: nothing there
    } casos[] = {
        {{10 + ancho / 2, 22}, 1},
        {{10 + ancho - 0.5, 22}, 1},
        {{10 + ancho + 1, 22}, 0},
        {{50, 22}, 0},
        {{95, 22}, 2},
        {{95, 30}, 0},
    };
    for (const auto& c : casos) {
        const ElementoPagina* e = EnlaceEn(p, c.punto);
        EXPECT_EQ(e ? e->enlaceOpcion : 0, c.opcion) << c.punto.x() << "," << c.punto.y();
    }
}
