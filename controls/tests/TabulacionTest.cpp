// The Tab order a window gets from OrdenarTabulacion: real Tab and
// Shift+Tab presses go through the entry fields in the order they stand on
// the screen, whatever the order in which they were created, over a hidden
// field and through a mark field.

#include "controls/AjusteVentanas.h"
#include "controls/EntradaQt.h"
#include "controls/PanelesQt.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct TCampoPrueba {
    const char* Nombre;
    int X, Y;
    bool Marca;  // a mark field (check box)
    bool Oculto; // hidden when the window opens
};

// The name of the field that holds the focus.
QString CampoConFoco() {
    QWidget* w = QApplication::focusWidget();
    while (w && !qobject_cast<TEntrada*>(w))
        w = w->parentWidget();
    return w ? w->objectName() : QStringLiteral("(ninguno)");
}

class Tabulacion : public ::testing::TestWithParam<bool> {
protected:
    // The fields in the order they are created; on the screen: A, B, C on
    // the first line (the hidden H between A and B), M (a mark) and D below.
    void Crear(bool marcaParaEnTab) {
        const TCampoPrueba campos[] = {
            {"D", 200, 40, false, false}, {"C", 390, 10, false, false}, {"H", 100, 10, false, true},
            {"M", 10, 40, true, false},   {"B", 200, 10, false, false}, {"A", 10, 10, false, false},
        };
        ventana.resize(600, 120);
        for (const TCampoPrueba& c : campos) {
            auto* e = new TEntrada(&ventana);
            e->setObjectName(c.Nombre);
            e->SetTitulo(c.Nombre);
            e->SetEdicionWidth(60);
            if (c.Marca) {
                e->Logica().StopenCheck = marcaParaEnTab;
                e->SetTipoEntrada(TTipoEntrada::TeCheck);
            }
            e->move(c.X, c.Y);
            if (c.Oculto)
                e->hide();
        }
        OrdenarTabulacion(&ventana);
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
        ventana.findChild<TEntrada*>("A")->Edicion->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(CampoConFoco(), "A");
    }

    // Presses `tecla` once for each name and checks where the focus lands.
    void Recorrer(Qt::KeyboardModifiers mod, const QStringList& esperado) {
        for (const QString& siguiente : esperado) {
            const QString desde = CampoConFoco();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, mod);
            QApplication::processEvents();
            EXPECT_EQ(CampoConFoco(), siguiente)
                << (mod ? "Shift+Tab" : "Tab") << " from " << desde.toStdString();
        }
    }

    QWidget ventana;
};

TEST_P(Tabulacion, SigueElOrdenDePantalla) {
    const bool marcaParaEnTab = GetParam();
    Crear(marcaParaEnTab);
    const QStringList adelante = marcaParaEnTab ? QStringList{"B", "C", "M", "D", "A", "B"}
                                                : QStringList{"B", "C", "D", "A", "B"};
    Recorrer(Qt::NoModifier, adelante);
    ventana.findChild<TEntrada*>("D")->Edicion->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QStringList atras = marcaParaEnTab ? QStringList{"M", "C", "B", "A", "D"}
                                             : QStringList{"C", "B", "A", "D"};
    Recorrer(Qt::ShiftModifier, atras);
}

// The hidden field, once shown, takes its place between A and B.
TEST_P(Tabulacion, ElCampoMostradoTomaSuSitio) {
    Crear(GetParam());
    ventana.findChild<TEntrada*>("H")->show();
    QApplication::processEvents();
    Recorrer(Qt::NoModifier, {"H", "B", "C"});
}

// A field that A's exit shows or hides on the way is where Tab then goes,
// as it stands now; an exit that puts the focus somewhere keeps it there,
// and a click elsewhere stays where it was made.
TEST_P(Tabulacion, ElTabSigueLoQueLaSalidaMuestraUOculta) {
    Crear(GetParam());
    TEntrada* a = ventana.findChild<TEntrada*>("A");
    TEntrada* h = ventana.findChild<TEntrada*>("H");
    bool mostrar = true;
    TEntrada* foco = nullptr;
    a->Logica().OnExit = [&](QObject*) {
        h->setVisible(mostrar);
        if (foco)
            foco->Foco();
    };
    Recorrer(Qt::NoModifier, {"H", "B"});
    // Hidden again by the exit: Tab goes past it.
    mostrar = false;
    a->Edicion->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    Recorrer(Qt::NoModifier, {"B"});
    // The exit chooses the next field itself.
    mostrar = true;
    foco = ventana.findChild<TEntrada*>("D");
    a->Edicion->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    Recorrer(Qt::NoModifier, {"D"});
    // A click on C while in A.
    foco = nullptr;
    h->hide();
    a->Edicion->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    TEntrada* c = ventana.findChild<TEntrada*>("C");
    QTest::mouseClick(c->Edicion, Qt::LeftButton, {}, c->Edicion->rect().center());
    QApplication::processEvents();
    EXPECT_TRUE(h->isVisible());
    EXPECT_EQ(CampoConFoco(), "C");
}

INSTANTIATE_TEST_SUITE_P(Marca, Tabulacion, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "MarcaQueParaEnTab" : "MarcaSinParada"; });

} // namespace
