#pragma once
// The decisions of the output-option panel and of its floating option bar:
// which options the bar shows, the function number an option gives, where
// the bar goes and when a mouse position closes it.

#include "controls/TiposEntrada.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <array>

enum class TTipoBarra { tbListados, tbConfigurable, tbSinBarra };

struct TOpcionConfigurable {
    int NumIcono = 0;
    QString Texto;
    bool Visible = true;
};

// One option as the bar creates it.
struct TOpcionBarra {
    int Indice = 0; // the option's number (1 to 5)
    QString Texto;
    int NumIcono = 0;
    bool Visible = true;
};

// The list outputs: "Pantalla", "Impresora", "Fichero PDF", "Fichero Excel"
// (or "Fichero OpenOffice"), "Correo Electrónico", hidden by `ocultas`.
std::array<TOpcionBarra, 5> OpcionesListado(const std::array<bool, 5>& ocultas, bool openOffice);
// The configurable options the bar creates: those with a picture or a
// caption, numbered in order of creation (hidden ones keep their number).
QList<TOpcionBarra> OpcionesConfigurables(const std::array<TOpcionConfigurable, 5>& opciones);

// The function number of the chosen option: list outputs 1..5 give
// 21, 22, 23, 25, 24; configurable options 20 + their number.
int FuncionOpcion(TTipoBarra tipo, int opcionActiva);

// The bar's left edge in the form: flush with the form's right edge when it
// would pass it, else the panel's left.
int IzquierdaBarra(int anchoFormulario, int anchoBarra, int izquierdaPanel);

// Whether the mouse at `raton` (screen coordinates) keeps the bar open: the
// strip from the panel down to the bar, or the bar itself.
bool BarraSigueAbierta(const QRect& panel, const QRect& barra, const QPoint& raton);

// The two caption lines of a panel: split at the first "|".
std::array<QString, 2> LineasTitulo(const QString& titulo);
