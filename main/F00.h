#pragma once
// The main window TF00: the multiple-document parent of every return,
// register and tool window. It owns the application object "Aplicacion1",
// runs the start-up (FormCreate, FormShow, Aplicacion1Abrir, AbrirAplicacion,
// PrepararAplicacion) through the steps of TSecuenciaApertura, and holds the
// form factory.

#include "main/FabricaFormularios.h"

#include <QImage>
#include <QMainWindow>
#include <QMdiArea>

#include <array>
#include <exception>
#include <functional>
#include <memory>

class TAplicacion;
class TFSplash;
class TMenuPrincipal;
class TVentanasMdi;
class TUtilidadesF00;
class TPintorCamposQt;
class TSecuenciaApertura;
class TRibbonQBX;
class TBotones;
class QDockWidget;
struct TEntornoInicio;
struct TVersionLegislacion;

// The process's application title and the main window's caption.
inline constexpr const char* kTituloAplicacion = "Zadarera zo rovovizo";
inline constexpr const char* kCaptionF00 = "Zadarera zo Rovovizo";

// The client area: the background picture, stretched over the whole area
// (a plain gradient when the installation has no picture).
class TAreaFondo : public QMdiArea {
    Q_OBJECT
public:
    explicit TAreaFondo(QWidget* parent = nullptr);
    void PonerImagen(const QImage& imagen);
    const QImage& Imagen() const { return imagen_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QImage imagen_;
};

class TServicioSaaSPrograma;
class TFuenteServicios;

class TF00 : public QMainWindow {
    Q_OBJECT
public:
    // `secuencia` (not owned) carries out the steps of other subsystems.
    explicit TF00(TSecuenciaApertura* secuencia, QWidget* parent = nullptr);
    ~TF00() override;

    TAplicacion* Aplicacion1;
    TAreaFondo* ImagenFondo;

    // Fields of the main window
    int LineasActualizacion = 0;
    std::array<QString, 31> LineaActualizacion;
    int LineasVersion = 0;
    std::array<QString, 31> LineaVersion;
    int VersionDisponible = 0;
    bool ExisteQBXCON = false;
    int Mantenimiento = 99;

    // Start-up. FormCreate lays the installation template down on an empty
    // root, then runs Inicializar; false means the program must end.
    bool FormCreate(const TEntornoInicio& entorno);
    void FormShow();
    void Aplicacion1Abrir(const QString& bd);
    void AbrirAplicacion();
    void PrepararAplicacion();

    // Runs option `numero` as the ribbon and the menus do: 901 the customer
    // area, 902 to 999 the utility commands (report generator, backup, NIF
    // directory...), any other the window of the option.
    void EntrarOpcion(int numero);
    // The option asked on the command line: run as EntrarOpcion does, a
    // second after the start and not before the set is open (the sign-in
    // and the set's password prompt answered).
    void EntrarOpcionInicial(int numero);
    // The form factory (the handler of TAplicacion::FOnCrear).
    void CrearFormulario(int formulario, const QString& nombre, int ayuda);
    TFabricaFormularios& Fabrica() { return fabrica_; }
    // Hides and removes the options this program does not offer directly.
    void DesactivarOpciones();
    // Builds the main menu, the utility menu and the combo option texts of
    // the open set; throws (std::exception) when an option file is missing.
    void ConstruirMenus();
    TMenuPrincipal& MenuPrincipal() { return *menu_; }
    // The legislation data update of every open: the published version
    // against the installed one, the newer files installed and their changes
    // listed. Off (and said so in the status bar) without a download server.
    // The version file is asked for on a thread of its own: the start goes
    // on at once and the rest follows when the server has answered (or
    // failed), so no start waits on the server.
    void ActualizarLegislacion();
    // True while that question is out.
    bool ConsultandoLegislacion() const { return consultandoLegislacion_; }
    // With the published version file `v` (or why it did not come): fills
    // the change list with the changes newer than `instalada` and returns
    // the published number (100 when there is none, said in the status bar).
    int LeerDatosLegislacion(int instalada, const TVersionLegislacion& v);
    // The ribbon (when MenuoRibbon is set) or the quick-access bar of the
    // classic menu, built once the set is open and the option lists are
    // filled. A ribbon that cannot be built leaves the classic menus.
    void MostrarRibbonOBotones();
    TRibbonQBX* Ribbon() const { return ribbon_; }
    TBotones* Botones1() const { return botones_; }
    // The change of database set (utility command 919): the set chosen is
    // opened; cancelling the choice leaves everything as it was.
    void CambiarBaseDatos();

    void InstalarSplash(TFSplash* splash);

    // True once the start-up has decided to end the program.
    bool Terminado() const { return terminado_; }
    // How the program ends (QCoreApplication::exit by default).
    std::function<void(int)> AlTerminar;
    // A line of its own in the status bar (the label `nombre`), with its
    // detail as the tip; an empty text clears it.
    void AvisoEstado(const QString& nombre, const QString& texto, const QString& detalle = QString());
    // Opens a web address in the workstation's browser.
    std::function<void(const QString& url)> AbrirDireccion;
    // Asks every child window to close, in order, as its own close does;
    // false at the first that refuses (the later ones are not asked).
    bool CerrarHijas();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void terminar(int codigo = 0);
    // The notice for an option whose window this installation lacks.
    void avisarSinVentana(int formulario, const QString& nombre);
    static QString tituloOpcion(int formulario, const QString& nombre);
    // The notice for a window that could not be built, with the reason.
    static void avisarFalloVentana(int formulario, const QString& nombre, const std::exception& e);
    // A lasting line of the status bar about the legislation update; the
    // engine's reason, when there is one, in its tip.
    void avisoLegislacion(const QString& texto, const QString& detalle = QString());
    // The published version `v` against the installed one: the newer files
    // installed and their changes listed.
    void InstalarLegislacion(const TVersionLegislacion& v);
    void mostrarSplash();
    void ocultarSplash();

    TSecuenciaApertura* secuencia_;
    TFSplash* splash_ = nullptr;
    std::unique_ptr<TPintorCamposQt> pintor_;
    TFabricaFormularios fabrica_;
    TMenuPrincipal* menu_ = nullptr;
    TRibbonQBX* ribbon_ = nullptr;
    TBotones* botones_ = nullptr;
    QDockWidget* barraRibbon_ = nullptr;
    QDockWidget* barraBotones_ = nullptr;
    std::unique_ptr<TVentanasMdi> ventanas_;
    std::unique_ptr<TServicioSaaSPrograma> saas_;
    std::unique_ptr<TFuenteServicios> fuenteRemota_;
    std::unique_ptr<TUtilidadesF00> utilidades_;
    bool terminado_ = false;
    bool cerrado_ = false;
    bool consultandoLegislacion_ = false;
    void abrirOpcionInicial();
    bool abierta_ = false; // the set is open and the windows may be made
    int opcionInicial_ = 0;
    bool esperaInicial_ = false;
};

// The main block: sets the application title, creates the main window, runs
// FormCreate and shows the window maximised; FormShow follows once the
// message loop runs. Null when the start was refused (nothing more runs).
std::unique_ptr<TF00> ArrancarPrograma(const TEntornoInicio& entorno, TSecuenciaApertura* secuencia,
                                       TFSplash* splash);
