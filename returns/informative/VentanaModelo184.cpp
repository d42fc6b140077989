#include "returns/informative/VentanaModelo184.h"

#include "app/Aplicacion.h"
#include "app/ParametrosActual.h"
#include "bar/BarraQt.h"
#include "common/BusquedasReferencia.h"
#include "common/Correo.h"
#include "common/MostrarPDF.h"
#include "companies/EmpresaActual.h"
#include "controls/EntradaQt.h"
#include "controls/Tabla.h"
#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "data/Condiciones.h"
#include "data/ErrorDatos.h"
#include "output/InformeRave.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"
#include "reports/Informe.h"
#include "returns/comun/PanelesModelo.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>

namespace {

constexpr int kParametros184 = 10;
constexpr int kBotonListado = 5, kBotonPDF = 6, kBotonFichero = 7, kBotonCertificados = 10;
// The amounts of an income line are wide enough for the longest of the
// captions they take by key; the sub-key's description runs to the edge
// of its group.
constexpr int kAnchoImporte = 96, kAnchoNombreSubclave = 278, kAnchoNombreSubclaveSocio = 304;
constexpr int kPrimerImporte = 10, kPrimerImporteActividad = 210, kXEpigrafe = 136;
// The income grid's key and sub-key columns hold their names whole.
constexpr int kAnchoColumnaClave = 275, kAnchoColumnaSubclave = 320;
constexpr int kFilasGrid = 10;

// Moves a field (its caption and edit) to `x` and sets its caption.
void Colocar(TEntrada* e, int x, const QString& titulo) {
    e->move(x, e->y());
    e->SetTitulo(titulo);
    e->show();
}

TDefinicionInformativa Definicion184() {
    TDefinicionInformativa d;
    d.NumeroModelo = kNumeroModelo184;
    d.Fichero = kFicheroMaestro184;
    d.Nombre = "F30";
    d.Titulo = "Modelo 184";
    d.Tamano = {960, 640};
    d.PrimerAno = kPrimerAnoModelo184;
    d.UltimoAno = [] { return ParametrosActual().AnoAnuales; };
    d.CampoFecha = "FEC";
    d.PrimerCampo = "IMPNEG";
    // The company's checks and the type's notice come before the notice of
    // a new declaration (DeclaracionLeida).
    d.AvisoNuevo = false;
    d.SitioNombre = {276, 66, 230, 22};
    d.SitioCuaderno = {0, 96, 960, 540};
    const auto E = TEntradaTipo::Entero, F = TEntradaTipo::Fecha, T = TEntradaTipo::Texto,
               I = TEntradaTipo::Importe, N = TEntradaTipo::Numero;
    const auto C = [](const char* field, const char* nombre, const char* titulo, TEntradaTipo tipo, int longitud,
                      int x, int y, int ancho, int barra = 1, const char* panel = "") {
        TCampoInformativa c =
            CampoInformativa(field, nombre, QString::fromUtf8(titulo), tipo, longitud, x, y, ancho, barra, panel);
        // The texts of the lines in capitals.
        return barra >= 2 && tipo == TEntradaTipo::Texto ? c.EnMayusculas() : c;
    };
    const int R = TFIMP30::kBarraRentas, S = TFIMP30::kBarraSocios;
    const char *tipoRentas = "TipoRentas", *rendimientos = "Rendimientos", *inmueble = "PanelInmueble",
               *gastos = "PanelGastos", *socio = "DatosSocio", *claveSocio = "TipoRentasSocio",
               *economicos = "DatosEconomicos";
    d.Campos = {
        // In the order of the keys: the bar reads them one after the other.
        C("ANO", "Ejercicio", "Ejercicio", E, 4, 8, 48, 60).ComoClave(1),
        C("TIP", "TipoDeclaracion", "Declaración", E, 1, 74, 48, 130)
            .ComoClave(2)
            .ConOpciones({"Ordinaria", "Complementaria", "Sustitutiva"}, 130),
        C("EMP", "Empresa", "Empresa", E, 5, 210, 48, 60).ComoClave(3),
        C("FEC", "Fecha", "Fecha Emisión", F, 10, 512, 48, 90),
        C("IMPNEG", "Importe", "Cifra de negocios", I, 14, 608, 48, 120),
        C("DECANT", "DeclaracionAnterior", "Nº declaración anterior", T, 13, 734, 48, 130).Escondido(),
        C("GRA184", "FechaGrabacion", "", F, 10, 0, 0, 10).Escondido(),
        // The income lines.
        C("CLA", "Clave", "Clave", T, 1, 0, 16, 40, R, tipoRentas).Requerido(),
        C("SUBCLA", "Subclave", "Subclave", E, 2, 46, 16, 56, R, tipoRentas),
        C("TIPREG", "TipoRegimen", "Régimen", E, 1, 200, 16, 180, R, tipoRentas)
            .ConOpciones({QString::fromUtf8("Estimación directa"), QString::fromUtf8("Estimación objetiva")}, 180),
        C("TIPACT", "TipoActividad", "Tipo de actividad", E, 1, 0, 16, 130, R, rendimientos),
        C("EPI", "Epigrafe", "Epígrafe", T, 6, kXEpigrafe, 16, 66, R, rendimientos),
        C("ING", "Ingresos", " Ingreso íntegro", I, 14, 10, 16, kAnchoImporte, R, rendimientos),
        C("GAS", "Gastos", "        Gastos", I, 14, 110, 16, kAnchoImporte, R, rendimientos),
        C("REN", "Renta", " Renta atribuible", I, 14, 210, 16, kAnchoImporte, R, rendimientos),
        C("SIT", "Entrada2", "Situación", E, 1, 0, 16, 420, R, inmueble)
            .ConOpciones(
                {QString::fromUtf8("Inmueble de cualquier punto de España, excepto País Vasco y Navarra"),
                 QString::fromUtf8("Inmueble situado en el País Vasco"),
                 QString::fromUtf8("Inmueble situado en la Comunidad Foral de Navarra"),
                 QString::fromUtf8("Inmueble en las situaciones anteriores pero sin referencia catastral"),
                 QString::fromUtf8("Inmueble situado en el extranjero")},
                420),
        C("REFCAT", "Catastral", "Referencia catastral", T, 20, 426, 16, 170, R, inmueble),
        C("GAS1", "Gastos1", "Personal", I, 14, 0, 16, 100, R, gastos),
        C("GAS2", "Gastos2", "Bienes/Servicios", I, 14, 106, 16, 100, R, gastos),
        C("GAS3", "Gastos3", "Tributos", I, 14, 212, 16, 100, R, gastos),
        C("GAS4", "Gastos4", "Otros gastos", I, 14, 318, 16, 100, R, gastos),
        // The members.
        C("NIFPER", "NIF", "N.I.F. Perceptor", T, 14, 0, 16, 110, S, socio).Requerido(),
        C("NIFREP", "Representante", "N.I.F. representante", T, 10, 116, 16, 110, S, socio),
        C("NOM", "NombreSocio", "Nombre", T, 50, 232, 16, 260, S, socio).Requerido(),
        C("PRO", "ProvinciaSocio", "Provincia", E, 2, 498, 16, 60, S, socio),
        C("DOM", "DomicilioSocio", "Domicilio", T, 40, 564, 16, 300, S, socio),
        C("CLA", "ClaveSocio", "Clave", T, 1, 0, 16, 40, S, claveSocio).Requerido(),
        C("SUBCLA", "SubclaveSocio", "Subclave", E, 2, 46, 16, 56, S, claveSocio),
        C("NUMDIA", "Dias", "Días", E, 3, 0, 16, 50, S, economicos),
        C("MIE31", "Miembro", "Miembro a 31/12", T, 1, 56, 16, 110, S, economicos).ComoMarca(),
        C("PORPAR", "Porcentaje", "%", N, 6, 172, 16, 70, S, economicos),
        C("DUV", "Base", "Importe", I, 14, 248, 16, 110, S, economicos),
        C("REDU", "Reduccion", "Reducción", I, 14, 364, 16, 110, S, economicos),
    };
    // Each page: the bar, the grid and the entry under it.
    const int y = TTabla::AltoLineas(kFilasGrid) + 4;
    TLineasInformativa rentas;
    rentas.Fichero = kFicheroRentas184;
    rentas.PrimerCampo = "CLA";
    rentas.Columnas = {"CLA", "SUBCLA", "ING", "GAS", "REN"};
    rentas.Titulos = {"Clave de rentas", "Subclave", "Importes", "Gastos", "Rentas"};
    rentas.ColumnasTabla = "2,M1,3,M1,4,M1";
    rentas.Filas = kFilasGrid;
    rentas.Grid = {44, 0, 900, 0};
    rentas.SitioBarra = {0, 0, 40, 200};
    rentas.Pagina = "Rentas";
    TLineasInformativa socios = rentas;
    socios.Fichero = kFicheroSocios184;
    socios.PrimerCampo = "NIFPER";
    socios.Columnas = {"NIFPER", "NOM", "DOM", "PORPAR", "DUV", "REDU"};
    socios.Titulos = {"N.I.F. Perceptor", "Nombre", "Domicilio", "%", "Importe", QString::fromUtf8("Reducción")};
    socios.ColumnasTabla = "3,N1,4,M1,5,M1";
    socios.Pagina = "Socios";
    d.Lineas = {rentas, socios};
    d.Paneles = {
        {tipoRentas, "Tipo de rentas", {44, y, 390, 70}, R},
        {rendimientos, "Rendimientos ", {44 + 394, y, 506, 70}, R},
        {inmueble, "Datos del inmueble", {44, y + 72, 640, 64}, R, true},
        {gastos, "Detalle de gastos", {44, y + 72, 640, 64}, R, true},
        {socio, "Datos del socio", {44, y, 900, 60}, S},
        {claveSocio, "Tipo de rentas", {44, y + 62, 416, 60}, S},
        {economicos, QString::fromUtf8("Datos económicos "), {464, y + 62, 480, 60}, S},
    };
    d.Botones = BotonesBarraModelo(
        {"1*", "2*", "0*", "3*"},
        {"Diskette*Grabar modelo", "Borrado*Borrar modelo", "Nuevo*Inicializar pantalla", "*",
         "BAR4*Listado por impresora", QString::fromUtf8("BAR6*Generación de fichero PDF"),
         QString::fromUtf8("BAR21*Generación de fichero para envío AEAT"), "*", "*",
         QString::fromUtf8("BAR30*Emisión de certificados de retenciones")});
    d.Salidas = {{"PanelBarra1", "Certificados", {}, {"PDF", QString::fromUtf8("Correo electrónico")}, {}}};
    d.XSalidas = 10 * 35 + 12;
    return d;
}

} // namespace

TFIMP30::TFIMP30(QWidget* parent, TReloj reloj) : TVentanaInformativa(Definicion184(), parent, std::move(reloj)) {
    Barra2 = BarraLineas(kBarraRentas);
    Barra3 = BarraLineas(kBarraSocios);
    Tabla2 = TablaLineas(kBarraRentas);
    Tabla2->setObjectName("Tabla2");
    Tabla1 = TablaLineas(kBarraSocios);
    Tabla1->setObjectName("Tabla1");
    Fecha = FechaEmision;
    Importe = CampoDeclarante("IMPNEG");
    DeclaracionAnterior = CampoDeclarante("DECANT");
    PanelInmueble = Panel("PanelInmueble");
    PanelGastos = Panel("PanelGastos");
    PanelBarra1 = PanelSalida("PanelBarra1");
    TitulosEnterosGrid(Tabla2, 0, kAnchoColumnaClave);
    TitulosEnterosGrid(Tabla2, 1, kAnchoColumnaSubclave);
    TitulosEnterosGrid(Tabla1);
    Barra1->Logica().PrimeraPagina = [this] { Cuaderno->setCurrentIndex(0); };

    NombreSubclave = new QLabel(Panel("TipoRentas"));
    NombreSubclave->setObjectName("NombreSubclave");
    NombreSubclave->setGeometry(108, 34, kAnchoNombreSubclave, 22);
    QStringList actividades;
    for (int i = 1; i <= 24 && !TextoOpcion(36, i).isEmpty(); ++i)
        actividades << TextoOpcion(36, i);
    Renta("TIPACT")->SetTipoEntrada(TTipoEntrada::TeOpciones);
    Renta("TIPACT")->SetItems(actividades);
    // Its list stops short of the heading beside it.
    Renta("TIPACT")->SetComboWidth(130);

    NombreSubclaveSocio = new QLabel(Panel("TipoRentasSocio"));
    NombreSubclaveSocio->setObjectName("NombreSubclaveSocio");
    NombreSubclaveSocio->setGeometry(108, 34, kAnchoNombreSubclaveSocio, 22);
    // The box ticked beside its caption, on the line of the edits.
    TEntrada* miembro = Socio("MIE31");
    miembro->SetTituloPos(TTituloPos::Izquierda);
    miembro->SetTituloEsp(miembro->Etiqueta()->sizeHint().width() + 6);
    miembro->move(miembro->x(), 30);
    Socio("PORPAR")->Logica().Decimales = 2;

    // The key and the subkey of each income line with their names.
    Tabla2->ColumnasIzquierda = {1};
    Tabla2->TextoEscrito = [](const QModelIndex& i, const QString& texto) {
        if (i.column() > 1)
            return texto;
        const QString clave = i.siblingAtColumn(0).data(Qt::EditRole).toString().trimmed().toUpper();
        if (i.column() == 0)
            return clave.isEmpty() ? texto : clave + ". " + NombreClave184(clave);
        const int subclave = i.data(Qt::EditRole).toInt();
        if (clave.isEmpty() || subclave == 0)
            return QString();
        return QString::number(subclave) + ". " + NombreSubclave184(TipoSubclaveRenta184(clave), subclave);
    };

    // A key that the list leaves out is refused before the line takes it.
    Renta("CLA")->Logica().OnExit = [this](QObject*) {
        if (Renta("CLA")->Text().trimmed().toUpper() != kClaveSoloSocios184)
            return;
        platform::dialogos().aviso("Clave incorrecta", QString());
        Renta("CLA")->SetValor(QString());
        Renta("CLA")->Foco();
    };
    Renta("CLA")->Logica().OnSalidaconCambio = [this](QObject*) { ClaveSalidaconCambio(); };
    Socio("CLA")->Logica().OnExit = [this](QObject*) {
        if (Socio("CLA")->Text().trimmed().toUpper() != kClaveSoloEntidad184)
            return;
        platform::dialogos().aviso("Clave incorrecta", QString());
        Socio("CLA")->SetValor(QString());
        Socio("CLA")->Foco();
    };
    Socio("CLA")->Logica().OnSalidaconCambio = [this](QObject*) { ClaveSocioSalidaconCambio(); };
    Renta("SUBCLA")->Logica().OnSalida = [this](QObject*) {
        NombreSubclave->setText(NombreSubclave184(tipoSubclave_, Renta("SUBCLA")->Logica().Ve()));
    };
    Socio("SUBCLA")->Logica().OnSalida = [this](QObject*) {
        NombreSubclaveSocio->setText(
            NombreSubclave184(tipoSubclaveSocio_, Socio("SUBCLA")->Logica().Ve()));
    };
    Renta("ING")->Logica().OnSalidaconCambio = [this](QObject*) { CalcularRenta(); };
    Renta("GAS")->Logica().OnSalidaconCambio = [this](QObject*) { CalcularRenta(); };
    for (const char* g : {"GAS1", "GAS2", "GAS3"})
        Renta(g)->Logica().OnSalidaconCambio = [this](QObject*) { CalcularGastos(); };
    // Before the line is taken: it ends on this field.
    Renta("GAS4")->Logica().OnExit = [this](QObject*) { CalcularGastos(); };
    // Before the line is taken, so the value stored is the one allowed.
    Socio("REDU")->Logica().OnExit = [this](QObject*) {
        if (Socio("REDU")->Logica().V() == 0 ||
            ReduccionAdmitida184(Socio("CLA")->Text(), Socio("SUBCLA")->Logica().Ve()))
            return;
        platform::dialogos().aviso(
            QString::fromUtf8("No corresponde aplicar reducción a la clave de socio indicada"),
            QString());
        Socio("REDU")->SetValor(0.0);
        Socio("REDU")->Foco();
    };
    // No line yet: the income panel as a line without a key shows it.
    ConfigurarRenta();
}

// The exercise before the current one and an ordinary declaration; the
// company is the user's to type.
void TFIMP30::ProponerClaves() {
    Callado([&] {
        Ejercicio->SetValor(EjercicioAlAlcance(reloj_().year() - 1, AnoLimite()));
        TipoDeclaracion->SetValor(kDeclaracionOrdinaria);
    });
    Botones(Ejercicio->Logica().Ve(), false);
}

void TFIMP30::ClaveCambiada(TEntrada* clave) {
    if (clave == Ejercicio)
        Botones(Ejercicio->Logica().Ve(), false);
    else if (clave == TipoDeclaracion)
        DeclaracionAnterior->setVisible(TipoDeclaracion->Logica().Ve() != kDeclaracionOrdinaria);
}

void TFIMP30::LineaLeida(int barra) {
    if (barra == kBarraRentas)
        ConfigurarRenta();
    else
        ConfigurarSocio();
}

void TFIMP30::LineaNueva(int barra) {
    if (barra == kBarraRentas)
        ConfigurarRenta();
}

void TFIMP30::Botones(int ano, bool sinListados) {
    TLogicaBarra& b = Barra1->Logica();
    if (sinListados || ano >= kAnoSoloFichero184) {
        b.DesactivarIcono(kBotonListado);
        b.DesactivarIcono(kBotonPDF);
        return;
    }
    // Before the validated years button 6 writes the PDF of the listing;
    // then it prints the listing.
    GlifoBotonInformativa(b, kBotonPDF, ano < kPrimerAnoValidado184 ? "BAR6" : "BAR4");
    b.ActivarIcono(kBotonPDF);
    if (ano < kPrimerAnoValidado184)
        b.ActivarIcono(kBotonListado);
    else
        b.DesactivarIcono(kBotonListado);
}

TDeclaracionModelo184 TFIMP30::Declaracion() const {
    TDeclaracionModelo184 d;
    d.Ejercicio = Ejercicio->Logica().Ve();
    d.Tipo = TipoDeclaracion->Logica().Ve();
    d.Empresa = Empresa->Logica().Ve();
    d.FechaEmision = Fecha->Logica().Vf();
    d.Anterior = DeclaracionAnterior->Text().trimmed();
    d.CifraNegocios = Importe->Logica().V();
    return d;
}

void TFIMP30::DeclaracionLeida() {
    TLogicaBarra& b = Barra1->Logica();
    const TDeclaracionModelo184 d = Declaracion();
    platform::ServicioDialogos& dlg = platform::dialogos();
    DeclaracionAnterior->setVisible(d.Tipo != kDeclaracionOrdinaria);
    TEntidad184 e;
    try {
        e = CargarEntidad184(d.Empresa);
    } catch (const TErrorDatos& x) {
        dlg.aviso(kLecturaFallida, x.mensaje());
        return;
    }
    regimenEmpresa_ = e.TipoRegimen;
    if (e.Existe) {
        CargarEmpresaActual(d.Empresa);
        Botones(d.Ejercicio, e.TipoEmpresa == 2);
    }
    if (!b.Insertar)
        return;
    const QString rechazo = ComprobarEntidad184(e);
    if (!rechazo.isEmpty()) {
        dlg.aviso(rechazo, QString());
        VolverAClaves();
        return;
    }
    if (d.Tipo == kDeclaracionComplementaria) {
        // Its date of issue is the user's to give.
        Callado([&] { Fecha->SetValor(QString()); });
        dlg.aviso(QString::fromUtf8("No existe declaración complementaria del periodo"),
                  QString::fromUtf8("Deberá introducir los datos manualmente"));
        return;
    }
    dlg.aviso(QString::fromUtf8("El modelo no está grabado"),
              "Pulse <OK> para introducir los datos");
    try {
        if (HayEjercicioAnterior184(d.Ejercicio, d.Tipo, d.Empresa) &&
            dlg.confirmar("Existen datos en el modelo del ejercicio anterior",
                          "Confirme que desea copiar los datos", false))
            CopiarEjercicioAnterior();
    } catch (const TErrorDatos& x) {
        dlg.cerrarMensajeProceso();
        dlg.aviso(kLecturaFallida, x.mensaje());
    }
}

// Back to the keys with the exercise and the type kept and the company
// cleared, once the read has ended.
void TFIMP30::VolverAClaves() {
    QTimer::singleShot(
        0, this, [this, ano = Ejercicio->Logica().Ve(), tipo = TipoDeclaracion->Logica().Ve()] {
            TLogicaBarra& b = Barra1->Logica();
            b.Inicializar();
            Callado([&] {
                Ejercicio->SetValor(ano);
                TipoDeclaracion->SetValor(tipo);
                Empresa->SetValor(QString());
            });
            NombreEmpresa->clear();
            Empresa->Foco();
        });
}

void TFIMP30::CopiarEjercicioAnterior() {
    platform::ServicioDialogos& dlg = platform::dialogos();
    dlg.abrirMensajeProceso("Copiando datos del ejercicio anterior", false);
    const TDeclaracionModelo184 d = Declaracion();
    try {
        CopiarAnterior184(Rentas(), kFicheroRentas184, CamposCopiaRenta184(),
                          CamposCeroRenta184(), d.Ejercicio, d.Tipo, d.Empresa);
        CopiarAnterior184(Socios(), kFicheroSocios184, CamposCopiaSocio184(),
                          CamposCeroSocio184(), d.Ejercicio, d.Tipo, d.Empresa);
    } catch (...) {
        dlg.cerrarMensajeProceso();
        throw;
    }
    dlg.cerrarMensajeProceso();
    Barra1->Logica().HayModificacion = true;
    for (auto [barra, lineas] :
         {std::pair{Barra2, &Rentas()}, std::pair{Barra3, &Socios()}}) {
        barra->Logica().RefrescarLineas();
        lineas->Lineas.First();
        barra->Logica().NuevoDetalle(false);
    }
}

void TFIMP30::DisenoBase() {
    PanelGastos->hide();
    PanelInmueble->hide();
    Renta("GAS")->setEnabled(true);
}

void TFIMP30::ConfigurarRenta() {
    const QString clave = Renta("CLA")->Text().trimmed().toUpper();
    Renta("TIPREG")->hide();
    NombreSubclave->show();
    if (const int tipo = TipoSubclaveRenta184(clave))
        tipoSubclave_ = tipo;
    if (clave == "D" && regimenEmpresa_ == 4) {
        Renta("TIPREG")->show();
        NombreSubclave->hide(); // the regime takes its place
    }
    const bool actividad = clave == "D";
    const bool importe = clave == "G" || clave == "I" || clave == "K" || clave == "M";
    Renta("TIPACT")->setVisible(actividad);
    Renta("EPI")->setVisible(actividad);
    // Hidden, the heading keeps its place in the Tab order between the
    // activity type and the amounts.
    Renta("EPI")->move(actividad ? kXEpigrafe : kPrimerImporte / 2, Renta("EPI")->y());
    Renta("ING")->setVisible(!importe);
    Renta("GAS")->setVisible(!importe);
    // Every key that is neither an activity nor a single amount has the
    // three amounts in their first places, whatever the line before had.
    const int paso = kAnchoImporte + 4;
    if (!actividad && !importe) {
        Colocar(Renta("ING"), kPrimerImporte, QString::fromUtf8(" Ingreso íntegro"));
        Colocar(Renta("GAS"), kPrimerImporte + paso, "        Gastos");
        Colocar(Renta("REN"), kPrimerImporte + 2 * paso, " Renta atribuible");
    } else if (actividad) {
        Colocar(Renta("ING"), kPrimerImporteActividad, QString::fromUtf8(" Ingreso íntegro"));
        Colocar(Renta("GAS"), kPrimerImporteActividad + paso, "        Gastos");
        Colocar(Renta("REN"), kPrimerImporteActividad + 2 * paso, "   Rendim. neto");
    } else if (importe) {
        Colocar(Renta("REN"), kPrimerImporte, "       Importe");
    }
    NombreSubclave->setText(NombreSubclave184(tipoSubclave_, Renta("SUBCLA")->Logica().Ve()));
    DisenoBase();
    // From 2015 the property's data, or the expense detail, end the line.
    if (Ejercicio->Logica().Ve() >= kAnoDetalle184) {
        if (clave == "C") {
            PanelInmueble->show();
        } else if (actividad &&
                   (DatosEmpresaActual().TipoRegimen == 1 || DatosEmpresaActual().TipoRegimen == 2)) {
            PanelGastos->show();
            Renta("GAS")->setEnabled(false);
        }
    }
    MarcarFinDeLinea();
}

void TFIMP30::SalidaDetalle(TBarra* barra, TEntrada* e) {
    barra->Logica().SalidaCampoDetalle(&e->Logica(), false);
}

void TFIMP30::ClaveSalidaconCambio() {
    ConfigurarRenta();
    const QString clave = Renta("CLA")->Text().trimmed().toUpper();
    Renta("SUBCLA")->SetValor(SubclavePropuesta184(clave, false));
    NombreSubclave->setText(NombreSubclave184(tipoSubclave_, Renta("SUBCLA")->Logica().Ve()));
    SalidaDetalle(Barra2, Renta("SUBCLA"));
    if (clave == "D")
        (Renta("TIPREG")->isVisible() ? Renta("TIPREG") : Renta("TIPACT"))->Foco();
    else if (clave == "A" || clave == "C")
        Renta("ING")->Foco();
}

void TFIMP30::ConfigurarSocio() {
    const QString clave = Socio("CLA")->Text().trimmed().toUpper();
    if (const int tipo = TipoSubclaveSocio184(clave))
        tipoSubclaveSocio_ = tipo;
    Socio("SUBCLA")->setVisible(TipoSubclaveSocio184(clave) != 0);
    NombreSubclaveSocio->setVisible(Socio("SUBCLA")->isVisible());
    NombreSubclaveSocio->setText(
        NombreSubclave184(tipoSubclaveSocio_, Socio("SUBCLA")->Logica().Ve()));
}

void TFIMP30::ClaveSocioSalidaconCambio() {
    ConfigurarSocio();
    const QString clave = Socio("CLA")->Text().trimmed().toUpper();
    Socio("SUBCLA")->SetValor(SubclavePropuesta184(clave, true));
    NombreSubclaveSocio->setText(
        NombreSubclave184(tipoSubclaveSocio_, Socio("SUBCLA")->Logica().Ve()));
    SalidaDetalle(Barra3, Socio("SUBCLA"));
    if (clave == "A" || clave == "C" || clave == "D")
        Socio("NUMDIA")->Foco();
    else if (Socio("SUBCLA")->isVisible())
        Socio("SUBCLA")->Foco();
}

void TFIMP30::CalcularRenta() {
    Renta("REN")->SetValor(RentaNeta184(Renta("ING")->Logica().V(), Renta("GAS")->Logica().V()));
    SalidaDetalle(Barra2, Renta("REN"));
}

void TFIMP30::CalcularGastos() {
    Renta("GAS")->SetValor(SumaGastos184(Renta("GAS1")->Logica().V(), Renta("GAS2")->Logica().V(),
                                         Renta("GAS3")->Logica().V(), Renta("GAS4")->Logica().V()));
    SalidaDetalle(Barra2, Renta("GAS"));
    CalcularRenta();
}

void TFIMP30::AntesdeGrabar(bool& noGrabar) {
    Callado([&] { CampoDeclarante("GRA184")->SetValor(FechaEntera(reloj_())); });
    if (QueGenerar != kSalidaNinguna184 && Fecha->Logica().Vf() == 0) {
        platform::dialogos().aviso(
            QString::fromUtf8("Falta indicar la fecha de emisión del modelo 184"), QString());
        noGrabar = true;
        Fecha->Foco();
    }
}

void TFIMP30::Funcion(int f) {
    const int ano = Ejercicio->Logica().Ve();
    if (f == kBotonCertificados) {
        if (Barra1->Logica().Insertar) {
            platform::dialogos().aviso("El modelo 184 debe estar previamente grabado", QString());
            return;
        }
        GenerarCertificados(3);
        return;
    }
    if (f != kBotonListado && f != kBotonPDF && f != kBotonFichero)
        return;
    if (ano == 0 || Empresa->Logica().Ve() == 0)
        return;
    if (ano < kPrimerAnoModelo184 || ano > ParametrosActual().AnoAnuales) {
        platform::dialogos().aviso("El programa no permite generar modelos de ese ejercicio",
                                   QString());
        return;
    }
    generado_ = false;
    GrabarGenerandoModelo(Barra1->Logica(), QueGenerar, f - 4, kSalidaNinguna184);
}

// The certificates are those of a saved declaration.
void TFIMP30::ChequearSalida(const QString& panel, bool& noSeguir) {
    if (Barra1->Logica().Insertar) {
        platform::dialogos().aviso("El modelo 184 debe estar previamente grabado", QString());
        noSeguir = true;
        return;
    }
    TVentanaInformativa::ChequearSalida(panel, noSeguir);
}

void TFIMP30::Salida(const QString&, int funcion) {
    if (funcion == 21 || funcion == 22)
        GenerarCertificados(funcion == 21 ? 3 : 4);
}

void TFIMP30::OtrosProcesos() {
    if (QueGenerar == kSalidaNinguna184)
        return;
    const TDeclaracionModelo184 d = Declaracion();
    try {
        if (!ValidarFichero184(d))
            GenerarModelo184(d);
        else // refused for its faults: the output's date is 0
            SellarDeclarante(QueGenerar == kSalidaFichero184 ? "FIC184" : "LIS184", false);
    } catch (const TErrorDatos& x) {
        platform::dialogos().cerrarMensajeProceso();
        platform::dialogos().aviso(kLecturaFallida, x.mensaje());
    }
}

bool TFIMP30::ValidarFichero184(const TDeclaracionModelo184& d) {
    if (d.Ejercicio < kPrimerAnoValidado184)
        return false;
    QList<TErrorValidacion184> errores;
    ConMensajeProcesoModelo("Validando Fichero", [&] { errores = ValidarModelo184(d); });
    return !errores.isEmpty() && !SeguirConErroresInformativa([&] { ListarErroresValidacion184(errores, 21); });
}

void TFIMP30::GenerarModelo184(const TDeclaracionModelo184& d) {
    platform::ServicioDialogos& dlg = platform::dialogos();
    const TEntidad184 e = CargarEntidad184(d.Empresa);
    CargarEmpresaActual(d.Empresa);
    int tiempo = 0;
    bool hoja = false;
    if (BuscarClave1(kParametros184, 1)) {
        tiempo = LeerCampo(kParametros184, "TIEESP").toInt();
        hoja = LeerCampo(kParametros184, "HOJADI").toString().trimmed() == "*";
    }
    const QString carpeta = ParametrosActual().RutaFicherosAEAT;
    if (SalidaEnCarpeta184(QueGenerar, d.Ejercicio)) {
        if (!AvisarCarpetaInformativa(carpeta, QString::fromUtf8("Apartado <Gestión datos>, <Parámatros>")))
            return;
    }
    RegistroMaestro184 m = RegistroMaestroModelo184(d, e, QueGenerar, tiempo, hoja, carpeta);
    ConMensajeProcesoModelo("Generando modelo 184", [&] { EscribirModelo184(m, d, e.TipoRegimen); });
    const bool fichero = QueGenerar == kSalidaFichero184;
    const QString sello = fichero ? "FIC184" : "LIS184";
    if (!m.Listado) {
        if (m.NumeroErrores > 0 &&
            dlg.confirmar("Se han producido errores en la impresión del modelo",
                          "Confirme si desea visualizar un informe de dichos errores", true))
            ListarErroresModelo184(m, d.Empresa, 21);
        SellarDeclarante(sello, false);
        return;
    }
    SellarDeclarante(sello);
    generado_ = true;
    const QString ruta = platform::joinPath(platform::mapWindowsPath(carpeta), m.NombreFichero);
    if (fichero) {
        OfrecerPaginaAgencia(m.RutaFichero + m.NombreFichero, d.Ejercicio, ruta);
        return;
    }
    if (d.Ejercicio >= kPrimerAnoValidado184) {
        AbrirPredeclaracion(d.Ejercicio, ruta);
        return;
    }
    // The agency's module printed the declaration into the work folder.
    const QString pdf =
        m.Fichero ? m.Fichero->Ruta(QStringLiteral("P%1.PDF").arg(m.NumeroImpresion)) : QString();
    if (pdf.isEmpty() || !QFile::exists(pdf)) {
        dlg.aviso(QString::fromUtf8("No se ha instalado el sistema JAVA de gestión del modelo 184"),
                  "Consulta con su proveedor");
        return;
    }
    const QString copia =
        QDir(CarpetaTemporalRave()).filePath(QStringLiteral("P%1.PDF").arg(m.NumeroImpresion));
    QFile::remove(copia);
    QFile::copy(pdf, copia);
    TDatosVisorPDF v;
    InicializarDatosVisorPDF(v);
    v.FicheroPDF = copia;
    v.TipoPreview = QueGenerar == kSalidaListado184 ? 1 : 3;
    v.Asunto = v.TitVentana = "Modelo 184";
    v.NombreDocumentoGrabar = "Modelo_184";
    VisualizarPDF(v);
}

bool TFIMP30::GenerarCertificados(int modo) {
    platform::ServicioDialogos& dlg = platform::dialogos();
    const TDeclaracionModelo184 d = Declaracion();
    TDeclaracion184 c;
    c.Ejercicio = d.Ejercicio;
    c.Tipo = d.Tipo;
    c.Empresa = d.Empresa;
    c.Fecha = d.FechaEmision;
    c.FechaFirma = FechaEntera(reloj_());
    const bool correo = modo == 4;
    TResultadoCertificados184 r;
    try {
        CargarEmpresaActual(d.Empresa);
        r = ImprimirCertificados184(c, correo ? 5 : 3, Socio("NIFPER")->Text().trimmed().toUpper());
    } catch (const TErrorDatos& x) {
        dlg.aviso(kLecturaFallida, x.mensaje());
        return false;
    }
    // Without a stored member there is nothing to certify: the user is told
    // why, as the other informative returns do. Saving helps only when
    // there are changes on screen not saved yet.
    if (r.Paginas == 0 && r.SinDireccion.isEmpty() && r.Fallidos.isEmpty()) {
        const QString nif = Socio("NIFPER")->Text().trimmed().toUpper();
        dlg.aviso(QString::fromUtf8("No hay socios grabados para generar certificados"),
                  !nif.isEmpty() ? QString::fromUtf8("Ningún socio grabado tiene el N.I.F. ") + nif
                  : Barra1->Logica().HayModificacion.EnRegistro()
                      ? QStringLiteral("Grabe el modelo antes de generarlos")
                      : QString::fromUtf8("La declaración grabada no tiene socios"));
        return false;
    }
    if (!correo)
        return true;
    // Each member's certificate went to the member's own address.
    const int enviados = r.Paginas - int(r.Fallidos.size());
    QString texto =
        QString::fromUtf8("Certificados enviados por correo electrónico: %1").arg(enviados);
    if (!r.SinDireccion.isEmpty())
        texto +=
            QString::fromUtf8("\n\nSocios sin dirección de correo electrónico (no enviados):\n") +
            r.SinDireccion.join('\n');
    if (!r.Fallidos.isEmpty())
        texto += QString::fromUtf8("\n\nSocios cuyo envío ha fallado:\n") + r.Fallidos.join('\n');
    dlg.ventanaInformacion(texto, 80, 20);
    return enviados > 0 && r.SinDireccion.isEmpty() && r.Fallidos.isEmpty();
}

QWidget* CrearFIMP30(QWidget* propietario) {
    return new TFIMP30(propietario);
}
