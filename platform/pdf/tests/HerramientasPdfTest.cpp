/*
 * Generates small PDFs in a temporary directory, runs the protect and join operations on them and
 * judges the results by opening them again: page counts with and without a password, and the text
 * extracted from the pages. Each test has its own QTemporaryDir, removed when the test ends.
 * Several failure cases also check that no output file appears.
 */
#include "platform/paginas/Paginas.h"
#include "platform/pdf/HerramientasPdf.h"
#include "platform/testsupport/Pdf.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A PDF of `n` pages whose text says "<marca> pagina <k>".
QString HacerPdf(const QString& ruta, const QString& marca, int n) {
    DocumentoPaginas doc;
    doc.Empezar(marca);
    for (int k = 1; k <= n; ++k) {
        Pagina p;
        p.Texto(QRectF(20, 20, 150, 10), QString("%1 pagina %2").arg(marca).arg(k), Fuente{});
        doc.AnadirPagina(p);
    }
    SalidaPdf pdf(ruta, 72);
    // ASSERT_TRUE would not compile here because the function returns a value, so a failed write
    // is recorded and the test goes on with the path.
    EXPECT_TRUE(EnviarDocumento(doc, pdf)) << pdf.Error().toStdString();
    return ruta;
}

} // namespace

TEST(HerramientasPdf, ProtegidoSoloSeAbreConSuClave) {
    QTemporaryDir dir;
    const QString origen = HacerPdf(dir.filePath("a b.PDF"), "Alfa", 2);
    const QString protegido = dir.filePath("con clave.PDF");
    QString error;
    // The password holds a semicolon, a quote and a space, and both file names hold a space, so
    // each must arrive whole and unsplit.
    ASSERT_TRUE(ProtegerPdf(origen, protegido, "S3cr3t;\"x y", &error)) << error.toStdString();
    EXPECT_TRUE(PdfProtegido(protegido));
    EXPECT_FALSE(PdfProtegido(origen));
    EXPECT_EQ(PaginasPdfClave(protegido, "S3cr3t;\"x y"), 2);
    EXPECT_EQ(PaginasPdfClave(protegido, QString(), &error), -1);
    EXPECT_EQ(PaginasPdfClave(protegido, "s3cr3t;\"x y"), -1);
    // The owner password is not empty: no empty password opens it.
    EXPECT_EQ(PaginasPdfClave(protegido, " "), -1);
    // Another reader gets nothing without the password either.
    EXPECT_TRUE(pruebas::TextoPdf(protegido).isEmpty());
    EXPECT_TRUE(pruebas::TextoPdf(origen).contains("Alfa pagina 2"));
}

TEST(HerramientasPdf, ProtegerEnSuSitio) {
    QTemporaryDir dir;
    const QString f = HacerPdf(dir.filePath("doc.PDF"), "Beta", 1);
    // Input and output are one path, so the source has to be read before it is replaced. The null
    // pointer shows that the error text is optional.
    ASSERT_TRUE(ProtegerPdf(f, f, "clave", nullptr));
    EXPECT_EQ(PaginasPdfClave(f, "clave"), 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1); // no work file left
}

TEST(HerramientasPdf, ErroresDeProteccion) {
    QTemporaryDir dir;
    const QString f = HacerPdf(dir.filePath("doc.PDF"), "Beta", 1);
    QString error;
    EXPECT_FALSE(ProtegerPdf(f, dir.filePath("x.PDF"), QString(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(ProtegerPdf(dir.filePath("no.PDF"), dir.filePath("x.PDF"), "c", &error));
    // Neither the refused empty password nor the missing input may have created the target.
    EXPECT_FALSE(QFile::exists(dir.filePath("x.PDF")));
    // An unwritable target leaves nothing and says so.
    EXPECT_FALSE(ProtegerPdf(f, dir.filePath("falta/x.PDF"), "c", &error));
    EXPECT_TRUE(error.contains("x.PDF")) << error.toStdString();
    QFile roto(dir.filePath("roto.PDF"));
    ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
    // The header looks like a PDF but no objects follow, so checking the first bytes alone would
    // not be enough to refuse it.
    roto.write("%PDF-1.4 esto no es un documento");
    roto.close();
    EXPECT_FALSE(ProtegerPdf(roto.fileName(), dir.filePath("x.PDF"), "c", &error));
}

TEST(HerramientasPdf, UnirGuardaCadaPaginaEnOrden) {
    QTemporaryDir dir;
    const QStringList partes = {HacerPdf(dir.filePath("1.PDF"), "Uno", 2),
                                HacerPdf(dir.filePath("2.PDF"), "Dos", 1),
                                HacerPdf(dir.filePath("3.PDF"), "Tres", 3)};
    const QString salida = dir.filePath("unido.PDF");
    QFile viejo(salida);
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    // The old content is not a PDF, so the join must replace it rather than read it or append to
    // it.
    viejo.write("viejo");
    viejo.close();
    QString error;
    ASSERT_TRUE(UnirPdf(partes, salida, &error)) << error.toStdString();
    EXPECT_EQ(PaginasPdfClave(salida, QString()), 6);
    const QString texto = pruebas::TextoPdf(salida, false);
    const QStringList orden = {"Uno pagina 1", "Uno pagina 2", "Dos pagina 1",
                               "Tres pagina 1", "Tres pagina 2", "Tres pagina 3"};
    qsizetype desde = 0;
    for (const QString& o : orden) {
        const qsizetype i = texto.indexOf(o, desde);
        // indexOf gives -1 for absent text and desde starts at 0, so this one comparison catches
        // both a missing page and one out of order.
        EXPECT_GE(i, desde) << o.toStdString();
        desde = i;
    }
    EXPECT_FALSE(UnirPdf({}, salida, &error));
    // The first input is good, so the failure comes from the second, and the pages already
    // available must not end up in a partial file.
    EXPECT_FALSE(UnirPdf({partes[0], dir.filePath("falta.PDF")}, dir.filePath("otro.PDF"), &error));
    EXPECT_FALSE(QFile::exists(dir.filePath("otro.PDF")));
}
