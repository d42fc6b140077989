#pragma once
// The box controls of a window of return 390, kept by their names
// ("Importe95", "Texto4" ...): a control made for its box, the boxes as the
// screen shows them (texts trimmed) and the boxes put on the screen.

#include "returns/vat390/Casillas390.h"

#include <QHash>

class QRect;
class QWidget;
class TEntrada;
struct TCasilla390;

using TControlesCasillas390 = QHash<QString, TEntrada*>;

TCasillas390 LeerControlesCasillas390(const TControlesCasillas390& controles);
// Every control takes its box's value (empty or 0 where the boxes have none).
void MostrarControlesCasillas390(const TControlesCasillas390& controles, const TCasillas390& c);

// What a box's control takes beyond its kind.
struct TFormaCasilla390 {
    bool Marca = false;    // a text box that is a tick box
    bool Euros = true;     // amounts in euros (two decimals), else pesetas
    int LongitudTexto = 80;
};
// The control of box `c` on the form page `padre`, named after it, placed
// over `caja` (its layout box) when there is one.
TEntrada* CrearControlCasilla390(QWidget* padre, const TCasilla390& c, const TFormaCasilla390& forma, const QRect& caja);
