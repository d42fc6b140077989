#pragma once
// The record-maintenance bar without its buttons: which controls are its
// keys and fields, the clearing of the form (Inicializar), the key-exit
// handling that reads the record by its keys or starts a new one
// (SalidaCampoClave, LecturaMaestro), the focus rules, the new record
// (NuevoMaestro), the next free code of a running-number key and the check
// of a new code against records stored meanwhile by other workstations.
//
// It reads through the data layer and fills the controls' logic
// (TLogicaEntrada); the window gives it its fields (AnadirControl), and the
// widgets of those fields find it by its name "Barra<Tag>". Tests drive it
// without a screen.

#include "controls/BarraControles.h"
#include "controls/LogicaEntrada.h"
#include "controls/OpcionesListado.h"
#include "data/Condiciones.h"
#include "data/Sentencias.h"

#include <QDateTime>
#include <QObject>
#include <QVariantList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

enum class TiposdeBarra { TbMaestro, TbDetalle, Detalle1, Detalle2, Detalle3, Detalle4, Detalle5, Detalle6 };
enum class TGrabacionSimultanea { gsConfirmacion, gsAviso, gsNoAvisar };

// The texts of the clash check of a new code.
inline constexpr const char* kCodigoGrabadoOtroTerminal =
    "Un registro con ese código ha sido grabado desde otro terminal";
inline constexpr const char* kAsignarNuevoCodigo = "Deberá asignar un nuevo código";
inline constexpr const char* kLocalizarOtroCodigo = "¿Desea que el programa localice otro código?";
inline constexpr const char* kNuevoCodigoAsignado = "El programa ha asignado como nuevo código el número ";
inline constexpr const char* kLecturaFallida = "No se ha podido leer el registro";
inline constexpr const char* kVuelvaALeer = "Vuelva a indicar el código antes de grabar";
inline constexpr const char* kSinAccesoEmpresa = "No tiene acceso a la empresa ";
inline constexpr const char* kRegistroModificado =
    "El registro se ha modificado pero no se ha realizado la grabación";
inline constexpr const char* kConfirmeInicializar = "Confirme si desea inicializar la pantalla";
inline constexpr const char* kConfirmeCambiarRegistro = "Confirme si desea pasar a otro registro";

// Whether the record on screen was modified, told apart from a key typed
// while nothing else was: typing a key is not an edit of the record shown,
// and the read it leads to drops nothing. Any other modification (a key
// typed in a field, a box computed, a mark ticked) is one.
class TModificacionRegistro {
public:
    TModificacionRegistro& operator=(bool hay) {
        hay_ = hay;
        enRegistro_ = hay;
        return *this;
    }
    operator bool() const { return hay_; }
    void TecleoEnClave() {
        if (!hay_) {
            hay_ = true;
            enRegistro_ = false;
        }
    }
    // Something of the record shown was changed and not saved.
    bool EnRegistro() const { return hay_ && enRegistro_; }

private:
    bool hay_ = false;
    bool enRegistro_ = false;
};

// Virtual-key codes of the keys the bar handles (the codes its function
// table is written in); TeclaVirtual turns a Qt key into one.
enum : int {
    kVkRetroceso = 8, kVkIntro = 13, kVkMayusculas = 16, kVkControl = 17, kVkEscape = 27,
    kVkEspacio = 32, kVkRePag = 33, kVkAvPag = 34, kVkFin = 35, kVkInicio = 36,
    kVkIzquierda = 37, kVkArriba = 38, kVkDerecha = 39, kVkAbajo = 40, kVkInsertar = 45,
    kVkSuprimir = 46, kVkF1 = 112, kVkF4 = 115, kVkF10 = 121, kVkF12 = 123, kVkPunto = 190,
    kVkEnie = 192, kVkPuntoNumerico = 110,
};
// 0 for a key the bar does not know.
int TeclaVirtual(int teclaQt, bool teclado_numerico);

// The bitmap resource of a button's icon name: "BAR<n>" names itself,
// the named icons ("Diskette", "Borrado" ...) their resource; empty for an
// unknown name. The help button always shows "BAR36".
QString RecursoDeIcono(const QString& icono);

// One of the 16 buttons of the strip as the record cycle sees it.
struct TBotonBarra {
    bool Activo = false;
    QString Icono;
    QString Sugerencia; // the hint
    bool operator==(const TBotonBarra&) const = default;
};

class QCryptographicHash;
class TAccesoDatos;
class TDetalleLineas;
class TLogicaImagen;
class TModeloGrid;
class TModeloLineas;
class TOrdenGrid;

// The texts of the save and the delete.
inline constexpr const char* kFaltanDatos = "Faltan datos para grabar registro";
inline constexpr const char* kFaltaClave = "Falta el código del registro";
inline constexpr const char* kEscribaClave = "Escriba el código antes de grabar";
inline constexpr const char* kSinDerechoGrabar = "No tiene autorización para grabar en este fichero";
inline constexpr const char* kSinDerechoBorrar = "No tiene autorización para borrar en este fichero";
inline constexpr const char* kDerechosIlegibles = "No se han podido leer los derechos del usuario sobre este fichero";
inline constexpr const char* kGrabacionFallida = "No se ha podido grabar el registro";
inline constexpr const char* kBorradoFallido = "No se ha podido borrar el registro";
inline constexpr const char* kProcesoTrasGrabarFallido =
    "El registro se ha grabado, pero no se ha podido completar el proceso posterior";
inline constexpr const char* kAuditoriaNoAnotada =
    "La operación se ha completado, pero no se ha podido anotar en el registro de operaciones";
inline constexpr const char* kConfirmarBorrado = "¿Está seguro que desea borrar el registro?";
inline constexpr const char* kRegistroCambiado =
    "El registro ha sido grabado desde otra ventana o puesto después de leerlo";
inline constexpr const char* kSobrescribirRegistro =
    "¿Desea sobrescribir el registro grabado con los datos de esta ventana?";
inline constexpr const char* kReleerRegistro = "¿Desea volver a leer el registro grabado?";
inline constexpr const char* kBorrarRegistroCambiado = "¿Desea borrarlo de todos modos?";
inline constexpr const char* kConfirmeCerrar = "Confirme si desea cerrar la ventana";
inline constexpr const char* kAdjuntoNoGrabado =
    "El registro se ha grabado, pero no su archivo adjunto";
inline constexpr const char* kAdjuntoLineaNoGrabado =
    "No se ha podido guardar el archivo adjunto de la línea";

// What the save and the delete of a master need of one of its detail bars:
// the lines shown replace those stored under the master's keys, and go with
// the master when it is deleted. Both run inside the master's transaction,
// on the master's data layer; an error thrown undoes the whole save.
class TDetalleBarra {
public:
    virtual ~TDetalleBarra() = default;
    bool NoGrabarDetalle = false;
    virtual void GrabarDetalle(TAccesoDatos& datos, const QVariantList& clavesMaestro) = 0;
    virtual void BorrarDetalle(TAccesoDatos& datos, const QVariantList& clavesMaestro) = 0;
    // After every read of the master (found or new): its lines are loaded.
    virtual void CargarDetalle(TAccesoDatos&, const QVariantList&) {}
    // The read that follows a committed save of the master `clavesMaestro`:
    // true when the lines in memory are those the save just wrote, so they
    // stand for the stored ones and need not be loaded again.
    virtual bool SigueGrabado(const QVariantList&) { return false; }
    // Adds the fingerprint of the stored lines of the master `clavesMaestro`
    // to the one the master takes when it reads and checks when it saves.
    virtual void AnadirHuella(QCryptographicHash&, TAccesoDatos&, const QVariantList&) {}
    // The same fingerprint of the lines as the last load of that master read
    // them (that read taken once for both); empty when the lines in memory
    // were not loaded for it.
    virtual QByteArray HuellaCargada(const QVariantList&) const { return {}; }
    // The save or delete was committed / undone: the work outside the
    // database (attachment files) is done or forgotten.
    virtual void DespuesDeConfirmar() {}
    virtual void DespuesDeDeshacer() {}
    // The master was cleared (a new record, or before another is read): the
    // lines are forgotten without being written.
    virtual void Vaciar() {}
};

// The bar's list report (its Listado1): the output chosen on the strip is
// listed through it instead of reaching the window's OnFuncion. The report
// engine's list (TInforme) stands behind it.
class TListadoBarra {
public:
    virtual ~TListadoBarra() = default;
    // The file the report lists.
    virtual int Fichero() const = 0;
    virtual void Inicializar() = 0;
    // Lists to output `funcion` (21 screen ... 25 spreadsheet), sorted by
    // the field `campoOrden` when it is not empty.
    virtual void Listar(int funcion, const QString& campoOrden) = 0;
};

class TLogicaBarra : public QObject, public TBarraControles {
    Q_OBJECT
public:
    // `numero` is the bar's Tag; its name becomes "Barra<numero>".
    explicit TLogicaBarra(int numero, QObject* parent = nullptr);
    ~TLogicaBarra() override;

    int Tag() const { return tag_; }
    // The data layer the bar reads through: the application's by default;
    // another workstation's in the tests of concurrent work.
    TAccesoDatos* Acceso = nullptr;
    TAccesoDatos& Datos() const;
    int Fichero = 0;
    TiposdeBarra TipoBarra = TiposdeBarra::TbMaestro;
    TGrabacionSimultanea GrabacionSimultanea = TGrabacionSimultanea::gsConfirmacion;
    bool Ultimo = false;
    bool NoFiltrar = false;

    // --- Controls ---------------------------------------------------------
    // A field of the window; the bar keeps those whose Barra is its Tag.
    void AnadirControl(TLogicaEntrada* control);
    const QList<TLogicaEntrada*>& Controles() const { return controles_; }
    // Key k (1..6): becomes key k, its NumerodeClave is k, its key exit
    // reaches SalidaCampoClave, and it becomes CampoFoco. Null only clears.
    void SetCampoClave(int k, TLogicaEntrada* control);
    TLogicaEntrada* CampoClave(int k) const { return k >= 1 && k <= 6 ? claves_[k - 1] : nullptr; }
    int NumeroClaves() const;
    TLogicaEntrada* CampoFoco = nullptr;
    // A memo, bank-account or path field of the window bound to the bar
    // (TMemoria, TIban, TRuta): a read shows its column of the record (or of
    // the line, on a detail bar), a save stores its text with the record in
    // the same statement on every database kind, a new record empties it.
    // On a detail bar leaving the field stores the line, as leaving an
    // entry field does. A field whose column the table lacks is left out.
    struct TCampoMemo {
        QString Field;
        std::function<QVariant()> Valor;
        std::function<void(const QVariant&)> PonerValor;
        bool Enlazado = false; // the bar's table has the column
        // What the field reports as the sender of its exit.
        QObject* Emisor = nullptr;
        // Makes the field a line's: its exit reaches `salida`.
        std::function<void(std::function<void(QObject* sender, bool como)> salida)> EnlazarSalida;
        // Typed in since it was entered; the last field of a line.
        std::function<bool()> Cambiado;
        std::function<bool()> UltimoDetalle;
        // A bank-account or path field's required marks, its text and its
        // focus (none on a memo).
        std::function<bool()> Obligatorio, ObligatorioCondicional;
        std::function<QString()> Texto;
        std::function<void()> Foco;
    };
    // A second field of the same column is not added.
    void AnadirMemo(TCampoMemo memo);
    const QList<TCampoMemo>& Memos() const { return memos_; }
    // An attachment field of the window bound to the bar (TImagen with a
    // Field): a read of the record shows the attachment stored under its
    // keys, a committed save stores a changed one, a committed delete
    // removes it, a cleared screen empties it.
    struct TCampoAdjunto {
        std::function<TLogicaImagen*()> Logica; // null once the field is gone
        std::function<void()> Mostrar;          // the field shows its state
    };
    void AnadirAdjunto(TCampoAdjunto adjunto) { adjuntos_ << std::move(adjunto); }

    // --- State ------------------------------------------------------------
    // The grid's colour and its sort column's, from the application's
    // colour scheme at every Inicializar: in the old design its two grid
    // colours, otherwise white with a light orange sort column.
    TColor ColorGrid = ColorRGB(255, 255, 255);
    TColor ColorGridOrden = ColorRGB(253, 225, 177);
    void PonerColoresGrid();
    bool Inicializado = false;
    bool Insertar = true;
    TModificacionRegistro HayModificacion;
    // The last key left unchanged, with every key filled, reads the record
    // of the keys when the screen does not show it.
    bool GuardaClaves = false;
    // A master bar never drops unsaved edits without a word: a key changed
    // over them, a grid row chosen or a step to the next record asks first
    // (as New and Esc do); declined, the record shown stays, edits and all.
    // True when there is nothing to lose or the user agreed.
    bool ConfirmarPasoRegistro() const;
    // The keys of the record the screen shows (read, or new under them);
    // empty while it shows none.
    const QVariantList& ClavesLeidas() const { return clavesLeidas_; }
    bool SalidaImagen = false;
    bool EstaLeyendoFlag = false;
    bool DesactivarEventosFlag = false;
    bool BarraListadosAbiertaFlag = false;
    bool CampoAtrasFlag = false;
    QObject* ComponenteFoco = nullptr;
    // The Save and Delete buttons enabled.
    bool GrabarActivo = false;
    bool BorrarActivo = false;
    // Set by a read that failed: the screen shows neither the stored record
    // nor a new one, so nothing may be saved until the keys are read again.
    bool LecturaErronea = false;
    // The window's own reason for refusing the record it read (its two
    // lines), told again when the user tries to save it.
    QStringList RechazoLectura;

    // --- Events -----------------------------------------------------------
    std::function<void(bool& noLeer)> OnAntesdeLeer;
    std::function<void()> OnDespuesdeLeer;
    std::function<void()> OnNuevo;
    // Frees the output-destination strip (the widget of the bar sets it).
    std::function<void()> OnCerrarBarraListados;
    // A button click or a function key with its code.
    std::function<void(int funcion)> OnFuncion;
    std::function<void(bool& siListar)> OnComprobarListado;
    // The bar's report (not owned; none: the strip's choice goes to
    // OnFuncion).
    TListadoBarra* Listado1 = nullptr;
    // The choice `funcion` of the output strip (a click on an option or
    // Enter): the strip closes; the bar's report lists it, sorted by the
    // grid's sort column when the report is over the bar's own file, or
    // else the code goes to OnFuncion.
    void SeleccionarListado(int funcion);
    // F1 with nothing to save: true when the window has told the reason
    // itself (the bar's own notice is then not given).
    std::function<bool()> OnNadaQueGrabar;

    // --- Buttons and keys -------------------------------------------------
    // Lines 0..3: the numbers of the Save, Delete, Print and New buttons
    // ("2*"); lines 20..35: "icon*hint" of buttons 1..16.
    QStringList Botones;
    std::array<TBotonBarra, 17> Iconos{}; // 1..16
    int BotonGrabar = 0;
    int BotonBorrar = 0;
    int BotonImprimir = 0;
    int BotonNuevo = 0;
    int FuncionGrabar = 1;
    int FuncionBorrar = 2;
    int FuncionNuevo = 3;
    bool DesactivarEscape = false;
    // Options of the output strip (the bar's NoPantalla ... NoEMail).
    bool NoPantalla = false, NoImpresora = false, NoPDF = false, NoExcel = false, NoEMail = false;
    // The strip while it is open.
    std::optional<TOpcionesListado> BarraListar;
    // On a detail bar: its master bar (BarraRelacionada1), which saves and
    // deletes for it from the keyboard.
    TLogicaBarra* BarraRelacionada1 = nullptr;
    // The window's notebook: moves one page back (-1) or on (+1); the bar
    // runs it for PgUp and PgDn before the code goes to OnFuncion.
    std::function<void(int paso)> CambiarPagina;
    // Brings the notebook to its first page (a save and a delete start
    // there, so that its page change runs first).
    std::function<void()> PrimeraPagina;
    // The bar of the record-lookup window: letters and digits become
    // function codes, Enter takes the current grid row, the page keys move
    // the grid (unless the grid has the focus: GridConFoco).
    bool BarraConsulta = false;
    std::function<bool()> GridConFoco;
    // The help button is shown (ColocarBotonAyuda).
    bool AyudaVisible = false;
    void ColocarBotonAyuda() { AyudaVisible = true; emit EstadoCambiado(); }
    // A click on the bar itself closes the output strip.
    void ClicEnBarra() { CerrarBarrasFlotantes(); }
    std::function<void()> GenerarAyuda;
    // The window's part: closing it (Esc), moving the focus to its next
    // control (Enter), showing the strip that BarraListar describes.
    std::function<void()> OnCerrarVentana;
    std::function<void()> OnSiguienteControl;
    std::function<void()> OnAbrirBarraListados;
    // The save and the delete of the record: GrabacionRegistro and
    // BorradoRegistro unless a window installs its own.
    std::function<bool()> Grabacion;
    std::function<bool(bool confirmar)> BorradoMaestro;

    // --- Grid -------------------------------------------------------------
    // The grid's columns: field names of the file, or lookup items
    // FIELD_nnn_v1[_v2...] (field FIELD of file nnn joined on its keys).
    QStringList ColumnasGrid;
    QStringList TitulosGrid;
    bool TieneGrid = false;
    // A lookup column into a reference table built in memory (files 900 to
    // 950) is neither selected nor joined: the first initialisation turns it
    // into its own column of the bar's table (its first value part) and
    // hands the grid the display codes "<column>,C(<file>-<field>)" that draw
    // its description from the reference table.
    std::function<void(const QString& codigos)> OnCodigosGrid;
    // Gives the grid the bar's style (fonts); run by the first
    // initialisation of a bar with a grid.
    std::function<void()> OnEstiloGrid;
    QString ConvertirColumnasMemoria();
    // After a save the record stays on screen and is read again as stored,
    // instead of the bar emptying its last key for the next record.
    bool ConservarTrasGrabar = false;
    int ColumnaOrdenacion = 1; // 1-based; 0 none
    bool Descendente = false;
    // An explicit order list of the grid (a multi-column sort, OrdenGrid.h);
    // empty: the sort column alone.
    QString OrdenGrid;
    // Reopens the grid with its key filter and extra filter kept.
    void ReabrirGrid();
    bool VisualizarTodos = false;
    TModeloGrid* ModeloGrid() const { return modelo_; }
    // The grid row of the record read (-1 when none).
    int FilaGrid = -1;
    // The request the grid runs for a key filter on the first `claves` keys
    // (-1: the first form, an empty first key).
    TPeticionConsulta PeticionGrid(int claves) const;
    // Rebuilds the grid with the key filter of the current leading keys and
    // no extra filter.
    void ActualizarGrid();
    // The extra filter of the grid, as conditions with bound values; an
    // empty list removes it.
    void AnadirFiltroTabla(const QList<TCondicion>& filtro);
    // Narrows the grid to the first n keys (1, 2 or 3).
    void AcotarFichero(int n);
    // A click on a row: its keys go into the key controls and are read.
    void EntradaenGrid(int fila);
    // Sorting and searching the grid (a title click reaches it unless
    // NoDejarOrdenarGrid is set).
    TOrdenGrid& Orden();
    bool NoDejarOrdenarGrid = false;

    // Reads the user's rights on the bar's file and builds the buttons.
    void ConstruirBarradeBotones();
    void ActivarIcono(int numero);
    void DesactivarIcono(int numero);
    void CambiarTextoFuncion(int numero, const QString& texto);
    // A click on button n (100 = help).
    void PulsarBoton(int numero);
    // The window's key handler: returns true when the key is consumed.
    bool SetOnTeclado(int teclaVirtual, bool mayusculas);
    // Whether the signed-in user may save / delete records of the file
    // (file 45013 of the common set).
    bool PuedeGrabar = true;
    // Why the rights could not be read (empty when they were): the save and
    // the deletion are refused with this reason, their buttons stay shown.
    QString ErrorDerechos;
    bool PuedeBorrar = true;

    // --- Operations -------------------------------------------------------
    // `limpiarControles` false: the caller clears them once it knows what
    // they show.
    void Inicializar(bool esLectura = false, bool noActivarGrid = false, bool limpiarControles = true);
    void SalidaCampoClave(int numero, QObject* sender);
    void LecturaMaestro() { LeerMaestro(false); }
    void SituarFoco();
    void NuevoMaestro(bool colocarFoco = true);
    // Step through the file by key 1 and read the record reached (the
    // previous from an empty key 1 is the last record). At either end
    // nothing changes.
    void RegistroAnterior();
    void RegistroSiguiente();
    int SiguienteCodigo();
    // A window whose codes stand for more than its own file raises the code
    // the bar proposes (it gets the bar's and returns the one to offer).
    std::function<int(int propuesto)> OnSiguienteCodigo;
    bool ComprobarCodigoNuevo();
    // The total of a column of the bar's table (numeroDetalle 0), each
    // addition rounded in the set's currency.
    double Calculo(int numeroDetalle, const TLogicaEntrada& columna);
    // The current values of the key controls 1..n.
    QVariantList ValoresClave() const;

    // --- Saving and deleting -----------------------------------------------
    // The save of the record on screen: required fields, its key, the
    // user's rights, the clash check of a new code and OnAntesdeGrabar;
    // then the record, its detail lines, OnOtrosProcesos, OnGrabar and the
    // audit row in one transaction (an error leaves the stored record as it
    // was and the screen as typed); then, with the transaction ended,
    // OnDespuesdeConfirmar; then the next record is prepared.
    bool GrabacionRegistro();
    // The delete of the stored record: the question, the rights,
    // OnAntesdeBorrar; the record, its detail lines, OnBorrar and the audit
    // row in one transaction; then the leading keys are read again. A
    // record another save changed after the window read it is not deleted
    // without asking (delete it all the same, or read it again).
    bool BorradoRegistro(bool confirmar);
    // A detail bar: removes its current line (BorrarLinea) and marks its
    // master modified; nothing stored changes until the master is saved.
    void BorradoDetalle();
    // Writes the audit row of file 45015 (tipo 1 save, 2 delete) with the
    // record's key values; inside the caller's transaction when one is open
    // on the common set.
    void GrabarOperacion(int tipo, int fichero, const QStringList& claves);
    // For windows that write their own rows: runs the writes and the audit
    // row (tipo 1 save, 2 delete) in the transactions of the bar's own save,
    // so that the record and its audit row are stored together or not at
    // all whichever database holds the common set. Throws when nothing was
    // stored; returns the reason when the record was stored but its audit
    // row could not be noted (empty when both were).
    QString GrabarConAuditoria(int tipo, int fichero, const QStringList& claves,
                               const std::function<void()>& escrituras);
    // Reads the signed-in user's rights on the bar's file into PuedeGrabar
    // and PuedeBorrar (failing closed); windows with a save of their own
    // call it inside that save.
    void LeerDerechos();
    // The signed-in user's rights on any file of the set (as LeerDerechos
    // reads them for the bar's own): for a window whose delete takes rows
    // of other files with it.
    struct TDerechos {
        bool Grabar = true;
        bool Borrar = true;
        QString Error; // why they could not be read (then neither is allowed)
    };
    TDerechos DerechosFichero(int fichero);
    // The window's clock (tests set a fixed one).
    std::function<QDateTime()> Reloj;
    // Detail bars 1..6 of a master bar as the save and the delete see them.
    std::array<TDetalleBarra*, 6> Detalles{};
    bool NoBorrarMaestro = false;
    // The show hook of the window leaves this bar alone.
    bool NoInicializar = false;
    // On a detail bar: removes the current line of its lines.
    std::function<void()> BorrarLinea;

    // --- Detail bars ----------------------------------------------------------
    // On a master: detail bar n (1..6) edits `lineas`. The detail bar becomes
    // of kind Detalle<n> with this bar as its master; when it is initialised
    // the first time, its fields store the line each time they are left.
    void RelacionarDetalle(int n, TLogicaBarra* detalle, TDetalleLineas* lineas);
    std::array<TLogicaBarra*, 6> BarrasRelacionadas{};
    // On a detail bar: its number (1..6; 0 on other bars) and the lines it
    // edits, those its master holds for it (null when it has none).
    int NumeroDetalle() const;
    TDetalleLineas* LineasDetalle() const;
    // The rows of the detail grid (on a detail bar).
    TModeloLineas* ModeloLineas() const { return modeloLineas_; }
    // Reads the line whose keys are in the key controls into the fields, or
    // prepares a new line under those keys.
    void LecturaDetalle();
    // A line field was left (como: by the user) or set by code: the whole
    // line goes into the lines; leaving the line's last field (UltimoDetalle)
    // starts the next one.
    void SalidaCampoDetalle(QObject* sender, bool como);
    // Clears the line fields but the master's keys, proposes the next line
    // number when Ultimo is set, and places the focus when asked.
    void NuevoDetalle(bool colocarFoco);
    // The next free line number of the lines (1 when there are none).
    int SiguienteLineaDetalle();
    // The detail grid shows the lines again (after a window changed them).
    void RefrescarLineas();
    // On a master: the lines of detail n changed by code. `clave` holds the
    // line's key values (the master's keys, then the line number) joined by
    // U+00FF, `campos` field names joined by ",", `valores` their values
    // joined by U+00FF; each value is converted by its field's type (reals
    // with a decimal comma). Adding an existing line, or changing or
    // removing a missing one, does nothing.
    bool InsertarRegistroDetalle(int numeroDetalle, const QString& clave);
    bool AsignarCamposDetalle(int numeroDetalle, const QString& clave, const QString& campos,
                              const QString& valores);
    bool BorrarRegistroDetalle(int numeroDetalle, const QString& clave);
    // Empties the lines of detail n (1..6; any other number does nothing).
    void BorrarTemporal(int numeroDetalle);
    // The window cancels whatever the bar has pending (on close).
    void Cerrar();

    std::function<void(bool& noGrabar)> OnAntesdeGrabar;
    std::function<void()> OnOtrosProcesos;
    std::function<void()> OnGrabar;
    // Runs once the record is stored and its transaction ended, before the
    // stored record is shown again: the steps that may wait for the user
    // (an agency file run with its error list and questions) and what they
    // write afterwards. Other workstations' saves never wait on them.
    std::function<void()> OnDespuesdeConfirmar;
    std::function<void()> OnDespuesdeGrabar;
    std::function<void(bool& noBorrar)> OnAntesdeBorrar;
    std::function<void()> OnBorrar;
    std::function<void()> OnDespuesdeBorrar;

    // --- TBarraControles --------------------------------------------------
    bool EstaLeyendo() const override { return EstaLeyendoFlag; }
    void PonerEstaLeyendo(bool l) override { EstaLeyendoFlag = l; }
    bool DesactivarEventos() const override { return DesactivarEventosFlag; }
    void MarcarModificacion() override { HayModificacion = true; }
    bool BarraListadosAbierta() const override { return BarraListadosAbiertaFlag; }
    void CerrarBarraListados() override;
    void RegistrarFoco(QObject* control) override { ComponenteFoco = control; }
    bool CampoAtras() const override { return CampoAtrasFlag; }
    void PonerCampoAtras(bool a) override { CampoAtrasFlag = a; }

signals:
    // The buttons' or the record's state changed (the widget shows it).
    void EstadoCambiado();
    // The lines of a detail bar changed (its grid shows them again).
    void LineasCambiadas();
    // The screen was cleared for a new record (not for a read): the grid's
    // multiple selection starts again.
    void PantallaNueva();

private:
    // A button switched on from its line of Botones, as last worked out:
    // the return windows switch theirs on at every read.
    struct TBotonActivo {
        QString Linea;
        TiposdeBarra Tipo = TiposdeBarra::TbMaestro;
        TBotonBarra Boton;
        bool Hecho = false;
    };
    std::array<TBotonActivo, 17> botonesActivos_{};
    void LimpiarControles();
    static void LimpiarControl(TLogicaEntrada* c);
    // Fills the bound fields with the values `valor` gives by field name.
    void LlenarControles(const std::function<QVariant(const QString& campo)>& valor);
    // The read of the record of the keys. `limpiezaAplazada`: the fields
    // were not cleared before it (a read of the whole key), and are cleared
    // once it knows what it shows: a record found fills its bound fields and
    // clears the others, so that a field keeps its value when the record
    // read has the same; any other outcome clears them all but the keys.
    void LeerMaestro(bool limpiezaAplazada);
    void LimpiarAplazado(bool aplazada, const QVariantList& claves);
    bool EsClave(const TLogicaEntrada* c) const;
    // The focus of the first required field left empty (entry fields, then
    // the path and bank-account fields), or of the last of the conditional
    // group when none of the group is filled; empty when nothing is missing.
    std::function<void()> ObligatorioVacio() const;
    void EnlazarCamposDetalle();
    // A key left changed by the user: false when the change was declined
    // (the key shows the record's again).
    bool AceptarCambioClave(int numero, TLogicaEntrada* c);
    void ClaveSinCambio(int numero, QObject* sender);
    bool EsControlClave(const QObject* control) const;
    QVariantList clavesLeidas_;
    // The fingerprint of the stored record (and its lines) under the keys
    // read, taken before the read; empty when nothing was read. The save
    // writes over the record only while it is still this one.
    QByteArray huellaLeida_;
    // The columns it covers, as they stood at the read.
    QStringList camposHuella_;
    QStringList CamposHuella() const;
    // The fingerprint of the stored record and its lines: the master's
    // columns `campos`, then its detail bars' lines (those a read just
    // loaded as they came, with `cargadas`).
    QByteArray HuellaGuardada(const QVariantList& claves, const QStringList& campos);
    QByteArray HuellaMaestro(const QVariantList& claves, const QStringList& campos);
    QByteArray HuellaDetalles(const QVariantList& claves, bool cargadas);
    // The keys of the master just saved, while the save reads it again.
    QVariantList recienGrabadas_;
    // After a read or a new code: the lines of the master under `claves`,
    // and each detail bar ready for a new line.
    void CargarDetalles(const QVariantList& claves);
    void PonerClave(int k, const QVariant& v);
    void ProponerCodigo(int k);
    TMonedaEntrada MonedaAplicacion() const;
    // A click closes the output strip and the floating option bar.
    void CerrarBarrasFlotantes();
    // The lookup bar's keys: the code, and whether the key was consumed.
    int TeclaConsulta(int vk, bool& consumida);
    QString SugerenciaDe(int numero, const QString& texto) const;
    // The company of the keys that the signed-in user may not use (0 when
    // the keys hold none or the user may use it).
    int EmpresaSinAcceso(const QVariantList& claves) const;
    void CrearBarraListados();
    void NuevoConConfirmacion();
    // F1 on a screen that holds no record to save says why.
    void AvisarNadaQueGrabar();
    // Why the record read cannot be saved: the window's reason when it gave
    // one, else the failed read with `segunda` under it.
    void AvisarLecturaErronea(const QString& segunda);

    void AbrirGrid(const QList<TCondicion>& filtroClaves);
    // The required-field check: false (with its notice and the focus on
    // the field) when a required field or the conditional group is empty.
    bool CamposObligatorios();
    // The stored columns of the record that are not keys, and their values.
    void ValoresGrabar(QStringList& campos, QVariantList& valores) const;
    // Puts back keys 1..n-1 after a save or a delete.
    void RestaurarClaves(const QVariantList& claves, bool despuesDeBorrar);
    // "Read it again" after another program's change: the record and the
    // grid as they are stored now.
    void ReleerTrasCambioAjeno();
    void PasarRegistro(bool siguiente);

    int tag_;
    TModeloGrid* modelo_;
    TModeloLineas* modeloLineas_ = nullptr;
    QList<TCampoMemo> memos_;
    QList<TCampoAdjunto> adjuntos_;
    // The attachments of the record of `claves` read again / stored /
    // removed (stored: false with the notice given when a file could not be
    // written).
    void LeerAdjuntos(const QVariantList& claves);
    // On a detail bar: the attachments of the line in the key fields, from
    // the lines' working copies.
    void LeerAdjuntosLinea();
    void GrabarAdjuntos(const QVariantList& claves);
    void BorrarAdjuntos(const QVariantList& claves);
    std::unique_ptr<TOrdenGrid> orden_;
    QList<TCondicion> filtroClaves_;
    QList<TCondicion> filtroExtra_;
    QList<TLogicaEntrada*> controles_;
    std::array<TLogicaEntrada*, 6> claves_{};
};
