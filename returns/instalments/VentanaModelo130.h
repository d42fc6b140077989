#pragma once
// TFModelo130, the window of return 130 from 2015 (option 92), on the
// shared return frame: its box table, its formulas and its records.

#include "returns/comun/VentanaModelo.h"
#include "returns/instalments/NucleoModelo130.h"

class TFModelo130 : public TVentanaModelo {
    Q_OBJECT
public:
    explicit TFModelo130(QWidget* parent = nullptr, TReloj reloj = RelojSistema());

protected:
    TDatosModelo NuevoModelo(const TClaveModelo& clave) override;
    QString CalcularCasilla(int numero, TDatosModelo& d) override;
    void RotularModelo() override;
    TFicheroModelo FicheroModelo(const TDatosModelo& d) override;
    bool ImprimirModelo(const TClaveModelo& clave) override;
    void EmpresaCargada() override;
    QStringList CamposComplementaria() const override { return {"CAS18", "JUS"}; }

private:
    // What the housing step asks of the earlier quarters, empty when the
    // company does not apply the deduction.
    TViviendaAnteriores Vivienda(const TDatosModelo& d) const;
    bool TieneVivienda = false; // the company applies the housing deduction
};

QWidget* CrearFModelo130(QWidget* propietario);
