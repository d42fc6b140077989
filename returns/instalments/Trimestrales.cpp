#include "returns/instalments/Trimestrales.h"

TiposdeIngreso TipoIngresoModelo(int formaPago) {
    switch (formaPago) {
    case kPagoAdeudo:
        return tiCuenta;
    case kPagoDomiciliacion:
        return tiDomiciliacion;
    default:
        return tiEfectivo;
    }
}

RegistroModeloNRC RegistroNRCTrimestral(const TDatosModelo& d, int numeroModelo, const QString& nombre,
                                        const TIdentificacionModelo& r, const QString& carpeta) {
    RegistroModeloNRC n;
    InicializarRegistroModeloNRC(n);
    n.RutaFichero = carpeta;
    n.NombreFichero = nombre;
    n.Modelo = numeroModelo;
    n.Ejercicio = d.Clave.Ejercicio;
    n.Periodo = d.Clave.Periodo;
    n.NIF = r.NIF;
    n.Letras = r.Letras;
    n.Administracion = r.Administracion;
    n.Importe = d.Importe("IMPING");
    n.Fecha = d.FechaEmision;
    n.NRC = d.NRC.trimmed().toUpper();
    return n;
}
