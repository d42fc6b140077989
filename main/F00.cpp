#include "main/F00.h"
#include "main/VentanaFTP.h"
#include "main/VentanaSaaS.h"
#include "main/ChequeoActualizacion.h"
#include "services/EstructuraRemota.h"

#include "reportgen/VentanaInformes.h"
#include "reportgen/VentanaInformesAnteriores.h"

#include "companies/EmpresaActiva.h"
#include "companies/VentanaNIF.h"
#include "companies/VentanaRegistroEmpresas.h"
#include "companies/EmpresaActual.h"

#include "app/Aplicacion.h"
#include "app/FicheroClaves.h"
#include "app/Inicio.h"
#include "app/Plantilla.h"
#include "app/SecuenciaApertura.h"
#include "controls/ListaImagenes.h"
#include "controls/PausaAyudas.h"
#include "main/AjustesAEAT.h"
#include "main/CopiasPrograma.h"
#include "main/MenuPrincipal.h"
#include "main/OpcionesDenegadas.h"
#include "main/PintorCamposQt.h"
#include "main/Splash.h"
#include "opening/ConexionBaseDatos.h"
#include "output/InformeRave.h"
#include "platform/Dialogos.h"
#include "platform/FirebirdCliente.h"
#include "platform/Rutas.h"
#include "services/AlmacenamientoAzure.h"
#include "services/Actualizacion.h"
#include "services/Descargas.h"
#include "services/Legislacion.h"
#include "services/TransferenciasFTP.h"
#include "services/ventanas/VentanaCopias.h"
#include "services/navegador/Navegador.h"
#include "shell/Botones.h"
#include "shell/GraficosBotones.h"
#include "shell/HerramientasRibbon.h"
#include "shell/ModeloRibbon.h"
#include "shell/OrdenSegura.h"
#include "shell/RibbonQBX.h"
#include "shell/VentanaAcercade.h"
#include "shell/VentanaFavoritos.h"
#include "shell/VentanaParametros.h"
#include "shell/VentanaPuesto.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <QLabel>
#include <QStatusBar>

#include <exception>
#include <memory>
#include <utility>

namespace {

QByteArray leerFichero(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TAreaFondo::TAreaFondo(QWidget* parent) : QMdiArea(parent) { setObjectName("ImagenFondo"); }

void TAreaFondo::PonerImagen(const QImage& imagen) {
    imagen_ = imagen;
    viewport()->update();
}

void TAreaFondo::paintEvent(QPaintEvent*) {
    QPainter g(viewport());
    const QRect r = viewport()->rect();
    if (!imagen_.isNull()) {
        g.drawImage(r, imagen_);
        return;
    }
    QLinearGradient fondo(r.topLeft(), r.bottomLeft());
    fondo.setColorAt(0, QColor(236, 242, 250));
    fondo.setColorAt(1, QColor(196, 214, 238));
    g.fillRect(r, fondo);
    QFont f("Arial");
    f.setPixelSize(qMax(18, r.height() / 14));
    f.setBold(true);
    g.setFont(f);
    g.setPen(QColor(20, 60, 140, 60));
    g.drawText(r.adjusted(0, 0, -r.width() / 20, -r.height() / 12), Qt::AlignRight | Qt::AlignBottom,
               QString::fromUtf8(kTituloAplicacion));
}

// The utility commands this window serves itself; the others show that they
// are not available yet.
class TUtilidadesF00 : public TUtilidadesPrograma {
public:
    explicit TUtilidadesF00(TF00& f) : f_(f) {}
    void CambiarBaseDatos() override { f_.CambiarBaseDatos(); }
    void AcercaDe(TAcercaDe cual) override { TFormularioAcercade(*f_.Aplicacion1, cual).Execute(&f_); }
    void Favoritos() override {
        // With the classic menu the favourites are the quick-access bar's
        // twenty buttons, edited with their pictures.
        if (!f_.Aplicacion1->MenuoRibbon) {
            try {
                TFormularioParametros editor(*f_.Aplicacion1);
                editor.Reconstruir = [f = &f_] { QTimer::singleShot(0, f, [f] { f->MostrarRibbonOBotones(); }); };
                editor.Execute(&f_);
            } catch (const std::exception& e) {
                platform::dialogos().aviso(QString::fromUtf8("No se pueden abrir los parámetros de la aplicación"),
                                           QString::fromUtf8(e.what()));
            }
            return;
        }
        try {
            TFormularioFavoritos editor(*f_.Aplicacion1);
            editor.Execute(&f_);
            // The new favourites show at once; the ribbon is built again once
            // the click that opened the editor has returned.
            if (editor.Grabado())
                QTimer::singleShot(0, &f_, [f = &f_] { f->MostrarRibbonOBotones(); });
        } catch (const std::exception& e) {
            platform::dialogos().aviso(QString::fromUtf8("No se puede abrir la configuración de favoritos"),
                                       QString::fromUtf8(e.what()));
        }
    }
    void ConfigurarPuesto() override { TFormularioPuesto(*f_.Aplicacion1).Execute(&f_); }
    void CopiaSeguridad() override {
        TFormularioCopias(*f_.Aplicacion1, AccionesCopias(*f_.Aplicacion1, &f_)).Execute(&f_);
    }
    void RestaurarCopia() override {
        TFormularioRestaurar(*f_.Aplicacion1, AccionesCopias(*f_.Aplicacion1, &f_)).Execute(&f_);
    }
    void FicheroNIF() override {
        try {
            TFormularioNIF().Execute(&f_);
        } catch (const std::exception& e) {
            platform::dialogos().aviso(QString::fromUtf8("No se puede abrir el fichero de N.I.F."),
                                       QString::fromUtf8(e.what()));
        }
    }
    void FicheroEmpresas() override {
        try {
            TFormularioEmpresa().Execute(&f_);
        } catch (const std::exception& e) {
            platform::dialogos().aviso(QString::fromUtf8("No se puede abrir el fichero de empresas"),
                                       QString::fromUtf8(e.what()));
        }
    }
    // The report list of the current generators, or the older generator's
    // definitions window.
    void GeneradorInformes(bool actual) override {
        try {
            QWidget* w = actual ? CrearVentanaInformes(f_.ImagenFondo) : CrearVentanaInformesAnteriores(f_.ImagenFondo);
            QMdiSubWindow* sub = f_.ImagenFondo->addSubWindow(w);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->show();
            // A dialog of its own: centred in the main window's area.
            const QSize area = f_.ImagenFondo->viewport()->size();
            sub->move(qMax(0, (area.width() - sub->width()) / 2), qMax(0, (area.height() - sub->height()) / 2));
        } catch (const std::exception& e) {
            platform::dialogos().aviso(QString::fromUtf8("No se puede abrir la lista de informes"),
                                       QString::fromUtf8(e.what()));
        }
    }
    void InformacionBD() override {
        try {
            TFormularioInformacion().Execute(&f_);
        } catch (const std::exception& e) {
            platform::dialogos().aviso(QString::fromUtf8("No se puede mostrar la información de la base de datos"),
                                       QString::fromUtf8(e.what()));
        }
    }
    // The maker's web page opens in the browser; the program stays as it is.
    void PaginaWeb() override {
        if (f_.AbrirDireccion)
            f_.AbrirDireccion(DireccionWeb(*f_.Aplicacion1));
    }
    // The release notes of the version open in the browser as the maker's
    // page does: the customer area's news page of the program.
    void Novedades(int programa) override {
        if (f_.AbrirDireccion)
            f_.AbrirDireccion(DireccionNovedades(*f_.Aplicacion1,
                                                 DireccionAreaClientes(*f_.Aplicacion1), programa));
    }

private:
    TF00& f_;
};

TF00::TF00(TSecuenciaApertura* secuencia, QWidget* parent)
    : QMainWindow(parent), secuencia_(secuencia), pintor_(std::make_unique<TPintorCamposQt>()) {
    setObjectName("F00");
    setWindowTitle(QString::fromUtf8(kCaptionF00));
    resize(752, 526);
    ImagenFondo = new TAreaFondo(this);
    setCentralWidget(ImagenFondo);
    // The pictures a grid's design rules draw ("G"): image i is the
    // program's picture i + 1, at 16 pixels.
    new TListaImagenes(QStringLiteral("Imagenes"), kGraficosBotones,
                       [](int i) { return ImagenGraficoBoton(i + 1, 16); }, this);
    Aplicacion1 = new TAplicacion(this);
    // The active company is written at the end of this window's caption.
    InstalarCaptionPrincipal([this] { return windowTitle(); }, [this](const QString& c) { setWindowTitle(c); });
    Aplicacion1->FAplicacion = "QBXIMP";
    Aplicacion1->Moneda = MoPesetas;
    Aplicacion1->SinBotonWeb = false;
    Aplicacion1->SinBotonAyuda = false;
    Aplicacion1->Manual = true;
    Aplicacion1->OnAbrir = [this](const QString& bd) { Aplicacion1Abrir(bd); };
    Aplicacion1->InstalarPintor(pintor_.get());
    Aplicacion1->LeerOpcionesDenegadas = [](int usuario, const QString& programa) {
        return ::LeerOpcionesDenegadas(usuario, programa);
    };
    // The transfer batches show their progress in the window of their own.
    InstalarVistaFTP([](TFormularioFTP& f) { return std::make_unique<TVentanaFTP>(f); });
    // The manual button fetches a missing manual from the download server.
    DescargaManuales() = [this](const QString& nombre, const QString& destino) {
        const TAplicacion& a = *Aplicacion1;
        return DescargarManual(TServidorDescargas{a.IPDescargas}, a.RutaTemporales, nombre, destino);
    };
    // The pages the program shows itself open in the window "Documento Web".
    DocumentoWeb() = [this](const QString& pagina) {
        TFormularioWebBrowser w;
        w.Pagina = pagina;
        w.Execute(this);
    };
    // Hints stay 10 seconds on screen.
    TPausaAyudas::Instalar();
    // What the report drivers upload (their command 34) goes to the
    // customer's document container of the cloud store.
    SubidaDocumentoRave() = [](const QString& ruta, const QString& nombre) {
        if (SubirDocumentoAzure(ruta, nombre, true, false))
            return true;
        platform::dialogos().aviso("No se ha podido subir el documento " + nombre,
                                   UltimoErrorAzure());
        return false;
    };
    // Hosted, the attachment fields keep their pictures in the cloud image
    // storage.
    InstalarAlmacenImagenes(AlmacenImagenesAzure());
    menu_ = new TMenuPrincipal(*Aplicacion1, *this);
    // The ribbon and the quick-access bar sit over the client area, each in
    // a fixed bar of its own; both start hidden.
    auto barraFija = [this](const char* nombre, QWidget* contenido) {
        auto* t = new QDockWidget(this);
        t->setObjectName(nombre);
        t->setFeatures(QDockWidget::NoDockWidgetFeatures);
        t->setAllowedAreas(Qt::TopDockWidgetArea);
        t->setTitleBarWidget(new QWidget(t));
        t->setWidget(contenido);
        contenido->show();
        addDockWidget(Qt::TopDockWidgetArea, t);
        t->hide();
        return t;
    };
    ribbon_ = new TRibbonQBX(*Aplicacion1);
    ribbon_->Salir = [this] { close(); };
    // The customer area opens only with a customer account the update
    // service was asked about.
    ribbon_->ValidarCliente = [this] {
        TAplicacion& a = *Aplicacion1;
        if (ComprobarUsuarioCliente(a, a.FAplicacion,
                                    [this, &a](TCuentaTecleada& c) { return PedirCuentaCliente(a, c, this); }))
            return false;
        return !a.UsuarioZavo.isEmpty() && !PasswordClienteGuardada(a).isEmpty();
    };
    barraRibbon_ = barraFija("BarraRibbon", ribbon_);
    botones_ = new TBotones(*Aplicacion1);
    botones_->Salir = [this] { close(); };
    barraBotones_ = barraFija("BarraBotones", botones_);
    ventanas_ = std::make_unique<TVentanasMdi>(ImagenFondo);
    utilidades_ = std::make_unique<TUtilidadesF00>(*this);
    Aplicacion1->InstalarVentanas(ventanas_.get());
    Aplicacion1->InstalarUtilidades(utilidades_.get());
    // The hosted sign-in of the open sequence shows over this window.
    saas_ = std::make_unique<TServicioSaaSPrograma>(*Aplicacion1);
    saas_->Padre = [this] { return this; };
    InstalarServicioAccesoRemoto(saas_.get());
    // In hosted mode the catalogues, menus and reference tables are the
    // maker's services'.
    fuenteRemota_ = std::make_unique<TFuenteServicios>();
    InstalarFuenteRemota(fuenteRemota_.get());
    AlTerminar = [](int codigo) { QCoreApplication::exit(codigo); };
    AbrirDireccion = [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); };
}

TF00::~TF00() {
    platform::ponerAvisoEsperaFirebird({});
    InstalarCaptionPrincipal({}, {});
    DescargaManuales() = nullptr;
    DocumentoWeb() = nullptr;
    InstalarAlmacenImagenes({});
    InstalarVistaFTP({});
    InstalarServicioAccesoRemoto(nullptr);
    InstalarFuenteRemota(nullptr);
    if (Aplicacion1) {
        Aplicacion1->InstalarPintor(nullptr);
        Aplicacion1->InstalarVentanas(nullptr);
        Aplicacion1->InstalarUtilidades(nullptr);
    }
}

void TF00::InstalarSplash(TFSplash* splash) {
    splash_ = splash;
    Aplicacion1->InstalarSplash(splash);
    // A Firebird server that refuses the login for the moment is waited on
    // with the splash window saying so.
    platform::ponerAvisoEsperaFirebird([this](const QString& texto) {
        if (splash_ && splash_->isVisible())
            Aplicacion1->ProcesarLabelSplash(2, texto);
    });
}

void TF00::terminar(int codigo) {
    terminado_ = true;
    ocultarSplash();
    if (AlTerminar)
        AlTerminar(codigo);
}

void TF00::mostrarSplash() {
    if (splash_)
        splash_->MostrarYPintar();
}

void TF00::ocultarSplash() {
    if (splash_)
        splash_->hide();
}

bool TF00::FormCreate(const TEntornoInicio& entorno) {
    // A first start on an empty root lays the installation template down.
    const QString raiz = platform::rootFolder();
    const TResultadoPlantilla plantilla = InstalarPlantilla(":/plantilla", raiz);
    if (!plantilla.error.isEmpty()) {
        platform::dialogos().aviso("No se ha podido preparar la instalación", plantilla.error);
        terminado_ = true;
        return false;
    }
    if (Aplicacion1->Inicializar(entorno)) {
        terminado_ = true;
        return false;
    }
    CargarAjustesFicherosAEAT(*Aplicacion1);
    // The installation's customer account, for the update check and the
    // customer area.
    CargarCuentaCliente(*Aplicacion1);
    const QString fondo = Aplicacion1->FicheroImagen();
    QImage imagen;
    if (QFileInfo::exists(fondo))
        imagen.load(fondo);
    ImagenFondo->PonerImagen(imagen);
    return true;
}

void TF00::FormShow() {
    if (terminado_)
        return;
    if (secuencia_->GestionarUsuarios(*Aplicacion1)) {
        terminar(1);
        return;
    }
    const int conjuntos = secuencia_->LeerBasesdeDatos(*Aplicacion1);
    if (conjuntos < 0) {
        terminar(1);
        return;
    }
    if (conjuntos == 1) {
        mostrarSplash();
        AbrirAplicacion();
        return;
    }
    const QString bd = secuencia_->ElegirBasedeDatos(*Aplicacion1);
    Aplicacion1Abrir(bd);
}

void TF00::Aplicacion1Abrir(const QString& bd) {
    mostrarSplash();
    if (!secuencia_->SalidaBasedeDatos(*Aplicacion1, bd)) {
        terminar(1);
        return;
    }
    AbrirAplicacion();
}

void TF00::AbrirAplicacion() {
    bool fallo = false;
    QString detalle;
    try {
        // The menus are built between the checked tables and the access log:
        // a menu that fails leaves the set's structure mark for the next start.
        if (!secuencia_->Abrir(*Aplicacion1, false))
            ConstruirMenus();
        else
            fallo = true;
        if (!fallo && secuencia_->TerminarApertura(*Aplicacion1, false)) {
            fallo = true;
        } else if (!fallo) {
            secuencia_->CambiosdeVersion(*Aplicacion1);
            PrepararAplicacion();
            if (terminado_)
                return;
            Aplicacion1->FOnCrear = [this](int f, const QString& n, int a) { CrearFormulario(f, n, a); };
            ocultarSplash();
            abierta_ = true;
            QTimer::singleShot(0, this, [this] { abrirOpcionInicial(); });
        }
    } catch (const std::exception& e) {
        fallo = true;
        detalle = QString::fromUtf8(e.what());
    }
    if (!fallo)
        return;
    ocultarSplash();
    if (!Aplicacion1->MensajeProceso.isEmpty()) {
        const QString propio = secuencia_->DetalleError();
        platform::dialogos().aviso("Error en proceso: " + Aplicacion1->MensajeProceso,
                                   NombrarFicheroDanado(*Aplicacion1, propio.isEmpty() ? detalle : propio));
        platform::dialogos().aviso(QString::fromUtf8("La Aplicación se cerrará"), QString());
    }
    terminar(1);
}

void TF00::PrepararAplicacion() {
    TAplicacion& a = *Aplicacion1;
    // Current parameters with the year limits of the installed version.
    const TLimitesEjercicio limites = LimitesEjercicios(a.VersionPrograma);
    secuencia_->InicializarParametros(a, limites);
    // The current company and the step parameters belong to the set that was
    // open before: a company of the same code in this set is another one.
    CargarEmpresaActual(0);
    ParametrosActualIMP() = TParametrosActualIMP{};
    // Sibling programs.
    if (!a.Zavo) {
        secuencia_->BuscarAplicacionesRelacionadas(a);
        ExisteQBXCON = QFileInfo(a.RutaPrograma("QBXCON")).isDir();
    }
    // Update check.
    const QList<TEmpresaInicio> empresas = secuencia_->LeerEmpresas(a);
    TDatosChequearActualizacion datos;
    datos.Empresa = a.EmpPrograma + "_" + QDate::currentDate().toString("yyyyMMdd");
    if (a.EmpPrograma == "KORVELIA")
        datos.Empresa += "_" + a.Empresa;
    datos.Programa = 3;
    datos.Registros = int(empresas.size());
    datos.Mantenimiento = Mantenimiento;
    if (secuencia_->ChequearActualizacion(a, datos)) {
        terminar();
        return;
    }
    // Legislation data.
    a.MensajeProceso = QString::fromUtf8("Leyendo parámetros de Internet");
    if (!a.VersionRemota) {
        secuencia_->LeerDatosLegislacion(a);
        ActualizarLegislacion();
    }
    DesactivarOpciones();
    // Active company.
    a.EmpresaActual = 0;
    if (empresas.size() == 1) {
        PonerEmpresaActiva(empresas.first().COD, empresas.first().COMPLE);
    } else if (empresas.size() > 1) {
        // The company selection window is registered by the companies'
        // windows; until then the user is told and the program goes on, as
        // it does when the window cannot be built.
        try {
            if (!fabrica_.CrearDirecto(80, ImagenFondo))
                avisarSinVentana(80, QString());
        } catch (const std::exception& e) {
            avisarFalloVentana(80, QString(), e);
        }
    }
}

int TF00::LeerDatosLegislacion(int instalada, const TVersionLegislacion& v) {
    VersionDisponible = 0;
    LineasActualizacion = 0;
    LineasVersion = 0;
    LineaActualizacion.fill(QString());
    LineaVersion.fill(QString());
    if (!v.ok) {
        // What the server did, as it was: absent, the file missing there, or
        // another answer.
        const QString inicio =
            QString::fromUtf8("No se ha podido consultar la actualización de legislación: ");
        QString motivo;
        switch (v.fallo) {
        case TFalloDescarga::NoEncontrado:
            motivo = QString::fromUtf8(
                "el servidor de descargas no tiene el fichero de versiones IMPN000.TXT");
            break;
        case TFalloDescarga::Respuesta:
            motivo = QString::fromUtf8("el servidor de descargas ha respondido con un error");
            break;
        case TFalloDescarga::Local:
            motivo = QString::fromUtf8("no se puede guardar el fichero de versiones");
            break;
        case TFalloDescarga::SinConexion:
        case TFalloDescarga::Ninguno:
            motivo = QString::fromUtf8("no hay conexión con el servidor de descargas");
            break;
        }
        avisoLegislacion(inicio + motivo, v.error);
        return kVersionLegislacionInicial;
    }
    const TNovedadesLegislacion n = LeerNovedadesLegislacion(v.contenido, instalada);
    for (const QString& l : n.lineas)
        LineaActualizacion[size_t(++LineasActualizacion)] = l;
    return n.version;
}

void TF00::avisoLegislacion(const QString& texto, const QString& detalle) {
    AvisoEstado("AvisoLegislacion", texto, detalle);
}

void TF00::AvisoEstado(const QString& nombre, const QString& texto, const QString& detalle) {
    // Said where it stays visible: the menus' own hints use the rest of the
    // status bar.
    auto* aviso = statusBar()->findChild<QLabel*>(nombre);
    if (!aviso) {
        aviso = new QLabel(statusBar());
        aviso->setObjectName(nombre);
        statusBar()->addPermanentWidget(aviso);
    }
    aviso->setText(texto);
    aviso->setToolTip(detalle);
    aviso->setVisible(!texto.isEmpty());
}

void TF00::ActualizarLegislacion() {
    const TAplicacion& a = *Aplicacion1;
    if (!ServidorDescargasConfigurado(a.IPDescargas)) {
        avisoLegislacion(QString::fromUtf8(
            "Actualización de legislación desactivada: no hay servidor de descargas configurado"));
        return;
    }
    if (a.RutaTemporales.isEmpty() || consultandoLegislacion_)
        return; // the question of an earlier open is still out: its answer serves
    consultandoLegislacion_ = true;
    // The version file is small: a server that does not answer soon is
    // taken as absent.
    const TServidorDescargas servidor{a.IPDescargas, 5, 10};
    const QString temporales = a.RutaTemporales;
    auto version = std::make_shared<TVersionLegislacion>();
    QThread* hilo = QThread::create([servidor, temporales, version] {
        *version = LeerVersionLegislacion(servidor, temporales);
    });
    // The answer is taken on the window's thread; a window closed meanwhile
    // takes none.
    connect(hilo, &QThread::finished, this, [this, version] {
        consultandoLegislacion_ = false;
        InstalarLegislacion(*version);
    });
    connect(hilo, &QThread::finished, hilo, &QObject::deleteLater);
    hilo->start();
}

void TF00::InstalarLegislacion(const TVersionLegislacion& v) {
    const TAplicacion& a = *Aplicacion1;
    const QString instalado = a.RutaPrograma("QBXUTIL/FICHEROS/IMPN000.TXT");
    const int instalada =
        QFile::exists(instalado) ? VersionLegislacion(leerFichero(instalado)) : kVersionLegislacionInicial;
    const int publicada = LeerDatosLegislacion(instalada, v);
    if (publicada <= instalada)
        return;
    const TServidorDescargas servidor{a.IPDescargas};
    const QString raiz = a.RaizPrograma(), producto = a.FAplicacion, temporal = a.RutaTemporales;
    if (!TraerDatosLegislacion(servidor, raiz, producto, temporal)) {
        AvisoFalloLegislacion();
        return;
    }
    if (LineasActualizacion > 0) {
        QStringList lineas;
        for (int i = 1; i <= LineasActualizacion; ++i)
            lineas << LineaActualizacion[size_t(i)];
        platform::dialogos().ventanaInformacion(TextoNovedadesLegislacion(lineas), 700, LineasActualizacion + 5);
    }
}

void TF00::ConstruirMenus() {
    TAplicacion& a = *Aplicacion1;
    if (a.InstalacionNueva)
        return;
    a.NumeroNudos = 0;
    a.EntrarenPrincipal = true;
    // The classic menu is built in ribbon mode too: the ribbon's clicks find
    // their options in it.
    a.ConstruirMenuAcceso(a.OtroMenu, QString());
    a.NumeroNudos = 99;
    if (!a.MenuoRibbon)
        a.ConstruirMenuUtilidades();
    a.OpcionesdeCombos();
    menu_->Mostrar(!a.MenuoRibbon);
}

void TF00::DesactivarOpciones() {
    TAplicacion& a = *Aplicacion1;
    a.CambiosRibbon.OpcionesEliminadas.clear();
    for (int n : {419, 14, 15})
        a.OcultarOpcionMenu(n);
    for (int n : {99, 90})
        a.QuitarOpcionMenu(n);
    for (int n : {70, 13, 71, 151, 152, 134, 135, 136, 138})
        a.OcultarOpcionMenu(n);
    for (int n : {200, 19, 22, 23, 24, 25, 26})
        a.QuitarOpcionMenu(n);
    secuencia_->DesactivarOpciones(a);
    MostrarRibbonOBotones();
}

void TF00::MostrarRibbonOBotones() {
    TAplicacion& a = *Aplicacion1;
    if (a.MenuoRibbon) {
        try {
            ribbon_->NumeroBD = a.NumeroBD;
            ribbon_->ConstruirRibbon();
            barraBotones_->hide();
            barraRibbon_->show();
            ribbon_->show();
            return;
        } catch (const std::exception&) {
            // No ribbon: the classic menus and the quick-access bar serve.
            a.MenuoRibbon = false;
            a.ConstruirMenuUtilidades();
            menu_->Mostrar(true);
        }
    }
    barraRibbon_->hide();
    try {
        botones_->AsignarBotones();
        barraBotones_->show();
    } catch (const std::exception&) {
        barraBotones_->hide();
    }
}

void TF00::CambiarBaseDatos() {
    TAplicacion& a = *Aplicacion1;
    // The choice comes first: cancelling it keeps the open set, its windows
    // and its menu.
    const QString bd = secuencia_->ElegirBasedeDatos(a);
    if (bd.isEmpty())
        return;
    if (!a.CerrarVentanas()) {
        platform::dialogos().aviso(QString::fromUtf8("Cierre todas las ventanas antes de cambiar de base de datos"),
                                   QString());
        return;
    }
    secuencia_->CierreBasedeDatos(a);
    a.FOnCrear = nullptr;
    a.MenuAcceso.Limpiar();
    a.MenuAcceso.Cambiado();
    Aplicacion1Abrir(bd);
}

void TF00::EntrarOpcion(int numero) {
    PulsarOpcionRibbon(*Aplicacion1, numero, ribbon_ ? ribbon_->AreaClientes : std::function<void()>());
}

void TF00::EntrarOpcionInicial(int numero) {
    opcionInicial_ = numero;
    esperaInicial_ = false;
    QTimer::singleShot(1000, this, [this] {
        esperaInicial_ = true;
        abrirOpcionInicial();
    });
}

void TF00::abrirOpcionInicial() {
    // Only once the set is open: the sign-in and the set's password prompt
    // are answered first, and nothing covers them.
    if (!abierta_ || !esperaInicial_ || terminado_ || opcionInicial_ <= 0)
        return;
    const int numero = std::exchange(opcionInicial_, 0);
    EjecutarOrden([this, numero] { EntrarOpcion(numero); });
}

void TF00::CrearFormulario(int formulario, const QString& nombre, int ayuda) {
    // A window that cannot be built (its set locked by another workstation,
    // a table the engine refuses) is not left half made: the user is told
    // why and the program goes on.
    QPointer<QWidget> w;
    try {
        w = fabrica_.Crear(formulario, nombre, ayuda, ImagenFondo);
        if (w)
            Aplicacion1->PintarCampos(w);
    } catch (const std::exception& e) {
        TFabricaFormularios::Descartar(w);
        avisarFalloVentana(formulario, nombre, e);
        return;
    }
    if (w)
        return;
    // An option of the table whose window this installation does not have
    // yet opens nothing; the user is told so instead of seeing nothing.
    if (TFabricaFormularios::Opcion(formulario) && !fabrica_.Registrado(formulario))
        avisarSinVentana(formulario, nombre);
}

QString TF00::tituloOpcion(int formulario, const QString& nombre) {
    const TOpcionFormulario* o = TFabricaFormularios::Opcion(formulario);
    return !nombre.isEmpty() ? nombre : o ? QString::fromUtf8(o->caption) : QString::number(formulario);
}

void TF00::avisarFalloVentana(int formulario, const QString& nombre, const std::exception& e) {
    AvisarFalloOrden(QString::fromUtf8("No se puede abrir la ventana \"%1\"").arg(tituloOpcion(formulario, nombre)), e);
}

void TF00::avisarSinVentana(int formulario, const QString& nombre) {
    platform::dialogos().aviso(QString::fromUtf8("La ventana \"%1\" todavía no está disponible en esta instalación")
                                   .arg(tituloOpcion(formulario, nombre)),
                               QString());
}

bool TF00::CerrarHijas() {
    QList<QPointer<QMdiSubWindow>> hijas;
    for (QMdiSubWindow* s : ImagenFondo->subWindowList())
        hijas << s;
    for (const QPointer<QMdiSubWindow>& s : hijas)
        if (s && !s->close())
            return false;
    return true;
}

void TF00::closeEvent(QCloseEvent* e) {
    // Each child window is asked as its own close asks (a record being
    // edited is offered for saving); one that refuses keeps the program
    // open, with the windows after it untouched.
    if (!CerrarHijas()) {
        e->ignore();
        return;
    }
    if (!cerrado_) {
        cerrado_ = true;
        secuencia_->CierreBasedeDatos(*Aplicacion1);
    }
    QMainWindow::closeEvent(e);
}

std::unique_ptr<TF00> ArrancarPrograma(const TEntornoInicio& entorno, TSecuenciaApertura* secuencia,
                                       TFSplash* splash) {
    if (splash)
        splash->MostrarYPintar();
    QGuiApplication::setApplicationDisplayName(QString::fromUtf8(kTituloAplicacion));
    QApplication::setWindowIcon(IconoPrograma());
    auto f00 = std::make_unique<TF00>(secuencia);
    f00->InstalarSplash(splash);
    if (!f00->FormCreate(entorno)) {
        if (splash)
            splash->hide();
        return nullptr;
    }
    // Maximised also where no window manager applies the state.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        f00->setGeometry(s->availableGeometry());
    f00->showMaximized();
    QTimer::singleShot(0, f00.get(), &TF00::FormShow);
    return f00;
}
