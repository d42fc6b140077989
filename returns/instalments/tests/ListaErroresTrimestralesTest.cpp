// The error list of the agency file of the instalment and corporate-tax
// returns, new and older windows alike: the list report of the window's
// in-memory list on the preview, under the window's title, one column
// "Error", a row per error in the writer's order, whatever window was opened
// before in the program.

#include "returns/instalments/NucleoModelo130.h"
#include "returns/instalments/NucleoModelo130Antiguo.h"
#include "returns/instalments/NucleoModelo131.h"
#include "returns/instalments/NucleoModelo131Antiguo.h"
#include "returns/instalments/NucleoModelo202.h"
#include "returns/instalments/NucleoModelo310.h"

#include "returns/comun/tests/ListaErroresFichero.h"

namespace {

using namespace pruebas;

class ListaErroresTrimestrales : public TPruebaListaErrores {};

TEST_F(ListaErroresTrimestrales, TheWritersErrorsAreTheWindowsListReport) {
    const QString relacion = QString::fromUtf8("Relación de errores");
    ComprobarCasos({
        {"130 from 2015", 2016, 2, FicheroModelo130, "Errores43",
         "Errores producidos en el Modelo 130"},
        {"131 from 2015", 2016, 2, FicheroModelo131, "Errores43",
         "Errores producidos en el Modelo 131"},
        {"130 before 2015", 2014, 2,
         [](auto& d, auto& e) { return FicheroModelo130Antiguo(d, e, false); }, "Errores14",
         "Errores producidos en el Modelo 130"},
        {"131 before 2015", 2014, 2,
         [](auto& d, auto& e) { return FicheroModelo131Antiguo(d, e, false); }, "Errores15",
         "Errores producidos en el Modelo 131"},
        {"310", 2013, 2, [](auto& d, auto& e) { return FicheroModelo310(d, e, false); },
         "Errores17", "Errores producidos en el Modelo 310"},
        {"202 from 2015", 2016, 2, FicheroModelo202_15, "Errores152", relacion},
        {"202 of 2013 and 2014", 2014, 2,
         [](auto& d, auto& e) { return FicheroModelo202(d, e, TDiseno202::Desde2013); },
         "Errores152", relacion},
        {"202 of 2012 and 2013", 2012, 2,
         [](auto& d, auto& e) { return FicheroModelo202(d, e, TDiseno202::Desde2012); },
         "Errores152", relacion},
    });
}

} // namespace
