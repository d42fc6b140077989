#include "returns/instalments/VentanaModelo131Antiguo.h"

#include "app/ParametrosActual.h"
#include "returns/instalments/NucleoModelo131.h"

namespace {

TDisenoTrimestralAntiguo Diseno15() {
    static const TTablaCasillas casillas = TablaConMarcas(CasillasModelo131Antiguo(), MarcasModelo131Antiguo(), {"COMPLE"});
    TDisenoTrimestralAntiguo d;
    d.NumeroModelo = kNumeroModelo131;
    d.CodigoControl = kControlModelo131;
    d.Fichero = kFicheroTablaModelo131Antiguo;
    d.Opcion = kOpcionModelo131Antiguo15;
    d.CampoPeriodo = "MES";
    d.PrimerAnoPosterior = kPrimerAnoModelo131;
    d.OpcionPosterior = kOpcionModelo131;
    d.AnoPaso = []() -> int& { return ParametrosActual().AnoPaso131; };
    d.ProyectoMaqueta = "MODELO131";
    d.InformeMaqueta = "Modelo131";
    d.Casillas = &casillas;
    d.PrimerFoco = "EPI1";
    d.Controles = ControlesModelo131Antiguo();
    d.Marcas = MarcasModelo131Antiguo();
    d.MarcasTecleadas = {"COMPLE"};
    d.Calcular = CalcularModelo131Antiguo;
    d.Campo = CampoModelo131AntiguoCambiado;
    d.Nuevo = CalcularNuevoModelo131Antiguo;
    d.Presentacion = FicheroModelo131Antiguo;
    d.Imprimir = ImprimirBorradorModelo131Antiguo;
    d.Vivienda = true;
    return d;
}

} // namespace

TF15::TF15(QWidget* parent, TReloj reloj) : TFTrimestralAntiguo(Diseno15(), parent, std::move(reloj)) {}

QWidget* CrearF15(QWidget* propietario) { return new TF15(propietario); }
