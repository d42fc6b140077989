#include "returns/instalments/VentanaModelo130.h"

#include "app/ParametrosActual.h"
#include "bar/BarraQt.h"
#include "controls/EntradaQt.h"
#include "platform/Dialogos.h"

namespace {

TDefinicionModelo Definicion130() {
    TDefinicionModelo d;
    d.NumeroModelo = kNumeroModelo130;
    d.Fichero = kFicheroTablaModelo130;
    d.Opcion = 92;
    d.TieneSocio = true;
    d.PrimerAno = kPrimerAnoModelo130;
    d.OpcionGemela = kOpcionModelo130Antiguo;
    d.AnoPaso = []() -> int& { return ParametrosActual().AnoPaso130; };
    d.ProyectoMaqueta = "MODELO130_15";
    d.InformeMaqueta = "Modelo130";
    d.Casillas = &CasillasModelo130();
    // Every declaration of a period is kept; a new complementary deducts
    // what the earlier ones paid.
    d.Complementarias = ComplementariasDeFichero(kFicheroTablaModelo130);
    d.CampoDeducido = QStringLiteral("CAS18");
    // The company lookup lists the companies of the regimes 1, 2 and 4.
    d.FiltroEmpresas = {TCondicion::EnLista("TIPREG", {1, 2, 4})};
    return d;
}

} // namespace

TFModelo130::TFModelo130(QWidget* parent, TReloj reloj) : TVentanaModelo(Definicion130(), parent, std::move(reloj)) {
    // A box 12 lowered after box 13 was typed: what the form does not allow
    // is never stored.
    TLogicaBarra& b = Barra1->Logica();
    b.OnAntesdeGrabar = [this, antes = b.OnAntesdeGrabar](bool& noGrabar) {
        if (antes)
            antes(noGrabar);
        if (noGrabar)
            return;
        if (const QString aviso = ComprobarModelo130(datos_); !aviso.isEmpty()) {
            platform::dialogos().aviso(aviso, QString());
            noGrabar = true;
            Casilla(13)->Foco();
        }
    };
}

TDatosModelo TFModelo130::NuevoModelo(const TClaveModelo& clave) {
    const TCuentaBancaria c = FicheroBancos ? CuentaDeLista(*FicheroBancos, 1) : TCuentaBancaria{};
    return NuevoModelo130(clave, empresa_, c.Valida ? c.IBAN : QString(), reloj_());
}

QString TFModelo130::CalcularCasilla(int numero, TDatosModelo& d) {
    return CasillaModelo130Cambiada(d, numero, Vivienda(d));
}

void TFModelo130::EmpresaCargada() {
    TieneVivienda = ViviendaEmpresaCargada(empresa_.Codigo);
}

TViviendaAnteriores TFModelo130::Vivienda(const TDatosModelo& d) const {
    return ViviendaDeEmpresa(TieneVivienda, kFicheroTablaModelo130, "CAS16", d.Clave);
}

void TFModelo130::RotularModelo() {
    const TMarcasModelo130 m = MarcasModelo130(datos_);
    // A return not yet computed (all zero) shows no mark.
    const bool calculado = datos_.Clave.Completa();
    Pagina->Rotular("EtiNegativa", calculado && m.Negativa ? "X" : QString());
    Pagina->Rotular("EtiADeducir", calculado && m.ADeducir ? "X" : QString());
}

TFicheroModelo TFModelo130::FicheroModelo(const TDatosModelo& d) { return FicheroModelo130(d, empresa_); }

bool TFModelo130::ImprimirModelo(const TClaveModelo& clave) { return ImprimirBorradorGuardado130(clave, empresa_); }

QWidget* CrearFModelo130(QWidget* propietario) { return new TFModelo130(propietario); }
