// A field finds the bar of its own window, also when several windows with
// a bar of the same name live in one main window (its subwindows): the
// field that gets the focus tells its own master bar, never the bar of a
// window open behind it.
#include "controls/EntradaQt.h"
#include "controls/PanelesQt.h"
#include "controls/tests/BarraPrueba.h"

#include "app/Aplicacion.h"
#include "platform/Dialogos.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

struct TFormaPrueba {
    QWidget* Forma = nullptr;
    TBarraPrueba* Barra = nullptr;
    TEntrada* Clave = nullptr;
};

TFormaPrueba CrearForma(const QString& nombre) {
    TFormaPrueba f;
    f.Forma = new QWidget;
    f.Forma->setObjectName(nombre);
    auto* capa = new QVBoxLayout(f.Forma);
    f.Barra = new TBarraPrueba("Barra1", nullptr, f.Forma);
    f.Clave = new TEntrada(f.Forma);
    f.Clave->setObjectName("Ejercicio");
    f.Clave->Logica().Barra = 1;
    f.Clave->Logica().NumerodeClave = 1;
    capa->addWidget(f.Clave);
    return f;
}

void Enfocar(TEntrada* e) {
    e->Edicion->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

TEST(BuscadorBarra, AFieldTellsTheBarOfItsOwnSubwindowNotOneBehindIt) {
    TAplicacion app;
    platform::DialogosGuion dialogos;
    QWidget principal;
    principal.resize(800, 600);
    auto* capa = new QVBoxLayout(&principal);
    auto* area = new QMdiArea(&principal);
    capa->addWidget(area);
    const TFormaPrueba primera = CrearForma("F01");
    const TFormaPrueba segunda = CrearForma("F02");
    area->addSubWindow(primera.Forma)->show();
    principal.show();
    QApplication::setActiveWindow(&principal);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&principal));
    area->addSubWindow(segunda.Forma)->show();
    QApplication::processEvents();

    // Each field in turn, more than once: the bar remembered stays its own.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        SCOPED_TRACE(vuelta);
        Enfocar(segunda.Clave);
        EXPECT_EQ(segunda.Barra->Foco, segunda.Clave);
        EXPECT_NE(primera.Barra->Foco, segunda.Clave);
        Enfocar(primera.Clave);
        EXPECT_EQ(primera.Barra->Foco, primera.Clave);
        EXPECT_EQ(segunda.Barra->Foco, segunda.Clave);
        // The window behind raised, the other one goes behind it.
        area->setActiveSubWindow(area->subWindowList().at(vuelta == 0 ? 1 : 0));
        QApplication::processEvents();
    }
}

} // namespace
