#pragma once
// The windows of the returns that exist from exercise 2012 on (308 and
// 309): an earlier exercise is refused with its notice, emptied and given
// the focus again.

#include "controls/EntradaQt.h"
#include "platform/Dialogos.h"
#include "returns/comun/VentanaModelo.h"
#include "returns/vat/EjerciciosIVA.h"

template <class Marco> class TVentanaDesde2012 : public Marco {
public:
    using Marco::Marco;

protected:
    int OpcionDeEjercicio(int) const override { return 0; }
    // The earlier exercises get the notice below.
    int PrimerAnoClave() const override { return 0; }
    void EjercicioCambiado(int ejercicio) override {
        const QString no = ComprobarEjercicioDesde2012(ejercicio);
        if (no.isEmpty())
            return;
        platform::dialogos().aviso(no, QString());
        this->Ejercicio->SetValor(0);
        this->Pagina->Rotular("EtiEjercicio", QString());
        this->Ejercicio->Foco();
    }
};
