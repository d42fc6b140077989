#include "returns/instalments/Trimestrales.h"

#include "data/Acceso.h"
#include "data/ErrorDatos.h"
#include "data/Moneda.h"

RegistroModeloNRC RegistroNRCTrimestral(const TDatosModelo& d, int numeroModelo, const QString& nombre,
                                        const TIdentificacionModelo& r, const QString& carpeta) {
    return RegistroNRCModelo(numeroModelo, d, r.NIF, r.Letras, r.Administracion, carpeta, nombre);
}

bool TieneViviendaEmpresa(int empresa) {
    return empresa != 0 && BuscarClave1(kFicheroEmpresas, empresa) &&
           LeerCampo(kFicheroEmpresas, "DEDVIV").toString() == QLatin1String("*");
}

bool ViviendaEmpresaCargada(int empresa) {
    try {
        return TieneViviendaEmpresa(empresa);
    } catch (const TErrorDatos&) {
        return false;
    }
}

double ViviendaAnterioresModelo(int fichero, const QString& campo, const TClaveModelo& clave) {
    double suma = 0;
    for (int periodo = 1; periodo < clave.Periodo; ++periodo) {
        // A complementary return replaces its ordinary one.
        if (!BuscarClave5(fichero, clave.Ejercicio, clave.Empresa, clave.Socio, periodo,
                          kDeclaracionComplementaria) &&
            !BuscarClave5(fichero, clave.Ejercicio, clave.Empresa, clave.Socio, periodo,
                          kDeclaracionOrdinaria))
            continue;
        suma = RedondearMoneda(suma + LeerCampo(fichero, campo).toDouble(), MoEuros);
    }
    return suma;
}

TViviendaAnteriores ViviendaDeEmpresa(bool tieneVivienda, int fichero, const QString& campo,
                                      const TClaveModelo& clave) {
    if (!tieneVivienda)
        return {};
    return [fichero, campo, clave] { return ViviendaAnterioresModelo(fichero, campo, clave); };
}
