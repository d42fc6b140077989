// The cores of the older VAT windows without a screen: the formulas of
// return 303 before 2014 and of returns 370 and 371 as tables of cases
// (each typed field left in order, as the window runs its exits), the
// split of each result, the amount to carry forward typed over a refund,
// the periods refused and proposed, the file names and the records of the
// writers and drafts.

#include "returns/vat/NucleoModelo303Antiguo.h"
#include "returns/vat/NucleoModelo370.h"

#include "common/Identificadores.h"

#include <gtest/gtest.h>

namespace {

// --- Return 303 before 2014 --------------------------------------------------------

struct TCaso303 {
    const char* nombre;
    int periodo;
    TEmpresa303Antigua empresa;
    QList<QPair<int, double>> tecleadas; // boxes typed and left, in order
    QList<QPair<int, double>> esperadas;
    double aIngresar, aCompensar, aDevolver;
    bool sinActividad;
};

constexpr TEmpresa303Antigua kTrimestral{};
constexpr TEmpresa303Antigua kMensual{true, false};
constexpr TEmpresa303Antigua kRegistro{true, true};

class Calculo303Antiguo : public ::testing::TestWithParam<TCaso303> {};

TEST_P(Calculo303Antiguo, EachBoxLeftComputesTheReturnAndSplitsItsResult) {
    const TCaso303& c = GetParam();
    TDatosModelo d = NuevoModelo303Antiguo(Clave303Antigua(2012, c.periodo, 12), {}, c.empresa, QDate(2012, 7, 1), false);
    for (const auto& [n, v] : c.tecleadas) {
        d.PonerCasilla(n, v);
        CasillaModelo303AntiguoCambiada(d, c.empresa, n);
    }
    for (const auto& [n, v] : c.esperadas)
        EXPECT_DOUBLE_EQ(d.Casilla(n), v) << "box " << n;
    EXPECT_DOUBLE_EQ(d.Importe("IMPING"), c.aIngresar);
    EXPECT_DOUBLE_EQ(d.Importe("IMPCOM"), c.aCompensar);
    EXPECT_DOUBLE_EQ(d.Importe("DEV"), c.aDevolver);
    EXPECT_EQ(d.Texto("SINACT") == "*", c.sinActividad);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Calculo303Antiguo,
    ::testing::Values(
        // The six rated rows: quota = base x rate / 100, rounded to the cent.
        TCaso303{"filas",
                 2,
                 kTrimestral,
                 {{1, 1000}, {2, 18}, {4, 333.33}, {5, 7}, {7, 100}, {8, 4}, {10, 50}, {11, 1}, {13, 10}, {14, 0.5},
                  {16, 200}, {17, 4}, {20, 3}},
                 {{3, 180}, {6, 23.33}, {9, 4}, {12, 0.5}, {15, 0.05}, {18, 8}, {21, 218.88}, {38, 218.88}, {39, 100},
                  {40, 218.88}, {46, 218.88}, {48, 218.88}},
                 218.88, 0, 0, false},
        // The deductions, the compensation of earlier periods and box 45
        // (taken in at the next calculation: its exit computes nothing);
        // the bases of the deduction rows and the informative boxes 42-44
        // change nothing.
        TCaso303{"deducciones",
                 2,
                 kTrimestral,
                 {{1, 10000}, {2, 18}, {22, 5000}, {23, 300}, {25, 20}, {27, 30}, {29, 40}, {31, 50}, {33, 60},
                  {34, 70}, {35, 80}, {36, 90}, {42, 999}, {43, 999}, {44, 999}, {45, 40}, {41, 100}},
                 {{3, 1800}, {37, 740}, {38, 1060}, {40, 1060}, {46, 1000}, {48, 1000}},
                 1000, 0, 0, false},
        // A percentage typed in box 39 is put back to 100.
        TCaso303{"porcentaje", 2, kTrimestral, {{1, 1000}, {2, 10}, {39, 50}}, {{39, 100}, {40, 100}}, 100, 0, 0,
                 false},
        TCaso303{"cero", 2, kTrimestral, {{1, 1000}, {2, 10}, {23, 100}}, {{48, 0}}, 0, 0, 0, true},
        // A negative result: carried forward before the last quarter,
        // refunded in it.
        TCaso303{"negativo 2T", 2, kTrimestral, {{23, 150}}, {{48, -150}}, 0, 150, 0, false},
        TCaso303{"negativo 4T", 4, kTrimestral, {{23, 150}}, {{48, -150}}, 0, 0, 150, false},
        // A monthly filer: quarter 4 is just April; December is the last.
        TCaso303{"mensual abril", 4, kMensual, {{23, 150}}, {{48, -150}}, 0, 150, 0, false},
        TCaso303{"mensual diciembre", 12, kMensual, {{23, 150}}, {{48, -150}}, 0, 0, 150, false},
        // The monthly refund register refunds in any period.
        TCaso303{"registro", 3, kRegistro, {{23, 150}}, {{48, -150}}, 0, 0, 150, false}),
    [](const auto& i) {
        QString n = QString::fromLatin1(i.param.nombre);
        n.replace(' ', '_');
        return n.toStdString();
    });

TEST(Modelo303Antiguo, TheAmountToCarryForwardTypedOverARefund) {
    struct Caso {
        double resultado, tecleado, compensar, devolver;
    } casos[] = {
        {-500, 200, 200, 0},  // carried forward instead of refunded
        {-500, 0, 0, 500},    // back to the refund
        {-500, -10, 0, 500},  // a negative amount is no carry-forward
        {300, 200, 0, 0},     // nothing to carry with a result to pay
        {0, 50, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resultado);
        TDatosModelo d;
        d.PonerCasilla(48, c.resultado);
        d.PonerImporte("DEV", c.resultado < 0 ? -c.resultado : 0);
        d.PonerImporte("IMPCOM", c.tecleado);
        CompensacionModelo303AntiguoCambiada(d);
        EXPECT_DOUBLE_EQ(d.Importe("IMPCOM"), c.compensar);
        EXPECT_DOUBLE_EQ(d.Importe("DEV"), c.devolver);
    }
}

TEST(Modelo303Antiguo, ThePeriodBeforeCrossesIntoTheLastPeriodOfTheExerciseBefore) {
    struct Caso {
        int periodo;
        TEmpresa303Antigua e;
        int ano, anterior;
    } casos[] = {{1, kTrimestral, 2011, 4}, {1, kMensual, 2011, 12}, {3, kTrimestral, 2012, 2}, {10, kMensual, 2012, 9}};
    for (const Caso& c : casos) {
        const TClaveModelo k = ClaveAnterior303Antigua(Clave303Antigua(2012, c.periodo, 12), c.e);
        EXPECT_EQ(k.Ejercicio, c.ano) << c.periodo;
        EXPECT_EQ(k.Periodo, c.anterior) << c.periodo;
        EXPECT_EQ(k.Valores(), (QVariantList{c.ano, c.anterior, 12})) << c.periodo;
    }
}

TEST(Modelo303Antiguo, FileAndDraftRecordsCarryTheReturnAsStored) {
    TEmpresaModelo em;
    em.NIF = "12345678Z";
    em.Nombre = "GARCIA PEREZ, JUAN";
    em.ApellidosFisicas = "GARCIA PEREZ";
    em.NombreFisicas = "JUAN";
    em.Poblacion = "MADRID";
    em.IBANHacienda = "ES9121000418450200051332";
    TDatosModelo d = NuevoModelo303Antiguo(Clave303Antigua(2012, 3, 12), em, kRegistro, QDate(2012, 10, 5), false);
    d.FormaPago = kPagoAdeudo;
    d.PonerCasilla(1, 1000);
    CasillaModelo303AntiguoCambiada(d, kRegistro, 1);
    d.PonerCasilla(2, 18);
    CasillaModelo303AntiguoCambiada(d, kRegistro, 2);
    EXPECT_EQ(NombreFichero303Antiguo(d.Clave), "12_3_2012.303");
    const RegistroModelo303 r = RegistroFicheroModelo303Antiguo(d, em, kRegistro, "/tmp/", false);
    EXPECT_EQ(r.TipodeProceso, tpInternet);
    EXPECT_EQ(r.NombreFichero, "12_3_2012.303");
    EXPECT_EQ(r.TipodePeriodo, tpMensual);
    EXPECT_TRUE(r.DevMensual);
    EXPECT_EQ(r.RazonSocial, "GARCIA PEREZ");
    EXPECT_EQ(r.Nombre, "JUAN");
    EXPECT_EQ(r.CCC, "21000418450200051332");
    EXPECT_DOUBLE_EQ(r.Casillas[3], 180);
    EXPECT_DOUBLE_EQ(r.Casillas[39], 100);
    EXPECT_DOUBLE_EQ(r.AIngresar, 180);
    EXPECT_EQ(r.TipodeIngreso, tiCuenta);
    EXPECT_EQ(r.FechaEmision, 20121005);
    EXPECT_EQ(RegistroFicheroModelo303Antiguo(d, em, kRegistro, "/tmp/", true).TipodeProceso, tpListado);

    const RegistroBorrador303 b = RegistroBorradorModelo303Antiguo(d, em, kRegistro);
    EXPECT_EQ(b.Nombre, "GARCIA PEREZ, JUAN");
    EXPECT_TRUE(b.RegDevolucion);
    EXPECT_TRUE(b.Mensual);
    EXPECT_TRUE(b.AdeudoenCuenta);
    EXPECT_EQ(b.CCC, IBANaCCC(em.IBANHacienda, true));
    EXPECT_TRUE(b.CCCDevolver.isEmpty());
    EXPECT_EQ(AsuntoBorrador303Antiguo(d.Clave, true), "Modelo 303. Mes 3. Ejercicio 2012");
    EXPECT_EQ(AsuntoBorrador303Antiguo(Clave303Antigua(2012, 2, 12), false),
              "Modelo 303. Segundo trimestre. Ejercicio 2012");
}

// --- Returns 370 and 371 ------------------------------------------------------------

struct TCaso370 {
    const char* nombre;
    TModelo370 modelo;
    QList<QPair<const char*, double>> tecleados; // fields typed and left, in order
    QList<QPair<int, double>> esperadas;
    double aIngresar, aCompensar, aDevolver;
    bool sinActividad;
};

class Calculo370 : public ::testing::TestWithParam<TCaso370> {};

TEST_P(Calculo370, EachFieldLeftComputesTheReturnAndSplitsItsResult) {
    const TCaso370& c = GetParam();
    const TClaveModelo k = c.modelo == TModelo370::Trimestral ? Clave370(2012, 2, 7) : Clave371(2012, 7);
    TDatosModelo d = NuevoModelo370(k, c.modelo, {}, {}, QDate(2012, 7, 1));
    for (const auto& [campo, v] : c.tecleados) {
        d.PonerImporte(campo, v);
        CampoModelo370Cambiado(d, c.modelo, campo);
    }
    for (const auto& [n, v] : c.esperadas)
        EXPECT_DOUBLE_EQ(d.Casilla(n), v) << "box " << n;
    EXPECT_DOUBLE_EQ(d.Importe("IMPING"), c.aIngresar);
    EXPECT_DOUBLE_EQ(d.Importe("IMPCOM"), c.aCompensar);
    if (c.modelo == TModelo370::Anual) {
        EXPECT_DOUBLE_EQ(d.Importe("IMPDEV"), c.aDevolver);
    }
    EXPECT_EQ(d.Texto("SINACT") == "*", c.sinActividad);
}

constexpr TModelo370 k370 = TModelo370::Trimestral;
constexpr TModelo370 k371 = TModelo370::Anual;

INSTANTIATE_TEST_SUITE_P(
    Casos, Calculo370,
    ::testing::Values(
        TCaso370{"370 filas",
                 k370,
                 {{"BAS1", 1000}, {"POR1", 18}, {"BAS2", 333.33}, {"POR2", 7}, {"POR6", 4}, {"BAS6", 50},
                  {"CAS7", 10}, {"BAS7", 5000}},
                 {{1, 180}, {2, 23.33}, {6, 2}, {8, 215.33}, {14, 215.33}, {27, 215.33}},
                 215.33, 0, 0, false},
        TCaso370{"370 actividades",
                 k370,
                 {{"BAS1", 1000}, {"POR1", 10}, {"CAS9", 20}, {"CAS12", 30}, {"ING1", 100}, {"ING6", 50},
                  {"CAS16", 5}, {"CAS18", 5}, {"CAS20", 10}, {"CAS23", 15}, {"CAS25", 999}, {"CAS26", 25}},
                 {{8, 100}, {13, 50}, {14, 50}, {15, 150}, {19, 160}, {21, 150}, {22, 200}, {24, 185}, {27, 160}},
                 160, 0, 0, false},
        // A negative result of 370 is carried forward; the return never refunds.
        TCaso370{"370 negativo", k370, {{"CAS9", 80}}, {{27, -80}}, 0, 80, 0, false},
        TCaso370{"370 cero", k370, {{"CAS7", 10}, {"CAS26", 10}}, {{27, 0}}, 0, 0, 0, true},
        TCaso370{"371 actividades",
                 k371,
                 {{"BAS1", 2000}, {"POR1", 10}, {"CAS13", 40}, {"CAS9", 10}, {"ING2", 300}, {"CAS17", 50},
                  {"CAS19", 10}, {"CAS21", 20}, {"CAS23", 30}, {"CAS24", 40}, {"CAS28", 60}, {"CAS30", 999},
                  {"CAS31", 5}},
                 {{8, 200}, {14, 50}, {15, 150}, {16, 300}, {18, 250}, {22, 280}, {25, 70}, {26, 210}, {27, 360},
                  {29, 300}, {32, 295}},
                 295, 0, 0, false},
        // A negative result of 371 is refunded.
        TCaso370{"371 negativo", k371, {{"CAS9", 300}}, {{32, -300}}, 0, 0, 300, false},
        TCaso370{"371 cero", k371, {}, {{32, 0}}, 0, 0, 0, true}),
    [](const auto& i) {
        QString n = QString::fromLatin1(i.param.nombre);
        n.replace(' ', '_');
        return n.toStdString();
    });

TEST(Modelo370, PeriodsExercisesAndTheQuarterProposed) {
    for (int p : {1, 2, 3})
        EXPECT_TRUE(ComprobarPeriodo370(p).isEmpty()) << p;
    for (int p : {0, 4, 12})
        EXPECT_EQ(ComprobarPeriodo370(p), QString::fromUtf8("Número de trimestre incorrecto")) << p;
    EXPECT_FALSE(ComprobarEjercicio370(2010).isEmpty());
    EXPECT_TRUE(ComprobarEjercicio370(2011).isEmpty());
    EXPECT_TRUE(AvisoUnificado370(k370, 2013).isEmpty());
    EXPECT_EQ(AvisoUnificado370(k371, 2014), "El modelo 371 se ha unificado en el modelo 303 a partir del ejercicio 2014");
    const int esperados[] = {0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0, 0};
    for (int mes = 1; mes <= 12; ++mes)
        EXPECT_EQ(PeriodoPropuesto370(QDate(2012, mes, 15)), esperados[mes - 1]) << mes;
}

TEST(Modelo370, TheWritersBoxesFollowTheRowsThenTheBoxesFromSeven) {
    TEmpresaModelo em;
    em.NIF = "12345678Z";
    em.LetrasFiscales = "GARC";
    em.PersonaModelos = "ANA";
    em.TelefonoModelos = "910000000";
    TDatosModelo d = NuevoModelo370(Clave371(2012, 7), k371, em, {}, QDate(2012, 7, 1));
    for (int i = 1; i <= 6; ++i) {
        d.PonerImporte(QStringLiteral("BAS%1").arg(i), 100 * i);
        d.PonerImporte(QStringLiteral("POR%1").arg(i), i);
        CampoModelo370Cambiado(d, k371, QStringLiteral("POR%1").arg(i));
    }
    d.PonerImporte("BAS7", 77);
    d.PonerCasilla(30, 30);
    d.Valores["EPI2"] = "6521";
    d.PonerImporte("ING5", 55);
    const RegistroModelo371 r = RegistroFicheroModelo371(d, em, "/tmp/");
    EXPECT_EQ(r.NombreFichero, "7_4_2012.371");
    EXPECT_DOUBLE_EQ(r.Casillas[4], 200); // BAS2
    EXPECT_DOUBLE_EQ(r.Casillas[5], 2);   // POR2
    EXPECT_DOUBLE_EQ(r.Casillas[6], 4);   // CAS2
    EXPECT_DOUBLE_EQ(r.Casillas[19], 77); // BAS7
    EXPECT_DOUBLE_EQ(r.Casillas[20], 0);  // CAS7
    EXPECT_DOUBLE_EQ(r.Casillas[43], 30); // CAS30
    EXPECT_EQ(r.Epigrafes[2], "6521");
    EXPECT_DOUBLE_EQ(r.Ingresos[5], 55);
    EXPECT_EQ(r.PersonaContacto, "ANA");
    EXPECT_EQ(NombreFichero370(Clave370(2012, 2, 7), k370), "7_2_2012.370");
    EXPECT_EQ(AsuntoBorrador370(Clave370(2012, 2, 7), k370), "Modelo 370. Segundo trimestre 2012");
    EXPECT_EQ(AsuntoBorrador370(Clave371(2012, 7), k371), "Modelo 371. 2012");
}

TEST(Modelo370, TheDraftOf371PrintsTheRefundOnlyWithNothingToPay) {
    TEmpresaModelo em;
    em.IBANHacienda = "ES9121000418450200051332";
    struct Caso {
        double ingresar, devolver, impreso;
    } casos[] = {{0, 300, 300}, {50, 300, 0}};
    for (const Caso& c : casos) {
        TDatosModelo d = NuevoModelo370(Clave371(2012, 7), k371, em, {}, QDate(2012, 7, 1));
        d.FormaPago = kPagoAdeudo;
        d.PonerImporte("IMPING", c.ingresar);
        d.PonerImporte("IMPDEV", c.devolver);
        const RegistroBorrador371 b = RegistroBorradorModelo371(d, em);
        EXPECT_DOUBLE_EQ(b.ADevolver, c.impreso) << c.ingresar;
        EXPECT_EQ(b.CCC, IBANaCCC(em.IBANHacienda, true)) << c.ingresar;
    }
}

} // namespace
