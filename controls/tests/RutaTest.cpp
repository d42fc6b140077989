// The path field: the button's choice, the length check and where the focus
// goes (logic), the folder chooser and the widget (offscreen).

#include "controls/PanelesQt.h"
#include "controls/RutaQt.h"
#include "controls/tests/Capturas.h"

#include "app/Aplicacion.h"
#include "platform/Dialogos.h"

#include <QApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class Ruta : public ::testing::Test {
protected:
    void SetUp() override {
        campo.LongitudEdit = 50;
        campo.ElegirCarpeta = [this] { return elegida; };
        campo.OnSalidaconCambio = [this](QObject*) { ++cambios; };
    }
    TAplicacion app;
    platform::DialogosGuion dialogos;
    TLogicaRuta campo;
    QString elegida;
    int cambios = 0;
};

TEST_F(Ruta, CarpetaElegida) {
    QSignalSpy foco(&campo, &TLogicaRuta::PideFoco);
    QSignalSpy siguiente(&campo, &TLogicaRuta::PideSiguienteControl);
    campo.Entrar();
    elegida = "/datos/aeat";
    campo.ClickenBoton();
    EXPECT_EQ(campo.Text(), "/datos/aeat");
    EXPECT_EQ(campo.TextoEdicion(), "/datos/aeat");
    EXPECT_EQ(siguiente.count(), 1); // no OnTexto: on to the next control
    EXPECT_EQ(foco.count(), 0);
    campo.Salir();
    EXPECT_EQ(cambios, 1);

    // The folder already shown: nothing changes, the field keeps the focus.
    campo.Entrar();
    campo.ClickenBoton();
    campo.Salir();
    EXPECT_EQ(cambios, 1);
    EXPECT_EQ(foco.count(), 1);

    // With OnTexto the field keeps the focus after a choice.
    campo.OnTexto = [](QObject*) {};
    elegida = "/otra";
    campo.ClickenBoton();
    EXPECT_EQ(campo.Text(), "/otra");
    EXPECT_EQ(foco.count(), 2);
    EXPECT_EQ(siguiente.count(), 1);

    // Nothing chosen leaves the value.
    elegida.clear();
    campo.ClickenBoton();
    EXPECT_EQ(campo.Text(), "/otra");
}

TEST_F(Ruta, RutaDemasiadoLarga) {
    elegida = "/" + QString(59, u'a');
    campo.ClickenBoton();
    EXPECT_EQ(dialogos.avisos(),
              QStringList{"Ruta demasiado larga|Debe seleccionar una ruta que no supere los 50 caracteres"});
    EXPECT_EQ(campo.Text(), "");
    campo.SetValor(QString(50, u'b'));
    EXPECT_EQ(campo.Text().size(), 50);
}

TEST_F(Ruta, ArchivoConSuFiltro) {
    campo.Tipo = TTipoRuta::ruArchivo;
    campo.FiltroArchivos = "PDF (*.pdf)";
    QString filtro;
    campo.ElegirArchivo = [&filtro](const QString& f) {
        filtro = f;
        return QStringLiteral("/tmp/a.pdf");
    };
    campo.ClickenBoton();
    EXPECT_EQ(filtro, "PDF (*.pdf)");
    EXPECT_EQ(campo.Text(), "/tmp/a.pdf");
}

TEST_F(Ruta, Disposicion) {
    campo.WidthEntrada = 300;
    TDisposicionRuta d = campo.Disponer();
    EXPECT_EQ(d.Edicion, QRect(50, 0, 300, 21));
    EXPECT_EQ(d.Boton, QRect(351, 0, 30, 21));
    EXPECT_EQ(d.Panel, QSize(300 + 30 + 50 + 3, 21));
    campo.BotonPequeno = true;
    campo.TituloPos = TTituloPos::Arriba;
    d = campo.Disponer();
    EXPECT_EQ(d.Boton, QRect(301, 14, 20, 21));
    EXPECT_EQ(d.Panel, QSize(323, 35));
    campo.NoVisualizarBoton = true;
    campo.FontGrande = true;
    EXPECT_EQ(campo.Disponer().Boton.width(), 0);
    EXPECT_EQ(campo.Disponer().PuntosFuente, 12);
}

TEST(RutaQt, ElSelectorTomaLaUltimaCarpetaAunqueSeCierreConEsc) {
    TAplicacion app;
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("AEAT");
    TVentanaRuta v;
    auto* modelo = static_cast<QFileSystemModel*>(v.Carpetas->model());
    modelo->setRootPath(dir.path());
    v.Carpetas->setRootIndex(modelo->index(dir.path()));
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    QTRY_VERIFY(modelo->rowCount(modelo->index(dir.path())) == 1);
    const QModelIndex aeat = modelo->index(dir.path() + "/AEAT");
    QTest::mouseClick(v.Carpetas->viewport(), Qt::LeftButton, {}, v.Carpetas->visualRect(aeat).center());
    EXPECT_EQ(v.RutaLeida, dir.path() + "/AEAT");
    GuardarCaptura(&v, "seleccion_carpeta");
    v.reject();
    EXPECT_EQ(v.RutaLeida, dir.path() + "/AEAT");
}

// In a window of the main window's area, the folder reached in the chooser
// with the keyboard (a letter, then an arrow) is the one "Aceptar" takes.
TEST(RutaQt, LaCarpetaElegidaConElTecladoLaTomaAceptar) {
    TAplicacion app;
    platform::DialogosGuion dialogos;
    QTemporaryDir dir;
    for (const char* c : {"AEAT", "BANCOS", "BORRADORES"})
        QDir(dir.path()).mkdir(c);
    QMainWindow principal;
    auto* area = new QMdiArea(&principal);
    principal.setCentralWidget(area);
    principal.resize(900, 600);
    auto* ventana = new QWidget;
    auto* ruta = new TRuta(ventana);
    ruta->SetTitulo(QString::fromUtf8("Ruta de grabación de ficheros"));
    ruta->SetLongitudEdit(200);
    ruta->SetWidthEntrada(400);
    area->addSubWindow(ventana)->resize(600, 120);
    principal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    QString titulo;
    QTimer::singleShot(0, [&] {
        auto* v = qobject_cast<TVentanaRuta*>(QApplication::activeModalWidget());
        ASSERT_NE(v, nullptr);
        titulo = v->windowTitle();
        // The chooser over the test's folder (the user's would be the home).
        auto* modelo = static_cast<QFileSystemModel*>(v->Carpetas->model());
        modelo->setRootPath(dir.path());
        v->Carpetas->setRootIndex(modelo->index(dir.path()));
        for (int i = 0; i < 100 && modelo->rowCount(modelo->index(dir.path())) < 3; ++i)
            QTest::qWait(20);
        ASSERT_EQ(modelo->rowCount(modelo->index(dir.path())), 3);
        modelo->sort(0);
        v->Carpetas->setFocus();
        QTest::keyClicks(v->Carpetas, "B");
        QTest::keyClick(v->Carpetas, Qt::Key_Down);
        auto* aceptar = v->findChild<QPushButton*>();
        ASSERT_NE(aceptar, nullptr);
        ASSERT_EQ(aceptar->text(), "Aceptar");
        QTest::mouseClick(aceptar, Qt::LeftButton);
    });
    QTest::mouseClick(ruta->Boton, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(titulo, QString::fromUtf8("Selección de carpeta"));
    EXPECT_EQ(ruta->Text(), dir.path() + "/BORRADORES");
}

TEST(RutaQt, Ventana) {
    TAplicacion app;
    platform::DialogosGuion dialogos;
    QWidget ventana;
    auto* capa = new QVBoxLayout(&ventana);
    auto* ruta = new TRuta(&ventana);
    ruta->SetTitulo(QString::fromUtf8("Ruta de grabación de ficheros"));
    ruta->Logica().TituloEsp = 190;
    ruta->SetWidthEntrada(300);
    ruta->SetLongitudEdit(50);
    ruta->Logica().ElegirCarpeta = [] { return QStringLiteral("/home/asesor/AEAT"); };
    capa->addWidget(ruta);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    ruta->Boton->click();
    QApplication::processEvents();
    EXPECT_EQ(ruta->Edicion->text(), "/home/asesor/AEAT");
    EXPECT_EQ(ruta->Text(), "/home/asesor/AEAT");
    GuardarCaptura(&ventana, "ruta");
}

} // namespace
