// Over the installation as it ships: what the user typed in an editor is
// never lost on saving, and a definition may name only the files the
// program offers for reports, whether it comes from an exchange file, an
// older definitions file, the store or a run.
#include "reportgen/AlmacenInformes.h"
#include "reportgen/EjecucionInforme.h"
#include "reportgen/GeneradorAnterior.h"
#include "reportgen/InformesAnteriores.h"
#include "reportgen/IntercambioInforme.h"
#include "reportgen/ListaInformes.h"
#include "reportgen/VentanaInformes.h"
#include "reportgen/VentanaQueryAvanzado.h"
#include "reportgen/tests/CatalogoInstalado.h"
#include "reportgen/tests/ManejoVentanas.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace pruebas;

namespace {

class GuardadoInstalado : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(AbrirEntornoInstalado(entorno, temporales.path()), QString()); }
    void TearDown() override {
        BorrarTemporalesInforme();
        entorno.Cerrar();
    }
    TVentanaQuery_2015* abrirEditor(const QString& cod) {
        auto* ed = new TVentanaQuery_2015(lista.Cargar(cod));
        ed->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(ed));
        return ed;
    }
    static void elegirFila(TVentanaQuery_2015* ed, int fila) {
        auto* t = hijo<QTableWidget>(ed, "Tabla1");
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(fila, 1)).center());
    }
    TEntorno entorno{11};
    QTemporaryDir temporales;
    platform::DialogosGuion dialogos;
    TListaInformes lista{"QBXIMP", CatalogoInstalado()};
};

// Answering "Sí" on closing a definition the save refuses keeps the window
// and every edit, with the reason shown.
TEST_F(GuardadoInstalado, CerrarConUnErrorNoPierdeLoEscrito) {
    RDatosInforme d = DefinicionEmpresasInstalada("ERR");
    ASSERT_TRUE(GuardarInforme(d, false));
    auto* ed = abrirEditor("ERR");
    elegirFila(ed, 3);
    escribir(ed, "Descripcion", "Provincia fiscal");
    marcar(ed, "Grupo1");
    marcar(ed, "Grupo2");
    pulsar(ed, "BotonGrabarCampo");
    ASSERT_TRUE(ed->DatosInforme.Modificado);
    dialogos.responder({true});
    EXPECT_FALSE(ed->close());
    QApplication::processEvents();
    ASSERT_TRUE(ed->isVisible());
    EXPECT_EQ(dialogos.preguntas().last(), "Se ha modificado la definición del Informe|¿Desea grabar la nueva definición?");
    ASSERT_FALSE(dialogos.avisos().isEmpty());
    EXPECT_TRUE(dialogos.avisos().last().startsWith("No se ha grabado la definición del informe|"));
    EXPECT_TRUE(dialogos.avisos().last().contains("dos agrupaciones")) << dialogos.avisos().last().toStdString();
    EXPECT_EQ(ed->DatosInforme.Campos[3].Titulo, "Provincia fiscal");
    // The user mends the line and closes again: now it is stored.
    elegirFila(ed, 3);
    marcar(ed, "Grupo2");
    pulsar(ed, "BotonGrabarCampo");
    dialogos.responder({true});
    EXPECT_TRUE(ed->close());
    QApplication::processEvents();
    const RDatosInforme guardado = lista.Cargar("ERR");
    ASSERT_EQ(guardado.Campos.size(), 4);
    EXPECT_EQ(guardado.Campos[3].Titulo, "Provincia fiscal");
    EXPECT_EQ(guardado.Campos[3].Grupo[1], "*");
}

// Two editors on one definition: the second save is told of the first and
// the user chooses to read it again or to write over it.
TEST_F(GuardadoInstalado, DosEditoresNoSePisanSinAvisar) {
    RDatosInforme d = DefinicionEmpresasInstalada("DOS");
    ASSERT_TRUE(GuardarInforme(d, false));
    auto* a = abrirEditor("DOS");
    auto* b = abrirEditor("DOS");
    for (int k = 0; k < 2; ++k) {
        elegirFila(a, 2);
        dialogos.responder({true});
        pulsar(a, "BotonBorrarCampo");
    }
    pulsar(a, "BotonGuardar");
    EXPECT_EQ(dialogos.avisos().last(), "Informe Guardado Correctamente");
    ASSERT_EQ(lista.Cargar("DOS").Campos.size(), 2);

    escribir(b, "Titulo", "Titulo de B");
    dialogos.limpiar();
    dialogos.responder({false, true}); // do not overwrite; read again
    pulsar(b, "BotonGuardar");
    ASSERT_EQ(dialogos.preguntas().size(), 2);
    EXPECT_TRUE(dialogos.preguntas().first().startsWith(kAvisoInformeCambiado));
    const RDatosInforme guardado = lista.Cargar("DOS");
    EXPECT_EQ(guardado.Campos.size(), 2) << "the deletions of the first editor are kept";
    EXPECT_EQ(guardado.Propiedades.Titulo, "Empresas");
    EXPECT_EQ(hijo<QTableWidget>(b, "Tabla1")->rowCount(), 2);
    EXPECT_EQ(hijo<QLineEdit>(b, "Titulo")->text(), "Empresas");

    // B edits the definition read again and saves with no question.
    escribir(b, "Titulo", "Titulo de B");
    dialogos.limpiar();
    pulsar(b, "BotonGuardar");
    EXPECT_TRUE(dialogos.preguntas().isEmpty());
    EXPECT_EQ(lista.Cargar("DOS").Propiedades.Titulo, "Titulo de B");
    EXPECT_EQ(lista.Cargar("DOS").Campos.size(), 2);

    // A, now behind, chooses to write over B's save.
    escribir(a, "Titulo", "Titulo de A");
    dialogos.limpiar();
    dialogos.responder({true});
    pulsar(a, "BotonGuardar");
    EXPECT_TRUE(dialogos.preguntas().first().startsWith(kAvisoInformeCambiado));
    EXPECT_EQ(lista.Cargar("DOS").Propiedades.Titulo, "Titulo de A");
    a->DatosInforme.Modificado = b->DatosInforme.Modificado = false;
    a->close();
    b->close();
}

// The same through the advanced editor's own save button.
TEST_F(GuardadoInstalado, ElEditorAvanzadoTambienAvisa) {
    RDatosInforme d = DefinicionEmpresasInstalada("AVZ");
    ASSERT_TRUE(GuardarInforme(d, false));
    TVentanaQueryAvanzado a(lista.Cargar("AVZ"));
    RDatosInforme otra = lista.Cargar("AVZ");
    otra.Campos[0].Borrado = true;
    ASSERT_TRUE(GuardarInforme(otra, false));
    a.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&a));
    escribir(&a, "TituloInforme", "Otro titulo");
    dialogos.responder({false, false}); // neither: the window keeps its edits
    pulsar(&a, "Boton1");
    EXPECT_TRUE(dialogos.preguntas().first().startsWith(kAvisoInformeCambiado));
    EXPECT_EQ(a.DatosInforme.Propiedades.Titulo, "Otro titulo");
    EXPECT_EQ(lista.Cargar("AVZ").Campos.size(), 3);
    EXPECT_EQ(lista.Cargar("AVZ").Propiedades.Titulo, "Empresas");
    a.DatosInforme.Modificado = false;
}

// An exchange file whose master is the common set's users (45002), or whose
// filter joins files 7 and 45021, is refused and nothing is stored.
TEST_F(GuardadoInstalado, IntercambioConFicherosNoOfrecidosSeRechaza) {
    RDatosInforme d = DefinicionEmpresasInstalada("BUENO");
    ASSERT_TRUE(GuardarInforme(d, false));
    QString xml;
    {
        RDatosInforme x = lista.Cargar("BUENO");
        xml = QString::fromUtf8(ExportarInformeXml(x, "QBXIMP", 2));
    }
    ASSERT_TRUE(xml.contains("<Fichero>1</Fichero>"));
    struct Caso {
        const char* nombre;
        QString xml;
    };
    QString usuarios = xml;
    usuarios.replace(usuarios.indexOf("<Fichero>1</Fichero>"), 20, "<Fichero>45002</Fichero>");
    QString columna = xml;
    columna.replace("<Campo>NIF</Campo>", "<Campo>PAS</Campo>");
    columna.replace(QRegularExpression("<Fichero>1</Fichero>(\\s*<Campo>PAS)"), "<Fichero>45002</Fichero>\\1");
    QString cadena = xml;
    cadena.replace(QRegularExpression("<Cadena_Ficheros\\s*/>|<Cadena_Ficheros></Cadena_Ficheros>"),
                   "<Cadena_Ficheros>|007EMP||45021COD|</Cadena_Ficheros>");
    for (const Caso& c : {Caso{"maestro 45002", usuarios}, Caso{"columna de 45002", columna},
                          Caso{"cadena 7 y 45021", cadena}}) {
        SCOPED_TRACE(c.nombre);
        ASSERT_NE(c.xml, xml);
        QFile f(temporales.filePath("ajeno.xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.xml.toUtf8());
        f.close();
        QString error;
        EXPECT_FALSE(lista.Importar("BUENO", f.fileName(), &error));
        EXPECT_TRUE(error.contains("no ofrece") || error.contains("no puede ser")) << error.toStdString();
        const RDatosInforme guardado = lista.Cargar("BUENO");
        EXPECT_EQ(guardado.FicheroInforme, 1);
        ASSERT_EQ(guardado.Campos.size(), 4);
        for (const RCampos& k : guardado.Campos)
            EXPECT_EQ(k.Fichero, 1);
    }
}

// A definition stored before (or written by other means) that names a file
// not offered cannot be opened, saved or run.
TEST_F(GuardadoInstalado, UnaDefinicionConFicherosNoOfrecidosNoSeAbreNiSeEjecuta) {
    RDatosInforme d = DefinicionEmpresasInstalada("MALO");
    d.Campos[2].Fichero = 45002;
    d.Campos[2].Campo = "PAS";
    QString error;
    EXPECT_FALSE(GuardarInforme(d, false, &error));
    EXPECT_TRUE(error.contains("45002")) << error.toStdString();
    EXPECT_FALSE(lista.Existe("MALO"));
    // Rows written behind the store's back.
    ASSERT_TRUE(lista.Grabar("MALO", "Usuarios", &error));
    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicInformes, {"QBXIMP", "MALO"}, {"FIC"}, {45002}));
    RDatosInforme cargado = lista.Cargar("MALO");
    EXPECT_TRUE(ValidarInforme(cargado) & kValidarError);
    dialogos.limpiar();
    EXPECT_FALSE(EjecutarInforme(cargado, 3, temporales.filePath("u.pdf")));
    ASSERT_FALSE(dialogos.avisos().isEmpty());
    EXPECT_TRUE(dialogos.avisos().last().startsWith("No se puede ejecutar el informe|")) << dialogos.avisos().last().toStdString();
    EXPECT_FALSE(QFile::exists(temporales.filePath("u.pdf")));
    EXPECT_FALSE(CargarDatosInforme(cargado, &error));

    auto* ventana = new TVentanaInformes_2015(lista);
    ventana->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana));
    escribir(ventana, "Codigo", "MALO");
    escribir(ventana, "Nombre", "Usuarios");
    pulsar(ventana, "BotonListado");
    EXPECT_EQ(ventana->Editor(), nullptr);
    EXPECT_TRUE(dialogos.avisos().last().startsWith("No se puede abrir el informe|"));
    ventana->close();
}

// The file numbers a report may read over the shipped catalogue: the
// visible non-detail files and their related files; never the common set.
TEST(FicherosPermitidos, SoloLosDelProgramaYSusRelacionados) {
    const QSet<int> p = FicherosPermitidosInforme(CatalogoInstalado());
    for (int n : {1, 200, 412, 47, 144})
        EXPECT_TRUE(p.contains(n)) << n;
    for (int n : {7, 8, 45002, 45021, 45022, 0})
        EXPECT_FALSE(p.contains(n)) << n;
    EXPECT_EQ(FicherosDeCadena("|007EMP||45021COD|"), (QList<int>{7, 45021}));
    EXPECT_EQ(FicherosDeCadena("|025|"), QList<int>{25});
}

} // namespace
