// The box arithmetic of returns 308, 309 and 311 as tables of cases: what
// the user types, the box left last, and the boxes that follow; and the
// names and period texts their files and pages take.

#include "returns/vat/NucleoModelo308.h"
#include "returns/vat/NucleoModelo309.h"
#include "returns/vat/NucleoModelo311.h"

#include <gtest/gtest.h>

namespace {

using Valores = QList<QPair<QString, double>>;

struct Caso {
    const char* nombre;
    Valores tecleado;  // in typing order; each one left runs its formulas
    Valores esperado;
};

template <class Salida> void Comprobar(const QList<Caso>& casos, Salida salida) {
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TDatosModelo d;
        for (const auto& [campo, v] : c.tecleado) {
            d.PonerImporte(campo, v);
            salida(d, campo);
        }
        for (const auto& [campo, v] : c.esperado)
            EXPECT_DOUBLE_EQ(d.Importe(campo), v) << campo.toStdString();
    }
}

int Numero(const QString& campo) { return campo.startsWith("CAS") ? campo.mid(3).toInt() : 0; }

TEST(FormulasIVAAntiguo, Return309) {
    Comprobar({{"a line's quota, the total and the amount to pay",
                {{"CAS1", 1000}, {"CAS2", 21}},
                {{"CAS3", 210}, {"CAS22", 210}, {"CAS24", 210}, {"IMPING", 210}}},
               {"the quota rounded from unrounded base and rate",
                {{"CAS4", 333.33}, {"CAS5", 10.5}},
                {{"CAS6", 35}, {"CAS22", 35}}},
               {"a typed quota counts until its line is left again",
                {{"CAS1", 1000}, {"CAS2", 21}, {"CAS3", 300}, {"CAS19", 100}, {"CAS20", 4}},
                {{"CAS3", 300}, {"CAS21", 4}, {"CAS22", 304}, {"IMPING", 304}}},
               {"leaving the base computes the typed quota again",
                {{"CAS1", 1000}, {"CAS2", 21}, {"CAS3", 300}, {"CAS1", 1000}},
                {{"CAS3", 210}, {"CAS22", 210}}},
               {"all seven lines",
                {{"CAS1", 100}, {"CAS2", 21}, {"CAS4", 100}, {"CAS5", 10}, {"CAS7", 100}, {"CAS8", 4},
                 {"CAS10", 100}, {"CAS11", 5.2}, {"CAS13", 100}, {"CAS14", 1.4}, {"CAS16", 100}, {"CAS17", 0.5},
                 {"CAS19", 100}, {"CAS20", 1.75}},
                {{"CAS22", 43.85}, {"CAS24", 43.85}}},
               {"a complementary return never pays below 0",
                {{"CAS1", 1000}, {"CAS2", 21}, {"CAS23", 500}},
                {{"CAS22", 210}, {"CAS24", 0}, {"IMPING", 0}}},
               {"the deduction of a complementary return",
                {{"CAS23", 50}, {"CAS1", 1000}, {"CAS2", 21}},
                {{"CAS24", 160}, {"IMPING", 160}}}},
              [](TDatosModelo& d, const QString& campo) { CasillaModelo309Cambiada(d, Numero(campo)); });
}

TEST(FormulasIVAAntiguo, Return308) {
    Comprobar({{"the smaller quota of the two price lines is claimed",
                {{"CAS1", 1000}, {"CAS2", 10}, {"CAS4", 800}, {"CAS5", 12}},
                {{"CAS3", 100}, {"CAS6", 96}, {"CAS7", 96}, {"DUV", 96}}},
               {"equal quotas give box 6",
                {{"CAS1", 1000}, {"CAS2", 10}, {"CAS4", 500}, {"CAS5", 20}},
                {{"CAS7", 100}, {"DUV", 100}}},
               {"box 18 when box 7 is 0",
                {{"CAS18", 40}, {"CAS20", 50}},
                {{"DUV", 40}}},
               {"box 20 before box 17",
                {{"CAS8", 1000}, {"CAS9", 21}, {"CAS20", 50}},
                {{"CAS10", 210}, {"CAS17", 210}, {"DUV", 50}}},
               {"else the total of the base lines",
                {{"CAS8", 1000}, {"CAS9", 21}, {"CAS11", 100}, {"CAS12", 10}, {"CAS14", 33.33}, {"CAS15", 4}},
                {{"CAS10", 210}, {"CAS13", 10}, {"CAS16", 1.33}, {"CAS17", 221.33}, {"DUV", 221.33}}},
               {"box 19 takes no part",
                {{"CAS8", 100}, {"CAS9", 10}, {"CAS19", 5000}},
                {{"DUV", 10}}},
               {"a negative quota is the smaller one",
                {{"CAS1", -100}, {"CAS2", 10}, {"CAS4", 100}, {"CAS5", 10}},
                {{"CAS7", -10}, {"DUV", -10}}}},
              [](TDatosModelo& d, const QString& campo) { CasillaModelo308Cambiada(d, Numero(campo)); });
}

TEST(FormulasIVAAntiguo, Return311) {
    Comprobar({{"the partial results make box 1",
                {{"CUO1", 100}, {"CUO2", 200}, {"CUO3", 300}, {"CUO5", 400}, {"CUO6", 500}, {"CUO7", 600}},
                {{"CAS1", 2100}, {"CAS3", 2100}, {"CAS16", 2100}, {"ING", 2100}, {"IMPDEV", 0}}},
               {"the chain of boxes to a refund",
                {{"CUO1", 1000}, {"CAS2", 100}, {"CAS4", 10}, {"CAS5", 20}, {"CAS6", 30}, {"CAS8", 500},
                 {"CAS9", 600}, {"CAS12", 50}, {"CAS15", 60}},
                {{"CAS3", 900}, {"CAS7", 960}, {"CAS10", 1100}, {"CAS11", -140}, {"CAS13", -190},
                 {"CAS16", -250}, {"ING", 0}, {"IMPDEV", 250}}},
               {"nothing to pay nor to refund",
                {{"CUO1", 100}, {"CAS2", 100}},
                {{"CAS16", 0}, {"ING", 0}, {"IMPDEV", 0}, {"COMPEN", 0}}},
               {"a calculation empties the amount carried forward",
                {{"COMPEN", 75}, {"CUO1", 10}},
                {{"COMPEN", 0}, {"ING", 10}}},
               {"box 14 takes no part",
                {{"CUO1", 100}, {"CAS14", 40}},
                {{"CAS16", 100}, {"ING", 100}}}},
              [](TDatosModelo& d, const QString& campo) { CampoModelo311Cambiado(d, campo); });
}

TEST(FormulasIVAAntiguo, NamesAndPeriods) {
    TClaveModelo k309;
    k309.Ejercicio = 2013;
    k309.Empresa = 15;
    k309.Periodo = 2;
    EXPECT_EQ(NombreFichero309(k309), "15_309_2013_2T.309");
    k309.TipoDeclaracion = kDeclaracionComplementaria;
    EXPECT_EQ(NombreFichero309(k309), "15_C309_2013_2T.309");
    EXPECT_EQ(AsuntoBorrador309(k309), "Modelo 309. Segundo trimestre. Ejercicio 2013 (Complementaria)");
    k309.Periodo = kPeriodoAnual309;
    EXPECT_EQ(NombreFichero309(k309), "15_C309_2013_OA.309");
    EXPECT_EQ(AsuntoBorrador309(k309), QString::fromUtf8("Modelo 309. Declaración anual. Ejercicio 2013 (Complementaria)"));
    for (int p : {0, 1, 4, 6})
        EXPECT_TRUE(ComprobarPeriodo309(p).isEmpty()) << p;
    for (int p : {5, 7})
        EXPECT_EQ(ComprobarPeriodo309(p), "Periodo incorrecto") << p;
    EXPECT_EQ(ItemsPeriodo309().size(), 6);
    EXPECT_EQ(ItemsPeriodo309().last(), "OA - Anual");

    EXPECT_EQ(NombreFichero308(Clave308(2016, 14, 15)), "15_1T_2016.308");
    EXPECT_EQ(NombreFichero308(Clave308(2015, 3, 15)), "15_03_2015.308");
    EXPECT_EQ(NombreFichero308(Clave308(2015, 19, 15)), "15_OA_2015.308");
    EXPECT_EQ(ItemsPeriodo308().size(), 19);
    EXPECT_EQ(ItemsPeriodo308().value(13), "1T - Trimestre 1");
    EXPECT_EQ(ItemsPeriodo308().value(18), "OA - Anual");
    EXPECT_TRUE(SeparadorPeriodo308(13) && SeparadorPeriodo308(18) && !SeparadorPeriodo308(14));
    EXPECT_EQ(AsuntoBorrador308(Clave308(2016, 14, 15)), "Datos Modelo 308. Ejercicio 2016. Periodo 1T (Primer trimestre)");
    EXPECT_EQ(AsuntoBorrador308(Clave308(2016, 3, 15)), "Datos Modelo 308. Ejercicio 2016. Periodo 03 (Marzo)");
    EXPECT_EQ(AsuntoBorrador308(Clave308(2016, 19, 15)), "Datos Modelo 308. Ejercicio 2016. Periodo OA (Anual)");

    EXPECT_EQ(NombreFichero311(Clave311(2013, 12)), "12_2013.311");
    EXPECT_EQ(Clave311(2013, 12).Valores(), (QVariantList{2013, 12}));
    EXPECT_TRUE(Clave311(2013, 12).Completa());
    EXPECT_EQ(AsuntoBorrador311(Clave311(2013, 12)), "Modelo 311. Ejercicio 2013");
    EXPECT_TRUE(ComprobarEjercicio311(2013).isEmpty());
    EXPECT_FALSE(ComprobarEjercicio311(2014).isEmpty());
    EXPECT_TRUE(ComprobarEjercicioDesde2012(2012).isEmpty());
    EXPECT_FALSE(ComprobarEjercicioDesde2012(2011).isEmpty());
}

} // namespace
