#include "returns/withholding/VentanaModelo216.h"

#include "bar/BarraQt.h"
#include "controls/EntradaQt.h"

namespace {

TDefinicionModelo Definicion216() {
    TDefinicionModelo d;
    d.NumeroModelo = kNumeroModelo216;
    d.Fichero = kFicheroTablaModelo216;
    d.Opcion = 41;
    d.ProyectoMaqueta = "MODELO216_3";
    d.InformeMaqueta = "Modelo216";
    d.Casillas = &CasillasModelo216();
    // Every declaration of a period is kept; a new complementary deducts
    // what the earlier ones paid.
    d.Complementarias = ComplementariasDeFichero(kFicheroTablaModelo216);
    d.CampoDeducido = QStringLiteral("CAS6");
    d.PeriodosMensuales = true;
    return d;
}

} // namespace

TFModelo216::TFModelo216(QWidget* parent, TReloj reloj)
    : TVentanaRetenciones(Definicion216(), parent, std::move(reloj), "PanelListados") {
    // After a read the focus goes to the payment.
    Barra1->Logica().CampoFoco = &FormaPago->Logica();
}

TDatosModelo TFModelo216::NuevoModelo(const TClaveModelo& clave) {
    const TCuentaBancaria c = FicheroBancos ? CuentaDeLista(*FicheroBancos, 1) : TCuentaBancaria{};
    return NuevoModelo216(clave, empresa_, c.Valida ? c.IBAN : QString(), reloj_());
}

QString TFModelo216::CalcularCasilla(int numero, TDatosModelo& d) { return CasillaModelo216Cambiada(d, numero); }

TFicheroModelo TFModelo216::FicheroModelo(const TDatosModelo& d) { return FicheroModelo216(d, empresa_, Mensual()); }

bool TFModelo216::ImprimirModelo(const TClaveModelo& clave) {
    return ImprimirBorradorGuardado216(clave, empresa_, Mensual());
}

QStringList TFModelo216::CamposComplementaria() const { return {"CAS6", "JUS"}; }

QWidget* CrearFModelo216(QWidget* propietario) { return new TFModelo216(propietario); }
