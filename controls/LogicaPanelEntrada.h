#pragma once
// What the bank-account field (TIban) and the path field (TRuta) share,
// without widgets: the bound-control properties, the allowed characters,
// the enter and exit sequences with their events, the changed mark and the
// colours of caption and box. Each field adds its own value rules (the Text
// and Valor setters) and its layout; its widget shows the state and
// forwards the user's actions, as TEntrada does for TLogicaEntrada.

#include "controls/BarraControles.h"
#include "controls/LogicaEntrada.h"
#include "controls/TiposEntrada.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

class TLogicaPanelEntrada : public QObject {
    Q_OBJECT
public:
    explicit TLogicaPanelEntrada(QObject* parent = nullptr);

    // --- Published properties ---------------------------------------------
    int Barra = 0; // 0 = unbound
    QString Field;
    TiposdeAcceso TipodeBarra = TiposdeAcceso::Maestro;
    TTituloPos TituloPos = TTituloPos::Izquierda;
    int TituloEsp = 50;
    bool CentrarTitulo = false;
    int LongitudEdit = 10;
    QString Caracteres; // besides backspace, the only characters accepted
    bool Obligatorio = false;
    bool ObligatorioCondicional = false;
    bool UltimoDetalle = false;
    bool NoGrabar = false;
    bool Mayusculas = false; // letters typed are shown in upper case
    QString Titulo() const { return titulo_; }
    void SetTitulo(const QString& t);
    ColoresEtiqueta EtiquetaColor = ColoresEtiqueta::aeNormal;
    bool EtiquetaNegrita = false;

    // --- Set by the bar ---------------------------------------------------
    int NumerodeClave = 0;
    QString CampoFichero;

    // --- Events -----------------------------------------------------------
    using TNotificacion = std::function<void(QObject* sender)>;
    TNotificacion OnExit;
    TNotificacion OnChange;
    TNotificacion OnTexto;
    TNotificacion OnSalidaconCambio;
    TNotificacion OnAntesdeLeer; // a slot the field never raises
    TNotificacion OnCambio;
    TNotificacion OnSalida;
    std::function<void(QObject* sender, bool como)> OnSalidaDetalle;
    std::function<void(int numero, QObject* sender)> OnSalidaModificada;

    QObject* Emisor() const { return emisor_ ? emisor_ : const_cast<TLogicaPanelEntrada*>(this); }
    void PonerEmisor(QObject* e) { emisor_ = e; }
    // Finds a bar of the field's window by number; null when there is none.
    std::function<TBarraControles*(int numero)> LocalizadorBarra;

    // --- Value ------------------------------------------------------------
    QString Text() const { return text_; }
    virtual void SetText(const QString& t) = 0;
    QVariant Valor() const { return text_; }
    // Nothing when equal; null clears; longer than LongitudEdit: the
    // field's notice and the text cleared; then OnTexto.
    void SetValor(const QVariant& v);

    // --- What the widget shows --------------------------------------------
    QString TextoEdicion() const { return edicion_; }
    bool Activo() const { return activo_; }
    bool Cambiado() const { return cambiado_; }
    bool CambiodeClave() const { return cambiodeClave_; }
    TColor ColorCampo() const { return activo_ ? ColorCampoActivo : ColorCampoNormal; }
    TColor ColorFuente() const { return activo_ ? ColorFontActivo : ColorFontNormal; }
    TColor ColorEtiquetaActual() const;
    bool EtiquetaSubrayada() const { return activo_; }
    virtual bool EtiquetaEnNegrita() const { return false; }
    bool PanelBlanco() const { return panelBlanco_; }

    TColor ColorLabelNormal = ColorRGB(0, 0, 128);
    TColor ColorLabelActiva = ColorRGB(0, 0, 0);
    TColor ColorFontActivo = ColorRGB(0, 0, 0);
    TColor ColorFontNormal = ColorRGB(0, 0, 0);
    TColor ColorCampoNormal = ColorRGB(255, 241, 229);
    TColor ColorCampoActivo = ColorRGB(255, 255, 255);

    // --- The user's actions, forwarded by the widget ----------------------
    // A typed character (Backspace is code 8): false when it is dropped.
    bool Tecla(QChar c);
    void TeclaSuprimir();
    void EdicionCambiada(const QString& texto);
    void Entrar();
    void Salir();
    void Foco() { emit PideFoco(); }
    // The field takes a value from its button (a chosen folder): the field
    // counts as changed.
    void MarcarCambiado() { cambiado_ = true; }

signals:
    void VistaCambiada();
    void PideFoco();
    void PideSeleccionarTodo();
    void PideSiguienteControl();

protected:
    TBarraControles* BarraPropia() const;
    TBarraControles* BarraPrincipal() const;
    // True when the bar reports that a record is being read: no checks and
    // no notices. An unbound field is never reading; a missing bar counts
    // as reading.
    bool Leyendo() const;
    void Notificar(const TNotificacion& n) {
        if (n)
            n(Emisor());
    }
    // Puts a text in the edit without raising OnCambio.
    void PonerEdicion(const QString& t);
    // What entering does to the stored text before it is edited.
    virtual void PrepararEdicion() {}
    // What leaving does with the edit's text: stored through SetText.
    virtual void TomarEdicion(const QString& texto) { SetText(texto); }
    // The two lines of the notice of a value longer than LongitudEdit.
    virtual QString AvisoLargo() const = 0;
    virtual QString AvisoLargo2() const { return {}; }

    QString text_;
    QString edicion_;
    bool activo_ = false;
    bool cambiado_ = false;
    bool cambiodeClave_ = false;
    bool panelBlanco_ = false;

private:
    QString titulo_;
    QObject* emisor_ = nullptr;
};
