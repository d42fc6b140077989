#pragma once
// TFModelo309, the window of return 309, the non-periodic VAT settlement
// (option 18), on the shared return frame: seven base-and-rate lines with
// their total, the amount a complementary return deducts and the amount to
// pay, the identification and description block of the form (texts, marks
// and numbers), quarters and the whole year for every company, from
// exercise 2012 on.

#include "returns/vat/VentanaDesde2012.h"
#include "returns/vat/NucleoModelo309.h"

class TFModelo309 : public TVentanaDesde2012<TVentanaModelo> {
public:
    explicit TFModelo309(QWidget* parent = nullptr, TReloj reloj = RelojSistema());

    TEntrada* Texto(int n) const { return CampoModelo(QStringLiteral("TEX%1").arg(n)); }
    TEntrada* Check(int n) const { return CampoModelo(QStringLiteral("CHE%1").arg(n)); }
    TEntrada* Entero(int n) const { return CampoModelo(QStringLiteral("ENT%1").arg(n)); }

protected:
    TDatosModelo NuevoModelo(const TClaveModelo& clave) override;
    QString CalcularCasilla(int numero, TDatosModelo& d) override;
    void RotularModelo() override;
    TFicheroModelo FicheroModelo(const TDatosModelo& d) override { return FicheroModelo309(d, empresa_); }
    bool ImprimirModelo(const TClaveModelo& clave) override;
    QStringList CamposComplementaria() const override { return {"CAS23", "JUS"}; }
    int UltimoPeriodo() const override { return 4; }
    QString TextoPeriodo(int periodo) const override { return TextoPeriodo309(periodo); }
    QStringList ItemsDePeriodo() const override { return ItemsPeriodo309(); }
    QString NombrePeriodoResumen(int periodo) const override { return NombrePeriodo309(periodo); }
    void PeriodoTecleado() override;
};

QWidget* CrearFModelo309(QWidget* propietario);
