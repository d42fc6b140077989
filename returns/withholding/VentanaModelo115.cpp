#include "returns/withholding/VentanaModelo115.h"

#include "app/Aplicacion.h"
#include "bar/BarraQt.h"
#include "common/BusquedasReferencia.h"
#include "controls/EntradaQt.h"
#include "data/ErrorDatos.h"
#include "output/Borradores.h"
#include "platform/ClientDataSet.h"
#include "platform/Dialogos.h"
#include "reports/Informe.h"
#include "reports/ListadoErrores.h"

#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>

namespace {

constexpr int kMargen = 8;
constexpr int kAltoClaves = 60;
constexpr int kAltoBarra = 39; // the bar's strip

QStringList BotonesModelo115() {
    QStringList b{"1*", "2*", "0*", "3*"};
    while (b.size() < 20)
        b << QString();
    return b + QStringList{"Diskette*Grabar modelo", "Borrado*Borrar modelo",
                           "Nuevo*Inicializar pantalla", "BAR49*Generar fichero para la A.E.A.T.",
                           "Listado*Borrador del modelo", "Listado*Resumen de declaraciones del ejercicio",
                           "Listado*Predeclaración en papel"};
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
    TipoDeclaracion = Campo("TIPDEC", "Declaración", TEntradaTipo::Entero);
    TipoDeclaracion->SetTipoEntrada(TTipoEntrada::TeOpciones);
    TipoDeclaracion->SetItems({"Ordinaria", "Complementaria"});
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

    for (TEntrada* c : {Casilla1, Casilla2, Casilla3, Casilla4, Casilla5, Justificante, FormaPago,
                        NRC, IBAN})
        c->Logica().OnSalidaconCambio = [this, c](QObject*) { CasillaCambiada(c); };
    Empresa->Logica().OnExit = [this](QObject*) { EmpresaCambiada(); };

    TLogicaBarra& b = Barra1->Logica();
    b.Fichero = kFicheroTablaModelo115;
    Barra1->VincularCampos();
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

    Disponer();

    const TAplicacion* a = ObtenerAplicacion();
    const int activa = a ? a->EmpresaActual : 0;
    try {
        empresa_ = LeerEmpresaModelo115(activa);
    } catch (const TErrorDatos& e) {
        platform::dialogos().aviso(kLecturaFallida, e.mensaje());
    }
    const TClaveModelo115 k = ClaveInicial(empresa_.Codigo, empresa_.DeclaracionMensual, reloj_());
    Ejercicio->SetValor(k.Ejercicio);
    if (k.Completa()) {
        Empresa->SetValor(k.Empresa);
        Periodo->SetValor(k.Periodo);
        TipoDeclaracion->SetValor(k.TipoDeclaracion);
        NombreEmpresa->setText(empresa_.Nombre);
        b.LecturaMaestro();
    }
    Barra1->Refrescar();
}

TFModelo115::~TFModelo115() = default;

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
    const int altoPagina = std::min(Pagina->height() + 4, 640);
    Desplazamiento->setGeometry(kMargen, yPagina, anchoPagina, altoPagina);
    const int xPago = kMargen + anchoPagina + kMargen;
    int y = yPagina;
    for (TEntrada* c : {FormaPago, NRC, IBAN}) {
        c->SetTituloPos(TTituloPos::Arriba);
        c->SetEdicionWidth(c == IBAN ? 260 : 180);
        c->move(xPago, y);
        c->adjustSize();
        y += c->height() + kMargen;
    }
    tamano_ = QSize(xPago + 280 + kMargen, yPagina + altoPagina + kMargen);
    resize(tamano_);
}

QSize TFModelo115::sizeHint() const { return tamano_; }

void TFModelo115::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Barra1->setGeometry(0, 0, width(), kAltoBarra);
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
    try {
        empresa_ = LeerEmpresaModelo115(codigo);
    } catch (const TErrorDatos& e) {
        empresa_ = TEmpresaModelo115{};
        platform::dialogos().aviso(kLecturaFallida, e.mensaje());
    }
    NombreEmpresa->setText(empresa_.Nombre);
}

void TFModelo115::Leer() {
    const TClaveModelo115 k = ClaveMostrada();
    if (k.Empresa != empresa_.Codigo)
        EmpresaCambiada();
    try {
        if (Barra1->Logica().Insertar || !LeerModelo115(k, datos_))
            datos_ = NuevoModelo115(k, empresa_, reloj_());
    } catch (const TErrorDatos& e) {
        platform::dialogos().aviso(kLecturaFallida, e.mensaje());
        datos_ = TDatosModelo115{};
        datos_.Clave = k;
    }
    Mostrar();
    Barra1->Logica().HayModificacion = false;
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
        {"EtiDelegacion", r.CodAdmin ? NombreDelegacion(r.CodAdmin) : QString()},
        {"EtiAdministracion", r.CodAdmin ? NombreAdministracion(r.CodAdmin) : QString()},
        {"EtiCodigo", r.CodAdmin ? QString("%1").arg(r.CodAdmin, 5, 10, QChar('0')) : QString()},
    };
    for (const auto& [componente, texto] : rotulos)
        Pagina->Rotular(QString::fromLatin1(componente), texto);
    ActivarComplementaria();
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
    if (campo == NRC || campo == FormaPago) {
        if (QuitarNRCSobrante(datos_))
            platform::dialogos().aviso(kAvisoNRCSobrante1, kAvisoNRCSobrante2);
    }
    Mostrar();
    Barra1->Logica().HayModificacion = true;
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
    try {
        GrabarModelo115(datos_, [&] { b.GrabarOperacion(1, kFicheroTablaModelo115, claves); });
    } catch (const TErrorDatos& e) {
        dlg.aviso("No se ha podido grabar el modelo", e.mensaje());
        return false;
    }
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
    Barra1->Refrescar();
    if (!ultimoFichero_.DireccionWeb.isEmpty())
        QDesktopServices::openUrl(QUrl(ultimoFichero_.DireccionWeb));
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
    try {
        BorrarModelo115(k, [&] { b.GrabarOperacion(2, kFicheroTablaModelo115, claves); });
    } catch (const TErrorDatos& e) {
        platform::dialogos().aviso("No se ha podido borrar el modelo", e.mensaje());
        return false;
    }
    // The keys stay: the screen shows the return as new again.
    b.Insertar = true;
    Leer();
    b.BorrarActivo = false;
    Barra1->Refrescar();
    return true;
}

bool TFModelo115::Borrador(TModosImpresion modo, const QString& carpeta, const QString& fichero) {
    Recoger();
    if (!datos_.Clave.Completa()) {
        platform::dialogos().aviso("Faltan datos para generar modelo", QString());
        return false;
    }
    RegistroBorrador115 r = RegistroBorradorModelo115(datos_, empresa_);
    r.ModoImpresion = modo;
    r.RutaGrabacion = carpeta;
    r.FicheroGrabacion = fichero;
    return ImprimirBorradorModelo115(r);
}

void TFModelo115::Funcion(int funcion) {
    switch (funcion) {
    case kBotonFichero:
        Grabar(TSalidaModelo::Fichero);
        break;
    case kBotonBorrador:
        Borrador();
        break;
    case kBotonResumen:
        Resumen();
        break;
    case kBotonPapel:
        Grabar(TSalidaModelo::Papel);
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
        platform::dialogos().aviso("Faltan datos para generar el listado", QString());
        return false;
    }
    QList<TFilaResumen115> filas;
    try {
        filas = FilasResumenModelo115(empresa_, ejercicio);
    } catch (const TErrorDatos& e) {
        platform::dialogos().aviso(kLecturaFallida, e.mensaje());
        return false;
    }
    auto fecha = [](int f) {
        return f == 0 ? QString()
                      : QString("%1/%2/%3").arg(f % 100, 2, 10, QChar('0')).arg(f / 100 % 100, 2, 10, QChar('0')).arg(f / 10000);
    };
    platform::TClientDataSet datos;
    datos.FieldDefs = {{"PER", platform::ftString, 20},  {"NOMTIP", platform::ftString, 14},
                       {"NUMPER", platform::ftInteger, 0}, {"BASE", platform::ftCurrency, 0},
                       {"RETEN", platform::ftCurrency, 0}, {"IMPING", platform::ftCurrency, 0},
                       {"FECLIS", platform::ftString, 10}, {"FECFIC", platform::ftString, 10}};
    datos.CreateDataSet();
    for (const TFilaResumen115& f : filas) {
        datos.Append();
        datos.FieldByName("PER").SetValue(f.PER);
        datos.FieldByName("NOMTIP").SetValue(f.NOMTIP);
        datos.FieldByName("NUMPER").SetValue(f.NUMPER);
        datos.FieldByName("BASE").SetValue(f.BASE);
        datos.FieldByName("RETEN").SetValue(f.RETEN);
        datos.FieldByName("IMPING").SetValue(f.IMPING);
        datos.FieldByName("FECLIS").SetValue(fecha(f.FECLIS));
        datos.FieldByName("FECFIC").SetValue(fecha(f.FECFIC));
        datos.Post();
    }
    TInforme informe;
    informe.Titulo = TituloResumenModelo115(ejercicio);
    informe.Cabecera = {"{1}1{4}PER{5}Periodo{7}1{9}1",      "{1}1{4}NOMTIP{5}Declaración{7}150{9}1",
                        "{1}1{4}NUMPER{5}Perceptores{7}260{9}2", "{1}1{4}BASE{5}Base{7}340{9}14",
                        "{1}1{4}RETEN{5}Retenciones{7}440{9}14", "{1}1{4}IMPING{5}A ingresar{7}540{9}14",
                        "{1}1{4}FECLIS{5}Papel{7}660{9}1",      "{1}1{4}FECFIC{5}Fichero{7}740{9}1"};
    informe.Inicializar();
    informe.FicheroDataSet = &datos;
    informe.RutaPDF = rutaPdf;
    return informe.Listar(tipo, QString());
}

QWidget* CrearFModelo115(QWidget* propietario) { return new TFModelo115(propietario); }
