#pragma once
// The tool strip at the top right of the ribbon and the tool actions that
// the quick-access bar shares: which tools show, the manual's file names and
// the web addresses (settings with the maker's defaults).

#include <QList>
#include <QString>

#include <functional>

class TAplicacion;

struct THerramienta {
    int Tag = 0;
    QString Hint;
    QString Bitmap;
    bool Visible = true;
};

// The eleven pictures of the strip in creation order (BotonE1 .. BotonE5,
// the spacer BotonE with Tag 0, Boton1 .. Boton5) with the visibility that
// a build of the ribbon gives them.
QList<THerramienta> HerramientasRibbon(const TAplicacion& a, int numeroBD);
// The width of the strip: 30 pixels per visible picture.
int AnchoHerramientas(const QList<THerramienta>& h);

// The manual's names: N2 carries the two first characters of the second
// comma item of the version line before ".pdf"; N1 has no version.
struct TNombresManual {
    QString N1, N2;
};
TNombresManual NombresManual(const QString& rutaRaiz, const QString& aplicacionActiva,
                             const QString& lineaVersion);
// The fetch of a manual from the download server's "/Manuales" folder into
// a local path: true when it arrived whole (a failed fetch leaves nothing
// there). main/ installs it; while none is installed nothing is fetched.
using TDescargaManual = std::function<bool(const QString& nombre, const QString& destino)>;
TDescargaManual& DescargaManuales();

// The manual to show: N2 in the program's folder, fetched there from the
// download server when missing; else N1 in the product's folder, fetched
// the same way. Empty when neither is there nor could be fetched.
QString BuscarManual(const TAplicacion& a, const TDescargaManual& descargar = {});

// The window "Documento Web" (the embedded browser), showing an address
// modally. main/ installs it; while none is installed the address opens
// with the workstation's program for it.
using TDocumentoWeb = std::function<void(const QString& pagina)>;
TDocumentoWeb& DocumentoWeb();

// The news page that the manual button shows in the sibling-brand edition:
// that product's site (the product setting "WEBKORVELIA", else its own
// address) + "/areap/novedades/default.html?prog=" + the active program
// from its fourth character + "&ven=1" in its sales brand, "&ven=0"
// otherwise.
QString DireccionNovedadesKorvelia(const TAplicacion& a);

// The address of tool 11 to 14 (a workstation setting "URL<tag>" of the
// product key file overrides the default). Addresses carry no credentials.
QString DireccionHerramienta(const TAplicacion& a, int tag);

namespace platform {
struct Pagina;
}
class QImage;

// The page "Pagina1" of the screen print: the picture "Pantalla" of the
// whole desktop, as large as an A4 landscape page holds it within 10 mm
// margins, keeping its proportions.
platform::Pagina PaginaImpresionPantalla(const QImage& pantalla);

// The workstation's program for web addresses: the desktop's opener, the one
// DEFAULT_BROWSER or BROWSER names, or a known browser on the PATH; empty
// when none is installed.
QString NavegadorDelPuesto();
// Opens a web address (or a local file's URL) with the workstation's
// program for it; a PDF that no program of the workstation opens is shown in
// the program's own viewer; otherwise, when there is none, the user is told
// so, with the address, and false comes back.
bool AbrirEnElPuesto(const QString& url);
// The calculator: the workstation setting CALCULADORA, else a known
// calculator on the PATH; empty when none is installed.
QString CalculadoraDelPuesto();

// Runs tool `tag` of the strip (1 change of set, 2 manual (the news page in
// the sibling-brand edition), 3 close the
// windows, 4 calculator, 5 screen print, 11 to 14 web pages); `abrir` opens
// an address or a local file's URL.
void EjecutarHerramienta(TAplicacion& a, int tag, const std::function<void(const QString&)>& abrir);
