/*
 * Fits return 111 onto the shared withholding frame. Definicion111 gives the base constructor the
 * box table and options, and the overrides pass the frame's calls on to the 111 core with the
 * company, the period mode and the output under way that the frame holds. The window keeps no
 * state of its own.
 */
#include "returns/withholding/VentanaModelo111.h"

namespace {

TDefinicionModelo Definicion111() {
    TDefinicionModelo d;
    d.NumeroModelo = kNumeroModelo111;
    d.Fichero = kFicheroTablaModelo111;
    d.Opcion = 21;
    d.ProyectoMaqueta = "MODELO111";
    d.InformeMaqueta = "Modelo110";
    d.Casillas = &CasillasModelo111();
    // Every declaration of a period is kept; a new complementary deducts
    // what the earlier ones paid.
    d.Complementarias = ComplementariasDeFichero(kFicheroTablaModelo111);
    d.CampoDeducido = QStringLiteral("CAS29");
    d.PeriodosMensuales = true;
    return d;
}

} // namespace

TFModelo111::TFModelo111(QWidget* parent, TReloj reloj)
    : TVentanaRetenciones(Definicion111(), parent, std::move(reloj), "PanelListados") {}

TDatosModelo TFModelo111::NuevoModelo(const TClaveModelo& clave) {
    // The proposed account is number 1 of the bank list. With no list, or an account not marked
    // valid, the return is still built, with an empty IBAN.
    const TCuentaBancaria c = FicheroBancos ? CuentaDeLista(*FicheroBancos, 1) : TCuentaBancaria{};
    return NuevoModelo111(clave, c.Valida ? c.IBAN : QString(), reloj_(), Mensual());
}

QString TFModelo111::CalcularCasilla(int numero, TDatosModelo& d) { return CasillaModelo111Cambiada(d, numero); }

TFicheroModelo TFModelo111::FicheroModelo(const TDatosModelo& d) {
    // The last argument is true while the output under way is the paper one.
    return FicheroModelo111(d, empresa_, Mensual(), SalidaEnCurso() == TSalidaModelo::Papel);
}

bool TFModelo111::ImprimirModelo(const TClaveModelo& clave) {
    return ImprimirBorradorGuardado111(clave, empresa_, Mensual());
}

void TFModelo111::RotularModelo() {
    TVentanaRetenciones::RotularModelo();
    // The page is the draft's, which names the return in its header.
    Pagina->Rotular("Modelo", QString::number(kNumeroModelo111));
}

QWidget* CrearFModelo111(QWidget* propietario) { return new TFModelo111(propietario); }
