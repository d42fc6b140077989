#pragma once
// The frame of the return windows: the record bar with its keys (exercise,
// company, partner where the return has one, period, declaration type),
// the payment (form, bank account, NRC), the boxes of the return's box
// table drawn over the form page of its draft layout, the option panels
// ("Predeclaración", "Fichero", "Listados") and the one save and delete
// road: the bar's, with the return's own steps in its events. A return's
// window derives from it and gives its formulas and its records.

#include "common/Fechas.h"
#include "controls/TiposEntrada.h"
#include "data/Condiciones.h"
#include "returns/comun/Complementarias.h"
#include "returns/comun/NucleoModelo.h"

#include "platform/paginas/Maqueta.h"

#include <QHash>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class TBarra;
class TEntrada;
class TEntradaConsulta;
class TLogicaEntrada;
class TAplicacion;

// The form page: a page of the return's draft layout, drawn with its
// captions and frames and without the values; the window places its fields
// over the value boxes.
class TPaginaModelo : public QWidget {
    Q_OBJECT
public:
    TPaginaModelo(const QString& proyecto, const QString& informe, QWidget* parent = nullptr);
    // Another page of the layout (a return whose form runs over several).
    TPaginaModelo(const QString& proyecto, const QString& informe, const QString& pagina, QWidget* parent);
    static constexpr double kPuntosPorMm = 3.6;
    bool Cargada() const { return cargada_; }
    QString Error;
    // The screen rectangle of a box of the layout (empty when none).
    QRect Caja(const QString& componente) const;
    // Shows a text in a box of the layout that has no field over it.
    void Rotular(const QString& componente, const QString& texto);
    QString Rotulo(const QString& componente) const;
    // Shows or hides the components of a group of the layout (boxes that
    // only some design years have), frames and captions with them.
    void MostrarGrupo(const QString& grupo, bool visible);
    // The page's layout as it is drawn (captions and frames, the values
    // shown in boxes without a field).
    const platform::PaginaMaqueta& Maqueta() const { return pagina_; }
    // Draws another page of the same layout in its place (a form page
    // whose design changes with the year); the texts shown in the boxes the
    // two pages share are kept.
    void CambiarPagina(const QString& nombrePagina);

protected:
    void paintEvent(QPaintEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    platform::ComponenteMaqueta* Componente(const QString& nombre);
    const platform::ComponenteMaqueta* Componente(const QString& nombre) const;
    void Cargar(const QString& nombrePagina);

    QString proyecto_, informe_;
    platform::PaginaMaqueta pagina_;
    // The page's named boxes by folded name: the labels are put at every
    // read, and a page has hundreds of boxes.
    QHash<QString, qsizetype> indice_;
    bool cargada_ = false;
    // The page as last drawn: every field shown again over it repaints the
    // page under that field, and laying out the texts of a whole form is
    // dear. Drawn again when a label changes; let go while hidden.
    QPixmap dibujo_;
};

// The name of a box's control: the one the return gives it, else
// "Casilla<N>", else its stored field.
QString NombreControlCasilla(const TCasillaModelo& c, const QHash<QString, QString>& controles);
// A box's field as every return window has it: named, without caption,
// its digits (and two decimals for an amount), its layout box kept, and
// not typed into when it is computed.
void PrepararCasilla(TEntrada& e, const TCasillaModelo& c, const QString& nombre);
// The entry kind of a box's value, and the value the window's record
// collects from its field (a date box gives its yyyymmdd date, never its
// shown text read as a number).
TEntradaTipo TipoEntradaCasilla(TValorCasilla v);
QVariant ValorRecogido(TValorCasilla v, const TLogicaEntrada& e);

// Two check boxes of a question's yes and no: ticking one clears the other.
void MarcasExcluyentes(TEntrada* una, TEntrada* otra);

// The notice of the frame's members after a plain save.
inline constexpr char kModeloGrabado[] = "El modelo se ha grabado correctamente";

// What a return's window tells the frame about itself.
struct TDefinicionModelo {
    int NumeroModelo = 0;
    int Fichero = 0;  // the stored table
    int Opcion = 0;   // menu option ("F" + option names the window)
    bool TieneSocio = false;
    int PrimerAno = 0;     // first exercise this window serves
    int OpcionGemela = 0;  // the window of the earlier exercises
    std::function<int&()> AnoPaso; // the hand-over field of the twin
    QString ProyectoMaqueta, InformeMaqueta;
    // A form of several pages: its boards, one shown at a time, each the
    // layout pages stacked on it under the first page's on the first board.
    // Empty: the first page alone.
    QList<QStringList> Tableros;
    // Where a box that the first page lacks is looked for, in this order
    // (pages of the boards); such a box's field is made on its page.
    QStringList PaginasCasillas;
    const TTablaCasillas* Casillas = nullptr;
    // The companies the company lookup lists (all when empty).
    QList<TCondicion> FiltroEmpresas;
    // Periods by month for a company that files monthly (else quarters).
    bool PeriodosMensuales = false;
    // The caption of the paper panel.
    QString TituloPanelPapel = QString::fromUtf8("Predeclaración");
    // What the parameters window is told when it opens from a file road.
    int PasoParametros = 1;
    // A company without NIF may keep its return (the writer then lists
    // the missing NIF among the file's errors); by default it is refused.
    bool EmpresaSinNIF = false;
    // The notice after a plain save (empty: none).
    QString AvisoGrabado;
    QString PrimerFoco; // stored field focused after a read; empty: box 1
    // The names of the controls of fields not named "Casilla<N>" (nor by
    // their field), by stored field.
    QHash<QString, QString> Controles;
    // The period handed over with the exercise (returns whose twins route
    // by period too); unset: only the exercise travels.
    std::function<int&()> PeriodoPaso;
    // Returns stored without a declaration type among their keys.
    bool ConTipoDeclaracion = true;
    // Returns whose table has the company as its last key.
    bool EmpresaAlFinal = false;
    // Annual returns stored without a period key: no period field.
    bool Anual = false;
    // The stored amount the summary lists and its column's title.
    QString CampoResumen = QStringLiteral("IMPING");
    QString TituloResumen = QStringLiteral("Resultado");
    // The return's own columns of the summary, before the amount: stored
    // field, column's title and whether it is a count (else an amount).
    struct TColumnaResumen {
        QString Campo, Titulo;
        bool Entero = false;
    };
    QList<TColumnaResumen> ColumnasResumen;
    // The bar's button list; empty: the frame's (save, delete, new,
    // recalculate and the period buttons).
    QStringList Botones;
    // The output panels are not offered (windows whose bar carries the
    // file and draft buttons instead).
    bool SinPaneles = false;
    // The return has no paper pre-declaration ("Predeclaración" panel).
    bool SinPredeclaracion = false;
    // The stored fields of the period key and of the date of issue.
    QString CampoPeriodo = QStringLiteral("PER");
    QString CampoFecha = QStringLiteral("FECEMI");
    // Returns whose table keeps no account of their own: the payment goes
    // to the company's agency account, no bank list is offered.
    bool SinCuentaBancaria = false;
    // A return without payment: no payment form, bank account or NRC.
    bool SinPago = false;
    // A return that keeps every declaration of a period (Complementarias.h):
    // a declaration whose file or paper declaration was made is replaced by
    // a changed save only when the user agrees, and the panel "Nueva
    // complementaria" makes a new complementary over the stored one, which
    // is then kept; the new one deducts in `CampoDeducido` what every
    // declaration of the period paid. Null: none of it.
    const TComplementariasModelo* Complementarias = nullptr;
    QString CampoDeducido;
};

class TVentanaModelo : public QWidget {
    Q_OBJECT
public:
    TVentanaModelo(const TDefinicionModelo& def, QWidget* parent, TReloj reloj);
    ~TVentanaModelo() override;

    TBarra* Barra1;
    QWidget *PanelModelo, *PanelFichero, *PanelBarra1;
    TEntrada *Ejercicio, *Empresa, *Socio, *Periodo, *TipoDeclaracion;
    // The company's code field with lookup; Empresa is its code entry.
    TEntradaConsulta* ConsultaEmpresa;
    TEntrada *FormaPago, *NRC, *IBAN, *FechaEmision;
    TEntradaConsulta* Banco;
    // "Nueva complementaria", offered over a stored complementary of a
    // return that keeps its declarations (null for the others).
    QWidget* PanelComplementaria = nullptr;
    void NuevaComplementaria();
    bool HaciendoNuevaComplementaria() const { return anterior_.Leida; }
    QLabel* NombreEmpresa;
    TPaginaModelo* Pagina;
    QScrollArea* Contenedor;
    // The boards of a form of several pages, and each page of them by
    // layout name (the first page's is "Pagina1").
    QList<QWidget*> Tableros;
    TPaginaModelo* PaginaMaqueta(const QString& nombre) const { return paginas_.value(nombre); }
    // The text of a label on every page of the form that has it (a form of
    // several pages repeats the identification), and the boxes of a group
    // of the layout shown or hidden on every page.
    void RotularPaginas(const QString& componente, const QString& texto);
    void MostrarGrupoPaginas(const QString& grupo, bool visible);
    // The box of a number, the field of a stored field (null when none).
    TEntrada* Casilla(int numero) const;
    TEntrada* CampoModelo(const QString& campo) const { return campos_.value(campo); }

    const TDatosModelo& Datos() const { return datos_; }
    const TEmpresaModelo& DatosEmpresa() const { return empresa_; }
    const TResultadoFichero& UltimoFichero() const { return ultimoFichero_; }
    QSize sizeHint() const override { return tamano_; }

    enum : int {
        kFuncionRecalcular = 4,
        kFuncionPeriodoAnterior = 5,
        kFuncionPeriodoSiguiente = 6,
        kFuncionBorrador = 7,
        kFuncionFichero = 9,
        kOpcionBorrador = 21,
        kFuncionComprobacion = 22,
        kFuncionResumen = 23,
    };
    virtual void Funcion(int funcion);
    // The paper pre-declaration and the file roads: a save that writes the
    // output and stamps it. False when nothing was saved.
    bool GrabarConSalida(TSalidaModelo salida);
    // The draft (function 7): saved first, then the stored return as a PDF.
    bool Borrador();
    // The summary of the company's returns of the exercise; `tipo` as
    // TInforme::Listar (10 preview, 26 PDF written to rutaPdf).
    virtual bool Resumen(int tipo = 10, const QString& rutaPdf = {});
    // Opens an option of the program (the twin window, the parameters
    // window); by default the application's EntrarenOpcion.
    std::function<void(int opcion)> AbrirOpcion;
    static constexpr int kFichaParametros = 7;
    // Opens the agency's page or the module's PDF after an output; unset:
    // the system's browser and the PDF display.
    std::function<void(const QString& direccion)> AbrirDocumento;

protected:
    // The return's own part.
    virtual TDatosModelo NuevoModelo(const TClaveModelo& clave) = 0;
    // The rows of the summary of the shown company's exercise, with the
    // stored fields `otros` of the return's own columns: by default its
    // stored returns (FilasResumenModelo). Engine errors reach the caller.
    virtual QList<TFilaResumen> FilasResumen(const QStringList& otros) const;
    // A typed box was left changed: its formulas (and the notice of a
    // refused value).
    virtual QString CalcularCasilla(int numero, TDatosModelo& d) = 0;
    // A typed field was left changed, numbered box or not: by default the
    // formulas of its box (fields without a number have none).
    virtual QString CalcularCampo(const QString& campo, TDatosModelo& d);
    // The marks and texts of the page that hang on the boxes.
    virtual void RotularModelo() {}
    virtual TFicheroModelo FicheroModelo(const TDatosModelo& d) = 0;
    virtual bool ImprimirModelo(const TClaveModelo& clave) = 0;
    // The boxes the declaration type enables (the completed return's).
    virtual QStringList CamposComplementaria() const { return {}; }
    // The field a new complementary deducts what the period paid in; by
    // default the definition's.
    virtual QString CampoDeducido(const TDatosModelo&) const { return def_.CampoDeducido; }
    // A return's own part of the complementary the new one replaces: read
    // with it (engine errors reach the caller), kept with it as the
    // period's earlier complementary `numero` inside the save's
    // transaction, and brought back with it inside a delete's.
    virtual void ComplementariaLeida(const TClaveModelo& /*clave*/) {}
    virtual void ComplementariaConservada(const TClaveModelo& /*clave*/, int /*numero*/) {}
    virtual void ComplementariaRecuperada(const TClaveModelo& /*clave*/, int /*numero*/) {}
    // The company shown was loaded (empresa_ and the current company).
    virtual void EmpresaCargada() {}
    // The last period of the shown company: 4 quarters ("1T" .. "4T"), or
    // 12 months ("01" .. "12") for a return some companies file monthly
    // (by default the companies that file monthly, where the return has
    // monthly periods).
    virtual int UltimoPeriodo() const { return Mensual() ? 12 : 4; }
    // Whether the paper pre-declaration is offered to the company shown.
    virtual bool ConPanelModelo() const { return !empresa_.EsSociedad; }
    // Told before a return that is not stored is made (NuevoModelo).
    virtual void AvisarModeloNuevo();

    // The screen's values into datos_, and datos_ onto the screen.
    void RecogerPantalla() { Recoger(); }
    void MostrarPantalla() { Mostrar(); }

    // The output the save in progress was asked for.
    TSalidaModelo SalidaEnCurso() const { return salida_; }
    // A company that files monthly, in a return with monthly periods.
    bool Mensual() const { return def_.PeriodosMensuales && empresa_.DeclaracionMensual; }
    // Moves to the previous (-1) or next (+1) period, asking first when
    // the return shown has unsaved changes.
    void MoverPeriodo(int paso);
    // The periods of the return: the exercise and period proposed on
    // opening and how the page shows a period, over the last period
    // (UltimoPeriodo, above); by default quarters ("2T") or, for a monthly
    // filer, months ("03").
    virtual int EjercicioInicial(const QDate& hoy) const { return EjercicioPropuesto(hoy); }
    virtual int PeriodoPropuesto(const QDate& hoy) const { return ::PeriodoPropuesto(hoy, UltimoPeriodo() == 12); }
    virtual QString TextoPeriodo(int periodo) const { return TextoPeriodoModelo(periodo, UltimoPeriodo() == 12); }
    // The items of the period option for the company shown: quarters, or
    // the months of a company that files monthly.
    virtual QStringList ItemsDePeriodo() const { return ItemsPeriodoModelo(UltimoPeriodo() == 12); }
    // The period as the summary names it ("Segundo trimestre", "Marzo").
    virtual QString NombrePeriodoResumen(int periodo) const {
        return UltimoPeriodo() == 12 ? NombreMes(periodo, false) : NombreTrimestre(periodo, true);
    }
    // The window that serves an exercise when it is not this one (0: this
    // one); asked when the exercise is left. By default the twin of the
    // exercises before the first one.
    virtual int OpcionDeEjercicio(int ejercicio) const {
        return OpcionGemela(ejercicio, def_.PrimerAno, def_.OpcionGemela);
    }
    // The window that serves an exercise and period when it is not this
    // one (0: this one); asked when the period is left.
    virtual int OpcionDeClave(int /*ejercicio*/, int /*periodo*/) const { return 0; }
    // The last exercise this version files with this window.
    virtual int AnoLimiteModelo() const;
    // The exercises this window and the windows it routes to serve, as the
    // exercise key takes them: beyond the last (0: no limit) or before the
    // first, the key is refused with AvisoEjercicioNoServido. The window
    // proposes no exercise beyond the last one.
    virtual int AnoLimiteClave() const { return AnoLimiteModelo(); }
    // The last exercise this window serves itself and its last period in it
    // (0: no end of its own): opened later, it proposes them, so that it
    // never opens on an exercise it refuses or hands to another window.
    virtual int UltimoAnoServido() const { return 0; }
    virtual int UltimoPeriodoServido() const { return UltimoPeriodo(); }
    virtual int PrimerAnoClave() const { return kPrimerAnoDisenos; }
    virtual QString AvisoEjercicioNoServido() const;
    // Writes the stamps of a save (inside its transaction); by default on
    // the stored row (SellarModelo).
    virtual void SellarSalida(const TClaveModelo& clave, TSalidaModelo salida, bool hecho, bool hayModificacion);
    // The period left by the user (after the routing): the page's caption
    // and the declaration type; a window may add its own steps.
    virtual void PeriodoCambiado();
    // The period was typed and left: a window that checks it shows its
    // notice and empties it here, before the routing.
    virtual void PeriodoTecleado() {}
    // The exercise left by the user and served here (after the routing).
    virtual void EjercicioCambiado(int /*ejercicio*/) {}
    // Why the return of the keys shown cannot be made at all (lines 1 and
    // 2, empty when it can): asked before a new return is made and before a
    // save; a refused return leaves the company key empty.
    virtual QStringList RechazoModelo() const { return {}; }
    // The company put in the key when the exercise is left (0: the user
    // types it); by default the one shown, else the active company.
    virtual int EmpresaPropuesta() const;
    // Whether a company left changed proposes the period and reads the
    // return; false where the keys are typed in their order and the bar
    // reads the return when its last key is left.
    virtual bool PeriodoTrasEmpresa() const { return true; }
    // After a save: by default the keys the bar emptied come back and the
    // saved return is read again.
    virtual void DespuesdeGrabarModelo();
    // The buttons of the bar that depend on the return shown (called
    // whenever the frame sets its own).
    virtual void EstadoBotonesModelo() {}

    // The IBAN of the first account of the bank list (empty when none).
    QString PrimeraCuentaBancaria() const;
    // The window's own panels on the bar, placed after the frame's in this
    // order each time a panel is shown or hidden, so none covers another.
    void PanelesPropios(const QList<QWidget*>& paneles);
    // The screen was emptied of the return shown (its keys name none): the
    // window empties what it shows beside the box table.
    virtual void PantallaVaciada() {}

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

    TDefinicionModelo def_;
    TReloj reloj_;
    TDatosModelo datos_;
    TEmpresaModelo empresa_;
    TResultadoFichero ultimoFichero_;
    std::shared_ptr<TClientDataSet> FicheroBancos;
    int NumFicheroBancos = 0;
    bool noSacarMensaje_ = false;

private:
    TEntrada* Campo(const QString& field, const QString& titulo, int tipo, QWidget* padre);
    // The page a box's field is made on: the first page when it holds the
    // box, else the first of the definition's box pages that does.
    TPaginaModelo* PaginaDeCaja(const QString& caja) const;
    void Disponer();
    void ColocarPaneles();
    void PrimeraActivacion();
    void EjercicioSalidaconCambio();
    void PasarAGemela(int gemela);
    void PasarClave(int gemela, int ejercicio, int periodo);
    // The company read and shown; `leer`: its period proposed and the return read.
    void EmpresaSalidaconCambio(bool leer = true);
    void PeriodoSalidaconCambio();
    void TipoDeclaracionSalidaconCambio();
    void FormaPagoSalidaconCambio();
    void BancoSalidaconCambio();
    void CasillaSalidaconCambio(const QString& campo);
    void Leer();
    void Mostrar();
    void Recoger();
    void EstadoBotones();
    void ChequearPanel(QWidget* panel, bool& noSeguir);
    void ItemsPeriodo();
    void AntesdeGrabar(bool& noGrabar);
    void OtrosProcesos();
    void SalidaTrasGrabar();
    void DespuesdeGrabar();
    TClaveModelo ClaveMostrada() const;
    int AnoLimite() const;
    QStringList ComprobacionEmpresa() const;

    // Nothing of an earlier return stays on screen: the return of the keys
    // shown, empty, without the company's identification.
    void VaciarPantalla();

    QHash<QString, TEntrada*> campos_;
    QHash<QString, TPaginaModelo*> paginas_;
    QList<QWidget*> panelesPropios_;
    QSize tamano_;
    TAplicacion* appBancos_ = nullptr;
    bool mostrando_ = false;
    bool primerPaso_ = false;
    bool abriendo_ = false; // the first activation sets the exercise
    TSalidaModelo salida_ = TSalidaModelo::Ninguna;
    bool modificado_ = false;
    void CargarBancos();
    // The agency account the bank list was last loaded with.
    std::optional<QString> ibanBancos_;
    // The stored complementary a new one replaces (Leida while it is made)
    // and the number of the earlier one a delete brought back.
    TComplementariaAnterior anterior_;
    int recuperada_ = 0;
    void RecuperarTrasBorrar();
    int tipoDecTemporal_ = kDeclaracionOrdinaria;
    TClaveModelo claveTemporal_;
    int periodoRecibido_ = 0;
};
