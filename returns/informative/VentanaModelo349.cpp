#include "returns/informative/VentanaModelo349.h"

#include "app/Aplicacion.h"
#include "app/ParametrosActual.h"
#include "app/TablasMemoria.h"
#include "bar/BarraQt.h"
#include "bar/FormasDatosQt.h"
#include "common/Correo.h"
#include "controls/EntradaQt.h"
#include "controls/Tabla.h"
#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "data/Condiciones.h"
#include "data/ErrorDatos.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"
#include "reports/Informe.h"
#include "returns/comun/PanelesModelo.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QUrl>

namespace {

// A check field with its caption on its left (a check's field is only as
// wide as its box), `espacio` wide, the box on the line of the others.
void CasillaConTitulo(TEntrada* e, int espacio) {
    e->SetTipoEntrada(TTipoEntrada::TeCheck);
    e->SetTituloPos(TTituloPos::Izquierda);
    e->SetTituloEsp(espacio);
    e->move(e->x(), e->y() + 18);
}

} // namespace

TFIMP144::TFIMP144(QWidget* parent, TReloj reloj)
    : QWidget(parent), reloj_(reloj ? std::move(reloj) : RelojSistema()),
      lineas_(std::make_unique<TDetalleLineas>(AccesoDatos(), kFicheroLineas349)) {
    setObjectName("F144");
    setWindowTitle("Modelo 349");
    resize(900, 620);
    setMinimumSize(900, 620);
    Barra1 = new TBarra(1, this);
    const int E = int(TEntradaTipo::Entero), F = int(TEntradaTipo::Fecha),
              T = int(TEntradaTipo::Texto), I = int(TEntradaTipo::Importe);
    Ejercicio = NuevoCampo(this, 1, "ANO", "Ejercicio", "Ejercicio", E, 4, 8, 48, 60);
    TipoDeclaracion = NuevoCampo(this, 1, "TIP", "TipoDeclaracion", QString::fromUtf8("Declaración"), E, 1, 76, 48, 140);
    TipoDeclaracion->SetTipoEntrada(TTipoEntrada::TeOpciones);
    TipoDeclaracion->SetComboWidth(140);
    TipoDeclaracion->SetItems({"Ordinaria", "Complementaria", "Sustitutiva"});
    Empresa = NuevoCampo(this, 1, "EMP", "Empresa", "Empresa", E, 5, 224, 48, 60);
    NombreEmpresa = new QLabel(this);
    NombreEmpresa->setObjectName("Nombre");
    NombreEmpresa->setGeometry(290, 66, 180, 22);
    Periodo = NuevoCampo(this, 1, "PER", "Periodo", "Periodo", E, 2, 476, 48, 130);
    Periodo->SetTipoEntrada(TTipoEntrada::TeOpciones);
    Periodo->SetComboWidth(130);
    Periodo->SetItems(PeriodosModelo349());
    Fecha = NuevoCampo(this, 1, "FECEMI", "Fecha", QString::fromUtf8("Fecha emisión"), F, 10, 614,
                       48, 80);
    Anterior = NuevoCampo(this, 1, "DECANT", "Anterior", "Dec. anterior", T, 13, 700, 48, 110);
    Periodicidad = NuevoCampo(this, 1, "CAMPER", "Periodicidad", "Cambio periodicidad", T, 1, 8, 92, 130);
    CasillaConTitulo(Periodicidad, 130);
    for (TEntrada* e : {Empresa, Periodo})
        e->Logica().Obligatorio = true;
    Anterior->hide();
    Periodicidad->hide();

    Barra2 = new TBarra(2, this);
    Barra2->setGeometry(0, 136, 40, 120);
    Tabla1 = new TTabla(this);
    Tabla1->setObjectName("Tabla1");
    Tabla1->SetLineas(10);
    Tabla1->setGeometry(44, 136, 850, Tabla1->height());
    const int y = 136 + Tabla1->height() + 4;
    QWidget* datos = PanelTituladoModelo(this, "PanelOperador", "Datos del operador", {44, y, 850, 110});
    PanelAnterior = PanelTituladoModelo(this, "PanelAnterior", QString::fromUtf8("Datos de la declaración anterior "),
                                        {44, y + 114, 500, 60});
    Linea = NuevoCampo(this, 2, "LIN", "Linea", QString::fromUtf8("Línea"), E, 5, 0, 0, 10);
    Linea->hide();
    struct Def {
        QWidget* panel;
        const char *field, *nombre, *titulo;
        int tipo, longitud, x, y, ancho;
    };
    const Def defs[] = {
        {datos, "CODPAS", "Pais", "País", T, 2, 0, 16, 40},
        // The file's field: a VAT number with its country prefix.
        {datos, "NIF", "NIF", "N.I.F.", T, 17, 46, 16, 110},
        {datos, "NOM", "Nombre", "Nombre", T, 40, 162, 16, 300},
        {datos, "BASIMP", "BaseImponible", "B. Imponible", I, 14, 468, 16, 110},
        {datos, "CLA", "Clave", "Clave", E, 1, 0, 58, 360},
        {datos, "RECANT", "Rectificacion", "Línea de rectificación", T, 1, 368, 58, 150},
        {PanelAnterior, "EJEDE", "Entrada3", "Ejercicio", E, 4, 0, 16, 60},
        {PanelAnterior, "PERDE", "Entrada2", "Periodo", E, 2, 66, 16, 140},
        {PanelAnterior, "BIDEC", "Entrada1", "B. Imponible", I, 14, 212, 16, 110},
    };
    for (const Def& d : defs) {
        TEntrada* e = NuevoCampo(d.panel, 2, d.field, d.nombre, QString::fromUtf8(d.titulo), d.tipo, d.longitud, d.x,
                                 d.y, d.ancho);
        if (d.tipo == T)
            e->SetMayusculas(true);
    }
    Campo("CLA")->SetTipoEntrada(TTipoEntrada::TeOpciones);
    Campo("CLA")->SetItems(ClavesModelo349());
    Campo("PERDE")->SetTipoEntrada(TTipoEntrada::TeOpciones);
    Campo("PERDE")->SetItems(PeriodosModelo349());
    CasillaConTitulo(Campo("RECANT"), 150);
    for (const char* c : {"CODPAS", "NIF", "NOM", "CLA"})
        Campo(c)->Logica().Obligatorio = true;
    Campo("BIDEC")->Logica().UltimoDetalle = true;
    PanelAnterior->hide();

    TLogicaBarra& m = Barra1->Logica();
    m.Fichero = kFicheroMaestro349;
    m.Botones = BotonesBarraModelo({"1*", "2*", "0*", "3*"},
                                   {"Diskette*Grabar datos del modelo", "Borrado*Borrar datos del modelo",
                                    "Nuevo*Limpiar campos de la pantalla"});
    m.GrabacionSimultanea = TGrabacionSimultanea::gsConfirmacion;
    m.NoFiltrar = true;
    Barra1->VincularCampos();
    m.SetCampoClave(1, &Ejercicio->Logica());
    m.SetCampoClave(2, &TipoDeclaracion->Logica());
    m.SetCampoClave(3, &Empresa->Logica());
    m.SetCampoClave(4, &Periodo->Logica());
    m.CampoFoco = &Campo("CODPAS")->Logica();

    TLogicaBarra& d = Barra2->Logica();
    d.Fichero = kFicheroLineas349;
    d.Ultimo = true;
    d.ColumnasGrid = {"CODPAS", "NIF", "NOM", "BASIMP", "CLA", "RECANT"};
    d.TitulosGrid = {QString::fromUtf8("País"), "N.I.F.", "Nombre", "B. Imponible", "Clave", "Rect."};
    d.Botones = BotonesBarraModelo({"0*", "1*", "0*", "2*"},
                                   {QString::fromUtf8("Borrado*Borrar línea"), QString::fromUtf8("Nuevo*Nueva línea")});
    Barra2->SetTipoBarra(TiposdeBarra::Detalle1);
    m.RelacionarDetalle(1, &d, lineas_.get());
    Barra2->SetGrid(Tabla1);
    Barra2->VincularCampos();
    d.SetCampoClave(1, &Ejercicio->Logica());
    d.SetCampoClave(2, &TipoDeclaracion->Logica());
    d.SetCampoClave(3, &Empresa->Logica());
    d.SetCampoClave(4, &Periodo->Logica());
    d.SetCampoClave(5, &Linea->Logica());
    d.CampoFoco = &Campo("CODPAS")->Logica();
    d.OnSiguienteControl = [this] { focusNextPrevChild(true); };
    Tabla1->Columnas = "3,M1,4,X0";
    // The key column shows the operation letter, left-aligned; no key shows
    // nothing and a code outside the list as it is stored.
    Tabla1->Contexto.OnEscritura = [](int columna, QString& texto) {
        if (columna != 4)
            return;
        const int clave = texto.trimmed().toInt();
        if (clave == 0)
            texto.clear();
        else if (const QString letra = LetraClave349(clave); !letra.isEmpty())
            texto = letra;
    };

    Ejercicio->Logica().OnSalidaconCambio = [this](QObject*) {
        ChequearEjercicioClave(*Ejercicio, &Barra1->Logica(), kPrimerAnoModelo349,
                               ParametrosActual().AnoMensuales);
    };
    TipoDeclaracion->Logica().OnSalidaconCambio = [this](QObject*) { Visibilidad(); };
    Periodo->Logica().OnSalidaconCambio = [this](QObject*) { Visibilidad(); };
    Empresa->Logica().OnSalidaconCambio = [this](QObject*) {
        NombreEmpresa->setText(CargarEmpresaModelo(Empresa->Logica().Ve()).Nombre);
    };
    Campo("RECANT")->Logica().OnChange = [this](QObject*) { MostrarAnterior(); };
    d.OnDespuesdeLeer = [this] { MostrarAnterior(); };
    d.OnNuevo = [this] { PanelAnterior->hide(); };
    d.OnDespuesdeBorrar = [this] { PanelAnterior->hide(); };
    m.OnDespuesdeLeer = [this] {
        NombreEmpresa->setText(CargarEmpresaModelo(Empresa->Logica().Ve()).Nombre);
        if (Barra1->Logica().Insertar) {
            platform::dialogos().aviso(QString::fromUtf8("El modelo no está grabado"),
                                       "Pulse <OK> para introducir los datos");
            SinEventosBarra(Barra1->Logica(), [&] { Fecha->SetValor(FechaEntera(reloj_())); });
        }
        Visibilidad();
    };
    m.OnAntesdeGrabar = [this](bool&) { Renumerar(); };
    m.OnOtrosProcesos = [this] {
        claves_ = {Ejercicio->Logica().Ve(), TipoDeclaracion->Logica().Ve(), Empresa->Logica().Ve(),
                   Periodo->Logica().Ve()};
        if (SiGenerarFichero)
            GenerarFichero349();
    };
    // The declaration just saved is read again.
    m.OnDespuesdeGrabar = [this] {
        PanelAnterior->hide();
        if (claves_.size() != 4 || claves_[2] == 0)
            return;
        SinEventosBarra(Barra1->Logica(), [&] {
            Ejercicio->SetValor(claves_[0]);
            TipoDeclaracion->SetValor(claves_[1]);
            Empresa->SetValor(claves_[2]);
            Periodo->SetValor(claves_[3]);
        });
        Barra1->Logica().SalidaCampoClave(4, this);
    };
    m.OnDespuesdeBorrar = [this] { PanelAnterior->hide(); };
    m.OnNuevo = [this] { PanelAnterior->hide(); };
    m.OnComprobarListado = [this](bool& siListar) { siListar = ClavesCompletas(); };
    m.OnSiguienteControl = [this] { focusNextPrevChild(true); };
    Barra1->Construir();
    Barra2->Construir();
    m.Inicializar();
    PanelBarra1 = CrearPanelModelo(Barra1, "PanelBarra1", "Fichero", {}, {}, [this](int) { GenerarFichero(); },
                                   [](QWidget*, bool&) {});
    PanelBarra1->setToolTip(QString::fromUtf8("Generar fichero para presentación telemática"));
    PanelBarra1->move(4 * 35 + 12, 1);
    PanelBarra2 = CrearPanelModelo(
        Barra1, "PanelBarra2", "Listado",
        {"Pantalla", "Impresora", "PDF", QString::fromUtf8("Correo electrónico"), QString::fromUtf8("Hoja de cálculo")},
        {},
        [this](int f) {
            if (f >= 21 && f <= 25)
                ListarDatos(f);
        },
        [this](QWidget*, bool& noSeguir) { noSeguir = !ClavesCompletas(); });
    PanelBarra2->setToolTip("Listado de Borrador");
    PanelBarra2->move(PanelBarra1->x() + PanelBarra1->width() + 4, 1);
    Barra1->setGeometry(0, 0, width(), 39);
    Barra2->setGeometry(0, 136, 40, 120);
}

TFIMP144::~TFIMP144() { Barra1->Logica().Cerrar(); }

TEntrada* TFIMP144::NuevoCampo(QWidget* padre, int barra, const QString& field, const QString& nombre,
                               const QString& titulo, int tipo, int longitud, int x, int y, int ancho) {
    TEntrada* e = CampoBarraModelo(padre, barra, field, nombre, titulo, tipo, longitud, x, y, ancho);
    if (barra == 2)
        lineas_map_.insert(field, e);
    return e;
}

void TFIMP144::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    PrimeraVezModelo(this, primerPaso_, [this] { PrimeraActivacion(); });
}

void TFIMP144::closeEvent(QCloseEvent* e) {
    if (!CerrarVentana(this))
        e->ignore();
}

void TFIMP144::PrimeraActivacion() {
    TLogicaBarra& b = Barra1->Logica();
    SinEventosBarra(b, [&] {
        Ejercicio->SetValor(EjercicioAlAlcance(reloj_().year(), ParametrosActual().AnoMensuales));
        TipoDeclaracion->SetValor(kDeclaracionOrdinaria);
    });
    const TAplicacion* a = ObtenerAplicacion();
    const int activa = a ? a->EmpresaActual : 0;
    if (activa == 0) {
        Empresa->Foco();
        return;
    }
    SinEventosBarra(b, [&] { Empresa->SetValor(activa); });
    NombreEmpresa->setText(CargarEmpresaModelo(activa).Nombre);
    Periodo->Foco();
}

bool TFIMP144::ClavesCompletas() const {
    const int per = Periodo->Logica().Ve();
    return Ejercicio->Logica().Ve() != 0 && TipoDeclaracion->Logica().Ve() != 0 && Empresa->Logica().Ve() != 0 &&
           per != 0 && per != kSeparadorMeses349 && per != kSeparadorTrimestres349;
}

void TFIMP144::Visibilidad() {
    const int tipo = TipoDeclaracion->Logica().Ve();
    Anterior->setVisible(tipo >= kDeclaracionComplementaria);
    Periodicidad->setVisible(CambioPeriodicidadVisible349(Periodo->Logica().Ve(), tipo));
}

void TFIMP144::MostrarAnterior() { PanelAnterior->setVisible(Campo("RECANT")->Text().trimmed() == "*"); }

void TFIMP144::Renumerar() {
    platform::ServicioDialogos& dlg = platform::dialogos();
    dlg.abrirMensajeProceso("Reordenando registros", false);
    lineas_->Renumerar();
    const QList<int> numeros = lineas_->NumerosLinea();
    const QStringList& campos = CamposLinea349();
    // From the last line down, each moved one number up: 2 .. n + 1.
    for (auto i = numeros.size() - 1; i >= 0; --i) {
        const int n = numeros[i];
        QVariantList v;
        for (const QString& c : campos)
            v << lineas_->Valor(n, c);
        lineas_->BorrarLinea(n);
        lineas_->InsertarLinea(n + 1, campos, v);
    }
    Barra2->Logica().RefrescarLineas();
    dlg.cerrarMensajeProceso();
}

bool TFIMP144::GenerarFichero() {
    const int ano = Ejercicio->Logica().Ve();
    if (ano == 0 || Empresa->Logica().Ve() == 0 || !ClavesCompletas())
        return false;
    if (ano < kPrimerAnoModelo349 || ano > ParametrosActual().AnoMensuales) {
        platform::dialogos().aviso("El programa no permite generar modelos de ese ejercicio", QString());
        return false;
    }
    ultimo_.clear();
    SiGenerarFichero = true;
    TLogicaBarra& b = Barra1->Logica();
    const bool grabado = b.Grabacion ? b.Grabacion() : false;
    SiGenerarFichero = false;
    return grabado;
}

void TFIMP144::GenerarFichero349() {
    platform::ServicioDialogos& dlg = platform::dialogos();
    TDeclaracion349 d;
    d.Ejercicio = Ejercicio->Logica().Ve();
    d.Tipo = TipoDeclaracion->Logica().Ve();
    d.Empresa = Empresa->Logica().Ve();
    d.Periodo = Periodo->Logica().Ve();
    d.Anterior = Anterior->Text().trimmed();
    d.CambioPeriodo = Periodicidad->Text().trimmed() == "*";
    const QString carpeta = ParametrosActual().RutaFicherosAEAT;
    if (!AvisarCarpetaInformativa(carpeta, QString::fromUtf8("Apartado <Gestión datos>, <Parámatros>")))
        return;
    RegistroMaestro349 m = RegistroMaestroModelo349(d, carpeta);
    dlg.abrirMensajeProceso("Generando modelo 349", false);
    try {
        EscribirModelo349(m, d);
    } catch (const TErrorDatos& x) {
        dlg.cerrarMensajeProceso();
        dlg.aviso(kLecturaFallida, x.mensaje());
        return;
    }
    dlg.cerrarMensajeProceso();
    const QString fichero = platform::joinPath(platform::mapWindowsPath(carpeta), m.NombreFichero);
    ultimo_ = fichero;
    bool seguir = true;
    if (m.NumeroErrores > 0) {
        if (dlg.confirmar(QString::fromUtf8("Se han detectado errores en la generación del fichero"),
                          "Confirme si desea visualizar una relación de los mismos", true)) {
            QList<TErrorInformativa> filas;
            for (int i = 0; i < std::min(m.NumeroErrores, kErrores349); ++i)
                filas << TErrorInformativa{i + 1, m.PaisErrores[size_t(i)], m.NIFErrores[size_t(i)], QString(),
                                           m.Errores[size_t(i)]};
            ListarErroresModelo349(filas, 21);
        }
        seguir = d.Ejercicio >= 2013 &&
                 dlg.confirmar("Confirme si desea generar el fichero a pesar de los errores", QString(), false);
    }
    if (seguir &&
        dlg.confirmar("Ficheros generados: " + platform::joinPath(carpeta, m.NombreFichero),
                      QString::fromUtf8("¿ Desea acceder a la página Web de la Agencia Tributaria ?"), true))
        QDesktopServices::openUrl(QUrl(DireccionWebAgencia(d.Ejercicio, kNumeroModelo349, fichero, false)));
}

bool TFIMP144::ListarDatos(int tipo, const QString& rutaPdf) {
    if (!ClavesCompletas())
        return false;
    const int ano = Ejercicio->Logica().Ve(), tip = TipoDeclaracion->Logica().Ve(), emp = Empresa->Logica().Ve(),
              per = Periodo->Logica().Ve();
    TLogicaBarra& b = Barra1->Logica();
    if (!(b.Grabacion ? b.Grabacion() : false))
        return false;
    auto filas = CrearFicheroMemoria("Datos349", "I_LIN*,S2_CODPAS,S17_NIF,S40_NOM,R_BASIMP,S1_CLA");
    if (!filas)
        return false;
    filas->Open();
    try {
        auto q = AbrirConsulta(kFicheroLineas349, "ANO,PER,LIN", "LIN,CODPAS,NIF,NOM,BASIMP,CLA", 0,
                               {TCondicion::Igual("ANO", ano), TCondicion::Igual("TIP", tip),
                                TCondicion::Igual("EMP", emp), TCondicion::Igual("PER", per)});
        while (q->next()) {
            filas->Append();
            filas->FieldByName("LIN").SetValue(q->value(0));
            filas->FieldByName("CODPAS").SetValue(q->value(1).toString().trimmed());
            filas->FieldByName("NIF").SetValue(q->value(2).toString().trimmed());
            filas->FieldByName("NOM").SetValue(q->value(3).toString().trimmed());
            filas->FieldByName("BASIMP").SetValue(q->value(4));
            // The list shows the operation letter of the key.
            filas->FieldByName("CLA").SetValue(LetraClave349(q->value(5).toInt()));
            filas->Post();
        }
    } catch (const TErrorDatos& x) {
        platform::dialogos().aviso(kLecturaFallida, x.mensaje());
        return false;
    }
    TInforme i;
    i.Nombre = "Datos 349";
    i.TipoLetra = "Arial";
    i.TamanoLetra = 8;
    i.Cabecera = {QString::fromUtf8("{1}1{4}LIN{5}Línea{7}1{9}2"), "{1}1{4}CODPAS{5}Pais{7}60{8}40{9}1",
                  "{1}1{4}NIF{5}N.I.F.{7}200{9}1", "{1}1{4}NOM{5}Nombre{7}360{9}1",
                  "{1}1{4}BASIMP{5}Importe{7}820{9}14{25}*", "{1}1{4}CLA{5}Clave{7}940{9}1"};
    i.Inicializar();
    i.Titulo = "Datos Modelo 349. Ejercicio " + QString::number(ano) + ". " + TituloPeriodo349(per);
    if (tipo == 24)
        i.EMail = CargarEmpresaModelo(emp).EMail;
    i.FicheroDataSet = filas.get();
    i.RutaPDF = rutaPdf;
    return i.Listar(tipo, "LIN");
}

QWidget* CrearFIMP144(QWidget* propietario) { return new TFIMP144(propietario); }

bool ListarErroresModelo349(const QList<TErrorInformativa>& errores, int tipo, const QString& rutaPdf) {
    return ListarErroresInformativa(errores, "Errores144", "Errores producidos en el Modelo 349", tipo, rutaPdf,
                                    {QString::fromUtf8("{1}1{4}CLA{5}País{7}1{9}1"), "{1}1{4}NIF{5}N.I.F.{7}100{9}1",
                                     "{1}1{4}TEX{5}Error{7}250{9}1"});
}
