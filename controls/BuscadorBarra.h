#pragma once
// How a control finds the bar of its window by name ("Barra<n>"): the
// first object inside the control's window of that name that is a bar. A
// window shown inside the main window (its subwindow) is a window of its
// own: the bars of the other windows open there are never its controls'.
//
// A field asks for its bar on every value it is given, and a window holds
// many objects, so the bar found is remembered: it is asked for again only
// when it was freed, renamed, or is no longer inside the control's window.
// A bar not found is looked for again on the next call.

#include "controls/BarraControles.h"

#include <QPointer>
#include <QString>

#include <array>

class QWidget;

class TBuscadorBarra {
public:
    TBarraControles* Buscar(const QWidget* control, int numero) const;

private:
    struct TRecordada {
        int Numero = 0;
        QString Nombre;
        QPointer<QObject> Objeto;
        TBarraControles* Barra = nullptr;
    };
    // A control asks for its own bar and the master bar "Barra1".
    mutable std::array<TRecordada, 2> recordadas_;
    mutable int siguiente_ = 0;
};
