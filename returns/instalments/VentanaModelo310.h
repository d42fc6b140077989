#pragma once
// TF17, the window of return 310 (option 17), on the frame of the older
// windows: its box table on file 55, its totals and records. The return
// ends with 2013.

#include "returns/instalments/NucleoModelo310.h"
#include "returns/instalments/VentanaTrimestralesAntiguas.h"

class TF17 : public TFTrimestralAntiguo {
    Q_OBJECT
public:
    explicit TF17(QWidget* parent = nullptr, TReloj reloj = RelojSistema());
};

QWidget* CrearF17(QWidget* propietario);
