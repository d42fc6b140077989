#include "returns/vat/VentanaModelo308.h"

#include "app/ParametrosActual.h"
#include "controls/EntradaQt.h"

namespace {

TDefinicionModelo Definicion308() {
    TDefinicionModelo d;
    d.NumeroModelo = kNumeroModelo308;
    d.Fichero = kFicheroModelo308;
    d.Opcion = kOpcionModelo308;
    d.PrimerAno = kPrimerAnoDevolucionIVA;
    d.ProyectoMaqueta = "MODELO308";
    d.InformeMaqueta = "Modelo308";
    d.Casillas = &CasillasModelo308();
    d.Controles = ControlesModelo308();
    d.ConTipoDeclaracion = false;
    d.EmpresaAlFinal = true;
    return d;
}

TDefinicionAntigua Antigua308() {
    TDefinicionAntigua a;
    a.FuncionBorrador = true;
    a.SelloEnControl = true;
    a.NumModelo = kControlModelo308;
    a.BorraControl = true;
    return a;
}

} // namespace

TF10::TF10(QWidget* parent, TReloj reloj)
    : TVentanaDesde2012<TVentanaModeloAntiguo>(Definicion308(), Antigua308(), parent, std::move(reloj)) {
    setObjectName("F10");
    setWindowTitle("Modelo 308");
    Periodo->SetItems(ItemsPeriodo308());
    Periodo->adjustSize();
    CampoModelo("TEX1")->SetMayusculas(true);
}

int TF10::PeriodoPropuesto(const QDate&) const { return Periodo->Logica().Ve(); }

void TF10::PeriodoTecleado() {
    // A separator line is no period: emptied without a notice.
    if (SeparadorPeriodo308(Periodo->Logica().Ve())) {
        Periodo->SetValor(0);
        Periodo->Foco();
    }
}

int TF10::AnoLimiteModelo() const {
    return empresa_.DeclaracionMensual ? ParametrosActual().AnoAnuales : ParametrosActual().AnoTrimestrales;
}

TDatosModelo TF10::NuevoModelo(const TClaveModelo& clave) { return NuevoModelo308(clave, empresa_, reloj_()); }

QString TF10::CalcularCasilla(int numero, TDatosModelo& d) {
    CasillaModelo308Cambiada(d, numero);
    return {};
}

void TF10::RotularModelo() { Pagina->Rotular("EtiCCC", CuentaVisible308(datos_, empresa_.IBANHacienda)); }

bool TF10::ImprimirModelo(const TClaveModelo& clave) {
    TSalidaBorrador s;
    if (!ElegirSalida(AsuntoBorrador308(clave), s))
        return false;
    return ImprimirBorradorGuardado308(clave, empresa_, s);
}

QWidget* CrearF10(QWidget* propietario) { return new TF10(propietario); }
