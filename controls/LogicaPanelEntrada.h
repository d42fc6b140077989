#pragma once
// What the bank-account field (TIban) and the path field (TRuta) share,
// without widgets: the bound-control properties, the allowed characters,
// the enter and exit sequences with their events, the changed mark and the
// colours of caption and box. Each field adds its own value rules (the Text
// and Valor setters) and its layout; its widget shows the state and
// forwards the user's actions, as TEntrada does for TLogicaEntrada.

#include "controls/BarraControles.h"
#include "controls/LogicaCampo.h"
#include "controls/LogicaEntrada.h"
#include "controls/TiposEntrada.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

class TLogicaPanelEntrada : public TLogicaCampo {
    Q_OBJECT
public:
    explicit TLogicaPanelEntrada(QObject* parent = nullptr);

    // --- Published properties ---------------------------------------------
    QString Field;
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
    QString CampoFichero;

    // --- Events -----------------------------------------------------------
    // (the rest, with Emisor and LocalizadorBarra, in TLogicaCampo)
    TNotificacion OnAntesdeLeer; // a slot the field never raises

    // --- Value ------------------------------------------------------------
    QString Text() const { return text_; }
    virtual void SetText(const QString& t) = 0;
    QVariant Valor() const { return text_; }
    // Nothing when equal; null clears; longer than LongitudEdit: the
    // field's notice and the text cleared; then OnTexto.
    void SetValor(const QVariant& v);

    // --- What the widget shows --------------------------------------------
    TColor ColorEtiquetaActual() const;
    virtual bool EtiquetaEnNegrita() const { return false; }
    bool PanelBlanco() const { return panelBlanco_; }

    // --- The user's actions, forwarded by the widget ----------------------
    // A typed character (Backspace is code 8): false when it is dropped.
    bool Tecla(QChar c);
    void TeclaSuprimir();
    void Entrar();
    void Salir();
    void Foco() { emit PideFoco(); }
    // The field takes a value from its button (a chosen folder): the field
    // counts as changed.
    void MarcarCambiado() { cambiado_ = true; }

protected:
    // True when the bar reports that a record is being read: no checks and
    // no notices. An unbound field is never reading; a missing bar counts
    // as reading.
    bool Leyendo() const;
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
    bool panelBlanco_ = false;

private:
    QString titulo_;
};
