/*
 * Checks the heights computed for forms from the work area, the ribbon or menus, the grid and the
 * tabs. The measurements travel in a plain TMedidasFormulario, so most cases need no window at
 * all. ConRibbon gives the starting measurements and each test changes only the ones it studies.
 * The last test reads the screen height and the menu style from the application instead.
 */
#include "common/Ventanas.h"

#include "app/Aplicacion.h"

#include <gtest/gtest.h>

namespace {

TMedidasFormulario ConRibbon() {
    TMedidasFormulario m;
    m.AlturaAreaTrabajo = 1000;
    m.Ribbon = true;
    m.AlturaRibbon = 100;
    m.AlturaBotones = 40;
    m.AlturaActual = 600;
    return m;
}

} // namespace

TEST(Ventanas, SinRejillaTomaLaAlturaDisponible) {
    TMedidasFormulario m = ConRibbon();
    // 1000 less the ribbon's 100 and a further 35 gives 865. Without the ribbon the same 35 comes
    // off with the button bar: 1000 - 40 - 25 - 35 = 900.
    EXPECT_EQ(AlturaDisponible(m), 865);
    EXPECT_EQ(CalcularAjusteFormulario(m).Altura, 865);
    m.Ribbon = false; // menus: the button bar and another 25
    EXPECT_EQ(AlturaDisponible(m), 900);
    EXPECT_EQ(CalcularAjusteFormulario(m).Altura, 900);
}

TEST(Ventanas, LaRejillaTerminaEnUnaFilaEntera) {
    TMedidasFormulario m = ConRibbon();
    m.HayRejilla = true;
    for (int rejilla : {100, 250, 300, 333, 401}) {
        for (int actual : {300, 600, 865, 1200}) {
            m.AlturaRejilla = rejilla;
            m.AlturaActual = actual;
            const int altura = CalcularAjusteFormulario(m).Altura;
            EXPECT_LE(altura, 865);
            // Less than one 18-pixel row may be given up to make the grid end on a whole one.
            EXPECT_GT(altura, 865 - 18);
            const int rejillaNueva = rejilla + altura - actual;
            // The second modulo keeps the remainder from being negative: a grid of 100 in a form
            // of 1200 leads to a negative new height.
            EXPECT_EQ(((rejillaNueva - 21) % 18 + 18) % 18, 0) << rejilla << " " << actual;
        }
    }
    m.AlturaRejilla = 300;
    m.AlturaActual = 600;
    EXPECT_EQ(CalcularAjusteFormulario(m).Altura, 861); // 300 + 865 - 600 - 21 = 544 = 30 * 18 + 4
}

TEST(Ventanas, CorreccionDePestanas) {
    TMedidasFormulario m = ConRibbon();
    m.HayRejilla = true;
    m.AlturaRejilla = 300;
    m.HayCuaderno = true;
    m.ConPestanas = true;
    struct Caso {
        int pestanas, altura;
        // Against the 861 of the same form without tabs, a tab height of 0 adds one pixel and asks
        // for shrinking, 1 changes nothing and 20 takes one pixel off.
        bool encoger;
    } casos[] = {{0, 862, true}, {1, 861, false}, {20, 860, false}};
    for (auto c : casos) {
        m.AlturaPestanas = c.pestanas;
        const TAjusteFormulario a = CalcularAjusteFormulario(m);
        EXPECT_EQ(a.Altura, c.altura) << c.pestanas;
        EXPECT_EQ(a.EncogerPestanas, c.encoger) << c.pestanas;
    }
    m.ConPestanas = false;
    m.AlturaPestanas = 0;
    EXPECT_EQ(CalcularAjusteFormulario(m).Altura, 861);
    EXPECT_FALSE(CalcularAjusteFormulario(m).EncogerPestanas);
}

TEST(Ventanas, AlturaFormulario) {
    // Pairs of heights on both sides of each limit: the result changes between 1001 and 1000, but
    // 1000 and 900 share a band.
    const int pantallas[] = {1001, 1000, 900, 899, 800, 799, 750, 749, 700, 699};
    struct Fila {
        int tipo;
        bool marca;
        int ribbon;
        int alturas[10];
    } filas[] = {
        {0, false, 0, {805, 696, 696, 607, 607, 571, 571, 551, 551, 461}},
        {0, true, 1, {804, 695, 695, 605, 605, 570, 570, 551, 551, 461}},
        {1, false, 0, {861, 749, 749, 645, 645, 610, 610, 537, 537, 447}},
        {1, true, 0, {861, 749, 749, 645, 645, 610, 610, 537, 537, 447}},
        {1, false, 1, {803, 698, 698, 605, 605, 572, 572, 572, 572, 572}},
        {1, true, 1, {803, 694, 694, 605, 605, 572, 572, 572, 572, 572}},
    };
    for (const auto& f : filas)
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(AlturaFormulario(f.tipo, f.marca, pantallas[i], f.ribbon), f.alturas[i])
                << f.tipo << " " << pantallas[i];
    // Form types outside the known range give 0, not a default height.
    EXPECT_EQ(AlturaFormulario(16, false, 1000, 0), 0);
    EXPECT_EQ(AlturaFormulario(-1, false, 1000, 0), 0);
}

TEST(Ventanas, AlturaFormularioDeLaAplicacion) {
    TAplicacion app;
    app.AlturaPantalla = 768;
    app.MenuoRibbon = true;
    // 768 falls in the band from 750 to 799, so the result equals the table's 572 with ribbon and
    // 610 without.
    EXPECT_EQ(AlturaFormulario(1, true), 572);
    app.MenuoRibbon = false;
    EXPECT_EQ(AlturaFormulario(1, true), 610);
    app.AlturaPantalla = 1080;
    EXPECT_EQ(AlturaFormulario(0, false), 805);
}
