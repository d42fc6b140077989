/*
 * Fits return 123 onto the shared withholding frame. Definicion123 supplies the box table and
 * options, and the overrides hand a new return, a changed box, the file and the draft to the 123
 * core, with the company and period mode held by the frame.
 */
#include "returns/withholding/VentanaModelo123.h"

namespace {

TDefinicionModelo Definicion123() {
    TDefinicionModelo d;
    d.NumeroModelo = kNumeroModelo123;
    d.Fichero = kFicheroTablaModelo123;
    d.Opcion = 27;
    d.ProyectoMaqueta = "MODELO123_3";
    d.InformeMaqueta = "Modelo123";
    d.Casillas = &CasillasModelo123();
    // Every declaration of a period is kept; a new complementary deducts
    // what the earlier ones paid.
    d.Complementarias = ComplementariasDeFichero(kFicheroTablaModelo123);
    d.CampoDeducido = QStringLiteral("CAS7");
    d.PeriodosMensuales = true;
    return d;
}

} // namespace

TFModelo123::TFModelo123(QWidget* parent, TReloj reloj)
    : TVentanaRetenciones(Definicion123(), parent, std::move(reloj), "PanelBarra1") {}

TDatosModelo TFModelo123::NuevoModelo(const TClaveModelo& clave) {
    // Account 1 of the bank list is proposed. A missing list or an invalid account gives an empty
    // IBAN and does not stop the new return.
    const TCuentaBancaria c = FicheroBancos ? CuentaDeLista(*FicheroBancos, 1) : TCuentaBancaria{};
    return NuevoModelo123(clave, empresa_, c.Valida ? c.IBAN : QString(), reloj_());
}

QString TFModelo123::CalcularCasilla(int numero, TDatosModelo& d) { return CasillaModelo123Cambiada(d, numero); }

TFicheroModelo TFModelo123::FicheroModelo(const TDatosModelo& d) { return FicheroModelo123(d, empresa_, Mensual()); }

bool TFModelo123::ImprimirModelo(const TClaveModelo& clave) {
    return ImprimirBorradorGuardado123(clave, empresa_, Mensual());
}

// Box 7 is also the CampoDeducido of the definition, so the two must change together.
QStringList TFModelo123::CamposComplementaria() const { return {"CAS7", "JUS"}; }

QWidget* CrearFModelo123(QWidget* propietario) { return new TFModelo123(propietario); }
