#pragma once
// TF15, the window of return 131 before 2015 (option 15), on the frame of
// the older windows: its box table on file 53, its formulas and records.

#include "returns/instalments/NucleoModelo131Antiguo.h"
#include "returns/instalments/VentanaTrimestralAntigua.h"

class TF15 : public TVentanaTrimestralAntigua {
    Q_OBJECT
public:
    explicit TF15(QWidget* parent = nullptr, TReloj reloj = RelojSistema());

protected:
    void CalcularModelo(TDatosModelo& d) override { CalcularModelo131Antiguo(d, TieneVivienda); }
    QString CalcularCampo(const QString& campo, TDatosModelo& d) override {
        return CampoModelo131AntiguoCambiado(d, campo, TieneVivienda);
    }
    void CalcularNuevo(TDatosModelo& d) override { CalcularNuevoModelo131Antiguo(d); }
    TFicheroAntiguo FicheroModelo(const TDatosModelo& d, bool papel) override {
        return FicheroModelo131Antiguo(d, empresa_, papel);
    }
    bool ImprimirModelo(const TClaveAntigua& k, const TSalidaAntigua& s) override {
        return ImprimirBorradorModelo131Antiguo(k, empresa_, s);
    }
};

QWidget* CrearF15(QWidget* propietario);
