#include "output/Borrador202.h"

void InicializarRegistroBorrador202(RegistroBorrador202& r) { r = RegistroBorrador202(); }

TDisenoBorrador DisenoBorrador202_15(const RegistroBorrador202&) {
    return {"MODELO202_15", "I202.JPG", "Modelo202", "Modelo202"};
}

QString EtiquetaMarcaBorrador202(int i) {
    // Elements 0 to 8 are the page's marks 4 to 12, 9 to 11 its marks 1 to 3.
    const int marca = i <= 8 ? i + 4 : i - 8;
    return QStringLiteral("EtiMarca%1").arg(marca);
}

namespace {

TSalidaBorrador SalidaDe(const RegistroBorrador202& r) {
    TSalidaBorrador s;
    s.ModoImpresion = r.ModoImpresion;
    s.Copias = r.Copias;
    s.eMail = r.eMail;
    s.Asunto = r.Asunto;
    s.Mensaje = r.Mensaje;
    return s;
}

// What every design prints the same way.
void EtiquetasComunes(const RegistroBorrador202& r) {
    Etiqueta("EtiEjercicio", QString::number(r.Ano));
    Etiqueta("EtiPeriodo", QString::number(r.Periodo) + "P");
    Etiqueta("EtiNif", r.NIF);
    Etiqueta("EtiNombre", r.Nombre);
    if (r.FechaInicio != 0)
        Etiqueta("EtiFechaInicio", LineaFecha(r.FechaInicio));
    EtiquetaMarca("EtiComplementaria", r.Complementaria);
    if (r.Complementaria)
        Etiqueta("EtiJustificante", r.Justificante);
    EtiquetaMarca("EtiNegativa", r.Negativa);
    EtiquetaImporte("EtiAIngresar", r.AIngresar);
    if (r.AdeudoenCuenta)
        Etiqueta("EtiFormaPago", "Adeudo en cuenta");
    else if (r.Domiciliacion)
        Etiqueta("EtiFormaPago", QString::fromUtf8("Domiciliación"));
    Etiqueta("EtiCCC", r.CCC);
    Etiqueta("EtiNRC", r.NRC);
    if (r.FechaEmision != 0)
        Etiqueta("EtiFechaPie", LineaFecha(r.FechaEmision));
}

} // namespace

bool ImprimirBorradorModelo202_10(RegistroBorrador202 r) {
    return ImprimirBorrador({"MODELO202_10", "I202.JPG", "Modelo202", "Modelo202"}, SalidaDe(r), [&r] {
        Etiqueta("EtiDiseno", QString::fromUtf8("Diseño 2010 a 2012"));
        EtiquetasComunes(r);
        for (int n = 1; n <= 23; ++n)
            EtiquetaImporte(QStringLiteral("EtiCasilla%1").arg(n), r.Casillas[size_t(n)]);
        EtiquetaMarca("EtiMarca1", r.GranEmpresa);
    });
}

bool ImprimirBorradorModelo202_15(RegistroBorrador202 r) {
    const TSalidaBorrador s = SalidaDe(r);
    const bool diseno2016 = r.Ano >= 2016;
    return ImprimirBorrador(DisenoBorrador202_15(r), s, [&r, diseno2016] {
        Etiqueta("EtiDiseno", QString::fromUtf8(r.Ano >= 2015                        ? "Diseño desde 2015"
                                                : r.Ano == 2014 || (r.Ano == 2013 && r.Periodo == 3)
                                                    ? "Diseño 2013 y 2014"
                                                    : "Diseño 2012 y 2013"));
        EtiquetasComunes(r);
        Etiqueta("EtiCNAE", r.CNAE);
        for (int n = 1; n <= 52; ++n) {
            if (diseno2016 && (n == 9 || n == 33 || n == 43))
                continue;
            EtiquetaImporte(QStringLiteral("EtiCasilla%1").arg(n), r.Casillas[size_t(n)]);
        }
        for (int i = 0; i < 12; ++i) {
            if (diseno2016 && i == 8)
                continue;
            EtiquetaMarca(EtiquetaMarcaBorrador202(i), r.Marcas[size_t(i)].trimmed() == "*");
        }
        Etiqueta("EtiGravamen", r.Gravamen);
    });
}
