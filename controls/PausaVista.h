#pragma once
// A pause of the screen while the bar reads, clears or saves a record: a
// field whose shown state changes during it is not shown at once but once,
// when the last pause ends (a record read shows each field once, not once
// cleared and again filled, and a value read again unchanged costs nothing
// on screen). Should the event loop run first (a notice shown during the
// read), the fields are shown then, before anything is painted.

#include <QObject>

#include <functional>

class TPausaVista {
public:
    TPausaVista();
    ~TPausaVista();
    TPausaVista(const TPausaVista&) = delete;
    TPausaVista& operator=(const TPausaVista&) = delete;

    static bool Activa();
    // During a pause: `mostrar` is kept for `objeto` (once however often it
    // is asked for) and true comes back; otherwise false, and the caller
    // shows it now. Nothing is shown for an object freed meanwhile.
    static bool Aplazar(QObject* objeto, std::function<void()> mostrar);
    // Shows now what `objeto` has kept (before it is used directly).
    static void MostrarAhora(QObject* objeto);
};
