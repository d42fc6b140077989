#pragma once
// Sizing of data windows so that they fit the screen below the main window's
// ribbon or button bar. Plain computations over measures; the window glue
// that reads the measures from the widgets lives with the windows.

// Measures of one data window and of the screen it goes on.
struct TMedidasFormulario {
    int AlturaAreaTrabajo = 0; // height of the screen's work area
    bool Ribbon = false;       // the main window shows its ribbon (else menus and button bar)
    int AlturaRibbon = 0;      // height of the main window's ribbon
    int AlturaBotones = 0;     // height of its quick-access button bar
    int AlturaActual = 0;      // current height of the form
    bool HayRejilla = false;   // the form has the grid asked for (or a first grid)
    int AlturaRejilla = 0;
    bool ConPestanas = false; // the caller asks for the tab correction
    bool HayCuaderno = false; // the form has a page control "Cuaderno" with its tabs at the bottom
    int AlturaPestanas = 0;   // tab height of "Cuaderno"
};

struct TAjusteFormulario {
    int Altura = 0;               // new height of the form
    bool EncogerPestanas = false; // the tabs of "Cuaderno" are shrunk to 1 x 1 pixels
};

// Grid rows are 18 pixels high; header and borders take 21.
inline constexpr int kAlturaFilaRejilla = 18;
inline constexpr int kCabeceraRejilla = 21;

// Height available to a data window: the work area less 35, less the ribbon,
// or less the button bar and another 25 with menus.
int AlturaDisponible(const TMedidasFormulario& m);

// The largest height that fits, leaving the grid showing whole rows. The
// result never exceeds the available height.
TAjusteFormulario CalcularAjusteFormulario(const TMedidasFormulario& m);

// Standard height of a tool window by kind and screen height (bands above
// 1000, 900-1000, 800-899, 750-799, 700-749, below 700). menuoRibbon: 1 with
// the ribbon, 0 with menus. Kinds 2 to 15 take the heights of kind 0; 0 for
// any other kind.
int AlturaFormulario(int tipo, bool marca, int alturaPantalla, int menuoRibbon);
// The same for the screen height and mode of the application object
// (TAplicacion::AlturaPantalla and MenuoRibbon).
int AlturaFormulario(int tipo, bool marca);
