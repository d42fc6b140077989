// The older definitions window and its generator driven as a user does.
#include "reportgen/VentanaInformesAnteriores.h"
#include "app/Aplicacion.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "platform/testsupport/Pdf.h"
#include "reportgen/AlmacenInformes.h"
#include "reportgen/CartaRtf.h"
#include "reportgen/EjecucionInforme.h"
#include "reportgen/VentanaCartas.h"
#include "reportgen/tests/EntornoInformes.h"
#include "reportgen/tests/ManejoVentanas.h"

#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>

#include <QAbstractItemView>
#include <QDir>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

using namespace pruebas;

namespace {

class VentanaInformesAnteriores : public EntornoVentanasInformes {};

TEST_F(VentanaInformesAnteriores, CreaDefineListaYGuardaElFichero) {
    const QString ruta = temporales.filePath("QBXIMP/DATOS/QBXIMPIF.QBX");
    QDir().mkpath(QFileInfo(ruta).path());
    const QString ajena = QString("QBXNOMÿOTROÿDe nóminas");
    const QString danada = QString(kLongitudMaximaLineaAnterior + 10, 'z');
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(platform::toCp1252(ajena + "\r\n" + danada + "\r\n"));
    }
    auto* w = new TVentanaInformesAnteriores("QBXIMP", CatalogoPruebas(), ruta);
    ASSERT_EQ(dialogos.llamadas().size(), 1);
    EXPECT_EQ(dialogos.llamadas()[0].tipo, "informacion");
    EXPECT_TRUE(dialogos.llamadas()[0].linea1.contains("Línea 2"));
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    auto* tabla = hijo<QTableWidget>(w, "Tabla1");
    EXPECT_EQ(tabla->rowCount(), 0);
    escribir(w, "Codigo", "a1");
    escribir(w, "Nombre", "Empresas de Sevilla");
    pulsar(w, "BotonGrabar");
    ASSERT_EQ(tabla->rowCount(), 1);
    EXPECT_EQ(tabla->item(0, 0)->text(), "A1");
    escribir(w, "Codigo", "A1");
    ASSERT_TRUE(hijo<QPushButton>(w, "BotonListado")->isVisible());
    EXPECT_EQ(hijo<QLineEdit>(w, "Nombre")->text(), "Empresas de Sevilla");

    QString texto;
    w->AlAbrirGenerador = [&](TVentanaQueryAnterior* g) {
        g->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(g));
        elegir(g, "Fichero", "Empresas");
        EXPECT_EQ(hijo<QLineEdit>(g, "Titulo")->text(), "Listado de Empresas");
        elegir(g, "Campo1", "NOM  Nom");
        EXPECT_EQ(hijo<QLineEdit>(g, "Descripcion1")->text(), "Nom");
        escribir(g, "Descripcion1", "Nombre");
        marcar(g, "Ordenado1");
        elegir(g, "Campo2", "COMPLE  Comple");
        elegir(g, "CampoIncluido1", "COMPLE  Comple");
        elegir(g, "Comparacion1", "=");
        escribir(g, "Valor1", "Sevilla");
        g->TipoPdf = 26;
        g->RutaPdf = temporales.filePath("viejo.pdf");
        pulsar(g, "Boton6");
        texto = TextoPdf(g->RutaPdf);
        dialogos.responder({true});
        g->close();
    };
    pulsar(w, "BotonListado");
    EXPECT_TRUE(texto.contains("Listado de Empresas")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Beta O'Neill"));
    EXPECT_FALSE(texto.contains("Gamma"));
    EXPECT_LT(texto.indexOf("Alfa"), texto.indexOf("Beta"));
    EXPECT_TRUE(dialogos.preguntas().last().startsWith("Se ha modificado la definición del Informe"));
    w->close();
    QApplication::processEvents();

    RFicheroInformesAnteriores f;
    ASSERT_TRUE(CargarFicheroInformes(ruta, &f));
    ASSERT_EQ(f.Informes.size(), 2);
    const RInformeAnterior& a = f.Informes[f.Buscar("QBXIMP", "A1")];
    EXPECT_EQ(a.FIC, 1);
    EXPECT_EQ(a.CAM[0], "NOM");
    EXPECT_EQ(a.DES[0], "Nombre");
    EXPECT_EQ(a.CAM[1], "COMPLE");
    EXPECT_EQ(a.ORD, "*");
    EXPECT_EQ(a.CAMINC[0], "COMPLE");
    EXPECT_EQ(a.VAL[0], "Sevilla");
    EXPECT_EQ(f.Informes[0].APL, "QBXIMP");
    EXPECT_EQ(f.Informes[1].NOM, "De nóminas");
    EXPECT_EQ(f.LineasDanadas, QStringList{danada});
}

// The definitions on disk, by code.
QStringList CodigosEnDisco(const QString& ruta) {
    RFicheroInformesAnteriores f;
    EXPECT_TRUE(CargarFicheroInformes(ruta, &f));
    QStringList r;
    for (const RInformeAnterior& a : f.Informes)
        r << a.COD + "=" + a.NOM;
    return r;
}

// Two programs with the window open on one file: each definition reaches
// the disk when it is saved (a program killed then loses nothing), over the
// file as it stands, so neither save nor close drops the other's; a save
// while another workstation holds the file's lock waits for it and keeps
// what that one wrote.
TEST_F(VentanaInformesAnteriores, DosProgramasGrabanSusDefinicionesSinPisarse) {
    const QString ruta = temporales.filePath("QBXIMP/DATOS/QBXIMPIF.QBX");
    QDir().mkpath(QFileInfo(ruta).path());
    auto* uno = new TVentanaInformesAnteriores("QBXIMP", CatalogoPruebas(), ruta);
    auto* dos = new TVentanaInformesAnteriores("QBXIMP", CatalogoPruebas(), ruta);
    for (QWidget* w : {static_cast<QWidget*>(uno), static_cast<QWidget*>(dos)}) {
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    escribir(uno, "Codigo", "A1");
    escribir(uno, "Nombre", "Del primero");
    pulsar(uno, "BotonGrabar");
    EXPECT_EQ(CodigosEnDisco(ruta), QStringList{"A1=Del primero"});
    escribir(dos, "Codigo", "B2");
    escribir(dos, "Nombre", "Del segundo");
    pulsar(dos, "BotonGrabar");
    EXPECT_EQ(CodigosEnDisco(ruta), (QStringList{"A1=Del primero", "B2=Del segundo"}));
    EXPECT_EQ(hijo<QTableWidget>(dos, "Tabla1")->rowCount(), 2);

    // Another workstation holds the lock while it writes C3.
    std::promise<void> bloqueado;
    std::thread otro([&] {
        RFicheroInformesAnteriores f;
        EXPECT_TRUE(ActualizarFicheroInformes(
            ruta,
            [&](RFicheroInformesAnteriores& actual) {
                bloqueado.set_value();
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                RInformeAnterior c;
                c.APL = "QBXIMP";
                c.COD = "C3";
                c.NOM = "De otro puesto";
                actual.Poner(c);
            },
            &f));
    });
    bloqueado.get_future().wait();
    escribir(uno, "Codigo", "D4");
    escribir(uno, "Nombre", "Tras esperar");
    pulsar(uno, "BotonGrabar");
    otro.join();
    EXPECT_TRUE(dialogos.avisos().isEmpty()) << dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(CodigosEnDisco(ruta), (QStringList{"A1=Del primero", "B2=Del segundo",
                                                 "C3=De otro puesto", "D4=Tras esperar"}));

    // Deleting takes out that definition alone; closing writes nothing.
    escribir(dos, "Codigo", "A1");
    dialogos.responder({true});
    pulsar(dos, "BotonBorrar");
    uno->close();
    dos->close();
    QApplication::processEvents();
    EXPECT_EQ(CodigosEnDisco(ruta),
              (QStringList{"B2=Del segundo", "C3=De otro puesto", "D4=Tras esperar"}));
    EXPECT_FALSE(QFile::exists(ruta + ".LCK"));
}

// The generator is open on a definition that another workstation then
// changes: its save asks, with the file's lock released, and writes over
// the other's only when the user says so.
TEST_F(VentanaInformesAnteriores, ElGeneradorNoPisaSinPreguntarLaDefinicionDeOtroPuesto) {
    const QString ruta = temporales.filePath("QBXIMP/DATOS/QBXIMPIF.QBX");
    QDir().mkpath(QFileInfo(ruta).path());
    struct Caso {
        const char* nombre;
        QList<bool> respuestas; // after "keep the changes"
        QString titulo, descripcion;
    };
    const Caso casos[] = {
        {"sobrescribir", {true}, "Listado de Empresas", "De esta ventana"},
        {"ninguna", {false, false}, "Del otro puesto", "Nom"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        RInformeAnterior b;
        b.APL = "QBXIMP";
        b.COD = "B2";
        b.NOM = "Empresas";
        b.FIC = 1;
        b.TIT = "Listado de Empresas";
        b.CAM[0] = "NOM";
        b.DES[0] = "Nom";
        ASSERT_TRUE(ActualizarFicheroInformes(
            ruta, [&](RFicheroInformesAnteriores& f) { f.Poner(b); }, nullptr));
        auto* w = new TVentanaInformesAnteriores("QBXIMP", CatalogoPruebas(), ruta);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        escribir(w, "Codigo", "B2");
        dialogos.limpiar();
        w->AlAbrirGenerador = [&](TVentanaQueryAnterior* g) {
            g->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(g));
            ASSERT_TRUE(ActualizarFicheroInformes(
                ruta,
                [](RFicheroInformesAnteriores& f) {
                    f.Informes[f.Buscar("QBXIMP", "B2")].TIT = "Del otro puesto";
                },
                nullptr));
            escribir(g, "Descripcion1", "De esta ventana");
            dialogos.responder({true});
            for (bool r : c.respuestas)
                dialogos.responder({r});
            g->close();
        };
        pulsar(w, "BotonListado");
        const QStringList preguntas = dialogos.preguntas();
        ASSERT_EQ(preguntas.size(), 1 + c.respuestas.size());
        EXPECT_TRUE(preguntas[1].startsWith(QString::fromUtf8(kAvisoInformeCambiado)))
            << preguntas[1].toStdString();
        RFicheroInformesAnteriores f;
        ASSERT_TRUE(CargarFicheroInformes(ruta, &f));
        ASSERT_GE(f.Buscar("QBXIMP", "B2"), 0);
        EXPECT_EQ(f.Informes[f.Buscar("QBXIMP", "B2")].TIT, c.titulo);
        EXPECT_EQ(f.Informes[f.Buscar("QBXIMP", "B2")].DES[0], c.descripcion);
        w->close();
        QApplication::processEvents();
    }
}

// The letter the editor keeps for a list is the one its letters print from.
// A definition over a file the window does not offer (hidden in the
// shipped catalogue) says why "Fichero" is empty when it opens, and the
// list asked for then says it again; choosing a file clears it.
TEST_F(VentanaInformesAnteriores, UnFicheroNoOfrecidoDiceElMotivo) {
    TCatalogoInforme cat = CatalogoPruebas();
    TFilaFichero oculto;
    oculto.COD = 88;
    oculto.NOM = "Oculto";
    oculto.VIS = "";
    cat.ficheros << oculto;
    RInformeAnterior a;
    a.APL = "QBXIMP";
    a.COD = "OC";
    a.NOM = "Oculto";
    a.FIC = 88;
    TVentanaQueryAnterior g(a, cat);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    ASSERT_EQ(dialogos.avisos().size(), 1);
    EXPECT_TRUE(dialogos.avisos().first().startsWith("No se puede usar el fichero del listado|El fichero 88 (Oculto)"))
        << dialogos.avisos().first().toStdString();
    EXPECT_EQ(hijo<QComboBox>(&g, "Fichero")->currentData().toInt(), 0);
    dialogos.limpiar();
    pulsar(&g, "Boton1");
    ASSERT_EQ(dialogos.avisos().size(), 1);
    EXPECT_TRUE(dialogos.avisos().first().startsWith("Faltan datos para generar listado|El fichero 88 (Oculto)"))
        << dialogos.avisos().first().toStdString();
    dialogos.limpiar();
    elegir(&g, "Fichero", "Empresas");
    EXPECT_TRUE(dialogos.avisos().isEmpty()) << dialogos.avisos().join(";").toStdString();
}

TEST_F(VentanaInformesAnteriores, LasCartasSalenDeLaPlantillaDelEditor) {
    TAplicacion& app = entorno.app();
    app.DiscoPrograma = app.DiscoDatos = temporales.path();
    app.RutaRaiz = "/QBX";
    app.FAplicacion = "QBXIMP";
    ASSERT_TRUE(QDir().mkpath(temporales.filePath("QBX/QBXIMP/DATOS")));
    QTextDocument plantilla;
    QTextCursor c(&plantilla);
    c.insertText("Querido ");
    InsertarCampoCarta(c, "009_NOM");
    ASSERT_TRUE(GrabarCarta(RutaCarta("DOCL1"), plantilla));
    TCatalogoInforme cat = CatalogoPruebas();
    for (TFilaCampo& f : cat.campos)
        if (f.FIC == 1 && f.CAM == "NOM")
            f.CAR = "*";
    RInformeAnterior a;
    a.APL = "QBXIMP";
    a.COD = "L1";
    a.NOM = "Cartas";
    a.FIC = 1;
    a.CAM[0] = "NOM";
    a.LINSQL = "EMP = 3";
    TVentanaQueryAnterior g(a, cat);
    const QString pdf = temporales.filePath("cartas.pdf");
    g.DestinoDocumentos = [&] { return std::make_unique<QPdfWriter>(pdf); };
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    pulsar(&g, "Boton4");
    EXPECT_TRUE(dialogos.avisos().isEmpty()) << dialogos.avisos().join(";").toStdString();
    EXPECT_EQ(TextoPdf(pdf, false).trimmed(), "Querido Gamma");
    g.close();
}

} // namespace

// The list's two columns are seen whole, titles included, in the window as
// it opens (also inside the main window's area, which gives it this size).
TEST_F(VentanaInformesAnteriores, LasDosColumnasSeVenEnteras) {
    const QString ruta = temporales.filePath("QBXIMP/DATOS/QBXIMPIF.QBX");
    QDir().mkpath(QFileInfo(ruta).path());
    QMdiArea area;
    area.resize(1000, 700);
    auto* w = new TVentanaInformesAnteriores("QBXIMP", CatalogoPruebas(), ruta);
    QMdiSubWindow* sub = area.addSubWindow(w);
    area.show();
    sub->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    escribir(w, "Codigo", "a1");
    escribir(w, "Nombre", "Empresas de Sevilla");
    pulsar(w, "BotonGrabar");
    QApplication::processEvents();
    auto* tabla = hijo<QTableWidget>(w, "Tabla1");
    QHeaderView* cabecera = tabla->horizontalHeader();
    const int ancho = tabla->viewport()->width();
    for (int c = 0; c < 2; ++c) {
        EXPECT_GE(cabecera->sectionViewportPosition(c), 0) << c;
        EXPECT_LE(cabecera->sectionViewportPosition(c) + cabecera->sectionSize(c), ancho) << c;
    }
    const QString titulo = tabla->horizontalHeaderItem(1)->text();
    EXPECT_EQ(titulo, QString::fromUtf8("Descripción"));
    EXPECT_GE(cabecera->sectionSize(1), cabecera->fontMetrics().horizontalAdvance(titulo) + 8);
    EXPECT_EQ(tabla->horizontalScrollBar()->maximum(), 0); // nothing hidden to the right
    QDir().mkpath(QDir::temp().filePath("qbx_ventanas"));
    area.grab().save(QDir::temp().filePath("qbx_ventanas/informes_generados_anteriores.png"));
}
