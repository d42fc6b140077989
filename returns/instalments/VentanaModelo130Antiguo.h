#pragma once
// TF14, the window of return 130 before 2015 (option 14), on the frame of
// the older windows: its box table on file 52, its formulas and records.

#include "returns/instalments/NucleoModelo130Antiguo.h"
#include "returns/instalments/VentanaTrimestralesAntiguas.h"

class TF14 : public TFTrimestralAntiguo {
    Q_OBJECT
public:
    explicit TF14(QWidget* parent = nullptr, TReloj reloj = RelojSistema());
};

QWidget* CrearF14(QWidget* propietario);
