/*
 * Runs the return 390 window shared by the 2004 to 2013 designs by wrapping the save, read and
 * delete handlers that the return frame puts on its button bar. A read checks the year, then loads
 * the stored box rows or offers to calculate a new return through the virtual hooks. Box edits
 * pass through casillas_: the screen is collected, totals are run when due and the screen is
 * written back. A save copies the key and date into the Temporal members, because the output and
 * the draft run after the bar has cleared the window. NoCerrarVentana is raised around dialogs and
 * output so that losing the activation does not close the window.
 */
#include "returns/vat390/VentanaModelo390Antiguo.h"

#include "app/ParametrosActual.h"
#include "bar/BarraQt.h"
#include "companies/EmpresaActual.h"
#include "controls/EntradaQt.h"
#include "data/Acceso.h"
#include "data/ErrorDatos.h"
#include "output/ventanas/FormularioDocumentos.h"
#include "platform/Dialogos.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>

namespace {

// The stored fields of the master besides its keys and the date of the
// return: the date of the last read (the output stamps are written by the
// output alone).
const TTablaCasillas& CamposMaestro390Antiguo() {
    static const TTablaCasillas t{{0, "GRA390", TValorCasilla::Fecha, QString(), -1, false, 10}};
    return t;
}

TDefinicionModelo Definicion390Antigua(const TDiseno390Antiguo& d) {
    TDefinicionModelo m;
    m.NumeroModelo = kNumeroModelo390;
    m.Fichero = kFicheroModelo390Antiguo;
    m.Opcion = d.Opcion;
    // Returns a reference, looked up at each call, so the frame can write the year as well as read
    // it.
    m.AnoPaso = []() -> int& { return ParametrosActual().AnoPaso390; };
    m.ProyectoMaqueta = d.Proyecto;
    m.InformeMaqueta = d.Informe;
    // The address stays good for as long as any window lives, because the table is a
    // function-local static.
    m.Casillas = &CamposMaestro390Antiguo();
    m.Controles = {{"GRA390", "CampoFechaGrabacion"}};
    m.PrimerFoco = "GRA390";
    m.ConTipoDeclaracion = false;
    m.EmpresaAlFinal = true;
    m.Anual = true;
    m.SinPago = true;
    m.SinPaneles = true;
    m.SinCuentaBancaria = true;
    m.CampoFecha = QStringLiteral("FEC390");
    m.EmpresaSinNIF = false;
    m.Botones = BotonesModelo390Antiguo(d);
    return m;
}

// Runs f with the bar's reading flag raised, then puts back the value found rather than false, so
// a call made in the middle of a read does not end that read's state.
void Callado(TLogicaBarra& b, const std::function<void()>& f) {
    const bool leyendo = b.EstaLeyendoFlag;
    b.EstaLeyendoFlag = true;
    f();
    b.EstaLeyendoFlag = leyendo;
}

// Every label of the company header and the long date, as they are
// emptied.
QStringList EtiquetasCabecera(const QList<TEtiquetaPagina390>& paginas) {
    // The header is asked for twice, once for a legal person (type 2) and once for a default
    // company, and the names are merged. Clearing with the keys of one kind alone could leave text
    // of a previous company of the other kind.
    TEmpresaActual juridica;
    juridica.TipoEmpresa = 2;
    QStringList l = CabeceraModelo390Antiguo(juridica, paginas).keys();
    l << CabeceraModelo390Antiguo(TEmpresaActual{}, paginas).keys() << QStringLiteral("FechaLarga");
    l.removeDuplicates();
    return l;
}

} // namespace

// The base is built from the diseno parameter because diseno_ does not exist until the base is
// complete. The bar handlers the frame has installed by then are captured and called from the new
// ones, except where a handler is replaced outright.
TVentana390Antigua::TVentana390Antigua(const TDiseno390Antiguo& diseno, QWidget* parent, TReloj reloj)
    : TVentanaModelo(Definicion390Antigua(diseno), parent, std::move(reloj)), diseno_(diseno) {
    setObjectName(QStringLiteral("F%1").arg(diseno.Opcion));
    setWindowTitle(diseno.Titulo);
    // The window is cleared after a save but for the year.
    Barra1->Logica().ConservarTrasGrabar = false;

    // The frame's issue date control under a second name, not a new control: both pointers lead to
    // the same widget.
    CampoFecha390 = FechaEmision;
    CampoFecha390->setObjectName("CampoFecha390");
    CampoFecha390->SetTitulo(QString::fromUtf8("Fecha del modelo"));
    CampoFecha390->SetTituloPos(TTituloPos::Arriba);
    CampoFecha390->SetEdicionWidth(120);
    CampoFecha390->move(NombreEmpresa->x() + 310, Ejercicio->y());
    CampoFecha390->adjustSize();
    CampoFecha390->setEnabled(diseno.FechaVisible);
    CampoFecha390->setVisible(diseno.FechaVisible);
    // The bar refuses a save without the date where the user can type it.
    CampoFecha390->Logica().Obligatorio = diseno.FechaVisible;
    CampoFecha390->Logica().OnSalidaconCambio = [this](QObject*) {
        if (!mostrando_)
            Rotular("FechaLarga", FechaLarga390(CampoFecha390->Logica().Vf()));
    };
    // The frame's GRA390 control is moved onto the window itself and hidden; it still carries the
    // value that a read puts in datos_.
    CampoFechaGrabacion = CampoModelo("GRA390");
    CampoFechaGrabacion->setParent(this);
    CampoFechaGrabacion->hide();

    // Has to come before the focus is chosen below, since Texto(4) finds its control only once the
    // pages exist.
    CrearPaginas();

    TLogicaBarra& b = Barra1->Logica();
    // Focus goes to the date if the design shows it, else to text box 4, else to the year when the
    // design has no such box.
    b.CampoFoco = diseno.FechaVisible ? &CampoFecha390->Logica()
                                      : (Texto(4) ? &Texto(4)->Logica() : &Ejercicio->Logica());
    // The frame's handler is copied into the capture before the assignment replaces it.
    // DespuesdeLeer then decides when it runs, and skips it for a refused year.
    b.OnDespuesdeLeer = [this, leer = b.OnDespuesdeLeer] { DespuesdeLeer(leer); };
    b.OnAntesdeGrabar = [this, antes = b.OnAntesdeGrabar](bool& noGrabar) {
        // A return saved without its calculation is dated by its save: a
        // stored return is never taken for one not calculated (a date of
        // 0), which would show it empty and let the next save drop its rows.
        // Where the user types the date the bar asks for it instead.
        if (!diseno_.FechaVisible && CampoFecha390->Logica().Vf() == 0)
            CampoFecha390->SetValor(FechaEntera390(Hoy()));
        if (antes)
            antes(noGrabar);
        // A refused save leaves casillas_ and the Temporal members as they were, so they go on
        // describing the last accepted one.
        if (noGrabar)
            return;
        // The boxes and the key are taken while the controls still hold them. The row write below
        // and the later output use these copies, not the controls.
        RecogerCasillas();
        EjercicioTemporal = Ejercicio->Logica().Ve();
        EmpresaTemporal = Empresa->Logica().Ve();
        FechaTemporal = CampoFecha390->Logica().Vf();
    };
    // The box rows go with the master, in the save's transaction.
    b.OnOtrosProcesos = [this, otros = b.OnOtrosProcesos] {
        GrabarCasillas390(kFicheroCasillas390Antiguo, ClaveCasillas390Antigua(EjercicioTemporal, EmpresaTemporal),
                          casillas_);
        if (otros)
            otros();
    };
    b.NoBorrarMaestro = diseno.MantenerMaestro;
    // Takes the place of any earlier handler without calling it. The company code is remembered
    // here, before the deletion starts, while OnBorrar reads the year from its own control.
    b.OnAntesdeBorrar = [this](bool&) { empresaBorrada_ = Empresa->Logica().Ve(); };
    // In the deletion's transaction.
    b.OnBorrar = [this] {
        // A design that keeps its master has the return annulled instead of removed. For the
        // others only the box rows are deleted here, and the master is left to the bar.
        const int ano = Ejercicio->Logica().Ve();
        if (diseno_.MantenerMaestro)
            AnularModelo390Antiguo(ano, empresaBorrada_);
        else
            BorrarCasillas390(kFicheroCasillas390Antiguo, ClaveCasillas390Antigua(ano, empresaBorrada_));
    };
    b.OnDespuesdeBorrar = [this, despues = b.OnDespuesdeBorrar] {
        if (despues)
            despues();
        casillas_ = TCasillas390{};
        MostrarCasillas();
        LimpiarEtiquetas();
        PrimeraPagina();
    };
    b.OnNuevo = [this, nuevo = b.OnNuevo] {
        if (nuevo)
            nuevo();
        casillas_ = TCasillas390{};
        MostrarCasillas();
        LimpiarEtiquetas();
        PrimeraPagina();
    };
    MostrarPagina(1);
}

QDate TVentana390Antigua::Hoy() const { return reloj_(); }

// Both callbacks end in CasillaSalida and differ in the last argument: true after a change of
// content, false for a plain exit from one of the design's AlSalir boxes. Tableros and Paginas are
// filled after Crear has built them.
void TVentana390Antigua::CrearPaginas() {
    TPaginasVentana390::TOpciones o;
    o.Marca = diseno_.Marca;
    o.Calculada = diseno_.Calculada;
    o.Cambio = [this](TTipoCasilla390 t, int n) { CasillaSalida(t, n, true); };
    o.AlSalir = diseno_.AlSalir;
    o.Salida = [this](TTipoCasilla390 t, int n) { CasillaSalida(t, n, false); };
    paginas_.Crear(Contenedor, diseno_.Proyecto, diseno_.Informe, diseno_.Paginas, o);
    Tableros = paginas_.Tableros;
    Paginas = paginas_.Paginas;
}

void TVentana390Antigua::resizeEvent(QResizeEvent* e) {
    TVentanaModelo::resizeEvent(e);
    // pagina_ counts from 1, so the index below needs at least one page to exist.
    if (Tableros.isEmpty())
        return;
    const QRect r = Contenedor->geometry();
    // The container reaches to 8 pixels above the window's bottom, but is no lower than 100 and no
    // taller than the page plus 4. With the container's top at 150 and a page 400 high, a window
    // of 500 gives 342, one of 700 gives 404 and one of 200 gives 100. std::clamp needs its upper
    // bound not below 100, so a page must be at least 96 high.
    Contenedor->setGeometry(r.x(), r.y(), r.width(),
                            std::clamp(height() - r.y() - 8, 100, Tableros[pagina_ - 1]->height() + 4));
}

void TVentana390Antigua::showEvent(QShowEvent* e) {
    TVentanaModelo::showEvent(e);
    if (comprobada_)
        return;
    // The steps below run at the first show only; a second pass would hook the deactivation again.
    comprobada_ = true;
    // Inside the main window the activation is the sub-window's.
    if (diseno_.CerrarAlDesactivar)
        AlDesactivarSubventana390(this, [this] { Desactivada(); });
    // Without the pages of its form the window cannot be used.
    for (const TPaginaModelo* p : Paginas)
        if (!p->Cargada()) {
            // Deferred so that the show event ends before the notice opens and the window closes.
            // The return after it keeps the notice to one, however many pages failed to load.
            QTimer::singleShot(0, this, [this] {
                platform::dialogos().aviso("Faltan ficheros auxiliares para acceder al modelo",
                                           "Debe estar conectado a Internet para descargarlos");
                close();
            });
            return;
        }
}

void TVentana390Antigua::changeEvent(QEvent* e) {
    TVentanaModelo::changeEvent(e);
    // Covers the window standing on its own; inside the main window the hook set in showEvent
    // calls Desactivada instead.
    if (e->type() == QEvent::ActivationChange && isWindow() && !isActiveWindow())
        Desactivada();
}

bool TVentana390Antigua::Activa() const { return Ventana390Activa(this); }

void TVentana390Antigua::Desactivada() {
    // A dialog of the window's own work takes the activation for a while:
    // the window closes only when, once that is over, it is still left.
    if (!diseno_.CerrarAlDesactivar || NoCerrarVentana || QApplication::activeModalWidget() || !isVisible())
        return;
    // The conditions are tested again after the pending events, since by then a dialog may have
    // opened or the window may be active again.
    QTimer::singleShot(0, this, [this] {
        if (!NoCerrarVentana && !QApplication::activeModalWidget() && isVisible() && !Activa())
            close();
    });
}

TEntrada* TVentana390Antigua::Casilla390(TTipoCasilla390 tipo, int numero) const {
    return paginas_.Casilla(tipo, numero);
}

QString TVentana390Antigua::Etiqueta(const QString& nombre) const {
    // Labels carry the prefix "Eti", so "Nif" looks for "EtiNif". A page where the label is empty
    // does not stop the search.
    for (const TPaginaModelo* p : Paginas)
        if (const QString t = p->Rotulo("Eti" + nombre); !t.isEmpty())
            return t;
    return {};
}

void TVentana390Antigua::Rotular(const QString& nombre, const QString& texto) {
    for (TPaginaModelo* p : Paginas)
        p->Rotular("Eti" + nombre, texto);
}

// Empties the company header labels and the long date only; other labels of the pages keep their
// text.
void TVentana390Antigua::LimpiarEtiquetas() {
    for (const QString& nombre : EtiquetasCabecera(EtiquetasPaginas()))
        Rotular(nombre, QString());
}

QList<TEtiquetaPagina390> TVentana390Antigua::EtiquetasPaginas() const {
    if (!diseno_.Etiquetas.isEmpty())
        return diseno_.Etiquetas;
    QList<TEtiquetaPagina390> l;
    // Starts at 1 to skip the first page. A panel named "TableroPagina3" gives the suffix
    // "Pagina3", hence the labels "NIFPagina3" and "NombrePagina3". These names are built only
    // when the design lists none of its own.
    for (qsizetype i = 1; i < diseno_.Paginas.size(); ++i) {
        const QString sufijo = "Pagina" + diseno_.Paginas[i].Panel.mid(QStringLiteral("TableroPagina").size());
        l << TEtiquetaPagina390{"NIF" + sufijo, "Nombre" + sufijo};
    }
    return l;
}

// Keeps the page number that comes back from the call, not the one asked for.
void TVentana390Antigua::MostrarPagina(int pagina) { pagina_ = paginas_.MostrarPagina(Contenedor, pagina); }

void TVentana390Antigua::PrimeraPagina() {
    MostrarPagina(1);
    // The year takes the focus while it is empty or when the date is not shown. Focus waits for
    // the event loop and is dropped if the control has been hidden or destroyed by then.
    TEntrada* foco = Ejercicio->Logica().Ve() == 0 || !CampoFecha390->isVisible() ? Ejercicio : CampoFecha390;
    if (isVisible())
        QTimer::singleShot(0, foco, [foco] {
            if (foco->isVisible())
                foco->Foco();
        });
}

void TVentana390Antigua::Funcion(int funcion) {
    switch (funcion) {
    case kFuncionPaginaAnterior:
    case kTeclaRePag:
        if (pagina_ > 1) {
            MostrarPagina(pagina_ - 1);
            // pagina_ already holds the new page here: going back from 3 leaves it at 2, and index
            // 1 gives the focus box of page 2. A page whose Foco names no control just gets no
            // focus.
            if (TEntrada* e = paginas_.Controles().value(diseno_.Paginas[pagina_ - 1].Foco))
                e->Foco();
        }
        break;
    case kFuncionPaginaSiguiente:
    case kTeclaAvPag:
        if (pagina_ < Tableros.size()) {
            MostrarPagina(pagina_ + 1);
            if (TEntrada* e = paginas_.Controles().value(diseno_.Paginas[pagina_ - 1].Foco))
                e->Foco();
        }
        break;
    case 1:
        PrimeraPagina();
        break;
    case kFuncionImprimir:
        if (diseno_.ConImpresion)
            GrabarConProceso(ProcesoListado);
        PrimeraPagina();
        break;
    case kFuncionPDF:
        if (diseno_.ConPDF)
            GrabarConProceso(ProcesoPDF);
        break;
    case kFuncionFichero390:
        GrabarConProceso(ProcesoInternet);
        break;
    case kFuncionBorrador390:
        Borrador();
        break;
    default:
        break;
    }
}

// proceso refers to one of the three flags, so all are cleared first and that one is raised
// afterwards. The flag must stay up throughout GrabarConSalida, because DespuesdeGrabarModelo
// reads it there; the frame itself is asked for no output.
void TVentana390Antigua::GrabarConProceso(bool& proceso) {
    if (Ejercicio->Logica().Ve() == 0 || (diseno_.SalidaConEmpresa && Empresa->Logica().Ve() == 0))
        return;
    ProcesoListado = ProcesoPDF = ProcesoInternet = false;
    proceso = true;
    GrabarConSalida(TSalidaModelo::Ninguna);
    ProcesoListado = ProcesoPDF = ProcesoInternet = false;
}

void TVentana390Antigua::DespuesdeLeer(const std::function<void()>& leerMarco) {
    TLogicaBarra& b = Barra1->Logica();
    platform::ServicioDialogos& dlg = platform::dialogos();
    const int ano = Ejercicio->Logica().Ve();
    // A non-empty text means the year is refused. The read is marked as failed and the year is
    // emptied with the reading flag up, before the frame's handler or any box is touched.
    if (const QString no = ComprobarLectura390Antigua(diseno_, ano, ParametrosActual().AnoAnuales); !no.isEmpty()) {
        dlg.aviso(no, QString());
        b.LecturaErronea = true;
        Callado(b, [&] { Ejercicio->SetValor(0); });
        Ejercicio->Foco();
        return;
    }
    // The date of the return as stored: 0 is a return not calculated (a
    // deleted one keeps its master so).
    int fechaGuardada = 0;
    // An insertion has no stored date, so it keeps 0 and takes the same road as a return not
    // calculated.
    if (!b.Insertar) {
        QVariant v;
        AccesoDatos().LeerCampo(kFicheroModelo390Antiguo, "FEC390", v);
        fechaGuardada = v.toInt();
    }
    // Reset before the frame's handler, so that only a NuevoModelo call made from here on marks
    // the return as new.
    nuevo_ = false;
    if (leerMarco)
        leerMarco();
    if (b.LecturaErronea) {
        casillas_ = TCasillas390{};
        MostrarCasillas();
        return;
    }
    const int empresa = Empresa->Logica().Ve();
    try {
        CargarEmpresaActual(empresa);
    } catch (const TErrorDatos& e) {
        dlg.aviso(kLecturaFallida, e.mensaje());
    }
    // Comes after the company is loaded, as the header and the representatives' boxes depend on
    // the current company record.
    InicializarCasillas();
    const TClaveCasillas390 clave = ClaveCasillas390Antigua(ano, empresa);
    bool calculado = false;
    // The box rows are read only for a stored return with a date. A master with date 0, such as an
    // annulled return, is offered for calculation instead.
    if (!nuevo_ && fechaGuardada != 0) {
        try {
            casillas_ = CasillasDelDiseno390(LeerCasillas390(kFicheroCasillas390Antiguo, clave), diseno_.Paginas);
        } catch (const TErrorDatos& e) {
            dlg.aviso(kLecturaFallida, e.mensaje());
        }
        datos_.FechaEmision = fechaGuardada;
        Rotular("FechaLarga", FechaLarga390(fechaGuardada));
    } else {
        datos_.FechaEmision = 0;
        // The question and the progress message can take the activation; without this flag
        // Desactivada could close the window in the middle of the read.
        NoCerrarVentana = true;
        if (dlg.confirmar(QString::fromUtf8("El modelo 390 no está calculado"),
                          QString::fromUtf8("¿Desea realizar el cálculo?"), true)) {
            dlg.abrirMensajeProceso("Calculando modelo 390", false);
            try {
                // The activity goes in before the periodic returns, whose import ends with the
                // totals. The date and calculado are set only after both succeed, so a failure
                // leaves date 0, fresh boxes and nothing marked to save.
                CargarActividad(casillas_);
                ImportarDeclaracionesTrimestrales(casillas_);
                datos_.FechaEmision = FechaEntera390(Hoy());
                calculado = true;
            } catch (const TErrorDatos& e) {
                dlg.cerrarMensajeProceso();
                dlg.aviso(kLecturaFallida, e.mensaje());
                InicializarCasillas();
            }
            dlg.cerrarMensajeProceso();
        }
        NoCerrarVentana = false;
    }
    // Each successful read puts today's date here, for a stored return as for a new one, and a
    // later save stores it.
    datos_.Valores["GRA390"] = FechaEntera390(Hoy());
    MostrarPantalla();
    MostrarCasillas();
    MostrarPagina(1);
    // A return just calculated is not stored yet.
    b.HayModificacion = calculado;
}

TDatosModelo TVentana390Antigua::NuevoModelo(const TClaveModelo& clave) {
    nuevo_ = true;
    TDatosModelo d;
    d.Clave = clave;
    return d;
}

void TVentana390Antigua::InicializarCasillas() {
    casillas_ = TCasillas390{};
    LimpiarEtiquetas();
    const TEmpresaActual& e = DatosEmpresaActual();
    const QHash<QString, QString> cabecera = CabeceraModelo390Antiguo(e, EtiquetasPaginas());
    for (auto it = cabecera.cbegin(); it != cabecera.cend(); ++it)
        Rotular(it.key(), it.value());
    const bool juridica = e.TipoEmpresa == 2;
    // Visibility is set both ways, not only hidden, because one window may show a legal person
    // after an individual. The control's name is parsed into box type and number to find the
    // representatives' boxes.
    for (auto it = paginas_.Controles().cbegin(); it != paginas_.Controles().cend(); ++it) {
        TTipoCasilla390 tipo;
        int n = 0;
        LeerNombreCasilla390(it.key(), tipo, n);
        if (CasillaRepresentante390(tipo, n))
            it.value()->setVisible(juridica);
    }
}

void TVentana390Antigua::CargarActividad(TCasillas390& c) { CargarActividad390Antigua(c, DatosEmpresaActual()); }

void TVentana390Antigua::ProcesarModelo390() {
    platform::dialogos().aviso(QString::fromUtf8("La generación del modelo 390 de ese ejercicio no está disponible"),
                               QString());
}

void TVentana390Antigua::ImprimirBorrador() {
    platform::dialogos().aviso(QString::fromUtf8("El borrador del modelo 390 de ese ejercicio no está disponible"),
                               QString());
}

void TVentana390Antigua::RecogerCasillas() { paginas_.Recoger(casillas_); }

void TVentana390Antigua::MostrarCasillas() {
    mostrando_ = true;
    paginas_.Mostrar(casillas_, Barra1->Logica());
    mostrando_ = false;
}

// A plain exit always runs the totals; a change runs them only if the design's TrasCambio accepts
// that box, and a design without TrasCambio never runs them on a change. The boxes are redrawn
// either way, but only a change marks the return as modified. The mostrando_ test stops the redraw
// from coming back in here.
void TVentana390Antigua::CasillaSalida(TTipoCasilla390 tipo, int n, bool cambiada) {
    if (mostrando_)
        return;
    RecogerCasillas();
    if (!cambiada || (diseno_.TrasCambio && diseno_.TrasCambio(tipo, n)))
        CalcularTotales(casillas_);
    MostrarCasillas();
    if (cambiada)
        Barra1->Logica().HayModificacion = true;
}

void TVentana390Antigua::EmpresaCargada() {
    if (empresa_.Codigo == 0)
        return;
    try {
        CargarEmpresaActual(empresa_.Codigo);
    } catch (const TErrorDatos& e) {
        platform::dialogos().aviso(kLecturaFallida, e.mensaje());
    }
}

int TVentana390Antigua::AnoLimiteModelo() const { return diseno_.LimiteAnuales ? ParametrosActual().AnoAnuales : 0; }

int TVentana390Antigua::AnoLimiteClave() const {
    return ParametrosActual().AnoAnuales;
}

QString TVentana390Antigua::AvisoEjercicioNoServido() const {
    return QStringLiteral("El programa no permite generar el modelo 390 del ejercicio indicado");
}

int TVentana390Antigua::EjercicioInicial(const QDate& hoy) const {
    // A return is filed for the year before, so a clock in 2012 proposes 2011, unless the design
    // opens with the year empty.
    return diseno_.AnoInicialVacio ? 0 : hoy.year() - 1;
}

int TVentana390Antigua::OpcionDeEjercicio(int ejercicio) const {
    // An empty year (the window opens so) stays.
    return ejercicio == 0 ? 0 : OpcionRuta390(diseno_.Opcion, ejercicio);
}

void TVentana390Antigua::EstadoBotonesModelo() {}

void TVentana390Antigua::DespuesdeGrabarModelo() {
    // The bar has cleared the window but the year; the output asked for
    // runs on the return just stored, whose save stands whatever it does.
    if (ProcesoListado || ProcesoPDF || ProcesoInternet) {
        // The year tested is the saved copy, as the control no longer stands for the return just
        // stored.
        if (!SalidaPermitida390Antigua(diseno_, EjercicioTemporal)) {
            platform::dialogos().aviso(kAvisoSalida390, QString());
        } else {
            NoCerrarVentana = true;
            // Data errors are caught here so that a failed output does not reach the save, and the
            // clearing below still takes place.
            try {
                ProcesarModelo390();
            } catch (const TErrorDatos& e) {
                platform::dialogos().aviso(kLecturaFallida, e.mensaje());
            }
            NoCerrarVentana = false;
        }
    }
    casillas_ = TCasillas390{};
    MostrarCasillas();
    LimpiarEtiquetas();
    // The company went with the save: its name leaves the header too.
    if (Empresa->Logica().Ve() == 0) {
        empresa_ = TEmpresaModelo{};
        NombreEmpresa->clear();
    }
    MostrarPagina(1);
}

// The key passed in is ignored; the draft is for the return in the Temporal members. Closing the
// dialog with no output chosen returns false and leaves Formato and the mail members as they were.
// True means only that ImprimirBorrador was run.
bool TVentana390Antigua::ImprimirModelo(const TClaveModelo&) {
    TFormularioDocumentos f;
    f.NoCopias = true;
    f.Mail = DatosEmpresaActual().EMail;
    f.Asunto = QStringLiteral("Modelo 390. Ejercicio %1").arg(EjercicioTemporal);
    f.AlMostrar = AlMostrarDocumentos;
    // Raised for the dialog and again for the draft itself, since either can take the activation
    // from the window.
    NoCerrarVentana = true;
    f.Execute(this);
    NoCerrarVentana = false;
    if (f.TipoSalida == 0)
        return false;
    Formato = f.TipoSalida;
    Mail = f.Mail.trimmed();
    Asunto = f.Asunto;
    Mensaje = f.Mensaje;
    NoCerrarVentana = true;
    ImprimirBorrador();
    NoCerrarVentana = false;
    return true;
}
