#pragma once
// TEntrada, the labelled entry field as a widget: a panel with the caption
// label and the inner control of its TipoEntrada (edit, option combo, check
// box, or edit with a calendar button). Everything it does lives in
// TLogicaEntrada (Logica()); the widget shows that state, forwards keys,
// focus changes, clicks and choices to it, and finds its bar among the
// window's objects named "Barra<n>".
//
// A field makes only the parts its kind uses (the drop-down, the tick box
// and the calendar button when its kind first needs them), and a field not
// yet shown lays its parts out once, when it is polished (before it is
// first shown, measured with adjustSize or asked for a part); its own size
// always follows its properties at once.

#include "controls/BuscadorBarra.h"
#include "controls/LogicaEntrada.h"

#include "app/ControlPintable.h"

#include <QFrame>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;
class TEditQBX;

class TEntrada : public QFrame, public TControlPintable {
    Q_OBJECT
public:
    explicit TEntrada(QWidget* parent = nullptr);
    ~TEntrada() override;

    TLogicaEntrada& Logica() { return logica_; }
    const TLogicaEntrada& Logica() const { return logica_; }

    // The caption is made when the field has one to show (most boxes of a
    // form page have none: the page draws it) or when it is asked for.
    QLabel* Etiqueta();
    TEditQBX* Edicion;
    // The parts of some kinds only, made when first asked for (the field's
    // kind asks for its own), laid out as the field is.
    QComboBox* ComboBox();
    QCheckBox* CheckBox();
    QToolButton* BotonCal();

    // Layout properties: each re-lays the field (its parts once it is shown).
    void SetTitulo(const QString& t);
    void SetTituloPos(TTituloPos p);
    void SetTituloEsp(int esp);
    void SetCentrarTitulo(bool c);
    void SetEdicionWidth(int w);
    void SetComboWidth(int w);
    void SetTamano(TTamano t);
    void SetTipoEntrada(TTipoEntrada t);
    void SetTipo(TEntradaTipo t);
    void SetLongitudEdit(int n);
    void SetMayusculas(bool m);
    // The options of the list; `valores` the value each one stores when it
    // is not its place in the list (TLogicaEntrada::ValoresItems).
    void SetItems(const QStringList& items, const QList<int>& valores = {});

    QString Text() const { return logica_.Text(); }
    void SetText(const QString& t) { logica_.SetText(t); }
    QVariant Valor() const { return logica_.Valor(); }
    void SetValor(const QVariant& v) { logica_.SetValor(v); }

    // Focuses the inner control, runs the enter handling and selects the text.
    void Foco();
    // Assigning a non-zero position focuses the edit and selects one
    // character there.
    void SetPosicionar(int posicion);
    void Pintar() override;
    // Runs the exit sequence now when the field is entered (a button that
    // takes no focus uses it so that the typed value is taken).
    void EjecutarSalida();

    // Re-reads everything from the logic (also called on VistaCambiada).
    void Refrescar();

protected:
    bool event(QEvent* e) override;
    // A field without a frame draws nothing itself (its parts draw).
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Disponer(const TDisposicionEntrada& d);
    // The layout left for the polish, done now.
    void DisponerPendiente();
    // The parts the field's kind uses, made if they are not yet.
    void CrearPartes();
    QComboBox* CrearCombo();
    QCheckBox* CrearCheck();
    QToolButton* CrearBotonCal();
    QLabel* CrearEtiqueta();
    // The caption's text, font and colour as the logic has them.
    void MostrarEtiqueta(int puntosFuente);
    // A part made after the field was shown: everything is shown again.
    void ParteNueva();
    void AbrirCalendario();
    void PasarAlSiguiente();
    QWidget* Interior();
    TBarraControles* BuscarBarra(int numero) const;
    TBuscadorBarra buscador_;

    QLabel* etiqueta_ = nullptr;
    QComboBox* combo_ = nullptr;
    QCheckBox* check_ = nullptr;
    QToolButton* botonCal_ = nullptr;
    bool disposicionPendiente_ = false;

    TLogicaEntrada logica_;
    bool sincronizando_ = false;
    bool dentro_ = false;
    // What the caption was sized for: measuring its text is the dearest
    // part of showing a field again.
    struct TEtiquetaAjustada {
        QString Texto;
        QFont Fuente;
        QSize Tamano;
    } etiquetaAjustada_;
    // What the field was last shown from: a field set to a value and back
    // again inside one read (the bar clears its fields before it fills
    // them) is not shown again.
    struct TVistaMostrada {
        QString Titulo;
        QString Texto;
        QString Error;
        QStringList Filas;
        TDisposicionEntrada Disposicion;
        TColor ColorEtiqueta = 0;
        TColor ColorCampo = 0;
        TColor ColorFuente = 0;
        int Indice = -1;
        TAlineacion Alineacion = TAlineacion::taLeftJustify;
        TTipoEntrada Tipo = TTipoEntrada::TeEdit;
        TTamano Tamano = TTamano::TaNormal;
        bool Subrayada = false;
        bool EtiquetaNegrita = false;
        bool FuenteNegrita = false;
        bool Marcado = false;
        bool PanelBlanco = false;
        bool Eco = false;
        bool operator==(const TVistaMostrada&) const = default;
    };
    TVistaMostrada VistaActual() const;
    bool VistaAlDia(const TVistaMostrada& v) const;
    // The caption still has the text, font and size it was measured for.
    bool EtiquetaAjustada() const;
    std::optional<TVistaMostrada> mostrada_;
};
