/*
 * Gets window heights in two separate ways: CalcularAjusteFormulario computes one from the
 * measures it is given, and AlturaFormulario looks one up in fixed tables by kind, mode and screen
 * band. Only the two-argument AlturaFormulario reads the application object.
 */
#include "common/Ventanas.h"

#include "app/Aplicacion.h"

namespace {

int Banda(int alturaPantalla) {
    if (alturaPantalla > 1000)
        return 0;
    if (alturaPantalla >= 900)
        return 1;
    if (alturaPantalla >= 800)
        return 2;
    if (alturaPantalla >= 750)
        return 3;
    if (alturaPantalla >= 700)
        return 4;
    return 5;
}

} // namespace

int AlturaDisponible(const TMedidasFormulario& m) {
    int h = m.AlturaAreaTrabajo - 35;
    if (m.Ribbon)
        h -= m.AlturaRibbon;
    else
        h -= m.AlturaBotones + 25;
    return h;
}

TAjusteFormulario CalcularAjusteFormulario(const TMedidasFormulario& m) {
    TAjusteFormulario r;
    const int h = AlturaDisponible(m);
    int t = 0;
    if (m.ConPestanas && m.HayCuaderno) {
        // Tab height 0 asks for shrinking and counts as 17 pixels; 1 needs no correction; 20 would
        // add 19.
        if (m.AlturaPestanas == 0) {
            r.EncogerPestanas = true;
            t = 17;
        } else if (m.AlturaPestanas != 1) {
            t = m.AlturaPestanas - 1;
        }
    }
    if (!m.HayRejilla) {
        r.Altura = h;
        return r;
    }
    // The grid grows by as much as the form; what is left over a whole row is
    // taken off. The remainder is taken non-negative so the form never ends
    // below the available height.
    const int sobrante = m.AlturaRejilla + t + h - m.AlturaActual - kCabeceraRejilla;
    // In C++ the remainder of a negative number is negative, hence the second step: 100 gives 10,
    // and -5 gives 13 instead of -5.
    const int resto = ((sobrante % kAlturaFilaRejilla) + kAlturaFilaRejilla) % kAlturaFilaRejilla;
    r.Altura = h - resto;
    return r;
}

int AlturaFormulario(int tipo, bool marca, int alturaPantalla, int menuoRibbon) {
    static const int kTipo0[2][6] = {{805, 696, 607, 571, 551, 461},
                                     {804, 695, 605, 570, 551, 461}};
    static const int kTipo1Menus[6] = {861, 749, 645, 610, 537, 447};
    static const int kTipo1Ribbon[2][6] = {{803, 698, 605, 572, 572, 572},
                                           {803, 694, 605, 572, 572, 572}};
    if (tipo < 0 || tipo > 15)
        return 0;
    const int b = Banda(alturaPantalla);
    // With menus `marca` plays no part for kind 1.
    if (tipo == 1)
        return menuoRibbon == 1 ? kTipo1Ribbon[marca ? 1 : 0][b] : kTipo1Menus[b];
    return kTipo0[marca ? 1 : 0][b];
}

int AlturaFormulario(int tipo, bool marca) {
    const TAplicacion* app = ObtenerAplicacion();
    // Without an application object, screen height 0 selects the lowest band, with menus.
    if (!app)
        return AlturaFormulario(tipo, marca, 0, 0);
    return AlturaFormulario(tipo, marca, app->AlturaPantalla, app->MenuoRibbon ? 1 : 0);
}
