/*
 * Adapts the shared window of the older designs to two forms by giving it a design description and
 * overriding its calculation steps. The overrides work on the boxes the shared window passes in
 * and leave the showing to it.
 */
#include "returns/vat390/VentanaModelo390_2004.h"

#include "companies/EmpresaActual.h"
#include "controls/EntradaQt.h"
#include "returns/vat390/Modelo390_2004.h"

TF134::TF134(QWidget* parent, TReloj reloj) : TVentana390Antigua(Diseno390_2004(), parent, std::move(reloj)) {}

void TF134::CalcularTotales(TCasillas390& c) { CalcularTotales390_2004(c); }

void TF134::ImportarDeclaracionesTrimestrales(TCasillas390& c) {
    ImportarDeclaracionesTrimestrales390_2004(c, Ejercicio->Logica().Ve(), Empresa->Logica().Ve());
}

TF135::TF135(QWidget* parent, TReloj reloj) : TVentana390Antigua(Diseno390_2009(), parent, std::move(reloj)) {}

void TF135::CalcularTotales(TCasillas390& c) { CalcularTotales390_2009(c); }

// Sets the mark first and then lets the shared window add the activity to the same boxes.
void TF135::CargarActividad(TCasillas390& c) {
    // A company in the monthly refund register is marked so on page 1.
    if (DatosEmpresaActual().DevolucionMensual)
        c.Textos[1] = QStringLiteral("*");
    TVentana390Antigua::CargarActividad(c);
}

void TF135::ImportarDeclaracionesTrimestrales(TCasillas390& c) {
    const TEmpresaActual& e = DatosEmpresaActual();
    // Unlike TF134, this import also needs to know whether the company files monthly and whether
    // it is in the refund register.
    ImportarDeclaracionesTrimestrales390_2009(c, Ejercicio->Logica().Ve(), Empresa->Logica().Ve(),
                                              {e.DeclaracionMensual, e.DevolucionMensual});
}

QWidget* CrearF134(QWidget* propietario) { return new TF134(propietario); }
QWidget* CrearF135(QWidget* propietario) { return new TF135(propietario); }
