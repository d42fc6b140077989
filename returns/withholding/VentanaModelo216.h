#pragma once
// TFModelo216, the window of return 216, on the shared return frame: its
// box table, its formula, the carried result of the ordinary return and its
// records. It has no paper pre-declaration.

#include "returns/withholding/NucleoModelo216.h"
#include "returns/withholding/VentanaRetenciones.h"

class TFModelo216 : public TVentanaRetenciones {
    Q_OBJECT
public:
    explicit TFModelo216(QWidget* parent = nullptr, TReloj reloj = RelojSistema());

protected:
    TDatosModelo NuevoModelo(const TClaveModelo& clave) override;
    QString CalcularCasilla(int numero, TDatosModelo& d) override;
    TFicheroModelo FicheroModelo(const TDatosModelo& d) override;
    bool ImprimirModelo(const TClaveModelo& clave) override;
    QStringList CamposComplementaria() const override;
    bool ConPanelModelo() const override { return false; }
};

QWidget* CrearFModelo216(QWidget* propietario);
