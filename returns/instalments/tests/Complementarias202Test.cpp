// Return 202 from 2015: a new complementary over a stored one, driven
// through the window (the declaration type chosen in its list with the
// mouse, the panel clicked), on the set's SQLite database and on Firebird.
// It deducts what the period's declarations paid in the box of the way its
// instalment is computed: box 31 for an instalment on the period's base
// (box 3 at 0), box 2 for one on the last year's quota.

#include "returns/instalments/VentanaModelo202.h"

#include "bar/BarraQt.h"
#include "controls/EntradaQt.h"
#include "controls/tests/RatonCombo.h"
#include "returns/instalments/tests/Prueba202.h"
#include "shell/PanelBarra.h"

#include <QComboBox>

namespace {

using namespace pruebas;

template <typename M> class Complementarias202 : public TPrueba202<M> {};

TYPED_TEST_SUITE(Complementarias202, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(Complementarias202, ANewComplementaryDeductsWhatThePeriodPaidInTheBoxOfItsWay) {
    struct Caso {
        QList<QPair<QString, QVariant>> ordinaria, complementaria;
        int casilla, otra;
        QString deducido;
    };
    const Caso casos[] = {
        // On the period's base: the ordinary paid 900, the complementary 100.
        {{{"CAS34", 900.0}, {"DUV", 900.0}},
         {{"CAS31", 900.0}, {"CAS33", 1000.0}, {"CAS34", 100.0}, {"DUV", 100.0}},
         31, 2, "1.000,00"},
        // On the last year's quota (18 % of box 1): 180 and 20 paid.
        {{{"CAS1", 1000.0}, {"CAS3", 180.0}, {"DUV", 180.0}},
         {{"CAS1", 1111.11}, {"CAS2", 180.0}, {"CAS3", 20.0}, {"DUV", 20.0}},
         2, 31, "200,00"},
    };
    for (const Caso& c : casos) {
        AccesoDatos().BorrarRegistrosCondicion(kFicheroModelo202, QList<TCondicion>{TCondicion::Igual("ANO", 2016)});
        this->Guardado(2016, 2, kDeclaracionOrdinaria, c.ordinaria);
        this->Guardado(2016, 2, kDeclaracionComplementaria,
                       c.complementaria + QList<QPair<QString, QVariant>>{{"JUS", "2020000000001"}, {"FECFIC", 20160720}});
        auto w = AbrirVentana202<TFModelo202_2015>();
        ASSERT_EQ(w->Periodo->Logica().Ve(), 2);
        ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), kDeclaracionComplementaria));
        QApplication::processEvents();
        ASSERT_FALSE(w->Barra1->Logica().Insertar);
        ASSERT_NE(w->PanelComplementaria, nullptr);
        ASSERT_TRUE(w->PanelComplementaria->isVisible());
        Pulsar(w->PanelComplementaria);
        EXPECT_EQ(w->Casilla(c.casilla)->Text(), c.deducido) << c.casilla;
        EXPECT_DOUBLE_EQ(w->Casilla(c.otra)->Logica().V(), 0) << c.casilla;
        EXPECT_EQ(w->CampoModelo("JUS")->Text(), QString()) << c.casilla;
        EXPECT_TRUE(w->HaciendoNuevaComplementaria());
        w->Barra1->Logica().HayModificacion = false;
    }
}

} // namespace
