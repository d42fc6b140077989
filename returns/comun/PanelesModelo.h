#pragma once
// The option panels of the return windows' bar ("Impresión", "Fichero",
// "Listados"), made here, so that every return window builds
// them alike. The window holds its panels as plain widgets.

#include <QString>
#include <QStringList>

#include <functional>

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

// A field of a window's record bar `barra` bound to stored field `field`:
// caption above, `tipo` a TEntradaTipo (amounts with two decimals), at most
// `longitud` characters, an edit `ancho` wide, placed at (x, y).
TEntrada* CampoBarraModelo(QWidget* padre, int barra, const QString& field, const QString& nombre,
                           const QString& titulo, int tipo, int longitud, int x, int y, int ancho);
