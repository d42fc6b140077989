// The report list and the simple editor driven as a user does: typing,
// combo popups clicked with the mouse, Tab to leave a field, buttons.
#include "reportgen/VentanaInformes.h"
#include "reportgen/EjecucionInforme.h"
#include "reportgen/tests/EntornoInformes.h"
#include "reportgen/tests/ManejoVentanas.h"
#include "platform/Dialogos.h"
#include "platform/testsupport/Pdf.h"
#include "common/tests/LectorXlsx.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace pruebas;

namespace {

QStringList codigos(QWidget* lista) {
    QStringList r;
    auto* t = hijo<QTableWidget>(lista, "Tabla1");
    for (int i = 0; i < t->rowCount(); ++i)
        r << t->item(i, 0)->text();
    return r;
}

class VentanaInformes : public EntornoVentanasInformes {};

// A report that cannot run lists its faults on a panel over the editor's
// fields: the editor keeps its size, and "Aceptar" is within it.
TEST_F(VentanaInformes, LasIncidenciasSeVenSobreElEditorSinAgrandarlo) {
    auto* lista = new TVentanaInformes_2015(TListaInformes("QBXIMP", CatalogoPruebas()));
    lista->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lista));
    escribir(lista, "Codigo", "inc1");
    escribir(lista, "Nombre", "Sin fichero");
    pulsar(lista, "BotonGrabar");
    pulsar(lista, "BotonListado");
    TVentanaQuery_2015* ed = lista->Editor();
    ASSERT_NE(ed, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ed));
    const QSize antes = ed->size();
    pulsar(ed, "BotonPantalla");
    QApplication::processEvents();
    auto* panel = hijo<QWidget>(ed, "PanelIncidencias");
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(ed->size(), antes);
    EXPECT_TRUE(ed->rect().contains(panel->geometry()))
        << panel->geometry().y() << " " << ed->height();
    EXPECT_TRUE(hijo<QTextEdit>(ed, "MensajeIncidencias")
                    ->toPlainText()
                    .contains("No se ha indicado el fichero"));
    auto* ok = hijo<QPushButton>(panel, "BotonOK");
    EXPECT_TRUE(ed->rect().contains(QRect(ok->mapTo(ed, QPoint(0, 0)), ok->size())));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    ed->close();
    lista->close();
}

TEST_F(VentanaInformes, DefineEjecutaGuardaCopiaExportaYBorra) {
    auto* lista = new TVentanaInformes_2015(TListaInformes("QBXIMP", CatalogoPruebas()));
    QString rutaXml = temporales.filePath("def.xml");
    lista->ElegirFichero = [&](QWidget*, bool, const QString&) { return rutaXml; };
    lista->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lista));
    escribir(lista, "Codigo", "inf1");
    escribir(lista, "Nombre", "Empresas con modelos");
    pulsar(lista, "BotonGrabar");
    EXPECT_EQ(codigos(lista), QStringList{"INF1"});
    ASSERT_TRUE(hijo<QPushButton>(lista, "BotonListado")->isVisible());
    pulsar(lista, "BotonListado");
    TVentanaQuery_2015* ed = lista->Editor();
    ASSERT_NE(ed, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ed));
    // The editor opens in the middle of the screen (or at its corner, when
    // it is the larger).
    {
        const QRect area = ed->screen()->availableGeometry();
        const QRect sitio = ed->frameGeometry();
        if (sitio.width() < area.width())
            EXPECT_LE(std::abs(sitio.center().x() - area.center().x()), 2) << sitio.x();
        else
            EXPECT_EQ(sitio.left(), area.left());
        if (sitio.height() < area.height())
            EXPECT_LE(std::abs(sitio.center().y() - area.center().y()), 2) << sitio.y();
        else
            EXPECT_EQ(sitio.top(), area.top());
    }
    ed->move(0, 0);

    elegir(ed, "Fichero", "Empresas");
    EXPECT_EQ(hijo<QLineEdit>(ed, "Titulo")->text(), "Listado de Empresas");
    // Province as level 1 (sorted), name as level 2, the sum of the
    // returns of the company with totals, their count.
    elegir(ed, "Campo", "Comple (Empresas)");
    escribir(ed, "Descripcion", "Provincia");
    marcar(ed, "Ordenado");
    marcar(ed, "Grupo1");
    pulsar(ed, "BotonGrabarCampo");
    elegir(ed, "Campo", "Nom (Empresas)");
    escribir(ed, "Descripcion", "Nombre");
    marcar(ed, "Ordenado");
    marcar(ed, "Grupo2");
    pulsar(ed, "BotonGrabarCampo");
    elegir(ed, "Campo", "Imp (Modelos)");
    elegir(ed, "Calculo", "Suma");
    escribir(ed, "Descripcion", "Importe");
    marcar(ed, "Total0");
    marcar(ed, "Total1");
    pulsar(ed, "BotonGrabarCampo");
    elegir(ed, "Campo", "Per (Modelos)");
    elegir(ed, "Calculo", "Cuenta");
    escribir(ed, "Descripcion", "Modelos");
    pulsar(ed, "BotonGrabarCampo");
    EXPECT_EQ(hijo<QTableWidget>(ed, "Tabla1")->rowCount(), 4);
    // A hostile condition is refused and changes nothing; a sound one is taken.
    escribir(ed, "SentenciaSQL", "NOM = 'x'; DROP TABLE \"001001\"");
    ASSERT_FALSE(dialogos.avisos().isEmpty());
    EXPECT_TRUE(dialogos.avisos().last().startsWith("La condición no es válida"));
    EXPECT_EQ(ed->DatosInforme.Filtros.size(), 4);
    escribir(ed, "SentenciaSQL", "nom <> 'Delta'");
    EXPECT_EQ(ed->DatosInforme.Filtros.size(), 5);
    // A filter line: only the companies from 1 on.
    elegir(ed, "CampoIncluido1", "Emp (Empresas)");
    elegir(ed, "Comparacion1", ">=");
    escribir(ed, "Valor1", "1");

    ed->TipoPdf = 26;
    ed->RutaPdf = temporales.filePath("lista.pdf");
    pulsar(ed, "BotonPdf");
    const QString texto = TextoPdf(ed->RutaPdf);
    EXPECT_TRUE(texto.contains("Listado de Empresas"));
    EXPECT_TRUE(texto.contains("Beta O'Neill"));
    EXPECT_FALSE(texto.contains("Delta"));
    EXPECT_TRUE(texto.contains("160,50")) << texto.toStdString();
    EXPECT_LT(texto.indexOf("Madrid"), texto.indexOf("Sevilla"));
    pulsar(ed, "BotonGuardar");
    EXPECT_EQ(dialogos.avisos().last(), "Informe Guardado Correctamente");
    ed->close();
    QApplication::processEvents();

    // Copy, export, import onto the copy, delete the first.
    lista->activateWindow();
    escribir(lista, "CodigoCopia", "INF2");
    pulsar(lista, "BotonCopiar");
    EXPECT_EQ(codigos(lista), (QStringList{"INF1", "INF2"}));
    pulsar(lista, "BotonExportar");
    EXPECT_EQ(dialogos.avisos().last(), "Informe Exportado");
    escribir(lista, "Codigo", "INF2");
    dialogos.responder({true});
    pulsar(lista, "BotonImportar");
    EXPECT_TRUE(dialogos.preguntas().last().startsWith("Existe una definición para el informe seleccionado"));
    EXPECT_EQ(dialogos.avisos().last(), "Informe Importado");
    escribir(lista, "Codigo", "INF1");
    dialogos.responder({true});
    pulsar(lista, "BotonBorrar");
    EXPECT_EQ(codigos(lista), QStringList{"INF2"});
    for (const char* t : {"QBX021", "QBX022", "QBX023", "QBX024", "QBX025"}) {
        QSqlQuery q(entorno.db());
        q.exec(QString("SELECT COUNT(*) FROM \"%1\" WHERE \"COD\" = 'INF1'").arg(t));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 0) << t;
    }
    // The imported copy runs with the same result.
    TListaInformes l("QBXIMP", CatalogoPruebas());
    RDatosInforme copia = l.Cargar("INF2");
    const QString pdf2 = temporales.filePath("copia.pdf");
    ASSERT_TRUE(EjecutarInforme(copia, 26, pdf2));
    EXPECT_EQ(TextoPdf(pdf2).remove(QRegularExpression("\\d\\d/\\d\\d/\\d{4}")),
              QString(texto).remove(QRegularExpression("\\d\\d/\\d\\d/\\d{4}")));
    lista->close();
}

// A field that links to another file offers that file's fields; the column
// shows the linked value, and the list goes to a spreadsheet as well.
TEST_F(VentanaInformes, CampoRelacionadoYHojaDeCalculo) {
    entorno.app().GuardarOffice = true;
    entorno.app().RutaOffice = temporales.filePath("HOJAS");
    ASSERT_TRUE(QDir().mkpath(entorno.app().RutaOffice));
    RDatosInforme d = DefinicionVacia("REL");
    d.NombreInforme = "Modelos por empresa";
    CargarFicherosInforme(d);
    auto* ed = new TVentanaQuery_2015(d);
    ed->move(0, 0);
    ed->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ed));
    elegir(ed, "Fichero", "Modelos");
    auto* rel = hijo<QComboBox>(ed, "CampoRelacionado");
    elegir(ed, "Campo", "Per (Modelos)");
    EXPECT_FALSE(rel->isVisible());
    pulsar(ed, "BotonGrabarCampo");
    elegir(ed, "Campo", "Emp (Modelos)");
    ASSERT_TRUE(rel->isVisible());
    EXPECT_EQ(rel->findText("Emp (Modelos)"), -1);
    elegir(ed, "CampoRelacionado", "Nom (Empresas)");
    EXPECT_EQ(hijo<QLineEdit>(ed, "Descripcion")->text(), "Nom");
    pulsar(ed, "BotonGrabarCampo");
    EXPECT_FALSE(rel->isVisible());
    elegir(ed, "Campo", "Imp (Modelos)");
    marcar(ed, "Total0");
    pulsar(ed, "BotonGrabarCampo");
    const RCampos& c = ed->DatosInforme.Campos[1];
    EXPECT_EQ(c.Fichero, 1);
    EXPECT_EQ(c.Campo, "NOM");
    EXPECT_EQ(c.CadenaFicheros, "|005EMP|");
    EXPECT_EQ(c.TipoDato, 1);
    // Reading the line back shows the linking field and its related field.
    QTableWidget* t = hijo<QTableWidget>(ed, "Tabla1");
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(1, 0)).center());
    EXPECT_EQ(hijo<QComboBox>(ed, "Campo")->currentText(), "Emp (Modelos)");
    EXPECT_TRUE(rel->isVisible());
    EXPECT_EQ(rel->currentText(), "Nom (Empresas)");

    pulsar(ed, "BotonExcel");
    const QString hoja = QDir(entorno.app().RutaOffice).filePath("Listado de Modelos.xlsx");
    EXPECT_EQ(dialogos.avisos(), QStringList{"El fichero excel se ha guardado correctamente|" + hoja});
    ASSERT_TRUE(QFile::exists(hoja));
    const auto celdas = LeerHojaXlsx(hoja);
    QStringList textos;
    QString formula;
    for (auto it = celdas.begin(); it != celdas.end(); ++it) {
        textos << it.value().valor;
        if (it.value().clase == "f")
            formula = it.value().formula + "=" + it.value().valor;
    }
    for (const char* v : {"Listado de Modelos", "Nom", "Alfa S.L.", "Beta O'Neill", "Delta", "1T", "4T"})
        EXPECT_TRUE(textos.contains(v)) << v;
    EXPECT_EQ(textos.count("Alfa S.L."), 2);
    EXPECT_TRUE(formula.startsWith("SUM(")) << formula.toStdString();
    EXPECT_TRUE(formula.endsWith("=167.5")) << formula.toStdString();
    dialogos.responder({true});
    ed->close();
}

TEST_F(VentanaInformes, ImportarUnFicheroAjenoDejaLaDefinicion) {
    TListaInformes l("QBXIMP", CatalogoPruebas());
    RDatosInforme d = DefinicionEmpresas("BUENO");
    ASSERT_TRUE(GuardarInforme(d, false));
    QFile f(temporales.filePath("malo.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\"?><!DOCTYPE Informe [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
            "<Informe><Configuracion><Aplicacion>QBXIMP</Aplicacion><Titulo>&x;</Titulo></Configuracion></Informe>");
    f.close();
    auto* lista = new TVentanaInformes_2015(l);
    lista->ElegirFichero = [&](QWidget*, bool, const QString&) { return f.fileName(); };
    lista->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lista));
    escribir(lista, "Codigo", "BUENO");
    dialogos.responder({true});
    pulsar(lista, "BotonImportar");
    EXPECT_TRUE(dialogos.avisos().last().contains("entidades")) << dialogos.avisos().last().toStdString();
    const RDatosInforme despues = l.Cargar("BUENO");
    EXPECT_EQ(despues.Campos.size(), 6);
    EXPECT_EQ(despues.Propiedades.Titulo, "Empresas y modelos");
    lista->close();
}

TEST_F(VentanaInformes, AjustarPosicionesLlevaLaPosicionYElTituloALaColumna) {
    RDatosInforme d = DefinicionEmpresas("POS");
    auto* ed = new TVentanaQuery_2015(d);
    ed->move(0, 0);
    ed->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ed));
    bool visto = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        visto = true;
        // The detail line's first column (the code) moves to 300.
        auto* pos = hijo<QSpinBox>(dlg, "Posicion1");
        pos->setFocus();
        pos->selectAll();
        QTest::keyClicks(pos, "300");
        QTest::keyClick(pos, Qt::Key_Tab);
        QTest::mouseClick(hijo<QPushButton>(dlg, "BotonAceptar"), Qt::LeftButton);
    });
    pulsar(ed, "BotonAjustar");
    EXPECT_TRUE(visto);
    int cambiadas = 0;
    for (const RCampos& c : ed->DatosInforme.Campos)
        cambiadas += c.Posicion == 300;
    EXPECT_EQ(cambiadas, 1);
    EXPECT_TRUE(ed->DatosInforme.Modificado);
    dialogos.responder({false});
    ed->close();
}

} // namespace

// "Exportar informe" proposes the definition's name in the installation's
// root folder of the local disk (not the program's working folder); a name
// chosen without extension gets ".XML".
TEST_F(VentanaInformes, LaExportacionProponeLaCarpetaDeLaInstalacion) {
    TAplicacion* a = ObtenerAplicacion();
    ASSERT_NE(a, nullptr);
    a->DiscoLocal = temporales.path();
    a->RutaRaiz = "/QBX";
    ASSERT_TRUE(QDir().mkpath(temporales.filePath("QBX")));
    auto* lista = new TVentanaInformes_2015(TListaInformes("QBXIMP", CatalogoPruebas()));
    QString propuesta;
    const QString elegida = temporales.filePath("QBX/copia");
    lista->ElegirFichero = [&](QWidget*, bool guardar, const QString& p) {
        if (guardar)
            propuesta = p;
        return elegida;
    };
    lista->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lista));
    escribir(lista, "Codigo", "exp1");
    escribir(lista, "Nombre", "Ventas 2016");
    pulsar(lista, "BotonGrabar");
    pulsar(lista, "BotonExportar");
    EXPECT_EQ(propuesta, temporales.filePath("QBX/Ventas 2016.XML"));
    EXPECT_TRUE(QFile::exists(elegida + ".XML"));
    EXPECT_TRUE(dialogos.avisos().contains("Informe Exportado")) << dialogos.avisos().join(" / ").toStdString();
    lista->close();
}
