#include "app/FicheroClaves.h"
#include "app/ParametrosActual.h"

#include <gtest/gtest.h>

TEST(ParametrosActual, TextosAlrededorDeLaComa) {
    const struct {
        const char *texto, *antes, *despues;
    } casos[] = {
        {"GARCIA LOPEZ, JUAN", "GARCIA LOPEZ", "JUAN"},
        {"  SIN COMA  ", "", "SIN COMA"},
        {"A,B,C", "A", "B,C"},
        {",", "", ""},
        {"", "", ""},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(TextoAntesComa(c.texto), c.antes) << c.texto;
        EXPECT_EQ(TextoDespuesComa(c.texto), c.despues) << c.texto;
    }
}

TEST(ParametrosActual, InicializarYLimites) {
    ParametrosActual().RutaFicherosAEAT = "x";
    ParametrosActual().AnoPaso130 = 2014;
    ParametrosActual().TieneNOM = true;
    InicializarParametrosActual();
    EXPECT_TRUE(ParametrosActual().RutaFicherosAEAT.isEmpty());
    EXPECT_EQ(ParametrosActual().AnoPaso130, 0);
    EXPECT_FALSE(ParametrosActual().TieneNOM);
    for (auto [version, anual, mensual, trimestral] :
         std::initializer_list<std::tuple<int, int, int, int>>{
             {15000, 2014, 2014, 2014}, {15100, 2014, 2015, 2014}, {15200, 2014, 2015, 2015}}) {
        PonerLimitesEjercicio(LimitesEjercicios(version));
        EXPECT_EQ(ParametrosActual().AnoAnuales, anual) << version;
        EXPECT_EQ(ParametrosActual().AnoMensuales, mensual) << version;
        EXPECT_EQ(ParametrosActual().AnoTrimestrales, trimestral) << version;
    }
    InicializarParametrosActual();
}
