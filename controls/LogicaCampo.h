#pragma once
// What the labelled entry field (TLogicaEntrada) and the small panels
// (TLogicaPanelEntrada) share: the bar they are bound to, the events of
// typing and leaving, the steps of entering and leaving that close the bars
// and tell the master bar, and the bookkeeping of the edit (entered, changed,
// the text being typed).

#include "controls/BarraControles.h"
#include "controls/TiposEntrada.h"

#include "app/Aplicacion.h"

#include <QObject>
#include <QString>

#include <functional>

// RGB(r, g, b) as the key files write colours (0x00BBGGRR).
constexpr TColor ColorRGB(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }

class TLogicaCampo : public QObject {
    Q_OBJECT
public:
    explicit TLogicaCampo(QObject* parent = nullptr) : QObject(parent) {}

    int Barra = 0; // 0 = unbound
    TiposdeAcceso TipodeBarra = TiposdeAcceso::Maestro;
    // Set by the bar.
    int NumerodeClave = 0;

    // --- Events -----------------------------------------------------------
    using TNotificacion = std::function<void(QObject* sender)>;
    TNotificacion OnExit;
    TNotificacion OnChange;
    TNotificacion OnTexto;
    TNotificacion OnSalidaconCambio;
    TNotificacion OnCambio;
    TNotificacion OnSalida;
    std::function<void(QObject* sender, bool como)> OnSalidaDetalle;
    std::function<void(int numero, QObject* sender)> OnSalidaModificada;
    // Left without a change (the bar's keys: a key filled before the user
    // came to it still completes the key).
    std::function<void(int numero, QObject* sender)> OnSalidaSinCambio;

    // The object events name as Sender: the widget when there is one.
    QObject* Emisor() const { return emisor_ ? emisor_ : const_cast<TLogicaCampo*>(this); }
    void PonerEmisor(QObject* e) { emisor_ = e; }

    // Finds a bar of the field's window by number (the widget looks it up by
    // name; the bar's own tests set it). Null when there is none.
    std::function<TBarraControles*(int numero)> LocalizadorBarra;

    // --- The edit ---------------------------------------------------------
    QString TextoEdicion() const { return edicion_; }
    bool Activo() const { return activo_; }
    bool Cambiado() const { return cambiado_; }
    bool CambiodeClave() const { return cambiodeClave_; }
    // The change being left is undone by whoever it was told to (a key
    // change the user declined): the exit reports no change after it.
    void AnularCambio() { cambiado_ = false; }
    // A value put into the field from outside its edit (a choice in a
    // lookup window) is taken as typed and left: the exit events of a
    // change run at once.
    void SalidaElegida() {
        cambiado_ = true;
        AvisarSalida();
        cambiado_ = false;
    }
    // The edit's text as the user left it after a keystroke or a paste:
    // OnCambio unless the field itself is putting the text.
    void EdicionCambiada(const QString& texto);

    // --- Colours: the entered field's, and the others' --------------------
    TColor ColorCampo() const { return activo_ ? ColorCampoActivo : ColorCampoNormal; }
    TColor ColorFuente() const { return activo_ ? ColorFontActivo : ColorFontNormal; }
    bool EtiquetaSubrayada() const { return activo_; }

    TColor ColorLabelNormal = ColorRGB(0, 0, 128);
    TColor ColorLabelActiva = ColorRGB(0, 0, 0);
    TColor ColorFontActivo = ColorRGB(0, 0, 0);
    TColor ColorFontNormal = ColorRGB(0, 0, 0);
    TColor ColorCampoNormal = ColorRGB(255, 241, 229);
    TColor ColorCampoActivo = ColorRGB(255, 255, 255);

signals:
    void VistaCambiada();
    void PideFoco();
    void PideSeleccionarTodo();
    void PideSiguienteControl();

protected:
    TBarraControles* BarraPropia() const;
    TBarraControles* BarraPrincipal() const;
    void Notificar(const TNotificacion& n) {
        if (n)
            n(Emisor());
    }
    // The first step of entering: the own bar's list bar and the floating
    // option bar are closed.
    void CerrarBarrasAlEntrar();
    // The field is entered and not yet changed.
    void EmpezarEdicion() {
        cambiado_ = false;
        activo_ = true;
    }
    // The last step of entering: the master bar learns which field has the
    // focus.
    void RegistrarFoco();
    // A key the edit takes: the field counts as changed, then OnChange.
    void MarcarTecla() {
        cambiado_ = true;
        Notificar(OnChange);
    }
    // The events of leaving, once the value is taken: the view, OnExit, the
    // detail line's exit, OnSalida and, when the field was changed,
    // OnSalidaModificada and OnSalidaconCambio.
    void AvisarSalida();

    QString edicion_;
    bool activo_ = false;
    bool cambiado_ = false;
    bool cambiodeClave_ = false;

private:
    QObject* emisor_ = nullptr;
};

// Frees the application's floating option bar when a field is entered; the
// window layer that owns that bar installs it.
void InstalarCierreBarraConfigurable(std::function<void()> cierre);
// Closes the floating option bar when it is open and runs no option: frees
// it, marks it closed and forgets its owner panel.
void CerrarBarraConfigurable();
