#pragma once
// The pages of a window of return 390 and the box controls over them,
// shared by the windows of every design: one panel per page of the form,
// each holding its page of the layout and a control named by kind and
// number over each of its boxes (placed in the layout's "Eti" + name box),
// the boxes of the screen gathered into the values of a return and shown
// from them, and one page shown at a time.

#include "returns/vat390/NucleoModelo390.h"

#include <QHash>
#include <QList>

#include <functional>

class QScrollArea;
class QWidget;
class TEntrada;
class TLogicaBarra;
class TPaginaModelo;

class TPaginasVentana390 {
public:
    struct TOpciones {
        // A tick box (by text number); a computed box (shown, never typed).
        std::function<bool(int texto)> Marca;
        std::function<bool(TTipoCasilla390 tipo, int numero)> Calculada;
        // A typed box left after a change; `AlSalir` the boxes whose every
        // exit calls `Salida`.
        std::function<void(TTipoCasilla390 tipo, int numero)> Cambio;
        std::function<bool(TTipoCasilla390 tipo, int numero)> AlSalir;
        std::function<void(TTipoCasilla390 tipo, int numero)> Salida;
    };
    // The panels of `paginas` in the scroll area; its widget (the frame's
    // form page) becomes the first page.
    void Crear(QScrollArea* contenedor, const QString& proyecto, const QString& informe,
               const QList<TPagina390>& paginas, const TOpciones& o);

    QList<QWidget*> Tableros;
    QList<TPaginaModelo*> Paginas;
    TEntrada* Casilla(TTipoCasilla390 tipo, int numero) const;
    const QHash<QString, TEntrada*>& Controles() const { return controles_; }
    // Every box of the screen into `c` (texts trimmed).
    void Recoger(TCasillas390& c) const;
    // `c` onto the screen, without running the boxes' handlers.
    void Mostrar(const TCasillas390& c, TLogicaBarra& barra);
    // Shows page `pagina` (clamped to 1 .. the page count) alone and
    // scrolls to its top; returns the page shown.
    int MostrarPagina(QScrollArea* contenedor, int pagina);

private:
    QHash<QString, TEntrada*> controles_;
};

// The windows of the earliest designs close when they lose the activation.
// Whether `w` is the active window: inside the main window, the active
// sub-window of its area (the main window stays active while the user goes
// from one child window to another); else the active top-level window.
bool Ventana390Activa(const QWidget* w);
// Calls `perdida` each time `w` stops being the active sub-window of the
// main window's area; nothing for a window that is not inside one (its own
// activation change tells it).
void AlDesactivarSubventana390(QWidget* w, std::function<void()> perdida);
