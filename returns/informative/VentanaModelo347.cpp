#include "returns/informative/VentanaModelo347.h"

#include "app/Aplicacion.h"
#include "app/ParametrosActual.h"
#include "app/TablasMemoria.h"
#include "bar/BarraQt.h"
#include "bar/FormasDatosQt.h"
#include "common/Correo.h"
#include "companies/EmpresaActual.h"
#include "controls/EntradaQt.h"
#include "controls/Tabla.h"
#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "data/Condiciones.h"
#include "data/ErrorDatos.h"
#include "data/Moneda.h"
#include "output/CorreoPDF.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"
#include "reports/Informe.h"
#include "returns/comun/PanelesModelo.h"
#include "returns/informative/Cartas347.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QTabWidget>
#include <QUrl>

#include <algorithm>

namespace {

double R(double v) { return RedondearMoneda(v, MoEuros); }

} // namespace

TFModelo347::TFModelo347(QWidget* parent, TReloj reloj)
    : QWidget(parent), reloj_(reloj ? std::move(reloj) : RelojSistema()),
      lineas_(std::make_unique<TDetalleLineas>(AccesoDatos(), kFicheroDeclarados347)),
      inmueblesLineas_(std::make_unique<TDetalleLineas>(AccesoDatos(), kFicheroInmuebles347)) {
    setObjectName("FMOD52");
    setWindowTitle("Modelo 347");
    // Fits under the ribbon of a 1280 x 800 screen: the grid gives the height.
    resize(1000, 640);
    setMinimumSize(1000, 600);
    Barra1 = new TBarra(1, this);
    const int E = int(TEntradaTipo::Entero), F = int(TEntradaTipo::Fecha),
              T = int(TEntradaTipo::Texto), I = int(TEntradaTipo::Importe);
    Ejercicio = NuevoCampo(this, 1, "ANO", "Ejercicio", "Ejercicio", E, 4, 8, 48, 60);
    TipoDeclaracion = NuevoCampo(this, 1, "TIPDEC", "TipoDeclaracion", QString::fromUtf8("Declaración"), E, 1, 90, 48, 130);
    TipoDeclaracion->SetTipoEntrada(TTipoEntrada::TeOpciones);
    TipoDeclaracion->SetItems({"Ordinaria", "Complementaria", "Sustitutiva"});
    Empresa = NuevoCampo(this, 1, "EMP", "Empresa", "Empresa", E, 5, 240, 48, 60);
    NombreEmpresa = new QLabel(this);
    NombreEmpresa->setObjectName("Nombre");
    NombreEmpresa->setGeometry(310, 66, 260, 22);
    Fecha = NuevoCampo(this, 1, "FECEMI", "Fecha", "Fecha carta", F, 10, 580, 48, 90);
    Anterior = NuevoCampo(this, 1, "DECANT", "Anterior", QString::fromUtf8("Nº declaración anterior"), T, 13, 680, 48, 130);
    FechaFichero =
        NuevoCampo(this, 1, "FECFIC", "FechaFichero", "Fecha fichero", F, 10, 820, 48, 90);
    FechaFichero->setEnabled(false);
    TEntrada* grabacion =
        NuevoCampo(this, 1, "GRA347", "FechaGrabacion", QString(), F, 10, 0, 0, 10);
    grabacion->hide();
    Anterior->hide();

    Cuaderno = new QTabWidget(this);
    Cuaderno->setObjectName("Cuaderno");
    Cuaderno->setGeometry(0, 96, 1000, 600);
    auto* declarados = new QWidget;
    declarados->setObjectName("Declarados");
    auto* inmuebles = new QWidget;
    inmuebles->setObjectName("Inmuebles");
    Cuaderno->addTab(declarados, "Declarados");
    Cuaderno->addTab(inmuebles, "Inmuebles");

    // The parties: the detail bar along the left edge, the grid, the panels.
    Barra2 = new TBarra(2, declarados);
    Barra2->setGeometry(0, 0, 40, 200);
    Tabla1 = new TTabla(declarados);
    Tabla1->setObjectName("Tabla1");
    Tabla1->SetLineas(10);
    Tabla1->setGeometry(44, 0, 950, Tabla1->height());
    const int y = Tabla1->height() + 4;
    QWidget* datos = PanelTituladoModelo(declarados, "PanelDeclarado", "Datos declarado", {44, y, 950, 65});
    QWidget* importes = PanelTituladoModelo(declarados, "PanelImportes", "Importe de las operaciones", {44, y + 68, 330, 110});
    QWidget* metalico = PanelTituladoModelo(declarados, "PanelMetalico", QString::fromUtf8("Cantidades en metálico"), {378, y + 68, 200, 110});
    QWidget* sujetas = PanelTituladoModelo(declarados, "PanelSujetas", QString::fromUtf8("Transmisiones inmuebles sujetas a I.V.A."),
                             {582, y + 68, 410, 110});
    QWidget* marcas = PanelTituladoModelo(declarados, "PanelCaracteristicas", QString::fromUtf8("Características"), {44, y + 182, 700, 70});
    QWidget* caja = PanelTituladoModelo(declarados, "PanelCaja", "Operaciones criterio de caja", {748, y + 182, 244, 70});
    LineaDetalle = NuevoCampo(declarados, 2, "LIN", "LineaDetalle", QString::fromUtf8("Línea"), E, 5, 0, 0, 10);
    LineaDetalle->hide();
    struct Def {
        QWidget* panel;
        const char *field, *nombre, *titulo;
        int tipo, longitud, x, y, ancho;
    };
    const Def lineas[] = {
        {datos, "TIP", "Tipo", "Clave", T, 2, 0, 16, 40},
        {datos, "NOM", "Entrada1", "Nombre", T, 40, 46, 16, 240},
        {datos, "NIF", "NIF", "N.I.F.", T, 17, 292, 16, 120},
        {datos, "NIFREP", "Representante", "N.I.F. representante", T, 9, 418, 16, 110},
        {datos, "PRO", "Provincia", "Provincia", E, 2, 534, 16, 60},
        {datos, "PAINUE", "Pais", "País", T, 2, 600, 16, 50},
        {datos, "NIFINT", "NIFIntra", "N.I.F. intracomunitario", T, 17, 656, 16, 140},
        {datos, "MAIL", "Mail", "Email de envio de carta", T, 100, 802, 16, 140},
        {importes, "DUV", "Importe", "Importe anual", I, 14, 0, 16, 110},
        {importes, "IMP1", "Importe1", "1T", I, 14, 0, 58, 78},
        {importes, "IMP2", "Importe2", "2T", I, 14, 82, 58, 78},
        {importes, "IMP3", "Importe3", "3T", I, 14, 164, 58, 78},
        {importes, "IMP4", "Importe4", "4T", I, 14, 246, 58, 78},
        {metalico, "IMPMET", "Metalico", "Importe", I, 14, 0, 16, 110},
        {metalico, "ANOMET", "EjercicioMetalico", "Ejercicio", E, 4, 116, 16, 60},
        {sujetas, "SUJ1", "Sujetas1", "1T", I, 14, 0, 58, 78},
        {sujetas, "SUJ2", "Sujetas2", "2T", I, 14, 82, 58, 78},
        {sujetas, "SUJ3", "Sujetas3", "3T", I, 14, 164, 58, 78},
        {sujetas, "SUJ4", "Sujetas4", "4T", I, 14, 246, 58, 78},
        {sujetas, "SUJIVA", "SujetasIVA", "Importe anual", I, 14, 0, 16, 110},
        // The marks in two rows, each caption whole at the left of its box.
        {marcas, "SEG", "Seguro", "Operación de seguro", T, 1, 0, 20, 0},
        {marcas, "LOC", "Local", "Arrendamiento de local", T, 1, 230, 20, 0},
        {marcas, "IVACAJ", "IVACaja", "Operaciones I.V.A. de caja", T, 1, 460, 20, 0},
        {marcas, "SUJPAS", "SujetoPasivo", "Operación inv. sujeto pasivo", T, 1, 0, 44, 0},
        {marcas, "REGADU", "Aduanero", "Régimen aduanero", T, 1, 230, 44, 0},
        {caja, "IMPCAJ", "ImporteCaja", "Importe anual", I, 14, 0, 16, 110},
    };
    QMap<int, QList<TEntrada*>> marcasEn; // the marks by column
    for (const Def& d : lineas) {
        TEntrada* e = NuevoCampo(d.panel, 2, d.field, d.nombre, QString::fromUtf8(d.titulo), d.tipo, d.longitud, d.x,
                                 d.y, d.ancho);
        if (d.tipo == T && QString(d.field) != "MAIL")
            e->SetMayusculas(true);
        if (d.longitud == 1 && d.tipo == T) {
            e->SetTipoEntrada(TTipoEntrada::TeCheck);
            e->SetTituloPos(TTituloPos::Izquierda);
            marcasEn[d.x] << e;
        }
        if (QByteArray(d.field).startsWith("IMP") || QByteArray(d.field).startsWith("SUJ") ||
            QByteArray(d.field) == "DUV")
            if (QByteArray(d.field) != "IMPMET" && QByteArray(d.field) != "IMPCAJ" && QByteArray(d.field) != "DUV" &&
                QByteArray(d.field) != "SUJIVA")
                trimestres_ << e;
    }
    // The boxes of a column one under the other, after its widest caption.
    for (const QList<TEntrada*>& columna : marcasEn) {
        int ancho = 0;
        for (TEntrada* e : columna)
            ancho = std::max(ancho, e->Etiqueta->sizeHint().width());
        for (TEntrada* e : columna)
            e->SetTituloEsp(ancho + 6);
    }
    Declarado("TIP")->Logica().Obligatorio = true;
    Declarado("NOM")->Logica().Obligatorio = true;
    Declarado("IMPCAJ")->Logica().UltimoDetalle = true;
    Declarado("MAIL")->hide(); // this product mails the letters to the company's own address

    // The rented premises.
    Barra3 = new TBarra(3, inmuebles);
    Barra3->setGeometry(0, 0, 40, 240);
    Tabla2 = new TTabla(inmuebles);
    Tabla2->setObjectName("Tabla2");
    Tabla2->SetLineas(10);
    Tabla2->setGeometry(44, 0, 950, Tabla2->height());
    const int y2 = Tabla2->height() + 4;
    QWidget* arrendatario = PanelTituladoModelo(inmuebles, "PanelArrendatario", "Datos arrendatario", {44, y2, 950, 60});
    QWidget* direccion = PanelTituladoModelo(inmuebles, "PanelDireccionInmueble", QString::fromUtf8("Dirección del inmueble"),
                               {44, y2 + 62, 950, 100});
    QWidget* inmueble = PanelTituladoModelo(inmuebles, "PanelInmueble", "Datos del inmueble", {44, y2 + 164, 950, 60});
    LineaInmueble = NuevoCampo(inmuebles, 3, "LIN", "LineaInmueble", QString::fromUtf8("Línea"), E, 5, 0, 0, 10);
    LineaInmueble->hide();
    const Def propiedades[] = {
        {arrendatario, "NIF", "NIFArrendatario", "N.I.F. arrendatario", T, 9, 0, 16, 110},
        {arrendatario, "NIFREP", "RepresentanteArrendatario", "N.I.F. representante", T, 9, 116, 16, 110},
        {arrendatario, "NOM", "NombreArrendatario", "Nombre", T, 40, 232, 16, 260},
        {arrendatario, "DUV", "ImporteArrendamiento", "Importe", I, 14, 498, 16, 110},
        {direccion, "TIPVIA", "TipodeVia", "Tipo de Vía", T, 5, 0, 16, 70},
        {direccion, "DIRVIA", "Domicilio", "Domicilio", T, 40, 76, 16, 240},
        {direccion, "NUMVIA", "Numero", "Nº", T, 4, 322, 16, 45},
        {direccion, "ESCVIA", "Escalera", "Esc.", T, 3, 373, 16, 40},
        {direccion, "PISVIA", "Piso", "Piso", T, 3, 419, 16, 40},
        {direccion, "PUEVIA", "Puerta", "Pta.", T, 3, 465, 16, 40},
        {direccion, "BLO", "Bloque", "Bloque", T, 3, 511, 16, 50},
        {direccion, "PORTAL", "Portal", "Portal", T, 3, 567, 16, 50},
        {direccion, "COMPLE", "Complemento", "Complemento a la dirección", T, 40, 0, 58, 240},
        {direccion, "POS", "Postal", "C.Postal", E, 5, 246, 58, 70},
        {direccion, "POB", "Poblacion", "Población", T, 30, 322, 58, 170},
        {direccion, "MUNI", "Municipio", "Municipio", T, 30, 498, 58, 170},
        {direccion, "CODMUN", "CodMunicipio", "Cod. Municipio", E, 5, 674, 58, 100},
        {inmueble, "SIT", "Situacion", "Situación", E, 1, 0, 16, 430},
        {inmueble, "REFCAT", "Catastral", "Referencia catastral", T, 25, 436, 16, 200},
        {inmueble, "PRO", "ProvinciaInmueble", "Provincia", E, 2, 642, 16, 60},
    };
    for (const Def& d : propiedades) {
        TEntrada* e = NuevoCampo(d.panel, 3, d.field, d.nombre, QString::fromUtf8(d.titulo), d.tipo, d.longitud, d.x,
                                 d.y, d.ancho);
        if (d.tipo == T && QString(d.field) != "COMPLE")
            e->SetMayusculas(true);
    }
    Inmueble("SIT")->SetTipoEntrada(TTipoEntrada::TeOpciones);
    Inmueble("SIT")->SetItems(
        {QString::fromUtf8("Inmueble de cualquier punto de España, excepto País Vasco y Navarra"),
         QString::fromUtf8("Inmueble situado en el País Vasco o Navarra"),
         QString::fromUtf8("Inmueble en las situaciones anteriores pero sin referencia catastral"),
         QString::fromUtf8("Inmueble situado en el extranjero")});
    for (const char* c : {"NIF", "NOM", "DUV", "SIT"})
        Inmueble(c)->Logica().Obligatorio = true;
    Inmueble("PRO")->Logica().UltimoDetalle = true;

    TLogicaBarra& m = Barra1->Logica();
    m.Fichero = kFicheroMaestro347;
    m.Botones = BotonesBarraModelo({"1*", "2*", "0*", "3*"},
                        {"Diskette*Grabar modelo", "Borrado*Borrar modelo", "Nuevo*Inicializar pantalla", "*",
                         "BAR4*Listado por impresora", "BAR4*Generar de fichero PDF"});
    m.GrabacionSimultanea = TGrabacionSimultanea::gsConfirmacion;
    m.NoFiltrar = true;
    Barra1->VincularCampos();
    m.SetCampoClave(1, &Ejercicio->Logica());
    m.SetCampoClave(2, &TipoDeclaracion->Logica());
    m.SetCampoClave(3, &Empresa->Logica());
    m.CampoFoco = &Declarado("TIP")->Logica();

    const auto detalle = [&](TBarra* barra, int n, TDetalleLineas* l, TTabla* tabla, TEntrada* linea,
                             const QStringList& columnas, const QStringList& titulos, const QStringList& botones,
                             TEntrada* foco) {
        TLogicaBarra& d = barra->Logica();
        d.Fichero = l->Fichero();
        d.Ultimo = true;
        d.ColumnasGrid = columnas;
        d.TitulosGrid = titulos;
        d.Botones = BotonesBarraModelo({"0*", "1*", "0*", "2*"}, botones);
        barra->SetTipoBarra(n == 1 ? TiposdeBarra::Detalle1 : TiposdeBarra::Detalle2);
        m.RelacionarDetalle(n, &d, l);
        barra->SetGrid(tabla);
        barra->VincularCampos();
        d.SetCampoClave(1, &Ejercicio->Logica());
        d.SetCampoClave(2, &TipoDeclaracion->Logica());
        d.SetCampoClave(3, &Empresa->Logica());
        d.SetCampoClave(4, &linea->Logica());
        d.CampoFoco = &foco->Logica();
        d.OnSiguienteControl = [this] { focusNextPrevChild(true); };
    };
    detalle(Barra2, 1, lineas_.get(), Tabla1, LineaDetalle,
            {"LIN", "TIP", "NIF", "NOM", "PRO", "PAINUE", "DUV", "IMPMET", "SEG", "LOC"},
            {QString::fromUtf8("Línea"), "Clave", "N.I.F.", "Nombre", "Provincia", QString::fromUtf8("País"), "Importe",
             QString::fromUtf8("Imp. Metálico"), "Seguro", "Local"},
            {QString::fromUtf8("Borrado*Borrar línea"), QString::fromUtf8("Nuevo*Nueva línea")}, Declarado("TIP"));
    Tabla1->Columnas = "6,M1,7,M1";
    Tabla1->ConfigurarMultiseleccion.SetSiMultiseleccion(true);
    Tabla1->ConfigurarMultiseleccion.SetCamposClave({"ANO", "TIPDEC", "EMP", "LIN"});
    detalle(Barra3, 2, inmueblesLineas_.get(), Tabla2, LineaInmueble, {"NIF", "NIFREP", "NOM", "DUV", "REFCAT"},
            {"N.I.F.", "Representante", "Nombre", "Importe", "Referencia catastral"},
            {QString::fromUtf8("Borrado*Borrar línea"), QString::fromUtf8("Nuevo*Nueva línea"), "*", "*",
             "BAR38*Recoger datos del ejercicio anterior"},
            Inmueble("NIF"));
    Tabla2->Columnas = "4,M1";

    Ejercicio->Logica().OnSalidaconCambio = [this](QObject*) {
        // The drafts reach the last annual exercise of the version, the
        // agency file one year less: an exercise between the two stands,
        // and the user is told at once that it has no file.
        if (!ChequearEjercicioClave(*Ejercicio, &Barra1->Logica(), kPrimerAnoModelo347,
                                    ParametrosActual().AnoAnuales))
            return;
        if (Ejercicio->Logica().Ve() > UltimoAnoModelo347())
            platform::dialogos().aviso(kSinFicheroModelo347, QString());
        EjercicioSalidaconCambio();
    };
    TipoDeclaracion->Logica().OnSalidaconCambio = [this](QObject*) { TipoDeclaracionSalidaconCambio(); };
    Empresa->Logica().OnSalidaconCambio = [this](QObject*) { EmpresaSalidaconCambio(); };
    // A quarter left changed: the annual box is the rounded sum of the four.
    for (const auto& [prefijo, anual] : {std::pair{"IMP", "DUV"}, std::pair{"SUJ", "SUJIVA"}})
        for (int t = 1; t <= 4; ++t)
            Declarado(prefijo + QString::number(t))->Logica().OnSalidaconCambio = [this, p = QString(prefijo),
                                                                                    a = QString(anual)](QObject*) {
                double s = 0;
                for (int q = 1; q <= 4; ++q)
                    s = R(s + Declarado(p + QString::number(q))->Logica().V());
                Declarado(a)->SetValor(s);
                Barra2->Logica().SalidaCampoDetalle(&Declarado(a)->Logica(), false);
            };
    Declarado("PRO")->Logica().OnSalidaconCambio = [this](QObject*) {
        const int pro = Declarado("PRO")->Logica().Ve();
        MostrarPais(pro == 0 || pro == 99);
        if (pro != 0 && pro != 99)
            (Ejercicio->Logica().Ve() < 2011 ? Declarado("DUV") : Declarado("IMP1"))->Foco();
    };
    Declarado("ANOMET")->Logica().OnSalidaconCambio = [this](QObject*) {
        const int ano = Declarado("ANOMET")->Logica().Ve();
        if (Declarado("DUV")->Logica().V() != 0 && ano != 0 && ano != Ejercicio->Logica().Ve()) {
            platform::dialogos().aviso(
                QString::fromUtf8("Los importes en metálico de ejercicios anteriores debe estar en otra línea"),
                QString());
            Declarado("ANOMET")->SetValor(0);
            Barra2->Logica().SalidaCampoDetalle(&Declarado("ANOMET")->Logica(), false);
        }
    };
    Declarado("IVACAJ")->Logica().OnChange = [this](QObject*) { ReglaTrimestres(); };
    Barra2->Logica().OnNuevo = [this] {
        MostrarPais(false);
        ReglaTrimestres();
    };
    Barra2->Logica().OnDespuesdeLeer = [this] {
        const int pro = Declarado("PRO")->Logica().Ve();
        MostrarPais(pro == 99);
        ReglaTrimestres();
    };
    Barra3->Logica().OnFuncion = [this](int f) {
        if (f != 5)
            return;
        platform::ServicioDialogos& dlg = platform::dialogos();
        dlg.abrirMensajeProceso("Leyendo datos de inmuebles del ejercicio anterior", false);
        try {
            CopiarInmueblesAnterior347(*inmueblesLineas_, Ejercicio->Logica().Ve(), TipoDeclaracion->Logica().Ve(),
                                       Empresa->Logica().Ve());
        } catch (const TErrorDatos& e) {
            dlg.cerrarMensajeProceso();
            dlg.aviso(kLecturaFallida, e.mensaje());
            return;
        }
        dlg.cerrarMensajeProceso();
        Barra1->Logica().HayModificacion = true;
        Barra3->Logica().RefrescarLineas();
        inmueblesLineas_->Lineas.First();
        Barra3->Logica().NuevoDetalle(false);
    };
    m.OnDespuesdeLeer = [this] { DespuesdeLeer(); };
    m.OnAntesdeGrabar = [this](bool& no) { AntesdeGrabar(no); };
    m.OnOtrosProcesos = [this] { OtrosProcesos(); };
    m.OnDespuesdeGrabar = [this] { DespuesdeGrabar(); };
    m.OnBorrar = [this] { GuardarClaves(); };
    m.OnDespuesdeBorrar = [this] { LeerClaves(); };
    m.OnComprobarListado = [this](bool& siListar) {
        siListar = Ejercicio->Logica().Ve() != 0 && TipoDeclaracion->Logica().Ve() != 0 &&
                   Empresa->Logica().Ve() != 0;
    };
    m.OnFuncion = [this](int f) {
        if (f != 5 && f != 6)
            return;
        const int ano = Ejercicio->Logica().Ve();
        if (ano == 0 || TipoDeclaracion->Logica().Ve() == 0 || Empresa->Logica().Ve() == 0)
            return;
        if (ano < kPrimerAnoModelo347 || ano > ParametrosActual().AnoAnuales) {
            platform::dialogos().aviso("El programa no permite generar modelos de ese ejercicio", QString());
            return;
        }
        QueGenerar = f == 5 ? 1 : 2;
        TLogicaBarra& b = Barra1->Logica();
        if (b.Grabacion)
            b.Grabacion();
        QueGenerar = 0;
    };
    m.OnSiguienteControl = [this] { focusNextPrevChild(true); };
    Barra1->Construir();
    Barra2->Construir();
    Barra3->Construir();
    m.Inicializar();
    PanelBarra3 = CrearPanelModelo(Barra1, "PanelBarra3", "Fichero", {}, {}, [this](int) { GenerarConFichero(); },
                                   [this](QWidget*, bool& noSeguir) { ChequearFichero(noSeguir); });
    PanelBarra3->move(7 * 35 + 12, 1);
    PanelBarra2 = CrearPanelModelo(
        Barra1, "PanelBarra2", "Listado",
        {"Pantalla", "Impresora", "PDF", QString::fromUtf8("Correo electrónico"), QString::fromUtf8("Hoja de cálculo")},
        {}, [this](int f) {
            if (f >= 21 && f <= 25)
                ListarComprobacion(f);
        },
        [this](QWidget*, bool& noSeguir) {
            if (Ejercicio->Logica().Ve() == 0 || TipoDeclaracion->Logica().Ve() == 0 || Empresa->Logica().Ve() == 0) {
                platform::dialogos().aviso("Faltan datos para generar el listado borrador", QString());
                noSeguir = true;
            }
        });
    PanelBarra2->move(PanelBarra3->x() + PanelBarra3->width() + 4, 1);
    PanelBarra1 = CrearPanelModelo(
        Barra1, "PanelBarra1", "Cartas",
        {"Pantalla", "Impresora", "PDF", QString::fromUtf8("Correo electrónico")}, {},
        [this](int f) {
            if (f < 21 || f > 24)
                return;
            platform::ServicioDialogos& dlg = platform::dialogos();
            const TAplicacion* a = ObtenerAplicacion();
            if (f == 24 && (!a || a->ServidorSMTP.trimmed().isEmpty())) {
                dlg.aviso("No se han configurado los parámetros para realizar envíos por e-mail", QString());
                return;
            }
            if (Tabla1->ConfigurarMultiseleccion.NLineasSeleccionadas() > 0) {
                if (f == 22 && !dlg.confirmar("Confirme que desea imprimir las cartas seleccionadas", QString(), false))
                    return;
                GenerarCartas(0, f);
                return;
            }
            const int linea = LineaDetalle->Logica().Ve();
            if (linea != 0 && lineas_->ExisteLinea(linea)) {
                GenerarCartas(linea, f);
                return;
            }
            if (f == 22 && !dlg.confirmar("Confirme que desea imprimir todas las cartas", QString(), false))
                return;
            GenerarCartas(0, f);
        },
        [this](QWidget*, bool& noSeguir) { noSeguir = !ChequearCartas(); });
    PanelBarra1->move(PanelBarra2->x() + PanelBarra2->width() + 4, 1);
    AbrirOpcion = [](int opcion) {
        if (TAplicacion* a = ObtenerAplicacion())
            a->EntrarenOpcion(opcion);
    };
    Barra1->setGeometry(0, 0, width(), 39);
}

TFModelo347::~TFModelo347() { Barra1->Logica().Cerrar(); }

TEntrada* TFModelo347::NuevoCampo(QWidget* padre, int barra, const QString& field, const QString& nombre,
                                  const QString& titulo, int tipo, int longitud, int x, int y, int ancho) {
    TEntrada* e = CampoBarraModelo(padre, barra, field, nombre, titulo, tipo, longitud, x, y, ancho);
    if (barra == 2)
        declarados_.insert(field, e);
    else if (barra == 3)
        inmuebles_.insert(field, e);
    return e;
}

void TFModelo347::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    PrimeraVezModelo(this, primerPaso_, [this] { PrimeraActivacion(); });
}

void TFModelo347::closeEvent(QCloseEvent* e) {
    if (!CerrarVentana(this))
        e->ignore();
}

bool TFModelo347::Comunidad() const { return tipoEmpresa_ == kTipoComunidadPropietarios; }

void TFModelo347::PrimeraActivacion() {
    TLogicaBarra& b = Barra1->Logica();
    SinEventosBarra(b, [&] {
        Ejercicio->SetValor(EjercicioAlAlcance(reloj_().year() - 1, UltimoAnoModelo347()));
        TipoDeclaracion->SetValor(kDeclaracionOrdinaria);
    });
    EjercicioSalidaconCambio();
    TipoDeclaracionSalidaconCambio();
}

void TFModelo347::MostrarTrimestres(bool ocultar) {
    for (QWidget* w : trimestres_)
        w->setVisible(!ocultar);
}

void TFModelo347::ReglaTrimestres() {
    const int ano = Ejercicio->Logica().Ve();
    MostrarTrimestres(ano < 2011 || Comunidad() || Declarado("IVACAJ")->Text().trimmed() == "*");
}

void TFModelo347::MostrarPais(bool mostrar) {
    Declarado("PAINUE")->setVisible(mostrar);
    Declarado("NIFINT")->setVisible(mostrar);
}

void TFModelo347::EjercicioSalidaconCambio() {
    const int ano = Ejercicio->Logica().Ve();
    TLogicaBarra& b = Barra1->Logica();
    if (ano < 2012)
        b.ActivarIcono(5);
    else
        b.DesactivarIcono(5);
    if (ano != 0)
        MostrarTrimestres(ano < 2011 || Comunidad());
}

void TFModelo347::EmpresaSalidaconCambio() {
    const int emp = Empresa->Logica().Ve();
    NombreEmpresa->setText(CargarEmpresaModelo(emp).Nombre);
    tipoEmpresa_ = CargarEmpresaActual(emp) ? DatosEmpresaActual().TipoEmpresa : 0;
    MostrarTrimestres(Ejercicio->Logica().Ve() < 2011 || Comunidad());
}

void TFModelo347::TipoDeclaracionSalidaconCambio() {
    const int tipo = TipoDeclaracion->Logica().Ve();
    Anterior->setVisible(tipo >= kDeclaracionComplementaria);
    const TAplicacion* a = ObtenerAplicacion();
    const int activa = a ? a->EmpresaActual : 0;
    if (activa == 0) {
        Empresa->Foco();
        return;
    }
    SinEventosBarra(Barra1->Logica(), [&] { Empresa->SetValor(activa); });
    EmpresaSalidaconCambio();
    Barra1->Logica().SalidaCampoClave(3, this);
}

void TFModelo347::DespuesdeLeer() {
    TLogicaBarra& b = Barra1->Logica();
    const int ano = Ejercicio->Logica().Ve();
    const int emp = Empresa->Logica().Ve();
    const TEmpresaModelo e = CargarEmpresaModelo(emp);
    tipoEmpresa_ = CargarEmpresaActual(emp) ? DatosEmpresaActual().TipoEmpresa : 0;
    NombreEmpresa->setText(e.Nombre);
    if (e.Codigo != 0) {
        if (e.EsSociedad || ano >= 2013) {
            b.DesactivarIcono(5);
            b.DesactivarIcono(6);
        } else if (ano == 2012) {
            b.ActivarIcono(6);
        } else {
            b.ActivarIcono(5);
            b.ActivarIcono(6);
        }
    }
    if (b.Insertar) {
        platform::dialogos().aviso(QString::fromUtf8("El modelo no está grabado"),
                                   "Pulse <OK> para introducir los datos");
        if (TipoDeclaracion->Logica().Ve() != kDeclaracionComplementaria) {
            try {
                OfrecerCopia();
            } catch (const TErrorDatos& x) {
                platform::dialogos().aviso(kLecturaFallida, x.mensaje());
            }
        }
        SinEventosBarra(b, [&] { Fecha->SetValor(FechaEntera(reloj_())); });
    }
    Anterior->setVisible(TipoDeclaracion->Logica().Ve() >= kDeclaracionComplementaria);
    ReglaTrimestres();
}

void TFModelo347::OfrecerCopia() {
    const int ano = Ejercicio->Logica().Ve(), tipo = TipoDeclaracion->Logica().Ve(), empresa = Empresa->Logica().Ve();
    if (!HayEjercicioAnterior347(ano, tipo, empresa))
        return;
    platform::ServicioDialogos& dlg = platform::dialogos();
    if (!dlg.confirmar("Existen datos en el modelo del ejercicio anterior", "Confirme que desea copiar los datos",
                       false))
        return;
    ConMensajeProcesoModelo("Copiando datos del ejercicio anterior",
                            [&] { CopiarDeclaradosAnterior347(*lineas_, ano, tipo, empresa); });
    LineasEscritasModelo(Barra1->Logica(), Barra2->Logica(), *lineas_);
}

void TFModelo347::AntesdeGrabar(bool& noGrabar) {
    if (TEntrada* g = findChild<TEntrada*>("FechaGrabacion"))
        SinEventosBarra(Barra1->Logica(), [&] { g->SetValor(FechaEntera(reloj_())); });
    if (QueGenerar != 0 && Fecha->Logica().Vf() == 0) {
        platform::dialogos().aviso(QString::fromUtf8("Falta indicar la fecha de emisión del modelo 347"), QString());
        noGrabar = true;
        Fecha->Foco();
        return;
    }
    platform::ServicioDialogos& dlg = platform::dialogos();
    dlg.abrirMensajeProceso("Ordenando registros por N.I.F.", false);
    lineas_->Renumerar();
    OrdenarDeclarados347(*lineas_, {Ejercicio->Logica().Ve(), Comunidad(), false});
    dlg.cerrarMensajeProceso();
}

void TFModelo347::ChequearFichero(bool& noSeguir) {
    if (!ChequearAnoFicheroModelo(Ejercicio->Logica().Ve(), Empresa->Logica().Ve(),
                                  kPrimerAnoModelo347, UltimoAnoModelo347()))
        noSeguir = true;
}

bool TFModelo347::GenerarConFichero() {
    bool no = false;
    ChequearFichero(no);
    if (no)
        return false;
    generado_ = false;
    return GrabarGenerandoModelo(Barra1->Logica(), QueGenerar, 3, 0);
}

void TFModelo347::GuardarClaves() {
    claves_ = {Ejercicio->Logica().Ve(), TipoDeclaracion->Logica().Ve(), Empresa->Logica().Ve()};
}

void TFModelo347::LeerClaves() {
    if (claves_.size() != 3 || claves_[2] == 0)
        return;
    TLogicaBarra& b = Barra1->Logica();
    SinEventosBarra(b, [&] {
        Ejercicio->SetValor(claves_[0]);
        TipoDeclaracion->SetValor(claves_[1]);
        Empresa->SetValor(claves_[2]);
    });
    EmpresaSalidaconCambio();
    b.SalidaCampoClave(3, this);
}

void TFModelo347::OtrosProcesos() {
    GuardarClaves();
    entrarEnConfiguracion_ = false;
    if (QueGenerar == 0)
        return;
    platform::ServicioDialogos& dlg = platform::dialogos();
    const bool internet = QueGenerar == 3;
    TDeclaracionInformativa d;
    d.Ejercicio = Ejercicio->Logica().Ve();
    d.Tipo = TipoDeclaracion->Logica().Ve();
    d.Empresa = Empresa->Logica().Ve();
    d.FechaEmision = Fecha->Logica().Vf();
    d.Anterior = Anterior->Text().trimmed();
    const TEmpresaModelo e = CargarEmpresaModelo(d.Empresa);
    const QString carpeta = ParametrosActual().RutaFicherosAEAT;
    if (internet || d.Ejercicio >= 2012) {
        const TCarpetaInformativa c = ComprobarCarpetaInformativa(carpeta);
        if (c != TCarpetaInformativa::Correcta) {
            entrarEnConfiguracion_ = dlg.confirmar(AvisoCarpetaInformativa(c), "Confirme si desea indicarla", true);
            return;
        }
    }
    RegistroMaestro347 m = RegistroMaestroModelo347(d, e, Comunidad(), internet, carpeta);
    dlg.abrirMensajeProceso("Generando modelo 347", false);
    try {
        EscribirModelo347(m, d);
    } catch (...) {
        dlg.cerrarMensajeProceso();
        throw;
    }
    dlg.cerrarMensajeProceso();
    const QString fichero = platform::joinPath(platform::mapWindowsPath(carpeta), m.NombreFichero);
    bool seguir = true;
    if (!m.Listado) {
        if (dlg.confirmar(QString::fromUtf8("Se han detectado errores en la generación del fichero"),
                          "Confirme si desea visualizar una relación de los mismos", true))
            ListarErroresInformativa(ErroresModelo347(m), "Informe347", "Informe de errores", 21);
        seguir = dlg.confirmar("Confirme si desea generar el fichero a pesar de los errores", QString(), false);
    }
    const QString sello = internet ? "FECFIC" : "FECLIS";
    const QVariantList claves{d.Ejercicio, d.Tipo, d.Empresa};
    if (!seguir) {
        if (internet)
            QFile::remove(fichero);
        SellarInformativa(kFicheroMaestro347, claves, sello, 0);
        return;
    }
    SellarInformativa(kFicheroMaestro347, claves, sello, FechaEntera(reloj_()));
    generado_ = QFile::exists(fichero) || !internet;
    if (internet) {
        if (dlg.confirmar("Ficheros generados: " + platform::joinPath(carpeta, m.NombreFichero),
                          QString::fromUtf8("¿ Desea acceder a la página Web de la Agencia Tributaria ?"), true))
            QDesktopServices::openUrl(QUrl(DireccionWebAgencia(d.Ejercicio, kNumeroModelo347, fichero, false)));
    } else if (d.Ejercicio >= 2012) {
        dlg.aviso(QString::fromUtf8("Se va a acceder a la página Web de la Agencia Tributaria para generar"),
                  QString::fromUtf8("la predeclaración para su presentación en papel"));
        QDesktopServices::openUrl(QUrl(DireccionWebAgencia(d.Ejercicio, kNumeroModelo347, fichero, true)));
    }
}

void TFModelo347::DespuesdeGrabar() {
    LeerClaves();
    if (entrarEnConfiguracion_) {
        ParametrosActual().PasoParametros = 8;
        if (AbrirOpcion)
            AbrirOpcion(kFichaParametros);
    }
}

bool TFModelo347::ListarComprobacion(int tipo, const QString& rutaPdf) {
    const int ano = Ejercicio->Logica().Ve(), tipoDec = TipoDeclaracion->Logica().Ve(), empresa = Empresa->Logica().Ve();
    if (ano == 0 || tipoDec == 0 || empresa == 0)
        return false;
    TLogicaBarra& b = Barra1->Logica();
    if (!(b.Grabacion ? b.Grabacion() : false))
        return false;
    const TEmpresaModelo e = CargarEmpresaModelo(empresa);
    auto filas = CrearFicheroMemoria("Comprobacion347",
                                     "I_LIN*,S1_TIP,S20_NIF,S50_NOM,S40_TEL,S3_PROPAI,R_IMP1,R_IMP2,R_IMP3,R_IMP4,R_IMP,"
                                     "R_IMPMET,R_SUJIVA,R_IMPCAJ,S1_LOC,S1_SEG,S1_IVACAJ,S1_SUJPAS,S1_REGADU");
    if (!filas)
        return false;
    filas->Open();
    platform::ServicioDialogos& dlg = platform::dialogos();
    dlg.abrirMensajeProceso("Generando listado borrador", true);
    QList<TComprobacion347> l;
    try {
        l = ComprobacionModelo347({ano, tipoDec, empresa, 0, {}});
    } catch (const TErrorDatos& x) {
        dlg.cerrarMensajeProceso();
        dlg.aviso(kLecturaFallida, x.mensaje());
        return false;
    }
    bool cancelado = false;
    for (const TComprobacion347& c : l) {
        if (dlg.actualizarMensajeProceso(c.Nombre)) {
            cancelado = true;
            break;
        }
        filas->Append();
        const QVariantList v{c.Linea,         c.Clave,         c.NIF,           c.Nombre,       c.Telefono,
                             c.ProvinciaPais, c.Trimestre[0],  c.Trimestre[1],  c.Trimestre[2], c.Trimestre[3],
                             c.Importe,       c.Metalico,      c.Inmuebles,     c.Caja,         c.Local,
                             c.Seguro,        c.CriterioCaja,  c.SujetoPasivo,  c.Aduanero};
        static const QStringList campos{"LIN",  "TIP",  "NIF",  "NOM", "TEL",    "PROPAI", "IMP1",
                                        "IMP2", "IMP3", "IMP4", "IMP", "IMPMET", "SUJIVA", "IMPCAJ",
                                        "LOC",  "SEG",  "IVACAJ", "SUJPAS", "REGADU"};
        for (int i = 0; i < campos.size(); ++i)
            filas->FieldByName(campos[i]).SetValue(v[i]);
        filas->Post();
    }
    dlg.cerrarMensajeProceso();
    if (cancelado)
        return false;
    TInforme i;
    i.Nombre = "Listado Borrador";
    i.TipoLetra = "Arial";
    i.TamanoLetra = 6;
    i.Horizontal = true;
    // This product keeps no telephones: the column stands off the page.
    i.Cabecera = {QString::fromUtf8("{1}1{4}LIN{5}Línea{7}1{9}2"),
                  "{1}1{4}TIP{5}Clave{7}60{9}1",
                  "{1}1{4}NIF{5}N.I.F.{7}120{9}1",
                  "{1}1{4}NOM{5}Nombre{7}230{9}1",
                  "{1}1{4}TEL{5}Telefono{7}2000{9}1",
                  "{1}1{4}PROPAI{5}Provincia{7}480{9}1",
                  "{1}1{4}IMP1{5}1T{7}560{9}14",
                  "{1}1{4}IMP2{5}2T{7}640{9}14",
                  "{1}1{4}IMP3{5}3T{7}720{9}14",
                  "{1}1{4}IMP4{5}4T{7}800{9}14",
                  "{1}1{4}IMP{5}Total{7}880{9}14{25}*",
                  QString::fromUtf8("{1}1{4}IMPMET{5}Metálico{7}960{9}14{25}*"),
                  "{1}1{4}IMPCAJ{5}caja{7}1040{9}14",
                  "{1}1{4}SUJIVA{5}inmueble{7}1120{9}14",
                  "{1}1{4}SEG{5}SG{7}1200{9}1",
                  "{1}1{4}LOC{5}LC{7}1240{9}1",
                  "{1}1{4}IVACAJ{5}CJ{7}1280{9}1",
                  "{1}1{4}SUJPAS{5}IS{7}1320{9}1",
                  "{1}1{4}REGADU{5}RA{7}1360{9}1"};
    i.Inicializar();
    i.Titulo = "Modelo 347. " + QString::number(ano) + ". " + QString::number(empresa) + " " + e.Nombre;
    i.Linea1 = TituloDeclaracionInformativa(tipoDec);
    if (tipo == 24)
        i.EMail = e.EMail;
    i.FicheroDataSet = filas.get();
    i.RutaPDF = rutaPdf;
    const bool listado = i.Listar(tipo, "TIP,NIF,LIN");
    if (listado)
        SellarInformativa(kFicheroMaestro347, {ano, tipoDec, empresa}, "FECLIS", FechaEntera(reloj_()));
    return listado;
}

bool TFModelo347::ChequearCartas() {
    platform::ServicioDialogos& dlg = platform::dialogos();
    if (Ejercicio->Logica().Ve() == 0 || Empresa->Logica().Ve() == 0) {
        dlg.aviso("Debe indicar el ejercicio y la empresa para generar las cartas del modelo", QString());
        return false;
    }
    if (Barra1->Logica().Insertar) {
        dlg.aviso("El modelo debe estar previamente grabado para generar las cartas", QString());
        return false;
    }
    if (Fecha->Logica().Vf() == 0) {
        dlg.aviso(QString::fromUtf8("Deberá indicar la fecha de la carta"), QString());
        Fecha->Foco();
        return false;
    }
    return true;
}

bool TFModelo347::GenerarCartas(int linea, int funcion) {
    TPeticionCartas347 p;
    p.Ejercicio = Ejercicio->Logica().Ve();
    p.Tipo = TipoDeclaracion->Logica().Ve();
    p.Empresa = Empresa->Logica().Ve();
    p.Fecha = Fecha->Logica().Vf();
    p.Linea = linea;
    p.Funcion = funcion;
    if (linea == 0)
        for (const auto& s : Tabla1->ConfigurarMultiseleccion.LineasSeleccionadas)
            p.Seleccion << s[3].toInt();
    std::sort(p.Seleccion.begin(), p.Seleccion.end());
    if (!CargarEmpresaActual(p.Empresa))
        return false;
    p.ModoEnvio = DatosEmpresaActual().ModoEnvioCartas == 2 ? 2 : 1;
    const TAplicacion* a = ObtenerAplicacion();
    p.HayQBXComun = a && a->HayQBXComun;
    platform::ServicioDialogos& dlg = platform::dialogos();
    const bool varias = linea == 0;
    if (varias)
        dlg.abrirMensajeProceso(funcion == 21   ? QString::fromUtf8("Generando visualización de cartas")
                                : funcion == 22 ? QStringLiteral("Imprimiendo cartas")
                                : funcion == 23 ? QStringLiteral("Generando PDF de cartas")
                                : p.ModoEnvio == 2 ? QStringLiteral("Enviando cartas por email")
                                                   : QStringLiteral("Generando PDF para envio de cartas"),
                                true);
    p.Progreso = [&dlg, varias](const QString& nombre) {
        if (!varias)
            return false;
        return dlg.actualizarMensajeProceso(nombre);
    };
    p.PreguntaCorreo = [](QString& direccion, QString& asunto, QString& mensaje) {
        const TPreguntaCorreoPDF& pregunta = PreguntaCorreoPDF();
        return pregunta && pregunta(direccion, asunto, mensaje);
    };
    TResultadoCartas347 r;
    try {
        r = GenerarCartas347(p);
    } catch (const TErrorDatos& x) {
        if (varias)
            dlg.cerrarMensajeProceso();
        dlg.aviso(kLecturaFallida, x.mensaje());
        return false;
    }
    if (varias)
        dlg.cerrarMensajeProceso();
    if (!r.Envios.isEmpty()) {
        QList<TErrorInformativa> filas;
        for (const TEnvioCarta347& e : r.Envios)
            filas << TErrorInformativa{e.Linea, e.Clave, e.NIF, e.Nombre, e.Mail + " - " + e.Estado};
        ListarErroresInformativa(filas, "FicEmail347", QString::fromUtf8("Relación de envio de cartas"), 21);
    }
    return r.Cartas > 0;
}

QWidget* CrearFModelo347(QWidget* propietario) { return new TFModelo347(propietario); }
