// The core of return 303 from 2014 without a screen: the box arithmetic as
// a table of cases (rates of the general regime, equivalence surcharge,
// intra-community acquisitions, reverse charge, deductible VAT, the
// simplified-regime and agricultural activities, the split of the result),
// the checks of typed values, the records of the writer and of the draft,
// and the file and request names.

#include "returns/vat/NucleoModelo303.h"

#include <gtest/gtest.h>

namespace {

// One row of the calculation table: what the user types, the company that files, and what the
// return must then hold. Boxes missing from the expected list are simply not compared, so a new
// box effect needs its own entry to be covered.
struct TCaso {
    // Becomes the suffix of the GoogleTest name, so it must be unique within the table and hold
    // nothing but ASCII letters and digits.
    const char* nombre;
    // A quarter or a month depending on the company: 4 is the last quarter for a quarterly filer
    // but April for a monthly one.
    int periodo;
    TEmpresa303 empresa;
    QList<QPair<int, double>> cajas;            // typed boxes
    QList<QPair<int, double>> esperadas;        // boxes after the calculation
    // The three outcomes of the result. Each row fills one of them at most, with a positive amount
    // even when box 71 is negative: -80 gives 80 carried or 80 refunded.
    double aIngresar, aCompensar, aDevolver;
    // Follows a zero result and not the lack of typed boxes: a quota of 21 against a deduction of
    // 21 also sets it.
    bool sinActividad;
};

// The default company has no flag set, which makes it a quarterly filer that gets its refund in
// period 4.
TEmpresa303 Trimestral() { return {}; }
TEmpresa303 Mensual() {
    TEmpresa303 e;
    e.DeclaracionMensual = true;
    return e;
}
TEmpresa303 RegistroDevolucion() {
    TEmpresa303 e;
    e.DevolucionMensual = true;
    return e;
}
// The same flag covers the last period of both calendars: quarter 4, or month 12 when mensual is
// true.
TEmpresa303 Compensa4T(bool mensual) {
    TEmpresa303 e;
    e.DeclaracionMensual = mensual;
    e.Compensar4T = true;
    return e;
}

// Builds a return as if the boxes had just been typed. It runs no calculation, so quotas and
// totals stay unset until a test calls the core.
TDatosModelo Tecleado(int periodo, const QList<QPair<int, double>>& cajas) {
    TDatosModelo d;
    // The key holds exercise, company, a 0, period and kind of declaration, in that order; the
    // file names checked further down are built from the same values.
    d.Clave = {2015, 12, 0, periodo, kDeclaracionOrdinaria};
    for (const auto& [n, v] : cajas)
        d.PonerCasilla(n, v);
    return d;
}

// The instantiated suite is called Casos/Calculo303, so the plain TESTs named Calculo303 below
// form a separate suite and do not receive a TCaso.
class Calculo303 : public ::testing::TestWithParam<TCaso> {};

// Repeats the order of the screen: typed boxes, then the quota of each of the six base-and-rate
// rows, then the whole calculation. The quotas must come first because the calculation adds up the
// quota boxes as it finds them; without that loop 1000 at 21 % would add nothing to box 27.
TEST_P(Calculo303, TheReturnAndItsResult) {
    const TCaso& c = GetParam();
    TDatosModelo d = Tecleado(c.periodo, c.cajas);
    // The quotas of the base-and-rate rows come from leaving their rate.
    for (int fila = 1; fila <= 6; ++fila)
        CuotaFila303(d, fila);
    // No activity lines are passed, so box 47 gets nothing from them and the simplified-regime
    // rows depend on the typed boxes alone.
    CalculoModelo303(d, TActividades303{}, c.empresa);
    for (const auto& [n, v] : c.esperadas)
        EXPECT_DOUBLE_EQ(d.Casilla(n), v) << "box " << n;
    EXPECT_DOUBLE_EQ(d.Importe("IMPING"), c.aIngresar);
    EXPECT_DOUBLE_EQ(d.Importe("IMPCOM"), c.aCompensar);
    EXPECT_DOUBLE_EQ(d.Importe("IMPDEV"), c.aDevolver);
    EXPECT_EQ(d.Texto("SINACT") == "*", c.sinActividad);
    // Holds for each row, including the one that types 50 in this box.
    EXPECT_DOUBLE_EQ(d.Casilla(65), 100);
}

// Some rows traced. Surcharge: 52 + 1.40 + 0.05 - 2.60 = 50.85. Intra-community: 420 + 105 - 21 =
// 504 accrued, less 105 + 420 = 525 deductible, gives -21. Carried and complementary: 210 + 5 + 1
// - 50 = 166 in box 69, then - 100 = 66 in box 71. Simplified regime in quarter 2: box 54 is 0 +
// 10 + 5 + 1 = 16, less 4 + 2, gives 10. In quarter 4 it starts from box 50: -30 + 10 = -20, a
// refund of 20.
INSTANTIATE_TEST_SUITE_P(
    Casos, Calculo303,
    ::testing::Values(
        // 21 %, 10 % and 4 %: quotas to the cent, half away from zero.
        TCaso{"TiposGenerales", 2, Trimestral(),
              {{1, 1000}, {2, 21}, {4, 333.33}, {5, 10}, {7, 12.5}, {8, 4}},
              {{3, 210}, {6, 33.33}, {9, 0.5}, {27, 243.83}, {46, 243.83}, {64, 243.83}, {66, 243.83}, {71, 243.83}},
              243.83, 0, 0, false},
        TCaso{"RecargoDeEquivalencia", 1, Trimestral(),
              {{16, 1000}, {17, 5.2}, {19, 100}, {20, 1.4}, {22, 10}, {23, 0.5}, {25, -50}, {26, -2.6}},
              {{18, 52}, {21, 1.4}, {24, 0.05}, {27, 50.85}, {71, 50.85}},
              50.85, 0, 0, false},
        // Intra-community acquisitions and reverse charge accrue and deduct.
        TCaso{"IntracomunitariasEInversion", 3, Trimestral(),
              {{10, 2000}, {11, 420}, {12, 500}, {13, 105}, {14, -100}, {15, -21}, {36, 2000}, {37, 420}, {28, 500},
               {29, 105}},
              {{27, 504}, {45, 525}, {46, -21}, {71, -21}},
              0, 21, 0, false},
        TCaso{"IVADeducibleCompleto", 2, Trimestral(),
              {{1, 10000}, {2, 21}, {29, 100}, {31, 200}, {33, 300}, {35, 400}, {37, 50}, {39, 60}, {41, -10},
               {42, 11}, {43, 12}, {44, 13}},
              {{3, 2100}, {45, 1136}, {46, 964}, {71, 964}},
              964, 0, 0, false},
        // Box 67 (carried) and box 70 (complementary) lower the result.
        TCaso{"CompensacionYComplementaria", 2, Trimestral(),
              {{1, 1000}, {2, 21}, {67, 50}, {70, 100}, {77, 5}, {68, 1}},
              {{66, 210}, {69, 166}, {71, 66}},
              66, 0, 0, false},
        TCaso{"ResultadoCero", 2, Trimestral(), {{1, 100}, {2, 21}, {29, 21}}, {{71, 0}}, 0, 0, 0, true},
        TCaso{"SinActividad", 1, Trimestral(), {}, {{71, 0}}, 0, 0, 0, true},
        // A negative result: carried in quarters 1-3, refunded in the 4th
        // unless the company compensates; monthly filers in month 12; the
        // monthly refund register every month.
        TCaso{"NegativoTrimestre2", 2, Trimestral(), {{29, 80}}, {{71, -80}}, 0, 80, 0, false},
        TCaso{"NegativoCuartoTrimestre", 4, Trimestral(), {{29, 80}}, {{71, -80}}, 0, 0, 80, false},
        TCaso{"NegativoCuartoTrimestreCompensa", 4, Compensa4T(false), {{29, 80}}, {{71, -80}}, 0, 80, 0, false},
        TCaso{"NegativoMes4", 4, Mensual(), {{29, 80}}, {{54, 0}, {71, -80}}, 0, 80, 0, false},
        TCaso{"NegativoMes11", 11, Mensual(), {{29, 80}}, {{71, -80}}, 0, 80, 0, false},
        TCaso{"NegativoMes12", 12, Mensual(), {{29, 80}}, {{71, -80}}, 0, 0, 80, false},
        TCaso{"NegativoMes12Compensa", 12, Compensa4T(true), {{29, 80}}, {{71, -80}}, 0, 80, 0, false},
        TCaso{"RegistroDevolucionMes3", 3, RegistroDevolucion(), {{29, 80}}, {{71, -80}}, 0, 0, 80, false},
        // The simplified regime of boxes 49 to 58 (no activity lines): box 54
        // takes box 50 in period 4 and box 47 otherwise.
        TCaso{"SimplificadoTrimestre", 2, Trimestral(), {{49, 30}, {51, 10}, {52, 5}, {53, 1}, {55, 4}, {56, 2}},
              {{50, -30}, {54, 16}, {57, 6}, {58, 10}, {64, 10}, {71, 10}},
              10, 0, 0, false},
        TCaso{"SimplificadoCuarto", 4, Trimestral(), {{49, 30}, {51, 10}}, {{50, -30}, {54, -20}, {58, -20}},
              0, 0, 20, false},
        // Box 65 goes back to 100 whatever was typed.
        TCaso{"Atribucion", 1, Trimestral(), {{1, 100}, {2, 21}, {65, 50}}, {{66, 21}}, 21, 0, 0, false}),
    [](const ::testing::TestParamInfo<TCaso>& i) { return std::string(i.param.nombre); });

// A quota is derived when the base or the rate of its row is left, and leaving the quota box
// itself keeps what was typed. Recomputing rows on each change would wipe out the user's
// correction.
TEST(Calculo303, ATypedQuotaHoldsUntilItsRowIsLeftAgain) {
    TDatosModelo d = Tecleado(1, {{1, 1000}, {2, 21}});
    const TEmpresa303 e;
    CasillaModelo303Cambiada(d, {}, e, 2);
    EXPECT_DOUBLE_EQ(d.Casilla(3), 210);
    d.PonerCasilla(3, 200);
    // The typed 200 replaces the derived 210 and still runs through to box 71.
    CasillaModelo303Cambiada(d, {}, e, 3);
    EXPECT_DOUBLE_EQ(d.Casilla(3), 200);
    EXPECT_DOUBLE_EQ(d.Casilla(71), 200);
    // Leaving the base derives the quota again, 1000 at 21 %, and the typed 200 is lost.
    CasillaModelo303Cambiada(d, {}, e, 1);
    EXPECT_DOUBLE_EQ(d.Casilla(3), 210);
}

// The limit is inclusive. A refused rate gives back a notice and is cleared to 0, so the bad value
// cannot remain in the return; an empty notice means the value was accepted.
TEST(Calculo303, ARateAbove100IsRefused) {
    TDatosModelo d = Tecleado(1, {{1, 1000}, {2, 121}});
    const QString aviso = CasillaModelo303Cambiada(d, {}, {}, 2);
    EXPECT_EQ(aviso, "El porcentaje no puede ser superior a 100");
    EXPECT_DOUBLE_EQ(d.Casilla(2), 0);
    EXPECT_DOUBLE_EQ(d.Casilla(3), 0);
    // A rate of exactly 100 is taken.
    d.PonerCasilla(2, 100);
    EXPECT_TRUE(CasillaModelo303Cambiada(d, {}, {}, 2).isEmpty());
    EXPECT_DOUBLE_EQ(d.Casilla(3), 1000);
}

TEST(Calculo303, TheVolumeOfOperationsDoesNotTouchTheResult) {
    TDatosModelo d = Tecleado(4, {{80, 1000}, {81, 200}, {86, 50}, {87, 100}, {1, 10}, {2, 21}});
    CasillaModelo303Cambiada(d, {}, {}, 87);
    // Box 87 is subtracted while the others add: 1000 + 200 + 50 - 100 = 1150.
    EXPECT_DOUBLE_EQ(d.Casilla(88), 1150);
    EXPECT_DOUBLE_EQ(d.Casilla(71), 0); // not recomputed
}

// Carrying forward and refund are two uses of the same negative result, so changing one must move
// the other. Here -80 is held wholly as one or the other, and the user can switch back and forth.
TEST(Calculo303, TheCompensationTypedByTheUser) {
    TDatosModelo d = Tecleado(2, {{29, 80}});
    CalculoModelo303(d, {}, {});
    // An ASSERT, since the steps below start from the 80 carried and would mean nothing without
    // it.
    ASSERT_DOUBLE_EQ(d.Importe("IMPCOM"), 80);
    // 0 typed: the refund is asked instead.
    d.PonerImporte("IMPCOM", 0);
    SalidaCompensacion303(d);
    EXPECT_DOUBLE_EQ(d.Importe("IMPDEV"), 80);
    EXPECT_DOUBLE_EQ(d.Importe("IMPCOM"), 0);
    // Carried again.
    d.PonerImporte("IMPCOM", 80);
    SalidaCompensacion303(d);
    EXPECT_DOUBLE_EQ(d.Importe("IMPDEV"), 0);
    // A positive result carries nothing.
    TDatosModelo p = Tecleado(2, {{1, 100}, {2, 21}, {3, 21}});
    // Box 3 was typed above because no row is left here; the calculation alone would not derive 21
    // from the base and the rate.
    CalculoModelo303(p, {}, {});
    p.PonerImporte("IMPCOM", 5);
    // The 5 typed is put back to 0, as a result of 21 to pay leaves nothing to carry.
    SalidaCompensacion303(p);
    EXPECT_DOUBLE_EQ(p.Importe("IMPCOM"), 0);
}

// --- Activities --------------------------------------------------------------------

struct TCasoModulo {
    const char* nombre;
    int periodo;
    // Fields are set and read by name, so a misspelt name in a row is not caught by the compiler.
    QList<QPair<const char*, double>> valores;
    QList<QPair<const char*, double>> esperados;
};

class Modulos303 : public ::testing::TestWithParam<TCasoModulo> {};

// Fills one activity, runs the field exit for the period and compares the derived fields. The
// period chooses the calculation: payment on account in 1 to 3, annual quota in 4.
TEST_P(Modulos303, TheModuleActivity) {
    const TCasoModulo& c = GetParam();
    TActividad303 a;
    a.EPI = "A01";
    for (const auto& [campo, v] : c.valores)
        a.P(campo, v);
    SalidaModulos303(a, c.periodo);
    for (const auto& [campo, v] : c.esperados)
        EXPECT_DOUBLE_EQ(a.V(campo), v) << campo;
}

// Rounding after each step drops every 0.004, giving 100; rounding the sum 100.012 once would give
// 100.01. The seasonal index applies after the reduction: (1000 - 200) x 0.5 x 6 % = 24. In period
// 4: (5000 - 500 - 1500) x 0.9 = 2700 against a minimum of 10 % of 4500 = 450. In the next row the
// minimum wins: 1000 - 990 = 10 against 20 % of 1000 + 15 = 215. An index left at 0 counts as not
// given and does not zero the result. Negative results stop at 0.
INSTANTIATE_TEST_SUITE_P(
    Casos, Modulos303,
    ::testing::Values(
        // The accrued quota passes through the cent after each amount.
        TCasoModulo{"CuotaRedondeadaPorPasos", 1,
                    {{"IMP1", 0.004}, {"IMP2", 0.004}, {"IMP3", 0.004}, {"IMP4", 100}, {"POR", 4}},
                    {{"CUODEV", 100}, {"INGCTA", 4}}},
        TCasoModulo{"IndiceDeTemporada", 2,
                    {{"IMP1", 1000}, {"RED", 200}, {"INDTEM", 0.5}, {"POR", 6}},
                    {{"CUODEV", 1000}, {"INGCTA", 24}}},
        TCasoModulo{"IngresoNegativoEsCero", 3, {{"IMP1", 100}, {"RED", 300}, {"POR", 4}}, {{"INGCTA", 0}}},
        // The annual calculation: the greater of the result and the minimum.
        TCasoModulo{"AnualResultado", 4,
                    {{"IMP1", 5000}, {"RED", 500}, {"CUOSOP", 1500}, {"INDCOR", 0.9}, {"PORMIN", 10}},
                    {{"RESMOD", 2700}, {"CUOMIN", 450}, {"CUOANU", 2700}}},
        TCasoModulo{"AnualMinimo", 4,
                    {{"IMP1", 1000}, {"CUOSOP", 990}, {"PORMIN", 20}, {"DEVCUO", 15}},
                    {{"RESMOD", 10}, {"CUOMIN", 215}, {"CUOANU", 215}}},
        TCasoModulo{"AnualNegativoEsCero", 4, {{"IMP1", 100}, {"CUOSOP", 300}}, {{"RESMOD", 0}, {"CUOANU", 0}}}),
    [](const ::testing::TestParamInfo<TCasoModulo>& i) { return std::string(i.param.nombre); });

// The accrued quota is income times index, 10000 x 0.12 = 1200, and the payment on account is 2 %
// of it, 24. The last argument is the period.
TEST(Actividades303, AgriculturalActivity) {
    TActividad303 a;
    a.CODAGR = 1;
    a.P("INGAGR", 10000);
    a.P("INDAGR", 0.12);
    a.P("PORAGR", 2);
    SalidaAgricola303(a, 1, 2);
    EXPECT_DOUBLE_EQ(a.V("DEVAGR"), 1200);
    EXPECT_DOUBLE_EQ(a.V("CTAAGR"), 24);
    a.P("SOPAGR", 300);
    // Period 4 takes the borne quota off the accrued one: 1200 - 300 = 900.
    SalidaAgricola303(a, 1, 4);
    EXPECT_DOUBLE_EQ(a.V("DERAGR"), 900);
    a.P("PORAGR", 3);
    // The new rate works on the accrued 1200, not on the 900 left after the deduction: 3 % gives
    // 36.
    SalidaAgricola303(a, 2, 4);
    EXPECT_DOUBLE_EQ(a.V("CTAAGR"), 36);
}

// The activity lines feed boxes 47 and 48 of page 02.
TEST(Actividades303, TheActivitiesFeedTheSimplifiedRegimeBoxes) {
    TActividades303 a;
    a[0].EPI = "A01";
    a[0].P("IMP1", 1000);
    a[0].P("POR", 4);
    a[3].CODAGR = 2;
    a[3].P("INGAGR", 5000);
    a[3].P("INDAGR", 0.1);
    a[3].P("PORAGR", 2);
    TDatosModelo d = Tecleado(2, {{1, 100}, {2, 21}});
    // Puts 21 in box 3 beforehand, because a change in an activity does not derive the quotas of
    // the general rows.
    CuotaFila303(d, 1);
    EXPECT_TRUE(ActividadModelo303Cambiada(d, a, {}, 1, "IMP1").isEmpty());
    EXPECT_TRUE(ActividadModelo303Cambiada(d, a, {}, 4, "INGAGR").isEmpty());
    EXPECT_DOUBLE_EQ(a[0].V("INGCTA"), 40);
    EXPECT_DOUBLE_EQ(a[3].V("CTAAGR"), 10);
    // Both kinds of activity add into one box: 4 % of 1000 is 40, plus 2 % of 500 is 10. Box 71
    // then adds the 21 of the general regime.
    EXPECT_DOUBLE_EQ(d.Casilla(47), 50);
    EXPECT_DOUBLE_EQ(d.Casilla(54), 50);
    EXPECT_DOUBLE_EQ(d.Casilla(71), 71);
    EXPECT_EQ(NumeroActividades303(a), 2);

    // A payment on account typed by the user keeps boxes 27 to 46 shown.
    d.PonerCasilla(27, 999);
    // The typed 60 replaces the derived 40 and is not recalculated from IMP1, so box 47 becomes 60
    // + 10 = 70. The 999 in box 27 shows that this path leaves that box alone, where a full
    // calculation would bring back 21.
    a[0].P("INGCTA", 60);
    ActividadModelo303Cambiada(d, a, {}, 1, "INGCTA");
    EXPECT_DOUBLE_EQ(d.Casilla(27), 999);
    EXPECT_DOUBLE_EQ(d.Casilla(47), 70);
}

// Emptiness depends on the heading and the agricultural code, not on the amounts, and a heading of
// blanks counts as none. A line holding an amount alone is therefore still empty.
TEST(Actividades303, AnActivityWithoutCodeAndHeadingIsEmpty) {
    TActividad303 a;
    a.P("IMP1", 100);
    EXPECT_TRUE(a.Vacia());
    a.EPI = " ";
    EXPECT_TRUE(a.Vacia());
    a.CODAGR = 3;
    EXPECT_FALSE(a.Vacia());
}

// Bad input: each refused with its notice.
TEST(Comprobar303, TypedValuesTheReturnCannotTake) {
    // Each row spoils one thing in an otherwise acceptable return, so the notice can come from
    // that cause alone. Notices number the activities from 1: a[1] is reported as activity 2.
    struct {
        const char* nombre;
        std::function<void(TDatosModelo&, TActividades303&)> poner;
        QString aviso;
    } casos[] = {
        {"tipo", [](TDatosModelo& d, TActividades303&) { d.PonerCasilla(20, 100.5); },
         "El porcentaje de la casilla 20 no puede ser superior a 100"},
        {"prorrata", [](TDatosModelo&, TActividades303& a) { a[1].EPI = "A01"; a[1].P("POR", 101); },
         "El porcentaje de la actividad 2 no puede ser superior a 100"},
        {"epigrafe", [](TDatosModelo& d, TActividades303&) { d.Valores["EPI3"] = "65111"; },
         QString::fromUtf8("El epígrafe de la actividad 3 no cabe en el modelo: tiene como máximo 4 caracteres")},
        {"epigrafeModulos", [](TDatosModelo&, TActividades303& a) { a[4].EPI = "A0101"; },
         QString::fromUtf8("El epígrafe de la actividad 5 no cabe en el modelo: tiene como máximo 4 caracteres")},
        {"clave", [](TDatosModelo& d, TActividades303&) { d.Valores["CLA1"] = "7"; },
         "La clave de la actividad 1 debe ser un número del 1 al 6"},
        {"sinFormaDePago", [](TDatosModelo& d, TActividades303&) { d.FormaPago = 0; },
         "Debe indicar la forma de pago del modelo"},
        {"correcto", [](TDatosModelo& d, TActividades303& a) {
             // Values right at their limits: a heading of four characters, the lowest key and
             // percentages of exactly 100.
             d.Valores["EPI1"] = "6511";
             d.Valores["CLA1"] = "1";
             d.PonerCasilla(2, 100);
             a[0].EPI = "A01";
             a[0].P("POR", 100);
         }, QString()},
    };
    for (const auto& c : casos) {
        TDatosModelo d = Tecleado(4, {});
        // Set before the row's own change, since a missing form of payment is refused in itself;
        // the row that tests this puts it back to 0.
        d.FormaPago = kPagoEfectivo;
        TActividades303 a;
        c.poner(d, a);
        EXPECT_EQ(ComprobarModelo303(d, a), c.aviso) << c.nombre;
    }
    // At the exit of the field too.
    TDatosModelo d = Tecleado(1, {});
    TActividades303 a;
    // On leaving the field the notice does not name the activity and the value is cleared to 0,
    // unlike the final check, whose notice says which activity is wrong.
    a[0].P("PORAGR", 150);
    EXPECT_EQ(ActividadModelo303Cambiada(d, a, {}, 1, "PORAGR"), "El porcentaje no puede ser superior a 100");
    EXPECT_DOUBLE_EQ(a[0].V("PORAGR"), 0);
}

// --- Records and names ---------------------------------------------------------------

TEST(Salida303, FileAndRequestNames) {
    // The flag passed with each key selects the period's form: 2T for a quarter, 05 with two
    // digits for a month. The file name begins with the company, the request name ends with it.
    const TClaveModelo t{2015, 12, 0, 2, kDeclaracionOrdinaria};
    const TClaveModelo m{2015, 12, 0, 5, kDeclaracionComplementaria};
    EXPECT_EQ(NombreFichero303(t, false), "12_303_2015_2T.303");
    EXPECT_EQ(NombreFichero303(m, true), "12_C303_2015_05.303");
    EXPECT_EQ(NombreFicheroNRC303(t, false), "303NRC_2015_2T_12.TXT");
    // The request never carries the complementary mark.
    EXPECT_EQ(NombreFicheroNRC303(m, true), "303NRC_2015_05_12.TXT");
}

// Feeds one stored return to both record builders, so that their different layouts of the same
// activity fields can be compared.
TEST(Salida303, TheWritersAndTheDraftsRecords) {
    TDatosModelo d = Tecleado(4, {{1, 1000}, {2, 21}, {3, 210}, {71, 210}, {65, 100}});
    d.PonerImporte("IMPING", 210);
    for (int m : {1, 3, 7, 9, 13, 15, 17})
        d.Valores[QStringLiteral("MAR%1").arg(m)] = "*";
    // The date travels as a whole number in year, month, day order and reaches the record
    // unchanged.
    d.Valores["FECCON"] = 20150310;
    d.Valores["CLA1"] = "1";
    d.Valores["EPI1"] = "6511";
    d.FormaPago = kPagoDomiciliacion;
    d.IBAN = "ES9121000418450200051332";
    TActividades303 a;
    a[2].EPI = "A01";
    a[2].P("UNI1", 2);
    a[2].P("IMP1", 300);
    a[2].P("CUOANU", 44);
    // A code with no heading is enough for the line to count as an activity.
    a[5].CODAGR = 7;
    TEmpresaModelo em;
    em.NIF = "12345678Z";
    em.Nombre = "GARCIA PEREZ, JUAN";
    em.ApellidosFisicas = "GARCIA PEREZ";
    em.NombreFisicas = ".";
    TEmpresa303 e;
    e.TipoRegimen = 3;
    const RegistroModelo303_2014 r = RegistroFicheroModelo303(d, a, em, e, "/tmp/");
    EXPECT_EQ(r.NombreFichero, "12_303_2015_4T.303");
    EXPECT_EQ(r.TipodePeriodo, tpTrimestral);
    EXPECT_EQ(r.Nombre, QString()); // "." is no first name
    // Each of these flags comes from one of the marks set above; the flags of the next check have
    // no mark and must stay false.
    EXPECT_TRUE(r.RegDevolucion && r.Simplificado && r.Concurso && r.CriterioCaja && r.Prorrata && r.MarcaActividad);
    EXPECT_FALSE(r.Conjunta || r.DestinatarioCaja || r.RevocaProrrata);
    // MAR3 decides this even though TipoRegimen is 3; the regime type matters once that mark is
    // cleared, as checked below.
    EXPECT_EQ(r.TipoSimplificado, 1);
    EXPECT_EQ(r.TipoConcurso, 1);
    EXPECT_EQ(r.FechaConcurso, 20150310);
    EXPECT_EQ(r.TipodeIngreso, tiDomiciliacion);
    EXPECT_EQ(r.IBAN, "ES9121000418450200051332");
    // The array is indexed by box number, so position 3 is box 3.
    EXPECT_DOUBLE_EQ(r.Casillas[3], 210);
    EXPECT_DOUBLE_EQ(r.Casillas[65], 100);
    // The lines numbered in order: activity 3 first, then 6.
    EXPECT_EQ(r.NumActividades, 2);
    EXPECT_EQ(r.Epigrafe[0], "A01");
    EXPECT_EQ(r.CodigoAgraria[1], 7);
    EXPECT_DOUBLE_EQ(r.ImpModulos[0][8], 2);    // UNI1
    EXPECT_DOUBLE_EQ(r.ImpModulos[0][9], 300);  // IMP1, interleaved
    EXPECT_DOUBLE_EQ(r.ImpModulos[0][33], 44);  // CUOANU
    EXPECT_EQ(r.ClaveActividad[0], "1");
    EXPECT_EQ(r.EpiActividad[0], "6511");

    // A regime other than the simplified one: 2 above type 2, else 3.
    d.Valores["MAR3"] = QString();
    EXPECT_EQ(RegistroFicheroModelo303(d, a, em, e, "/tmp/").TipoSimplificado, 2);
    e.TipoRegimen = 1;
    EXPECT_EQ(RegistroFicheroModelo303(d, a, em, e, "/tmp/").TipoSimplificado, 3);

    // The draft groups the units apart from the amounts, so IMP1 moves from position 9 to 15 while
    // UNI1 stays at 8. Positions from one record must not be reused for the other.
    const RegistroBorrador303_2014 b = RegistroBorradorModelo303(d, a, em, false);
    EXPECT_EQ(b.NumActividades, 2);
    EXPECT_DOUBLE_EQ(b.ImpModulos[0][8], 2);    // UNI1
    EXPECT_DOUBLE_EQ(b.ImpModulos[0][15], 300); // IMP1, grouped
    EXPECT_EQ(b.IBAN, "ES91 2100 0418 4502 0005 1332");
    EXPECT_TRUE(b.Marcas[17]);
    EXPECT_EQ(b.Nombre, "GARCIA PEREZ, JUAN");
    // The page list depends on the number of activities: none leaves out page 2, a third brings in
    // page 4 and a fifth page 5.
    EXPECT_EQ(PaginasBorrador303_2014(0), "Pagina1,Pagina3");
    EXPECT_EQ(PaginasBorrador303_2014(2), "Pagina1,Pagina2,Pagina3");
    EXPECT_EQ(PaginasBorrador303_2014(3), "Pagina1,Pagina2,Pagina3,Pagina4");
    EXPECT_EQ(PaginasBorrador303_2014(5), "Pagina1,Pagina2,Pagina3,Pagina4,Pagina5");
}

} // namespace
