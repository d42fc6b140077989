#include "output/Borrador130.h"

#include "output/BorradorTrimestral.h"

void InicializarRegistroBorrador130(RegistroBorrador130& r) { r = RegistroBorrador130(); }

TDisenoBorrador DisenoBorrador130(const RegistroBorrador130& r) {
    if (r.Ano < 2015)
        return {"MODELO130", "I130.JPG", "Modelo130", "Modelo130"};
    return {"MODELO130_15", "I130.JPG", "Modelo130", "Modelo130"};
}

bool ImprimirBorradorModelo130(RegistroBorrador130 r) {
    const TSalidaBorrador s = SalidaDeRegistro(r); // no RutaGrabacion: a saved PDF is not made
    return ImprimirBorrador(DisenoBorrador130(r), s, [&r] {
        for (int n = 1; n <= 19; ++n)
            EtiquetaImporte(QString("EtiCasilla%1").arg(n), r.Casilla[size_t(n - 1)]);
        EtiquetasBorradorTrimestral(PieBorradorTrimestral(r));
    });
}
