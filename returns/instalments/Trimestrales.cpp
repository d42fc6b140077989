#include "returns/instalments/Trimestrales.h"

RegistroModeloNRC RegistroNRCTrimestral(const TDatosModelo& d, int numeroModelo, const QString& nombre,
                                        const TIdentificacionModelo& r, const QString& carpeta) {
    return RegistroNRCModelo(numeroModelo, d, r.NIF, r.Letras, r.Administracion, carpeta, nombre);
}
