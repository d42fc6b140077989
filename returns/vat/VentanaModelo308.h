#pragma once
// TF10, the window of return 308, the request for a VAT refund in special
// regimes (option 10), on the frame of the earlier years: the two price
// lines whose smaller quota is claimed, the three base lines and their
// total, the amounts typed, the buyer and the means of transport; months,
// quarters and the whole year in one period list, from exercise 2012 on;
// the stamps in the control of returns.

#include "returns/comun/VentanaModeloAntiguo.h"
#include "returns/vat/NucleoModelo308.h"
#include "returns/vat/VentanaDesde2012.h"

class TF10 : public TVentanaDesde2012<TVentanaModeloAntiguo> {
public:
    explicit TF10(QWidget* parent = nullptr, TReloj reloj = RelojSistema());

protected:
    TDatosModelo NuevoModelo(const TClaveModelo& clave) override;
    QString CalcularCasilla(int numero, TDatosModelo& d) override;
    void RotularModelo() override;
    TFicheroModelo FicheroModelo(const TDatosModelo& d) override { return FicheroModelo308(d, empresa_); }
    bool ImprimirModelo(const TClaveModelo& clave) override;
    int UltimoPeriodo() const override { return 19; }
    QString TextoPeriodo(int periodo) const override { return TextoPeriodo308(periodo); }
    QStringList ItemsDePeriodo() const override { return ItemsPeriodo308(); }
    // No period is proposed: the one chosen stays when the company changes.
    int PeriodoPropuesto(const QDate&) const override;
    void PeriodoTecleado() override;
    // A company that files monthly is held to the last monthly exercise.
    int AnoLimiteModelo() const override;
};

QWidget* CrearF10(QWidget* propietario);
