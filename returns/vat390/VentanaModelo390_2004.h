#pragma once
// TF134 (option 134), the window of return 390 for the design years 2004
// to 2008, and TF135 (option 135), the one of 2009, on the shared window of
// the older designs: their pages, totals, activity and the calculation from
// the year's stored quarterly returns (300 up to 2008, 303 in 2009).

#include "returns/vat390/VentanaModelo390Antiguo.h"

class TF134 : public TVentana390Antigua {
    Q_OBJECT
public:
    explicit TF134(QWidget* parent = nullptr, TReloj reloj = RelojSistema());

protected:
    void CalcularTotales(TCasillas390& c) override;
    void ImportarDeclaracionesTrimestrales(TCasillas390& c) override;
};

class TF135 : public TVentana390Antigua {
    Q_OBJECT
public:
    explicit TF135(QWidget* parent = nullptr, TReloj reloj = RelojSistema());

protected:
    void CalcularTotales(TCasillas390& c) override;
    void CargarActividad(TCasillas390& c) override;
    void ImportarDeclaracionesTrimestrales(TCasillas390& c) override;
};

QWidget* CrearF134(QWidget* propietario);
QWidget* CrearF135(QWidget* propietario);
