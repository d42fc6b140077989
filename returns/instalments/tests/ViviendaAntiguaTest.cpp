// The housing deduction of the older windows of returns 130 and 131, for a
// company that applies it, on SQLite and on Firebird: the 2 % (and for 131
// the 0,5 %) within what the box before leaves, the year's limit of 660,14
// less what the earlier quarters took, and none before 2009 or without the
// company's mark.

#include "returns/instalments/VentanaModelo130Antiguo.h"
#include "returns/instalments/VentanaModelo131Antiguo.h"

#include "data/Acceso.h"
#include "returns/instalments/tests/PruebaAntigua.h"

namespace {

using namespace pruebas;

template <typename M> class ViviendaAntigua : public TPruebaAntigua<M, TF14, kFicheroTablaModelo130Antiguo, false> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE((TPruebaAntigua<M, TF14, kFicheroTablaModelo130Antiguo, false>::SetUp()));
        ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), kFicheroTablaModelo131Antiguo));
    }
    static TDatosModelo Datos(int ano, QList<QPair<const char*, double>> campos) {
        TDatosModelo d;
        d.Clave = {ano, 12, 0, 2, kDeclaracionOrdinaria};
        for (const auto& [c, v] : campos)
            d.PonerImporte(c, v);
        return d;
    }
};

TYPED_TEST_SUITE(ViviendaAntigua, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(ViviendaAntigua, Return130BeforeTwoThousandFifteen) {
    // 500 already deducted in the first quarter of each year.
    for (int ano : {2008, 2014})
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroTablaModelo130Antiguo, {ano, 1, 12}, {"DEDVIV"}, {500}));
    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {12}, {"DEDVIV"}, {"*"}));
    EXPECT_TRUE(TieneViviendaEmpresa(12));

    // Box 3 at 0 and box 8 of 100.000: 2 % is 2.000, the year leaves 160,14.
    TDatosModelo d = this->Datos(2014, {{"CAS8", 100000}});
    CalcularModelo130Antiguo(d, true);
    EXPECT_DOUBLE_EQ(d.Importe("CASI14"), 2000);
    EXPECT_DOUBLE_EQ(d.Importe("DEDVIV"), 160.14);
    EXPECT_DOUBLE_EQ(d.Importe("CASI16"), 1839.86);
    EXPECT_DOUBLE_EQ(d.Importe("CAS18"), 1839.86);
    // Box 3 of 50.000: 1.000 in the quarter, cut to 660,14 whatever was taken.
    d = this->Datos(2014, {{"CAS1", 50000}});
    CalcularModelo130Antiguo(d, true);
    EXPECT_DOUBLE_EQ(d.Importe("DEDVIV"), 660.14);
    // Within what box 14 leaves after box 15.
    d = this->Datos(2014, {{"CAS1", 1000}, {"RESNEG", 150}});
    CalcularModelo130Antiguo(d, true);
    EXPECT_DOUBLE_EQ(d.Importe("CASI14"), 200);
    EXPECT_DOUBLE_EQ(d.Importe("CASI15"), 150);
    EXPECT_DOUBLE_EQ(d.Importe("DEDVIV"), 20);
    // A typed box 8 left: the exit reaches the housing step.
    d = this->Datos(2014, {{"CAS8", 100000}});
    EXPECT_TRUE(CampoModelo130AntiguoCambiado(d, "CAS8", true).isEmpty());
    EXPECT_DOUBLE_EQ(d.Importe("DEDVIV"), 160.14);
    // None before 2009, nor for a company without the mark.
    d = this->Datos(2008, {{"CAS8", 100000}});
    CalcularModelo130Antiguo(d, true);
    EXPECT_DOUBLE_EQ(d.Importe("DEDVIV"), 0);
    d = this->Datos(2014, {{"CAS8", 100000}});
    CalcularModelo130Antiguo(d, false);
    EXPECT_DOUBLE_EQ(d.Importe("DEDVIV"), 0);
}

TYPED_TEST(ViviendaAntigua, Return131BeforeTwoThousandFifteen) {
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroTablaModelo131Antiguo, {2014, 1, 12}, {"DEDVIV"}, {600}));
    // Yield 100.000 at 10 %: box 10 of 10.000 (box 4 is only computed when
    // box 3 is left); 0,5 % of box 1 is 500 and 2 % of box 3 (1.000) is 20;
    // the year leaves 60,14.
    TDatosModelo d = this->Datos(2014, {{"REN1", 100000}, {"POR1", 10}, {"RES1", 10000}, {"CAS2", 1000}});
    CalcularModelo131Antiguo(d, true);
    EXPECT_DOUBLE_EQ(d.Importe("CAS8"), 10000); // box 10
    EXPECT_DOUBLE_EQ(d.Importe("DEDVIV"), 60.14);
    EXPECT_DOUBLE_EQ(d.Importe("CAS12"), 9939.86); // box 15
    // The first quarter alone: 520, within box 10.
    d = this->Datos(2014, {{"REN1", 100000}, {"POR1", 10}, {"RES1", 10000}, {"CAS2", 1000}});
    d.Clave.Periodo = 1;
    CalcularModelo131Antiguo(d, true);
    EXPECT_DOUBLE_EQ(d.Importe("DEDVIV"), 520);
    // A typed box 12 stands; without the company's mark the chain clears it.
    d.PonerImporte("DEDVIV", 100);
    EXPECT_TRUE(CampoModelo131AntiguoCambiado(d, "DEDVIV", true).isEmpty());
    EXPECT_DOUBLE_EQ(d.Importe("DEDVIV"), 100);
    CalcularModelo131Antiguo(d, false);
    EXPECT_DOUBLE_EQ(d.Importe("DEDVIV"), 0);
}

} // namespace
