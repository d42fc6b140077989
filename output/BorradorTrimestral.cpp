/*
 * Writes the heading and foot labels shared by returns 130 and 131; from 2015 the quarter gains a
 * "T" (2 prints "2T") and the payment is shown by name and IBAN, before that by marks and CCC.
 */
#include "output/BorradorTrimestral.h"

#include "output/Borradores.h"

void EtiquetasBorradorTrimestral(const TPieBorradorTrimestral& r) {
    const bool nuevo = r.Ano >= 2015;
    Etiqueta("EtiEjercicio", QString::number(r.Ano));
    Etiqueta("EtiPeriodo", QString::number(r.Periodo) + (nuevo ? "T" : ""));
    Etiqueta("EtiNif", r.NIF);
    Etiqueta("EtiNombre", r.Nombre);
    EtiquetaImporte("EtiAIngresar", r.AIngresar, true);
    EtiquetaMarca("EtiADeducir", r.ADeducir);
    EtiquetaMarca("EtiNegativa", r.Negativa);
    // Holds only when neither result mark is set; the name of the payment form and the older
    // payment marks depend on it.
    const bool pago = !r.ADeducir && !r.Negativa;
    if (nuevo) {
        static const char* const formas[] = {"Efectivo", "Adeudo en cuenta", "Domiciliación"};
        if (pago && r.FormadePago >= 1 && r.FormadePago <= 3)
            Etiqueta("EtiFormaPago", QString::fromUtf8(formas[r.FormadePago - 1]));
        if (r.FormadePago >= 2)
            Etiqueta("EtiCCC", r.IBAN);
    } else if (pago) {
        EtiquetaMarca("EtiAdeudo", r.AdeudoenCuenta);
        if (r.AdeudoenCuenta)
            Etiqueta("EtiCCC", r.CCC);
        EtiquetaMarca("EtiEfectivo", !r.AdeudoenCuenta);
    }
    if (r.Complementaria) {
        Etiqueta("EtiComplementaria", "X");
        Etiqueta("EtiJustificante", r.Justificante);
    }
}
