#pragma once
// The company's address as the form pages of the VAT returns 309 and 311
// show it: street type, street, number, stair, floor, door, telephone,
// postcode in five digits, town and province (empty without a company).

#include "common/Textos.h"
#include "returns/comun/VentanaModelo.h"

inline void RotularDomicilio(TPaginaModelo& p, const TEmpresaModelo& e) {
    const bool con = e.Codigo != 0;
    const QList<QPair<const char*, QString>> etiquetas{
        {"EtiVia", e.TipoVia},       {"EtiDomicilio", e.NombreVia},  {"EtiNumero", e.NumeroVia},
        {"EtiEscalera", e.EscaleraVia}, {"EtiPiso", e.PisoVia},      {"EtiPuerta", e.PuertaVia},
        {"EtiTelefono", e.Telefono},  {"EtiMunicipio", e.Poblacion}, {"EtiProvincia", e.Provincia},
        {"EtiPostal", e.CodigoPostal != 0 ? EnteroConCeros(e.CodigoPostal, 5) : QString()}};
    for (const auto& [componente, texto] : etiquetas)
        p.Rotular(componente, con ? texto : QString());
}
