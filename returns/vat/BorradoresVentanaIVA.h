#pragma once
// What the cores of the VAT windows 308, 309 and 311 put alike into their
// draft records: the company's address block and the output chosen.

#include "output/BorradoresIVA.h"
#include "returns/comun/NucleoModelo.h"

inline void PonerDomicilioBorrador(TDomicilioBorrador& r, const TEmpresaModelo& e) {
    r.CodAdmin = e.AdminHacienda;
    r.NIF = e.NIF;
    r.Nombre = e.Nombre;
    r.Via = e.TipoVia;
    r.Domicilio = e.NombreVia;
    r.Numero = e.NumeroVia;
    r.Escalera = e.EscaleraVia;
    r.Piso = e.PisoVia;
    r.Puerta = e.PuertaVia;
    r.Telefono = e.Telefono;
    r.Poblacion = e.Poblacion;
    r.Provincia = e.Provincia;
    r.Postal = e.CodigoPostal;
}

// The output of the output-choice dialog into a draft record.
template <class R> void PonerSalidaBorrador(R& r, const TSalidaBorrador& s) {
    r.ModoImpresion = s.ModoImpresion;
    r.Copias = s.Copias;
    r.eMail = s.eMail;
    r.Asunto = s.Asunto;
    r.Mensaje = s.Mensaje;
}
