#include "returns/instalments/VentanaModelo131.h"

#include "app/ParametrosActual.h"
#include "controls/EntradaQt.h"

namespace {

TDefinicionModelo Definicion131() {
    TDefinicionModelo d;
    d.NumeroModelo = kNumeroModelo131;
    d.Fichero = kFicheroTablaModelo131;
    d.Opcion = kOpcionModelo131;
    d.TieneSocio = true;
    d.PrimerAno = kPrimerAnoModelo131;
    d.OpcionGemela = kOpcionModelo131Antiguo;
    d.AnoPaso = []() -> int& { return ParametrosActual().AnoPaso131; };
    d.ProyectoMaqueta = "MODELO131_15";
    d.InformeMaqueta = "Modelo131";
    d.Casillas = &CasillasModelo131();
    // Every declaration of a period is kept; a new complementary deducts
    // what the earlier ones paid.
    d.Complementarias = ComplementariasDeFichero(kFicheroTablaModelo131);
    d.CampoDeducido = QStringLiteral("CAS14");
    // The company lookup lists the companies of the regimes 3 and 4.
    // Régime 2 of the companies' list is objective estimation, the régime
    // of this return; 3 and 4 as the 130's window leaves them.
    d.FiltroEmpresas = {TCondicion::EnLista("TIPREG", {2, 3, 4})};
    d.PrimerFoco = "EPI1";
    d.Controles = ControlesModelo131();
    return d;
}

} // namespace

TFModelo131::TFModelo131(QWidget* parent, TReloj reloj) : TVentanaModelo(Definicion131(), parent, std::move(reloj)) {
    if (TEntrada* c = Casilla(9))
        c->setToolTip(QString::fromUtf8("Deduccion 400 €"));
}

TDatosModelo TFModelo131::NuevoModelo(const TClaveModelo& clave) {
    const TCuentaBancaria c = FicheroBancos ? CuentaDeLista(*FicheroBancos, 1) : TCuentaBancaria{};
    return NuevoModelo131(clave, empresa_, c.Valida ? c.IBAN : QString(), reloj_());
}

QString TFModelo131::CalcularCasilla(int numero, TDatosModelo& d) {
    return CampoModelo131Cambiado(d, QStringLiteral("CAS%1").arg(numero), Vivienda(d));
}

QString TFModelo131::CalcularCampo(const QString& campo, TDatosModelo& d) {
    return CampoModelo131Cambiado(d, campo, Vivienda(d));
}

void TFModelo131::EmpresaCargada() {
    TieneVivienda = ViviendaEmpresaCargada(empresa_.Codigo);
}

TViviendaAnteriores TFModelo131::Vivienda(const TDatosModelo& d) const {
    return ViviendaDeEmpresa(TieneVivienda, kFicheroTablaModelo131, "CAS12", d.Clave);
}

void TFModelo131::RotularModelo() {
    const TMarcasModelo131 m = MarcasModelo131(datos_);
    // A return not yet computed (all zero) shows no mark.
    const bool calculado = datos_.Clave.Completa();
    Pagina->Rotular("EtiNegativa", calculado && m.Negativa ? "X" : QString());
    Pagina->Rotular("EtiADeducir", calculado && m.ADeducir ? "X" : QString());
}

TFicheroModelo TFModelo131::FicheroModelo(const TDatosModelo& d) { return FicheroModelo131(d, empresa_); }

bool TFModelo131::ImprimirModelo(const TClaveModelo& clave) { return ImprimirBorradorGuardado131(clave, empresa_); }

QWidget* CrearFModelo131(QWidget* propietario) { return new TFModelo131(propietario); }
