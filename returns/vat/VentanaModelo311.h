#pragma once
// TF08, the window of return 311, the annual VAT return of a special regime
// up to 2013 (option 8), on the frame of the earlier years: one return per
// company and exercise, up to three activities with their partial results,
// the box arithmetic to the amount to pay or to refund, the paper run
// through the agency's print module (not for legal entities), the file and
// the draft; the stamps in the control of returns.

#include "returns/comun/VentanaModeloAntiguo.h"
#include "returns/vat/NucleoModelo311.h"

class TF08 : public TVentanaModeloAntiguo {
    Q_OBJECT
public:
    explicit TF08(QWidget* parent = nullptr, TReloj reloj = RelojSistema());

protected:
    TDatosModelo NuevoModelo(const TClaveModelo& clave) override;
    QString CalcularCasilla(int numero, TDatosModelo& d) override;
    QString CalcularCampo(const QString& campo, TDatosModelo& d) override;
    void RotularModelo() override;
    TFicheroModelo FicheroModelo(const TDatosModelo& d) override;
    bool ImprimirModelo(const TClaveModelo& clave) override;
    QString TextoPeriodo(int) const override { return {}; }
    int OpcionDeEjercicio(int) const override { return 0; }

private:
    void EstadoPapel();
};

QWidget* CrearF08(QWidget* propietario);
