// The generators over the field catalogue install/ ships: every field has a
// description of its own, so the older generator's lookups, the simple
// editor's related fields, the advanced editor's tree and its default
// titles offer real names, and the letter editor offers the merge fields
// marked for letters.
#include "reportgen/CartaRtf.h"
#include "reportgen/VentanaCartas.h"
#include "reportgen/VentanaInformes.h"
#include "reportgen/VentanaInformesAnteriores.h"
#include "reportgen/VentanaQueryAvanzado.h"
#include "reportgen/tests/CatalogoInstalado.h"
#include "reportgen/tests/ManejoVentanas.h"
#include "platform/testsupport/Pdf.h"

#include <QApplication>
#include <QPdfWriter>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace pruebas;

namespace {

// Tests each entry trimmed but returns it untrimmed and in combo order. Leaving the blank entries
// out lets the size be compared with a field count, and the kept spacing lets callers match texts
// with two spaces such as "COMPLE  Nombre fiscal" exactly.
QStringList textos(QComboBox* c) {
    QStringList r;
    for (int i = 0; i < c->count(); ++i)
        if (!c->itemText(i).trimmed().isEmpty())
            r << c->itemText(i);
    return r;
}

TEST(CatalogoInstalado, CadaCampoTieneUnaDescripcionPropia) {
    const TCatalogoInforme c = CatalogoInstalado();
    // An exact count, so adding or removing a catalogue field means changing this number too. The
    // fatal form stops here instead of running the loop over an incomplete list.
    ASSERT_EQ(c.campos.size(), 2250);
    QSet<int> conCartas;
    for (const TFilaCampo& f : c.campos) {
        // Names the file and the field in a failure, which would otherwise not say which of the
        // 2250 rows broke the rule.
        SCOPED_TRACE(QString("%1 %2").arg(f.FIC).arg(f.CAM).toStdString());
        EXPECT_FALSE(f.BUS.trimmed().isEmpty());
        // The limit counts the untrimmed text, so trailing spaces use up part of the 30. The next
        // check ignores case and outer spaces: "Nif" for the field NIF would fail as a mere repeat
        // of the code.
        EXPECT_LE(f.BUS.size(), 30);
        EXPECT_NE(f.BUS.trimmed().toUpper(), f.CAM.toUpper());
        if (f.CAR == "*")
            conCartas.insert(f.FIC);
    }
    // Letters go to companies, to the 347 counterparts and to recipients.
    EXPECT_TRUE(conCartas.contains(1));
    EXPECT_TRUE(conCartas.contains(414));
    // The window tests below look these texts up literally, so rewording a description in the
    // catalogue breaks them as well.
    EXPECT_EQ(c.campo(1, "COMPLE")->BUS, "Nombre fiscal");
    EXPECT_EQ(c.campo(1, "NIF")->BUS, "N.I.F. de la empresa");
    EXPECT_EQ(c.campo(1, "PRO")->CAR, "*");
}

class CatalogoInstaladoVentanas : public ::testing::Test {
protected:
    // The call returns an error text, empty on success. A fatal failure here makes gtest skip the
    // test body, so no window opens on a half-built environment. Files 1 and 47 are the ones the
    // tests below list from.
    void SetUp() override { ASSERT_EQ(AbrirEntornoInstalado(entorno, temporales.path(), {1, 47}), QString()); }
    void TearDown() override {
        BorrarTemporalesInforme();
        // Closed by hand because members are destroyed in reverse order: the temporary directory
        // goes before the destructor of entorno runs.
        entorno.Cerrar();
    }
    TEntorno entorno{11};
    QTemporaryDir temporales;
    platform::DialogosGuion dialogos;
};

// The older generator lists every field of the chosen file by its
// description, in its columns and its conditions, and lists by them.
TEST_F(CatalogoInstaladoVentanas, ElGeneradorAnteriorOfreceCadaCampo) {
    RInformeAnterior a;
    a.APL = "QBXIMP";
    a.COD = "E1";
    a.NOM = "Empresas de Madrid";
    TVentanaQueryAnterior g(a, CatalogoInstalado());
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    elegir(&g, "Fichero", "Empresas");
    const QStringList campos = textos(hijo<QComboBox>(&g, "Campo1"));
    EXPECT_EQ(campos.size(), CatalogoInstalado().camposDe(1).size());
    EXPECT_TRUE(campos.contains("COMPLE  Nombre fiscal"));
    // List equality also compares order, so the condition box must offer the same fields in the
    // same sequence as the column box.
    EXPECT_EQ(textos(hijo<QComboBox>(&g, "CampoIncluido1")), campos);
    elegir(&g, "Campo1", "COMPLE  Nombre fiscal");
    EXPECT_EQ(hijo<QLineEdit>(&g, "Descripcion1")->text(), "Nombre fiscal");
    elegir(&g, "Campo2", "PRO  Provincia");
    elegir(&g, "CampoIncluido1", "PRO  Provincia");
    elegir(&g, "Comparacion1", "=");
    escribir(&g, "Valor1", "Madrid");
    g.TipoPdf = 26;
    g.RutaPdf = temporales.filePath("madrid.pdf");
    pulsar(&g, "Boton6");
    const QString texto = TextoPdf(g.RutaPdf);
    EXPECT_TRUE(texto.contains("Gamma S.A.")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Delta"));
    // Alfa is a Sevilla company, as the letter test below shows, so finding it here would mean
    // that the Madrid condition was not applied.
    EXPECT_FALSE(texto.contains("Alfa"));
    g.Modificado = false;
    g.close();
}

// The letter of a list offers the list file's fields marked for letters,
// and the letters print with their values.
TEST_F(CatalogoInstaladoVentanas, LaCartaOfreceLosCamposDeCartas) {
    TAplicacion& app = entorno.app();
    // These settings spell, piece by piece, the folder created below: the temporary path, then
    // /QBX, then /QBXIMP.
    app.DiscoPrograma = app.DiscoDatos = temporales.path();
    app.RutaRaiz = "/QBX";
    app.FAplicacion = "QBXIMP";
    ASSERT_TRUE(QDir().mkpath(temporales.filePath("QBX/QBXIMP/DATOS")));
    RInformeAnterior a;
    a.APL = "QBXIMP";
    a.COD = "C1";
    a.NOM = "Cartas";
    a.FIC = 1;
    a.CAM[0] = "COMPLE";
    // Keeps Alfa and Beta and leaves Gamma out, which is what the checks on the printed letters
    // rely on.
    a.LINSQL = "PRO = 'Sevilla'";
    TVentanaQueryAnterior g(a, CatalogoInstalado());
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    bool visto = false;
    // Queued before the button is pressed because the letter editor is modal: the press returns
    // only once the editor closes. The lambda runs inside that wait, so it must close the window
    // itself.
    QTimer::singleShot(0, [&] {
        auto* v = qobject_cast<TVentanaCartas*>(QApplication::activeModalWidget());
        // A fatal assertion leaves only the lambda, not the test. That is why visto is set after
        // it and asserted again once the press returns.
        ASSERT_NE(v, nullptr);
        visto = true;
        auto* dato = hijo<QPushButton>(v, "PanelBarraDatos");
        EXPECT_TRUE(dato->isEnabled());
        const QStringList ofrecidos = textos(hijo<QComboBox>(v, "Campos"));
        EXPECT_TRUE(ofrecidos.contains("009_COMPLE  Nombre fiscal")) << ofrecidos.join(";").toStdString();
        EXPECT_TRUE(ofrecidos.contains("009_NIF  N.I.F. de la empresa"));
        auto* combo = hijo<QComboBox>(v, "Campos");
        // findText gives -1 when the text is missing, which would leave the box with no selection
        // and the letter without its field.
        combo->setCurrentIndex(combo->findText("009_COMPLE  Nombre fiscal"));
        // Typed before the field is inserted, with its trailing space, so the letter reads
        // "Estimada " followed by the company name.
        QTest::keyClicks(hijo<QTextEdit>(v, "Procesador"), "Estimada ");
        pulsar(v, "PanelBarraDatos");
        pulsar(v, "BotonGrabar");
        v->close();
    });
    pulsar(&g, "BotonCarta");
    ASSERT_TRUE(visto);
    const QString pdf = temporales.filePath("cartas.pdf");
    // Must be set before Boton4 is pressed, so that the letters go to a PDF whose text can be read
    // back.
    g.DestinoDocumentos = [&] { return std::make_unique<QPdfWriter>(pdf); };
    pulsar(&g, "Boton4");
    const QString texto = TextoPdf(pdf, false);
    EXPECT_TRUE(texto.contains("Estimada Alfa S.L.")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Estimada Beta O'Neill"));
    EXPECT_FALSE(texto.contains("Gamma"));
    g.Modificado = false;
    g.close();
}

// The simple editor offers the related file's described fields for a field
// that links to it; the advanced editor's tree and default titles name the
// fields by their descriptions.
TEST_F(CatalogoInstaladoVentanas, LosEditoresNombranLosCamposPorSuDescripcion) {
    RDatosInforme d = DefinicionInstalada("R1");
    d.FicheroInforme = 47;
    {
        auto* ed = new TVentanaQuery_2015(d);
        ed->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ed));
        elegir(ed, "Campo", "Código de la empresa (Modelo 115)");
        // The chosen field belongs to return 115 but links to the companies, so this second box
        // has to appear. Its entries end in "(Empresas)", which tells them apart from the return's
        // own fields.
        auto* rel = hijo<QComboBox>(ed, "CampoRelacionado");
        EXPECT_TRUE(rel->isVisible());
        const QStringList r = textos(rel);
        EXPECT_TRUE(r.contains("Nombre fiscal (Empresas)")) << r.join(";").toStdString();
        EXPECT_TRUE(r.contains("Provincia (Empresas)"));
        ed->DatosInforme.Modificado = false;
        ed->close();
    }
    d.FicheroInforme = 1;
    TVentanaQueryAvanzado av(d);
    av.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&av));
    pulsar(&av, "BotonCampos1");
    QTreeWidget* t = nullptr;
    // Several trees can share this object name, so only the visible one is taken. If none is
    // showing, t stays null and the assertion below stops the test.
    for (QTreeWidget* x : av.findChildren<QTreeWidget*>("ListaCampos"))
        if (x->isVisible())
            t = x;
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->findItems("PRO", Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
    const auto items = t->findItems("Provincia", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(items.isEmpty());
    // visualItemRect answers in viewport coordinates, so the mouse events go to the viewport and
    // not to the tree itself.
    const QPoint p = t->visualItemRect(items.first()).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, p);
    // The click and the double click together must add a single column.
    ASSERT_EQ(av.DatosInforme.Campos.size(), 1);
    // The default title is the bare description, while TxtCampo also carries the file name in
    // brackets.
    EXPECT_EQ(av.DatosInforme.Campos[0].Titulo, "Provincia");
    EXPECT_EQ(av.DatosInforme.Campos[0].TxtCampo, "Provincia (Empresas)");
    av.DatosInforme.Modificado = false;
}

} // namespace
