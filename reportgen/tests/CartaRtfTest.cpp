// Letter templates written as RTF and read back; LibreOffice Writer opens
// what is written; files that are not ours are refused.
#include "reportgen/CartaRtf.h"
#include "platform/ProgramaExterno.h"
#include "platform/testsupport/Pdf.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>
#include <gtest/gtest.h>

using namespace pruebas;

namespace {

// A letter as the editor makes it: bold, italic, a table, a picture and
// merge fields.
void llenarCarta(QTextDocument& doc) {
    QTextCursor c(&doc);
    QTextCharFormat normal;
    normal.setFontFamilies({"Arial"});
    normal.setFontPointSize(11);
    // Everything goes in through the one cursor, so each merge field lands right after the words
    // written before it; the tests rely on this order.
    c.insertText("Estimado cliente ", normal);
    InsertarCampoCarta(c, "013_NOM");
    c.insertText(", con N.I.F. ", normal);
    InsertarCampoCarta(c, "009_NIF");
    QTextCharFormat negrita = normal;
    negrita.setFontWeight(QFont::Bold);
    c.insertBlock();
    c.insertText("Texto en negrita", negrita);
    // Copied from the plain format, not from the bold one, so this run is italic only.
    QTextCharFormat cursiva = normal;
    cursiva.setFontItalic(true);
    c.insertText(" y en cursiva: áéíóú ñ € «»", cursiva);
    c.insertBlock();
    QTextTable* t = c.insertTable(2, 2);
    t->cellAt(0, 0).firstCursorPosition().insertText("Concepto", negrita);
    t->cellAt(0, 1).firstCursorPosition().insertText("Importe", negrita);
    t->cellAt(1, 0).firstCursorPosition().insertText("Cuota", normal);
    QTextCursor celda = t->cellAt(1, 1).firstCursorPosition();
    InsertarCampoCarta(celda, "013_IMP");
    // Inserting the table left this cursor inside its first cell; without this jump the picture
    // and the closing line would end up in the table.
    c.movePosition(QTextCursor::End);
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::blue);
    // The image format below refers to the picture only by name, so this resource must be
    // registered under the same name, "logo".
    doc.addResource(QTextDocument::ImageResource, QUrl("logo"), img);
    QTextImageFormat imf;
    imf.setName("logo");
    c.insertImage(imf);
    c.insertBlock();
    QTextBlockFormat centro;
    centro.setAlignment(Qt::AlignHCenter);
    // Applies to the block the cursor is in, so only the closing line is centred.
    c.setBlockFormat(centro);
    c.insertText("Atentamente", normal);
}

TEST(CartaRtf, SeLeeTalComoSeEscribio) {
    QTextDocument doc;
    llenarCarta(doc);
    const QByteArray rtf = EscribirRtf(doc);
    QTextDocument leido;
    QString error;
    ASSERT_TRUE(LeerRtf(rtf, &leido, &error)) << error.toStdString();
    // Writing what was read must give the same bytes, which shows that a round trip loses nothing
    // the writer can express. The plain text is compared separately, because something the writer
    // left out would be missing from both RTFs.
    EXPECT_EQ(EscribirRtf(leido), rtf);
    EXPECT_EQ(leido.toPlainText(), doc.toPlainText());
    // Fields are listed in document order, so the one in the table cell comes last.
    EXPECT_EQ(CamposCarta(leido), (QStringList{"013_NOM", "009_NIF", "013_IMP"}));
    // The table, the picture and the formats are there.
    int tablas = 0, imagenes = 0;
    bool negrita = false, cursiva = false, centrado = false;
    for (QTextBlock b = leido.begin(); b.isValid(); b = b.next()) {
        // Adds one only for the block that starts the table's first cell; counting each block
        // inside the table would give 4 for this 2 by 2 table. currentTable() is null outside a
        // table, so it is tested before it is used.
        tablas += b.textList() == nullptr && QTextCursor(b).currentTable() && b.position() ==
                  QTextCursor(b).currentTable()->cellAt(0, 0).firstPosition();
        centrado = centrado || (b.text() == "Atentamente" && b.blockFormat().alignment() & Qt::AlignHCenter);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            imagenes += f.isImageFormat();
            // A fragment is a run of text with one format, so equality also checks that the bold
            // run came back in one piece and did not spread to the italic text after it.
            negrita = negrita || (it.fragment().text() == "Texto en negrita" && f.fontWeight() == QFont::Bold);
            cursiva = cursiva || (it.fragment().text().startsWith(" y en cursiva") && f.fontItalic());
        }
    }
    EXPECT_EQ(tablas, 1);
    EXPECT_EQ(imagenes, 1);
    EXPECT_TRUE(negrita);
    EXPECT_TRUE(cursiva);
    EXPECT_TRUE(centrado);
}

TEST(CartaRtf, CombinarRellenaLosCamposYNombraLosQueFaltan) {
    QTextDocument doc;
    llenarCarta(doc);
    QStringList sinValor;
    CombinarCarta(doc, [](const QString& n) -> std::optional<QString> {
        if (n == "013_NOM")
            return QString("Beta O'Neill");
        if (n == "013_IMP")
            return QString("1.234,50");
        // No value for this field, which is 009_NIF in this letter; its name is expected in
        // sinValor.
        return std::nullopt;
    }, &sinValor);
    EXPECT_EQ(sinValor, QStringList{"009_NIF"});
    EXPECT_TRUE(CamposCarta(doc).isEmpty());
    // A field without a value leaves nothing behind: the space before it is followed directly by
    // the end of the paragraph.
    EXPECT_TRUE(doc.toPlainText().startsWith("Estimado cliente Beta O'Neill, con N.I.F. \n"));
    EXPECT_TRUE(doc.toPlainText().contains("1.234,50"));
}

// Files that are not ours, cut short, unbalanced or nested too deep are
// refused with a message; the document keeps what it had.
TEST(CartaRtf, LoQueNoEsNuestroSeRechaza) {
    QTextDocument bueno;
    llenarCarta(bueno);
    // A valid letter, from which the cut and the surplus brace cases below are made, so that the
    // damage is the only reason to refuse them.
    const QByteArray nuestro = EscribirRtf(bueno);
    struct Caso {
        const char* que;
        QByteArray datos;
        const char* mensaje;
    };
    // Each case pairs its input with the exact message expected. The "ajeno" case is well-formed
    // RTF, so balanced groups alone are not enough to be accepted; "llaves" is a complete letter
    // with one brace too many, reported as data after the end.
    const Caso casos[] = {
        {"texto", "hola", "El documento no es un fichero RTF"},
        {"ajeno", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hola\\par}", "El documento no ha sido creado por el editor de cartas"},
        {"anidado", "{\\rtf1" + QByteArray(100000, '{') + "x" + QByteArray(100000, '}') + "}",
         "El documento tiene grupos anidados a más de 64 niveles"},
        {"cortado", nuestro.left(nuestro.size() / 2), "El documento está incompleto"},
        {"llaves", nuestro + "}", "El documento tiene datos después de su final"},
        {"barra final", "{\\rtf1\\", "El documento está incompleto"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        QTextDocument doc;
        // Filled anew for each case, so a reader that cleared or partly filled the document before
        // failing would be noticed.
        doc.setPlainText("lo que había");
        QString error;
        EXPECT_FALSE(LeerRtf(c.datos, &doc, &error));
        EXPECT_EQ(error, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(doc.toPlainText(), "lo que había");
    }
}

// The RTF converted by LibreOffice Writer (headless, a private profile).
QString TextoSegunWriter(const QString& rtf, QString* error) {
    const QString soffice = QStandardPaths::findExecutable("soffice");
    // A missing program is reported through the error text, which makes the calling test fail
    // instead of passing unnoticed.
    if (soffice.isEmpty()) {
        *error = "LibreOffice (soffice) is not installed: run scripts/deps";
        return {};
    }
    // With a profile of its own, this run is not handed over to a LibreOffice the user already has
    // open, and the user's settings do not affect it.
    QTemporaryDir perfil(QDir::tempPath() + "/qbx-writer-XXXXXX");
    QTemporaryDir salida;
    const platform::ProgramResult r = platform::runProgram(
        soffice,
        {"-env:UserInstallation=" + QUrl::fromLocalFile(perfil.path()).toString(), "--headless", "--norestore",
         "--convert-to", "pdf", "--outdir", salida.path(), rtf},
        salida.path(), 180000);
    // Done whether or not the conversion succeeded, and while both temporary directories still
    // exist.
    platform::endProcessGroup(r);
    // Writer names its output after the input: DOC7.RTF becomes DOC7.pdf in the output directory.
    const QString pdf = QDir(salida.path()).filePath(QFileInfo(rtf).completeBaseName() + ".pdf");
    // The file is checked as well as the exit status, because soffice can end normally without
    // having converted anything.
    if (!r.succeeded() || !QFile::exists(pdf)) {
        *error = QString("LibreOffice could not convert %1 (exit %2)").arg(rtf).arg(r.exitCode);
        return {};
    }
    return TextoPdf(pdf, false);
}

TEST(CartaRtf, WriterAbreLaPlantillaYLaCartaCombinada) {
    QTemporaryDir dir;
    QTextDocument doc;
    llenarCarta(doc);
    const QString plantilla = dir.filePath("DOC7.RTF");
    // The template is saved before the merge below, which replaces the fields in this same
    // document.
    ASSERT_TRUE(GrabarCarta(plantilla, doc));
    QString error;
    const QString texto = TextoSegunWriter(plantilla, &error);
    // The error text is what tells a failed conversion from one that gave little text.
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    for (const char* t : {"Estimado cliente", "Texto en negrita", "áéíóú ñ € «»", "Concepto", "Importe", "Cuota",
                          "Atentamente"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    // The merged letter shows the values where the fields were.
    CombinarCarta(doc, [](const QString& n) -> std::optional<QString> {
        // Each field gets a value here; the last branch serves 013_IMP, the only other field in
        // the letter.
        return n == "013_NOM" ? QString("Beta O'Neill") : n == "009_NIF" ? QString("B2") : QString("160,50");
    });
    // A second file name keeps the template on disk untouched for the check at the end.
    const QString carta = dir.filePath("CARTA1.RTF");
    ASSERT_TRUE(GrabarCarta(carta, doc));
    const QString combinada = TextoSegunWriter(carta, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(combinada.contains("Estimado cliente Beta O'Neill, con N.I.F. B2")) << combinada.toStdString();
    EXPECT_TRUE(combinada.contains("160,50"));
    EXPECT_FALSE(combinada.contains("013_NOM"));
    // And the template the editor wrote reads back unchanged.
    QTextDocument otra;
    ASSERT_TRUE(CargarCarta(plantilla, &otra, &error)) << error.toStdString();
    QFile f(plantilla);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared with the bytes on disk, since the document in memory has been merged and no longer
    // holds the fields.
    EXPECT_EQ(EscribirRtf(otra), f.readAll());
}

} // namespace
