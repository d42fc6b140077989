#include "output/Borrador131.h"

#include "output/BorradorTrimestral.h"

void InicializarRegistroBorrador131(RegistroBorrador131& r) { r = RegistroBorrador131(); }

TDisenoBorrador DisenoBorrador131(const RegistroBorrador131& r) {
    if (r.Ano < 2015)
        return {"MODELO131", "I131.JPG", "Modelo131", "Modelo131"};
    return {"MODELO131_15", "I131.JPG", "Modelo131", "Modelo131"};
}

bool ImprimirBorradorModelo131(RegistroBorrador131 r) {
    const TSalidaBorrador s = SalidaDeRegistro(r);
    return ImprimirBorrador(DisenoBorrador131(r), s, [&r] {
        for (int j = 1; j <= 4; ++j) {
            const size_t i = size_t(j - 1);
            Etiqueta(QString("EtiEpigrafe%1").arg(j), r.Epigrafe[i]);
            EtiquetaImporte(QString("EtiRendimiento%1").arg(j), r.Rendimiento[i]);
            EtiquetaNumero(QString("EtiPorcentaje%1").arg(j), r.Porcentaje[i]);
            // The result of an activity is printed when it has a yield.
            if (r.Rendimiento[i] != 0)
                EtiquetaImporte(QString("EtiResultado%1").arg(j), r.Resultado[i], true);
        }
        for (int n = 1; n <= 15; ++n)
            EtiquetaImporte(QString("EtiCasilla%1").arg(n), r.Casilla[size_t(n - 1)]);
        EtiquetasBorradorTrimestral(PieBorradorTrimestral(r));
    });
}
