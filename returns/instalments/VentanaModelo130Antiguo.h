#pragma once
// TF14, the window of return 130 before 2015 (option 14), on the frame of
// the older windows: its box table on file 52, its formulas and records.

#include "returns/instalments/NucleoModelo130Antiguo.h"
#include "returns/instalments/VentanaTrimestralAntigua.h"

class TF14 : public TVentanaTrimestralAntigua {
    Q_OBJECT
public:
    explicit TF14(QWidget* parent = nullptr, TReloj reloj = RelojSistema());

protected:
    void CalcularModelo(TDatosModelo& d) override { CalcularModelo130Antiguo(d, TieneVivienda); }
    QString CalcularCampo(const QString& campo, TDatosModelo& d) override {
        return CampoModelo130AntiguoCambiado(d, campo, TieneVivienda);
    }
    void CalcularNuevo(TDatosModelo& d) override { CalcularNuevoModelo130Antiguo(d); }
    TFicheroAntiguo FicheroModelo(const TDatosModelo& d, bool papel) override {
        return FicheroModelo130Antiguo(d, empresa_, papel);
    }
    bool ImprimirModelo(const TClaveAntigua& k, const TSalidaAntigua& s) override {
        return ImprimirBorradorModelo130Antiguo(k, empresa_, s);
    }
};

QWidget* CrearF14(QWidget* propietario);
