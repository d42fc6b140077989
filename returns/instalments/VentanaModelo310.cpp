#include "returns/instalments/VentanaModelo310.h"

namespace {

TDefinicionTrimestralAntigua Definicion17() {
    TDefinicionTrimestralAntigua d;
    d.NumeroModelo = kNumeroModelo310;
    d.CodigoControl = kControlModelo310;
    d.Fichero = kFicheroTablaModelo310;
    d.Opcion = kOpcionModelo310;
    d.ProyectoMaqueta = "MODELO310_13";
    d.InformeMaqueta = "Modelo310_13";
    d.Casillas = &CasillasModelo310();
    d.PrimerFoco = "EPI1";
    d.Controles = ControlesModelo310();
    d.Marcas = MarcasModelo310();
    d.MarcasTecleadas = {"SIN", "DECCOM"};
    return d;
}

} // namespace

TF17::TF17(QWidget* parent, TReloj reloj) : TVentanaTrimestralAntigua(Definicion17(), parent, std::move(reloj)) {}

QString TF17::CalcularCampo(const QString& campo, TDatosModelo& d) {
    // Every amount typed runs the totals (box 10 takes no part in them); a
    // typed amount to carry forward stays.
    if (const TCasillaModelo* c = BuscarCampo(CasillasModelo310(), campo); c && c->Valor == TValorCasilla::Importe && c->Campo != "COM")
        CalcularModelo310(d);
    return {};
}

QWidget* CrearF17(QWidget* propietario) { return new TF17(propietario); }
