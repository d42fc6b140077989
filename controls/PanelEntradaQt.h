#pragma once
// The widget part shared by TIban and TRuta: a panel with the caption label
// and the edit, over a TLogicaPanelEntrada. It forwards keys, edits and
// focus changes to the logic, shows its caption and edit state, and finds
// the field's bar among the window's objects named "Barra<n>".

#include "controls/BuscadorBarra.h"
#include "controls/LogicaPanelEntrada.h"

#include "app/ControlPintable.h"

#include <QFrame>

class QLabel;
class TEditQBX;

class TPanelEntradaQt : public QFrame, public TControlPintable {
    Q_OBJECT
public:
    explicit TPanelEntradaQt(QWidget* parent);

    QLabel* Etiqueta;
    TEditQBX* Edicion;

    QString Text() const { return logica_->Text(); }
    void SetText(const QString& t) { logica_->SetText(t); }
    QVariant Valor() const { return logica_->Valor(); }
    void SetValor(const QVariant& v) { logica_->SetValor(v); }
    void SetTitulo(const QString& t) { logica_->SetTitulo(t); }
    // Focuses the edit, runs the enter handling and selects all.
    void Foco() { logica_->Foco(); }
    // A non-zero position focuses the edit and selects that character.
    void SetPosicionar(int posicion);

    // Re-reads everything from the logic.
    virtual void Refrescar();
    TLogicaPanelEntrada* LogicaPanel() const { return logica_; }

protected:
    // Binds the field's logic (a member of the derived widget, built after
    // this base); called once from the derived constructor.
    void Enlazar(TLogicaPanelEntrada& logica);
    bool eventFilter(QObject* o, QEvent* e) override;
    // Lays out the panel's own parts (called by Refrescar).
    virtual void Disponer() = 0;
    int AnchoTitulo() const;
    void MoverAlSiguiente();
    bool sincronizando_ = false;

private:
    TBarraControles* BuscarBarra(int numero) const;
    TBuscadorBarra buscador_;
    TLogicaPanelEntrada* logica_ = nullptr;
    bool dentro_ = false;
};

QColor ColorQt(TColor c);
