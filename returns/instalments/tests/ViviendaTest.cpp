// The housing deduction of the windows of returns 130 and 131 from 2015,
// for a company that applies it (its DEDVIV holds "*"): the formulas by
// hand, case by case, what the earlier quarters of the year already took
// (each quarter by its last declaration), and both windows offscreen on
// SQLite and on Firebird computing it as the user leaves a box.

#include "returns/instalments/VentanaModelo130.h"
#include "returns/instalments/VentanaModelo131.h"

#include "bar/BarraQt.h"
#include "controls/EntradaQt.h"
#include "data/Acceso.h"
#include "returns/instalments/tests/Prueba131.h"
#include "returns/instalments/tests/UsoVentanas.h"

#include <QApplication>
#include <QTest>

#include <optional>

namespace {

using namespace pruebas;

// One case a row: the boxes as they stand, what the earlier quarters took
// (none: the company does not apply the deduction) and the deduction.
struct CasoVivienda {
    const char* nombre;
    int ejercicio;
    QList<QPair<int, double>> casillas;
    std::optional<double> anteriores;
    double deduccion;
    bool preguntaAnteriores; // the earlier quarters are read
};

TDatosModelo Casillas(const CasoVivienda& c) {
    TDatosModelo d;
    d.Clave = {c.ejercicio, 12, kSocioEmpresa, 3, kDeclaracionOrdinaria};
    for (const auto& [n, v] : c.casillas)
        d.PonerCasilla(n, v);
    return d;
}

// Counts the reads of the earlier quarters.
TViviendaAnteriores Anteriores(const CasoVivienda& c, int& lecturas) {
    if (!c.anteriores)
        return {};
    const double v = *c.anteriores;
    return [v, &lecturas] {
        ++lecturas;
        return v;
    };
}

// The deduction `formula` gives for the case, and whether it read the
// earlier quarters.
void ComprobarCaso(const CasoVivienda& c,
                   double (*formula)(const TDatosModelo&, const TViviendaAnteriores&)) {
    int lecturas = 0;
    EXPECT_DOUBLE_EQ(formula(Casillas(c), Anteriores(c, lecturas)), c.deduccion) << c.nombre;
    EXPECT_EQ(lecturas > 0, c.preguntaAnteriores) << c.nombre;
}

class Vivienda130 : public ::testing::TestWithParam<CasoVivienda> {};

// Box 16 from boxes 3, 8, 14 and 15.
TEST_P(Vivienda130, BoxSixteenByHand) {
    ComprobarCaso(GetParam(), DeduccionVivienda130);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Vivienda130,
    ::testing::Values(
        // 2 % of box 3's 10.000.
        CasoVivienda{"two per cent", 2016, {{3, 10000}, {14, 2000}}, 0, 200, false},
        // With a yield the quarter is only cut to the year's limit.
        CasoVivienda{"yield above the limit", 2016, {{3, 50000}, {14, 10000}}, 600, 660.14, false},
        CasoVivienda{"within box 14", 2016, {{3, 10000}, {14, 150}}, 0, 150, false},
        CasoVivienda{
            "within what box 15 leaves", 2016, {{3, 10000}, {14, 250}, {15, 100}}, 0, 150, false},
        // Box 3 and box 8 together: 2 % of 1.000,55 is 20,011.
        CasoVivienda{"to the cent", 2016, {{3, 500.25}, {8, 500.30}, {14, 2000}}, 0, 20.01, false},
        // Without a yield the year's limit less what was taken: 2.000 of
        // the quarter leave 160,14 after 500.
        CasoVivienda{
            "agricultural, year's rest", 2016, {{8, 100000}, {14, 5000}}, 500, 160.14, true},
        CasoVivienda{
            "agricultural, within the rest", 2016, {{8, 10000}, {14, 5000}}, 400, 200, true},
        CasoVivienda{"agricultural, year used up", 2016, {{8, 1000}, {14, 5000}}, 700, 0, true},
        CasoVivienda{"before 2009", 2008, {{3, 10000}, {14, 2000}}, 0, 0, false},
        CasoVivienda{"box 14 at 0", 2016, {{3, 10000}, {14, 0}}, 0, 0, false},
        CasoVivienda{"box 14 negative", 2016, {{3, 10000}, {14, -50}}, 0, 0, false},
        CasoVivienda{
            "company without the mark", 2016, {{3, 10000}, {14, 2000}}, std::nullopt, 0, false}));

class Vivienda131 : public ::testing::TestWithParam<CasoVivienda> {};

// Box 12 from boxes 1, 3, 5, 10 and 11.
TEST_P(Vivienda131, BoxTwelveByHand) {
    ComprobarCaso(GetParam(), DeduccionVivienda131);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Vivienda131,
    ::testing::Values(
        // 0,5 % of 100.000 and 2 % of 1.000.
        CasoVivienda{"both parts", 2016, {{1, 100000}, {3, 1000}, {10, 10000}}, 0, 520, true},
        CasoVivienda{
            "box 5 too", 2016, {{1, 10000}, {3, 1000}, {5, 500}, {10, 10000}}, 0, 80, true},
        CasoVivienda{"year's rest", 2016, {{1, 100000}, {3, 1000}, {10, 10000}}, 600, 60.14, true},
        CasoVivienda{"year used up", 2016, {{1, 20000}, {10, 5000}}, 700, 0, true},
        CasoVivienda{"within what box 11 leaves",
                     2016,
                     {{1, 100000}, {3, 1000}, {10, 300}, {11, 100}},
                     0,
                     200,
                     true},
        // 0,5 % of 1.000,99 is 5,00495 and 2 % of 1.000,55 is 20,011: each
        // part rounded.
        CasoVivienda{"each part to the cent",
                     2016,
                     {{1, 1000.99}, {3, 1000.55}, {10, 5000}},
                     0,
                     25.01,
                     true},
        CasoVivienda{"before 2009", 2008, {{1, 100000}, {10, 10000}}, 0, 0, false},
        CasoVivienda{"box 10 at 0", 2016, {{1, 100000}, {10, 0}}, 0, 0, false},
        CasoVivienda{
            "company without the mark", 2016, {{1, 100000}, {10, 10000}}, std::nullopt, 0, false}));

// The chain runs the deduction where the other boxes reach it; a typed box
// 16 stands until a box before it is left.
TEST(Cadena130, TheDeductionEntersBoxesSeventeenAndNineteen) {
    TDatosModelo d;
    d.Clave = {2016, 12, kSocioEmpresa, 2, kDeclaracionOrdinaria};
    const TViviendaAnteriores ninguna = [] { return 0.0; };
    d.PonerCasilla(1, 10000);
    EXPECT_TRUE(CasillaModelo130Cambiada(d, 1, ninguna).isEmpty());
    EXPECT_DOUBLE_EQ(d.Casilla(14), 2000);
    EXPECT_DOUBLE_EQ(d.Casilla(16), 200);
    EXPECT_DOUBLE_EQ(d.Casilla(17), 1800);
    EXPECT_DOUBLE_EQ(d.Casilla(19), 1800);
    EXPECT_DOUBLE_EQ(d.Importe("IMPING"), 1800);
    d.PonerCasilla(16, 50);
    EXPECT_TRUE(CasillaModelo130Cambiada(d, 16, ninguna).isEmpty());
    EXPECT_DOUBLE_EQ(d.Casilla(16), 50);
    EXPECT_DOUBLE_EQ(d.Casilla(19), 1950);
    d.PonerCasilla(13, 1000);
    EXPECT_TRUE(CasillaModelo130Cambiada(d, 13, ninguna).isEmpty());
    EXPECT_DOUBLE_EQ(d.Casilla(16), 200);
    EXPECT_DOUBLE_EQ(d.Casilla(19), 800);
}

TEST(Cadena131, TheDeductionEntersBoxesThirteenAndFifteen) {
    TDatosModelo d;
    d.Clave = {2016, 12, kSocioEmpresa, 2, kDeclaracionOrdinaria};
    const TViviendaAnteriores ninguna = [] { return 0.0; };
    d.PonerImporte("REN1", 100000);
    d.PonerImporte("POR1", 10);
    EXPECT_TRUE(CampoModelo131Cambiado(d, "POR1", ninguna).isEmpty());
    EXPECT_DOUBLE_EQ(d.Casilla(10), 10000);
    EXPECT_DOUBLE_EQ(d.Casilla(12), 500);
    EXPECT_DOUBLE_EQ(d.Casilla(13), 9500);
    EXPECT_DOUBLE_EQ(d.Casilla(15), 9500);
    d.PonerCasilla(12, 30);
    EXPECT_TRUE(CampoModelo131Cambiado(d, "CAS12", ninguna).isEmpty());
    EXPECT_DOUBLE_EQ(d.Casilla(15), 9970);
    d.PonerCasilla(8, 100);
    EXPECT_TRUE(CampoModelo131Cambiado(d, "CAS8", ninguna).isEmpty());
    EXPECT_DOUBLE_EQ(d.Casilla(12), 500);
    EXPECT_DOUBLE_EQ(d.Casilla(15), 9400);
}

QDate Hoy() {
    return QDate(2016, 10, 18);
} // the third quarter

template <typename M> class ViviendaVentanas : public TPrueba131<M> {
protected:
    void TearDown() override {
        CerrarPrevias();
        TPrueba131<M>::TearDown();
    }
    void Marcar(bool marca) {
        ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {12}, {"DEDVIV"},
                                                           {marca ? "*" : ""}));
    }
};

TYPED_TEST_SUITE(ViviendaVentanas, MotoresSetYFirebird, NombresMotores);

// What the earlier quarters took: a complementary return counts instead of
// its ordinary one; later quarters, other years and other companies do not.
TYPED_TEST(ViviendaVentanas, TheEarlierQuartersCountByTheirLastDeclaration) {
    this->Guardado(1, kDeclaracionOrdinaria, {{16, 100}});
    this->Guardado(1, kDeclaracionComplementaria, {{16, 150.25}});
    this->Guardado(2, kDeclaracionOrdinaria, {{16, 200.10}});
    this->Guardado(3, kDeclaracionOrdinaria, {{16, 999}});
    this->Guardado(1, kDeclaracionOrdinaria, {{16, 999}}, 13);
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(
        kFicheroTablaModelo130, {2015, 12, kSocioEmpresa, 1, 1}, {"CAS16"}, {999}));
    EXPECT_DOUBLE_EQ(
        ViviendaAnterioresModelo(kFicheroTablaModelo130, "CAS16", {2016, 12, kSocioEmpresa, 3, 1}),
        350.35);
    EXPECT_DOUBLE_EQ(
        ViviendaAnterioresModelo(kFicheroTablaModelo130, "CAS16", {2016, 12, kSocioEmpresa, 2, 2}),
        150.25);
    EXPECT_DOUBLE_EQ(
        ViviendaAnterioresModelo(kFicheroTablaModelo130, "CAS16", {2016, 12, kSocioEmpresa, 1, 1}),
        0);
    this->Guardado131(2, kDeclaracionOrdinaria, {{"CAS12", 80}});
    EXPECT_DOUBLE_EQ(
        ViviendaAnterioresModelo(kFicheroTablaModelo131, "CAS12", {2016, 12, kSocioEmpresa, 4, 1}),
        80);
}

TYPED_TEST(ViviendaVentanas, TheWindowOf130ComputesBoxSixteenForAMarkedCompany) {
    // 500 taken in the first quarter (its complementary) and 100 in the
    // second.
    this->Guardado(1, kDeclaracionOrdinaria, {{16, 300}});
    this->Guardado(1, kDeclaracionComplementaria, {{16, 500}});
    this->Guardado(2, kDeclaracionOrdinaria, {{16, 100}});
    ASSERT_NO_FATAL_FAILURE(this->Marcar(true));
    auto w = AbrirActiva<TFModelo130>(Hoy());
    ASSERT_EQ(w->Periodo->Logica().Ve(), 3);
    // Agricultural income of 100.000: 2.000 of instalment, of which the
    // year leaves 60,14.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(8), "100000"));
    EXPECT_EQ(w->Casilla(14)->Text(), "2.000,00");
    EXPECT_EQ(w->Casilla(16)->Text(), "60,14");
    EXPECT_EQ(w->Casilla(17)->Text(), "1.939,86");
    EXPECT_EQ(w->CampoModelo("IMPING")->Text(), "1.939,86");
    // A business yield of 10.000 on top: 2 % of 10.000 and 100.000 is
    // 2.200, cut to the year's 660,14.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "10000"));
    EXPECT_EQ(w->Casilla(16)->Text(), "660,14");
    // A typed deduction stands until a box before it is left.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(16), "40"));
    EXPECT_EQ(w->Casilla(16)->Text(), "40,00");
    Pulsar(w->Barra1->Iconos[1]);
    TDatosModelo l;
    ASSERT_TRUE(LeerModelo(kFicheroTablaModelo130, CasillasModelo130(),
                           {2016, 12, kSocioEmpresa, 3, 1}, l));
    EXPECT_DOUBLE_EQ(l.Casilla(16), 40);
    EXPECT_DOUBLE_EQ(l.Casilla(19), 3960);

    // Without the company's mark the recomputation clears it.
    w.reset();
    ASSERT_NO_FATAL_FAILURE(this->Marcar(false));
    auto otra = AbrirActiva<TFModelo130>(Hoy());
    ASSERT_NO_FATAL_FAILURE(Teclear(otra->Casilla(8), "200000"));
    EXPECT_DOUBLE_EQ(otra->Casilla(16)->Logica().V(), 0);
    EXPECT_EQ(otra->Casilla(17)->Text(), "6.000,00"); // box 1 of 10.000 stored
}

TYPED_TEST(ViviendaVentanas, TheWindowOf131ComputesBoxTwelveForAMarkedCompany) {
    this->Guardado131(1, kDeclaracionOrdinaria, {{"CAS12", 600}});
    ASSERT_NO_FATAL_FAILURE(this->Marcar(true));
    auto w = AbrirActiva<TFModelo131>(Hoy());
    ASSERT_EQ(w->Periodo->Logica().Ve(), 3);
    // A yield of 100.000 at 10 %: box 10 of 10.000; 0,5 % of box 1 is 500,
    // of which the year leaves 60,14.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->template findChild<TEntrada*>("Rendimiento1"), "100000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->template findChild<TEntrada*>("Porcentaje1"), "10"));
    EXPECT_EQ(w->Casilla(10)->Text(), "10.000,00");
    EXPECT_EQ(w->Casilla(12)->Text(), "60,14");
    EXPECT_EQ(w->Casilla(15)->Text(), "9.939,86");
    EXPECT_EQ(w->CampoModelo("IMPING")->Text(), "9.939,86");
}

} // namespace
