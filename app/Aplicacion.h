#pragma once
// The one application object of the process. Every subsystem reaches it
// through ObtenerAplicacion(); the main window owns it.
//
// Folders: the installation root (platform::rootFolder(), QBX_ROOT or
// --root) is split into a "disk" and a "root" so that DiscoPrograma +
// RutaRaiz is always the root folder itself (for /home/u/.local/share/qbx:
// DiscoPrograma "/home/u/.local/share", RutaRaiz "/qbx"). Folder and file
// names below it are joined with '/' (RaizPrograma(), RutaPrograma()).
//
// Arrays that the program indexes from 1 keep slot 0 unused, so that the
// numbers of the program list, the slots of the table of open files and the
// option numbers index them directly.

#include "app/MenuAcceso.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <functional>
#include <optional>

enum TMoneda { MoPesetas, MoEuros };

// Database kinds of an installation (TipoBD).
enum : int {
    kTipoBDEscritorio = 11, // desktop-engine file tables: one SQLite database per set
    kTipoBDFirebird = 12,
    kTipoBDSQLServer = 13,
};

// A colour as the key files write it: 0x00BBGGRR.
// Where the sets' data live: the settings a set's own key file
// (QBXIMP/DATOS/INSTALL<set>.QBX) may put in place of the installation's.
struct TAjustesConexion {
    int TipoBD = 11;
    QString DiscoDatos, CarpetaInterbase, CarpetaParadox;
    int TipoServidor = 0;
    QString Servidor, Instancia, Usuario, Password, BaseDatos, BaseDatosQBX;
};

using TColor = qint32;
inline constexpr TColor kColorNoFijado = 1;

class TSplash;
class TPintorCampos;
struct TEntornoInicio;

class TAplicacion : public QObject {
    Q_OBJECT
public:
    explicit TAplicacion(QObject* parent = nullptr);
    ~TAplicacion() override;

    // Product and family
    QString FAplicacion = "QBXIMP";
    QString AplicacionActiva = "QBXIMP";
    int VersionPrograma = 0;

    // Open database set
    QString FBDatos;              // set code; prefixes every table name of the set
    TMoneda Moneda = MoPesetas;
    int TipoBD = kTipoBDEscritorio;

    // Folders (already mapped under the installation root)
    QString RutaDatos;            // data folder of the open set
    QString RutaDatosQBX;         // data folder of the family's common set
    QString RutaTemporales;       // private temporary folder of this workstation

    // Names of the open Qt SQL connections (empty = not open).
    QString ConexionPrincipal;    // the set's database (kind 11, 12 or 13)
    QString ConexionQBX;          // the family's common set (files 45000 + n)
    QString ConexionTemporales;   // SQLite working tables (kind 10)

    // User
    int NumeroUsuario = -1;
    QString NombreUsuario;

    // Step under way, shown after "Error en proceso: " when the open fails.
    QString MensajeProceso;

    // ---------------------------------------------------------------------
    // Published properties of the main window's form description
    QString AplicacionPrincipal;  // stored, not read
    bool SinBotonWeb = false;
    bool SinBotonAyuda = false;
    bool Manual = true;
    // Raised with the database-set code the user chose (OnAbrir).
    std::function<void(const QString& bd)> OnAbrir;
    // The form factory (FOnCrear): option number, caption, help flag.
    std::function<void(int formulario, const QString& nombre, int ayuda)> FOnCrear;
    // Raised before an open child window is brought to the front (FOnEntrar).
    std::function<void(int formulario)> FOnEntrar;
    // Silent mode: when not 0 the splash window is never touched.
    int Tag = 0;

    // Product and family
    QString AplicacionReal;
    int NumeroAplicaciones = 47;
    std::array<QString, 101> Aplicaciones;
    int NumeroSubAplicaciones2 = 34;
    int NumeroSubAplicaciones3 = 2;
    int NumeroSubAplicaciones7 = 4;
    int NumeroSubAplicaciones21 = 7;
    std::array<QString, 41> SubAplicaciones2;
    std::array<QString, 41> SubAplicaciones3;
    std::array<QString, 41> SubAplicaciones7;
    std::array<QString, 41> SubAplicaciones21;
    int NumeroAplicacion = 0;
    int NumeroAplicacion921 = 0;
    int NumeroProgramas = 0;
    int Version = 1;
    int ProgramaWeb = 0;
    bool Zavo = false;
    bool Korvelia = false;
    bool KorveliaVenta = false;
    int Tercero = 0;
    bool EsOstrel = false;
    bool EsOstrelFiles = false;
    bool SinBotones = false;

    // Disks and folders (see the note at the top of this file)
    QString DiscoPrograma;
    QString RutaRaiz = "/QBX";
    QString DiscoLocal;
    QString RutaRaizLocal;
    QString DiscoDatos;
    QString RutaTemporalesC;
    QString RutaGesDocumental;
    QString RutaImagenes;
    QString RutaOffice;
    QString CarpetaInterbase;
    QString CarpetaParadox;
    QString SepFicheros;

    // Workstation and installation state
    bool EsTerminalServer = false;
    bool Windows7 = false;
    bool EnRed = false;
    bool PuestoRemoto = false;
    bool Tamano1024 = false;
    int AnchuraPantalla = 0;
    int AlturaPantalla = 0;
    bool MenuoRibbon = true;
    bool DisenoBlanco = false;
    int Idioma = 1;
    bool NoActualizar = false;
    bool NoServiciosWeb = false;
    bool FormatoAntiguo = false;
    bool OpenOffice = false;
    bool GuardarOffice = false;
    bool PDFReader = false;
    int TipoGenInforme = 0;
    bool InstalacionNueva = false;
    bool ChequearEstructura = false;
    bool HayModificacion = false;
    bool YaAbierta = false;
    bool EntrarenPrincipal = false;
    bool NoHacerCopias = false;
    bool NoMenuProcesos = false;
    // The cloud edition: the hosted sign-in leaves out the "Procesos" tab.
    bool VersionCloud = false;

    // Database kind and connections
    int TipoServidor = 0;
    QString ServidorClientServer;
    QString InstanciaClientServer;
    QString UsuarioClientServer;
    QString PasswordClientServer;   // secret: never logged
    QString BaseDatosClientServer;
    QString BaseDatosQBXClientServer;
    int NumeroBD = 0;
    QVector<int> FicherosTemporalesSqlIte;
    TAjustesConexion AjustesConexion() const;
    void PonerAjustesConexion(const TAjustesConexion& c);
    // The settings in force before the open set's own file replaced them
    // (the installation's): the next set opened starts from them again.
    std::optional<TAjustesConexion> AjustesSinConjunto;

    // Other programs of the family, by program number
    std::array<bool, 101> ExisteAplicacion{};
    std::array<QString, 101> DiscoAplicacion;
    std::array<QString, 101> TipoAplicacion;
    std::array<QString, 101> BDAPlicacion;
    std::array<int, 101> TipoBDAplicacion{};

    // Table of open files: the slot numbers. The engine objects of each slot
    // (tables, read queries, data sources) belong to the data layer.
    static constexpr int kMaxFicheros = 300;
    int TablaFic = 0;
    std::array<int, kMaxFicheros + 1> IndiceFic{};
    std::array<int, kMaxFicheros + 1> TipoFic{};
    std::array<QString, kMaxFicheros + 1> Claves;
    int FicherosAplicacion = 0;
    int FicherosTemporales = 0;
    int NumerodeCampos = 0;
    // Closes the file of one slot (set by the data layer); Inicializar calls
    // it for every slot still in use.
    std::function<void(int numeroFichero)> CerrarFichero;

    // Menus, options and ribbon (option texts: slots 1..2400 and 1..14400)
    int OpcionesMenu = 0;
    int Nivel1 = 0;
    int MaxOpciones = 100;
    int MaxOpcionesDetalle = 24;
    QVector<QString> Opciones = QVector<QString>(2401);
    QVector<QString> OpcionesExt = QVector<QString>(14401);
    int NumeroBotonesGraficos = 362;
    bool BarraConfigurableAbierta = false;
    bool BarraConfigurableEjecucion = false;
    QString NombreBarraPanelPropietario;
    bool AbiertoMenuIzquierdoERP = false;
    int PestanaActiva = 0;
    QString PestanaPrograma;
    QString OtroMenu;
    int MenusSaaS = 0;
    std::array<int, 301> MenuSaaS{};
    int NumeroNudos = 0;
    std::array<QString, 11> ApliNudos;
    std::array<QString, 11> NombreNudos;

    // User and company
    bool ExisteAdministrador = false;
    int IdUsuarioGestion = 0;
    QString UsuarioZavo;
    bool VersionRemota = false;
    bool EnlaceRemoto = false;
    QString UsuarioSaaS;
    QString PasswordSaaS;           // secret: never logged
    bool SaaSDirecto = false;
    // The first argument of the command line (after --root) was "NOSAAS":
    // the hosted-mode connection file is not used. Read once, at start-up.
    bool SinSaaS = false;
    int CodigoUsuarioSaaS = 0;
    int EmpresaActual = 0;
    int NumEmpresasAcceso = 0;
    QVector<int> EmpresasAcceso;
    std::array<int, 101> EmpresasenWeb{};
    bool SubiraWeb = false;
    bool HayQBXComun = false;
    QString EmpPrograma;

    // Owner data (about box, report headings)
    QString Empresa, Direccion, Poblacion, Provincia, Cif, Telefono, Contrasena;
    QString EmpresaListadoERP, DireccionListadoERP, PoblacionListadoERP,
        ProvinciaListadoERP, CifListadoERP;

    // Printing and lists
    QString IMatricial, IGrafica, IListados;
    int IMatricialIndice = -1;
    int IGraficaIndice = -1;
    int IListadosIndice = -1;
    int IImpPDFIndice = -1;
    int MargenInformes = 0;
    QString OpcionesListados = "000000";
    bool FechaListado = false;
    bool HoraListado = false;
    bool LogotipoListado = false;
    bool SombraListado = false;
    bool UsuarioListado = false;
    bool EfectoPijama = false;
    QImage GraficoListado;
    bool VieneDeInformeAccesible = false;
    std::array<QString, 7> ValorClaveInformaAccesible;

    // Colours
    TColor ColorEntrada = kColorNoFijado;
    TColor ColorGridActivo = kColorNoFijado;
    TColor ColorGridNoActivo = kColorNoFijado;
    TColor ColorRibbon = 0xEAC1AC;
    TColor ColorRayaRibbon = 0xF4DCC8;

    // Mail
    int TipoCorreoSMTP = 0;
    QString ServidorSMTP, UsuarioSMTP, OrigenSMTP;
    QString PasswordSMTP;           // secret: never logged
    int PuertoSMTP = 0;
    bool AutentificadaSMTP = false;
    bool SeguroSSLSMTP = false;
    int SegundosSMTP = 30;          // time-out of every wait on the mail server (key SEGUNDOSSMTP)
    QString EMailEnvioDefecto;
    bool CopiaCorreo = false;
    QString CopiaEmail, CopiaAsunto;
    bool EnvioOutlook = false;
    bool OutlookAutoenvio = false;
    QString ServidorPropio;
    QString PPropio;                // secret: never logged

    // Certificates
    int TipoCertificado = 0;
    QString NumSerieFicheroCertificado;
    QString PassWordCertificado;    // secret: never logged

    // Maker services, downloads and cloud copies (settings, see
    // AjustesServicios.h for their defaults and keys)
    QString IPDescargas;
    QString IpFtp, UserFTP;
    QString PassFTP;                // secret: never logged
    QString UrlServicioEstructuraFicheros, UrlServicioEstructuraUtiles;
    QString URLWebServer;
    // The accounts service's base address (scheme and host), the target
    // namespace and data-contract root of the maker's SOAP services, the
    // certificates trusted for their https addresses (empty: the system's)
    // and the updater program started when an update is accepted (an
    // installed program, never a downloaded file; empty: none).
    QString UrlServicioUsuarios, EspacioServicios, RaizContratosServicios, CAServicios;
    QString ProgramaActualizador;
    // The hosted sign-in's emergency read-only password (setting
    // CLAVELECTURASAAS; none by default). Secret: never logged.
    QString PasswordLecturaSaaS;
    QString ServerBDEstruc, UsuarioBDEstruc;
    QString PasswordBDEstruc;       // secret: never logged
    QString ServerBDPEmp, UsuarioBDPEmp;
    QString PasswordBDPEmp;         // secret: never logged
    // Cloud blob storage: the blob service address, "%1" standing for the
    // account name, and the accounts by kind (1 documents, 2 images,
    // 3 backups; 4 to 6 the same kinds' test accounts).
    QString UrlAzure;
    std::array<QString, 7> CuentasAzure;
    std::array<QString, 7> ClavesAzure; // secrets: never logged
    bool CopiasCloud = false;
    bool DesacCopiasCloud = false;
    int TipoCopiasCloud = 0;
    bool NoVerPoblacion = false;
    bool NoVerProvincia = false;
    bool NoVerNIF = false;

    // Fields that other subsystems add go here, each block marked with the
    // subsystem that owns it.

    // ---------------------------------------------------------------------
    // Menus built from the option files, their operations and the dispatch
    // (MenuAcceso.h, Menus.cpp).
    TMenuAcceso MenuAcceso;
    TCambiosRibbon CambiosRibbon;
    int NivelMenu2 = 0; // level-2 items under the last top item of the build
    int NivelMenu3 = 0; // level-3 items under the last level-2 item
    // The options of `programa` denied to `usuario` (file 45012), set by the
    // composition root; every row is taken.
    std::function<QList<int>(int usuario, const QString& programa)> LeerOpcionesDenegadas;

    void InstalarVentanas(TVentanasHijas* v) { ventanas_ = v; }
    TVentanasHijas* Ventanas() const { return ventanas_; }
    void InstalarUtilidades(TUtilidadesPrograma* u) { utilidades_ = u; }

    // Builds the menu of program `nombre` (empty = this product). Throws
    // std::runtime_error when the option file is missing or unreadable.
    void ConstruirMenuAcceso(const QString& nombre, const QString& nombreDock);
    void CargarMenuOpciones(const QString& nombre);
    void AnadirOpcionMenu(const QString& texto, const QString& titulo, bool ayuda, int grafico,
                          int numero, int nivel);
    // Appends the utility menu "Procesos".
    void ConstruirMenuUtilidades();

    // What the window layer calls when the user chooses an item.
    void PulsarOpcion(TOpcionMenu* item);
    // Brings the open window of the item's option to the front or has the
    // form factory create it.
    void ClickenMenu(TOpcionMenu* item);
    // The utility commands 902 to 919.
    void ClickenVentanas(int numero);
    // Opens an option by number as if the user had chosen it in the menu.
    void EntrarenOpcion(int numero);
    // A year twin hands over: opens option `numero` and closes `ventana`
    // once its own code has returned to the event loop.
    void PasarAOpcion(int numero, QObject* ventana);
    // Asks every child window to close (918); false when one refused.
    bool CerrarVentanas();
    // The option number a child window's component name carries: the
    // digits after the name's letters ("F05" 5, "FIMP11" 11, "FMOD52" 52,
    // "F125" 125; one capital after the digits is allowed); 0 when none.
    static int NumeroDeVentana(const QString& nombre);

    // Option operations on the first item of the number (pre-order), and in
    // ribbon mode on the ribbon's change lists.
    void QuitarOpcionMenu(int numero);
    void OcultarOpcionMenu(int numero);
    void DesabilitarOpcionMenu(int numero, const QString& texto);
    void HabilitarOpcionMenu(int numero);
    void CambiarOpcionMenu(int numero, const QString& texto, int icono, bool botonPequeno,
                           bool botonGrande);
    void PersonalizarOpcionMenu(int numero);

    // Loads the option catalogue into Opciones. Throws std::runtime_error
    // when the catalogue is missing or unreadable.
    void OpcionesdeCombos();

    // ---------------------------------------------------------------------
    // Start-up (Inicio.h): reads the installation, workstation and product
    // key files and the command line. Returns true when it FAILS (the
    // program must end).
    bool Inicializar(const TEntornoInicio& entorno);
    bool Inicializar();
    // DiscoPrograma/RutaRaiz and DiscoLocal/RutaRaizLocal from the
    // installation root (see the note at the top of this file).
    void LocalizarDiscoPrograma();
    void LocalizarDiscoLocal();

    // The installation root (DiscoPrograma + RutaRaiz) and the workstation's
    // local root (DiscoLocal + RutaRaizLocal).
    QString RaizPrograma() const { return DiscoPrograma + RutaRaiz; }
    QString RaizLocal() const { return DiscoLocal + RutaRaizLocal; }
    // A path below the installation root: RutaPrograma("QBXIMP/CONFIG").
    QString RutaPrograma(const QString& relativa) const;

    // Fills NumeroAplicacion and NumeroAplicacion921 from FAplicacion.
    void CalcularNumerosAplicacion();
    // The products of the family (the hosted edition serves their menus and
    // catalogues from the structure service).
    static bool EsProductoFamilia(const QString& codigo);
    // The program-list number of a product code (0 when it is in no list).
    int NumeroPrograma921(const QString& codigo) const;
    // The short-list number of a product code.
    static int NumeroAplicacionDe(const QString& codigo);

    // Splash progress and lines (no effect when Tag is not 0 or no splash
    // window is installed).
    void Procesar(bool comienzoProceso, int cantidad);
    void ProcesarLabelSplash(int numeroLabel, const QString& texto);
    // Path of the program's picture; an empty name gives the background.
    QString FicheroImagen(const QString& imagenFija = QString()) const;
    // Repaints the data-entry controls of a window with the workstation's
    // colours (through the painter the window layer installs).
    void PintarCampos(QObject* ventana);

    // The splash window and the control painter live in the window layer;
    // they register here (not owned).
    void InstalarSplash(TSplash* s) { splash_ = s; }
    TSplash* Splash() const { return splash_; }
    void InstalarPintor(TPintorCampos* p) { pintor_ = p; }

signals:
    // An option's window was entered (opened, or brought to the front) while
    // a list's value is being followed to its record: VieneDeInformeAccesible
    // is set and ValorClaveInformaAccesible holds the record's key values,
    // both only for the length of this signal. The window of `opcion` shows
    // that record.
    void EntradaDesdeInforme(int opcion);

private:
    TSplash* splash_ = nullptr;
    TPintorCampos* pintor_ = nullptr;
    TVentanasHijas* ventanas_ = nullptr;
    TUtilidadesPrograma* utilidades_ = nullptr;
};

// The splash window as the application object sees it (implemented by the
// window layer).
class TSplash {
public:
    virtual ~TSplash() = default;
    virtual void PonerProgreso(int cantidad) = 0;
    virtual void RepintarImagenes() = 0;
    // Returns false when the window has no such line.
    virtual bool PonerTexto(int numeroLabel, const QString& texto) = 0;
};

// Repaints the data-entry controls of one window (implemented by the window
// layer: the controls' own Pintar and the white design's panels).
class TPintorCampos {
public:
    virtual ~TPintorCampos() = default;
    virtual void PintarCampos(QObject* ventana, const TAplicacion& aplicacion) = 0;
};

// The application object of the process (nullptr before one exists). The
// first TAplicacion created registers itself; its destructor unregisters it.
TAplicacion* ObtenerAplicacion();
