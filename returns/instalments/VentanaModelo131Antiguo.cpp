#include "returns/instalments/VentanaModelo131Antiguo.h"

#include "app/ParametrosActual.h"
#include "returns/instalments/NucleoModelo131.h"

namespace {

TDefinicionTrimestralAntigua Definicion15() {
    TDefinicionTrimestralAntigua d;
    d.NumeroModelo = kNumeroModelo131;
    d.CodigoControl = kControlModelo131;
    d.Fichero = kFicheroTablaModelo131Antiguo;
    d.Opcion = kOpcionModelo131Antiguo15;
    d.CampoPeriodo = "MES";
    d.PrimerAno = kPrimerAnoModelo131;
    d.OpcionGemela = kOpcionModelo131;
    d.AnoPaso = []() -> int& { return ParametrosActual().AnoPaso131; };
    d.ProyectoMaqueta = "MODELO131";
    d.InformeMaqueta = "Modelo131";
    d.Casillas = &CasillasModelo131Antiguo();
    d.PrimerFoco = "EPI1";
    d.Controles = ControlesModelo131Antiguo();
    d.Marcas = MarcasModelo131Antiguo();
    d.MarcasTecleadas = {"COMPLE"};
    return d;
}

} // namespace

TF15::TF15(QWidget* parent, TReloj reloj) : TVentanaTrimestralAntigua(Definicion15(), parent, std::move(reloj)) {}

QWidget* CrearF15(QWidget* propietario) { return new TF15(propietario); }
