// A number the program puts into the field being edited (offscreen, the
// focus moved by real Tab presses): it shows as the user edits it while the
// field is entered and in its display form once the field is left, and the
// field does not count as changed by it.

#include "controls/EntradaQt.h"
#include "controls/PanelesQt.h"

#include "app/Aplicacion.h"
#include "platform/Dialogos.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace {

class EdicionActiva : public ::testing::Test {
protected:
    void SetUp() override {
        ventana.resize(520, 200);
        auto* capa = new QVBoxLayout(&ventana);
        otro = new TEntrada(&ventana);
        campo = new TEntrada(&ventana);
        otro->setObjectName("Otro");
        campo->setObjectName("Campo");
        otro->SetTitulo("Otro");
        campo->SetTitulo("Campo");
        capa->addWidget(otro);
        capa->addWidget(campo);
        capa->addStretch();
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
        otro->Edicion->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(otro->Edicion->hasFocus());
    }

    // Tab from the focused field to the next one, as the user presses it.
    static void Tab() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    }

    TAplicacion app;
    platform::DialogosGuion dialogos;
    QWidget ventana;
    TEntrada* otro = nullptr;
    TEntrada* campo = nullptr;
};

TEST_F(EdicionActiva, UnNumeroPuestoEnElCampoEntradoSeVeComoSeEdita) {
    struct Caso {
        const char* descripcion;
        std::function<void(TLogicaEntrada&)> ajustes;
        double valor;
        const char* editado;
        const char* mostrado;
    };
    const Caso casos[] = {
        {"importe en euros",
         [](TLogicaEntrada& l) {
             l.SetTipo(TEntradaTipo::Importe);
             l.Moneda = TMonedaEntrada::MEEuros;
         },
         1234.5, "1234.5", "1.234,50"},
        {"importe con millares", [](TLogicaEntrada& l) {
             l.SetTipo(TEntradaTipo::Importe);
             l.Moneda = TMonedaEntrada::MEEuros;
         },
         -1234567.25, "-1234567.25", "-1.234.567,25"},
        {"número", [](TLogicaEntrada& l) { l.SetTipo(TEntradaTipo::Numero); }, 12.5, "12.5", "12,5"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descripcion);
        TLogicaEntrada& l = campo->Logica();
        c.ajustes(l);
        l.SetValor(0.0);
        int conCambio = 0;
        l.OnSalidaconCambio = [&](QObject*) { ++conCambio; };

        Tab();
        ASSERT_TRUE(campo->Edicion->hasFocus());
        // The program's step puts the value while the user is in the field:
        // it shows as entering the field shows a number.
        l.SetValor(c.valor);
        QApplication::processEvents();
        EXPECT_EQ(campo->Edicion->text(), QString::fromUtf8(c.editado));
        EXPECT_EQ(l.V(), c.valor);

        Tab();
        ASSERT_TRUE(otro->Edicion->hasFocus());
        EXPECT_EQ(campo->Edicion->text(), QString::fromUtf8(c.mostrado));
        EXPECT_EQ(l.Text(), QString::fromUtf8(c.mostrado));
        EXPECT_EQ(l.V(), c.valor);
        EXPECT_EQ(conCambio, 0);
        l.OnSalidaconCambio = nullptr;
    }
}

// Put while the field is not entered, the number shows in its display form
// at once, and entering the field shows it as it is edited.
TEST_F(EdicionActiva, FueraDelCampoSeVeEnSuFormaDeMostrar) {
    TLogicaEntrada& l = campo->Logica();
    l.SetTipo(TEntradaTipo::Importe);
    l.Moneda = TMonedaEntrada::MEEuros;
    l.SetValor(1234.5);
    QApplication::processEvents();
    EXPECT_EQ(campo->Edicion->text(), "1.234,50");
    Tab();
    ASSERT_TRUE(campo->Edicion->hasFocus());
    EXPECT_EQ(campo->Edicion->text(), "1234.5");
}

} // namespace
