#include "returns/withholding/VentanaModelo115.h"

#include "app/Aplicacion.h"
#include "bar/BarraQt.h"
#include "bar/FormasDatosQt.h"
#include "common/BusquedasReferencia.h"
#include "common/Fechas.h"
#include "common/MostrarPDF.h"
#include "controls/EntradaConsultaQt.h"
#include "controls/EntradaQt.h"
#include "data/Acceso.h"
#include "data/FicherosMemoria.h"
#include "data/ErrorDatos.h"
#include "output/Borradores.h"
#include "platform/ClientDataSet.h"
#include "platform/Dialogos.h"
#include "reports/Informe.h"
#include "reports/ListadoErrores.h"
#include "app/ParametrosActual.h"
#include "output/ventanas/FormularioDocumentos.h"
#include "returns/withholding/FuncionCon.h"
#include "returns/withholding/ListadosModelo115.h"
#include "returns/comun/PanelesModelo.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>
#include <QTimer>

namespace {

constexpr int kMargen = 8;
constexpr int kAltoClaves = 60;
constexpr int kAltoBarra = 39; // the bar's strip

QStringList BotonesModelo115() {
    // Save 1, delete 2, no print button, new 3; then the icons and hints of
    // buttons 1 to 16 (7 to 16 unused).
    QStringList b{"1*", "2*", "0*", "3*"};
    while (b.size() < 20)
        b << QString();
    b << QStringList{"Diskette*Grabar modelo",   "Borrado*Borrar modelo",  "Nuevo*Inicializar pantalla",
                     "BAR49*Recalcular modelo", "BAR9*Periodo anterior", "BAR10*Periodo siguiente"};
    while (b.size() < 36)
        b << "*";
    return b;
}

QStringList ItemsTrimestres() {
    return {"1T - Trimestre 1", "2T - Trimestre 2", "3T - Trimestre 3", "4T - Trimestre 4"};
}
QStringList ItemsMeses() {
    QStringList m;
    for (int i = 1; i <= 12; ++i)
        m << QString("%1 - %2").arg(i, 2, 10, QChar('0')).arg(NombreMes(i, false));
    return m;
}

} // namespace

// --- The form page -----------------------------------------------------------------

QString TPaginaModelo115::RutaMaqueta() {
    return QDir(CarpetaBorrador("MODELO115_2")).filePath("MODELO115_2.MAQ");
}

TPaginaModelo115::TPaginaModelo115(QWidget* parent) : QWidget(parent) {
    platform::ProyectoMaqueta proyecto;
    if (platform::LeerMaqueta(RutaMaqueta(), proyecto, &Error)) {
        if (platform::InformeMaqueta* i = proyecto.BuscarInforme("Modelo115"))
            if (platform::PaginaMaqueta* p = i->BuscarPagina("Pagina1")) {
                pagina_ = *p;
                cargada_ = true;
            }
        if (!cargada_)
            Error = "La maqueta " + RutaMaqueta() + " no tiene la página del modelo";
    }
    // The screen shows the form, not the draft: no values, no scanned page.
    pagina_.PonerTextos(QString(), QString());
    for (platform::ComponenteMaqueta& c : pagina_.componentes)
        if (c.EsImagen())
            c.visible = false;
    setFixedSize(int(pagina_.tamano.width() * kPuntosPorMm),
                 int(pagina_.tamano.height() * kPuntosPorMm));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

QRect TPaginaModelo115::Caja(const QString& componente) const {
    const platform::ComponenteMaqueta* c = pagina_.Buscar(componente);
    if (!c)
        return {};
    const QRectF& r = c->caja;
    return QRect(int(r.x() * kPuntosPorMm), int(r.y() * kPuntosPorMm),
                 int(r.width() * kPuntosPorMm), int(r.height() * kPuntosPorMm));
}

void TPaginaModelo115::Rotular(const QString& componente, const QString& texto) {
    if (platform::ComponenteMaqueta* c = pagina_.Buscar(componente); c && c->texto != texto) {
        c->texto = texto;
        update();
    }
}

void TPaginaModelo115::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!cargada_) {
        p.drawText(rect().adjusted(20, 20, -20, -20), Qt::TextWordWrap, Error);
        return;
    }
    platform::DibujarPagina(p, platform::DibujoPagina(pagina_), kPuntosPorMm);
}

// --- The window --------------------------------------------------------------------

TFModelo115::TFModelo115(QWidget* parent, TReloj reloj)
    : QWidget(parent), reloj_(reloj ? std::move(reloj) : RelojSistema()) {
    setObjectName("F05");
    setWindowTitle("Modelo 115");
    // The errors of the agency file are listed as a report, on the preview.
    MostrarErroresModelo115() = [](const QStringList& errores, const QString& titulo) {
        ListarErrores(errores, titulo, 21);
    };
    Barra1 = new TBarra(1, this);
    Desplazamiento = new QScrollArea(this);
    Desplazamiento->setWidgetResizable(false);
    Desplazamiento->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Pagina = new TPaginaModelo115;
    // Inside the window before its fields are made, so that the bar binds them.
    Desplazamiento->setWidget(Pagina);

    Ejercicio = Campo("ANO", "Ejercicio", TEntradaTipo::Entero);
    Empresa = Campo("EMP", "Empresa", TEntradaTipo::Entero);
    Periodo = Campo("PER", "Periodo", TEntradaTipo::Entero);
    Periodo->SetTipoEntrada(TTipoEntrada::TeOpciones);
    Periodo->SetItems(ItemsTrimestres());
    TipoDeclaracion = Campo("TIPDEC", "Declaración", TEntradaTipo::Entero);
    TipoDeclaracion->SetTipoEntrada(TTipoEntrada::TeOpciones);
    TipoDeclaracion->SetItems(
        {NombreTipoDeclaracion115(kDeclaracionOrdinaria), NombreTipoDeclaracion115(kDeclaracionComplementaria)});
    NombreEmpresa = new QLabel(this);

    Casilla1 = CampoEnCaja("CAS1", "EtiPerceptores", TEntradaTipo::Entero);
    Casilla2 = CampoEnCaja("CAS2", "EtiBase", TEntradaTipo::Importe);
    // Boxes hold euro amounts with their two decimals.
    Casilla3 = CampoEnCaja("CAS3", "EtiRetenciones", TEntradaTipo::Importe);
    Casilla4 = CampoEnCaja("CAS4", "EtiADeducir", TEntradaTipo::Importe);
    Casilla5 = CampoEnCaja("CAS5", "EtiAIngresar", TEntradaTipo::Importe);
    for (TEntrada* c : {Casilla2, Casilla3, Casilla4, Casilla5})
        c->Logica().Decimales = 2;
    Justificante = CampoEnCaja("JUS", "EtiJustificante", TEntradaTipo::Texto);
    Justificante->SetLongitudEdit(13);
    FormaPago = Campo("MODPAG", "Forma de pago", TEntradaTipo::Entero);
    FormaPago->SetTipoEntrada(TTipoEntrada::TeOpciones);
    FormaPago->SetItems({"Efectivo", "Adeudo en cuenta", "Domiciliación"});
    NRC = Campo("NRC", "N.R.C.", TEntradaTipo::Texto);
    NRC->SetLongitudEdit(22);
    NRC->SetMayusculas(true);
    IBAN = Campo("IBAN", "I.B.A.N.", TEntradaTipo::Texto);
    IBAN->SetLongitudEdit(34);
    IBAN->SetMayusculas(true);
    // The stored IBAN is the chosen account's, never typed.
    IBAN->setEnabled(false);
    IBAN->hide();

    for (TEntrada* c : {Casilla1, Casilla2, Casilla3, Casilla4, Casilla5, Justificante, FormaPago,
                        NRC})
        c->Logica().OnSalidaconCambio = [this, c](QObject*) { CasillaCambiada(c); };
    Empresa->Logica().OnExit = [this](QObject*) { EmpresaCambiada(); };
    // A changed exercise, company or period is read at once, as the
    // ordinary declaration (a company also brings its proposed period).
    Ejercicio->Logica().OnSalidaconCambio = [this](QObject*) { ClaveCambiada(Ejercicio); };
    Empresa->Logica().OnSalidaconCambio = [this](QObject*) { ClaveCambiada(Empresa); };
    Periodo->Logica().OnSalidaconCambio = [this](QObject*) { ClaveCambiada(Periodo); };

    TLogicaBarra& b = Barra1->Logica();
    b.Fichero = kFicheroTablaModelo115;
    Barra1->VincularCampos();
    // The account to charge: a code of the bank-account list, built now and
    // registered under a file number of its own until the window goes. It
    // is not the bar's (not stored): its exit sets the IBAN.
    Banco = new TEntradaConsulta(AccesoDatos(), this);
    Banco->setObjectName("Banco");
    Banco->Entrada->setObjectName("BancoCodigo");
    Banco->Entrada->SetTitulo("Cuenta de cargo");
    Banco->Entrada->SetTipo(TEntradaTipo::Entero);
    Banco->Entrada->SetLongitudEdit(2);
    {
        TLogicaEntradaConsulta& l = Banco->Logica();
        l.CampoEntrada1 = "COD";
        l.CampoSalida1 = "SAL";
        l.CamposGrid = QString::fromUtf8("COD(1/Código),NOM(400/Entidad)");
        l.NoExiste = true; // a code outside the list is taken, and leaves no account
        FicheroBancos = CrearListaBancos(kNumeroModelo115);
        appBancos_ = ObtenerAplicacion();
        if (FicheroBancos && appBancos_) {
            try {
                NumFicheroBancos = AbrirFicheroClientDataSet(FicheroBancos, 1);
            } catch (const TErrorDatos& e) {
                platform::dialogos().aviso(kLecturaFallida, e.mensaje());
            }
        }
        l.FicheroSalida = NumFicheroBancos;
        // An account chosen in the lookup window is left as a typed one.
        l.OnTexto = [this](QObject*) { BancoSalidaconCambio(); };
    }
    Banco->Entrada->Logica().OnSalidaconCambio = [this](QObject*) {
        if (!mostrando_)
            BancoSalidaconCambio();
    };
    b.SetCampoClave(1, &Ejercicio->Logica());
    b.SetCampoClave(2, &Empresa->Logica());
    b.SetCampoClave(3, &Periodo->Logica());
    b.SetCampoClave(4, &TipoDeclaracion->Logica());
    b.CampoFoco = &Casilla1->Logica();
    b.Botones = BotonesModelo115();
    b.OnDespuesdeLeer = [this] { Leer(); };
    b.OnFuncion = [this](int f) { Funcion(f); };
    // Enter moves on to the next field, as Tab does.
    b.OnSiguienteControl = [this] { focusNextPrevChild(true); };
    // The save and the delete of this window go through the bar's entry
    // points, so that its button, its function key and its rights apply.
    b.Grabacion = [this] { return Grabar(TSalidaModelo::Ninguna); };
    b.BorradoMaestro = [this](bool confirmar) { return Borrar(confirmar); };
    Barra1->Construir();
    b.Inicializar();

    auto chequear = [this](QWidget* panel, bool& noSeguir) { ChequearPanel(panel, noSeguir); };
    PanelModelo = CrearPanelModelo(Barra1, "PanelModelo", QString::fromUtf8("Impresión"), {}, {},
                                   [this](int) { Grabar(TSalidaModelo::Papel); }, chequear);
    PanelFichero = CrearPanelModelo(Barra1, "PanelFichero", "Fichero", {}, {},
                                    [this](int) { Funcion(kFuncionFichero); }, chequear);
    // This product keeps no bookkeeping to check the boxes against: the
    // check listing (option 2) is hidden.
    PanelBarra1 = CrearPanelModelo(
        Barra1, "PanelBarra1", "Listados",
        {"Borrador del modelo", QString::fromUtf8("Listado de comprobación"), "Resumen de declaraciones"},
        {2}, [this](int f) { Funcion(f == kOpcionBorrador ? kFuncionBorrador : f); }, chequear);
    AbrirOpcion = [](int opcion) {
        if (TAplicacion* a = ObtenerAplicacion())
            a->EntrarenOpcion(opcion);
    };

    Disponer();

    Barra1->Refrescar();
}

void TFModelo115::closeEvent(QCloseEvent* e) {
    if (!CerrarVentana(this))
        e->ignore();
}

void TFModelo115::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (primerPaso_)
        return;
    primerPaso_ = true;
    // The first activation proposes the keys and reads them once the window
    // is on the screen, so that its notices come over it.
    QTimer::singleShot(0, this, [this] { PrimeraActivacion(); });
}

void TFModelo115::PrimeraActivacion() {
    TLogicaBarra& b = Barra1->Logica();
    const TAplicacion* a = ObtenerAplicacion();
    LeerEmpresa(a ? a->EmpresaActual : 0);
    const TClaveModelo115 k = ClaveInicial(empresa_.Codigo, empresa_.DeclaracionMensual, reloj_());
    Ejercicio->SetValor(k.Ejercicio);
    if (k.Completa()) {
        Empresa->SetValor(k.Empresa);
        Periodo->SetValor(k.Periodo);
        TipoDeclaracion->SetValor(k.TipoDeclaracion);
        NombreEmpresa->setText(empresa_.Nombre);
        b.LecturaMaestro();
    }
    EstadoBotones();
    Barra1->Refrescar();
}

TFModelo115::~TFModelo115() {
    // The bank list's number is freed in the data layer it was lent by.
    if (NumFicheroBancos != 0 && appBancos_ && ObtenerAplicacion() == appBancos_) {
        try {
            CerrarFicheroClientDataSet(NumFicheroBancos);
        } catch (const TErrorDatos&) {
        }
    }
}

TEntrada* TFModelo115::Campo(const QString& field, const QString& titulo, TEntradaTipo tipo) {
    auto* e = new TEntrada(this);
    e->setObjectName(field);
    e->SetTitulo(titulo);
    e->SetTipo(tipo);
    e->Logica().Barra = 1;
    e->Logica().Field = field;
    return e;
}

TEntrada* TFModelo115::CampoEnCaja(const QString& field, const QString& caja, TEntradaTipo tipo) {
    auto* e = new TEntrada(Pagina);
    e->setObjectName(field);
    e->SetTitulo(QString());
    e->SetTituloEsp(0);
    e->SetTipo(tipo);
    e->Logica().Barra = 1;
    e->Logica().Field = field;
    e->setProperty("caja", caja);
    return e;
}

void TFModelo115::Disponer() {
    const int yClaves = kAltoBarra + kMargen;
    int x = kMargen;
    for (TEntrada* c : {Ejercicio, Empresa, Periodo}) {
        c->SetTituloPos(TTituloPos::Arriba);
        c->SetEdicionWidth(60);
        c->move(x, yClaves);
        c->adjustSize();
        x += c->width() + kMargen;
    }
    TipoDeclaracion->SetTituloPos(TTituloPos::Arriba);
    TipoDeclaracion->move(x, yClaves);
    TipoDeclaracion->adjustSize();
    x += TipoDeclaracion->width() + kMargen;
    NombreEmpresa->move(x, yClaves + 18);
    NombreEmpresa->resize(320, 22);
    QFont f = NombreEmpresa->font();
    f.setBold(true);
    NombreEmpresa->setFont(f);

    const int yPagina = yClaves + kAltoClaves;
    for (TEntrada* c : {Casilla1, Casilla2, Casilla3, Casilla4, Casilla5, Justificante}) {
        const QRect r = Pagina->Caja(c->property("caja").toString());
        if (r.isEmpty()) {
            c->hide();
            continue;
        }
        c->SetEdicionWidth(r.width());
        c->setGeometry(r);
    }
    // The page scrolls inside the window; the payment stays beside it.
    const int anchoPagina =
        Pagina->width() + Desplazamiento->verticalScrollBar()->sizeHint().width() + 2 * Desplazamiento->frameWidth() + 2;
    // A window that fits the work area of a 1280 x 800 screen under the
    // ribbon: the page scrolls inside it (a taller window would leave its
    // lower boxes out of sight, and focusing them would shift the window).
    const int altoPagina = std::min(Pagina->height() + 4, 500);
    Desplazamiento->setGeometry(kMargen, yPagina, anchoPagina, altoPagina);
    const int xPago = kMargen + anchoPagina + kMargen;
    int y = yPagina;
    FormaPago->SetTituloPos(TTituloPos::Arriba);
    FormaPago->SetEdicionWidth(180);
    FormaPago->move(xPago, y);
    FormaPago->adjustSize();
    y += FormaPago->height() + kMargen;
    Banco->Entrada->SetTituloPos(TTituloPos::Arriba);
    Banco->SetAnchuras(100, 140);
    Banco->move(xPago, y);
    y += Banco->height() + kMargen;
    NRC->SetTituloPos(TTituloPos::Arriba);
    NRC->SetEdicionWidth(180);
    NRC->move(xPago, y);
    NRC->adjustSize();
    tamano_ = QSize(xPago + 280 + kMargen, yPagina + altoPagina + kMargen);
    resize(tamano_);
}

QSize TFModelo115::sizeHint() const { return tamano_; }

void TFModelo115::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Barra1->setGeometry(0, 0, width(), kAltoBarra);
    ColocarPaneles();
    // The page takes the window's height.
    const QRect r = Desplazamiento->geometry();
    Desplazamiento->setGeometry(r.x(), r.y(), r.width(),
                                std::clamp(height() - r.y() - kMargen, 100, Pagina->height() + 4));
}

void TFModelo115::ColocarPaneles() {
    // The panels follow the six buttons of the bar.
    int x = 6 * 35 + 12;
    for (QWidget* p : {PanelModelo, PanelFichero, PanelBarra1}) {
        if (p->isHidden())
            continue;
        p->move(x, 1);
        x += p->width() + 4;
    }
}

TClaveModelo115 TFModelo115::ClaveMostrada() const {
    TClaveModelo115 k;
    k.Ejercicio = Ejercicio->Logica().Ve();
    k.Empresa = Empresa->Logica().Ve();
    k.Periodo = Periodo->Logica().Ve();
    k.TipoDeclaracion = TipoDeclaracion->Logica().Ve() == kDeclaracionComplementaria
                            ? kDeclaracionComplementaria
                            : kDeclaracionOrdinaria;
    return k;
}

void TFModelo115::EmpresaCambiada() {
    const int codigo = Empresa->Logica().Ve();
    if (codigo == empresa_.Codigo)
        return;
    LeerEmpresa(codigo);
    NombreEmpresa->setText(empresa_.Nombre);
}

void TFModelo115::LeerEmpresa(int codigo) {
    try {
        empresa_ = LeerEmpresaModelo115(codigo);
    } catch (const TErrorDatos& e) {
        empresa_ = TEmpresaModelo115{};
        platform::dialogos().aviso(kLecturaFallida, e.mensaje());
    }
    ItemsPeriodo();
    CargarCuentasBancarias();
}

void TFModelo115::CargarCuentasBancarias() {
    if (FicheroBancos)
        CargarCuentasBancarias115(*FicheroBancos, empresa_);
}

void TFModelo115::MostrarBanco() {
    // The account of the IBAN shown; a stored IBAN that is no longer in
    // the list leaves the code empty and the IBAN as it was stored.
    const int codigo = FicheroBancos ? CodigoDeIBAN(*FicheroBancos, datos_.IBAN) : 0;
    if (codigo == 0)
        Banco->Entrada->SetValor(QVariant());
    else
        Banco->Entrada->SetValor(codigo);
    Banco->setVisible(datos_.FormaPago != kPagoEfectivo);
}

void TFModelo115::BancoSalidaconCambio() {
    Recoger();
    const TCuentaBancaria115 c =
        FicheroBancos ? CuentaDeLista(*FicheroBancos, Banco->Entrada->Logica().Ve()) : TCuentaBancaria115{};
    datos_.IBAN = c.Valida ? c.IBAN : QString();
    Mostrar();
    Barra1->Logica().HayModificacion = true;
}

void TFModelo115::ClaveCambiada(TEntrada* clave) {
    TLogicaBarra& b = Barra1->Logica();
    if (mostrando_ || b.EstaLeyendoFlag)
        return;
    if (clave == Ejercicio) {
        // A new exercise starts again from the active company.
        const TAplicacion* a = ObtenerAplicacion();
        const int activa = a && a->EmpresaActual != 0 ? a->EmpresaActual : empresa_.Codigo;
        if (activa == 0) {
            Empresa->Foco();
            return;
        }
        Empresa->SetValor(activa);
    }
    if (clave == Empresa || clave == Ejercicio) {
        EmpresaCambiada();
        if (empresa_.Codigo != 0)
            Periodo->SetValor(PeriodoPropuesto(reloj_(), empresa_.DeclaracionMensual));
    }
    TipoDeclaracion->SetValor(kDeclaracionOrdinaria);
    if (ClaveMostrada().Completa())
        b.SalidaCampoClave(4, this);
}

void TFModelo115::ItemsPeriodo() {
    const bool leyendo = Barra1->Logica().EstaLeyendoFlag;
    Barra1->Logica().EstaLeyendoFlag = true;
    const QVariant valor = Periodo->Logica().Ve();
    Periodo->SetItems(empresa_.DeclaracionMensual ? ItemsMeses() : ItemsTrimestres());
    Periodo->SetValor(valor);
    Barra1->Logica().EstaLeyendoFlag = leyendo;
}

void TFModelo115::Leer() {
    const TClaveModelo115 k = ClaveMostrada();
    if (k.Empresa != empresa_.Codigo)
        EmpresaCambiada();
    try {
        if (Barra1->Logica().Insertar || !LeerModelo115(k, datos_)) {
            datos_ = NuevoModelo115(k, empresa_, reloj_());
            if (!noSacarMensaje_ && k.Completa())
                platform::dialogos().aviso(QString::fromUtf8("El modelo no está grabado"),
                                           "Pulse <OK> para introducir los datos");
        } else if (datos_.FechaEmision == 0) {
            datos_.FechaEmision = reloj_().year() * 10000 + reloj_().month() * 100 + reloj_().day();
        }
    } catch (const TErrorDatos& e) {
        platform::dialogos().aviso(kLecturaFallida, e.mensaje());
        datos_ = TDatosModelo115{};
        datos_.Clave = k;
    }
    Mostrar();
    Barra1->Logica().HayModificacion = false;
    EstadoBotones();
}

void TFModelo115::EstadoBotones() {
    TLogicaBarra& b = Barra1->Logica();
    const TClaveModelo115 k = ClaveMostrada();
    // Recalculating is for the sibling products; here a stored return is
    // simply edited.
    b.DesactivarIcono(kFuncionRecalcular);
    const bool claves = k.Completa();
    claves && HayPeriodoAnterior(k.Periodo) ? b.ActivarIcono(kFuncionPeriodoAnterior)
                                  : b.DesactivarIcono(kFuncionPeriodoAnterior);
    claves && HayPeriodoSiguiente(k.Periodo, empresa_.DeclaracionMensual) ? b.ActivarIcono(kFuncionPeriodoSiguiente)
                                                                : b.DesactivarIcono(kFuncionPeriodoSiguiente);
    // A company-entity never files the paper predeclaration.
    PanelModelo->setVisible(empresa_.Codigo != 0 && !empresa_.EsSociedad);
    ColocarPaneles();
    Barra1->Refrescar();
}

void TFModelo115::Mostrar() {
    mostrando_ = true;
    TLogicaBarra& b = Barra1->Logica();
    const bool leyendo = b.EstaLeyendoFlag;
    b.EstaLeyendoFlag = true;
    Casilla1->SetValor(datos_.Casilla1);
    Casilla2->SetValor(datos_.Casilla2);
    Casilla3->SetValor(datos_.Casilla3);
    Casilla4->SetValor(datos_.Casilla4);
    Casilla5->SetValor(datos_.Casilla5);
    Justificante->SetValor(datos_.Justificante);
    FormaPago->SetValor(datos_.FormaPago);
    NRC->SetValor(datos_.NRC);
    IBAN->SetValor(datos_.IBAN);
    MostrarBanco();
    b.EstaLeyendoFlag = leyendo;
    // The declarant as the draft prints it.
    const RegistroBorrador115 r = RegistroBorradorModelo115(datos_, empresa_);
    const QList<QPair<const char*, QString>> rotulos{
        {"EtiNif", r.NIF},
        {"EtiNombre", r.Nombre},
        {"EtiEjercicio", r.Ano ? QString::number(r.Ano) : QString()},
        {"EtiPeriodo", r.Periodo ? TextoPeriodo(r.Periodo, r.Mensual) : QString()},
        {"EtiVia", r.Via},
        {"EtiDomicilio", r.Domicilio},
        {"EtiNumero", r.Numero},
        {"EtiEscalera", r.Escalera},
        {"EtiPiso", r.Piso},
        {"EtiPuerta", r.Puerta},
        {"EtiTelefono", r.Telefono},
        {"EtiPostal", r.Postal ? QString("%1").arg(r.Postal, 5, 10, QChar('0')) : QString()},
        {"EtiMunicipio", r.Poblacion},
        {"EtiProvincia", r.Provincia},
        {"EtiComplementaria", r.Complementaria ? "X" : QString()},
        {"EtiEfectivo", datos_.FormaPago == kPagoEfectivo ? "X" : QString()},
        {"EtiAdeudo", datos_.FormaPago == kPagoAdeudo ? "X" : QString()},
        {"EtiCCC", datos_.FormaPago == kPagoEfectivo ? QString() : r.CCC},
        {"EtiDelegacion", r.CodAdmin ? NombreDelegacion(r.CodAdmin) : QString()},
        {"EtiAdministracion", r.CodAdmin ? NombreAdministracion(r.CodAdmin) : QString()},
        {"EtiCodigo", r.CodAdmin ? QString("%1").arg(r.CodAdmin, 5, 10, QChar('0')) : QString()},
    };
    for (const auto& [componente, texto] : rotulos)
        Pagina->Rotular(QString::fromLatin1(componente), texto);
    ActivarComplementaria();
    // The payment reference belongs to the debit only; cash has no account.
    NRC->setVisible(datos_.FormaPago == kPagoAdeudo);
    mostrando_ = false;
}

void TFModelo115::ActivarComplementaria() {
    const bool activos = CamposComplementariaActivos(datos_.Clave.TipoDeclaracion);
    Casilla4->setEnabled(activos);
    Justificante->setEnabled(activos);
}

void TFModelo115::Recoger() {
    datos_.Clave = ClaveMostrada();
    datos_.Casilla1 = Casilla1->Logica().Ve();
    datos_.Casilla2 = Casilla2->Logica().V();
    datos_.Casilla3 = Casilla3->Logica().V();
    datos_.Casilla4 = Casilla4->Logica().V();
    datos_.Casilla5 = Casilla5->Logica().V();
    datos_.Justificante = Justificante->Text().trimmed();
    datos_.FormaPago = FormaPago->Logica().Ve();
    datos_.NRC = NRC->Text().trimmed();
    datos_.IBAN = IBAN->Text().trimmed();
}

void TFModelo115::CasillaCambiada(TEntrada* campo) {
    if (mostrando_)
        return;
    Recoger();
    if (campo == Casilla3 || campo == Casilla4)
        CalcularTotal(datos_);
    else if (campo == Casilla5)
        Casilla5Exit(datos_);
    if (campo == FormaPago)
        FormaPagoCambiada();
    if (campo == NRC || campo == FormaPago) {
        if (QuitarNRCSobrante(datos_))
            platform::dialogos().aviso(kAvisoNRCSobrante1, kAvisoNRCSobrante2);
    }
    Mostrar();
    Barra1->Logica().HayModificacion = true;
}

void TFModelo115::FormaPagoCambiada() {
    // Cash charges no account; a debit or a direct debit takes the first
    // account of the list when none of its accounts is chosen.
    if (datos_.FormaPago == kPagoEfectivo) {
        datos_.IBAN.clear();
    } else if (FicheroBancos && FicheroBancos->RecordCount() > 0 &&
               CodigoDeIBAN(*FicheroBancos, datos_.IBAN) == 0) {
        const TCuentaBancaria115 c = CuentaDeLista(*FicheroBancos, 1);
        if (c.Valida)
            datos_.IBAN = c.IBAN;
    }
}

namespace {

// The key values of a return as the audit trail keeps them.
QStringList ClavesAuditoria(const TClaveModelo115& k) {
    return {QString::number(k.Ejercicio), QString::number(k.Empresa), QString::number(k.Periodo),
            QString::number(k.TipoDeclaracion)};
}

} // namespace

bool TFModelo115::Grabar(TSalidaModelo salida) {
    platform::ServicioDialogos& dlg = platform::dialogos();
    TLogicaBarra& b = Barra1->Logica();
    Recoger();
    if (!datos_.Clave.Completa()) {
        dlg.aviso("Faltan datos para grabar el modelo", "Indique ejercicio, empresa y periodo");
        return false;
    }
    if (b.LecturaErronea)
        return false;
    if (salida != TSalidaModelo::Ninguna) {
        const QString aviso =
            ComprobarSalidaModelo115(datos_.Clave, datos_, empresa_.DeclaracionMensual, salida);
        if (!aviso.isEmpty()) {
            dlg.aviso(aviso, QString());
            return false;
        }
        if (salida == TSalidaModelo::Fichero) {
            const QString nrc = AvisoNRCModelo115(datos_);
            if (!nrc.isEmpty())
                dlg.aviso(nrc, QString());
        }
    }
    if (QuitarNRCSobrante(datos_)) {
        dlg.aviso(kAvisoNRCSobrante1, kAvisoNRCSobrante2);
        Mostrar();
    }
    // The user's rights are read again inside the save itself, and the
    // audit row goes with the record.
    b.LeerDerechos();
    if (!b.PuedeGrabar) {
        dlg.aviso(kSinDerechoGrabar, QString());
        return false;
    }
    const QStringList claves = ClavesAuditoria(datos_.Clave);
    // The bar's own transactions: the return and its audit row are stored
    // together, wherever the common set lives.
    QString sinAuditoria;
    try {
        sinAuditoria = b.GrabarConAuditoria(1, kFicheroTablaModelo115, claves,
                                            [&] { GrabarModelo115(datos_, nullptr); });
    } catch (const TErrorDatos& e) {
        dlg.aviso("No se ha podido grabar el modelo", e.mensaje());
        return false;
    }
    if (!sinAuditoria.isEmpty())
        dlg.aviso(kAuditoriaNoAnotada, sinAuditoria);
    const bool modificado = b.HayModificacion || b.Insertar;
    try {
        ultimoFichero_ = OtrosProcesosModelo115(datos_, empresa_, salida, modificado, reloj_());
        LeerModelo115(datos_.Clave, datos_);
    } catch (const TErrorDatos& e) {
        dlg.aviso("No se ha podido sellar el modelo", e.mensaje());
    }
    b.Insertar = false;
    b.HayModificacion = false;
    b.GrabarActivo = b.BorrarActivo = true;
    claveTemporal_ = datos_.Clave;
    const bool callado = noSacarMensaje_ || salida != TSalidaModelo::Ninguna;
    if (!callado)
        dlg.aviso("El modelo se ha grabado correctamente", QString());
    Mostrar();
    EstadoBotones();
    if (!ultimoFichero_.DireccionWeb.isEmpty())
        QDesktopServices::openUrl(QUrl(ultimoFichero_.DireccionWeb));
    if (!ultimoFichero_.FicheroPDF.isEmpty()) {
        // A paper run before 2015: the predeclaration the agency's module
        // printed, to print or mail from the display.
        TDatosVisorPDF v;
        InicializarDatosVisorPDF(v);
        v.FicheroPDF = ultimoFichero_.FicheroPDF;
        v.Mail = v.Acrobat = v.VisorExterno = true;
        v.DirMail = empresa_.EMail;
        v.TitVentana = "Modelo " + QString::number(kNumeroModelo115);
        VisualizarPDF(v);
    }
    if (ultimoFichero_.EntrarEnConfiguracion) {
        // The user sets the agency folder in the parameters window, which
        // hands back to this window.
        ParametrosActual().PasoParametros = 8;
        if (AbrirOpcion)
            AbrirOpcion(kFichaParametros);
    }
    return true;
}

bool TFModelo115::Borrar(bool confirmar) {
    TLogicaBarra& b = Barra1->Logica();
    const TClaveModelo115 k = ClaveMostrada();
    if (b.Insertar || !k.Completa())
        return false;
    if (confirmar && !platform::dialogos().confirmar("Confirme si desea borrar el modelo",
                                                     QString(), false))
        return false;
    b.LeerDerechos();
    if (!b.PuedeBorrar) {
        platform::dialogos().aviso(kSinDerechoBorrar, QString());
        return false;
    }
    const QStringList claves = ClavesAuditoria(k);
    QString sinAuditoria;
    try {
        sinAuditoria = b.GrabarConAuditoria(2, kFicheroTablaModelo115, claves,
                                            [&] { BorrarModelo115(k, nullptr); });
    } catch (const TErrorDatos& e) {
        platform::dialogos().aviso("No se ha podido borrar el modelo", e.mensaje());
        return false;
    }
    if (!sinAuditoria.isEmpty())
        platform::dialogos().aviso(kAuditoriaNoAnotada, sinAuditoria);
    // The keys stay: the screen shows the return as new again.
    b.Insertar = true;
    const bool callado = noSacarMensaje_;
    noSacarMensaje_ = true;
    Leer();
    noSacarMensaje_ = callado;
    b.BorrarActivo = false;
    Barra1->Refrescar();
    return true;
}

bool TFModelo115::Borrador() {
    Recoger();
    if (!datos_.Clave.Completa()) {
        platform::dialogos().aviso("Faltan datos para generar listado", QString());
        return false;
    }
    // The draft shows the stored return: saved first, silently; a return
    // that cannot be saved prints nothing.
    noSacarMensaje_ = true;
    const bool grabado = Grabar(TSalidaModelo::Ninguna);
    noSacarMensaje_ = false;
    if (!grabado)
        return false;
    TFormularioDocumentos f;
    f.NoCopias = true;
    f.Mail = empresa_.EMail;
    f.Asunto = AsuntoBorradorModelo115(claveTemporal_, empresa_.DeclaracionMensual);
    f.AlMostrar = AlMostrarDocumentos;
    f.Execute(this);
    if (f.TipoSalida == kDocNinguno)
        return false;
    TSalidaBorrador115 s;
    s.Formato = f.TipoSalida;
    s.Mail = f.Mail.trimmed();
    s.Asunto = f.Asunto;
    s.Mensaje = f.Mensaje;
    return ImprimirBorrador(s);
}

bool TFModelo115::ImprimirBorrador(const TSalidaBorrador115& salida) {
    try {
        if (ImprimirBorradorGuardado115(claveTemporal_, empresa_, salida))
            return true;
    } catch (const TErrorDatos& e) {
        platform::dialogos().aviso(kLecturaFallida, e.mensaje());
    }
    return false;
}

void TFModelo115::ChequearPanel(QWidget* panel, bool& noSeguir) {
    Recoger();
    const TClaveModelo115& k = datos_.Clave;
    QString aviso;
    if (panel == PanelBarra1) {
        if (!k.Completa())
            aviso = "Faltan datos para generar listado";
    } else {
        aviso = ComprobarSalidaModelo115(k, datos_, empresa_.DeclaracionMensual,
                                         panel == PanelModelo ? TSalidaModelo::Papel : TSalidaModelo::Fichero);
    }
    if (!aviso.isEmpty()) {
        platform::dialogos().aviso(aviso, QString());
        noSeguir = true;
    }
}

void TFModelo115::MoverPeriodo(int paso) {
    TClaveModelo115 k = ClaveMostrada();
    if (!::MoverPeriodo(k, paso, empresa_.DeclaracionMensual))
        return;
    if (Barra1->Logica().HayModificacion &&
        !platform::dialogos().confirmar(
            QString::fromUtf8("El registro se ha modificado pero no se ha realizado la grabación"),
            "Confirme si desea cambiar de periodo", false))
        return;
    Periodo->SetValor(k.Periodo);
    TipoDeclaracion->SetValor(k.TipoDeclaracion);
    Barra1->Logica().LecturaMaestro();
}

void TFModelo115::Recalcular() {
    TLogicaBarra& b = Barra1->Logica();
    if (b.Insertar)
        return;
    if (!platform::dialogos().confirmar("Confirme que desea recalcular el modelo",
                                        QString::fromUtf8("Se borrará el modelo grabado"), false))
        return;
    noSacarMensaje_ = true;
    if (Borrar(false))
        b.LecturaMaestro();
    noSacarMensaje_ = false;
}

void TFModelo115::Funcion(int funcion) {
    switch (funcion) {
    case kFuncionRecalcular:
        Recalcular();
        break;
    case kFuncionPeriodoAnterior:
        MoverPeriodo(-1);
        break;
    case kFuncionPeriodoSiguiente:
        MoverPeriodo(+1);
        break;
    case kFuncionBorrador:
        Borrador();
        break;
    case kFuncionFichero:
        Grabar(TSalidaModelo::Fichero);
        break;
    case kFuncionComprobacion:
        Comprobacion();
        break;
    case kFuncionResumen:
        Resumen();
        break;
    case kBotonNuevo:
        Barra1->Logica().Inicializar();
        break;
    default:
        break;
    }
}

bool TFModelo115::Resumen(int tipo, const QString& rutaPdf) {
    const int ejercicio = Ejercicio->Logica().Ve();
    if (empresa_.Codigo == 0 || ejercicio == 0) {
        platform::dialogos().aviso("Faltan datos para generar listado", QString());
        return false;
    }
    std::unique_ptr<platform::TClientDataSet> tabla;
    try {
        tabla = TablaResumenModelo115(empresa_, ejercicio);
    } catch (const TErrorDatos& e) {
        platform::dialogos().aviso(kLecturaFallida, e.mensaje());
        return false;
    }
    TInforme informe;
    PrepararResumenModelo115(informe, *tabla, ejercicio);
    informe.RutaPDF = rutaPdf;
    informe.EMail = empresa_.EMail;
    informe.Asunto = AsuntoResumenModelo115(ejercicio);
    return informe.Listar(tipo, "EMP,TIPDEC,LIN");
}

bool TFModelo115::Comprobacion(int tipo, const QString& rutaPdf) {
    const TClaveModelo115 k = ClaveMostrada();
    if (!k.Completa()) {
        platform::dialogos().aviso("Faltan datos para generar listado", QString());
        return false;
    }
    const TAplicacion* a = ObtenerAplicacion();
    const QString producto = a ? a->FAplicacion : QString("QBXIMP");
    std::unique_ptr<platform::TClientDataSet> tabla;
    platform::dialogos().abrirMensajeProceso(QString::fromUtf8("Generando listado de comprobación"), false);
    try {
        const TRangoFechas rango = RangoPeriodoModelo115(k.Ejercicio, k.Periodo, empresa_.DeclaracionMensual);
        tabla = TablaComprobacionModelo115(
            empresa_, producto == kProductoContable && a ? a->FBDatos : QString::number(empresa_.Codigo),
            FilasComprobacionModelo115(producto, empresa_.Codigo, rango));
    } catch (const TErrorDatos& e) {
        platform::dialogos().cerrarMensajeProceso();
        platform::dialogos().aviso(kLecturaFallida, e.mensaje());
        return false;
    }
    platform::dialogos().cerrarMensajeProceso();
    TInforme informe;
    PrepararComprobacionModelo115(informe, *tabla, k.Ejercicio, k.Periodo, empresa_.DeclaracionMensual);
    informe.RutaPDF = rutaPdf;
    informe.EMail = empresa_.EMail;
    informe.Asunto = AsuntoComprobacionModelo115(k.Ejercicio, k.Periodo, empresa_.DeclaracionMensual);
    return informe.Listar(tipo, "EMP,LIN");
}

QWidget* CrearFModelo115(QWidget* propietario) { return new TFModelo115(propietario); }
