// The simple editor's lines and keys over the installation as it ships:
// a position beyond the page is refused, a delete asks, the description
// follows the field, a condition value the field cannot hold is refused as
// it is typed, Esc closes; and the brackets of an operation are bounded.
#include "reportgen/FuncionesGeneradorInformes.h"
#include "reportgen/VentanaInformes.h"
#include "reportgen/VentanaQueryAvanzado.h"
#include "reportgen/tests/CatalogoInstalado.h"
#include "reportgen/tests/ManejoVentanas.h"
#include "platform/testsupport/Pdf.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace pruebas;

namespace {

class EditorSimpleInstalado : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(AbrirEntornoInstalado(entorno, temporales.path()), QString());
        RDatosInforme d = DefinicionInstalada("LIN");
        CargarFicherosInforme(d);
        d.FicheroInforme = 1;
        ed = new TVentanaQuery_2015(d);
        ed->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ed));
    }
    void TearDown() override {
        if (ed) {
            ed->DatosInforme.Modificado = false;
            ed->close();
        }
        QApplication::processEvents();
        entorno.Cerrar();
    }
    int lineas() const { return hijo<QTableWidget>(ed, "Tabla1")->rowCount(); }

    TEntorno entorno{11};
    QTemporaryDir temporales;
    platform::DialogosGuion dialogos;
    QPointer<TVentanaQuery_2015> ed;
};

TEST_F(EditorSimpleInstalado, LasLineasSeComprueban) {
    // The description follows the field until the user writes his own.
    elegir(ed, "Campo", "Nombre fiscal (Empresas)");
    EXPECT_EQ(hijo<QLineEdit>(ed, "Descripcion")->text(), "Nombre fiscal");
    elegir(ed, "Campo", "Provincia (Empresas)");
    EXPECT_EQ(hijo<QLineEdit>(ed, "Descripcion")->text(), "Provincia");
    escribir(ed, "Descripcion", "Mi provincia");
    elegir(ed, "Campo", "Población (Empresas)");
    EXPECT_EQ(hijo<QLineEdit>(ed, "Descripcion")->text(), "Mi provincia");

    // A position beyond the page is refused and nothing is added.
    escribir(ed, "Posicion", "800");
    pulsar(ed, "BotonGrabarCampo");
    ASSERT_FALSE(dialogos.avisos().isEmpty());
    EXPECT_TRUE(dialogos.avisos().last().startsWith("La posición de la columna pasa del ancho de la página|"));
    EXPECT_EQ(lineas(), 0);
    escribir(ed, "Posicion", "100");
    pulsar(ed, "BotonGrabarCampo");
    ASSERT_EQ(lineas(), 1);
    elegir(ed, "Campo", "N.I.F. de la empresa (Empresas)");
    pulsar(ed, "BotonGrabarCampo");
    ASSERT_EQ(lineas(), 2);

    // Deleting a line asks; No keeps it.
    auto* t = hijo<QTableWidget>(ed, "Tabla1");
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(0, 1)).center());
    dialogos.responder({false});
    pulsar(ed, "BotonBorrarCampo");
    EXPECT_TRUE(dialogos.preguntas().last().startsWith("¿Desea borrar la columna Mi provincia?"));
    EXPECT_EQ(lineas(), 2);
    dialogos.responder({true});
    pulsar(ed, "BotonBorrarCampo");
    EXPECT_EQ(lineas(), 1);
    // The grid has room for several lines.
    EXPECT_GE(t->viewport()->height(), 5 * t->verticalHeader()->defaultSectionSize());
}

TEST_F(EditorSimpleInstalado, UnValorQueElCampoNoAdmiteSeRechazaAlEscribirlo) {
    struct Caso {
        const char* condicion;
        bool vale;
    };
    for (Caso c : {Caso{"COD = 1.5", false}, Caso{"COD = 'uno'", false}, Caso{"COD = 2", true},
                   Caso{"PRO = 'Madrid'", true}, Caso{"COD >= 1 AND COD < 2.25", false}}) {
        SCOPED_TRACE(c.condicion);
        dialogos.limpiar();
        escribir(ed, "SentenciaSQL", c.condicion);
        if (c.vale) {
            EXPECT_TRUE(dialogos.avisos().isEmpty()) << dialogos.avisos().join(";").toStdString();
            EXPECT_EQ(ed->DatosInforme.Filtros.size(), 5);
        } else {
            ASSERT_FALSE(dialogos.avisos().isEmpty());
            EXPECT_TRUE(dialogos.avisos().last().contains("no es válido para el campo COD, que es un número entero"))
                << dialogos.avisos().last().toStdString();
        }
    }
}

// Columns laid out on a landscape page are laid out again when the page
// turns to portrait and some would be left outside it.
TEST_F(EditorSimpleInstalado, LaDisposicionSigueLaOrientacion) {
    elegir(ed, "Orientacion", "Horizontal");
    EXPECT_EQ(ed->DatosInforme.Propiedades.AnchoMaximo, 1045);
    for (const char* campo : {"Nombre fiscal (Empresas)", "Nombre comercial (Empresas)", "Provincia (Empresas)"}) {
        elegir(ed, "Campo", campo);
        pulsar(ed, "BotonGrabarCampo");
    }
    ed->DatosInforme.Campos[2].Posicion = 900; // as the user placed it
    elegir(ed, "Orientacion", "Vertical");
    EXPECT_EQ(ed->DatosInforme.Propiedades.AnchoMaximo, 717);
    EXPECT_EQ(ed->DatosInforme.Campos[0].Posicion, 1);
    EXPECT_EQ(ed->DatosInforme.Campos[1].Posicion, 300);
    EXPECT_EQ(ed->DatosInforme.Campos[2].Posicion, 600);
    EXPECT_EQ(hijo<QTableWidget>(ed, "Tabla1")->item(2, 2)->text(), "600");
}

TEST_F(EditorSimpleInstalado, EscCierraLaVentana) {
    QTest::keyClick(ed, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(ed.isNull() || !ed->isVisible());
}

// Filter lines joined by "O" make one filter that reads back whole on its
// lines; a date is typed in a date box; the run takes them.
TEST_F(EditorSimpleInstalado, LineasDeFiltroConRelacionesYFechas) {
    elegir(ed, "CampoIncluido1", "Provincia (Empresas)");
    elegir(ed, "Comparacion1", "=");
    escribir(ed, "Valor1", "Madrid");
    elegir(ed, "Relacion1", "O");
    elegir(ed, "CampoIncluido2", "Código de la empresa (Empresas)");
    elegir(ed, "Comparacion2", "=");
    escribir(ed, "Valor2", "1");
    elegir(ed, "Relacion2", "Y");
    elegir(ed, "CampoIncluido3", "Código de la empresa (Empresas)");
    elegir(ed, "Comparacion3", "<");
    escribir(ed, "Valor3", "4");
    const QList<RFiltro>& f = ed->DatosInforme.Filtros;
    ASSERT_GE(f.size(), 4);
    EXPECT_EQ(f[0].Texto, "{Provincia (Empresas)} = 'Madrid' OR {Código de la empresa (Empresas)} = 1");
    EXPECT_EQ(f[0].DatosFiltro.size(), 2);
    EXPECT_TRUE(f[1].Borrado);
    EXPECT_EQ(f[2].Texto, "{Código de la empresa (Empresas)} < 4");
    EXPECT_TRUE(f[3].Borrado);
    // Opened again, the lines come back whole with their relations.
    auto* otra = new TVentanaQuery_2015(ed->DatosInforme);
    otra->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(otra));
    EXPECT_EQ(hijo<QComboBox>(otra, "CampoIncluido2")->currentData().toString(), "COD");
    EXPECT_EQ(hijo<QLineEdit>(otra, "Valor1")->text(), "Madrid");
    EXPECT_EQ(hijo<QLineEdit>(otra, "Valor2")->text(), "1");
    EXPECT_EQ(hijo<QComboBox>(otra, "Relacion1")->currentText(), "O");
    EXPECT_EQ(hijo<QComboBox>(otra, "Relacion2")->currentText(), "Y");
    EXPECT_EQ(hijo<QLineEdit>(otra, "Valor3")->text(), "4");
    otra->DatosInforme.Modificado = false;
    otra->close();
    // Companies 1 to 3 of Madrid, or company 1: Alfa and Gamma.
    ed->TipoPdf = 26;
    ed->RutaPdf = temporales.filePath("filtro.pdf");
    escribir(ed, "Posicion", "");
    elegir(ed, "Campo", "Nombre fiscal (Empresas)");
    pulsar(ed, "BotonGrabarCampo");
    pulsar(ed, "BotonPdf");
    const QString texto = TextoPdf(ed->RutaPdf);
    EXPECT_TRUE(texto.contains("Alfa S.L.")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Gamma S.A."));
    EXPECT_FALSE(texto.contains("Beta"));
    EXPECT_FALSE(texto.contains("Delta"));
}

TEST(LineasDeFiltro, UnaFechaSeEscribeComoFecha) {
    RDatosInforme d = DefinicionInstalada("F");
    d.FicheroInforme = 47; // return 115: FECEMI is a date, CAS2 an amount
    QString error;
    ASSERT_TRUE(LineasAFiltros(d, {RLineaFiltro{"FECEMI", ">=", "15/01/2024", 1}, RLineaFiltro{"CAS2", ">", "1.500,5", 0}},
                               &error))
        << error.toStdString();
    EXPECT_EQ(d.Filtros[0].Texto, "{Fecha de emisión (Modelo 115)} >= 20240115");
    EXPECT_EQ(d.Filtros[1].Texto, "{Base Retenciones (Modelo 115)} > 1500.5");
    const QList<RLineaFiltro> l = FiltrosALineas(d);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].Valor, "15/01/2024");
    EXPECT_EQ(l[1].Valor, "1500,5");
    EXPECT_FALSE(LineasAFiltros(d, {RLineaFiltro{"FECEMI", "=", "31/02/2024", 0}}, &error));
    EXPECT_TRUE(error.contains("una fecha")) << error.toStdString();
    EXPECT_EQ(d.Filtros[0].Texto, "{Fecha de emisión (Modelo 115)} >= 20240115"); // left as it was
}

// The advanced editor's column lines: the nine marks have their headings,
// a column takes one group level at most, a column an operation reads is
// not deleted, and the others are numbered again after a delete.
TEST_F(EditorSimpleInstalado, LineasDelEditorAvanzado) {
    RDatosInforme d = DefinicionEmpresasInstalada("AV");
    RCampos doble = Columna(0, "", 14, 0, "Doble");
    doble.TipoDato = 3;
    doble.TxtCampo = "Doble del código";
    doble.TextoOpCampos = "{Código} * 2";
    doble.DetalleIDOperacion << RIDOperacion{"Código", d.Campos[0].ID};
    AnadirColumna(d, doble);
    TVentanaQueryAvanzado av(d);
    av.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&av));
    EXPECT_TRUE(hijo<QPushButton>(&av, "BotonAjustar")->isVisible());
    QWidget* linea1 = av.findChild<QWidget*>("FrameCampo0");
    ASSERT_NE(linea1, nullptr);
    QStringList marcas;
    for (const char* n : {"Grupo1", "Grupo2", "Grupo3", "Grupo4", "Total0", "Total1", "Total2", "Total3", "Total4"})
        marcas << hijo<QCheckBox>(linea1, n)->text();
    EXPECT_EQ(marcas, (QStringList{"G1", "G2", "G3", "G4", "T", "T1", "T2", "T3", "T4"}));
    // One group level per column.
    QWidget* linea2 = av.findChild<QWidget*>("FrameCampo1");
    ASSERT_NE(linea2, nullptr);
    marcar(linea2, "Grupo1");
    marcar(linea2, "Grupo2");
    EXPECT_FALSE(hijo<QCheckBox>(linea2, "Grupo1")->isChecked());
    EXPECT_EQ(av.DatosInforme.Campos[1].Grupo[1], "");
    EXPECT_EQ(av.DatosInforme.Campos[1].Grupo[2], "*");
    // The code is read by the operation: it stays.
    pulsar(linea1, "BotonBorrar");
    ASSERT_FALSE(dialogos.avisos().isEmpty());
    EXPECT_TRUE(dialogos.avisos().last().startsWith("La columna se usa en la operación «Doble del código»"));
    EXPECT_FALSE(av.DatosInforme.Campos[0].Borrado);
    // The name goes, and the columns after it are numbered again.
    dialogos.responder({true});
    pulsar(linea2, "BotonBorrar");
    EXPECT_TRUE(av.DatosInforme.Campos[1].Borrado);
    EXPECT_EQ(av.DatosInforme.Campos[2].NColumna, 2);
    EXPECT_EQ(av.DatosInforme.Campos[4].NColumna, 4);
    av.DatosInforme.Modificado = false;
}

// A calculated column over the shipped returns: two filter lines, the
// field's description as the default title, and a change of data file that
// asks before it empties the column.
TEST_F(EditorSimpleInstalado, ColumnaCalculadaConVariasLineasDeFiltro) {
    RDatosInforme d = DefinicionEmpresasInstalada("CC");
    TVentanaQueryAvanzado av(d);
    av.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&av));
    enDialogo(&av, "BotonCampos2", [&](QDialog* dlg) {
        elegir(dlg, "FicheroDatos", "Modelo 115");
        pulsar(dlg, "BotonCampos1");
        elegirNodo(dlg, "Base Retenciones");
        EXPECT_EQ(hijo<QLineEdit>(dlg, "TituloColumna")->text(), "Base Retenciones");
        elegir(dlg, "Operacion", "Sumar");
        pulsar(dlg, "BotonCampoFiltro1");
        elegirNodo(dlg, "Ejercicio");
        alFinal(dlg, "CampoFiltro", " >= 2024");
        pulsar(dlg, "BotonNuevoFiltro");
        pulsar(dlg, "BotonCampoFiltro1");
        elegirNodo(dlg, "Periodo");
        auto* segunda = dlg->findChild<QWidget*>("FrameFiltro1")->findChild<QLineEdit*>("CampoFiltro");
        segunda->setFocus();
        QTest::keyClick(segunda, Qt::Key_End);
        QTest::keyClicks(segunda, " = 1");
        // Another data file asks; No keeps everything.
        dialogos.responder({false});
        elegir(dlg, "FicheroDatos", "Estado de los modelos", false);
        EXPECT_TRUE(dialogos.preguntas().last().startsWith("Ya existen datos definidos para el campo calculado"));
        EXPECT_EQ(hijo<QComboBox>(dlg, "FicheroDatos")->currentText(), "Modelo 115");
        EXPECT_EQ(hijo<QLineEdit>(dlg, "DescripcionCampo")->text(), "Base Retenciones (Modelo 115)");
        pulsar(dlg, "BotonGrabar");
    });
    ASSERT_EQ(av.DatosInforme.Campos.size(), 5);
    const RCampos& c = av.DatosInforme.Campos[4];
    EXPECT_EQ(c.Titulo, "Base Retenciones");
    ASSERT_EQ(c.Filtros.size(), 2);
    EXPECT_EQ(c.Filtros[0].Texto, "{Ejercicio (Modelo 115)} >= 2024");
    EXPECT_EQ(c.Filtros[1].Texto, "{Periodo (Modelo 115)} = 1");
    ASSERT_EQ(c.Filtros[1].DatosFiltro.size(), 1);
    EXPECT_EQ(c.Filtros[1].DatosFiltro[0].Campo, "PER");
    // Yes empties the column's field, keeping the lines.
    RCampos editada = c;
    editada.Tag = 4;
    TVentanaQueryAvanzadoCCalculado dlg(av, &editada);
    dlg.show();
    dialogos.responder({true});
    elegir(&dlg, "FicheroDatos", "Estado de los modelos");
    EXPECT_TRUE(hijo<QLineEdit>(&dlg, "DescripcionCampo")->text().isEmpty());
    EXPECT_EQ(dlg.findChildren<QLineEdit*>("CampoFiltro").size(), 2);
    dlg.Modificado = false;
    av.DatosInforme.Modificado = false;
}

TEST(Operaciones, LosParentesisSeLimitanEnElEditor) {
    const QString cien = QString(100, '(') + "{A}" + QString(100, ')');
    struct Caso {
        QString texto;
        bool vale;
    };
    for (const Caso& c : {Caso{cien, false}, Caso{"(({A} + 1) * ({B (Empresas)} - 2))", true},
                          Caso{"({A} + 1", false}, Caso{"{A} + 1)", false}, Caso{"'(' + {A}", true},
                          Caso{QString(32, '(') + "1" + QString(32, ')'), true}}) {
        SCOPED_TRACE(c.texto.toStdString());
        QString error;
        EXPECT_EQ(ComprobarParentesisOperacion(c.texto, &error), c.vale) << error.toStdString();
    }
}

} // namespace
