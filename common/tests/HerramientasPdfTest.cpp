// PDF protection and joining, checked with qpdf's own reading and pdftotext.

#include "common/HerramientasPdf.h"

#include "platform/Dialogos.h"
#include "platform/testsupport/Pdf.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

namespace {

void EscribirPdf(const QString& ruta, const QStringList& paginas) {
    QPdfWriter w(ruta);
    QPainter p(&w);
    for (int i = 0; i < paginas.size(); ++i) {
        if (i > 0)
            w.newPage();
        p.setFont(QFont("DejaVu Sans", 20));
        p.drawText(QPointF(500, 1000), paginas[i]);
    }
}

// Pages of a PDF read by qpdf with the password; -1 when it cannot be opened.
int PaginasConClave(const QString& ruta, const char* clave) {
    try {
        QPDF q;
        q.processFile(QFile::encodeName(ruta).constData(), clave);
        return int(QPDFPageDocumentHelper(q).getAllPages().size());
    } catch (const std::exception&) {
        return -1;
    }
}

class Pdf : public ::testing::Test {
protected:
    void SetUp() override { anterior_ = platform::instalarDialogos(&dialogos); }
    void TearDown() override { platform::instalarDialogos(anterior_); }
    QTemporaryDir dir;
    platform::DialogosGuion dialogos;

private:
    platform::ServicioDialogos* anterior_ = nullptr;
};

} // namespace

TEST_F(Pdf, ProtegidoSoloAbreConSuClave) {
    const QString ruta = dir.filePath("carpeta con blancos/Certificado 2024.pdf");
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    EscribirPdf(ruta, {"Certificado de retenciones"});
    ASSERT_EQ(PaginasConClave(ruta, nullptr), 1);
    EXPECT_TRUE(EncriptarPDF(ruta, "B12345678"));
    EXPECT_EQ(PaginasConClave(ruta, nullptr), -1);
    EXPECT_EQ(PaginasConClave(ruta, "otra"), -1);
    EXPECT_EQ(PaginasConClave(ruta, "B12345678"), 1);
    EXPECT_TRUE(dialogos.preguntas().isEmpty());
    EXPECT_EQ(QDir(QFileInfo(ruta).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(Pdf, SiNoSePuedeProtegerSePreguntaYElFicheroSigue) {
    const QString ruta = dir.filePath("roto.pdf");
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("esto no es un PDF");
    f.close();
    dialogos.responder({true});
    EXPECT_TRUE(EncriptarPDF(ruta, "clave"));
    dialogos.responder({false});
    EXPECT_FALSE(EncriptarPDF(ruta, "clave"));
    EXPECT_EQ(dialogos.preguntas().size(), 2);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("esto no es un PDF"));
}

TEST_F(Pdf, UnionConTodasLasPaginasEnOrden) {
    QDir().mkpath(dir.filePath("cartas"));
    EscribirPdf(dir.filePath("cartas/b.pdf"), {"Carta B1", "Carta B2"});
    EscribirPdf(dir.filePath("cartas/A.PDF"), {"Carta A1"});
    EscribirPdf(dir.filePath("cartas/c.pdf"), {"Carta C1"});
    const QString salida = dir.filePath("todas.pdf");
    EscribirPdf(salida, {"vieja"});
    ProgresoUnionPDF = true;
    QString error;
    ASSERT_TRUE(UnirFicherosPDF(dir.filePath("cartas/*.PDF"), salida, &error)) << error.toStdString();
    ProgresoUnionPDF = false;
    EXPECT_EQ(PaginasConClave(salida, nullptr), 4);
    const QString t = pruebas::TextoPdf(salida, false);
    const qsizetype a = t.indexOf("Carta A1"), b1 = t.indexOf("Carta B1"), b2 = t.indexOf("Carta B2"),
                    c = t.indexOf("Carta C1");
    EXPECT_TRUE(a >= 0 && a < b1 && b1 < b2 && b2 < c) << t.toStdString();
    EXPECT_FALSE(t.contains("vieja"));
    ASSERT_EQ(dialogos.llamadas().size(), 2); // progress opened and closed
}

TEST_F(Pdf, MascaraSinFicherosNoHaceNada) {
    const QString salida = dir.filePath("nada.pdf");
    EXPECT_FALSE(UnirFicherosPDF(dir.filePath("vacia/*.PDF"), salida));
    EXPECT_FALSE(QFile::exists(salida));
    EXPECT_TRUE(dialogos.llamadas().isEmpty());
}
