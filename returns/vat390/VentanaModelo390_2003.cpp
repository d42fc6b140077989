/*
 * Builds the window for editing one yearly return and drives it through the callbacks of the
 * master bar. Reading a key pair labels the company and fills the boxes from stored rows or from a
 * calculation. Leaving a box may recompute others: the screen is read into a TCasillas390, changed
 * there and shown again. Print and file requests are turned into a save, whose callbacks store the
 * boxes, keep a copy and hand that copy to the writer. The counter ocupado_ and the flag
 * mostrando_ are shared by these paths: one holds back the automatic close, the other silences box
 * events while values are being shown.
 */
#include "returns/vat390/VentanaModelo390_2003.h"

#include "controls/AjusteVentanas.h"

#include "app/Aplicacion.h"
#include "bar/BarraQt.h"
#include "bar/FormasDatosQt.h"
#include "common/BusquedasReferencia.h"
#include "common/Textos.h"
#include "controls/EntradaConsultaQt.h"
#include "controls/EntradaQt.h"
#include "data/Acceso.h"
#include "data/ErrorDatos.h"
#include "platform/Dialogos.h"
#include "returns/comun/PanelesModelo.h"
#include "returns/comun/VentanaModelo.h"
#include "returns/vat390/ControlesCasillas390.h"
#include "returns/vat390/Importacion390_2003.h"
#include "returns/vat390/PaginasVentana390.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {

const QString kProyecto390_2003 = QStringLiteral("MODELO390_03");
const QString kInforme390_2003 = QStringLiteral("Modelo390_2003");
constexpr int kAltoBarra = 39;

// Counts the window's own code running while it lives.
class TOcupado {
public:
    // A count and not a flag, because the guarded calls nest: a print enters through Barra1Funcion
    // (1) and reaches ProcesarModelo390 (2) before either returns.
    explicit TOcupado(int& n) : n_(n) { ++n_; }
    // Runs on early returns and exceptions too, so the count comes back to its former value
    // however the scope ends.
    ~TOcupado() { --n_; }
    // A copy would lower the counter twice for a single increment.
    TOcupado(const TOcupado&) = delete;
    TOcupado& operator=(const TOcupado&) = delete;

private:
    int& n_;
};

} // namespace

// An empty clock falls back to the system one, so reloj_ can be called later without a test. The
// order below matters: the key fields exist before they are given to the bar, and the pages are
// built before a box is looked up for the focus.
TF04::TF04(QWidget* parent, TReloj reloj) : QWidget(parent), reloj_(reloj ? std::move(reloj) : RelojSistema()) {
    setObjectName("F04");
    setWindowTitle("Modelo 390");
    Barra1 = new TBarra(1, this);
    Ano = CampoBarraModelo(this, 1, "ANO", "Ano", "Ejercicio", int(TEntradaTipo::Entero), 4, 8, kAltoBarra + 4, 60);
    // A changed year is checked against the range kPrimerAnoDisenos to kUltimoAno390_2003, the
    // years this window's form covers.
    Ano->Logica().OnSalidaconCambio = [this](QObject*) {
        ChequearEjercicioClave(*Ano, &Barra1->Logica(), kPrimerAnoDisenos, kUltimoAno390_2003);
    };
    Empresa = new TEntradaConsulta(AccesoDatos(), this);
    Empresa->setObjectName("Empresa");
    Empresa->Entrada->setObjectName("EmpresaCodigo");
    {
        // The entry is at once the bar's second key (EMP) and the input of a lookup in the company
        // table, which searches by COD and brings back COMPLE.
        TEntrada* e = Empresa->Entrada;
        e->Logica().Barra = 1;
        e->Logica().Field = QStringLiteral("EMP");
        e->SetTitulo("Empresa");
        e->SetTituloPos(TTituloPos::Arriba);
        e->SetTipo(TEntradaTipo::Entero);
        e->SetLongitudEdit(5);
        TLogicaEntradaConsulta& l = Empresa->Logica();
        l.FicheroSalida = kFicheroEmpresas;
        l.CampoEntrada1 = QStringLiteral("COD");
        l.CampoSalida1 = QStringLiteral("COMPLE");
        l.CamposGrid = QString::fromUtf8("COD(50/Código),COMPLE(300/Empresa),NIF(100/N.I.F.)");
        Empresa->SetAnchuras(60, 300);
        Empresa->move(80, kAltoBarra + 4);
    }
    Contenedor = new QScrollArea(this);
    Contenedor->setObjectName("Contenedor");
    Contenedor->setWidgetResizable(false);
    Contenedor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    TLogicaBarra& b = Barra1->Logica();
    b.Fichero = kFicheroModelo390_2003;
    b.GuardaClaves = true;
    // The position of a button is the function number that Barra1Funcion receives, and the "*"
    // separators count. Listado is fifth (kFuncionImpresion = 5) and Aeat sixth, then a separator
    // takes 7, so the page buttons are 8 and 9. Moving an entry means changing the enum in the
    // header.
    b.Botones = BotonesBarraModelo(
        {"1*", "2*", "0*", "3*"},
        {"Diskette*Grabar Modelo", "Borrado*Borrar Modelo", "Nuevo*Nuevo Modelo", "*",
         QString::fromUtf8("Listado*Impresión"), "Aeat*Generar fichero", "*",
         QString::fromUtf8("Anterior*Página anterior"), QString::fromUtf8("Siguiente*Página siguiente")});
    b.GrabacionSimultanea = TGrabacionSimultanea::gsConfirmacion;
    b.Ultimo = false;
    b.NoFiltrar = true;
    Barra1->VincularCampos();
    // Year first, company second: the same pair that ClaveCasillas uses for the box rows.
    b.SetCampoClave(1, &Ano->Logica());
    b.SetCampoClave(2, &Empresa->Entrada->Logica());
    CrearPaginas();
    // Works only after CrearPaginas, which fills the map behind Texto(); the test covers a form
    // without text box 4.
    if (TEntrada* t = Texto(4))
        b.CampoFoco = &t->Logica();
    b.OnFuncion = [this](int f) { Barra1Funcion(f); };
    b.OnSiguienteControl = [this] { focusNextPrevChild(true); };
    b.OnDespuesdeLeer = [this] { Barra1DespuesdeLeer(); };
    b.OnOtrosProcesos = [this] {
        // The box rows go with the master, in the save's transaction; the
        // output runs once the return is stored.
        const TCasillas390 c = Casillas();
        GrabarCasillas390(kFicheroCasillas390_2003, ClaveCasillas(), c);
        // Boxes and keys are copied now because OnDespuesdeGrabar may find the company field
        // already back at 0.
        pendiente_ = {c};
        salidaAno_ = Ano->Logica().Ve();
        salidaEmpresa_ = Empresa->Entrada->Logica().Ve();
    };
    b.OnDespuesdeGrabar = [this] {
        // The flags are set only while Salida is running the save, so a plain save stores the
        // return and produces no output.
        if ((ProcesoListado || ProcesoInternet) && !pendiente_.isEmpty())
            ProcesarModelo390();
        // Emptied after each save; ProcesarModelo390 takes a non-empty list as the sign that it is
        // working for a save.
        pendiente_.clear();
        LimpiarCasillas();
        // The bar kept the year alone: no company's identification stays.
        if (Empresa->Entrada->Logica().Ve() == 0)
            RotularEmpresa(TEmpresa390_2003{});
    };
    b.OnBorrar = [this] { BorrarCasillas390(kFicheroCasillas390_2003, ClaveCasillas()); };
    b.OnDespuesdeBorrar = [this] {
        LimpiarCasillas();
        MostrarPagina(1);
    };
    b.OnNuevo = [this] {
        LimpiarCasillas();
        MostrarPagina(1);
    };
    Barra1->Construir();
    b.Inicializar(false, false);

    // A public function object, so a caller can replace the test. With no application object the
    // answer is false and the quarterly returns are used.
    ExisteQBXCON = [] {
        const TAplicacion* a = ObtenerAplicacion();
        return a && QFileInfo(a->RutaPrograma(QStringLiteral("QBXCON"))).isDir();
    };
    resize(Contenedor->x() + Contenedor->width() + 8, 760);
    MostrarPagina(1);
}

// Closes the bar while the controls and members its callbacks use are still alive; the child
// widgets are destroyed later, by the QWidget base.
TF04::~TF04() { Barra1->Logica().Cerrar(); }

// Creates one panel per page of the design, with the form image inside it and the box controls on
// the image. Tableros and Imagenes grow together, so index i is page i + 1 in both.
void TF04::CrearPaginas() {
    Contenedor->move(8, kAltoBarra + 48);
    auto* tableros = new QWidget;
    tableros->setObjectName("Tableros");
    // Worked out once for all the boxes; without an application object the amounts are not treated
    // as euros.
    const bool euros = [] {
        const TAplicacion* a = ObtenerAplicacion();
        return a && a->Moneda == MoEuros;
    }();
    for (const TPagina390_2003& p : PaginasModelo390_2003()) {
        auto* tablero = new QWidget(tableros);
        tablero->setObjectName(p.Panel);
        auto* imagen = new TPaginaModelo(kProyecto390_2003, kInforme390_2003, p.Maqueta, tablero);
        imagen->setObjectName("Imagen" + p.Panel.mid(13));
        imagen->move(0, 0);
        tablero->setFixedSize(imagen->size());
        Tableros << tablero;
        Imagenes << imagen;
        for (const TCasilla390& c : p.Casillas) {
            const QString nombre = NombreCasilla390(c.Tipo, c.Numero);
            TFormaCasilla390 forma;
            forma.Marca = c.Tipo == TTipoCasilla390::Texto && CasillaMarca390_2003(c.Numero);
            forma.Euros = euros;
            forma.LongitudTexto = 40;
            // The control takes its place from the page's own rectangle named "Eti" plus the box
            // name.
            TEntrada* e = CrearControlCasilla390(imagen, c, forma, imagen->Caja("Eti" + nombre));
            // A changed box marks the return modified and runs its
            // recomputation; some recompute the totals on every exit.
            e->Logica().OnSalidaconCambio = [this, c](QObject*) { CasillaSalida(c.Tipo, c.Numero, true); };
            // These boxes get a second handler. A change then calls CasillaSalida twice, once to
            // mark the modification and once to compute, and the switch there keeps the totals to
            // a single run.
            if (CalculoCasilla390_2003(c.Tipo, c.Numero) == TCalculo390_2003::TotalesSiempre)
                e->Logica().OnExit = [this, c](QObject*) { CasillaSalida(c.Tipo, c.Numero, false); };
            // The box name is the key for Casilla() and for reading and showing the boxes in bulk,
            // so two boxes of one name would leave only the later one reachable.
            casillas_.insert(nombre, e);
        }
    }
    Contenedor->setWidget(tableros);
    // The width comes from the first page plus room for the vertical bar, since the horizontal one
    // is switched off.
    const int ancho = Tableros.value(0) ? Tableros[0]->width() : 600;
    Contenedor->resize(ancho + Contenedor->verticalScrollBar()->sizeHint().width() + 2 * Contenedor->frameWidth() + 2,
                       600);
}

TEntrada* TF04::Casilla(TTipoCasilla390 tipo, int numero) const {
    return casillas_.value(NombreCasilla390(tipo, numero));
}

// Asks the pages in order and answers from the first one that has a rectangle for the label; an
// unknown label gives an empty string.
QString TF04::Rotulo(const QString& etiqueta) const {
    for (TPaginaModelo* p : Imagenes)
        if (!p->Caja(etiqueta).isEmpty())
            return p->Rotulo(etiqueta);
    return {};
}

TCasillas390 TF04::Casillas() const { return LeerControlesCasillas390(casillas_); }

// While mostrando_ is set, CasillaSalida returns at once. Without it, showing computed values
// could mark the return modified and start another computation, which ends here again.
void TF04::MostrarCasillas(const TCasillas390& c) {
    mostrando_ = true;
    SinEventosBarra(Barra1->Logica(), [&] { MostrarControlesCasillas390(casillas_, c); });
    mostrando_ = false;
}

void TF04::LimpiarCasillas() { MostrarCasillas(TCasillas390{}); }

TClaveCasillas390 TF04::ClaveCasillas() const {
    return {{"ANO", "EMP"}, {int(Ano->Logica().Ve()), int(Empresa->Entrada->Logica().Ve())}};
}

void TF04::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The setup below belongs to the first showing only. Repeating it when the window is restored
    // would connect the deactivation twice and blank the company labels.
    if (primerPaso_)
        return;
    primerPaso_ = true;
    // Inside the main window another child window takes the activation
    // from the sub-window, not from the main window.
    AlDesactivarSubventana390(this, [this] { FormDeactivate(); });
    OrdenarTabulacion(this);
    // Page 1 alone, the previous year, the company to be typed.
    RotularEmpresa(TEmpresa390_2003{});
    MostrarPagina(1);
    SinEventosBarra(Barra1->Logica(), [&] {
        Ano->SetValor(EjercicioAlAlcance(reloj_().year() - 1, kUltimoAno390_2003));
    });
    // Queued so that the focus is set after the show event has been handled.
    QTimer::singleShot(0, this, [this] { Empresa->Entrada->Foco(); });
}

void TF04::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Barra1->setGeometry(0, 0, width(), kAltoBarra);
    // The area never grows beyond the page on show. At the initial height of 760 it has 760 - 87 -
    // 8 = 665 pixels, cut to the page height plus 4 if that is less, and it keeps at least 100.
    const int alto = Tableros.value(pagina_ - 1) ? Tableros[pagina_ - 1]->height() + 4 : 600;
    Contenedor->resize(Contenedor->width(), std::clamp(height() - Contenedor->y() - 8, 100, alto));
}

void TF04::closeEvent(QCloseEvent* e) {
    // A refusal from CerrarVentana keeps the window open.
    if (!CerrarVentana(this))
        e->ignore();
}

void TF04::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && !isActiveWindow())
        FormDeactivate();
}

void TF04::FormDeactivate() {
    // The window closes when it loses the activation, but never under its
    // own running code (its questions, the bar's, the writer's) nor while a
    // dialog of the program is open: it tries again once control is back.
    QTimer::singleShot(0, this, [this] {
        // Tested from the event loop and not inside the event, when the newly active window is
        // already known. The timer is tied to this window, so nothing runs if it has been
        // destroyed meanwhile.
        if (ocupado_ != 0 || Ventana390Activa(this) || QApplication::activeModalWidget() || !isVisible())
            return;
        close();
    });
}

// Passing an empty company blanks the labels, which is how the window clears them. The Existe
// tests keep the office and postal codes blank instead of formatting a zero.
void TF04::RotularEmpresa(const TEmpresa390_2003& e) {
    const std::pair<const char*, QString> pagina1[] = {
        {"Delegacion", e.Existe ? NombreDelegacion(e.Administracion) : QString()},
        {"Administracion", e.Existe ? NombreAdministracion(e.Administracion) : QString()},
        {"CodigoAdministracion", e.Existe ? EnteroConCeros(e.Administracion, 5) : QString()},
        {"Nif", e.NIF},
        {"Direccion", e.Direccion},
        {"Telefono", e.Telefono},
        {"Poblacion", e.Poblacion},
        {"Provincia", e.Provincia},
        {"CodigoPostal", e.Existe ? EnteroConCeros(e.CodigoPostal.toInt(), 5) : QString()}};
    for (const auto& [nombre, valor] : pagina1)
        Imagenes[0]->Rotular(QLatin1String(nombre), valor);
    // The later pages repeat only the tax number and the name, under labels that carry the page
    // number: NifPagina2 is on Imagenes[1].
    for (int p = 2; p <= Imagenes.size(); ++p) {
        Imagenes[p - 1]->Rotular(QStringLiteral("NifPagina%1").arg(p), e.NIF);
        Imagenes[p - 1]->Rotular(QStringLiteral("NombrePagina%1").arg(p), e.Nombre);
    }
}

void TF04::MostrarPagina(int pagina) {
    // Pages count from 1 and a number out of range goes to the nearest page: 0 shows page 1, and 7
    // in a form of six shows page 6.
    pagina_ = std::clamp(pagina, 1, int(Tableros.size()));
    for (int i = 0; i < Tableros.size(); ++i)
        Tableros[i]->setVisible(i + 1 == pagina_);
    // The hidden pages share this container, so it takes the size of the visible one; otherwise
    // the scroll range would belong to another page.
    if (QWidget* t = Contenedor->widget())
        t->setFixedSize(Tableros[pagina_ - 1]->size());
    Contenedor->verticalScrollBar()->setValue(0);
}

void TF04::Barra1Funcion(int funcion) {
    // Held for the whole function, because a save or a question started here can take the
    // activation away from the window.
    const TOcupado ocupado(ocupado_);
    // Without a company there is no key to save under, so print and file requests do nothing.
    if ((funcion == kFuncionImpresion || funcion == kFuncionFichero) && Empresa->Entrada->Logica().Ve() != 0)
        Salida(funcion == kFuncionImpresion);
    auto irA = [this](int pagina) {
        MostrarPagina(pagina);
        // Read after MostrarPagina so that the index is the clamped page.
        const QString foco = PaginasModelo390_2003()[pagina_ - 1].Foco;
        if (TEntrada* e = casillas_.value(foco))
            e->Foco();
    };
    if ((funcion == kFuncionPaginaAnterior || funcion == kTeclaRePag) && pagina_ > 1)
        irA(pagina_ - 1);
    if ((funcion == kFuncionPaginaSiguiente || funcion == kTeclaAvPag) && pagina_ < Tableros.size())
        irA(pagina_ + 1);
    if (funcion == kFuncionGrabar || funcion == kFuncionImpresion) {
        MostrarPagina(1);
        Empresa->Entrada->Foco();
    }
}

// Produces no output itself. It sets which output is wanted and runs the bar's save, whose
// callbacks store the boxes and then call ProcesarModelo390. Both flags are cleared afterwards so
// that the next plain save stays silent.
void TF04::Salida(bool listado) {
    ProcesoListado = listado;
    ProcesoInternet = !listado;
    TLogicaBarra& b = Barra1->Logica();
    if (b.Grabacion)
        b.Grabacion();
    ProcesoListado = false;
    ProcesoInternet = false;
}

void TF04::Barra1DespuesdeLeer() {
    const TOcupado ocupado(ocupado_);
    TLogicaBarra& b = Barra1->Logica();
    const int empresa = Empresa->Entrada->Logica().Ve();
    TEmpresa390_2003 e;
    try {
        e = LeerEmpresa390_2003(empresa);
    } catch (const TErrorDatos& x) {
        // After a failed read e is still empty: the labels are blanked and the return itself is
        // still loaded.
        platform::dialogos().aviso(kLecturaFallida, x.mensaje());
    }
    RotularEmpresa(e);
    LimpiarCasillas();
    try {
        // An existing return shows its stored rows. A new one is calculated only if the user
        // accepts; a refusal leaves the boxes empty for typing.
        if (!b.Insertar) {
            MostrarCasillas(LeerCasillas390(kFicheroCasillas390_2003, ClaveCasillas()));
        } else if (platform::dialogos().confirmar(QString::fromUtf8("El modelo 390 no está calculado"),
                                                  QString::fromUtf8("¿Desea realizar el cálculo?"), true)) {
            // The accounting's books when the accounting product is
            // installed and the company's set there is linked.
            const bool contable = ExisteQBXCON && ExisteQBXCON() && !e.BaseContable.isEmpty();
            if (contable)
                ImportarContabilidad(e.BaseContable);
            else
                ImportarDeclaracionesTrimestrales();
        }
    } catch (const TErrorDatos& x) {
        // Drops whatever was on screen, so a failed load or calculation does not leave part of a
        // return to be saved.
        LimpiarCasillas();
        platform::dialogos().aviso(kLecturaFallida, x.mensaje());
    }
    // Set last, so that filling the window does not count as an edit; from here on a changed box
    // sets it.
    b.HayModificacion = false;
    MostrarPagina(1);
}

// The computation works on a copy of the screen and the result is shown in one go. If it throws,
// the boxes keep their earlier values.
void TF04::Calcular(const std::function<void(TCasillas390&)>& calculo) {
    TCasillas390 c = Casillas();
    calculo(c);
    MostrarCasillas(c);
}

void TF04::CalcularTotales() { Calcular(CalcularTotales390_2003); }
void TF04::ModificacionParte7() { Calcular(ModificacionParte7_390_2003); }
void TF04::ModificacionParte8() { Calcular(ModificacionParte8_390_2003); }
void TF04::ModificacionParte10() { Calcular(ModificacionParte10_390_2003); }

// Common end of both box handlers; cambiada tells which one called. For a TotalesSiempre box the
// change call only marks the modification and the exit call computes. The other kinds have just
// the change handler, so they compute on that call.
void TF04::CasillaSalida(TTipoCasilla390 tipo, int numero, bool cambiada) {
    if (mostrando_)
        return;
    if (cambiada)
        Barra1->Logica().HayModificacion = true;
    switch (CalculoCasilla390_2003(tipo, numero)) {
    case TCalculo390_2003::Ninguno:
        return;
    case TCalculo390_2003::TotalesSiempre:
        // Run on the exit itself, changed or not.
        if (!cambiada)
            CalcularTotales();
        break;
    case TCalculo390_2003::TotalesSiCambia:
        CalcularTotales();
        break;
    case TCalculo390_2003::Parte7:
        ModificacionParte7();
        break;
    case TCalculo390_2003::Parte8:
        ModificacionParte8();
        break;
    case TCalculo390_2003::Parte10:
        ModificacionParte10();
        break;
    }
}

void TF04::ImportarContabilidad(const QString& bd) {
    const TOcupado ocupado(ocupado_);
    // The link to the company's accounting set comes before the import that reads from it.
    if (TAplicacion* a = ObtenerAplicacion())
        EnlazarContabilidad390_2003(*a, bd);
    Calcular([this](TCasillas390& c) { ImportarContabilidad390_2003(c, Ano->Logica().Ve()); });
}

void TF04::ImportarDeclaracionesTrimestrales() {
    const TOcupado ocupado(ocupado_);
    const int empresa = Empresa->Entrada->Logica().Ve();
    // Data errors are not caught here. Barra1DespuesdeLeer catches them and clears the boxes;
    // another caller has to do the same.
    const TEmpresa390_2003 e = LeerEmpresa390_2003(empresa);
    Calcular([&](TCasillas390& c) {
        ImportarDeclaracionesTrimestrales390_2003(c, Ano->Logica().Ve(), empresa, e, reloj_());
    });
}

void TF04::ProcesarModelo390() {
    const TOcupado ocupado(ocupado_);
    // The return just stored (or, outside a save, the one on screen).
    const bool guardada = !pendiente_.isEmpty();
    const TCasillas390 c = guardada ? pendiente_.first() : Casillas();
    const int ano = guardada ? salidaAno_ : int(Ano->Logica().Ve());
    const int empresa = guardada ? salidaEmpresa_ : int(Empresa->Entrada->Logica().Ve());
    try {
        // If a read fails, registro_ is not assigned and UltimoRegistro() still returns the
        // previous record.
        registro_ = RegistroModelo390_2003(LeerEmpresa390_2003(empresa), LeerParametros390_2003(), ano,
                                           ProcesoListado, c);
    } catch (const TErrorDatos& x) {
        platform::dialogos().aviso(kLecturaFallida, x.mensaje());
        return;
    }
    // The errors of the module of a print are shown by the writer; a field
    // that does not fit leaves no file and is told here.
    registro_.ControlErrores = false;
    registro_.NombreFichero = NombreFicheroModelo390_2003(empresa, ano);
    GenerarFicheroModelo390_2001(registro_);
    if (registro_.Listado && registro_.TipodeProceso == tpInternet) {
        platform::dialogos().aviso("Ficheros generados: " + registro_.RutaGenerada, QString());
        return;
    }
    // No path together with errors means that no file was written. The loop also stops at
    // kErrores390_2001, even if the count is higher.
    if (registro_.RutaGenerada.isEmpty() && registro_.NumeroErrores > 0) {
        QStringList errores;
        for (int i = 0; i < registro_.NumeroErrores && i < kErrores390_2001; ++i)
            errores << registro_.Errores[i];
        platform::dialogos().aviso(QString::fromUtf8("No se ha generado el fichero del modelo 390"),
                                   errores.join(QLatin1Char('\n')));
    }
}

QWidget* CrearF04(QWidget* propietario) { return new TF04(propietario); }
