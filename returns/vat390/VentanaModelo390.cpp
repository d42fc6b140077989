/*
 * Runs the entry window of return 390 on the frame TVentanaModelo: keys, pages of boxes,
 * calculation, agency file and draft. casillas_ holds the boxes in memory and paginas_ their
 * controls; leaving a changed box gathers the screen, computes and shows the result. The bar's
 * events are extended so that the box rows are read, saved and deleted with the master row. The
 * agency file is made from casillas_, the draft from the stored rows. Two flags guard the flow:
 * nuevo_ keeps a read from replacing a fresh calculation, and mostrando_ keeps a refresh from
 * starting another one.
 */
#include "returns/vat390/VentanaModelo390.h"

#include "app/Aplicacion.h"
#include "app/ParametrosActual.h"
#include "bar/BarraQt.h"
#include "common/Textos.h"
#include "companies/EmpresaActual.h"
#include "controls/EntradaQt.h"
#include "data/ErrorDatos.h"
#include "platform/Dialogos.h"
#include "reports/Informe.h"
#include "reports/ListadoErrores.h"
#include "returns/comun/PanelesModelo.h"
#include "returns/vat390/Importacion390.h"
#include "returns/vat390/ImportacionModelo390.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

using namespace ModelosPDF_XML;

namespace {

const QString kProyecto390 = QStringLiteral("MODELO390_15");
const QString kInforme390 = QStringLiteral("Modelo390");

// The stored fields of the master that are not keys nor the issue date.
const TTablaCasillas& CamposMaestro390() {
    // Static because Definicion390 hands out its address, which must outlive the call.
    // ImprimirModelo reads the master with the same table.
    static const TTablaCasillas t{{0, "DECANT", TValorCasilla::Texto, QString(), -1, false, 13}};
    return t;
}

// The position in the list counts, so gaps are filled: four entries, blanks up to 20, the three
// named buttons at indexes 20 to 22, then 13 "*" entries to reach 36. The first padding keeps the
// named buttons in place if the group before them changes.
QStringList Botones390() {
    QStringList b{"1*", "2*", "0*", "3*"};
    while (b.size() < 20)
        b << QString();
    b << QStringList{"Diskette*Grabar modelo", "Borrado*Borrar modelo", "Nuevo*Inicializar pantalla"};
    while (b.size() < 36)
        b << "*";
    return b;
}

TDefinicionModelo Definicion390() {
    TDefinicionModelo d;
    d.NumeroModelo = kNumeroModelo390;
    d.Fichero = kFicheroModelo390;
    d.Opcion = kOpcion390;
    d.PrimerAno = kPrimerAnoModelo390;
    d.OpcionGemela = kOpcion390_2004;
    // Gives a reference and not a copy, so the frame works on the year held in the parameters
    // themselves.
    d.AnoPaso = []() -> int& { return ParametrosActual().AnoPaso390; };
    d.ProyectoMaqueta = kProyecto390;
    d.InformeMaqueta = kInforme390;
    d.Casillas = &CamposMaestro390();
    d.Controles = {{"DECANT", "Anterior"}};
    d.PrimerFoco = "DECANT";
    d.TituloPanelPapel = QString::fromUtf8("Impresión");
    d.EmpresaAlFinal = true;
    d.Anual = true;
    d.SinPago = true;
    d.EmpresaSinNIF = false;
    d.Botones = Botones390();
    d.PasoParametros = 8;
    return d;
}

// The amounts whose exit recomputes the whole return.
bool EnPasoCompleto(int n) {
    // Amounts in neither this list nor EnPagina6, such as 226, start no calculation. 653 and 654
    // are also outside it, because CasillaSalida deals with them first.
    auto en = [n](int a, int b) { return n >= a && n <= b; };
    return en(1, 98) || en(109, 109) || en(111, 111) || en(113, 113) || en(139, 225) || en(500, 524) ||
           en(545, 552) || en(555, 652) || en(658, 705) || en(733, 758) || en(858, 859) || n == 999;
}
bool EnPagina6(int n) { return (n >= 99 && n <= 108) || n == 110 || n == 112 || n == 227 || n == 228; }

} // namespace

// The frame has built the bar and the key controls by the time this body runs; here they are
// rearranged, the pages built and the bar's handlers set. A handler that extends the frame's one
// captures a copy of it before taking its place, and calls that copy, so the frame's own work
// still runs.
TFModelo390::TFModelo390(QWidget* parent, TReloj reloj) : TVentanaModelo(Definicion390(), parent, std::move(reloj)) {
    setObjectName("F139");
    setWindowTitle("Modelo 390");
    TipoDeclaracion->SetItems({"Ordinaria", "Sustitutiva"});
    // A second name for the frame's date control, not a new control: the settings below change
    // FechaEmision itself.
    Emision = FechaEmision;
    Emision->setObjectName("Emision");
    Emision->SetTitulo(QString::fromUtf8("Fecha Emisión"));
    Emision->SetTituloPos(TTituloPos::Arriba);
    Emision->setEnabled(true);
    Emision->show();
    Anterior = CampoModelo("DECANT");
    Anterior->setParent(this);
    Anterior->SetTitulo(QString::fromUtf8("Número declaración anterior"));
    Anterior->SetTituloPos(TTituloPos::Arriba);
    // Wide enough for its whole caption over it.
    Anterior->SetEdicionWidth(160);
    Emision->SetEdicionWidth(90);
    const int y = Ejercicio->y();
    Emision->move(NombreEmpresa->x() + 310, y);
    // Sized before Anterior is placed, whose position derives from this width: with Emision at x
    // 600 and 100 wide, Anterior stands at 708.
    Emision->adjustSize();
    Anterior->move(Emision->x() + Emision->width() + 8, y);
    Anterior->adjustSize();
    Anterior->hide();
    PanelBarra1->hide();
    Barra1->Logica().CampoFoco = &Emision->Logica();

    CrearPaginas();

    TLogicaBarra& b = Barra1->Logica();
    b.OnDespuesdeLeer = [this, leer = b.OnDespuesdeLeer] {
        const int ano = Ejercicio->Logica().Ve();
        // A limit of 0 means no limit. With a limit of 2015, 2015 is read and 2016 refused. The
        // refusal returns before the frame's handler runs and leaves casillas_ as it was.
        if (ParametrosActual().AnoAnuales != 0 && ano > ParametrosActual().AnoAnuales) {
            platform::dialogos().aviso("El programa no permite emitir el modelo 390 del ejercicio indicado", QString());
            Barra1->Logica().LecturaErronea = true;
            // The year is emptied with the reading flag raised. The earlier value is put back, not
            // plain false, because this handler may itself run while a read is under way.
            const bool leyendo = Barra1->Logica().EstaLeyendoFlag;
            Barra1->Logica().EstaLeyendoFlag = true;
            Ejercicio->SetValor(0);
            Barra1->Logica().EstaLeyendoFlag = leyendo;
            Ejercicio->Foco();
            return;
        }
        // Both are reset before the frame's handler, which can lead to NuevoModelo. That method
        // raises nuevo_ and fills casillas_, so a later reset would lose its calculation, and the
        // test below skips the stored rows for the same reason.
        nuevo_ = false;
        casillas_ = TCasillas390{};
        if (leer)
            leer();
        if (!nuevo_ && Datos().Clave.Completa() && !Barra1->Logica().LecturaErronea) {
            // A failed read is told to the user and leaves the boxes as cleared above, since the
            // assignment does not take place.
            try {
                casillas_ = CasillasDelDiseno390(LeerCasillas390(kFicheroCasillas390, ClaveCasillas(Datos().Clave)),
                                                 PaginasModelo390());
            } catch (const TErrorDatos& e) {
                platform::dialogos().aviso(kLecturaFallida, e.mensaje());
            }
        }
        MostrarCasillas();
        MostrarPagina(1);
    };
    b.OnOtrosProcesos = [this, otros = b.OnOtrosProcesos] {
        // The box rows go with the master, in the save's transaction.
        platform::dialogos().abrirMensajeProceso("Grabando modelo 390", false);
        // Takes the screen as it stands, so a change in a box that has not been left yet is saved
        // too.
        RecogerCasillas();
        try {
            GrabarCasillas390(kFicheroCasillas390, ClaveCasillas(Datos().Clave), casillas_);
        } catch (...) {
            // The notice has to be closed on failure as well. The error is then passed on, so the
            // save around this handler learns of it, and the frame's handler is not run.
            platform::dialogos().cerrarMensajeProceso();
            throw;
        }
        platform::dialogos().cerrarMensajeProceso();
        if (otros)
            otros();
    };
    // Set without calling an earlier handler, unlike its neighbours. It deletes the box rows; the
    // master row is not touched here.
    b.OnBorrar = [this] { BorrarCasillas390(kFicheroCasillas390, ClaveCasillas(Datos().Clave)); };
    b.OnDespuesdeBorrar = [this, despues = b.OnDespuesdeBorrar] {
        if (despues)
            despues();
        casillas_ = TCasillas390{};
        MostrarCasillas();
        MostrarPagina(1);
    };
    b.OnNuevo = [this, nuevo = b.OnNuevo] {
        if (nuevo)
            nuevo();
        casillas_ = TCasillas390{};
        MostrarCasillas();
        MostrarPagina(1);
    };

    // Raises noSeguir when one of the three keys is 0, and otherwise leaves it as it came.
    auto chequearBorrador = [this](QWidget*, bool& noSeguir) {
        const TClaveModelo k = Datos().Clave;
        if (Ejercicio->Logica().Ve() == 0 || TipoDeclaracion->Logica().Ve() == 0 || Empresa->Logica().Ve() == 0) {
            platform::dialogos().aviso("Faltan datos para generar el borrador del modelo", QString());
            noSeguir = true;
        }
        (void)k;
    };
    // Panel choices arrive as function numbers, and taking 20 away gives the format that
    // ImprimirModelo expects: 23 gives 3, the PDF. A number below kBorradorPantalla falls back to
    // 1, the screen.
    PanelBorrador = CrearPanelModelo(Barra1, "PanelBorrador", "Borrador",
                                     {"Pantalla", "Impresora", "PDF", "E-mail"}, {},
                                     [this](int f) { BorradorFormato(f >= kBorradorPantalla ? f - 20 : 1); },
                                     chequearBorrador);
    // Both page panels go through Funcion, as the page keys do, so the ends of the page range are
    // checked in one place.
    PanelBarra2 = CrearPanelModelo(Barra1, "PanelBarra2", QString::fromUtf8("Más páginas"), {}, {},
                                   [this](int) { Funcion(kFuncionPaginaArriba); }, {});
    PanelBarra3 = CrearPanelModelo(Barra1, "PanelBarra3", QString::fromUtf8("Página siguiente"), {}, {},
                                   [this](int) { Funcion(kFuncionPaginaAbajo); }, {});
    PanelesPropios({PanelBorrador, PanelBarra2, PanelBarra3});
    MostrarPagina(1);
}

// Calls paginas_ directly, because this class's MostrarPagina would also queue a move of the focus
// into the page.
void TFModelo390::PantallaVaciada() {
    casillas_ = TCasillas390{};
    MostrarCasillas();
    // The first page, the focus left on the key the user is in.
    pagina_ = paginas_.MostrarPagina(Contenedor, 1);
}

TEntrada* TFModelo390::Casilla390(TTipoCasilla390 tipo, int numero) const { return paginas_.Casilla(tipo, numero); }

// Names and values pair by position, so a change to one list needs the same change in the other.
// Reading, saving, deleting and printing build their key here and so address the same rows.
TClaveCasillas390 TFModelo390::ClaveCasillas(const TClaveModelo& k) const {
    return {{"ANO", "TIPDEC", "EMP"}, {k.Ejercicio, k.TipoDeclaracion, k.Empresa}};
}

void TFModelo390::CrearPaginas() {
    TPaginasVentana390::TOpciones o;
    o.Marca = CasillaMarca390;
    // The kind is tested along with the number, because numbers are counted per kind: a text that
    // shares its number with a computed amount can still be typed.
    o.Calculada = [](TTipoCasilla390 t, int n) { return t == TTipoCasilla390::Importe && CasillaCalculada390(n); };
    o.Cambio = [this](TTipoCasilla390 t, int n) { CasillaSalida(t, n); };
    paginas_.Crear(Contenedor, kProyecto390, kInforme390, PaginasModelo390(), o);
    Tableros = paginas_.Tableros;
    Paginas = paginas_.Paginas;
}

void TFModelo390::MostrarPagina(int pagina) {
    // The page comes back clamped, which the index below relies on: asking for 0 shows page 1 and
    // reads entry 0.
    pagina_ = paginas_.MostrarPagina(Contenedor, pagina);
    const QString foco = PaginasModelo390()[pagina_ - 1].Foco;
    // The focus waits for the event loop, after the current event has finished. The control is the
    // timer's context, so the call is dropped if it is destroyed first, and its visibility is
    // tested again because the page may have changed meanwhile. No focus is queued while the
    // window is hidden, as during construction.
    if (TEntrada* e = paginas_.Controles().value(foco); e && isVisible())
        QTimer::singleShot(0, e, [e] {
            if (e->isVisible())
                e->Foco();
        });
}

// At either end a page request does nothing and is still not passed to the frame; other functions
// are.
void TFModelo390::Funcion(int funcion) {
    if (funcion == kFuncionPaginaArriba || funcion == kTeclaRePag) {
        if (pagina_ > 1)
            MostrarPagina(pagina_ - 1);
    } else if (funcion == kFuncionPaginaAbajo || funcion == kTeclaAvPag) {
        if (pagina_ < Tableros.size())
            MostrarPagina(pagina_ + 1);
    } else {
        TVentanaModelo::Funcion(funcion);
    }
}

void TFModelo390::RecogerCasillas() { paginas_.Recoger(casillas_); }

void TFModelo390::MostrarCasillas() {
    // While the flag is up CasillaSalida returns at once; otherwise filling a box could start a
    // calculation that shows the boxes again.
    mostrando_ = true;
    paginas_.Mostrar(casillas_, Barra1->Logica());
    mostrando_ = false;
}

// The whole screen is gathered first, since the calculations work on casillas_ and not on the
// controls. The choice runs from the narrowest case to the widest: amount 653 passes its number
// on, amount 110 recomputes page 6, amount 5 or a box of another kind recomputes the totals, and
// amount 226 computes nothing. The return is marked as modified in all of these cases.
void TFModelo390::CasillaSalida(TTipoCasilla390 tipo, int n) {
    if (mostrando_)
        return;
    RecogerCasillas();
    if (tipo == TTipoCasilla390::Importe && (n == 653 || n == 654))
        Calculo653_390(casillas_, n);
    else if (tipo == TTipoCasilla390::Importe && EnPagina6(n))
        CalculosPagina6_390(casillas_);
    else if (tipo != TTipoCasilla390::Importe || EnPasoCompleto(n))
        CalcularTotales390(casillas_);
    MostrarCasillas();
    Barra1->Logica().HayModificacion = true;
}

// Code 0 keeps the current company as it was. A failed load is reported and not passed on, so the
// current company may differ from empresa_; RotularModelo compares the codes for that reason.
void TFModelo390::EmpresaCargada() {
    if (empresa_.Codigo == 0)
        return;
    try {
        CargarEmpresaActual(empresa_.Codigo);
    } catch (const TErrorDatos& e) {
        platform::dialogos().aviso(kLecturaFallida, e.mensaje());
    }
}

int TFModelo390::AnoLimiteModelo() const { return ParametrosActual().AnoAnuales; }

QString TFModelo390::AvisoEjercicioNoServido() const {
    return QStringLiteral("El programa no permite emitir el modelo 390 del ejercicio indicado");
}

// The result is 0 for that host; elsewhere, and when there is no application object, OpcionRuta390
// decides.
int TFModelo390::OpcionDeEjercicio(int ejercicio) const {
    // The host of the accounting and estimation products keeps every year.
    if (const TAplicacion* a = ObtenerAplicacion(); a && a->FAplicacion == "DIDIZO")
        return 0;
    return OpcionRuta390(kOpcion390, ejercicio);
}

// An exercise of 0, as left when the year is emptied, takes the form of 2014 and blanks the year's
// caption.
void TFModelo390::EjercicioCambiado(int ejercicio) {
    // Page 6 is the results page of the year's form: the one of 2014 has
    // no boxes 658, 705, 858 and 859, and places the others higher. Each
    // box stands where that page has it; one the page lacks is hidden.
    const bool desde2015 = ejercicio > 2014;
    const QList<TPagina390>& paginas = PaginasModelo390();
    for (qsizetype i = 0; i < paginas.size() && i < Paginas.size(); ++i) {
        if (paginas[i].Panel != QLatin1String("TableroPagina6"))
            continue;
        TPaginaModelo* p = Paginas[i];
        p->CambiarPagina(desde2015 ? paginas[i].Maqueta : QStringLiteral("Pagina7"));
        for (TEntrada* e : p->findChildren<TEntrada*>(Qt::FindDirectChildrenOnly)) {
            // A box is found in the layout by the control's object name with "Eti" in front, and
            // an empty rectangle means that the page lacks it. Visibility is set both ways, so a
            // box hidden for 2014 returns when the year changes to 2015.
            const QRect r = p->Caja("Eti" + e->objectName());
            e->setVisible(!r.isEmpty());
            if (!r.isEmpty()) {
                e->SetEdicionWidth(r.width());
                e->setGeometry(r);
            }
        }
    }
    // The insolvency mark of the last period, with its number and caption,
    // is a mark of the 2014 form only.
    if (TEntrada* e = Texto(35))
        e->setVisible(!desde2015);
    if (!Paginas.isEmpty())
        Paginas[0]->MostrarGrupo(QStringLiteral("T35"), !desde2015);
    for (TPaginaModelo* p : Paginas)
        p->Rotular("EtiEjercicio", ejercicio ? QString::number(ejercicio) : QString());
}

// Raises nuevo_ so that OnDespuesdeLeer keeps the boxes prepared here instead of reading stored
// ones. The master data goes back to the caller, while the boxes stay in casillas_.
TDatosModelo TFModelo390::NuevoModelo(const TClaveModelo& clave) {
    nuevo_ = true;
    TDatosModelo d;
    d.Clave = clave;
    casillas_ = TCasillas390{};
    const TEmpresaActual& e = DatosEmpresaActual();
    // With noSacarMensaje_ set there is neither question nor calculation. In that case, as when
    // the user declines, the result carries just the key, with the boxes empty and no issue date
    // filled in.
    if (noSacarMensaje_ ||
        !platform::dialogos().confirmar(MensajeCalculo390(e, clave.Ejercicio), QString::fromUtf8("¿Desea realizar el cálculo?"),
                                        true))
        return d;
    platform::dialogos().abrirMensajeProceso("Calculando modelo 390", false);
    try {
        CargarActividad390(casillas_, e, clave.Ejercicio);
        // The boxes from the company's stored returns 303 of the year (or,
        // in the sibling products, from their books); the import ends with
        // the totals.
        CalcularModelo390(casillas_, clave.Ejercicio, clave.Empresa, e);
    } catch (...) {
        // A calculation that breaks off may have filled some boxes, so they are emptied before the
        // error is passed on.
        casillas_ = TCasillas390{};
        platform::dialogos().cerrarMensajeProceso();
        throw;
    }
    d.FechaEmision = FechaEntera(reloj_());
    platform::dialogos().cerrarMensajeProceso();
    return d;
}

void TFModelo390::RotularModelo() {
    const TEmpresaActual& e = DatosEmpresaActual();
    // The company's identification belongs to a return the keys name.
    const bool cargada =
        empresa_.Codigo != 0 && e.Empresa == empresa_.Codigo && Datos().Clave.Completa();
    // Captions are written in both cases, so those of an earlier company are blanked when none is
    // loaded or the keys are incomplete.
    for (TPaginaModelo* p : Paginas) {
        p->Rotular("EtiNIF", cargada ? e.NIF : QString());
        p->Rotular("EtiNombre", cargada ? e.Nombre : QString());
    }
    const bool sustitutiva = Datos().Clave.TipoDeclaracion == kSustitutiva390;
    // Used below without a null test, so the pages must have been created before this runs.
    TPaginaModelo* p1 = Paginas.value(0);
    p1->Rotular("EtiSustitutiva", sustitutiva ? "X" : QString());
    p1->Rotular("EtiAnterior", sustitutiva ? Datos().Texto("DECANT") : QString());
    Anterior->setVisible(sustitutiva);
    if (TEntrada* t = Texto(2))
        t->setEnabled(sustitutiva);
    // The natural person's block, or the representatives of an entity.
    const bool sociedad = cargada && e.EsSociedad;
    // Texts 25 to 33 and dates 1 to 3 form the representatives' block. With no company loaded,
    // sociedad and fisica are both false: this block is hidden and the natural person's captions
    // are blank.
    for (int n = 25; n <= 33; ++n)
        if (TEntrada* t = Texto(n))
            t->setVisible(sociedad);
    for (int n = 1; n <= 3; ++n)
        if (TEntrada* f = Casilla390(TTipoCasilla390::Fecha, n))
            f->setVisible(sociedad);
    // Their frames and captions with them.
    p1->MostrarGrupo(QStringLiteral("Representantes"), sociedad);
    const bool fisica = cargada && !e.EsSociedad;
    // Types 3 to 5 put the representative's NIF and name in the block, but the address and
    // telephone remain the company's. A postal code of 8001 shows as "08001", and 0 as blank
    // instead of "00000".
    const bool representante = e.TipoEmpresa >= 3 && e.TipoEmpresa <= 5;
    const std::pair<const char*, QString> fisicas[] = {
        {"EtiNIFFisicas", representante ? e.NIFRepresentante : e.NIF},
        {"EtiNombreFisicas", representante ? e.NombreRepresentante : e.Nombre},
        {"EtiTipoViaFisicas", e.TipoVia},
        {"EtiDireccionFisicas", e.NombreVia},
        {"EtiNumeroFisicas", e.NumeroVia},
        {"EtiEscaleraFisicas", e.EscaleraVia},
        {"EtiPisoFisicas", e.PisoVia},
        {"EtiPuertaFisicas", e.PuertaVia},
        {"EtiTelefonoFisicas", e.Telefono},
        {"EtiPoblacionFisicas", e.Poblacion},
        {"EtiProvinciaFisicas", e.Provincia},
        {"EtiPostalFisicas", e.CodigoPostal ? EnteroConCeros(e.CodigoPostal, 5) : QString()}};
    for (const auto& [nombre, valor] : fisicas)
        p1->Rotular(nombre, fisica ? valor : QString());
}

bool ListarErroresModelo390(const QList<TErrorModelo390>& errores, const QString& titulo, int tipo,
                            const QString& rutaPdf) {
    QList<QVariantList> filas;
    // Each row holds the page and then the text, in the order in which PAG and TEX stand in the
    // field list.
    for (const TErrorModelo390& e : errores)
        filas << QVariantList{e.PAG, e.TEX};
    return ListarFilasErrores("Errores138", "I_LIN*,I_PAG,S200_TEX", filas, titulo,
                              {"{1}1{4}PAG{5}Pagina{7}1{9}2", "{1}1{4}TEX{5}Error{7}100{9}1"}, 7, tipo, rutaPdf);
}

// Returns a reference to the one stored function, so assigning to it replaces how ComprobarFichero
// lists errors from then on. The initial one lists them on the screen.
TMostrarErrores390& MostrarErroresValidacion390() {
    static TMostrarErrores390 mostrar = [](const QList<TErrorModelo390>& errores, const QString& titulo) {
        ListarErroresModelo390(errores, titulo, kSalidaPantalla);
    };
    return mostrar;
}

// True lets the file be written. The two questions are independent: declining to see the list
// still leads to the question whether to generate.
bool TFModelo390::ComprobarFichero(const RegistroModelo390& r) {
    const QList<TErrorModelo390> errores = ValidarModelo390(r);
    if (errores.isEmpty())
        return true;
    platform::ServicioDialogos& dlg = platform::dialogos();
    if (dlg.confirmar("Se han detectado errores en la generación del fichero",
                      "Confirme si desea visualizar una relación de los mismos", true))
        MostrarErroresValidacion390()(errores, "Errores producidos en el Modelo 390");
    return dlg.confirmar("Confirme si desea generar el fichero a pesar de los errores", QString(), false);
}

TFicheroModelo TFModelo390::FicheroModelo(const TDatosModelo& d) {
    TFicheroModelo f;
    f.NumeroModelo = kNumeroModelo390;
    f.Ejercicio = d.Clave.Ejercicio;
    f.Nombre = NombreFicheroModelo390(d.Clave.Empresa, d.Clave.Ejercicio, d.Clave.TipoDeclaracion);
    f.TituloErrores = "Errores producidos en el Modelo 390";
    f.TablaErrores = QStringLiteral("Errores138");
    f.AvisoSinRuta = {QString::fromUtf8("Debe configurar la ruta en donde se grabará el fichero"),
                      "Confirme si desea indicarla"};
    f.AvisoRutaNoExiste = {"La ruta para grabar el fichero no existe", "Confirme si desea indicarla"};
    // "Impresión": the agency's page makes the predeclaration from the file.
    f.AvisoPapel = {QString::fromUtf8("Se va a acceder a la página Web de la Agencia Tributaria"),
                    QString::fromUtf8("para generar la predeclaración")};
    try {
        CargarEmpresaActual(d.Clave.Empresa);
    } catch (const TErrorDatos&) {
    }
    // Shared by the two functions below, so the record that is checked is the very one written,
    // and it lives as long as either of them. It is built here, before either is called.
    auto registro = std::make_shared<RegistroModelo390>(
        RegistroModelo390Ventana(DatosEmpresaActual(), d.Clave.Ejercicio, d.Clave.TipoDeclaracion, d.Texto("DECANT"),
                                 d.FechaEmision, ParametrosActual().RutaFicherosAEAT, casillas_));
    // A file declined for its errors leaves no file of an earlier run to be
    // presented in its place (the stamp says none was made).
    f.Comprobar = [this, registro, nombre = f.Nombre] {
        if (ComprobarFichero(*registro))
            return true;
        RetirarFicheroAEAT(ParametrosActual().RutaFicherosAEAT, nombre);
        return false;
    };
    f.Escribir = [registro](const QString& carpeta) {
        registro->RutaFichero = carpeta;
        GenerarModelo390Ventana(*registro);
        QStringList errores = ErroresModelo390(*registro);
        // An empty list tells the caller that the file was made, so a run that made none and gave
        // no reason gets an error of its own.
        if (!registro->Listado && errores.isEmpty())
            errores << "No se ha podido escribir el fichero";
        return errores;
    };
    return f;
}

// Borrador takes no argument, so the format travels in formato_, which must be set before the
// call; ImprimirModelo reads it.
bool TFModelo390::BorradorFormato(int formato) {
    formato_ = formato;
    return Borrador();
}

// Works from the stored master and box rows, not from casillas_ or the controls. A master that
// cannot be found returns false with nothing printed, and data errors are left to the caller.
bool TFModelo390::ImprimirModelo(const TClaveModelo& clave) {
    CargarEmpresaActual(clave.Empresa);
    TDatosModelo d;
    if (!LeerModelo(kFicheroModelo390, CamposMaestro390(), clave, d))
        return false;
    const TCasillas390 c =
        CasillasDelDiseno390(LeerCasillas390(kFicheroCasillas390, ClaveCasillas(clave)), PaginasModelo390());
    const TEmpresaActual& e = DatosEmpresaActual();
    RegistroBorrador390 r =
        RegistroBorradorModelo390(e, clave.Ejercicio, clave.TipoDeclaracion, d.Texto("DECANT"), d.FechaEmision, c);
    // Format 1 and any value other than 2, 3 or 4 go to the screen.
    switch (formato_) {
    case 2:
        r.ModoImpresion = miImpresora;
        r.Copias = 1;
        break;
    case 3:
        r.ModoImpresion = miPDF;
        break;
    case 4:
        r.ModoImpresion = miMail;
        // Mail goes to the address of the company just loaded, and the subject serves as the
        // message too.
        r.eMail = e.EMail;
        r.Asunto = AsuntoBorradorModelo390(clave.Ejercicio, clave.TipoDeclaracion);
        r.Mensaje = r.Asunto;
        break;
    default:
        r.ModoImpresion = miPantalla;
        break;
    }
    return ImprimirBorradorModelo390_15(r);
}

QWidget* CrearFModelo390(QWidget* propietario) { return new TFModelo390(propietario); }
