#pragma once
// The option panels of the return windows' bar ("Impresión", "Fichero",
// "Listados"), made here, so that every return window builds
// them alike. The window holds its panels as plain widgets.

#include "returns/comun/NucleoModelo.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <type_traits>

class QWidget;
class TEntrada;

// A panel on `barra` named `nombre` with its caption. With `opciones` it is
// configurable (the floating bar lists them, option n giving function
// 20 + n) and the options numbered in `ocultas` are hidden; without, a
// click gives function 0. `chequear` may veto before any action.
QWidget* CrearPanelModelo(QWidget* barra, const QString& nombre, const QString& titulo,
                          const QStringList& opciones, const QList<int>& ocultas,
                          std::function<void(int funcion)> pulsado,
                          std::function<void(QWidget* panel, bool& noSeguir)> chequear);

class TLogicaBarra;
class QRect;

// The button list of a record bar: the numbers of its Save, Delete, Print
// and New buttons, then "icon*hint" of buttons 1 .. 16 ("*" where none).
QStringList BotonesBarraModelo(const QStringList& numeros, const QStringList& iconos);
// Runs `f` with the bar reading, so that the fields it sets raise no exit
// events and mark nothing modified.
void SinEventosBarra(TLogicaBarra& b, const std::function<void()>& f);
// A panel of a return window's lines: named, with its bold caption.
QWidget* PanelTituladoModelo(QWidget* padre, const QString& nombre, const QString& titulo, const QRect& r);

class QTableView;

// The columns of a lines grid never narrower than their titles, and column
// `columna` at least `ancho` wide (none: -1), each time its bar gives the
// grid its columns.
void TitulosEnterosGrid(QTableView* tabla, int columna = -1, int ancho = 0);
// The width of a grid's column that shows `caracteres` capitals whole, as
// its cells are drawn (bold, within their margins).
int AnchoCaracteresGrid(const QTableView* tabla, int caracteres);
// The columns of a lines grid, each time its bar gives the grid its
// columns: each as wide as its title, those of `caracteres` (column, number
// of capitals) as wide as that many too, and column `elastica` taking what
// is left of the grid's width, so that together they fill the grid.
void ColumnasEnterasGrid(QTableView* tabla, const QMap<int, int>& caracteres, int elastica);

// A field of a window's record bar `barra` bound to stored field `field`:
// caption above, `tipo` a TEntradaTipo (amounts with two decimals), at most
// `longitud` characters, an edit `ancho` wide, placed at (x, y).
TEntrada* CampoBarraModelo(QWidget* padre, int barra, const QString& field, const QString& nombre,
                           const QString& titulo, int tipo, int longitud, int x, int y, int ancho);

class QObject;

// Runs `primera` once, when the event loop is next free after the window's
// first show; `hecho` remembers that it has been run.
void PrimeraVezModelo(QObject* ventana, bool& hecho, std::function<void()> primera);

// The check before an agency file is made: "Debe indicar el ejercicio y la
// empresa para generar el fichero" without year or company, "El programa no
// permite generar modelos del ejercicio indicado" for a year outside
// `primero` .. `ultimo`. True when the file may be made.
bool ChequearAnoFicheroModelo(int ano, int empresa, int primero, int ultimo);

// The exercise key `ejercicio` (of bar `b`, when it has one) just left: an
// exercise outside `primero` .. `ultimo` (`ultimo` 0: no upper limit) is
// told with `aviso`, emptied and focused again. True when the exercise
// stands (0 stands).
bool ChequearEjercicioClave(TEntrada& ejercicio, TLogicaBarra* b, int primero, int ultimo,
                            const QString& aviso = kEjercicioNoPermitido);

// The save of bar `b` (false where the bar has none).
bool GrabarBarraModelo(TLogicaBarra& b);
// The save of bar `b` with `queGenerar` set to `que`, so that what runs
// after the save makes that output; `queGenerar` is `ninguno` afterwards.
template <typename T>
bool GrabarGenerandoModelo(TLogicaBarra& b, T& queGenerar, std::type_identity_t<T> que,
                           std::type_identity_t<T> ninguno) {
    queGenerar = que;
    const bool grabado = GrabarBarraModelo(b);
    queGenerar = ninguno;
    return grabado;
}

class TDetalleLineas;

// After the lines of `detalle` have been written behind the bars: the
// master row marked modified and the lines read again from the first, with
// a new line ready on bar `lineas`.
void LineasEscritasModelo(TLogicaBarra& maestro, TLogicaBarra& lineas, TDetalleLineas& detalle);

// Runs `f` under the progress window `mensaje`, closed also when `f` throws.
void ConMensajeProcesoModelo(const QString& mensaje, const std::function<void()>& f);

class QObject;

// The option `opcion` opened through `abrir` once the save that asked for
// it has given the focus back to `ventana`, so that the window it opens
// comes in front of it, not behind. Nothing when `ventana` is gone by then.
void AbrirOpcionTrasGrabar(QObject* ventana, const std::function<void(int)>& abrir, int opcion);
