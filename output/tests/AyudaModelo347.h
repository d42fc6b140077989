#pragma once
// Shared by the tests of the 347 writers (2002 to 2005 and from 2006): a
// declared party as the tests give it.

#include "AyudaInformativas.h"
#include "output/Modelo347.h"

namespace pruebas {

inline RegistroDetalle347 Parte(const char* nif, const char* nombre, int provincia,
                                const char* clave, double importe) {
    RegistroDetalle347 d;
    InicializarRegistroDetalle347(d);
    d.NIFPerceptor = nif;
    d.Nombre = U(nombre);
    d.Provincia = provincia;
    d.Clave = clave;
    d.Importe = importe;
    return d;
}

} // namespace pruebas
