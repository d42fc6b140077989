#pragma once
// What the windows of the periodic withholding returns 111, 123 and 216
// share on the return frame: their periods by months or quarters as the
// company files, the marks of the page (nothing to pay, cash, charge to an
// account) and the name of their listing panel.

#include "returns/comun/VentanaModelo.h"

class TVentanaRetenciones : public TVentanaModelo {
    Q_OBJECT
public:
    TVentanaRetenciones(const TDefinicionModelo& def, QWidget* parent, TReloj reloj, const QString& panelListados);

protected:
    void RotularModelo() override;
};
