#include "returns/instalments/VentanaModelo310.h"

namespace {

QString Campo310(TDatosModelo& d, const QString& campo, bool) {
    // Every amount typed runs the totals (box 10 takes no part in them); a
    // typed amount to carry forward stays.
    if (const TCasillaModelo* c = BuscarCampo(CasillasModelo310(), campo);
        c && c->Valor == TValorCasilla::Importe && c->Campo != "COM")
        CalcularModelo310(d);
    return {};
}

TDisenoTrimestralAntiguo Diseno17() {
    static const TTablaCasillas casillas = TablaConMarcas(CasillasModelo310(), MarcasModelo310(), {"SIN", "DECCOM"});
    TDisenoTrimestralAntiguo d;
    d.NumeroModelo = kNumeroModelo310;
    d.CodigoControl = kControlModelo310;
    d.Fichero = kFicheroTablaModelo310;
    d.Opcion = kOpcionModelo310;
    d.UltimoAno = kUltimoAnoModelo310;
    d.ProyectoMaqueta = "MODELO310_13";
    d.InformeMaqueta = "Modelo310_13";
    d.Casillas = &casillas;
    d.PrimerFoco = "EPI1";
    d.Controles = ControlesModelo310();
    d.Marcas = MarcasModelo310();
    d.MarcasTecleadas = {"SIN", "DECCOM"};
    d.Calcular = [](TDatosModelo& datos, bool) { CalcularModelo310(datos); };
    d.Campo = Campo310;
    d.Nuevo = CalcularNuevoModelo310;
    d.Presentacion = FicheroModelo310;
    d.Imprimir = ImprimirBorradorGuardado310;
    d.Rechazo = RechazoEjercicio310;
    return d;
}

} // namespace

TF17::TF17(QWidget* parent, TReloj reloj) : TFTrimestralAntiguo(Diseno17(), parent, std::move(reloj)) {}

QWidget* CrearF17(QWidget* propietario) { return new TF17(propietario); }
