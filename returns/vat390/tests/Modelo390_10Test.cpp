// The cores of return 390 for 2010-2011 and 2012-2013 without a screen:
// the totals of both designs, the activity and identification of page 1,
// the record of the agency document, the checks of 2012 and 2013, the
// draft's record, and the import of a year of stored returns 303 on the
// set's SQLite database and on Firebird.

#include "returns/vat390/ImportacionModelo390_10.h"
#include "returns/vat390/NucleoModelo390_10.h"

#include "data/Acceso.h"
#include "data/ErrorDatos.h"
#include "returns/comun/Acarreos.h"
#include "returns/withholding/tests/TablasProducto.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

using namespace pruebas;
using namespace ModelosPDF_XML;

// The integer value of a design is also its exercise: the import test turns k10 and k12 into 2010
// and 2012 with int(), and failure messages print them the same way. Exercises 2011 and 2013 reuse
// the same two designs.
constexpr TDiseno390_10 k10 = TDiseno390_10::D2010;
constexpr TDiseno390_10 k12 = TDiseno390_10::D2012;

// Google Test accepts only letters, digits and underscores in the name of a parameterised test, so
// "2010 common territory at 60 %" becomes "2010_common_territory_at_60__". Two case names that
// differ only in punctuation would collide, and the suite would not register.
std::string NombreCaso(const char* nombre) {
    std::string s = nombre;
    // The cast matters because isalnum is undefined for a negative char, which a non-ASCII letter
    // can be.
    for (char& ch : s)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return s;
}

// --- Totals ---------------------------------------------------------------------

struct TCasoTotales {
    const char* nombre;
    TDiseno390_10 diseno;
    // Pairs of box number and value, written in order; a box listed twice would keep the last
    // value.
    QList<QPair<int, double>> importes; // typed amounts
    QList<QPair<int, double>> numeros;  // typed number boxes
    // A box missing from this list is not checked, so a case proves just the boxes it names.
    // Listing a box with 0 is the way to show that it stays empty.
    QList<QPair<int, double>> esperado; // computed amounts
};

// The fixture holds no state; it exists to bind the suite to its parameter type, and each case
// starts from a fresh TCasillas390.
class Totales390_10 : public ::testing::TestWithParam<TCasoTotales> {};

// Inputs go in first, then one pass runs, then the results are read. One pass must be enough even
// where totals feed other totals, as in the chain 74, 79, 83, 84 and 86.
TEST_P(Totales390_10, ThePassComputesTheFormsBoxes) {
    const TCasoTotales& k = GetParam();
    TCasillas390 c;
    for (auto [n, v] : k.importes)
        c.PonerI(n, v);
    // Number boxes are a separate array from amounts: number box 21 is a percentage, while amount
    // box 21 is an accrued base.
    for (auto [n, v] : k.numeros)
        c.Numeros[n] = v;
    CalcularTotales390_10(c, k.diseno);
    for (auto [n, v] : k.esperado)
        EXPECT_DOUBLE_EQ(c.I(n), v) << k.nombre << ": box " << n;
}

// Every box of the 30 that make the accrued bases, at 1 each, and their
// quotas at 2.
QList<QPair<int, double>> Devengados() {
    // A quota is the box after its base, so n and n + 1 are filled together. With 30 bases, box 33
    // must give 30 x 1 = 30 and box 34 must give 30 x 2 = 60; a forgotten or doubled box changes
    // the sum.
    QList<QPair<int, double>> l;
    for (int n : {1, 3, 527, 5, 529, 500, 502, 531, 504, 533, 7, 9, 535, 11, 537, 13, 539, 21, 23, 541, 25, 543, 545,
                  547, 549, 551, 553, 27, 29, 31})
        l << QPair{n, 1.0} << QPair{n + 1, 2.0};
    return l;
}

// Activity 1 of 2012, traced: 733 + 734 + 739 = 1000, less 741 = 900, times the factor 0.5 = 450
// in box 742. The minimum 644 is 20 % of 1000, times 0.5, plus the addend 5 = 105, and box 645
// takes the larger, 450. A factor left at 0 counts as 1. In the surcharge cases box 102 sums the
// surcharge bases and box 99 is box 33 less box 102, never below 0: bases of 100 against 150 give
// 0.
INSTANTIATE_TEST_SUITE_P(
    Casos, Totales390_10,
    ::testing::Values(
        TCasoTotales{"2010 empty",
                     k10,
                     {},
                     {},
                     {{33, 0}, {34, 0}, {47, 0}, {64, 0}, {65, 0}, {640, 0}, {642, 0}, {644, 0}, {645, 0}, {84, 0},
                      {605, 0}, {92, 0}, {99, 0}, {108, 0}}},
        TCasoTotales{"2012 empty", k12, {}, {}, {{33, 0}, {47, 0}, {740, 0}, {742, 0}, {645, 0}, {999, 0}, {99, 0}}},
        TCasoTotales{"2010 every accrued base and quota", k10, Devengados(), {}, {{33, 30}, {34, 60}, {47, 60}}},
        TCasoTotales{"2012 every accrued base and quota", k12, Devengados(), {}, {{33, 30}, {34, 60}, {47, 60}}},
        // Rounded once, on the sum: two thirds of a cent each make one cent.
        TCasoTotales{"sum rounded once", k10, {{1, 0.004}, {3, 0.004}}, {}, {{33, 0.01}}},
        TCasoTotales{"2010 accrued quota and surcharges",
                     k10,
                     {{34, 0}, {36, 1}, {38, 2}, {40, 3}, {42, 4}, {44, 5}, {46, 6}, {600, 100}, {602, 100}},
                     {},
                     {{47, 21}}},
        TCasoTotales{"2012 accrued quota with the surcharges 1.4 and 5.2",
                     k12,
                     {{36, 1}, {38, 2}, {600, 10}, {40, 3}, {602, 20}, {42, 4}, {44, 5}, {46, 6}},
                     {},
                     {{47, 51}}},
        // In 2010 box 605 is the common territory's sum, not a base.
        TCasoTotales{"2010 domestic current goods at five rates",
                     k10,
                     {{190, 1}, {191, 2}, {192, 3}, {193, 4}, {555, 5}, {556, 6}, {194, 7}, {195, 8}, {557, 9},
                      {558, 10}, {603, 100}, {604, 100}},
                     {},
                     {{48, 25}, {49, 30}, {64, 30}, {65, -30}}},
        TCasoTotales{"2012 domestic current goods at seven rates",
                     k12,
                     {{190, 1}, {191, 2}, {192, 3}, {193, 4}, {555, 5}, {556, 6}, {603, 7}, {604, 8}, {194, 9},
                      {195, 10}, {557, 11}, {558, 12}, {605, 13}, {606, 14}},
                     {},
                     {{48, 49}, {49, 56}}},
        TCasoTotales{"2012 the other deductible groups",
                     k12,
                     {{507, 1}, {609, 2}, {612, 3}, {201, 4}, {616, 5}, {622, 6}, {626, 7}, {630, 8}, {634, 9},
                      {638, 10}, {61, 11}, {62, 12}, {63, 13}, {522, 14}},
                     {},
                     {{513, 1}, {512, 2}, {51, 7}, {521, 5}, {53, 6}, {55, 7}, {57, 8}, {59, 9}, {598, 10},
                      {64, 103}}},
        TCasoTotales{"2010 the other deductible groups",
                     k10,
                     {{507, 1}, {566, 2}, {519, 3}, {574, 4}, {578, 5}, {582, 6}, {586, 7}, {596, 8}, {60, 50},
                      {61, 9}, {62, 10}, {63, 11}, {522, 12}},
                     {},
                     {{513, 1}, {51, 2}, {521, 3}, {53, 4}, {55, 5}, {57, 6}, {59, 7}, {598, 8}, {64, 78}}},
        TCasoTotales{"a base and surcharge below the surcharge operations",
                     k10,
                     {{1, 100}, {35, 150}},
                     {},
                     {{102, 150}, {99, 0}, {108, 150}}},
        TCasoTotales{"2012 surcharge operations at 1.4 and 5.2",
                     k12,
                     {{1, 1000}, {5, 500}, {35, 10}, {37, 20}, {599, 30}, {39, 40}, {601, 50}, {41, 60}},
                     {},
                     {{102, 210}, {99, 1290}, {108, 1500}}},
        TCasoTotales{"the volume of operations",
                     k12,
                     {{3, 100}, {100, 1}, {101, 2}, {103, 4}, {104, 8}, {105, 16}, {110, 32}, {112, 64}, {106, 128},
                      {107, 256}, {227, 512}, {228, 1024}},
                     {},
                     {{99, 100}, {108, 1379}}},
        TCasoTotales{"2010 activity 1 without a factor",
                     k10,
                     {{633, 1000}, {641, 300}},
                     {{21, 20}},
                     {{640, 1000}, {642, 700}, {644, 200}, {645, 700}, {74, 700}, {79, 700}, {83, 700}, {84, 700}}},
        TCasoTotales{"2010 activity 1 with the factor 2",
                     k10,
                     {{633, 1000}, {641, 300}},
                     {{20, 2}, {21, 20}},
                     {{642, 1400}, {644, 400}, {645, 1400}}},
        TCasoTotales{"activity 1 at its minimum",
                     k10,
                     {{633, 100}, {641, 100}},
                     {{21, 10}},
                     {{642, 0}, {644, 10}, {645, 10}}},
        TCasoTotales{"result and minimum equal: the minimum",
                     k10,
                     {{633, 100}, {641, 90}, {643, 0}},
                     {{21, 10}},
                     {{642, 10}, {644, 10}, {645, 10}}},
        TCasoTotales{"a result one cent above the minimum",
                     k12,
                     {{733, 100}, {741, 89.99}},
                     {{21, 10}},
                     {{740, 100}, {742, 10.01}, {644, 10}, {645, 10.01}}},
        TCasoTotales{"2012 activity 1 from its own boxes, with an addend",
                     k12,
                     {{733, 400}, {734, 300}, {739, 300}, {741, 100}, {643, 5}, {633, 999}},
                     {{20, 0.5}, {21, 20}},
                     {{740, 1000}, {742, 450}, {644, 105}, {645, 450}, {640, 0}}},
        TCasoTotales{"activity 3 takes its own percentage",
                     k12,
                     {{659, 1000}},
                     {{21, 50}, {32, 10}},
                     {{666, 1000}, {668, 1000}, {670, 100}, {671, 1000}}},
        TCasoTotales{"activities 2 and 4 and the simplified regime",
                     k10,
                     {{646, 500}, {654, 100}, {672, 300}, {700, 30}, {704, 20}, {76, 1}, {77, 2}, {78, 3}, {80, 5},
                      {81, 5}, {85, 50}},
                     {{23, 10}, {41, 10}},
                     {{653, 500}, {655, 400}, {657, 50}, {658, 400}, {679, 300}, {684, 300}, {74, 700}, {75, 50},
                      {79, 756}, {82, 10}, {83, 746}, {84, 746}, {86, 696}}},
        TCasoTotales{"2010 no common territory", k10, {{2, 500}}, {}, {{84, 500}, {605, 0}, {92, 0}}},
        TCasoTotales{"2010 common territory at 60 %",
                     k10,
                     {{2, 1000}, {93, 10}},
                     {{1, 60}},
                     {{84, 1000}, {605, 1000}, {92, 600}, {94, 590}}},
        TCasoTotales{"2012 common territory at 100 %",
                     k12,
                     {{2, 333.33}},
                     {{1, 100}},
                     {{84, 333.33}, {999, 333.33}, {92, 333.33}}},
        TCasoTotales{"2012 common territory at 33 %",
                     k12,
                     {{2, 333.33}},
                     {{1, 33}},
                     {{999, 333.33}, {92, 110.00}}},
        TCasoTotales{"deductible VAT by groups",
                     k12,
                     {{140, 10}, {154, 1}, {139, 500}, {157, 20}, {188, 3}},
                     {},
                     {{155, 11}, {172, 20}, {189, 3}}}),
    [](const auto& i) { return NombreCaso(i.param.nombre); });

// CasillaRecalcula390_10 tells whether leaving a typed box starts a totals pass. Boxes 76, 80 and
// 700 do feed totals (79, 82 and 75) and still answer false, so those totals stay stale until
// something else runs the pass. The test fixes that behaviour, so adding these boxes to the
// trigger list would break it.
TEST(Totales390_10, TypedTotalsAreReplacedAndUnboundBoxesWaitForTheNextPass) {
    for (TDiseno390_10 d : {k10, k12}) {
        EXPECT_FALSE(CasillaRecalcula390_10(d, TTipoCasilla390::Importe, 76)) << int(d);
        EXPECT_FALSE(CasillaRecalcula390_10(d, TTipoCasilla390::Importe, 80)) << int(d);
        EXPECT_FALSE(CasillaRecalcula390_10(d, TTipoCasilla390::Importe, 700)) << int(d);
        EXPECT_FALSE(CasillaRecalcula390_10(d, TTipoCasilla390::Importe, 115)) << int(d);
        EXPECT_FALSE(CasillaRecalcula390_10(d, TTipoCasilla390::Numero, 6)) << int(d);
        EXPECT_FALSE(CasillaRecalcula390_10(d, TTipoCasilla390::Texto, 4)) << int(d);
        EXPECT_TRUE(CasillaRecalcula390_10(d, TTipoCasilla390::Importe, 1)) << int(d);
        EXPECT_TRUE(CasillaRecalcula390_10(d, TTipoCasilla390::Importe, 85)) << int(d);
        // Number box 41 is the percentage of activity 4, so a change in it must reach the minimum
        // of that activity.
        EXPECT_TRUE(CasillaRecalcula390_10(d, TTipoCasilla390::Numero, 41)) << int(d);
    }
    // Activity 1 starts at amount box 633 in the 2010 design and at 733 in the 2012 one, so the
    // trigger list has to depend on the design. In 2010 box 733 takes no part.
    EXPECT_TRUE(CasillaRecalcula390_10(k10, TTipoCasilla390::Importe, 633));
    EXPECT_TRUE(CasillaRecalcula390_10(k12, TTipoCasilla390::Importe, 733));
    EXPECT_FALSE(CasillaRecalcula390_10(k10, TTipoCasilla390::Importe, 733));
    // Box 999 is itself a computed total in 2012. Typing over it starts the pass, which writes the
    // sum again.
    EXPECT_TRUE(CasillaRecalcula390_10(k12, TTipoCasilla390::Importe, 999));
    // Box 76 typed: box 79 follows at the next pass only.
    TCasillas390 c;
    c.PonerI(76, 40);
    // PonerI stores the amount and calculates nothing; the total moves when CalcularTotales390_10
    // runs.
    EXPECT_DOUBLE_EQ(c.I(79), 0);
    CalcularTotales390_10(c, k12);
    EXPECT_DOUBLE_EQ(c.I(79), 40);
}

TEST(Pantalla390_10, EachBoxIsOnOnePageAndTheArraysHoldEveryNumber) {
    for (TDiseno390_10 d : {k10, k12}) {
        // The control name is built from type and number together, so amount 1 and text 1 are
        // different entries. The set drops repeats while the counter does not, which is how a box
        // placed on two pages shows up at the end.
        QSet<QString> nombres;
        int casillas = 0;
        for (const TCasilla390& c : CasillasModelo390_10(d)) {
            nombres.insert(NombreCasilla390(c.Tipo, c.Numero));
            ++casillas;
            // Each type has its own array limit. A box numbered above it would index past its
            // array when the screen reads or writes it, so raise the constant when a design gains
            // a higher number.
            const int maximo = c.Tipo == TTipoCasilla390::Texto     ? kTextos390
                               : c.Tipo == TTipoCasilla390::Fecha   ? kFechas390
                               : c.Tipo == TTipoCasilla390::Numero  ? kNumeros390
                                                                    : kImportes390;
            EXPECT_LE(c.Numero, maximo) << int(d);
        }
        EXPECT_EQ(nombres.size(), casillas) << int(d);
        EXPECT_EQ(PaginasModelo390_10(d).size(), 9);
        // Index 3 is the fourth page. Its first control differs by design, so the focus name
        // cannot be shared between the two page lists.
        EXPECT_EQ(PaginasModelo390_10(d)[3].Foco, d == k10 ? "Importe214" : "Importe208");
    }
    // The creditors' marks are of 2012 and 2013 only.
    EXPECT_TRUE(CasillaMarca390_10(k12, 34));
    EXPECT_FALSE(CasillaMarca390_10(k10, 34));
    EXPECT_TRUE(CasillaMarca390_10(k10, 90));
    EXPECT_FALSE(CasillaMarca390_10(k10, 88));
}

// --- Company, activity and identification -----------------------------------------

TEmpresa390_10 Empresa(int tipo) {
    // The company's own data and its representative's differ in both tax id and name, so a test
    // can tell which of the two was taken. NOM holds two surnames, to exercise the split into
    // first and second surname. Only the type varies between callers.
    TEmpresa390_10 e;
    e.COD = 12;
    e.NOM = "GARCIA LOPEZ";
    e.PERFIS = "ANA";
    e.COMPLE = "GARCIA LOPEZ, ANA";
    e.NIF = "12345678Z";
    e.NIFREP = "00000000T";
    e.NOMREP = "REPRESENTANTE";
    e.VIA = "CL";
    e.DIR = "MAYOR";
    e.NUM = "5";
    e.TEL = "912345678";
    e.POB = "MADRID";
    e.PRO = "MADRID";
    // The postcode is an integer and has lost its leading zero; the labels and the draft must pad
    // it back to "08001", while the record for the agency keeps the number.
    e.POS = 8001;
    e.TIPEMP = tipo;
    e.CODADM = 28600;
    return e;
}

// In 2010 the key depends on the activity type alone: 1 gives "1", 3 gives "2", 4 gives "4". In
// 2012 the heading counts too: 8612 and 862 give "3" for types 1 and 4, while type 4 with 6591
// gives "4" and loses its heading. Type 5 gets no key in either design, even with heading 86.
TEST(Actividad390_10, TheKeyComesFromTheActivityTypeAndTheHeading) {
    const struct {
        TDiseno390_10 d;
        int tipact;
        const char* epi;
        const char* clave;
        const char* epigrafe;
    } casos[] = {
        {k10, 1, "6591", "1", "6591"}, {k10, 3, "6591", "2", "6591"}, {k10, 4, "8612", "4", "8612"},
        {k10, 5, "6591", "", "6591"},  {k12, 2, "6591", "2", "6591"}, {k12, 1, "8612", "3", "8612"},
        {k12, 4, "862", "3", "862"},   {k12, 4, "6591", "4", ""},     {k12, 5, "86", "", "86"},
    };
    for (const auto& k : casos) {
        TEmpresa390_10 e = Empresa(1);
        e.TIPACT = k.tipact;
        e.EPI = k.epi;
        e.ACT = "COMERCIO";
        TCasillas390 c;
        CargarActividad390_10(c, e, k.d);
        EXPECT_EQ(c.T(10), k.clave) << int(k.d) << " " << k.tipact << " " << k.epi;
        EXPECT_EQ(c.T(16), k.epigrafe) << int(k.d) << " " << k.tipact << " " << k.epi;
        EXPECT_EQ(c.T(4), "COMERCIO");
        // DEVMEN is not set in these cases, so the mark in text 1 must be empty.
        EXPECT_EQ(c.T(1), "");
    }
    TEmpresa390_10 e = Empresa(1);
    // The flag alone brings the mark: no activity type or heading is set here.
    e.DEVMEN = true;
    TCasillas390 c;
    CargarActividad390_10(c, e, k12);
    EXPECT_EQ(c.T(1), "*");
}

TEST(Identificacion390_10, NaturalPersonsRepresentativesAndEntities) {
    // A natural person: its own tax id and full name, the address, no
    // representatives' boxes.
    TIdentificacion390_10 i = Identificacion390_10(Empresa(1), 20110305, k10);
    EXPECT_FALSE(i.Representantes);
    EXPECT_EQ(i.Etiquetas.value("NIFFisicas"), "12345678Z");
    EXPECT_EQ(i.Etiquetas.value("NombreFisicas"), "GARCIA LOPEZ, ANA");
    EXPECT_EQ(i.Etiquetas.value("PostalFisicas"), "08001");
    EXPECT_EQ(i.Etiquetas.value("NIFBis"), "12345678Z");
    EXPECT_EQ(i.Etiquetas.value("NombrePagina8"), "GARCIA LOPEZ, ANA");
    // The 2010 design writes the month with a capital letter under FechaLarga; the 2012 design
    // writes it in lower case, under a label that depends on the company type.
    EXPECT_EQ(i.Etiquetas.value("FechaLarga"), "5 de Marzo de 2011");
    // Type 4 files through its representative.
    i = Identificacion390_10(Empresa(4), 20120305, k12);
    EXPECT_EQ(i.Etiquetas.value("NIFFisicas"), "00000000T");
    EXPECT_EQ(i.Etiquetas.value("NombreFisicas"), "REPRESENTANTE");
    EXPECT_EQ(i.Etiquetas.value("FechaFisicas"), "5 de marzo de 2012");
    // contains is needed here, because value returns an empty string both for a missing label and
    // for an empty one.
    EXPECT_FALSE(i.Etiquetas.contains("FechaJuridicas"));
    // An entity: its town and date, the representatives' boxes shown.
    i = Identificacion390_10(Empresa(2), 20121231, k12);
    EXPECT_TRUE(i.Representantes);
    EXPECT_EQ(i.Etiquetas.value("PoblacionJuridicas"), "MADRID");
    EXPECT_EQ(i.Etiquetas.value("FechaJuridicas"), "31 de diciembre de 2012");
    EXPECT_FALSE(i.Etiquetas.contains("NIFFisicas"));
    // Not calculated: no date.
    i = Identificacion390_10(Empresa(2), 0, k12);
    // The default "x" separates the two cases: a missing label would return "x" and fail, so the
    // label must be present and empty. That matters when a date was shown before and has to be
    // cleared.
    EXPECT_EQ(i.Etiquetas.value("FechaJuridicas", "x"), "");
}

// --- The agency document --------------------------------------------------------------

TEST(Fichero390_10, NamesByDesign) {
    // The extension appears from exercise 2012 on, and the company code goes in without padding:
    // company 7 gives "390_7_2013.XML".
    EXPECT_EQ(NombreFicheroModelo390_10(12, 2010), "390_12_2010");
    EXPECT_EQ(NombreFicheroModelo390_10(12, 2011), "390_12_2011");
    EXPECT_EQ(NombreFicheroModelo390_10(12, 2012), "390_12_2012.XML");
    EXPECT_EQ(NombreFicheroModelo390_10(7, 2013), "390_7_2013.XML");
}

TEST(Fichero390_10, TheRecordTakesTheCompanyTheParametersAndEveryBox) {
    TCasillas390 c;
    c.PonerI(95, 12.5);
    c.PonerI(633, 3);
    c.Textos[1] = "*";
    c.Numeros[6] = 3;
    c.Fechas[2] = 20100630;
    c.PonerI(999, 8); // no box of the 2010 design
    c.Textos[34] = "*";
    // The path has no final slash, the wait is 25 and the additional sheet is asked for, so each
    // parameter differs from what the record holds without it.
    TParametros390_10 p{"/f", 25, true};
    RegistroModelo390 r = RegistroModelo390_10(Empresa(1), 2010, 20110130, p, true, c);
    // The slash is added when the path lacks one; the second record below starts from "/f/" and
    // must not get two.
    EXPECT_EQ(r.RutaFichero, "/f/");
    EXPECT_EQ(r.NombreFichero, "390_12_2010");
    EXPECT_EQ(r.TipodeProceso, ModelosPDF_XML::tpInternet);
    EXPECT_EQ(r.TiempoEspera, 25);
    EXPECT_TRUE(r.HojaAdicional);
    EXPECT_EQ(r.TipodeEmpresa, tpFisica);
    // For type 1 the surnames in NOM are cut at the first space: the first word goes to
    // RazonSocial and the remainder to Apellido2.
    EXPECT_EQ(r.RazonSocial, "GARCIA");
    EXPECT_EQ(r.Apellido2, "LOPEZ");
    EXPECT_EQ(r.Nombre, "ANA");
    // For types 1, 2 and 6 the "Rep" fields carry the company's own tax id; types 3 and 5 carry
    // the representative's, as the table at the end of this test shows.
    EXPECT_EQ(r.NIFRep, "12345678Z");
    EXPECT_EQ(r.NombreRep, "GARCIA LOPEZ, ANA");
    EXPECT_EQ(r.CodigoPostalRep, 8001);
    EXPECT_EQ(r.PoblacionRep, "MADRID");
    // The province stays empty although the company has one in PRO.
    EXPECT_EQ(r.ProvinciaRep, "");
    EXPECT_EQ(r.Administracion, 28600);
    EXPECT_EQ(r.FechaEmision, 20110130);
    EXPECT_TRUE(r.ControlErrores);
    EXPECT_DOUBLE_EQ(r.Importes[95], 12.5);
    EXPECT_DOUBLE_EQ(r.Importes[633], 3);
    // Boxes are copied by the list of the design and not by whole arrays, so a leftover value in a
    // box that 2010 lacks never reaches the document. The same set of boxes gives 8 here once the
    // exercise is 2012.
    EXPECT_DOUBLE_EQ(r.Importes[999], 0);
    EXPECT_EQ(r.Textos[34], "");
    EXPECT_EQ(r.Textos[1], "*");
    EXPECT_DOUBLE_EQ(r.Numeros[6], 3);
    EXPECT_EQ(r.Fechas[2], 20100630);

    // The print; no wait set keeps 10; three surnames: the first, then the
    // rest.
    TEmpresa390_10 e = Empresa(0);
    e.NOM = "GARCIA LOPEZ MARTIN";
    // With type 0 and no PERFIS, the full name comes from NOM even though COMPLE still holds a
    // different text.
    e.PERFIS.clear();
    r = RegistroModelo390_10(e, 2011, 0, TParametros390_10{"/f/", 0, false}, false, c);
    EXPECT_EQ(r.TipodeProceso, ModelosPDF_XML::tpListado);
    EXPECT_EQ(r.TiempoEspera, 10);
    EXPECT_EQ(r.RutaFichero, "/f/");
    EXPECT_EQ(r.RazonSocial, "GARCIA");
    EXPECT_EQ(r.Apellido2, "LOPEZ MARTIN");
    EXPECT_EQ(r.NombreRep, "GARCIA LOPEZ MARTIN");
    // 2012: the web form's file, neither process nor wait nor sheet.
    r = RegistroModelo390_10(Empresa(1), 2012, 0, p, true, c);
    EXPECT_EQ(r.NombreFichero, "390_12_2012.XML");
    EXPECT_EQ(r.TipodeProceso, ModelosPDF_XML::tpListado);
    EXPECT_EQ(r.TiempoEspera, 10);
    EXPECT_FALSE(r.HojaAdicional);
    EXPECT_DOUBLE_EQ(r.Importes[999], 8);
    EXPECT_EQ(r.Textos[34], "*"); // a box of the 2012 design only

    // Type 6 is a natural person like type 1 but keeps NOM whole, so the surname split must not be
    // tied to tpFisica. Exercise 2013 also shows that the 2012 design serves both years.
    const struct {
        int tipo;
        TiposdeEmpresa esperado;
        const char* razon;
        const char* nifRep;
    } tipos[] = {{2, tpJuridica, "GARCIA LOPEZ", "12345678Z"},
                 {3, tpComunidad, "GARCIA LOPEZ", "00000000T"},
                 {5, tpComunidad, "GARCIA LOPEZ", "00000000T"},
                 {6, tpFisica, "GARCIA LOPEZ", "12345678Z"},
                 {1, tpFisica, "GARCIA", "12345678Z"}};
    for (const auto& k : tipos) {
        r = RegistroModelo390_10(Empresa(k.tipo), 2013, 0, p, true, c);
        EXPECT_EQ(r.TipodeEmpresa, k.esperado) << k.tipo;
        EXPECT_EQ(r.RazonSocial, k.razon) << k.tipo;
        EXPECT_EQ(r.NIFRep, k.nifRep) << k.tipo;
    }
}

// The smallest record that passes the checks: an activity, a key within 1 to 6, and all amounts at
// 0, so that the box 86 equation holds as 0 = 0. Each test then breaks one thing at a time.
RegistroModelo390 Valido() {
    RegistroModelo390 r;
    InicializarRegistroModelo390_2010(r);
    r.Textos[4] = "COMERCIO";
    r.Textos[10] = "1";
    return r;
}

TEST(Validacion390_12, NoActivityAndAKeyOutOfRangeGiveTwoErrorsOnPageOne) {
    RegistroModelo390 r = Valido();
    EXPECT_TRUE(ValidarModelo390_12(r).isEmpty());
    r.Textos[4].clear();
    r.Textos[10] = "7";
    const QList<TErrorModelo390> e = ValidarModelo390_12(r);
    ASSERT_EQ(e.size(), 2);
    // The first number counts the errors found in this call and the second is the page. It is no
    // fixed code: the box 86 error below, found alone, also gets 1.
    EXPECT_EQ(e[0], (TErrorModelo390{1, 1, "Actividad principal obligatoria"}));
    EXPECT_EQ(e[1], (TErrorModelo390{2, 1, "La clave de la Actividad principal debe estar comprendida entre 1 y 6"}));
    // An empty key, a letter and 0 each give one range error, so text that is not a number must be
    // reported and not stop the check. The activity is restored inside the loop because the steps
    // above cleared it.
    for (auto [clave, errores] : {std::pair{"", 1}, std::pair{"X", 1}, std::pair{"0", 1}, std::pair{"5", 0},
                                  std::pair{"6", 0}, std::pair{"1", 0}}) {
        r.Textos[4] = "COMERCIO";
        r.Textos[10] = clave;
        EXPECT_EQ(ValidarModelo390_12(r).size(), errores) << clave;
    }
}

TEST(Validacion390_12, Box86MustEqualTheResultsOfTheLastPeriods) {
    RegistroModelo390 r = Valido();
    // The equation balances as 1500 - 200 - 100 - 150 - 50 = 1000.
    r.Importes[86] = 1000;
    r.Importes[95] = 1500;
    r.Importes[96] = 200;
    r.Importes[524] = 100;
    r.Importes[97] = 150;
    r.Importes[98] = 50;
    EXPECT_TRUE(ValidarModelo390_12(r).isEmpty());
    // The difference is rounded to cents before it is compared with 0, which absorbs noise below
    // half a cent.
    r.Importes[86] = 1000.001; // rounds to 0
    EXPECT_TRUE(ValidarModelo390_12(r).isEmpty());
    // One full cent is the smallest difference that must be reported.
    r.Importes[86] = 1000.01;
    const QList<TErrorModelo390> e = ValidarModelo390_12(r);
    ASSERT_EQ(e.size(), 1);
    EXPECT_EQ(e[0], (TErrorModelo390{1, 6, "La casilla 86 debe ser igual a [95 - 96 - 524 - 97 - 98]"}));
}

// --- The draft ----------------------------------------------------------------------

TEST(Borrador390_10, TheDeclarantBlockByDesignAndCompanyType) {
    TCasillas390 c;
    c.PonerI(95, 10);
    c.Textos[4] = "COMERCIO";
    c.Fechas[1] = 20100101;
    c.Numeros[1] = 100;
    c.Enteros[3] = 5; // integers do not reach the draft
    // 2010: type 1 fills the natural person's block with its own data.
    RegistroBorrador390 r = RegistroBorradorModelo390_10(Empresa(1), 2010, 20110130, c, k10);
    EXPECT_EQ(r.Ano, 2010);
    EXPECT_EQ(r.Fecha, 20110130);
    EXPECT_EQ(r.Nombre, "GARCIA LOPEZ, ANA");
    EXPECT_EQ(r.Telefono, "912345678");
    EXPECT_EQ(r.Poblacion, "MADRID");
    EXPECT_EQ(r.NIFFisicas, "12345678Z");
    EXPECT_EQ(r.NombreFisicas, "GARCIA LOPEZ, ANA");
    EXPECT_EQ(r.PostalFisicas, "08001");
    EXPECT_DOUBLE_EQ(r.Importes[95], 10);
    EXPECT_EQ(r.Textos[4], "COMERCIO");
    EXPECT_EQ(r.Fechas[1], 20100101);
    EXPECT_DOUBLE_EQ(r.Numeros[1], 100);
    // 2010, type 0: no block.
    r = RegistroBorradorModelo390_10(Empresa(0), 2010, 20110130, c, k10);
    // Type 0 leaves the natural person's block empty in 2010, although the company has a tax id.
    EXPECT_EQ(r.NIFFisicas, "");
    // 2012, type 4: the representative's tax id and name, the date.
    r = RegistroBorradorModelo390_10(Empresa(4), 2012, 20130130, c, k12);
    EXPECT_EQ(r.NIFFisicas, "00000000T");
    EXPECT_EQ(r.NombreFisicas, "REPRESENTANTE");
    EXPECT_EQ(r.FechaFisicas, 20130130);
    // In 2012 the date moves into the block that applies, FechaFisicas or FechaJuridica, and the
    // general field stays 0.
    EXPECT_EQ(r.Fecha, 0);
    EXPECT_EQ(r.Poblacion, "");
    // 2012, an entity: its town and date, no natural person.
    r = RegistroBorradorModelo390_10(Empresa(2), 2012, 20130130, c, k12);
    EXPECT_EQ(r.Poblacion, "MADRID");
    EXPECT_EQ(r.FechaJuridica, 20130130);
    EXPECT_EQ(r.NIFFisicas, "");
    EXPECT_EQ(r.FechaFisicas, 0);
}

// Format numbers 1 to 4 choose screen, printer, PDF and mail. Numbers 5 and 6 fall back to the
// screen, so an option without an output of its own still shows the draft.
TEST(Borrador390_10, TheOutputChosen) {
    const struct {
        int formato;
        TModosImpresion modo;
    } casos[] = {{1, miPantalla}, {2, miImpresora}, {3, miPDF}, {4, miMail}, {5, miPantalla}, {6, miPantalla}};
    for (const auto& k : casos) {
        RegistroBorrador390 r;
        InicializarRegistroBorrador390(r);
        SalidaBorrador390_10(r, k.formato, "a@b.es", "Modelo 390. Ejercicio 2012", "Hola");
        EXPECT_EQ(r.ModoImpresion, k.modo) << k.formato;
        EXPECT_EQ(r.Copias, 1);
        // The address is passed in each call but must reach the record with format 4 alone.
        EXPECT_EQ(r.eMail, k.formato == 4 ? "a@b.es" : "") << k.formato;
    }
}

// --- Import of the stored returns 303 ------------------------------------------------

// A stored return 303 of table 409: exercise, company, period and the
// fields that hold something.
struct TFila303 {
    // Year 0 means the exercise of the case. The order here is year, company, period, while the
    // table's key is year, period, company; Guardar does the reordering.
    int ano, emp, per;
    // Fields not named are left out of the insert, so a row states just what matters to its case.
    QList<QPair<const char*, double>> campos;
};
struct TCasoImportacion {
    const char* nombre;
    TDiseno390_10 diseno;
    // The flags that decide which period closes the year and whether refunds are summed.
    TEmpresaImportacion390_10 empresa;
    QList<TFila303> filas;
    QList<QPair<int, double>> esperado; // the imported boxes not 0
};

// The flags are set by position: the first is monthly filing, the second the monthly refund
// register. With both false the fourth quarter closes the year.
const TEmpresaImportacion390_10 kTrimestral{};
const TEmpresaImportacion390_10 kMensual{true, false};
const TEmpresaImportacion390_10 kDevolucionMensual{false, true};

// Rows of the exercise (2010 for the design of 2010, 2012 for 2012) and
// company 12.
TFila303 F(int per, QList<QPair<const char*, double>> campos, int ano = 0, int emp = 12) {
    return {ano, emp, per, std::move(campos)};
}

// The rate decides the box, not the line. In the 2010 case with a rate change, 1000 and 500 at 16
// % give 1500 in box 5, while 1000 on the first line and 200 on the second, both at 18 %, give
// 1200 in box 529. Rounding happens at each addition: 0.005 becomes 0.01, then 0.015 becomes 0.02,
// where rounding the final sum would give 0.01. Values taken from a single period, such as box 85,
// are not rounded.
const QList<TCasoImportacion>& CasosImportacion() {
    // Box 85 is taken from period 1. Boxes 97, 98 and 522 come from the closing period, which is 4
    // for a quarterly filer and 12 for a monthly one; a missing closing return leaves them at 0,
    // and earlier periods do not stand in for it. Under the refund register period 4 still closes
    // the year, but the refunds of all periods go to box 96 and box 98 stays 0. The list is
    // static, so it is built once and shared by the runs on each engine.
    static const QList<TCasoImportacion> casos{
        {"2010 nothing stored", k10, kTrimestral, {}, {}},
        {"2012 nothing stored", k12, kTrimestral, {}, {}},
        {"2010 the rate changed in the middle of the year",
         k10,
         kTrimestral,
         {F(1, {{"CAS1", 1000}, {"CAS2", 16}, {"CAS3", 160}, {"IMPING", 160}}),
          F(2, {{"CAS1", 500}, {"CAS2", 16}, {"CAS3", 80}, {"IMPING", 80}}),
          F(3, {{"CAS1", 1000}, {"CAS2", 18}, {"CAS3", 180}, {"IMPING", 180}}),
          F(4, {{"CAS4", 200}, {"CAS5", 18}, {"CAS6", 36}, {"IMPING", 36}})},
         {{5, 1500}, {6, 240}, {529, 1200}, {530, 216}, {95, 456}}},
        {"2010 lines go by their rate; the rates of 2012 add nothing",
         k10,
         kTrimestral,
         {F(1, {{"CAS1", 100}, {"CAS2", 4}, {"CAS3", 4}, {"CAS4", 200}, {"CAS5", 4}, {"CAS6", 8},
                {"CAS7", 300}, {"CAS8", 7}, {"CAS9", 21}}),
          F(2, {{"CAS1", 50}, {"CAS2", 8}, {"CAS3", 4}, {"CAS4", 60}, {"CAS5", 10}, {"CAS6", 6}, {"CAS7", 70},
                {"CAS8", 21}, {"CAS9", 14.7}}),
          F(3, {{"CAS10", 100}, {"CAS11", 0.5}, {"CAS12", 0.5}, {"CAS13", 200}, {"CAS14", 1}, {"CAS15", 2},
                {"CAS16", 300}, {"CAS17", 4}, {"CAS18", 12}}),
          F(4, {{"CAS10", 10}, {"CAS11", 1.4}, {"CAS12", 0.14}, {"CAS13", 20}, {"CAS14", 5.2},
                {"CAS15", 1.04}, {"CAS16", 30}, {"CAS17", 1.75}, {"CAS18", 0.53}})},
         {{1, 300}, {2, 12}, {3, 300}, {4, 21}, {527, 50}, {528, 4}, {35, 100}, {36, 0.5}, {37, 200}, {38, 2},
          {39, 300}, {40, 12}}},
        {"2012 lines go by their rate; 7 and 16 add nothing",
         k12,
         kTrimestral,
         {F(1, {{"CAS1", 1000}, {"CAS2", 18}, {"CAS3", 180}, {"CAS4", 100}, {"CAS5", 8}, {"CAS6", 8},
                {"CAS7", 10}, {"CAS8", 16}, {"CAS9", 1.6}}),
          F(4, {{"CAS1", 1000}, {"CAS2", 21}, {"CAS3", 210}, {"CAS4", 100}, {"CAS5", 10}, {"CAS6", 10},
                {"CAS7", 10}, {"CAS8", 7}, {"CAS9", 0.7}}),
          F(3, {{"CAS1", 50}, {"CAS2", 4}, {"CAS3", 2}, {"CAS4", 50}, {"CAS5", 4}, {"CAS6", 2},
                {"CAS10", 100}, {"CAS11", 1.4}, {"CAS12", 1.4}, {"CAS13", 200}, {"CAS14", 5.2},
                {"CAS15", 10.4}, {"CAS16", 300}, {"CAS17", 1.75}, {"CAS18", 5.25}}),
          F(2, {{"CAS10", 10}, {"CAS11", 0.5}, {"CAS12", 0.05}, {"CAS13", 20}, {"CAS14", 1}, {"CAS15", 0.2},
                {"CAS16", 30}, {"CAS17", 4}, {"CAS18", 1.2}})},
         {{529, 1000}, {530, 180}, {527, 100}, {528, 8}, {5, 1000}, {6, 210}, {3, 100}, {4, 10}, {1, 100},
          {2, 4}, {599, 100}, {600, 1.4}, {601, 200}, {602, 10.4}, {41, 300}, {42, 5.25}, {35, 10},
          {36, 0.05}, {37, 20}, {38, 0.2}, {39, 30}, {40, 1.2}}},
        {"2010 the fields summed whatever their value",
         k10,
         kTrimestral,
         {F(2, {{"CAS19", 1},  {"CAS20", 2},  {"CAS22", 3},  {"CAS23", 4},  {"CAS24", 5},  {"CAS25", 6},
                {"CAS26", 7},  {"CAS27", 8},  {"CAS28", 9},  {"CAS29", 10}, {"CAS30", 11}, {"CAS31", 12},
                {"CAS32", 13}, {"CAS33", 14}, {"CAS34", 15}, {"CAS42", 16}, {"IMPING", 17}, {"CAS21", 900},
                {"CAS35", 901}, {"CAS37", 902}, {"CAS43", 903}})},
         {{25, 1},  {26, 2},  {557, 3},  {558, 4},  {565, 5},  {566, 6},  {573, 7},  {574, 8}, {577, 9},
          {578, 10}, {581, 11}, {582, 12}, {585, 13}, {586, 14}, {61, 15}, {103, 16}, {95, 17}}},
        {"2012 the fields summed whatever their value",
         k12,
         kTrimestral,
         {F(2, {{"CAS19", 1},  {"CAS20", 2},  {"CAS22", 3},  {"CAS23", 4},  {"CAS24", 5},  {"CAS25", 6},
                {"CAS26", 7},  {"CAS27", 8},  {"CAS28", 9},  {"CAS29", 10}, {"CAS30", 11}, {"CAS31", 12},
                {"CAS32", 13}, {"CAS33", 14}, {"CAS34", 15}, {"CAS42", 16}, {"IMPING", 17}, {"CAS21", 900},
                {"CAS35", 901}, {"CAS37", 902}, {"CAS43", 903}})},
         {{25, 1},  {26, 2},  {605, 3},  {606, 4},  {613, 5},  {614, 6},  {621, 7},  {622, 8}, {625, 9},
          {626, 10}, {629, 11}, {630, 12}, {633, 13}, {634, 14}, {61, 15}, {103, 16}, {95, 17}}},
        {"a quarterly filer: box 85 from the first quarter, 97, 98 and 522 from the fourth",
         k10,
         kTrimestral,
         {F(1, {{"CAS41", 30}, {"CAS36", 1}, {"IMPCOM", 5}, {"IMPING", 100}, {"DEV", 3}}),
          F(2, {{"CAS41", 8}, {"IMPING", 200}}),
          F(3, {{"IMPING", 300}, {"DEV", 9}}),
          F(4, {{"CAS36", 5}, {"IMPCOM", 40}, {"DEV", 70}})},
         {{85, 30}, {95, 600}, {522, 5}, {97, 40}, {98, 70}}},
        {"a quarterly filer without the fourth quarter",
         k12,
         kTrimestral,
         {F(1, {{"CAS41", 30}, {"IMPCOM", 10}, {"CAS36", 2}, {"DEV", 7}}),
          F(2, {{"IMPCOM", 10}, {"CAS36", 2}, {"DEV", 7}}),
          F(3, {{"IMPCOM", 10}, {"CAS36", 2}, {"DEV", 7}})},
         {{85, 30}}},
        {"no return for the first period",
         k10,
         kTrimestral,
         {F(2, {{"CAS41", 30}}), F(4, {{"CAS36", 0.5}})},
         {{522, 0.5}}},
        {"a last period without a refund or carry keeps 97 and 98 at 0",
         k12,
         kTrimestral,
         {F(3, {{"DEV", 50}, {"IMPCOM", 20}}), F(4, {{"IMPING", 10}})},
         {{95, 10}}},
        {"a monthly filer whose returns are quarterly",
         k10,
         kMensual,
         {F(1, {{"CAS41", 3}}), F(4, {{"DEV", 80}, {"IMPCOM", 40}, {"CAS36", 5}})},
         {{85, 3}}},
        {"a monthly filer: December closes the year",
         k12,
         kMensual,
         {F(1, {{"CAS41", 3}}), F(4, {{"IMPCOM", 10}, {"CAS36", 2}}), F(12, {{"DEV", 80}, {"CAS36", 3}})},
         {{85, 3}, {98, 80}, {522, 3}}},
        // Each addition rounded: 10.004 gives 10.00, 20.004 gives 20.00.
        {"the monthly refund register sums every refund",
         k10,
         kDevolucionMensual,
         {F(1, {{"DEV", 10.004}}), F(2, {{"DEV", 20.004}}), F(4, {{"DEV", 30}, {"IMPCOM", 9}, {"CAS36", 2}})},
         {{96, 60}, {97, 9}, {522, 2}}},
        {"values taken are written as stored, a negative carry included",
         k12,
         kTrimestral,
         {F(1, {{"CAS41", 0.333}}), F(4, {{"IMPCOM", -12.345}, {"CAS36", 0.125}, {"DEV", 1.005}})},
         {{85, 0.333}, {97, -12.345}, {522, 0.125}, {98, 1.005}}},
        {"every addition is rounded to cents at once",
         k10,
         kTrimestral,
         {F(1, {{"CAS42", 0.005}, {"CAS1", 0.005}, {"CAS2", 16}}),
          F(2, {{"CAS42", 0.005}, {"CAS1", 0.005}, {"CAS2", 16}})},
         {{103, 0.02}, {5, 0.02}}},
        {"other years and companies are left out",
         k10,
         kTrimestral,
         {F(1, {{"CAS42", 50}, {"CAS41", 1}}, 2009), F(1, {{"CAS42", 50}, {"CAS41", 1}}, 0, 13),
          F(4, {{"CAS36", 50}}, 2011), F(2, {{"CAS42", 1}})},
         {{103, 1}}},
    };
    return casos;
}

// The template parameter is the database engine, so each test below runs once per engine on the
// same rows. Members of the base need this-> because the base depends on M.
template <typename M> class Importacion390_10 : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        // The base goes first, since the table is created on its connection. The wrapper is needed
        // because a fatal failure inside a called function returns from that function alone;
        // without it the set-up would go on without a database.
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), kFicheroModelo303));
    }
    // It returns void because ASSERT_TRUE needs that, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop on a failed insert.
    static void Guardar(const TFila303& f, int ano) {
        QStringList campos;
        QVariantList valores;
        for (auto [campo, v] : f.campos) {
            campos << campo;
            valores << v;
        }
        // The key values go in the order year, period, company; swapping the last two would store
        // a row that the import reads as another company's.
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroModelo303, {f.ano != 0 ? f.ano : ano, f.per, f.emp},
                                                      campos, valores));
    }
};

TYPED_TEST_SUITE(Importacion390_10, MotoresSetYFirebird, NombresMotores);

// Every box of the import is written, 0 where nothing was added or taken.
TYPED_TEST(Importacion390_10, TheBoxesAreTheSumsOfTheReturnsOfTheYear) {
    for (const TCasoImportacion& k : CasosImportacion()) {
        SCOPED_TRACE(k.nombre);
        // The design's value serves as the year, both for the stored rows and for the import call.
        const int ano = int(k.diseno);
        // The cases share one database within this test, so rows left from the previous case would
        // be added to the next sums.
        VaciarFichero(kFicheroModelo303);
        for (const TFila303& f : k.filas)
            ASSERT_NO_FATAL_FAILURE(this->Guardar(f, ano));
        TCasillas390 c;
        // The boxes start at 999 so that one the import forgets to write shows up, even where 0 is
        // expected.
        for (int n : CasillasImportacion390_10(k.diseno))
            c.PonerI(n, 999);
        ImportarDeclaracionesTrimestrales390_10(c, ano, 12, k.empresa, k.diseno);
        QHash<int, double> esperado;
        for (auto [n, v] : k.esperado)
            esperado[n] = v;
        // QHash::value returns 0 for a box without an entry, which turns the short list of a case
        // into a check of the whole import.
        for (int n : CasillasImportacion390_10(k.diseno))
            EXPECT_DOUBLE_EQ(c.I(n), esperado.value(n)) << "box " << n;
        // The loop above walks the import's own list, so an expected box outside that list would
        // go unchecked. This one catches a mistyped number in a case.
        for (int n : esperado.keys())
            EXPECT_TRUE(CasillasImportacion390_10(k.diseno).contains(n)) << "box " << n;
    }
}

TYPED_TEST(Importacion390_10, EachDesignWritesItsOwnBoxes) {
    // The counts fix the size of each list, so a box added to the import needs a change here as
    // well as a case that expects it.
    EXPECT_EQ(CasillasImportacion390_10(k10).size(), 38);
    EXPECT_EQ(CasillasImportacion390_10(k12).size(), 44);
    // A set of the same size proves that no box is repeated in the 2012 list.
    EXPECT_EQ(QSet<int>(CasillasImportacion390_10(k12).begin(), CasillasImportacion390_10(k12).end()).size(), 44);
    EXPECT_EQ(CasillasImportacion390_10(k10).mid(0, 4), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(CasillasImportacion390_10(k10).last(), 522);
}

TYPED_TEST(Importacion390_10, TheTotalsAreRecomputedAndOtherBoxesKept) {
    // The 2010 design is used here with exercise 2011, so the year of the rows must come from the
    // argument and not from the design.
    ASSERT_NO_FATAL_FAILURE(this->Guardar(F(1, {{"CAS1", 1000}, {"CAS2", 18}, {"CAS3", 180}}), 2011));
    TCasillas390 c;
    // Box 191 is not in the import's list and must survive; box 33 is a computed total, so the
    // typed 5 must give way to the new sum.
    c.PonerI(191, 100); // deductible quota typed before
    c.PonerI(33, 5);
    ImportarDeclaracionesTrimestrales390_10(c, 2011, 12, kTrimestral, k10);
    EXPECT_DOUBLE_EQ(c.I(191), 100);
    EXPECT_DOUBLE_EQ(c.I(529), 1000);
    EXPECT_DOUBLE_EQ(c.I(33), 1000);
    EXPECT_DOUBLE_EQ(c.I(34), 180);
    // Accrued quota 180 less the typed deductible quota 100. It comes out right only if the totals
    // pass runs after the imported boxes are written.
    EXPECT_DOUBLE_EQ(c.I(65), 80);
    EXPECT_DOUBLE_EQ(c.I(99), 1000);

    // Nothing stored: the totals still follow the cleared boxes.
    VaciarFichero(kFicheroModelo303);
    // The second import starts from the boxes the first one left. It must set 529 and 530 back to
    // 0 and run the totals again, giving 0 - 100 = -100 in box 65; returning early when no row is
    // found would leave the old 80.
    ImportarDeclaracionesTrimestrales390_10(c, 2011, 12, kTrimestral, k10);
    EXPECT_DOUBLE_EQ(c.I(33), 0);
    EXPECT_DOUBLE_EQ(c.I(65), -100);
}

TYPED_TEST(Importacion390_10, AnEngineErrorWritesNoBox) {
    ASSERT_NO_FATAL_FAILURE(this->Guardar(F(1, {{"CAS42", 10}}), 2012));
    // The tables are closed before the drop because an engine can refuse to drop a table that
    // still has an open statement.
    TablaFicheros().CerrarTodos();
    {
        // The query lives in its own block so that it is released before the import uses the
        // connection.
        QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
        // The table name starts with a digit, so it has to be quoted in SQL.
        ASSERT_TRUE(q.exec("DROP TABLE \"001409\"")) << q.lastError().text().toStdString();
    }
    TCasillas390 c;
    c.PonerI(103, 7);
    c.PonerI(33, 5);
    // The copy is compared as a whole afterwards. Box 103 is one the import writes and box 33 a
    // total, so equality shows that neither the clearing nor the totals pass ran before the read
    // failed.
    const TCasillas390 antes = c;
    // The failure must reach the caller as TErrorDatos; swallowing it would look like a year with
    // nothing stored.
    EXPECT_THROW(ImportarDeclaracionesTrimestrales390_10(c, 2012, 12, kTrimestral, k12), TErrorDatos);
    EXPECT_EQ(c, antes);
}

// --- The company read from table 1 -----------------------------------------------------

template <typename M> class Empresa390_10 : public TPruebaMotor<M> {
protected:
    // As above, the base must open the connection before table 1 can be created on it.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), 1));
    }
};

TYPED_TEST_SUITE(Empresa390_10, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(Empresa390_10, TheFieldsTheWindowsRead) {
    // The two flags are stored as text: "*" must be read as true and an empty string as false.
    // Fields such as VIA or TEL are not inserted, so the read has to cope with a company that
    // lacks them.
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(
        1, {12}, {"NOM", "PERFIS", "COMPLE", "NIF", "TIPEMP", "POS", "MODMEN", "DEVMEN", "TIPACT", "EPI", "CODADM"},
        {"GARCIA LOPEZ", "ANA", "GARCIA LOPEZ, ANA", "12345678Z", 1, 8001, "*", "", 2, "6591", 28600}));
    TEmpresa390_10 e;
    ASSERT_TRUE(LeerEmpresa390_10(12, e));
    EXPECT_EQ(e.COD, 12);
    EXPECT_EQ(e.NOM, "GARCIA LOPEZ");
    EXPECT_EQ(e.PERFIS, "ANA");
    EXPECT_EQ(e.COMPLE, "GARCIA LOPEZ, ANA");
    EXPECT_EQ(e.TIPEMP, 1);
    EXPECT_EQ(e.POS, 8001);
    EXPECT_TRUE(e.MODMEN);
    EXPECT_FALSE(e.DEVMEN);
    EXPECT_EQ(e.TIPACT, 2);
    EXPECT_EQ(e.EPI, "6591");
    EXPECT_EQ(e.CODADM, 28600);
    // The same variable still holds company 12. A failed read must reset it as well as return
    // false, so that a caller cannot go on with the previous company's data.
    EXPECT_FALSE(LeerEmpresa390_10(13, e));
    EXPECT_EQ(e.COD, 0);
}

} // namespace
