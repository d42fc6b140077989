#include "returns/instalments/VentanaModelo130Antiguo.h"

#include "app/ParametrosActual.h"
#include "returns/instalments/NucleoModelo130.h"

namespace {

TDefinicionTrimestralAntigua Definicion14() {
    TDefinicionTrimestralAntigua d;
    d.NumeroModelo = kNumeroModelo130;
    d.CodigoControl = kControlModelo130;
    d.Fichero = kFicheroTablaModelo130Antiguo;
    d.Opcion = kOpcionModelo130Antiguo14;
    d.PrimerAno = kPrimerAnoModelo130;
    d.OpcionGemela = 92;
    d.AnoPaso = []() -> int& { return ParametrosActual().AnoPaso130; };
    d.ProyectoMaqueta = "MODELO130";
    d.InformeMaqueta = "Modelo130";
    d.Casillas = &CasillasModelo130Antiguo();
    d.PrimerFoco = "CAS1";
    d.Controles = {{"ING", "CasillaI"}, {"NUMCOM", "Justificante"}, {"NEG", "Negativa"},
                   {"ADED", "Adeducir"}, {"COMPLE", "Complementaria"}, {"RESNEG", "ResNegativos"}};
    d.Marcas = MarcasModelo130Antiguo();
    d.MarcasTecleadas = {"COMPLE"};
    return d;
}

} // namespace

TF14::TF14(QWidget* parent, TReloj reloj) : TVentanaTrimestralAntigua(Definicion14(), parent, std::move(reloj)) {}

QWidget* CrearF14(QWidget* propietario) { return new TF14(propietario); }
