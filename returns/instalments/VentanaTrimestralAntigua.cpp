#include "returns/instalments/VentanaTrimestralAntigua.h"

#include "app/Aplicacion.h"
#include "app/ParametrosActual.h"
#include "bar/BarraQt.h"
#include "bar/FormasDatosQt.h"
#include "common/Identificadores.h"
#include "companies/EmpresaActual.h"
#include "controls/EntradaQt.h"
#include "data/ErrorDatos.h"
#include "output/ventanas/FormularioDocumentos.h"
#include "returns/comun/VentanaModelo.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"
#include "reports/ListadoErrores.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>

namespace {

constexpr int kMargen = 8;
constexpr int kAltoBarra = 39;
constexpr int kAltoCabecera = 46;

QStringList BotonesAntiguos() {
    QStringList b{"1*", "2*", "0*", "3*"};
    while (b.size() < 20)
        b << QString();
    b << QStringList{"Diskette*Grabar Modelo", "Borrado*Borrar Modelo", "Nuevo*Nuevo Modelo", "*",
                     QString::fromUtf8("Listado*Generación de Fichero PDF"),
                     QString::fromUtf8("Aeat*Generar fichero presentación telemática"), "Documento*Borrador del documento"};
    while (b.size() < 36)
        b << "*";
    return b;
}

void Callado(TLogicaBarra& b, const std::function<void()>& f) {
    const bool leyendo = b.EstaLeyendoFlag;
    b.EstaLeyendoFlag = true;
    f();
    b.EstaLeyendoFlag = leyendo;
}

} // namespace

TVentanaTrimestralAntigua::TVentanaTrimestralAntigua(const TDefinicionTrimestralAntigua& def, QWidget* parent, TReloj reloj)
    : QWidget(parent), def_(def), reloj_(reloj ? std::move(reloj) : RelojSistema()) {
    setObjectName(QStringLiteral("F%1").arg(def.Opcion, 2, 10, QChar('0')));
    setWindowTitle("Modelo " + QString::number(def.NumeroModelo));
    MostrarErroresModelo() = [](const QStringList& errores, const QString& titulo) {
        ListarErrores(errores, titulo, 1);
    };
    Barra1 = new TBarra(1, this);
    Contenedor = new QScrollArea(this);
    Contenedor->setObjectName("Contenedor");
    Contenedor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Pagina = new TPaginaModelo(def.ProyectoMaqueta, def.InformeMaqueta);
    Contenedor->setWidget(Pagina);

    const int entero = int(TEntradaTipo::Entero);
    Ejercicio = Campo("ANO", "Ejercicio", entero, this);
    Ejercicio->setObjectName("Ejercicio");
    Periodo = Campo(def.CampoPeriodo, "Periodo", entero, this);
    Periodo->setObjectName("Periodo");
    Empresa = Campo("EMP", "Empresa", entero, this);
    Empresa->setObjectName("Empresa");
    Fecha = Campo("FEC", QString::fromUtf8("Fecha Emisión"), entero, this);
    Fecha->setObjectName("Fecha");
    FormaPago = Campo("MODPAG", "Modalidad de pago", entero, this);
    FormaPago->setObjectName("FormaPago");
    FormaPago->SetTipoEntrada(TTipoEntrada::TeOpciones);
    FormaPago->SetItems({"Efectivo", "Adeudo en cuenta", QString::fromUtf8("Domiciliación")});
    NRC = Campo("NRC", "N.R.C.", int(TEntradaTipo::Texto), this);
    NRC->setObjectName("NRC");
    NRC->SetLongitudEdit(22);
    Ejercicio->SetLongitudEdit(4);
    Periodo->SetLongitudEdit(2);
    Empresa->SetLongitudEdit(5);

    for (const TCasillaModelo& c : *def.Casillas) {
        const bool importe = c.Valor == TValorCasilla::Importe;
        TEntrada* e = Campo(c.Campo, QString(), int(importe ? TEntradaTipo::Importe : TEntradaTipo::Texto), Pagina);
        PrepararCasilla(*e, c, NombreControlCasilla(c, def.Controles));
        if (!c.Calculada)
            e->Logica().OnSalidaconCambio = [this, campo = c.Campo](QObject*) { CampoSalidaconCambio(campo); };
        campos_.insert(c.Campo, e);
    }
    for (const auto& [campo, caja] : def.Marcas) {
        TEntrada* e = Campo(campo, QString(), int(TEntradaTipo::Texto), Pagina);
        e->setObjectName(def.Controles.value(campo, campo));
        e->SetTituloEsp(0);
        e->SetTipoEntrada(TTipoEntrada::TeCheck);
        e->setProperty("caja", caja);
        if (def.MarcasTecleadas.contains(campo))
            e->Logica().OnSalidaconCambio = [this, campo](QObject*) { CampoSalidaconCambio(campo); };
        else
            e->setEnabled(false);
        campos_.insert(campo, e);
    }

    Ejercicio->Logica().OnSalidaconCambio = [this](QObject*) { EjercicioSalidaconCambio(); };
    Periodo->Logica().OnSalidaconCambio = [this](QObject*) { PeriodoSalidaconCambio(); };
    FormaPago->Logica().OnSalidaconCambio = [this](QObject*) { CampoSalidaconCambio("MODPAG"); };
    NRC->Logica().OnSalidaconCambio = [this](QObject*) { CampoSalidaconCambio("NRC"); };

    TLogicaBarra& b = Barra1->Logica();
    b.Fichero = def.Fichero;
    Barra1->VincularCampos();
    b.SetCampoClave(1, &Ejercicio->Logica());
    b.SetCampoClave(2, &Periodo->Logica());
    b.SetCampoClave(3, &Empresa->Logica());
    if (TEntrada* primera = campos_.value(def.PrimerFoco))
        b.CampoFoco = &primera->Logica();
    b.Botones = BotonesAntiguos();
    b.OnDespuesdeLeer = [this] { Leer(); };
    b.OnFuncion = [this](int f) { Funcion(f); };
    b.OnSiguienteControl = [this] { focusNextPrevChild(true); };
    b.OnAntesdeGrabar = [this](bool&) { Recoger(); };
    b.OnOtrosProcesos = [this] { OtrosProcesos(); };
    b.OnAntesdeBorrar = [this](bool&) { BorrarControlModelo(ClaveMostrada(), def_.CodigoControl); };
    b.OnNuevo = [this] { InicializarPantalla(); };
    b.OnDespuesdeGrabar = [this] { InicializarPantalla(); };
    b.OnDespuesdeBorrar = [this] {
        datos_ = TDatosModelo{};
        InicializarPantalla();
    };
    Barra1->Construir();
    b.Inicializar();
    AbrirOpcion = [](int opcion) {
        if (TAplicacion* a = ObtenerAplicacion())
            a->EntrarenOpcion(opcion);
    };
    AbrirDocumento = [](const QString& d) {
        QDesktopServices::openUrl(d.contains("://") ? QUrl(d) : QUrl::fromLocalFile(d));
    };
    Disponer();
    Barra1->Refrescar();
}

TEntrada* TVentanaTrimestralAntigua::Campo(const QString& field, const QString& titulo, int tipo, QWidget* padre) {
    auto* e = new TEntrada(padre);
    e->setObjectName(field);
    e->SetTitulo(titulo);
    e->SetTipo(TEntradaTipo(tipo));
    e->Logica().Barra = 1;
    e->Logica().Field = field;
    return e;
}

TEntrada* TVentanaTrimestralAntigua::Casilla(int numero) const {
    const TCasillaModelo* c = BuscarCasilla(*def_.Casillas, numero);
    return c ? campos_.value(c->Campo) : nullptr;
}

void TVentanaTrimestralAntigua::Disponer() {
    const int y = kAltoBarra + 4;
    int x = kMargen;
    for (TEntrada* c : {Ejercicio, Periodo, Empresa, Fecha, FormaPago, NRC}) {
        c->SetTituloPos(TTituloPos::Arriba);
        c->SetEdicionWidth(c == NRC ? 180 : c == FormaPago ? 150 : c == Fecha ? 80 : 60);
        c->move(x, y);
        c->adjustSize();
        x += c->width() + kMargen;
    }
    for (TEntrada* c : campos_) {
        const QRect r = Pagina->Caja(c->property("caja").toString());
        if (r.isEmpty()) {
            c->hide();
            continue;
        }
        c->SetEdicionWidth(r.width());
        c->setGeometry(r);
    }
    const int yPagina = y + kAltoCabecera + 4;
    const int ancho = Pagina->width() + Contenedor->verticalScrollBar()->sizeHint().width() +
                      2 * Contenedor->frameWidth() + 2;
    const int alto = std::min(Pagina->height() + 4, 520);
    Contenedor->setGeometry(kMargen, yPagina, ancho, alto);
    tamano_ = QSize(std::max(ancho + 2 * kMargen, x), yPagina + alto + kMargen);
    resize(tamano_);
    Barra1->setGeometry(0, 0, tamano_.width(), kAltoBarra);
}

void TVentanaTrimestralAntigua::closeEvent(QCloseEvent* e) {
    if (!CerrarVentana(this))
        e->ignore();
}

void TVentanaTrimestralAntigua::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (primerPaso_)
        return;
    primerPaso_ = true;
    QTimer::singleShot(0, this, [this] { PrimeraActivacion(); });
}

void TVentanaTrimestralAntigua::PrimeraActivacion() {
    if (!Pagina->Cargada()) {
        platform::dialogos().aviso("Faltan ficheros auxiliares para acceder al modelo",
                                   "Debe estar conectado a Internet para descargarlos");
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    TLogicaBarra& b = Barra1->Logica();
    if (def_.AnoPaso && def_.AnoPaso() != 0) {
        const int ano = def_.AnoPaso();
        def_.AnoPaso() = 0;
        Callado(b, [&] { Ejercicio->SetValor(ano); });
        EjercicioSalidaconCambio();
    } else {
        const QDate hoy = reloj_();
        Callado(b, [&] {
            Ejercicio->SetValor(EjercicioPropuesto(hoy));
            Periodo->SetValor(TrimestrePropuesto(hoy));
        });
    }
    InicializarPantalla();
    Empresa->Foco();
}

TClaveAntigua TVentanaTrimestralAntigua::ClaveMostrada() const {
    return {int(Ejercicio->Logica().Ve()), int(Periodo->Logica().Ve()), int(Empresa->Logica().Ve())};
}

void TVentanaTrimestralAntigua::InicializarPantalla() {
    Contenedor->verticalScrollBar()->setValue(0);
    for (const char* e : {"EtiEjercicio", "EtiPeriodo", "EtiNif", "EtiNombre", "EtiCCC"})
        Pagina->Rotular(e, QString());
    const TClaveAntigua k = ClaveMostrada();
    if (k.Ejercicio != 0)
        Pagina->Rotular("EtiEjercicio", QString::number(k.Ejercicio));
    if (k.Periodo != 0)
        Pagina->Rotular("EtiPeriodo", QString::number(k.Periodo));
    Barra1->Logica().DesactivarIcono(kFuncionListado);
    Barra1->Refrescar();
}

void TVentanaTrimestralAntigua::EjercicioSalidaconCambio() {
    if (mostrando_)
        return;
    InicializarPantalla();
    const int ano = Ejercicio->Logica().Ve();
    if (def_.PrimerAno != 0 && ano >= def_.PrimerAno) {
        if (def_.AnoPaso)
            def_.AnoPaso() = ano;
        // The twin takes the year over on its first activation; this window
        // goes (in the program, as its child windows close).
        TAplicacion* a = ObtenerAplicacion();
        if (a && a->Ventanas()) {
            a->PasarAOpcion(def_.OpcionGemela, this);
            return;
        }
        if (AbrirOpcion)
            AbrirOpcion(def_.OpcionGemela);
        QTimer::singleShot(0, this, [this] { close(); });
    }
}

void TVentanaTrimestralAntigua::PeriodoSalidaconCambio() {
    if (mostrando_)
        return;
    const int p = Periodo->Logica().Ve();
    if (p < 1 || p > 4) {
        platform::dialogos().aviso(QString::fromUtf8("Número de trimestre incorrecto"), QString());
        Callado(Barra1->Logica(), [&] { Periodo->SetValor(QVariant()); });
        Pagina->Rotular("EtiPeriodo", QString());
        Periodo->Foco();
        return;
    }
    Pagina->Rotular("EtiPeriodo", QString::number(p));
}

void TVentanaTrimestralAntigua::Leer() {
    const TClaveAntigua k = ClaveMostrada();
    TLogicaBarra& b = Barra1->Logica();
    if (const QString no = RechazoEjercicio(k.Ejercicio); !no.isEmpty()) {
        platform::dialogos().aviso(no, QString());
        Callado(b, [&] { Empresa->SetValor(QVariant()); });
        b.LecturaErronea = true;
        Empresa->Foco();
        return;
    }
    try {
        empresa_ = CargarEmpresaModelo(k.Empresa);
        if (empresa_.Codigo != 0)
            CargarEmpresaActual(k.Empresa);
        TieneVivienda = TieneViviendaEmpresa(empresa_.Codigo);
    } catch (const TErrorDatos& e) {
        empresa_ = TEmpresaModelo{};
        platform::dialogos().aviso(kLecturaFallida, e.mensaje());
    }
    // A company of type 2 prints nothing through the agency's module.
    if (empresa_.Codigo != 0 && DatosEmpresaActual().TipoEmpresa != 2)
        b.ActivarIcono(kFuncionListado);
    else
        b.DesactivarIcono(kFuncionListado);
    Pagina->Rotular("EtiNif", empresa_.NIF);
    Pagina->Rotular("EtiNombre", empresa_.Nombre);
    Recoger();
    if (b.Insertar) {
        try {
            if (platform::dialogos().confirmar(QStringLiteral("El modelo %1 no está calculado").arg(def_.NumeroModelo),
                                               QString::fromUtf8("¿Desea realizar el cálculo?"), true))
                CalcularNuevo(datos_);
        } catch (const TErrorDatos& e) {
            platform::dialogos().aviso(kLecturaFallida, e.mensaje());
        }
        datos_.FormaPago = empresa_.ModalidadPagoAEAT;
        datos_.FechaEmision = FechaEntera(reloj_());
        CalcularModelo(datos_);
        Mostrar();
        b.HayModificacion = true;
    } else {
        Mostrar();
    }
    Barra1->Refrescar();
}

void TVentanaTrimestralAntigua::Recoger() {
    datos_.Clave = {int(Ejercicio->Logica().Ve()), int(Empresa->Logica().Ve()), 0, int(Periodo->Logica().Ve()),
                    kDeclaracionOrdinaria};
    for (const TCasillaModelo& c : *def_.Casillas)
        if (TEntrada* e = campos_.value(c.Campo))
            datos_.Valores[c.Campo] =
                c.Valor == TValorCasilla::Texto ? QVariant(e->Text().trimmed()) : QVariant(e->Logica().V());
    for (const auto& m : def_.Marcas)
        datos_.Valores[m.first] = campos_.value(m.first)->Logica().Marcado() ? QStringLiteral("*") : QString();
    datos_.FormaPago = FormaPago->Logica().Ve();
    datos_.NRC = NRC->Text().trimmed();
    datos_.FechaEmision = Fecha->Logica().Ve();
}

void TVentanaTrimestralAntigua::Mostrar() {
    mostrando_ = true;
    Callado(Barra1->Logica(), [&] {
        for (const TCasillaModelo& c : *def_.Casillas)
            if (TEntrada* e = campos_.value(c.Campo))
                e->SetValor(datos_.Valores.value(c.Campo));
        for (const auto& m : def_.Marcas)
            campos_.value(m.first)->SetValor(datos_.Valores.value(m.first).toString());
        FormaPago->SetValor(datos_.FormaPago == 0 ? QVariant() : QVariant(datos_.FormaPago));
        NRC->SetValor(datos_.NRC);
        Fecha->SetValor(datos_.FechaEmision == 0 ? QVariant() : QVariant(datos_.FechaEmision));
    });
    const bool cuenta = datos_.FormaPago == kPagoAdeudo || datos_.FormaPago == kPagoDomiciliacion;
    Pagina->Rotular("EtiCCC", cuenta && !empresa_.IBANHacienda.isEmpty() ? CCCaIBAN(empresa_.IBANHacienda, true)
                                                                          : QString());
    mostrando_ = false;
}

void TVentanaTrimestralAntigua::CampoSalidaconCambio(const QString& campo) {
    if (mostrando_)
        return;
    Recoger();
    QString aviso;
    if (campo == "NRC" || campo == "MODPAG") {
        if (QuitarNRCSobrante(datos_.FormaPago, datos_.NRC))
            platform::dialogos().aviso(kAvisoNRCSobrante1, kAvisoNRCSobrante2);
    } else {
        aviso = CalcularCampo(campo, datos_);
    }
    Mostrar();
    if (!aviso.isEmpty()) {
        platform::dialogos().aviso(aviso, QString());
        campos_.value(campo)->Foco();
    }
    Barra1->Logica().HayModificacion = true;
}

void TVentanaTrimestralAntigua::Funcion(int funcion) {
    Recoger();
    const TClaveAntigua k = ClaveMostrada();
    if (funcion == kFuncionListado || funcion == kFuncionFichero) {
        const QString no = ComprobarSalidaAntigua(k.Ejercicio, datos_.FormaPago, funcion == kFuncionListado,
                                                  ParametrosActual().AnoTrimestrales);
        if (!no.isEmpty()) {
            platform::dialogos().aviso(no, QString());
            return;
        }
        if (!k.Completa())
            return;
        if (funcion == kFuncionFichero && datos_.FormaPago == kPagoAdeudo && datos_.NRC.isEmpty())
            platform::dialogos().aviso(kAvisoNRCFichero, QString());
        Grabar(funcion == kFuncionListado ? TSalidaModelo::Papel : TSalidaModelo::Fichero);
    } else if (funcion == kFuncionBorrador && k.Completa()) {
        Borrador();
    }
}

bool TVentanaTrimestralAntigua::Grabar(TSalidaModelo salida) {
    salida_ = salida;
    ultimo_ = TResultadoAntiguo{};
    TLogicaBarra& b = Barra1->Logica();
    const bool grabado = b.Grabacion ? b.Grabacion() : false;
    salida_ = TSalidaModelo::Ninguna;
    const TResultadoAntiguo r = ultimo_;
    if (r.AbrirParametros && AbrirOpcion)
        AbrirOpcion(TVentanaModelo::kFichaParametros);
    if (!r.DireccionWeb.isEmpty() && AbrirDocumento)
        AbrirDocumento(r.DireccionWeb);
    if (!r.Documento.isEmpty() && AbrirDocumento)
        AbrirDocumento(r.Documento);
    return grabado;
}

void TVentanaTrimestralAntigua::OtrosProcesos() {
    // Inside the save's transaction: the road asked for and the stamps.
    TResultadoAntiguo r;
    if (salida_ != TSalidaModelo::Ninguna) {
        r = GenerarFicheroAntiguo(FicheroModelo(datos_, salida_ == TSalidaModelo::Papel),
                                  salida_ == TSalidaModelo::Papel);
    }
    SellarControlModelo(ClaveMostrada(), def_.CodigoControl, salida_, r.Generado, reloj_());
    ultimo_ = r;
}

void TVentanaTrimestralAntigua::Borrador() {
    const TClaveAntigua k = ClaveMostrada();
    if (!Grabar(TSalidaModelo::Ninguna))
        return;
    TFormularioDocumentos f;
    f.NoCopias = true;
    f.Mail = empresa_.EMail;
    f.Asunto = AsuntoBorradorAntiguo(def_.NumeroModelo, k);
    f.AlMostrar = AlElegirSalida;
    f.Execute(this);
    if (f.TipoSalida == 0)
        return;
    try {
        ImprimirModelo(k, {f.TipoSalida, f.Mail, f.Asunto, f.Mensaje});
    } catch (const TErrorDatos& e) {
        platform::dialogos().aviso(kLecturaFallida, e.mensaje());
    }
}
