#pragma once
// TFModelo111, the window of return 111 (option 21), on the shared return
// frame: its box table, its formula, the shared calculation of a new
// return and its records.

#include "returns/withholding/NucleoModelo111.h"
#include "returns/withholding/VentanaRetenciones.h"

class TFModelo111 : public TVentanaRetenciones {
    Q_OBJECT
public:
    explicit TFModelo111(QWidget* parent = nullptr, TReloj reloj = RelojSistema());

protected:
    TDatosModelo NuevoModelo(const TClaveModelo& clave) override;
    QString CalcularCasilla(int numero, TDatosModelo& d) override;
    TFicheroModelo FicheroModelo(const TDatosModelo& d) override;
    bool ImprimirModelo(const TClaveModelo& clave) override;
    QStringList CamposComplementaria() const override { return {"CAS29", "JUS"}; }
    void RotularModelo() override;
    // The paper pre-declaration only for a company filing by quarters that
    // is not a company-entity.
    bool ConPanelModelo() const override { return !empresa_.EsSociedad && !empresa_.DeclaracionMensual; }
};

QWidget* CrearFModelo111(QWidget* propietario);
