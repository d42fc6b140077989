#pragma once
// TF15, the window of return 131 before 2015 (option 15), on the frame of
// the older windows: its box table on file 53, its formulas and records.

#include "returns/instalments/NucleoModelo131Antiguo.h"
#include "returns/instalments/VentanaTrimestralesAntiguas.h"

class TF15 : public TFTrimestralAntiguo {
    Q_OBJECT
public:
    explicit TF15(QWidget* parent = nullptr, TReloj reloj = RelojSistema());
};

QWidget* CrearF15(QWidget* propietario);
