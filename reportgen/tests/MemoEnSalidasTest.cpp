// A company's notes, styled by the user in the companies memo, print and
// export as their text: the report's screen and workbook, the older list's
// workbook and the merged letters show the lines the user typed and none of
// the markup the memo keeps its styling in; plain notes go out as they are.
#include "reportgen/CartaRtf.h"
#include "reportgen/EjecucionInforme.h"
#include "reportgen/GeneradorAnterior.h"
#include "reportgen/tests/CatalogoInstalado.h"
#include "reportgen/tests/ManejoVentanas.h"
#include "reports/Informe.h"
#include "reports/VentanaPreview.h"
#include "common/tests/LectorXlsx.h"
#include "controls/tests/MemoEstilado.h"
#include "data/AccesoDatos.h"
#include "platform/testsupport/Pdf.h"

#include <QApplication>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace pruebas;

namespace {

// Stores one styled and one plain note through the data layer, then reads them back from the
// preview, the workbooks and a PDF of merged letters. The fixture writes both notes before a test
// starts, and each test runs its outputs and looks for the exact text and for leftover markup. The
// markup check looks for traces of a rich text document, not for "<b>", because the plain note
// holds those characters as typed text.
bool ConMarcas(const QString& t) {
    return t.contains("DOCTYPE", Qt::CaseInsensitive) || t.contains("qrichtext") || t.contains("font-weight") ||
           t.contains("</p>");
}

// The temporary folder is declared after the environment, so it is destroyed first; TearDown has
// already closed the environment by then.
class MemoEnSalidas : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(AbrirEntornoInstalado(entorno, temporales.path()), QString());
        estilado = MemoEstilado({"Pagar en mayo", "Llamar antes"});
        // These two checks keep the tests meaningful: if the helper gave back plain text, the
        // later searches for markup would pass without proving anything.
        ASSERT_TRUE(estilado.startsWith("<!DOCTYPE HTML")) << estilado.toStdString();
        ASSERT_TRUE(estilado.contains("font-weight")) << "the memo was not styled";
        ASSERT_EQ(AccesoDatos().ModificarRegistroValores(1, {1}, {"OBS"}, {estilado}), 1);
        // A plain note with a tag-like "<b>" and a line break: taking it for HTML would lose both.
        ASSERT_EQ(AccesoDatos().ModificarRegistroValores(1, {2}, {"OBS"}, {QString("Sin estilo <b>\nsegunda")}), 1);
    }
    void TearDown() override {
        // Previews are top-level windows that outlive the test body, so they are closed and their
        // events handled before the temporary files go and the environment closes.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "VentanaPreview")
                w->close();
        QApplication::processEvents();
        BorrarTemporalesInforme();
        entorno.Cerrar();
    }
    static RDatosInforme notas() {
        RDatosInforme d = DefinicionEmpresasSinColumnas("OBS");
        d.Propiedades.Titulo = "Notas";
        AnadirColumna(d, Columna(1, "COD", 2, 0, "Código"));
        AnadirColumna(d, Columna(1, "OBS", 11, 0, "Observaciones"));
        return d;
    }
    TEntorno entorno{11};
    QTemporaryDir temporales;
    platform::DialogosGuion dialogos;
    QString estilado;
};

TEST_F(MemoEnSalidas, ElInformeEnPantallaYEnHojaMuestraElTexto) {
    RDatosInforme d = notas();
    ASSERT_TRUE(EjecutarInforme(d, kSalidaPantalla, {})) << dialogos.avisos().join(";").toStdString();
    TVentanaPreview_2015* v = VistaPreviaAbierta();
    ASSERT_NE(v, nullptr);
    QStringList textos;
    for (const platform::ElementoPagina& e : v->PaginaMostrada().elementos)
        textos << e.texto;
    const QString todo = textos.join("|");
    EXPECT_FALSE(ConMarcas(todo)) << todo.toStdString();
    // The two paragraphs of the memo must come out as one page element, joined by a line break.
    EXPECT_TRUE(textos.contains("Pagar en mayo\nLlamar antes")) << todo.toStdString();
    EXPECT_TRUE(textos.contains("Sin estilo <b>\nsegunda")) << todo.toStdString();

    entorno.app().GuardarOffice = true;
    entorno.app().RutaOffice = temporales.filePath("HOJAS");
    ASSERT_TRUE(QDir().mkpath(entorno.app().RutaOffice));
    // Built afresh, so the workbook run does not depend on what the screen run did with its
    // definition.
    RDatosInforme h = notas();
    ASSERT_TRUE(EjecutarInforme(h, kSalidaHoja, {})) << dialogos.avisos().join(";").toStdString();
    QStringList hojas = QDir(entorno.app().RutaOffice).entryList({"*.xlsx"});
    // Exactly one workbook must be in the new folder, so hojas[0] can only be the one just
    // exported.
    ASSERT_EQ(hojas.size(), 1);
    const auto celdas = LeerHojaXlsx(QDir(entorno.app().RutaOffice).filePath(hojas[0]));
    QStringList valores;
    for (auto it = celdas.begin(); it != celdas.end(); ++it)
        valores << it->valor;
    EXPECT_TRUE(valores.contains("Pagar en mayo\nLlamar antes")) << valores.join("|").toStdString();
    EXPECT_TRUE(valores.contains("Sin estilo <b>\nsegunda")) << valores.join("|").toStdString();
    EXPECT_FALSE(ConMarcas(valores.join("|"))) << valores.join("|").toStdString();
}

TEST_F(MemoEnSalidas, LaHojaYLasCartasDelListadoAnteriorMuestranElTexto) {
    TCatalogoInforme cat = CatalogoInstalado();
    // Sets CAR on the OBS field of table 1 alone; the workbook and the letters below both use this
    // changed catalogue.
    for (TFilaCampo& c : cat.campos)
        if (c.FIC == 1 && c.CAM == "OBS")
            c.CAR = "*";
    RInformeAnterior a;
    a.APL = "QBXIMP";
    a.COD = "NOT";
    a.NOM = "Notas";
    a.FIC = 1;
    a.TIT = "Notas de empresas";
    // OBS goes first so that the notes land in column A; DES must follow the same order.
    a.CAM = {"OBS", "COD"};
    a.DES = {"Observaciones", "Código"};
    // Limits the list to the two companies whose notes SetUp wrote, which fill rows 5 and 6.
    a.LINSQL = "COD <= 2";
    const QString hoja = temporales.filePath("notas.xlsx");
    ASSERT_TRUE(HojaAnterior(a, cat, hoja)) << dialogos.avisos().join(";").toStdString();
    const auto celdas = LeerHojaXlsx(hoja);
    // Checked first because reading an absent key from the constant map gives an empty cell, which
    // would hide that the row is missing.
    ASSERT_TRUE(celdas.contains("A5") && celdas.contains("A6"));
    EXPECT_EQ(celdas["A5"].valor, "Pagar en mayo\nLlamar antes");
    EXPECT_EQ(celdas["A6"].valor, "Sin estilo <b>\nsegunda");

    QTextDocument plantilla;
    QTextCursor c(&plantilla);
    c.insertText("Nota: ");
    InsertarCampoCarta(c, "009_OBS");
    c.insertText(" fin.");
    const QString ruta = temporales.filePath("DOCNOT.RTF");
    ASSERT_TRUE(GrabarCarta(ruta, plantilla));
    const QString pdf = temporales.filePath("cartas.pdf");
    {
        // The writer lives in its own block so that the PDF is closed before its text is read.
        QPdfWriter w(pdf);
        ASSERT_TRUE(DocumentosAnterior(a, cat, ruta, w)) << dialogos.avisos().join(";").toStdString();
    }
    const QString texto = TextoPdf(pdf, false);
    EXPECT_TRUE(texto.contains("Nota: Pagar en mayo")) << texto.toStdString();
    // Looked for apart from the first line, so the test does not depend on how the PDF text breaks
    // between them.
    EXPECT_TRUE(texto.contains("Llamar antes")) << texto.toStdString();
    EXPECT_FALSE(ConMarcas(texto)) << texto.toStdString();
}

} // namespace
