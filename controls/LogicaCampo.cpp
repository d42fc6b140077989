#include "controls/LogicaCampo.h"

#include "app/Aplicacion.h"

namespace {

std::function<void()>& CierreBarraConfigurable() {
    static std::function<void()> f;
    return f;
}

} // namespace

void InstalarCierreBarraConfigurable(std::function<void()> cierre) {
    CierreBarraConfigurable() = std::move(cierre);
}

void CerrarBarraConfigurable() {
    TAplicacion* a = ObtenerAplicacion();
    if (!a || !a->BarraConfigurableAbierta || a->BarraConfigurableEjecucion)
        return;
    if (CierreBarraConfigurable())
        CierreBarraConfigurable()();
    a->BarraConfigurableAbierta = false;
    a->NombreBarraPanelPropietario.clear();
}

TBarraControles* TLogicaCampo::BarraPropia() const {
    return Barra != 0 && LocalizadorBarra ? LocalizadorBarra(Barra) : nullptr;
}

TBarraControles* TLogicaCampo::BarraPrincipal() const {
    return Barra != 0 && LocalizadorBarra ? LocalizadorBarra(1) : nullptr;
}

void TLogicaCampo::EdicionCambiada(const QString& texto) {
    if (texto == edicion_)
        return;
    edicion_ = texto;
    if (!cambiodeClave_)
        Notificar(OnCambio);
}

void TLogicaCampo::CerrarBarrasAlEntrar() {
    if (TBarraControles* b = BarraPropia(); b && b->BarraListadosAbierta())
        b->CerrarBarraListados();
    CerrarBarraConfigurable();
}

void TLogicaCampo::RegistrarFoco() {
    if (TBarraControles* b1 = BarraPrincipal())
        b1->RegistrarFoco(Emisor());
}

void TLogicaCampo::AvisarSalida() {
    emit VistaCambiada();
    Notificar(OnExit);
    if (TipodeBarra == TiposdeAcceso::Detalle && OnSalidaDetalle)
        OnSalidaDetalle(Emisor(), true);
    Notificar(OnSalida);
    if (cambiado_) {
        if (OnSalidaModificada)
            OnSalidaModificada(NumerodeClave, Emisor());
        if (cambiado_)
            Notificar(OnSalidaconCambio);
    } else if (OnSalidaSinCambio) {
        OnSalidaSinCambio(NumerodeClave, Emisor());
    }
}
