#pragma once
// The labelled entry field without its widgets: properties, the value of its
// data kind (Text, V, Vf, Ve, Valor), the key filter, the enter and exit
// sequences with their events, the option combo, the check box and the
// calendar pick. TEntrada (EntradaQt.h) shows it and forwards the user's
// actions; tests and the bar drive it directly.
//
// What the widget shows is state here (the edit's text, the colours, the
// label's style, the combo's list); every change emits VistaCambiada. The
// field asks its widget for the focus through PideFoco and for a move to the
// next control through PideSiguienteControl.

#include "controls/BarraControles.h"
#include "controls/LogicaCampo.h"
#include "controls/TiposEntrada.h"
#include "controls/ValoresEntrada.h"

#include "app/Aplicacion.h"

#include <QObject>
#include <QRect>
#include <QStringList>
#include <QVariant>

#include <functional>

// The caption colour of a field that is not entered, by its EtiquetaColor.
TColor ColorDeEtiqueta(ColoresEtiqueta color, TColor normal);
// The colours of a field's box under the workstation's colour scheme (the
// old format, the very small size, the standard one).
void ColoresCampoEsquema(bool superpequeno, TColor& activo, TColor& normal);

// Where the label, the inner control and the calendar button sit, the
// panel's size and the font size of the inner control.
struct TDisposicionEntrada {
    QPoint Etiqueta;
    QRect Control;
    QRect Boton; // empty without a calendar button
    QSize Panel;
    int PuntosFuente = 8;
    bool operator==(const TDisposicionEntrada&) const = default;
};

class TLogicaEntrada : public TLogicaCampo {
    Q_OBJECT
public:
    explicit TLogicaEntrada(QObject* parent = nullptr);

    // --- Published properties (defaults of the constructor) ---------------
    QString Field;
    bool Obligatorio = false;
    bool ObligatorioCondicional = false;
    int TabladeOpciones = 0;
    bool UltimoDetalle = false;
    bool NoGrabar = false;
    bool StopenCheck = false;
    bool CentrarTitulo = false;
    int TituloEsp = 50;
    TTituloPos TituloPos = TTituloPos::Izquierda;
    TTamano Tamano = TTamano::TaNormal;
    int EdicionWidth = 121;
    int ComboWidth = 145;

    TEntradaTipo Tipo() const { return tipo_; }
    void SetTipo(TEntradaTipo t);
    TTipoEntrada TipoEntrada() const { return tipoEntrada_; }
    // Switching from a combo or check box to an edit kind sets LongitudEdit
    // to 5; switching to TeFechaCalendar sets Tipo to Fecha.
    void SetTipoEntrada(TTipoEntrada t);
    QString Caracteres() const { return caracteres_; }
    void SetCaracteres(const QString& c);
    bool HorasNegativas() const { return horasNegativas_; }
    void SetHorasNegativas(bool h);
    int LongitudEdit = 10;
    // How many characters may be typed (0 = no limit): LongitudEdit, except
    // in an amount box, which takes every digit its amount keeps and refuses
    // a longer amount on exit.
    int LongitudTecleo() const { return tipo_ == TEntradaTipo::Importe ? 0 : LongitudEdit; }
    bool Mayusculas = false;
    bool Ceros = false;
    bool ValorCero = false;
    int Decimales = 0;
    SalidasFecha SalidaFecha = SalidasFecha::TeNormal;
    TMonedaEntrada Moneda = TMonedaEntrada::MEPesetas;
    TAlineacion Alineacion() const;
    QString Titulo() const { return titulo_; }
    void SetTitulo(const QString& t);
    ColoresEtiqueta EtiquetaColor() const { return etiquetaColor_; }
    void SetEtiquetaColor(ColoresEtiqueta c);
    bool EtiquetaNegrita() const { return etiquetaNegrita_; }
    void SetEtiquetaNegrita(bool b);
    QStringList Items;
    // The value each option of Items stores, in the same order, when it is
    // not the option's place in the list (empty: option n stores n).
    QList<int> ValoresItems;

    // --- Set by the bar ---------------------------------------------------
    QString CampoFichero;
    bool NoChequearCambios = false;

    // --- Events -----------------------------------------------------------
    // (the rest, with Emisor and LocalizadorBarra, in TLogicaCampo)
    TNotificacion OnEnter;
    std::function<void(QObject* sender, QChar& key)> OnValidar;
    // The year of today (tests fix it).
    std::function<int()> AnoActual;

    // --- Value ------------------------------------------------------------
    QString Text() const { return text_; }
    void SetText(const QString& t);
    double V() const { return v_; }
    void SetV(double v);
    int Vf() const { return vf_; }
    void SetVf(int v);
    int Ve() const;
    void SetVe(int v);
    QVariant Valor() const;
    void SetValor(const QVariant& v);
    // A stored value that is not a valid one of its kind (a date read from a
    // record that no calendar has): it is kept, so that saving the record
    // does not lose it, and shown as an error with the reason.
    QString ErrorValor() const { return errorValor_; }

    // --- What the widget shows --------------------------------------------
    TColor ColorEtiquetaActual() const;
    bool EtiquetaEnNegrita() const { return etiquetaNegrita_; }
    bool FuenteNegrita() const { return fuenteNegrita_; }
    bool PanelBlanco() const { return panelBlanco_; }
    bool Marcado() const { return text_ == QLatin1String("*"); }
    // The combo's rows: an empty item 0 followed by the option texts; the
    // chosen row (-1 while the combo was never filled).
    QStringList FilasCombo() const { return filasCombo_; }
    int IndiceCombo() const;
    bool MayusculasEdicion() const;
    bool EcoContrasena() const { return tipo_ == TEntradaTipo::Contrasena; }

    // --- The user's actions, forwarded by the widget ----------------------
    // A typed character (Backspace is code 8). Returns the character the
    // edit inserts, or a null QChar when it is cancelled.
    QChar Tecla(QChar c, QObject* control = nullptr);
    void TeclaSuprimir(QObject* control = nullptr);
    void Entrar();
    void Salir();
    // Whether leaving the entered field now would do more than show it
    // again: it was typed in or changed, it shows a wrong value, or its
    // window has a step on leaving it.
    bool SalidaPendiente() const;
    void EntradaenCombo();
    // A row chosen (click, arrow keys, or Backspace for index 0): a new
    // value runs the exit events at once, whether or not the field holds
    // the focus; the focus stays where it is.
    void ElegirEnCombo(int indice);
    void PulsarCheck(bool marcado);
    // A day chosen in the calendar, as ddmmyyyy.
    void FechaCalendario(const QString& ddmmyyyy);
    // Puts the focus on the field again and selects its text.
    void Foco();
    // Applies the workstation's colour scheme.
    void Pintar();
    bool EsEdicion() const {
        return tipoEntrada_ == TTipoEntrada::TeEdit || tipoEntrada_ == TTipoEntrada::TeFechaCalendar;
    }
    bool Permitido(QChar c) const;
    // The layout for a caption `anchoTitulo` pixels wide (in the window's font).
    TDisposicionEntrada Disponer(int anchoTitulo) const;

private:
    void PonerTextoInterno(const QString& t);
    // Exit conversion by kind; shows the notice and asks for the focus.
    void ConvertirSalida();
    enum class TDestino { Texto, Real, Fecha };
    void Aplicar(const TConversion& c, TDestino destino);
    void MostrarImporteQueNoCabe(double v);
    void RellenarPermitidos();
    void RellenarCombo();
    int Ano() const;

    TEntradaTipo tipo_ = TEntradaTipo::Texto;
    TTipoEntrada tipoEntrada_ = TTipoEntrada::TeEdit;
    QString caracteres_;
    bool horasNegativas_ = false;
    QString titulo_ = QStringLiteral("Título");
    ColoresEtiqueta etiquetaColor_ = ColoresEtiqueta::aeNormal;
    bool etiquetaNegrita_ = false;
    TPermitidos permitidos_;

    QString text_;
    double v_ = 0;
    int vf_ = 0;
    // The last amount given by the program and what it became: a record
    // read again gives each field the value it already had.
    struct TUltimoImporte {
        double Valor = 0;
        bool Euros = false;
        int Decimales = -1;
        TConversion Conversion;
    } ultimoImporte_;
    QString errorValor_;
    QStringList filasCombo_;
    bool fuenteNegrita_ = true;
    bool panelBlanco_ = false;
};

