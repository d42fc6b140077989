// The figures of return 390 for 2004 to 2008 and for 2009 without a
// screen: the totals of each form as tables of cases, and the calculation
// of a new return from the year's stored quarterly returns (300 up to 2008,
// 303 in 2009) on the set's SQLite database and on Firebird.

#include "returns/vat390/Modelo390_2004.h"

#include "data/Acceso.h"
#include "returns/comun/Acarreos.h"
#include "returns/withholding/tests/TablasProducto.h"

#include <gtest/gtest.h>

namespace {

using namespace pruebas;

// --- Totals ---------------------------------------------------------------------

struct TCasoTotales {
    const char* nombre;
    QList<QPair<int, double>> importes; // typed amounts
    QList<QPair<int, double>> numeros;  // typed number boxes
    QList<QPair<int, double>> esperado; // computed amounts
};

void ComprobarTotales(const TCasoTotales& k, void (*calcular)(TCasillas390&)) {
    TCasillas390 c;
    for (auto [n, v] : k.importes)
        c.PonerI(n, v);
    for (auto [n, v] : k.numeros)
        c.Numeros[n] = v;
    calcular(c);
    for (auto [n, v] : k.esperado)
        EXPECT_DOUBLE_EQ(c.I(n), v) << k.nombre << ": box " << n;
    // The boxes typed keep their values.
    for (auto [n, v] : k.importes) {
        const bool calculada = CasillaCalculada390_2009(TTipoCasilla390::Importe, n) ||
                               CasillaCalculada390_2004(TTipoCasilla390::Importe, n);
        if (!calculada)
            EXPECT_DOUBLE_EQ(c.I(n), v) << k.nombre << ": typed box " << n;
    }
}

class Totales390_2004 : public ::testing::TestWithParam<TCasoTotales> {};
TEST_P(Totales390_2004, ThePassComputesTheFormsBoxes) { ComprobarTotales(GetParam(), CalcularTotales390_2004); }

INSTANTIATE_TEST_SUITE_P(
    Casos, Totales390_2004,
    ::testing::Values(
        TCasoTotales{"empty", {}, {}, {{33, 0}, {34, 0}, {47, 0}, {64, 0}, {65, 0}, {84, 0}, {86, 0}, {108, 0}}},
        TCasoTotales{"rounded once, on the sum", {{1, 0.004}, {3, 0.004}}, {}, {{33, 0.01}}},
        // The intra-group bases count in box 33 as their quotas in box 34.
        TCasoTotales{"intra-group operations",
                     {{500, 100}, {501, 16}, {502, 10}, {503, 0.7}, {504, 5}, {505, 0.2}, {27, 3}, {28, 0.5}},
                     {},
                     {{33, 118}, {34, 17.4}, {47, 17.4}, {65, 17.4}}},
        TCasoTotales{"accrued, surcharge and deductions",
                     {{1, 1000}, {2, 40}, {5, 2000}, {6, 320}, {36, 5}, {38, 2}, {46, -1}, {49, 100}, {513, 10},
                      {51, 20}, {521, 1}, {53, 2}, {55, 3}, {57, 4}, {59, 5}, {61, 6}, {62, 7}, {63, -8}, {522, 9}},
                     {},
                     {{33, 3000}, {34, 360}, {47, 366}, {64, 159}, {65, 207}, {84, 207}, {86, 207}}},
        // Activity 1 with its corrective index: (150 - 30) x 0.5 against
        // 150 x 20 % x 0.5 + 3; the result is the higher.
        TCasoTotales{"activity with an index",
                     {{533, 100}, {534, 50}, {541, 30}, {543, 3}},
                     {{20, 0.5}, {21, 20}},
                     {{540, 150}, {542, 60}, {544, 18}, {545, 60}, {74, 60}, {79, 60}, {83, 60}, {84, 60}}},
        // An index of 0 is no index.
        TCasoTotales{"activity without an index",
                     {{546, 100}, {554, 10}},
                     {{23, 10}},
                     {{553, 100}, {555, 90}, {557, 10}, {558, 90}}},
        // A result below the minimum quota gives the minimum.
        TCasoTotales{"the minimum quota",
                     {{572, 200}, {580, 190}, {582, 1}},
                     {{41, 20}},
                     {{579, 200}, {581, 10}, {583, 41}, {584, 41}, {74, 41}}},
        // Each activity has its own percentage: block 3's changes box 570
        // and nothing in blocks 1, 2 and 4.
        TCasoTotales{"the percentage of activity 3",
                     {{533, 100}, {546, 100}, {559, 100}, {572, 100}},
                     {{32, 50}},
                     {{544, 0}, {557, 0}, {570, 50}, {583, 0}, {571, 100}}},
        TCasoTotales{"simplified and agricultural results",
                     {{545, 1}, {600, 1}, {604, 2}, {76, 10}, {77, 0.5}, {78, 0.25}, {80, 2}, {81, 1}, {85, 4}},
                     {},
                     {{74, 0}, {75, 3}, {79, 13.75}, {82, 3}, {83, 10.75}, {84, 10.75}, {86, 6.75}}},
        // Without the percentage of the common territory its result is 0.
        TCasoTotales{"no common territory", {{1, 1000}, {2, 160}, {93, 5}}, {}, {{84, 160}, {605, 0}, {92, 0}, {94, -5}}},
        TCasoTotales{"part common territory",
                     {{1, 1000}, {2, 160.02}, {93, 5}},
                     {{1, 50}},
                     {{605, 160.02}, {92, 80.01}, {94, 75.01}}},
        TCasoTotales{"volume of operations",
                     {{1, 1000}, {5, 500}, {450, 30}, {35, 100}, {37, 10}, {39, 5}, {41, 1}, {103, 50}, {104, 4},
                      {105, 3}, {110, 2}, {112, 1}, {100, 20}, {101, 10}, {106, 20}, {107, 7}},
                     {},
                     {{102, 116}, {99, 1414}, {108, 1593}}}));

class Totales390_2009 : public ::testing::TestWithParam<TCasoTotales> {};
TEST_P(Totales390_2009, ThePassComputesTheFormsBoxes) { ComprobarTotales(GetParam(), CalcularTotales390_2009); }

INSTANTIATE_TEST_SUITE_P(
    Casos, Totales390_2009,
    ::testing::Values(
        // The deductible groups of page 3 by rate give the totals 48 to 59
        // and the intra-group ones, which box 64 then reads.
        TCasoTotales{"deductible by rate",
                     {{190, 100}, {192, 50}, {194, 10}, {191, 4}, {193, 3.5}, {195, 1.6}, {507, 1}, {509, 1}, {511, 1},
                      {197, 2}, {515, 0.5}, {203, 3}, {209, 0.25}, {215, 0.126}, {221, 0.004}, {223, 0.004}},
                     {},
                     {{48, 160}, {49, 9.1}, {513, 3}, {51, 2}, {521, 0.5}, {53, 3}, {55, 0.25}, {57, 0.13}, {59, 0.01},
                      {64, 17.99}, {65, -17.99}}},
        TCasoTotales{"typed totals are recomputed",
                     {{48, 999}, {49, 999}, {520, 5}, {58, 7}},
                     {},
                     {{48, 0}, {49, 0}, {520, 0}, {58, 0}, {64, 0}}},
        // The second module of activity 1 is box 304.
        TCasoTotales{"activity 1", {{533, 10}, {304, 20}, {534, 40}, {535, 5}}, {}, {{540, 35}, {545, 35}}},
        TCasoTotales{"volume with used goods and travel agencies",
                     {{1, 100}, {227, 7}, {228, 3}},
                     {},
                     {{99, 100}, {108, 110}}}));

// --- Imports -------------------------------------------------------------------------

template <typename M> class Importacion390_2004 : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), kFicheroModelo300));
        ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), kFicheroModelo303));
    }
    static void Fila(int fichero, int ano, int periodo, int empresa, const QList<QPair<const char*, double>>& valores) {
        QStringList campos;
        QVariantList v;
        for (auto [c, x] : valores) {
            campos << QString::fromLatin1(c);
            v << x;
        }
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(fichero, {ano, periodo, empresa}, campos, v));
    }
};

TYPED_TEST_SUITE(Importacion390_2004, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(Importacion390_2004, TheReturns300OfTheYearAreSummed) {
    using P = Importacion390_2004<TypeParam>;
    // Lines at 16, 7 and an unknown 8; a surcharge line at 4; single boxes.
    P::Fila(kFicheroModelo300, 2006, 1, 12,
            {{"CAS1", 1000}, {"CAS2", 16}, {"CAS3", 160}, {"CAS4", 200}, {"CAS5", 7}, {"CAS6", 14}, {"CAS7", 50},
             {"CAS8", 8}, {"CAS9", 4}, {"CAS10", 100}, {"CAS11", 4}, {"CAS12", 4}, {"CAS19", 300}, {"CAS20", 48},
             {"CAS22", 90.5}, {"CAS23", 10}, {"CAS25", 5}, {"CAS31", 33.33}, {"CAS32", 70}, {"ING", 50}});
    // Surcharge lines at 0.5 and 1; box 31 only counts in the first quarter.
    P::Fila(kFicheroModelo300, 2006, 2, 12,
            {{"CAS1", 500}, {"CAS2", 4}, {"CAS3", 20}, {"CAS13", 200}, {"CAS14", 0.5}, {"CAS15", 1}, {"CAS16", 100},
             {"CAS17", 1}, {"CAS18", 1}, {"CAS19", 0.004}, {"CAS31", 99}, {"ING", 60}});
    // A refund and a prorrata before the fourth quarter are not taken.
    P::Fila(kFicheroModelo300, 2006, 3, 12,
            {{"CAS4", 100}, {"CAS5", 16}, {"CAS6", 16}, {"CAS19", 0.004}, {"DEV", 77}, {"CAS27N", 5}});
    P::Fila(kFicheroModelo300, 2006, 4, 12,
            {{"CAS1", 10.004}, {"CAS2", 16}, {"CAS3", 1.6}, {"DEV", 0}, {"COM", 25}, {"CAS27N", -3}, {"ING", 10}});
    // Another year and another company.
    P::Fila(kFicheroModelo300, 2005, 1, 12, {{"CAS1", 1}, {"CAS2", 16}, {"CAS3", 0.16}, {"ING", 1}});
    P::Fila(kFicheroModelo300, 2006, 1, 13, {{"CAS1", 1}, {"CAS2", 16}, {"CAS3", 0.16}, {"ING", 1}});

    TCasillas390 c;
    c.PonerI(1, 12345);  // written over
    c.PonerI(450, 100);  // not written, read by the totals
    c.PonerI(600, 2);    // idem
    ImportarDeclaracionesTrimestrales390_2004(c, 2006, 12);
    const QList<QPair<int, double>> esperado{
        {1, 500},   {2, 20},  {3, 200}, {4, 14},   {5, 1110}, {6, 177.6}, {35, 200}, {36, 1},   {37, 100},
        {38, 1},    {39, 100}, {40, 4}, {25, 300}, {56, 300}, {26, 48},   {57, 48},  {49, 90.5}, {53, 10},
        {61, 5},    {103, 70}, {95, 120}, {85, 33.33}, {97, 25}, {98, 0},   {522, -3},
        // The totals follow.
        {33, 2110}, {34, 259.6}, {47, 265.6}, {64, 150.5}, {65, 115.1}, {75, 2}, {84, 117.1}, {86, 83.77},
        {102, 400}, {99, 1510}, {108, 1980}};
    for (auto [n, v] : esperado)
        EXPECT_DOUBLE_EQ(c.I(n), v) << "box " << n;
    EXPECT_DOUBLE_EQ(c.I(450), 100);
}

TYPED_TEST(Importacion390_2004, WithoutReturnsEveryBoxOfTheImportIsZero) {
    TCasillas390 c;
    for (int n : CasillasImportacion390_2004())
        c.PonerI(n, 7);
    c.PonerI(48, 3);
    ImportarDeclaracionesTrimestrales390_2004(c, 2006, 12);
    for (int n : CasillasImportacion390_2004())
        EXPECT_DOUBLE_EQ(c.I(n), 0) << n;
    EXPECT_DOUBLE_EQ(c.I(48), 3);
    EXPECT_DOUBLE_EQ(c.I(65), 0);
    ImportarDeclaracionesTrimestrales390_2009(c, 2009, 12, {});
    for (int n : CasillasImportacion390_2009())
        EXPECT_DOUBLE_EQ(c.I(n), 0) << n;
}

TYPED_TEST(Importacion390_2004, TheReturns303Of2009GoToTheirBoxesByTheCompanysPeriods) {
    using P = Importacion390_2004<TypeParam>;
    P::Fila(kFicheroModelo303, 2009, 1, 12,
            {{"CAS1", 100}, {"CAS2", 16}, {"CAS3", 16}, {"CAS16", 10}, {"CAS17", 1}, {"CAS18", 0.1}, {"CAS19", 50},
             {"CAS20", 8}, {"CAS22", 10}, {"CAS23", 1.6}, {"CAS24", 20}, {"CAS25", 3.2}, {"CAS26", 1}, {"CAS27", 2},
             {"CAS28", 3}, {"CAS29", 4}, {"CAS30", 5}, {"CAS31", 6}, {"CAS32", 7}, {"CAS33", 8}, {"CAS34", 9},
             {"CAS41", 11.11}, {"CAS42", 12}, {"IMPING", 5}, {"DEV", 0}});
    P::Fila(kFicheroModelo303, 2009, 4, 12,
            {{"CAS4", 10}, {"CAS5", 7}, {"CAS6", 0.7}, {"CAS22", 1}, {"CAS41", 99}, {"DEV", 40}, {"IMPCOM", 0},
             {"CAS36", 7}, {"IMPING", 6}});
    P::Fila(kFicheroModelo303, 2009, 12, 12, {{"DEV", 15}, {"IMPCOM", 30}, {"CAS36", -2}});
    struct Caso {
        const char* nombre;
        TEmpresa390_2009 empresa;
        QList<QPair<int, double>> esperado;
    };
    const Caso casos[] = {
        {"quarterly", {false, false}, {{96, 0}, {97, 0}, {98, 40}, {522, 7}}},
        {"monthly", {true, false}, {{96, 0}, {97, 30}, {98, 15}, {522, -2}}},
        {"monthly refund register", {false, true}, {{96, 55}, {97, 0}, {98, 0}, {522, 7}}},
    };
    for (const Caso& k : casos) {
        TCasillas390 c;
        c.PonerI(190, 50); // typed before: the sums of page 3 read it
        ImportarDeclaracionesTrimestrales390_2009(c, 2009, 12, k.empresa);
        QList<QPair<int, double>> esperado{
            {5, 100}, {6, 16},  {3, 10},  {4, 0.7},  {37, 10}, {38, 0.1}, {25, 50},  {26, 8},   {194, 11},
            {195, 1.6}, {200, 20}, {201, 3.2}, {206, 1}, {207, 2}, {212, 3}, {213, 4}, {218, 5}, {219, 6},
            {224, 7}, {225, 8}, {61, 9}, {85, 11.11}, {103, 12}, {95, 11},
            // The totals of page 3 follow from the import and the typed box.
            {48, 61}, {49, 1.6}, {50, 20}, {51, 3.2}, {56, 5}, {59, 8}};
        esperado << k.esperado;
        for (auto [n, v] : esperado)
            EXPECT_DOUBLE_EQ(c.I(n), v) << k.nombre << ": box " << n;
    }
}

} // namespace
