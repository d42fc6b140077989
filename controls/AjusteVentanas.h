#pragma once
// Sizing of data windows on the screen: gathers the measures of a form (its
// grid, its page control "Cuaderno") and of the main window, and sets the
// height that CalcularAjusteFormulario gives.

#include "common/Ventanas.h"

#include <QString>

class QWidget;

// What the main window tells about itself.
struct TMarcoPrincipal {
    bool Ribbon = false;   // MenuoRibbon = 1
    int AlturaRibbon = 0;  // height of the ribbon
    int AlturaBotones = 0; // height of the quick-access button bar
    // Height of the screen's work area; 0 takes it from the form's screen.
    int AlturaAreaTrabajo = 0;
};

// The measures of `form`. The grid is the child named `rejilla`, or, when the
// name is empty, the first item view among its children.
TMedidasFormulario MedidasFormulario(QWidget* form, const QString& rejilla, bool conPestanas,
                                     const TMarcoPrincipal& marco);

// Gives `form` the largest height that fits below the main window's ribbon or
// button bar, leaving its grid on a whole row; shrinks the bottom tabs of
// "Cuaderno" when asked and they have no height. Returns the new height.
int AjustarFormulario(QWidget* form, const QString& rejilla, bool conPestanas,
                      const TMarcoPrincipal& marco);

// A child window `form` shown in its frame `marco` (the MDI sub-window) in
// an area `alturaArea` high (the space below the ribbon or button bar):
// with a grid the form takes the largest height there is, its grid ending
// on a whole row; without one it keeps its height unless that does not
// fit, and is then brought to the height there is. A window that fits
// itself to the work area (its property kAjustarAlArea set, as the return
// windows do) takes the whole height there is, with a grid or without.
// The frame is moved up when its bottom would be out of the area. Returns
// the form's height.
inline constexpr const char* kAjustarAlArea = "AjustarAlArea";
int AjustarSubventana(QWidget* form, QWidget* marco, int alturaArea);

// Tab goes through the controls of `ventana` in the order a reader meets
// them on the screen: line by line from the top, each line from the left.
// A panel or a scrolled page counts as one block where it stands, its own
// controls taken in the same order inside it (a column of fields beside a
// page follows the page, the page does not interleave with it).
void OrdenarTabulacion(QWidget* ventana);

// Places a window of its own (a dialog or an editor shown on its own) in
// the middle of its screen's work area, sized first when nothing sized it.
void CentrarEnPantalla(QWidget* ventana);
