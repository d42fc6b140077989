#include "output/Borrador130.h"

void InicializarRegistroBorrador130(RegistroBorrador130& r) { r = RegistroBorrador130(); }

TDisenoBorrador DisenoBorrador130(const RegistroBorrador130& r) {
    if (r.Ano < 2015)
        return {"MODELO130", "I130.JPG", "Modelo130", "Modelo130"};
    return {"MODELO130_15", "I130.JPG", "Modelo130", "Modelo130"};
}

bool ImprimirBorradorModelo130(RegistroBorrador130 r) {
    TSalidaBorrador s;
    s.ModoImpresion = r.ModoImpresion;
    s.Copias = r.Copias;
    s.eMail = r.eMail;
    s.Asunto = r.Asunto;
    s.Mensaje = r.Mensaje; // no RutaGrabacion: a saved PDF is not made
    const bool nuevo = r.Ano >= 2015;
    return ImprimirBorrador(DisenoBorrador130(r), s, [&r, nuevo] {
        Etiqueta("EtiEjercicio", QString::number(r.Ano));
        Etiqueta("EtiPeriodo", QString::number(r.Periodo) + (nuevo ? "T" : ""));
        Etiqueta("EtiNif", r.NIF);
        Etiqueta("EtiNombre", r.Nombre);
        for (int n = 1; n <= 19; ++n)
            EtiquetaImporte(QString("EtiCasilla%1").arg(n), r.Casilla[size_t(n - 1)]);
        EtiquetaImporte("EtiAIngresar", r.AIngresar, true);
        EtiquetaMarca("EtiADeducir", r.ADeducir);
        EtiquetaMarca("EtiNegativa", r.Negativa);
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
    });
}
