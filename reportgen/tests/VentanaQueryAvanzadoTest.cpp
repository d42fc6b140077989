// The advanced report editor driven as a user does: fields picked from the
// tree with a double click, a calculated column and an operation between
// columns from their editors, a filter line; the run agrees with the sums
// worked out by hand.
#include "reportgen/VentanaQueryAvanzado.h"
#include "reportgen/VentanaInformes.h"
#include "reportgen/tests/EntornoInformes.h"
#include "reportgen/tests/ManejoVentanas.h"
#include "platform/testsupport/Pdf.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace pruebas;

namespace {

// Each row is one key press: the text, the cursor position, the key and the four results expected.
// A delete that touches a reference has to report its whole span, end excluded: in "{Nom (E)} =
// 'x'" the braces sit at 0 and 8, so the span is 0 to 9 wherever the cursor stands in it.
TEST(TeclasReferencias, UnaReferenciaSeBorraEntera) {
    struct Caso {
        const char* texto;
        int cursor, tecla;
        // True when the key must have no effect: a brace typed by hand, or Backspace at the start
        // of the text.
        bool descartar;
        // Both are -1 when no reference is to be removed; the key then acts as usual or is
        // dropped, depending on descartar.
        int desde, hasta;
        const char* ref;
    };
    const Caso casos[] = {
        {"{Nom (E)} = 'x'", 9, '\b', false, 0, 9, "Nom (E)"},  // right after "}"
        {"{Nom (E)} = 'x'", 3, 127, false, 0, 9, "Nom (E)"},   // inside, Delete
        {"{Nom (E)} = 'x'", 8, 127, false, 0, 9, "Nom (E)"},   // just before "}"
        {"a {Nom (E)}", 2, 127, false, 2, 11, "Nom (E)"},      // just before "{"
        {"{Nom (E)} = 'x'", 12, '\b', false, -1, -1, ""},      // plain text
        {"{Nom (E)}", 0, '\b', true, -1, -1, ""},              // at the start
        {"abc", 1, '{', true, -1, -1, ""},
        {"abc", 1, '}', true, -1, -1, ""},
        {"abc", 3, 127, false, -1, -1, ""},                    // nothing after
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.texto) + " " + std::to_string(c.cursor));
        const RAccionTecla a = AccionTeclaReferencias(c.texto, c.cursor, c.tecla);
        EXPECT_EQ(a.Descartar, c.descartar);
        EXPECT_EQ(a.Desde, c.desde);
        EXPECT_EQ(a.Hasta, c.hasta);
        EXPECT_EQ(a.Referencia, c.ref);
    }
}

// Adds nothing to its base; it gives the tests below their own suite name. The window under test
// is TVentanaQueryAvanzado, with a T in front.
class VentanaQueryAvanzado : public EntornoVentanasInformes {};

// One long session on one definition, ed->DatosInforme: the column indexes checked at each step
// depend on the columns added before it, so a step cannot be moved or removed alone. It ends by
// loading the saved report again.
TEST_F(VentanaQueryAvanzado, ConstruyeEjecutaYGuarda) {
    auto* lista = new TVentanaInformes_2015(TListaInformes("QBXIMP", CatalogoPruebas(), 3));
    lista->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lista));
    escribir(lista, "Codigo", "AV1");
    escribir(lista, "Nombre", "Avanzado");
    pulsar(lista, "BotonGrabar");
    pulsar(lista, "BotonListado");
    TVentanaQueryAvanzado* ed = lista->EditorAvanzado();
    // Fatal, as the lines below dereference ed.
    ASSERT_NE(ed, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ed));
    elegir(ed, "FicDatosInforme", "Empresas");
    EXPECT_EQ(hijo<QLineEdit>(ed, "TituloInforme")->text(), "Informe de Empresas");
    pulsar(ed, "BotonCampos1");
    elegirNodo(ed, "Nom");
    pulsar(ed, "BotonCampos1");
    elegirNodo(ed, "Comple");
    // Fatal too, because the next line indexes the list. The two picks are columns 0 and 1, so the
    // sum becomes column 2 and its double column 3.
    ASSERT_EQ(ed->DatosInforme.Campos.size(), 2);
    EXPECT_EQ(ed->DatosInforme.Campos[0].TxtCampo, "Nom (Empresas)");

    // The sum of the returns of 2024 on.
    enDialogo(ed, "BotonCampos2", [&](QDialog* d) {
        elegir(d, "FicheroDatos", "Modelos");
        pulsar(d, "BotonCampos1");
        elegirNodo(d, "Imp");
        // Nothing was typed here: picking the field fills in the description with the field and
        // its file.
        EXPECT_EQ(hijo<QLineEdit>(d, "DescripcionCampo")->text(), "Imp (Modelos)");
        elegir(d, "Operacion", "Sumar");
        pulsar(d, "BotonCampoFiltro1");
        elegirNodo(d, "Ano");
        // The condition goes after the reference that the pick has just inserted, which gives the
        // "{Ano (Modelos)} >= 2024" checked after the dialog.
        alFinal(d, "CampoFiltro", " >= 2024");
        pulsar(d, "BotonGrabar");
    });
    ASSERT_EQ(ed->DatosInforme.Campos.size(), 3);
    // Refers to an element inside the list, so it must not be read once the next dialog has added
    // a column.
    const RCampos& suma = ed->DatosInforme.Campos[2];
    EXPECT_EQ(suma.TipoDato, 2);
    EXPECT_EQ(suma.FicheroSeleccion, 5);
    ASSERT_EQ(suma.Filtros.size(), 1);
    EXPECT_EQ(suma.Filtros[0].Texto, "{Ano (Modelos)} >= 2024");

    // Twice the sum.
    enDialogo(ed, "BotonCampos3", [&](QDialog* d) {
        escribir(d, "DescripcionCampo", "Doble");
        // The column title follows the description while the latter is being typed.
        EXPECT_EQ(hijo<QLineEdit>(d, "TituloColumna")->text(), "Doble");
        elegir(d, "TipoCampo", "Importe");
        pulsar(d, "BotonCampos1");
        // The tree shows the column at index 2 as "Col: 3", counting from one, while the operation
        // stores just the description between braces.
        elegirNodo(d, "Col: 3  Imp (Modelos)");
        alFinal(d, "TextoOperacion", " * 2");
        // A brace typed is not taken.
        QTest::keyClicks(hijo<QLineEdit>(d, "TextoOperacion"), "}");
        pulsar(d, "BotonGrabar");
    });
    ASSERT_EQ(ed->DatosInforme.Campos.size(), 4);
    // The final brace typed in the dialog is missing from the stored text, as it should be.
    EXPECT_EQ(ed->DatosInforme.Campos[3].TextoOpCampos, "{Imp (Modelos)} * 2");
    ASSERT_EQ(ed->DatosInforme.Campos[3].DetalleIDOperacion.size(), 1);

    // A filter line: a field picked, then Backspace at it removes it whole,
    // and it is picked again.
    pulsar(ed, "BotonNuevoFiltro");
    pulsar(ed, "BotonCampoFiltro1");
    elegirNodo(ed, "Nom");
    // Searching from FrameFiltro0 limits the match to the edit of that filter line.
    auto* linea = ed->findChild<QWidget*>("FrameFiltro0")->findChild<QLineEdit*>("CampoFiltro");
    ASSERT_EQ(linea->text(), "{Nom (Empresas)}");
    EXPECT_TRUE(linea->isVisible());
    QTest::keyClick(linea, Qt::Key_Backspace);
    EXPECT_EQ(linea->text(), "");
    // The key has to clear the definition as well as the edit; otherwise the removed field would
    // still filter the run.
    EXPECT_TRUE(ed->DatosInforme.Filtros[0].DatosFiltro[0].Texto.isEmpty());
    pulsar(ed, "BotonCampoFiltro1");
    elegirNodo(ed, "Nom");
    alFinal(ed, "CampoFiltro", " <> 'Delta'");
    // Texto is read here from the filter itself, one level above the DatosFiltro entry checked
    // earlier.
    EXPECT_EQ(ed->DatosInforme.Filtros[0].Texto, "{Nom (Empresas)} <> 'Delta'");

    ed->TipoPdf = 26;
    // Set before Boton6 is pressed, since the PDF is read back from this same path.
    ed->RutaPdf = temporales.filePath("avanzado.pdf");
    pulsar(ed, "Boton6");
    const QString texto = TextoPdf(ed->RutaPdf);
    // The last figure is the calculated column: 150.50 * 2 = 301.00 here, and 10.00 * 2 = 20.00
    // for Beta below. The spacing between cells is left open with \s+.
    EXPECT_TRUE(texto.contains(QRegularExpression("Alfa S\\.L\\.\\s+Sevilla\\s+150,50\\s+301,00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression("Beta O'Neill\\s+Sevilla\\s+10,00\\s+20,00")));
    EXPECT_TRUE(texto.contains("Gamma"));
    // Delta is the name that the filter line excludes; Gamma, just above, shows that the other
    // rows stay.
    EXPECT_FALSE(texto.contains("Delta"));
    pulsar(ed, "Boton1");
    EXPECT_EQ(dialogos.avisos().last(), "Informe Guardado Correctamente");
    ed->close();
    // Handles the events still queued by the close before the report is loaded again.
    QApplication::processEvents();
    // Loaded through a new list object, so the check is on what was stored and not on the editor's
    // memory.
    const RDatosInforme guardado = TListaInformes("QBXIMP", CatalogoPruebas(), 3).Cargar("AV1");
    int vivas = 0;
    // Entries marked Borrado are not counted. The four left are Nom, Comple, the sum and its
    // double.
    for (const RCampos& c : guardado.Campos)
        vivas += !c.Borrado;
    EXPECT_EQ(vivas, 4);
    lista->close();
}

// Five filter lines: every one applies (the first four are not dropped as
// a simple editor's slots would be).
TEST_F(VentanaQueryAvanzado, TodasLasLineasDeFiltroSeAplican) {
    RDatosInforme d = DefinicionEmpresas("CINCO");
    // The filters of the sample definition go first, so that the five below are the ones at work.
    d.Filtros.clear();
    // The exclusion of Delta is in fifth place: if the lines after the fourth were lost, Delta
    // would turn up in the PDF. The x1 and x2 lines fill places three and four.
    for (const char* t : {"{Nombre} <> 'Alfa S.L.'", "{Nombre} <> 'Gamma'", "{Nombre} <> 'x1'", "{Nombre} <> 'x2'",
                          "{Nombre} <> 'Delta'"})
        AnadirFiltro(d, RFiltro{t, false, {RCamposFiltro{"Nombre", "NOM", 1, {}}}});
    auto* ed = new TVentanaQueryAvanzado(d);
    // The window frees itself on close, so ed must not be used after that.
    ed->setAttribute(Qt::WA_DeleteOnClose);
    ed->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ed));
    ed->TipoPdf = 26;
    ed->RutaPdf = temporales.filePath("cinco.pdf");
    pulsar(ed, "Boton6");
    const QString texto = TextoPdf(ed->RutaPdf);
    EXPECT_TRUE(texto.contains("Beta O'Neill")) << texto.toStdString();
    for (const char* fuera : {"Alfa", "Gamma", "Delta"})
        EXPECT_FALSE(texto.contains(fuera)) << fuera;
    ed->close();
}

// A sub-editor closed with changes asks; No keeps it open.
TEST_F(VentanaQueryAvanzado, CerrarUnSubeditorConCambiosPregunta) {
    auto* ed = new TVentanaQueryAvanzado(DefinicionEmpresas("SUB"));
    ed->setAttribute(Qt::WA_DeleteOnClose);
    ed->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ed));
    enDialogo(ed, "BotonCampos3", [&](QDialog* d) {
        escribir(d, "DescripcionCampo", "Diferencia");
        // The answer is given before the key is sent, because the question is raised while Escape
        // is being handled.
        dialogos.responder({false});
        QTest::keyClick(hijo<QLineEdit>(d, "TituloColumna"), Qt::Key_Escape);
        EXPECT_TRUE(d->isVisible());
        // Inside a lambda ASSERT leaves the lambda and not the test. It protects the last() below,
        // which needs a list that is not empty.
        ASSERT_FALSE(dialogos.preguntas().isEmpty());
        EXPECT_EQ(dialogos.preguntas().last(),
                  "Se ha modificado el campo calculado y no se ha confirmado|¿Desea descartar los cambios?");
        dialogos.responder({true});
        QTest::keyClick(hijo<QLineEdit>(d, "TituloColumna"), Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible());
    });
    // The discarded column must not have reached the definition, which stays at six.
    EXPECT_EQ(ed->DatosInforme.Campos.size(), 6);
    ed->close();
}

// The sort order from its panel: a column leaves it, another joins it.
TEST_F(VentanaQueryAvanzado, OrdenDesdeSuPanel) {
    auto* ed = new TVentanaQueryAvanzado(DefinicionEmpresas("ORD"));
    ed->setAttribute(Qt::WA_DeleteOnClose);
    ed->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ed));
    pulsar(ed, "BotonOrdenacion");
    auto* campos = hijo<QListWidget>(ed, "ListBoxCampos");
    auto* orden = hijo<QListWidget>(ed, "ListBoxOrden");
    ASSERT_TRUE(orden->isVisible());
    ASSERT_EQ(orden->count(), 2);
    EXPECT_EQ(orden->item(0)->text(), "Provincia");
    // Item views receive the mouse on their viewport, and visualItemRect gives its coordinates in
    // that same system.
    QTest::mouseClick(orden->viewport(), Qt::LeftButton, {}, orden->visualItemRect(orden->item(0)).center());
    pulsar(ed, "BotonOrdenacionAColumna");
    ASSERT_EQ(orden->count(), 1);
    EXPECT_EQ(orden->item(0)->text(), "Nombre");
    const auto codigo = campos->findItems("Código", Qt::MatchExactly);
    ASSERT_EQ(codigo.size(), 1);
    // Worked out once and used for the click and the double click, so both fall on the same item.
    const QPoint p = campos->visualItemRect(codigo.first()).center();
    QTest::mouseClick(campos->viewport(), Qt::LeftButton, {}, p);
    EXPECT_TRUE(codigo.first()->isSelected()) << p.x() << "," << p.y();
    QTest::mouseDClick(campos->viewport(), Qt::LeftButton, {}, p);
    ASSERT_EQ(orden->count(), 2);
    EXPECT_EQ(orden->item(1)->text(), "Código");
    // Orden counts from one, and 0 means that the column takes no part in the sort. Nombre, left
    // alone in the panel, is 1 and Código, added after it, is 2.
    EXPECT_EQ(ed->DatosInforme.Campos[0].Orden, 0);
    EXPECT_EQ(ed->DatosInforme.Campos[1].Orden, 1);
    EXPECT_EQ(ed->DatosInforme.Campos[2].Orden, 2);
    EXPECT_EQ(ed->findChild<QWidget*>("FrameCampo2")->findChild<QLabel*>("Orden")->text(), "2");
    // The name moves down a place: its sort place goes with it, the numbers
    // stay with the places.
    pulsar(ed->findChild<QWidget*>("FrameCampo1"), "BotonBajar");
    EXPECT_EQ(ed->DatosInforme.Campos[2].Titulo, "Nombre");
    // NColumna counts from one: index 2 is column 3.
    EXPECT_EQ(ed->DatosInforme.Campos[2].NColumna, 3);
    EXPECT_EQ(ed->DatosInforme.Campos[2].Orden, 1);
    EXPECT_EQ(ed->DatosInforme.Campos[1].Titulo, "Código");
    EXPECT_EQ(ed->findChild<QWidget*>("FrameCampo2")->findChild<QLineEdit*>("TituloColumna")->text(), "Nombre");
    // Escape hides the panel first.
    QTest::keyClick(ed, Qt::Key_Escape);
    EXPECT_FALSE(orden->isVisible());
    EXPECT_TRUE(ed->isVisible());
    // The sort has been changed and not saved, so an answer is ready in case the close asks.
    dialogos.responder({true});
    ed->close();
}

} // namespace
