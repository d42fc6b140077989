#include "returns/instalments/VentanaModelo130Antiguo.h"

#include "app/ParametrosActual.h"
#include "returns/instalments/NucleoModelo130.h"

namespace {

TDisenoTrimestralAntiguo Diseno14() {
    static const TTablaCasillas casillas = TablaConMarcas(CasillasModelo130Antiguo(), MarcasModelo130Antiguo(), {"COMPLE"});
    TDisenoTrimestralAntiguo d;
    d.NumeroModelo = kNumeroModelo130;
    d.CodigoControl = kControlModelo130;
    d.Fichero = kFicheroTablaModelo130Antiguo;
    d.Opcion = kOpcionModelo130Antiguo14;
    d.PrimerAnoPosterior = kPrimerAnoModelo130;
    d.OpcionPosterior = 92;
    d.AnoPaso = []() -> int& { return ParametrosActual().AnoPaso130; };
    d.ProyectoMaqueta = "MODELO130";
    d.InformeMaqueta = "Modelo130";
    d.Casillas = &casillas;
    d.PrimerFoco = "CAS1";
    d.Controles = {{"ING", "CasillaI"}, {"NUMCOM", "Justificante"}, {"NEG", "Negativa"},
                   {"ADED", "Adeducir"}, {"COMPLE", "Complementaria"}, {"RESNEG", "ResNegativos"}};
    d.Marcas = MarcasModelo130Antiguo();
    d.MarcasTecleadas = {"COMPLE"};
    d.Calcular = CalcularModelo130Antiguo;
    d.Campo = CampoModelo130AntiguoCambiado;
    d.Nuevo = CalcularNuevoModelo130Antiguo;
    d.Presentacion = FicheroModelo130Antiguo;
    d.Imprimir = ImprimirBorradorModelo130Antiguo;
    d.Vivienda = true;
    return d;
}

} // namespace

TF14::TF14(QWidget* parent, TReloj reloj) : TFTrimestralAntiguo(Diseno14(), parent, std::move(reloj)) {}

QWidget* CrearF14(QWidget* propietario) { return new TF14(propietario); }
