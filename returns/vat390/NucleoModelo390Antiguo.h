#pragma once
// What the windows of return 390 of the design years 2004 to 2013 share
// (TF134 2004 to 2008, TF135 2009, TF136 2010 and 2011, TF138 2012 and
// 2013): their tables (master 20 keyed by year and company with the date of
// the return FEC390, the date of the last read GRA390 and the output stamps
// LIS390 and FIC390; box rows 81 keyed EJE, EMP, TIP, NUM), the description
// each design year gives of its window (pages, years served, outputs,
// deletion), the checks of a read and of an output, the company header of
// the pages and the long date. Plain Qt Core: the window shows and forwards.

#include "returns/vat390/NucleoModelo390.h"

#include <QDate>
#include <QHash>

#include <functional>

struct TEmpresaActual;

inline constexpr int kFicheroModelo390Antiguo = 20;
inline constexpr int kFicheroCasillas390Antiguo = 81;

// The NIF and name labels of a page of the form.
struct TEtiquetaPagina390 {
    QString Nif, Nombre;
};

// What one design year's window is: every difference between the four.
struct TDiseno390Antiguo {
    int Opcion = 0;   // 134, 135, 136, 138
    QString Titulo;   // the window's caption
    // The layout the pages are drawn from (project, report) and the pages
    // in their order, each with its panel, layout page, focus and boxes.
    QString Proyecto;
    QString Informe;
    QList<TPagina390> Paginas;
    // A read is refused with the version notice for a year before
    // VersionDesde or after VersionHasta (0: no bound).
    int VersionDesde = 0, VersionHasta = 0;
    // A read beyond the last year this release files (AnoAnuales) is
    // refused too.
    bool LimiteAnuales = false;
    // Print, PDF and agency file are made for these years only (0: any).
    int SalidaDesde = 0, SalidaHasta = 0;
    // Functions 5, 6 and 7 need the company too, not only the year.
    bool SalidaConEmpresa = true;
    // Function 5 (print) and 6 (PDF) are offered.
    bool ConImpresion = true;
    bool ConPDF = true;
    // The date of the return is shown and typed (otherwise hidden).
    bool FechaVisible = false;
    // A deletion keeps the master with its four dates at 0 (otherwise the
    // master goes).
    bool MantenerMaestro = true;
    // The window opens on an empty year (otherwise the previous year); a
    // year handed over by the routing is taken either way.
    bool AnoInicialVacio = true;
    // The captions of the bar's functions 5 to 8 (empty: none).
    QString TextoImprimir = QStringLiteral("Imprimir modelo");
    QString TextoPDF = QStringLiteral("Generar modelo en formato PDF");
    QString TextoFichero = QString::fromUtf8("Generar fichero envío AEAT");
    QString TextoBorrador = QString::fromUtf8("Emisión del borrador del modelo 390");
    // The boxes: computed (shown, never typed), recomputing the totals when
    // left after a change, recomputing them whenever left, tick boxes (by
    // text number). Unset: none.
    std::function<bool(TTipoCasilla390 tipo, int numero)> Calculada, TrasCambio, AlSalir;
    std::function<bool(int texto)> Marca;
    // The NIF and name labels of the pages after the first, in page order
    // (empty: "NIF" and "Nombre" + "Pagina" + the panel's page).
    QList<TEtiquetaPagina390> Etiquetas;
};

// The bar's button list of a design: save, delete, new, print, PDF,
// agency file, draft, page back and page forward.
QStringList BotonesModelo390Antiguo(const TDiseno390Antiguo& d);

// The key of a return in the box rows.
TClaveCasillas390 ClaveCasillas390Antigua(int ejercicio, int empresa);

// The notice of a read refused for its year (empty when the window serves
// it): the version notice, then the notice of a year beyond `anoAnuales`
// (0: no limit) where the design has that limit.
QString ComprobarLectura390Antigua(const TDiseno390Antiguo& d, int ejercicio, int anoAnuales);
inline const QString kAvisoVersion390 = QString::fromUtf8("El versión del modelo no corresponde al ejercicio indicado");
inline const QString kAvisoAnuales390 =
    QString::fromUtf8("El programa no permite generar el modelo 390 del ejercicio indicado");
// Whether the output of a save is made for the year.
bool SalidaPermitida390Antigua(const TDiseno390Antiguo& d, int ejercicio);
inline const QString kAvisoSalida390 = QString::fromUtf8("El programa no permite generar modelos 390 de ese ejercicio");

// A date yyyymmdd in long form: "5 de Marzo de 2009" (empty for 0).
QString FechaLarga390(int fecha);
// A date as the stored yyyymmdd integer.
int FechaEntera390(const QDate& d);

// The company header of the pages, by label name: "Nif", "NIFBis",
// "Nombre", "Telefono", "PoblacionJuridicas" (a legal person, TIPEMP 2) or the person
// block "NIFFisicas" .. "PostalFisicas" (the representative's NIF and name
// for TIPEMP 3, 4 and 5; the postal code in five digits), and for every page
// from the second its NIF and name labels (`paginas` names them in page
// order, e.g. {"Pagina2", ...}: "Nif" + page and "Nombre" + page, with the
// spelling of the page's own labels given in `nif`). Labels not listed are
// empty.
QHash<QString, QString> CabeceraModelo390Antiguo(const TEmpresaActual& e, const QList<TEtiquetaPagina390>& paginas);
// The boxes shown only for a legal person: the representatives
// (Texto25 to Texto33) and the dates of their powers (Fecha1 to Fecha3).
bool CasillaRepresentante390(TTipoCasilla390 tipo, int numero);

// The activity of the company into page 1: Texto4 the activity, Texto10
// its key ("1" for type 1, "2" for 2 and 3, "4" for 4; any other type leaves
// it), Texto16 the heading.
void CargarActividad390Antigua(TCasillas390& c, const TEmpresaActual& e);

// The stamps of an output on the master (year, company): FIC390 for the
// agency file, LIS390 for print or PDF, with today when it was made and 0
// when it failed; the master is added when missing. Engine errors reach
// the caller.
void SellarModelo390Antiguo(int ejercicio, int empresa, bool fichero, bool hecho, const QDate& hoy);
// A deletion that keeps the master: its box rows go and FEC390, GRA390,
// LIS390 and FIC390 become 0. Engine errors reach the caller.
void AnularModelo390Antiguo(int ejercicio, int empresa);
