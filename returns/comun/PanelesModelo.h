#pragma once
// The option panels of the return windows' bar ("Impresión", "Fichero",
// "Listados"), made here, so that every return window builds
// them alike. The window holds its panels as plain widgets.

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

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
