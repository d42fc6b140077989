#pragma once
// TFModelo131, the window of return 131 from 2015 (option 91), on the
// shared return frame: its box table with the four activity lines, its
// formulas and its records.

#include "returns/comun/VentanaModelo.h"
#include "returns/instalments/NucleoModelo131.h"

class TFModelo131 : public TVentanaModelo {
    Q_OBJECT
public:
    explicit TFModelo131(QWidget* parent = nullptr, TReloj reloj = RelojSistema());

protected:
    TDatosModelo NuevoModelo(const TClaveModelo& clave) override;
    QString CalcularCasilla(int numero, TDatosModelo& d) override;
    QString CalcularCampo(const QString& campo, TDatosModelo& d) override;
    void RotularModelo() override;
    TFicheroModelo FicheroModelo(const TDatosModelo& d) override;
    bool ImprimirModelo(const TClaveModelo& clave) override;
    void EmpresaCargada() override;
    QStringList CamposComplementaria() const override { return {"CAS14", "JUS"}; }

private:
    // What the housing step asks of the earlier quarters, empty when the
    // company does not apply the deduction.
    TViviendaAnteriores Vivienda(const TDatosModelo& d) const;
    bool TieneVivienda = false; // the company applies the housing deduction
};

QWidget* CrearFModelo131(QWidget* propietario);
