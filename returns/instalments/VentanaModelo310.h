#pragma once
// TF17, the window of return 310 (option 17), on the frame of the older
// windows: its box table on file 55, its totals and records. The return
// ends with 2013.

#include "returns/instalments/NucleoModelo310.h"
#include "returns/instalments/VentanaTrimestralAntigua.h"

class TF17 : public TVentanaTrimestralAntigua {
    Q_OBJECT
public:
    explicit TF17(QWidget* parent = nullptr, TReloj reloj = RelojSistema());

protected:
    void CalcularModelo(TDatosModelo& d) override { CalcularModelo310(d); }
    QString CalcularCampo(const QString& campo, TDatosModelo& d) override;
    void CalcularNuevo(TDatosModelo& d) override { CalcularNuevoModelo310(d); }
    TFicheroAntiguo FicheroModelo(const TDatosModelo& d, bool papel) override {
        return FicheroModelo310(d, empresa_, papel);
    }
    bool ImprimirModelo(const TClaveAntigua& k, const TSalidaAntigua& s) override {
        return ImprimirBorradorGuardado310(k, empresa_, s);
    }
    QString RechazoEjercicio(int ejercicio) const override { return RechazoEjercicio310(ejercicio); }
};

QWidget* CrearF17(QWidget* propietario);
