#include "output/Borrador310.h"

void InicializarRegistroBorrador310(RegistroBorrador310& r) { r = RegistroBorrador310(); }

TDisenoBorrador DisenoBorrador310(const RegistroBorrador310&) {
    return {"MODELO310_13", "I310.JPG", "Modelo310_13", "Modelo310"};
}

bool ImprimirBorradorModelo310(RegistroBorrador310 r) {
    const TSalidaBorrador s = SalidaDeRegistro(r);
    return ImprimirBorrador(DisenoBorrador310(r), s, [&r] {
        Etiqueta("EtiEjercicio", QString::number(r.Ano));
        Etiqueta("EtiPeriodo", QString::number(r.Periodo));
        Etiqueta("EtiNif", r.NIF);
        Etiqueta("EtiNombre", r.Nombre);
        for (int j = 1; j <= 4; ++j) {
            Etiqueta(QString("EtiEpigrafe%1").arg(j), r.Epigrafes[size_t(j - 1)]);
            Etiqueta(QString("EtiActividad%1").arg(j), r.Actividades[size_t(j - 1)]);
        }
        for (int j = 1; j <= 8; ++j)
            EtiquetaImporte(QString("EtiACuenta%1").arg(j), r.ACuenta[size_t(j - 1)]);
        for (int n = 1; n <= 12; ++n)
            EtiquetaImporte(QString("EtiCasilla%1").arg(n), r.Casillas[size_t(n - 1)]);
        EtiquetaImporte("EtiACompensar", r.ACompensar);
        EtiquetaMarca("EtiSinActividad", r.SinActividad);
        EtiquetaImporte("EtiAIngresar", r.AIngresar);
        if (r.AIngresar != 0) {
            EtiquetaMarca("EtiAdeudo", r.AdeudoenCuenta);
            if (r.AdeudoenCuenta)
                Etiqueta("EtiCCC", r.CCC);
            EtiquetaMarca("EtiEfectivo", !r.AdeudoenCuenta);
        }
        if (r.Complementaria) {
            Etiqueta("EtiComplementaria", "X");
            Etiqueta("EtiJustificante", r.Justificante);
        }
    });
}
