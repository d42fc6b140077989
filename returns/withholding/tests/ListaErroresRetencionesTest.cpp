// The error list of the agency file of the withholding returns: the list
// report of the window's "Errores05" on the preview, titled after the return,
// one column "Error", a row per error in the writer's order, whatever window
// was opened before in the program.

#include "returns/withholding/NucleoModelo111.h"
#include "returns/withholding/NucleoModelo115.h"
#include "returns/withholding/NucleoModelo123.h"
#include "returns/withholding/NucleoModelo216.h"

#include "returns/comun/tests/ListaErroresFichero.h"

namespace {

using namespace pruebas;

class ListaErroresRetenciones : public TPruebaListaErrores {};

TEST_F(ListaErroresRetenciones, TheWritersErrorsAreTheWindowsListReport) {
    ComprobarCasos({
        {"115", 2016, 2, [](auto& d, auto& e) { return FicheroModelo115(d, e, false); },
         "Errores05", "Errores producidos en el Modelo 115"},
        {"111", 2016, 2, [](auto& d, auto& e) { return FicheroModelo111(d, e, false, false); },
         "Errores05", "Errores producidos en el Modelo 111"},
        {"123", 2016, 2, [](auto& d, auto& e) { return FicheroModelo123(d, e, false); },
         "Errores05", "Errores producidos en el Modelo 123"},
        {"216", 2016, 2, [](auto& d, auto& e) { return FicheroModelo216(d, e, false); },
         "Errores05", "Errores producidos en el Modelo 216"},
    });
}

} // namespace
