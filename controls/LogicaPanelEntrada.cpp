#include "controls/LogicaPanelEntrada.h"

#include "app/Mensajes.h"

TLogicaPanelEntrada::TLogicaPanelEntrada(QObject* parent) : QObject(parent) {}

void TLogicaPanelEntrada::SetTitulo(const QString& t) {
    if (t == titulo_)
        return;
    titulo_ = t;
    emit VistaCambiada();
}

TColor TLogicaPanelEntrada::ColorEtiquetaActual() const {
    return activo_ ? ColorLabelActiva : ColorDeEtiqueta(EtiquetaColor, ColorLabelNormal);
}

TBarraControles* TLogicaPanelEntrada::BarraPropia() const {
    return Barra != 0 && LocalizadorBarra ? LocalizadorBarra(Barra) : nullptr;
}

TBarraControles* TLogicaPanelEntrada::BarraPrincipal() const {
    return Barra != 0 && LocalizadorBarra ? LocalizadorBarra(1) : nullptr;
}

bool TLogicaPanelEntrada::Leyendo() const {
    if (Barra == 0)
        return false;
    const TBarraControles* b = BarraPropia();
    return !b || b->EstaLeyendo();
}

void TLogicaPanelEntrada::PonerEdicion(const QString& t) {
    if (t == edicion_)
        return;
    const bool antes = cambiodeClave_;
    cambiodeClave_ = true;
    edicion_ = t;
    cambiodeClave_ = antes;
    emit VistaCambiada();
}

void TLogicaPanelEntrada::SetValor(const QVariant& v) {
    const QString t = !v.isValid() || v.isNull() ? QString() : v.toString();
    if (t == text_)
        return;
    if (t.size() > LongitudEdit) {
        Aviso(AvisoLargo(), AvisoLargo2());
        SetText(QString());
    } else {
        SetText(t);
    }
    Notificar(OnTexto);
}

bool TLogicaPanelEntrada::Tecla(QChar c) {
    if (!Caracteres.isEmpty() && c.unicode() != 8 && (c.unicode() > 255 || !Caracteres.contains(c)))
        return false;
    cambiado_ = true;
    Notificar(OnChange);
    return true;
}

void TLogicaPanelEntrada::TeclaSuprimir() {
    cambiado_ = true;
    Notificar(OnChange);
}

void TLogicaPanelEntrada::EdicionCambiada(const QString& texto) {
    if (texto == edicion_)
        return;
    edicion_ = texto;
    if (!cambiodeClave_)
        Notificar(OnCambio);
}

void TLogicaPanelEntrada::Entrar() {
    if (TBarraControles* b = BarraPropia(); b && b->BarraListadosAbierta())
        b->CerrarBarraListados();
    CerrarBarraConfigurable();
    cambiado_ = false;
    activo_ = true;
    PrepararEdicion();
    emit VistaCambiada();
    emit PideSeleccionarTodo();
    if (TBarraControles* b1 = BarraPrincipal())
        b1->RegistrarFoco(Emisor());
}

void TLogicaPanelEntrada::Salir() {
    activo_ = false;
    TomarEdicion(edicion_);
    emit VistaCambiada();
    Notificar(OnExit);
    if (TipodeBarra == TiposdeAcceso::Detalle && OnSalidaDetalle)
        OnSalidaDetalle(Emisor(), true);
    Notificar(OnSalida);
    if (cambiado_) {
        if (OnSalidaModificada)
            OnSalidaModificada(NumerodeClave, Emisor());
        Notificar(OnSalidaconCambio);
    }
}
