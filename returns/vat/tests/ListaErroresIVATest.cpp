// The error list of the agency file of the VAT returns, new and older
// windows alike: the list report of the window's in-memory list on the
// preview, under the window's title, one column "Error", a row per error in
// the writer's order, whatever window was opened before in the program.

#include "returns/vat/NucleoModelo303.h"
#include "returns/vat/NucleoModelo303Antiguo.h"
#include "returns/vat/NucleoModelo308.h"
#include "returns/vat/NucleoModelo309.h"
#include "returns/vat/NucleoModelo311.h"
#include "returns/vat/NucleoModelo370.h"

#include "returns/comun/tests/ListaErroresFichero.h"

namespace {

using namespace pruebas;

class ListaErroresIVA : public TPruebaListaErrores {};

TEST_F(ListaErroresIVA, TheWritersErrorsAreTheWindowsListReport) {
    const QString relacion = QString::fromUtf8("Relación de errores");
    ComprobarCasos({
        {"303 from 2014", 2016, 2,
         [](auto& d, auto& e) { return FicheroModelo303(d, TActividades303{}, e, TEmpresa303{}); },
         "Errores05", "Errores producidos en el modelo 303"},
        {"303 before 2014", 2013, 2,
         [](auto& d, auto& e) {
             return FicheroModelo303Antiguo(d, e, TEmpresa303Antigua{}, false);
         },
         "Errores70", relacion},
        {"308", 2016, 2, FicheroModelo308, "Errores10", relacion},
        {"309", 2016, 2, FicheroModelo309, "Errores18", relacion},
        {"311", 2013, 0, [](auto& d, auto& e) { return FicheroModelo311(d, e, false); },
         "Errores08", relacion},
        {"370", 2013, 2,
         [](auto& d, auto& e) { return FicheroModelo370(d, TModelo370::Trimestral, e); },
         "Errores54", relacion},
        {"371", 2013, 0, [](auto& d, auto& e) { return FicheroModelo370(d, TModelo370::Anual, e); },
         "Errores55", relacion},
    });
}

} // namespace
