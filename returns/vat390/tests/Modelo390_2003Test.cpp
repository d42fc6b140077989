// The core of return 390 up to 2003 without a screen: the totals and the
// partial recomputations of page 5, what leaving each box recomputes, the
// pages and their boxes, the return-file record, and on the set's SQLite
// database and on Firebird the calculation from the stored returns 300 and
// the one from the accounting product's books (over fixture tables of that
// product, linked as its set would be).

#include "returns/vat390/Importacion390_2003.h"
#include "returns/vat390/NucleoModelo390_2003.h"

#include "data/Acceso.h"
#include "data/Conexion.h"
#include "data/ErrorDatos.h"
#include "opening/ConexionBaseDatos.h"
#include "returns/vat390/tests/TablasContables390_2003.h"
#include "returns/withholding/tests/TablasProducto.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

using namespace pruebas;
using T = TTipoCasilla390;

// --- Totals ---------------------------------------------------------------------

struct TCasoTotales2003 {
    // Printed when a check fails. The test's own name is built from the case index ("caso0",
    // "caso1"), because googletest accepts just letters, digits and underscores there and these
    // labels hold spaces and punctuation.
    const char* nombre;
    QList<QPair<int, double>> importes; // typed amounts
    QList<QPair<int, double>> numeros;  // typed Numero boxes
    QList<QPair<int, int>> enteros;     // typed Entero boxes
    // Boxes left out of this list are not checked, so a case says nothing about them.
    QList<QPair<int, double>> esperado; // amounts after the pass
};

// The empty body is enough, since the parameter is the whole fixture. The plain TEST cases below
// reuse the name without clashing: they derive from ::testing::Test, while the TEST_P ones
// register under the "Casos/" prefix.
class Totales390_2003 : public ::testing::TestWithParam<TCasoTotales2003> {};

// A box the case does not name stays unset and reads as 0, which the totals rely on when they add
// boxes nobody typed.
TCasillas390 Casillas(const TCasoTotales2003& k) {
    TCasillas390 c;
    for (auto [n, v] : k.importes)
        c.PonerI(n, v);
    for (auto [n, v] : k.numeros)
        c.Numeros[n] = v;
    for (auto [n, v] : k.enteros)
        c.Enteros[n] = v;
    return c;
}

// The pass receives just the boxes, so the currency reaches it through the application object: app
// must be alive and Moneda set before the call. Euros round to cents, pesetas to whole units.
TEST_P(Totales390_2003, ThePassComputesTheDerivedBoxes) {
    TAplicacion app;
    app.Moneda = MoEuros;
    const TCasoTotales2003& k = GetParam();
    TCasillas390 c = Casillas(k);
    CalcularTotales390_2003(c);
    for (auto [n, v] : k.esperado)
        EXPECT_DOUBLE_EQ(c.I(n), v) << k.nombre << ": box " << n;
}

// The second case traces the main chain. Box 33 is 1000 + 500 + 2000 + 10 = 3510 and box 34 is 40
// + 35 + 320 + 1 = 396; box 47 adds box 36 (401), box 64 is 100 + 10 = 110, box 65 is 401 - 110 =
// 291 and box 86 is 291 - 6 = 285. Box 99 takes boxes 1, 3 and 5 but not 21, hence 3500. In the
// scaled block A is (200 - 10) x 0.5 = 95, while B scales before subtracting M: 200 x 20 / 100 x
// 0.5 - 4 = 16.
INSTANTIATE_TEST_SUITE_P(
    Casos, Totales390_2003,
    ::testing::Values(
        TCasoTotales2003{"nothing entered",
                         {},
                         {},
                         {},
                         {{33, 0}, {34, 0}, {47, 0}, {64, 0}, {65, 0}, {275, 0}, {277, 0}, {279, 0}, {280, 0},
                          {74, 0}, {84, 0}, {86, 0}, {247, 0}, {92, 0}, {94, 0}, {99, 0}, {108, 0}}},
        TCasoTotales2003{"the general regime and the deductions",
                         {{1, 1000}, {2, 40}, {3, 500}, {4, 35}, {5, 2000}, {6, 320}, {21, 10}, {22, 1}, {36, 5},
                          {49, 100}, {62, 10}, {85, 6}},
                         {},
                         {},
                         {{33, 3510}, {34, 396}, {47, 401}, {64, 110}, {65, 291}, {84, 291}, {86, 285}, {99, 3500},
                          {108, 3500}}},
        // Rounded once, on the result: 100.004 is 100.00 in euros.
        TCasoTotales2003{"a sum rounded to cents", {{1, 100.001}, {3, 0.001}, {5, 0.002}}, {}, {}, {{33, 100}, {99, 100}}},
        // Block 1 without coefficient: A = S - D, B = S x P / 100 - M.
        TCasoTotales2003{"a block without coefficient takes the greater result",
                         {{268, 100}, {274, 50}, {276, 30}, {278, 5}},
                         {},
                         {{24, 10}},
                         {{275, 150}, {277, 120}, {279, 10}, {280, 120}, {74, 120}, {79, 120}, {83, 120}, {84, 120}}},
        // A coefficient of 1 gives what no coefficient gives.
        TCasoTotales2003{"a block whose coefficient is 1",
                         {{281, 100}, {287, 50}, {289, 30}, {291, 5}},
                         {{42, 1}},
                         {{25, 10}},
                         {{288, 150}, {290, 120}, {292, 10}, {293, 120}, {74, 120}}},
        TCasoTotales2003{"a block scaled by its coefficient",
                         {{201, 200}, {209, 10}, {211, 4}},
                         {{15, 0.5}},
                         {{2, 20}},
                         {{208, 200}, {210, 95}, {212, 16}, {213, 95}, {74, 95}}},
        // A is -10 and B -20: the greater, A.
        TCasoTotales2003{"both results negative", {{222, 10}, {224, 20}}, {}, {}, {{221, 0}, {223, -10}, {225, -20}, {226, -10}}},
        // A = 100 - 90 = 10 and B = 100 x 10 / 100 = 10.
        TCasoTotales2003{"equal results", {{214, 100}, {222, 90}}, {}, {{3, 10}}, {{223, 10}, {225, 10}, {226, 10}}},
        TCasoTotales2003{"the four blocks and the table of boxes 242 to 246 in box 79",
                         {{268, 1}, {281, 2}, {201, 3}, {214, 4}, {242, 1}, {243, 2}, {244, 3}, {245, 4}, {246, 5},
                          {76, 100}, {80, 3}, {81, 2}, {227, 999}, {237, 999}},
                         {},
                         {},
                         {{74, 10}, {75, 15}, {79, 125}, {82, 5}, {83, 120}, {84, 120}}},
        TCasoTotales2003{"no percentage of box Numero22",
                         {{1, 1000}, {2, 160}, {93, 15}, {92, 40}, {247, 7}},
                         {},
                         {},
                         {{84, 160}, {247, 0}, {92, 0}, {94, -15}}},
        TCasoTotales2003{"a percentage in box Numero22",
                         {{1, 1000}, {2, 160}, {76, 40}, {93, 30}},
                         {{22, 50}},
                         {},
                         {{65, 160}, {83, 40}, {84, 200}, {247, 200}, {92, 100}, {94, 70}}},
        // A derived box typed over is recomputed.
        TCasoTotales2003{"box 99 follows boxes 1, 3 and 5",
                         {{99, 7}, {100, 10}, {101, 1}, {102, 2}, {103, 3}, {104, 4}, {105, 5}, {106, 6}, {107, 2},
                          {1, 20}},
                         {},
                         {},
                         {{99, 20}, {108, 37}}}),
    [](const ::testing::TestParamInfo<TCasoTotales2003>& i) { return "caso" + std::to_string(i.index); });

// The sum is rounded, not its terms: 100.4 + 0.4 = 100.8 gives 101, whereas rounding first would
// give 100 + 0 = 100.
TEST(Totales390_2003, InPesetasAmountsRoundToWholeUnits) {
    TAplicacion app;
    app.Moneda = MoPesetas;
    TCasillas390 c;
    c.PonerI(1, 100.4);
    c.PonerI(3, 0.4);
    c.PonerI(268, 10);
    c.Enteros[24] = 15; // 10 x 15 / 100 = 1.5
    CalcularTotales390_2003(c);
    EXPECT_DOUBLE_EQ(c.I(33), 101);
    EXPECT_DOUBLE_EQ(c.I(99), 101);
    EXPECT_DOUBLE_EQ(c.I(279), 2);
    // The greater of the block's two results: 10 - 0 = 10 against the rounded 2.
    EXPECT_DOUBLE_EQ(c.I(280), 10);
}

// The partial recomputations touch their own boxes only.
TEST(Totales390_2003, ThePartsOfPageFiveRecomputeTheirBoxesOnly) {
    TAplicacion app;
    app.Moneda = MoEuros;
    TCasillas390 c;
    c.PonerI(1, 500); // box 33 is not recomputed by them
    // Boxes 65, 83 and 84 are derived in a full pass, but here they are set by hand and do not
    // agree (300 + 20 is not 100). Each expected value therefore shows which box its formula
    // reads.
    c.PonerI(65, 300);
    c.PonerI(83, 20);
    c.PonerI(84, 100);
    c.PonerI(85, 30);
    c.PonerI(93, 5);
    c.Numeros[22] = 25;
    // Box 86 is box 84 less box 85: 100 - 30 = 70. Box 33 staying at 0 although box 1 holds 500
    // shows that no full pass ran.
    ModificacionParte7_390_2003(c);
    EXPECT_DOUBLE_EQ(c.I(86), 70);
    EXPECT_DOUBLE_EQ(c.I(33), 0);
    // Box 92 follows Numero22 even when it was typed.
    c.PonerI(92, 999);
    // Box 247 adds boxes 65 and 83 (300 + 20 = 320) and ignores box 84. Box 92 is 25 per cent of
    // box 84, 25, which replaces the typed 999, and box 94 takes box 93 off it: 25 - 5 = 20.
    ModificacionParte8_390_2003(c);
    EXPECT_DOUBLE_EQ(c.I(247), 320);
    EXPECT_DOUBLE_EQ(c.I(92), 25);
    EXPECT_DOUBLE_EQ(c.I(94), 20);
    // Boxes 99 to 107 get 1 to 9, so each carries a different weight in the sum and a wrong sign
    // or a skipped box changes the result.
    for (int n = 99; n <= 107; ++n)
        c.PonerI(n, n - 98);
    // Boxes 99 to 105 add and boxes 106 and 107 subtract: 28 - 17 = 11.
    ModificacionParte10_390_2003(c);
    EXPECT_DOUBLE_EQ(c.I(108), 1 + 2 + 3 + 4 + 5 + 6 + 7 - 8 - 9);
    // A full pass would set box 99 to 500 from box 1. This part takes box 99 as it stands, which
    // is what lets a typed value in it count.
    EXPECT_DOUBLE_EQ(c.I(99), 1);
    EXPECT_DOUBLE_EQ(c.I(84), 100);
}

// The answer depends on the kind of box as well as its number: Importe 1 leads to the totals while
// Texto 1 leads to nothing. A change to the ranges must keep both sides of a boundary right.
TEST(Totales390_2003, WhatLeavingEachBoxRecomputes) {
    using C = TCalculo390_2003;
    // Several rows sit on the two sides of a range's edge, such as 226 and 227, 241 and 242, or 94
    // and 95, where an off-by-one in the ranges would show.
    const struct {
        T tipo;
        int numero;
        C calculo;
    } casos[] = {
        {T::Importe, 1, C::TotalesSiCambia},   {T::Importe, 14, C::TotalesSiCambia},
        {T::Importe, 21, C::TotalesSiCambia},  {T::Importe, 65, C::TotalesSiCambia},
        {T::Importe, 74, C::TotalesSiempre},   {T::Importe, 84, C::TotalesSiempre},
        {T::Importe, 108, C::TotalesSiempre},  {T::Importe, 201, C::TotalesSiempre},
        {T::Importe, 226, C::TotalesSiempre},  {T::Importe, 227, C::Ninguno},
        {T::Importe, 241, C::Ninguno},         {T::Importe, 242, C::TotalesSiempre},
        {T::Importe, 246, C::TotalesSiempre},  {T::Importe, 268, C::TotalesSiempre},
        {T::Importe, 293, C::TotalesSiempre},  {T::Importe, 85, C::Parte7},
        {T::Importe, 86, C::Ninguno},          {T::Importe, 92, C::Parte8},
        {T::Importe, 94, C::Parte8},           {T::Importe, 247, C::Parte8},
        {T::Importe, 95, C::Ninguno},          {T::Importe, 99, C::Parte10},
        {T::Importe, 107, C::Parte10},         {T::Importe, 248, C::Ninguno},
        {T::Entero, 2, C::TotalesSiempre},     {T::Entero, 3, C::TotalesSiempre},
        {T::Entero, 24, C::TotalesSiempre},    {T::Entero, 25, C::TotalesSiempre},
        {T::Entero, 4, C::Ninguno},            {T::Numero, 15, C::TotalesSiempre},
        {T::Numero, 42, C::TotalesSiempre},    {T::Numero, 27, C::Ninguno},
        {T::Numero, 17, C::Ninguno},           {T::Numero, 22, C::Parte8},
        {T::Numero, 26, C::Parte8},            {T::Texto, 1, C::Ninguno},
        {T::Fecha, 1, C::Ninguno},
    };
    // The box's name is added to the message because the loop has no trace of its own; without it
    // a failure would not tell which row was wrong.
    for (const auto& k : casos)
        EXPECT_EQ(CalculoCasilla390_2003(k.tipo, k.numero), k.calculo) << NombreCasilla390(k.tipo, k.numero).toStdString();
}

// --- Pages and record ----------------------------------------------------------

TEST(Pantalla390_2003, SixPagesHoldEveryBoxOnce) {
    const QList<TPagina390_2003>& p = PaginasModelo390_2003();
    // Fatal on purpose of the loop below, which indexes pages 0 to 5 and would read past the end
    // of a shorter list.
    ASSERT_EQ(p.size(), 6);
    // One entry per page, in page order: the name of the box that takes the focus. The loop also
    // requires that box to be among the page's own.
    const QStringList focos{"Texto4", "Importe1", "Texto78", "Texto44", "Importe85", "Texto46"};
    // Box counts per page, written as sums of groups: page 1 holds 54 and the six pages 330
    // together. Adding or removing a box on a page means changing its sum here.
    const QList<int> cuantas{9 + 28 + 5 + 1 + 6 + 5, 14 + 45, 2 + 26 + 16 + 2, 2 + 10 + 46 + 21 + 7,
                             3 + 22 + 1 + 5, 27 + 18 + 9};
    // Declared outside the page loop, so a box repeated on another page is caught as well as one
    // repeated within its page. The key is the name, made from kind and number, so Texto1 and
    // Importe1 are different boxes.
    QSet<QString> nombres;
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(p[i].Panel, QString("TableroPagina%1").arg(i + 1));
        EXPECT_EQ(p[i].Foco, focos[i]);
        EXPECT_EQ(p[i].Casillas.size(), cuantas[i]) << i + 1;
        bool foco = false;
        for (const TCasilla390& c : p[i].Casillas) {
            const QString n = NombreCasilla390(c.Tipo, c.Numero);
            // Checked before the insertion on the next line; the other way round the name would
            // always be found.
            EXPECT_FALSE(nombres.contains(n)) << n.toStdString();
            nombres << n;
            foco = foco || n == focos[i];
        }
        EXPECT_TRUE(foco) << i + 1;
    }
    // The highest numbers fit the record's arrays.
    for (const TCasilla390& c : CasillasModelo390_2003()) {
        // Inclusive limits per kind; the last branch, 50, serves the Numero boxes. The record is
        // indexed directly by box number, so a box numbered higher needs a larger array and a new
        // limit here.
        const int limite = c.Tipo == T::Importe  ? 300
                           : c.Tipo == T::Texto  ? 80
                           : c.Tipo == T::Fecha  ? 5
                           : c.Tipo == T::Entero ? 31
                                                 : 50;
        EXPECT_LE(c.Numero, limite);
    }
}

// Follows one filled company, one set of parameters and some boxes into the record. The values
// differ from field to field, so two fields exchanged by mistake would be noticed.
TEST(Fichero390_2003, TheRecordTakesTheCompanyTheParametersAndEveryBox) {
    TEmpresa390_2003 e;
    e.Existe = true;
    e.NIF = "B12345674";
    e.Nombre = "TALLERES RIOJA SL";
    e.NombreCompleto = "TALLERES RIOJA, S.L.";
    e.NombrePila = "JUAN";
    e.Administracion = 26600;
    e.TipoVia = "CL";
    e.Direccion = "MAYOR";
    e.Numero = "12";
    e.Poblacion = "LOGRONO";
    e.Provincia = "LA RIOJA";
    e.Telefono = "941000000";
    e.CodigoPostal = "26001";
    TCasillas390 c;
    c.PonerI(293, 12.5);
    // Negative amounts must reach the record with their sign.
    c.PonerI(5, -3);
    c.Textos[79] = "AB";
    c.Textos[1] = "*";
    c.Fechas[5] = 20031231;
    c.Enteros[25] = 16;
    c.Numeros[42] = 0.75;
    // The fourth argument selects the process: false gives tpInternet here, true gives tpListado
    // in the calls at the end of the test.
    const RegistroModelo390_2001 r = RegistroModelo390_2003(e, {"C:\\AEAT\\", true}, 2003, false, c);
    EXPECT_EQ(r.TipodeProceso, tpInternet);
    EXPECT_EQ(r.RutaInternet, "C:\\AEAT\\");
    EXPECT_EQ(r.Ejercicio, 2003);
    EXPECT_EQ(r.NIF, "B12345674");
    // Comes from Nombre, not from NombreCompleto. The import from the returns 300 does the
    // opposite and puts NombreCompleto in box Texto26.
    EXPECT_EQ(r.RazonSocial, "TALLERES RIOJA SL");
    EXPECT_EQ(r.Nombre, "JUAN");
    EXPECT_EQ(r.Administracion, 26600);
    EXPECT_EQ(r.TipoVia, "CL");
    EXPECT_EQ(r.Direccion, "MAYOR");
    EXPECT_EQ(r.Numero, "12");
    EXPECT_EQ(r.Poblacion, "LOGRONO");
    EXPECT_EQ(r.Provincia, "LA RIOJA");
    // The company keeps its postal code as text; the record holds it as a number, so "26001"
    // becomes 26001.
    EXPECT_EQ(r.CodigoPostal, 26001);
    // The company above has a telephone, yet the record's field stays empty: the number is not
    // carried over.
    EXPECT_TRUE(r.Telefono.isEmpty());
    EXPECT_TRUE(r.HojaAdicional);
    EXPECT_TRUE(r.Escalera.isEmpty() && r.Piso.isEmpty() && r.Puerta.isEmpty());
    EXPECT_DOUBLE_EQ(r.Importes[293], 12.5);
    EXPECT_DOUBLE_EQ(r.Importes[5], -3);
    EXPECT_EQ(r.Textos[79], "AB");
    EXPECT_EQ(r.Textos[1], "*");
    EXPECT_EQ(r.Fechas[5], 20031231);
    EXPECT_EQ(r.Enteros[25], 16);
    EXPECT_DOUBLE_EQ(r.Numeros[42], 0.75);
    EXPECT_EQ(RegistroModelo390_2003(e, {}, 2003, true, c).TipodeProceso, tpListado);
    EXPECT_FALSE(RegistroModelo390_2003(e, {}, 2003, true, c).HojaAdicional);
}

// --- Calculation from the stored returns 300 ------------------------------------------

struct TFila300 {
    // Together they form the row's key, in the order year, period, company. The import picks rows
    // by year and company, and the period tells the fourth quarter from the rest.
    int ano, per, emp;
    // Fields not named here count as 0 in the expected sums.
    QList<QPair<const char*, double>> campos;
};
struct TCasoImportacion300 {
    const char* nombre;
    QList<TFila300> filas;
    QList<QPair<int, double>> esperado; // of the 22 boxes; the others 0
};

// The stored lines are triples of base, rate and quota, and the rate picks the pair of boxes, not
// the line's position. For CAS1 to CAS9, 4 goes to boxes 1 and 2, 7 to 3 and 4, 16 to 5 and 6; two
// lines at 7 give 200 + 300 = 500 in box 3 and 14 + 21 = 35 in box 4. For CAS10 to CAS18, 4 goes
// to 39 and 40, 0.5 to 35 and 36, 1 to 37 and 38.
const QList<TCasoImportacion300>& CasosImportacion300() {
    // Amounts added over the quarters are rounded at each addition: 0.005 twice makes 0.01 + 0.01
    // = 0.02 in box 3. DEV and COM are not added; they are taken from period 4 alone into boxes 98
    // and 97, and without rounding, so 12.345 stays 12.345. A first-quarter DEV of 80 therefore
    // leaves no trace.
    static const QList<TCasoImportacion300> casos{
        {"four quarters at 16%",
         {{2003, 1, 12, {{"CAS1", 1000}, {"CAS2", 16}, {"CAS3", 160}}},
          {2003, 2, 12, {{"CAS1", 2000}, {"CAS2", 16}, {"CAS3", 320}}},
          {2003, 3, 12, {{"CAS1", 3000}, {"CAS2", 16}, {"CAS3", 480}}},
          {2003, 4, 12, {{"CAS1", 4000}, {"CAS2", 16}, {"CAS3", 640}}}},
         {{5, 10000}, {6, 1600}}},
        {"each line by its rate; two lines at one rate add together",
         {{2003, 1, 12,
           {{"CAS1", 100}, {"CAS2", 4}, {"CAS3", 4}, {"CAS4", 200}, {"CAS5", 7}, {"CAS6", 14}, {"CAS7", 300},
            {"CAS8", 7}, {"CAS9", 21}}}},
         {{1, 100}, {2, 4}, {3, 500}, {4, 35}}},
        {"a rate of another design adds nothing",
         {{2003, 1, 12, {{"CAS1", 100}, {"CAS2", 12}, {"CAS3", 12}, {"CAS10", 100}, {"CAS11", 1.4}, {"CAS12", 1.4}}}},
         {}},
        {"the surcharge lines by their rates",
         {{2003, 2, 12,
           {{"CAS10", 100}, {"CAS11", 4}, {"CAS12", 4}, {"CAS13", 50}, {"CAS14", 0.5}, {"CAS15", 0.25},
            {"CAS16", 10}, {"CAS17", 1}, {"CAS18", 0.1}}}},
         {{39, 100}, {40, 4}, {35, 50}, {36, 0.25}, {37, 10}, {38, 0.1}}},
        {"the single boxes; 19 and 20 into two pairs",
         {{2003, 1, 12, {{"CAS19", 1000}, {"CAS20", 160}, {"CAS22", 30}, {"CAS23", 20}, {"CAS32", 5}, {"ING", 40}}},
          {2003, 2, 12, {{"CAS19", 1000}, {"CAS20", 160}, {"CAS22", 30}, {"CAS23", 20}, {"CAS32", 5}, {"ING", 60}}}},
         {{25, 2000}, {56, 2000}, {26, 320}, {57, 320}, {49, 60}, {53, 40}, {103, 10}, {95, 100}}},
        {"without a fourth quarter nothing is refunded or carried",
         {{2003, 3, 12, {{"DEV", 80}, {"COM", 20}}}},
         {}},
        {"the fourth quarter's refund and carry-forward, as stored",
         {{2003, 1, 12, {{"DEV", 80}, {"COM", 20}}}, {2003, 4, 12, {{"DEV", 12.345}, {"COM", 0}}}},
         {{98, 12.345}}},
        {"a fourth quarter without refund leaves box 98 at 0",
         {{2003, 4, 12, {{"DEV", 0}, {"COM", 50}}}},
         {{97, 50}}},
        // 10.004 twice: each addition rounded gives 20.00, not 20.01.
        {"every addition is rounded to cents at once",
         {{2003, 1, 12, {{"ING", 10.004}, {"CAS1", 0.005}, {"CAS2", 7}}},
          {2003, 2, 12, {{"ING", 10.004}, {"CAS1", 0.005}, {"CAS2", 7}}}},
         {{95, 20}, {3, 0.02}}},
        {"other years and companies are left out",
         {{2002, 1, 12, {{"ING", 50}}}, {2003, 1, 13, {{"ING", 50}}}, {2004, 4, 12, {{"DEV", 9}}},
          {2003, 2, 12, {{"ING", 1}}}},
         {{95, 1}}},
    };
    return casos;
}

// The base class brings up the engine M and the connection in entorno. Its members are reached
// through this-> because the base depends on the template parameter.
template <typename M> class Importacion390_2003 : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        // A failed ASSERT only returns from the function it is in, so the wrapper is needed to
        // stop here too. The base must go first, as the table is created on the connection it
        // opens.
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), kFicheroModelo300));
    }
    // Returns void because ASSERT_TRUE needs it. Callers wrap the call in ASSERT_NO_FATAL_FAILURE,
    // or a row that could not be stored would surface later as a wrong sum.
    static void Guardar(const TFila300& f) {
        QStringList campos;
        QVariantList valores;
        for (auto [campo, v] : f.campos) {
            campos << campo;
            valores << v;
        }
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroModelo300, {f.ano, f.per, f.emp}, campos, valores));
    }
    // A different value in each field, so that the page 1 test can tell the boxes apart. Nombre is
    // left empty, since the import takes NombreCompleto.
    static TEmpresa390_2003 Empresa() {
        TEmpresa390_2003 e;
        e.Existe = true;
        e.NIF = "B26123456";
        e.NombreCompleto = "TALLERES RIOJA, S.L.";
        e.TipoVia = "AV";
        e.Direccion = "DE LA PAZ";
        e.Numero = "7";
        e.Escalera = "A";
        e.Piso = "3";
        e.Puerta = "B";
        e.Poblacion = "LOGRONO";
        e.Provincia = "LA RIOJA";
        e.CodigoPostal = "26004";
        return e;
    }
};

// Each test below is instantiated once per engine in the list, so the same expectations must hold
// on both kinds of database.
TYPED_TEST_SUITE(Importacion390_2003, MotoresSetYFirebird, NombresMotores);

// Every one of the 22 boxes is written, 0 where nothing was added or taken.
TYPED_TEST(Importacion390_2003, TheBoxesAreTheSumsOfTheQuartersOfTheYear) {
    for (const TCasoImportacion300& k : CasosImportacion300()) {
        SCOPED_TRACE(k.nombre);
        // The cases share one database within the test; rows left from the case before would be
        // added to this one's sums.
        VaciarFichero(kFicheroModelo300);
        for (const TFila300& f : k.filas)
            ASSERT_NO_FATAL_FAILURE(this->Guardar(f));
        // Starts with 999 in the boxes the import owns. A box it failed to write would keep 999
        // and fail, while starting from an empty set it would read 0 and pass unnoticed.
        TCasillas390 c;
        for (int n : CasillasImportacion300_390_2003())
            c.PonerI(n, 999);
        ImportarDeclaracionesTrimestrales390_2003(c, 2003, 12, this->Empresa(), QDate(2004, 1, 20));
        // Boxes the case does not list are expected at 0: QHash::value returns a default-built
        // double for a missing key.
        QHash<int, double> esperado;
        for (auto [n, v] : k.esperado)
            esperado[n] = v;
        for (int n : CasillasImportacion300_390_2003())
            EXPECT_DOUBLE_EQ(c.I(n), esperado.value(n)) << "box " << n;
    }
}

// Separates three fates of a box already filled: overwritten by the import (49), left alone
// because it is not among the imported ones (62 and Texto4), and recomputed by the totals that run
// after it (33).
TYPED_TEST(Importacion390_2003, PageOneTakesTheCompanyAndTodayAndTheTotalsFollow) {
    ASSERT_NO_FATAL_FAILURE(this->Guardar({2003, 1, 12, {{"CAS1", 1000}, {"CAS2", 16}, {"CAS3", 160}}}));
    TCasillas390 c;
    c.PonerI(49, 7);   // written by the import: 0
    c.PonerI(62, 10);  // kept
    c.PonerI(33, 1);   // recomputed
    c.Textos[4] = "COMERCIO";
    ImportarDeclaracionesTrimestrales390_2003(c, 2003, 12, this->Empresa(), QDate(2004, 1, 20));
    EXPECT_EQ(c.T(25), "B26123456");
    EXPECT_EQ(c.T(26), "TALLERES RIOJA, S.L.");
    EXPECT_EQ(c.T(73), "AV");
    EXPECT_EQ(c.T(27), "DE LA PAZ");
    EXPECT_EQ(c.T(74), "7");
    EXPECT_EQ(c.T(75), "A");
    EXPECT_EQ(c.T(76), "3");
    EXPECT_EQ(c.T(77), "B");
    EXPECT_EQ(c.T(29), "LOGRONO");
    EXPECT_EQ(c.T(30), "LA RIOJA");
    EXPECT_EQ(c.T(4), "COMERCIO");
    EXPECT_EQ(c.Enteros.value(1), 26004);
    // Dates are kept as one integer, year x 10000 + month x 100 + day: 20 January 2004 is
    // 20040120. The day comes in as an argument, so the result does not depend on the clock.
    EXPECT_EQ(c.F(1), 20040120);
    EXPECT_DOUBLE_EQ(c.I(49), 0);
    EXPECT_DOUBLE_EQ(c.I(62), 10);
    EXPECT_DOUBLE_EQ(c.I(33), 1000);
    // The imported quota less the deduction kept in box 62: 160 - 10 = 150. It proves that the
    // totals run after the import, on old and new boxes together.
    EXPECT_DOUBLE_EQ(c.I(65), 150);
    EXPECT_DOUBLE_EQ(c.I(99), 1000);
    // A postal code that is no number gives 0.
    TEmpresa390_2003 e = this->Empresa();
    e.CodigoPostal = "";
    // Runs on the boxes of the first call, so the 0 expected next has to replace the 26004 already
    // there.
    ImportarDeclaracionesTrimestrales390_2003(c, 2003, 12, e, QDate(2004, 1, 20));
    EXPECT_EQ(c.Enteros.value(1), 0);
}

// The import must be all or nothing: a failure while reading leaves the caller's boxes exactly as
// they were, derived ones included.
TYPED_TEST(Importacion390_2003, AnEngineErrorWritesNoBox) {
    ASSERT_NO_FATAL_FAILURE(this->Guardar({2003, 1, 12, {{"ING", 10}}}));
    // Open files may still hold statements on the table, and an engine can refuse to drop a table
    // in use.
    TablaFicheros().CerrarTodos();
    {
        // The inner block destroys the query before the import runs. The table name needs its
        // quotes because it begins with a digit.
        QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
        ASSERT_TRUE(q.exec("DROP TABLE \"001054\"")) << q.lastError().text().toStdString();
    }
    TCasillas390 c;
    // Box 95 would become 10 and box 33 would become 0 if the import or the totals got through, so
    // both values reveal a partial write.
    c.PonerI(95, 7);
    c.PonerI(33, 5);
    const TCasillas390 antes = c;
    EXPECT_THROW(ImportarDeclaracionesTrimestrales390_2003(c, 2003, 12, this->Empresa(), QDate(2004, 1, 20)),
                 TErrorDatos);
    EXPECT_EQ(c, antes);
}

// --- Calculation from the accounting product's books ---------------------------------

struct TFactura {
    // As the cases use them: asitip 1 is an issued invoice and 2 a received one, fec is the
    // invoice date as yyyymmdd, and tipfac is the kind that, with asitip, chooses the boxes.
    int asitip, fec, tipfac;
    // Lines: base, rate, quota, surcharge base, surcharge rate, surcharge quota.
    QList<std::array<double, 6>> lineas;
    // Deletion-style mark of the row: "*" keeps the invoice out, while an empty string, a blank or
    // a database NULL lets it count. A bare QVariant() stands for the NULL.
    QVariant dob = QString();
};
struct TResultado {
    // Text, unlike the year in TFila300, because it is the first part of the results table's key.
    QString eje;
    int per;
    double imping, dev, impcom;
};
struct TCasoContable {
    const char* nombre;
    // Decides which period supplies boxes 98 and 97: with 2 it is period 4, with 1 period 12, and
    // with 3 there is none and both stay at 0.
    int tipiva;
    QList<TFactura> facturas;
    QList<TResultado> resultados;
    QList<QPair<int, double>> esperado;
};

// Received invoices go by kind: 0 and 1 to boxes 48 and 49 (100 + 50 + 10 = 160), 4 to 50 and 51,
// 3 to 52 and 53, 2 to 56 and 57, and 5 nowhere. Kind 2 is also split by rate, 7 to boxes 23 and
// 24, 16 to 25 and 26, 0 to 109, so its 300 in box 56 appears again as 200 + 40 + 60.
const QList<TCasoContable>& CasosContables() {
    // Box 95 adds IMPING over the year's periods whatever the filing kind: 100 + 200 + 300 + 400 =
    // 1000, without the 999 of 2002. DEV and IMPCOM come from the last period alone, so the 7 and
    // 7 of period 12 are ignored for a quarterly filer. In the surcharge case the base is borrowed
    // only where there is a quota: 400 goes to box 35 for a quota of 2, and the line with quota 0
    // adds nothing.
    static const QList<TCasoContable> casos{
        {"an issued invoice at 16% with a surcharge at 4%",
         2,
         {{1, 20030310, 0, {{1000, 16, 160, 1000, 4, 40}}}},
         {},
         {{5, 1000}, {6, 160}, {39, 1000}, {40, 40}}},
        {"issued lines by rate, kinds 0 and 1; rate 0 to box 105",
         2,
         {{1, 20030110, 1, {{100, 4, 4, 0, 0, 0}, {200, 7, 14, 0, 0, 0}, {300, 0, 0, 0, 0, 0}}},
          {1, 20031231, 0, {{50, 7, 3.5, 0, 0, 0}}}},
         {},
         {{1, 100}, {2, 4}, {3, 250}, {4, 17.5}, {105, 300}}},
        // No surcharge base but a surcharge quota: the VAT base is taken.
        {"a surcharge quota without its base takes the line's base",
         2,
         {{1, 20030601, 0, {{400, 16, 64, 0, 0.5, 2}, {100, 16, 16, 0, 1, 0}}}},
         {},
         {{5, 500}, {6, 80}, {35, 400}, {36, 2}}},
        {"a line without base adds nothing",
         2,
         {{1, 20030601, 0, {{0, 16, 160, 1000, 4, 40}}}},
         {},
         {}},
        {"kinds 2 and 3 add their base whatever the rate; kind 4 nothing",
         2,
         {{1, 20030201, 2, {{700, 16, 112, 0, 0, 0}}},
          {1, 20030202, 3, {{80, 7, 5.6, 0, 0, 0}}},
          {1, 20030203, 4, {{999, 16, 160, 0, 0, 0}}}},
         {},
         {{103, 700}, {104, 80}}},
        {"an issued line at 12% adds no VAT box but its surcharge counts",
         2,
         {{1, 20030301, 0, {{100, 12, 12, 100, 1, 1}}}},
         {},
         {{37, 100}, {38, 1}}},
        {"received invoices by kind; imports by rate too",
         2,
         {{2, 20030301, 0, {{100, 16, 16, 0, 0, 0}, {50, 4, 2, 0, 0, 0}}},
          {2, 20030302, 1, {{10, 33, 3, 0, 0, 0}}},
          {2, 20030303, 4, {{20, 16, 3.2, 0, 0, 0}}},
          {2, 20030304, 3, {{30, 7, 2.1, 0, 0, 0}}},
          {2, 20030305, 2, {{200, 7, 14, 0, 0, 0}, {60, 0, 0, 0, 0, 0}, {40, 16, 6.4, 0, 0, 0}}},
          {2, 20030306, 5, {{999, 16, 160, 0, 0, 0}}}},
         {},
         {{48, 160}, {49, 21}, {50, 20}, {51, 3.2}, {52, 30}, {53, 2.1}, {56, 300}, {57, 20.4}, {23, 200},
          {24, 14}, {25, 40}, {26, 6.4}, {109, 60}}},
        // Booked in the year, dated in the one before; flagged rows.
        {"only the year's invoice dates and unflagged rows count",
         2,
         {{1, 20021231, 0, {{999, 16, 160, 0, 0, 0}}},
          {1, 20040101, 0, {{999, 16, 160, 0, 0, 0}}},
          {1, 20030505, 0, {{999, 16, 160, 0, 0, 0}}, QStringLiteral("*")},
          {1, 20030506, 0, {{10, 16, 1.6, 0, 0, 0}}, QStringLiteral(" ")},
          {1, 20030507, 0, {{20, 16, 3.2, 0, 0, 0}}, QVariant()}},
         {},
         {{5, 30}, {6, 4.8}}},
        {"a quarterly filer: the paid amounts and the fourth quarter",
         2,
         {},
         {{"2003", 1, 100, 0, 0}, {"2003", 2, 200, 0, 0}, {"2003", 3, 300, 0, 0}, {"2003", 4, 400, 50, 60},
          {"2002", 4, 999, 9, 9}, {"2003", 12, 0, 7, 7}},
         {{95, 1000}, {98, 50}, {97, 60}}},
        {"a monthly filer takes December",
         1,
         {},
         {{"2003", 4, 10, 5, 5}, {"2003", 12, 20, 0, 30}},
         {{95, 30}, {97, 30}}},
        {"another filing kind takes no last period",
         3,
         {},
         {{"2003", 4, 10, 5, 5}, {"2003", 12, 20, 6, 6}},
         {{95, 30}}},
    };
    return casos;
}

template <typename M> class Contabilidad390_2003 : public TPruebaMotor<M> {
protected:
    static constexpr int kC = kProductoContabilidad390_2003;
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        // Has to precede the table creation below, which works from the definitions in Catalogo().
        TablasContables390_2003();
        // The accounting's set: its tables beside the test set's, reached
        // through a connection of its own as a linked set is.
        const QString conexion = this->entorno.conexion();
        // These two tables belong to the accounting's set and are created under "C01"; the results
        // table that follows is created without a set of its own.
        for (int n : {kFicheroFacturasContables390_2003, kFicheroParametrosContables390_2003})
            ASSERT_NO_FATAL_FAILURE(CrearTabla(conexion, Catalogo(), n, "C01"));
        ASSERT_NO_FATAL_FAILURE(CrearTabla(conexion, Catalogo(), kFicheroResultados390_2003));
        // The clone copies the connection's settings under the name used for the linked product,
        // but it starts closed, hence the explicit open().
        QSqlDatabase enlace = QSqlDatabase::cloneDatabase(conexion, NombreConexionAplicacion(kC));
        ASSERT_TRUE(enlace.open()) << enlace.lastError().text().toStdString();
        TAplicacion& a = this->entorno.app();
        // Marks the product as present and names its set by hand. EnlazarContabilidad390_2003,
        // which does the linking in earnest, has its own test at the end.
        a.BDAPlicacion[kC] = "C01";
        a.ExisteAplicacion[kC] = true;
    }
    void TearDown() override {
        // The order matters: files first, since they may hold queries on the link, then the link's
        // connection, then the base with the main one.
        TablaFicheros().CerrarTodos();
        CerrarConexion(NombreConexionAplicacion(kC));
        TPruebaMotor<M>::TearDown();
    }
    // Loads one case into the three tables after emptying them, so that a case never sees the rows
    // of the previous one.
    void Guardar(const TCasoContable& k) {
        VaciarFichero(kFicheroFacturasContables390_2003);
        VaciarFichero(kFicheroParametrosContables390_2003);
        VaciarFichero(kFicheroResultados390_2003);
        TAccesoDatos& d = AccesoDatos();
        // The parameters are a single row with code 1, the same key the link test looks up.
        ASSERT_TRUE(d.AltaRegistroValores(kFicheroParametrosContables390_2003, {1}, {"TIPIVA"}, {k.tipiva}));
        // Last part of the invoice's key. Counting up keeps the rows distinct although they share
        // "2003" and "A".
        int cod = 0;
        for (const TFactura& f : k.facturas) {
            QStringList campos{"FEC", "ASITIP", "TIPFAC", "DOB"};
            QVariantList valores{f.fec, f.asitip, f.tipfac, f.dob};
            for (int i = 0; i < f.lineas.size(); ++i) {
                // In the same order as the six values of a line. The fields are numbered from 1
                // and the list from 0, so the third value of the second line (i = 1, j = 2) goes
                // to CIVA2.
                const char* prefijos[] = {"BIVA", "PIVA", "CIVA", "BREC", "PREC", "CREC"};
                for (int j = 0; j < 6; ++j) {
                    campos << QString("%1%2").arg(prefijos[j]).arg(i + 1);
                    valores << f.lineas[i][j];
                }
            }
            // Booked in 2003, whatever the invoice's date.
            ASSERT_TRUE(d.AltaRegistroValores(kFicheroFacturasContables390_2003, {"2003", "A", ++cod}, campos, valores));
        }
        for (const TResultado& r : k.resultados)
            ASSERT_TRUE(d.AltaRegistroValores(kFicheroResultados390_2003, {r.eje, r.per}, {"IMPING", "DEV", "IMPCOM"},
                                              {r.imping, r.dev, r.impcom}));
    }
};

TYPED_TEST_SUITE(Contabilidad390_2003, MotoresSetYFirebird, NombresMotores);

// Every one of the 33 boxes is written, 0 where nothing was added or taken.
TYPED_TEST(Contabilidad390_2003, TheBooksOfTheYearAreSummedByKindAndRate) {
    for (const TCasoContable& k : CasosContables()) {
        SCOPED_TRACE(k.nombre);
        ASSERT_NO_FATAL_FAILURE(this->Guardar(k));
        TCasillas390 c;
        // The same 999 marker as in the import from the returns 300: a box not written is told
        // from one written as 0.
        for (int n : CasillasImportacionContable390_2003())
            c.PonerI(n, 999);
        ImportarContabilidad390_2003(c, 2003);
        QHash<int, double> esperado;
        for (auto [n, v] : k.esperado)
            esperado[n] = v;
        // A tolerance, since sums such as 14 + 6.4 need not be exact in binary; 1e-9 is far below
        // a cent.
        for (int n : CasillasImportacionContable390_2003())
            EXPECT_NEAR(c.I(n), esperado.value(n), 1e-9) << "box " << n;
    }
}

TYPED_TEST(Contabilidad390_2003, TheTotalsFollowAndAnEngineErrorWritesNoBox) {
    // The invoice brings a quota of 160 and box 62 is not among the imported boxes, so box 65 ends
    // at 160 - 10 = 150.
    ASSERT_NO_FATAL_FAILURE(this->Guardar({"", 2, {{1, 20030310, 0, {{1000, 16, 160, 0, 0, 0}}}}, {}, {}}));
    TCasillas390 c;
    c.PonerI(62, 10);
    ImportarContabilidad390_2003(c, 2003);
    EXPECT_DOUBLE_EQ(c.I(33), 1000);
    EXPECT_DOUBLE_EQ(c.I(65), 150);
    EXPECT_DOUBLE_EQ(c.I(62), 10);

    TablaFicheros().CerrarTodos();
    {
        QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
        // The results table is dropped while the invoices remain readable. The boxes must stay
        // untouched even when part of the reading could succeed.
        ASSERT_TRUE(q.exec("DROP TABLE \"001123\"")) << q.lastError().text().toStdString();
    }
    // Copies the boxes as the successful import left them, so the comparison covers real amounts
    // and totals, not an empty set.
    const TCasillas390 antes = c;
    EXPECT_THROW(ImportarContabilidad390_2003(c, 2003), TErrorDatos);
    EXPECT_EQ(c, antes);
}

// The link to the accounting's set: made where the set is, made again on
// the next call (the files of the old link are not read through the new
// one) and dropped when the set is not there.
class Enlace390_2003 : public TPruebaMotor<MotorSet> {
protected:
    // Lays out two sets on disk as the product would have them, under DiscoDatos and RutaRaiz:
    // QBX/QBXCON/DATOS/C01/C01.sqlite and the same for C02. The link has to find the files by that
    // path.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<MotorSet>::SetUp());
        ASSERT_TRUE(raiz.isValid());
        TAplicacion& a = entorno.app();
        a.DiscoDatos = raiz.path();
        a.RutaRaiz = "/QBX";
        // Defines the file with just the key and the one field this test reads; it must come
        // before CrearTabla, which uses the catalogue.
        Tabla(kFicheroParametrosContables390_2003, {"COD:i"}, {"TIPIVA:i"});
        // The two sets differ in TIPIVA, 2 against 1, so the value read back tells which of them
        // is linked.
        for (auto [set, tipiva] : {std::pair{"C01", 2}, std::pair{"C02", 1}}) {
            const QString datos = raiz.filePath(QString("QBX/QBXCON/DATOS/%1").arg(set));
            ASSERT_TRUE(QDir().mkpath(datos));
            const QString conexion = QString("preparar_%1").arg(set);
            // The function returns the error text, so an empty string means that the connection
            // opened.
            ASSERT_EQ(AbrirConexionSQLite(conexion, datos + "/" + set + ".sqlite"), QString());
            ASSERT_NO_FATAL_FAILURE(CrearTabla(conexion, Catalogo(), kFicheroParametrosContables390_2003, set));
            QSqlQuery q(QSqlDatabase::database(conexion));
            ASSERT_TRUE(q.exec(QString("INSERT INTO \"") + set + QString("012\" (\"COD\", \"TIPIVA\") VALUES (1, %1)").arg(tipiva)))
                << q.lastError().text().toStdString();
            // Ends the statement before its connection is closed. The preparing connection must
            // not outlive this step, so that afterwards the set is reached through the link alone.
            q.finish();
            CerrarConexion(conexion);
        }
    }
    void TearDown() override {
        TablaFicheros().CerrarTodos();
        CerrarConexion(NombreConexionAplicacion(kProductoContabilidad390_2003));
        TPruebaMotor<MotorSet>::TearDown();
    }
    // Gives -1 when the row cannot be found, a value neither set stores, so a missing link is not
    // confused with C01 or C02.
    static int Tipiva() {
        if (!BuscarClave1(kFicheroParametrosContables390_2003, 1))
            return -1;
        return LeerCampo(kFicheroParametrosContables390_2003, QStringLiteral("TIPIVA")).toInt();
    }
    // Deleted with its contents when the fixture is destroyed, which is after TearDown has closed
    // the connection to the files inside it.
    QTemporaryDir raiz;
};

TEST_F(Enlace390_2003, TheSetIsLinkedAgainOnEachCallAndDroppedWhenMissing) {
    TAplicacion& a = entorno.app();
    EnlazarContabilidad390_2003(a, "C01");
    EXPECT_TRUE(a.ExisteAplicacion[kProductoContabilidad390_2003]);
    EXPECT_EQ(Tipiva(), 2);
    EnlazarContabilidad390_2003(a, "C02");
    EXPECT_TRUE(a.ExisteAplicacion[kProductoContabilidad390_2003]);
    // Reading 1 shows that the row comes from C02; a file still open on the first link would give
    // 2 again.
    EXPECT_EQ(Tipiva(), 1);
    // SetUp made no C09, so this call must clear the mark and also cut the link to C02, which
    // would otherwise still answer 1.
    EnlazarContabilidad390_2003(a, "C09");
    EXPECT_FALSE(a.ExisteAplicacion[kProductoContabilidad390_2003]);
    EXPECT_EQ(Tipiva(), -1);
}

} // namespace
